/*
 * Writes and reads names as zero-padded fixed-width GBK fields; the friend request is two of them,
 * the second empty.
 */
#include "devserver/RequestAlerts.h"

#include <algorithm>

namespace devserver {

namespace {

constexpr std::size_t kName = 48;

void name(Bytes& b, const std::string& utf8) {
    Bytes t = gbkFromUtf8(utf8);
    // Cut to 47 bytes so that the padding below leaves at least one zero, the end mark nameField
    // looks for.
    if (t.size() >= kName) t.resize(kName - 1);
    t.resize(kName, 0);
    b.insert(b.end(), t.begin(), t.end());
}

}  // namespace

Bytes makeFriendRequest(const std::string& who) {
    Bytes body;
    name(body, who);
    name(body, "");
    return makeMessage(kFriendRequestId, body);
}

std::string nameField(ByteView body, std::size_t offset, std::size_t width) {
    if (body.size() < offset + width) return {};
    const auto field = body.subspan(offset, width);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return utf8FromGbk(ByteView(field.data(), static_cast<std::size_t>(end - field.begin())));
}

}  // namespace devserver

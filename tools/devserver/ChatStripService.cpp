/*
 * Answers friend requests with a refusal and supplies two fixed chat lines. The handler set in the
 * constructor parses the request, records its name under the lock, tells the listener, then sends
 * the answer. The refusal code, the recorded names and the listener live in one shared state,
 * which the handler holds weakly, so requests arriving after the service is gone get no answer
 * from it.
 */
#include "devserver/ChatStripService.h"

#include <algorithm>
#include <mutex>

#include "devserver/ChatSkills.h"
#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "devserver/ReceivedMessage.h"

namespace devserver {

namespace {

constexpr std::size_t kName = 48;

// A body too short for the whole field gives an empty name, not a partial one; a field without a
// zero is read to its full width.
std::string nameAt(ByteView body, std::size_t at) {
    if (body.size() < at + kName) return {};
    const ByteView field = body.subspan(at, kName);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return utf8FromGbk(field.first(static_cast<std::size_t>(end - field.begin())));
}

std::uint32_t le32At(ByteView body, std::size_t at) {
    if (body.size() < at + 4) return 0;
    // The top byte is widened to unsigned before the shift, as a value of 128 or more would not
    // fit a signed int there.
    return body[at] | (body[at + 1] << 8) | (body[at + 2] << 16) | (static_cast<std::uint32_t>(body[at + 3]) << 24);
}

}  // namespace

Bytes makeRelationAddResult(const std::string& name, std::int8_t code, std::uint32_t list) {
    Bytes body{static_cast<std::uint8_t>(code)};
    appendLE32(body, list);
    Bytes text = gbkFromUtf8(name);
    // Cut to 47 bytes so that the padding below leaves at least one closing zero.
    if (text.size() >= kName) text.resize(kName - 1);
    text.resize(kName, 0);
    body.insert(body.end(), text.begin(), text.end());
    return makeMessage(kRelationAddResultId, body);
}

struct ChatStripService::State {
    mutable std::mutex mutex;
    std::int8_t refusal = 3;
    std::vector<std::string> requests;
    std::function<void(const std::string&)> told;
};

ChatStripService::ChatStripService(GameServer& server, std::int8_t relationRefusal)
    : state_(std::make_shared<State>()) {
    state_->refusal = relationRefusal;
    std::weak_ptr<State> weak = state_;
    server.onMessage(kRelationAddId, [weak](GameConnection& c, const ReceivedMessage& m) {
        const auto s = weak.lock();
        if (!s) return;
        const ByteView body = m.body();
        // A short body is not rejected: the list falls back to 0 and the name to empty, and the
        // request is still recorded and answered.
        const std::uint32_t list = le32At(body, 0);
        const std::string name = nameAt(body, 4);
        std::int8_t code = 0;
        std::function<void(const std::string&)> told;
        {
            // The listener is copied out and called after the lock ends, so it may itself call
            // relationRequests() or onRequest(); calling it inside would deadlock on this mutex.
            std::lock_guard lock(s->mutex);
            s->requests.push_back(name);
            code = s->refusal;
            told = s->told;
        }
        if (told) told(name);
        c.sendMessage(makeRelationAddResult(name, code, list));
    });
}

std::vector<Bytes> ChatStripService::stripLines(const std::string& hero) {
    std::vector<Bytes> out;
    ChatLine centre;
    centre.channel = 14;
    centre.name = "";
    centre.text = "中央公告：城门即将开启";
    out.push_back(makeChatLine(centre));
    ChatLine own;
    own.channel = 1;
    own.name = hero;
    own.target = "[2区]旅人";
    own.text = "马上就到";
    out.push_back(makeChatLine(own));
    return out;
}

// Replaces the earlier listener; an empty function stops the telling. A request that has already
// copied the old one still calls it.
void ChatStripService::onRequest(std::function<void(const std::string&)> told) {
    std::lock_guard lock(state_->mutex);
    state_->told = std::move(told);
}

std::vector<std::string> ChatStripService::relationRequests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

}  // namespace devserver

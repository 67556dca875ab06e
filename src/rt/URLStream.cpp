/*
 * Appends arriving bytes to one buffer whose position is the reader's place, so reading and
 * receiving can alternate. load() cancels the running transfer and empties the buffer; httpBody()
 * drops bytes already read once they make up most of a large buffer.
 */
#include "rt/URLStream.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "rt/Error.h"
#include "rt/Events.h"

namespace rt {

namespace {
// Read bytes are dropped from the front once this many have piled up (and they are over half).
constexpr uint32_t kCompactFrom = 1u << 20;
}  // namespace

URLStream::URLStream() = default;

URLStream::~URLStream() { HttpTransport::cancel(std::exchange(transfer_, nullptr)); }

void URLStream::load(const std::shared_ptr<URLRequest>& request) {
    if (!request) throwNullReference();
    close();
    // Carried across clear() so that a byte order chosen before load() holds for the new bytes.
    ByteOrder order = buf_.byteOrder();
    buf_.clear();
    buf_.setByteOrder(order);
    transfer_ = HttpTransport::current().start(*this, *request);
}

void URLStream::close() { HttpTransport::cancel(std::exchange(transfer_, nullptr)); }

void URLStream::httpBody(std::span<const uint8_t> bytes, uint64_t) {
    uint32_t pos = buf_.position();
    // At position 1048576 of 2000000 the half is 1000000, so the front goes and 951424 bytes stay.
    if (pos >= kCompactFrom && pos > buf_.length() / 2) {
        ByteOrder order = buf_.byteOrder();
        std::vector<uint8_t> rest = buf_.takeBytes();
        rest.erase(rest.begin(), rest.begin() + std::min<size_t>(pos, rest.size()));
        buf_ = ByteArray(std::move(rest));
        buf_.setByteOrder(order);
        pos = 0;
    }
    // Writes at the end, then returns to the reader's place.
    buf_.setPosition(buf_.length());
    buf_.writeRaw(bytes);
    buf_.setPosition(pos);
}

std::shared_ptr<Event> URLStream::httpComplete() {
    return std::make_shared<Event>(Event::COMPLETE);
}

}  // namespace rt

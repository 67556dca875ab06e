/*
 * Builds both ground effect messages on one shared 12-byte body from head(), so an effect is laid
 * and taken away under the same fields; the add message alone appends the lifetime.
 */
#include "devserver/MapMagic.h"

namespace devserver {

namespace {

Bytes head(const GroundMagic& m) {
    Bytes body;
    appendLE32(body, static_cast<std::uint32_t>(m.kind));
    appendLE32(body, static_cast<std::uint32_t>(m.tmpId));
    for (std::uint16_t v : {m.x, m.y}) {
        // Low byte first: 300 (0x012C) is written as 2C 01.
        body.push_back(static_cast<std::uint8_t>(v & 0xFF));
        body.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return body;
}

}  // namespace

Bytes makeMapMagicAdd(const GroundMagic& m) {
    Bytes body = head(m);
    appendLE32(body, static_cast<std::uint32_t>(m.seconds));
    return makeMessage(kMapMagicAddId, body);
}

Bytes makeMapMagicDel(const GroundMagic& m) { return makeMessage(kMapMagicDelId, head(m)); }

}  // namespace devserver

/*
 * Builds the two ground-item messages byte by byte and joins ready messages into one stream of
 * server frames.
 */
#include "devserver/GroundItems.h"

namespace devserver {

namespace {

void le16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void id(Bytes& out, const GroundItem& item) {
    appendLE32(out, item.idLow);
    appendLE32(out, item.idHigh);
}

}  // namespace

Bytes makeMapItemAdd(const GroundItem& item) {
    Bytes body;
    le16(body, item.x);
    le16(body, item.y);
    id(body, item);
    appendLE32(body, static_cast<std::uint32_t>(item.baseId));
    appendLE32(body, static_cast<std::uint32_t>(item.count));
    appendLE32(body, item.effectId);
    body.push_back(item.quality);
    // Eight bytes, lowest first: an owner of 0x0102 goes out as 02 01 and six zeros.
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<std::uint8_t>(item.owner >> (8 * i)));
    return makeMessage(kMapItemAddId, body);
}

Bytes makeMapItemDel(const GroundItem& item) {
    Bytes body;
    id(body, item);
    le16(body, item.x);
    le16(body, item.y);
    return makeMessage(kMapItemDelId, body);
}

Bytes frameBurst(const std::vector<Bytes>& messages, bool mixCompressed) {
    Bytes out;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // When mixing, the odd indexes are compressed: of three messages only the second is, and
        // the first stays plain.
        const Bytes frame = encodeServerFrame(messages[i], mixCompressed && i % 2 == 1);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

}  // namespace devserver

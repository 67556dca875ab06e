/*
 * Builds three messages by appending their fields in wire order, so the order of the append calls
 * is the layout. The treasure box has no format of its own and goes through the extended-features
 * builder.
 */
#include "devserver/WorldEvents.h"

namespace devserver {

Bytes makePickAnswer(std::uint8_t code, std::uint32_t idLow, std::uint32_t idHigh, std::uint16_t x, std::uint16_t y) {
    Bytes body{code};
    appendLE32(body, idLow);
    appendLE32(body, idHigh);
    appendLE16(body, x);
    appendLE16(body, y);
    return makeMessage(kPickItemId, body);
}

Bytes makeBuff(std::uint8_t action, std::int32_t magicId, std::uint32_t time, std::uint8_t level, std::int32_t value) {
    Bytes body;
    // The magic id goes ahead of the action, unlike in the parameter list. The cast keeps the
    // bits, so -1 is written as FF FF FF FF.
    appendLE32(body, static_cast<std::uint32_t>(magicId));
    body.push_back(action);
    appendLE32(body, time);
    body.push_back(level);
    appendLE32(body, static_cast<std::uint32_t>(value));
    return makeMessage(kNextHitId, body);
}

Bytes makeFeatureEx(std::uint32_t tmpId, const std::vector<FeatureExRecord>& records, std::int64_t countOverride) {
    Bytes body;
    appendLE32(body, tmpId);
    // Any override from 0 up replaces the count field only; the records written below stay the
    // same.
    appendLE32(body, static_cast<std::uint32_t>(countOverride >= 0 ? countOverride : std::int64_t(records.size())));
    for (const FeatureExRecord& r : records) {
        appendLE32(body, r.baseId);
        appendLE32(body, r.count);
        appendLE32(body, r.tmpTime);
    }
    return makeMessage(kFeatureExId, body);
}

Bytes makeTreasureBox(std::uint32_t tmpId, std::uint32_t count, std::uint32_t seconds) {
    if (count == 0) return makeFeatureEx(tmpId, {});
    return makeFeatureEx(tmpId, {{kTreasureBoxBase, count, seconds}});
}

}  // namespace devserver

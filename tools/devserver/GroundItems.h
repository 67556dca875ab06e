// The ground-item messages as the server sends them, written byte by byte (little-endian), and
// bursts of them: an item laid on a cell (0x02B8) and an item taken off a cell (0x029D).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

inline constexpr std::uint16_t kMapItemAddId = 0x02B8;
inline constexpr std::uint16_t kMapItemDelId = 0x029D;

struct GroundItem {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint32_t idLow = 0;
    std::uint32_t idHigh = 0;
    std::int32_t baseId = 0;
    std::int32_t count = 1;
    std::uint32_t effectId = 0;
    std::uint8_t quality = 0;
    std::uint64_t owner = 0;
};

// 0x02B8: wX, wY (LE16), the id (LE32 low, LE32 high), base id, count (LE32), effect id (LE32),
// quality (byte), the owner's id (8 bytes).
Bytes makeMapItemAdd(const GroundItem& item);
// 0x029D: the id (8 bytes), wX, wY (LE16).
Bytes makeMapItemDel(const GroundItem& item);

// One stream of server frames (plain, or every second one compressed) of the messages in order.
Bytes frameBurst(const std::vector<Bytes>& messages, bool mixCompressed = false);

}  // namespace devserver

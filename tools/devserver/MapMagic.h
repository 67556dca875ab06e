// The ground spell effects as the server sends them, written byte by byte (little-endian): an
// effect laid on a cell for a while (0x029E) and an effect taken away (0x029F).
#pragma once

#include <cstdint>

#include "devserver/Frames.h"

namespace devserver {

inline constexpr std::uint16_t kMapMagicAddId = 0x029E;
inline constexpr std::uint16_t kMapMagicDelId = 0x029F;

struct GroundMagic {
    std::int32_t kind = 0;     // the effect id
    std::int32_t tmpId = 0;    // this effect's own id
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::int32_t seconds = 0;  // its lifetime (0x029E only)
};

// 0x029E: kind, tmpId (LE32), x, y (LE16), seconds (LE32).
Bytes makeMapMagicAdd(const GroundMagic& m);
// 0x029F: kind, tmpId (LE32), x, y (LE16).
Bytes makeMapMagicDel(const GroundMagic& m);

}  // namespace devserver

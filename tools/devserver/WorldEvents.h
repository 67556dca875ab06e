// The test server's messages about what lies on the ground and over the player, written byte by
// byte (little-endian; B byte, W 16-bit, D 32-bit):
//   0x02A0 pick-up answer: btErrorCode B, i64Id (D low, D high), wX W, wY W
//   0x0298 buff or next hit: dwMagicID D, btBuffOrAction B, dwTime D, btLevel B, nValue D
//   0x0204 extended features: dwTmpId D, dwCount D, then per record dwbaseId D, dwCount D,
//          dwTmpTime D (the treasure box is base id 88)
// Their scenario lines (devserver/Creatures.h) are
//   item id=<n> x=<n> y=<n> [high=<n>] [base=<n>] [count=<n>] [owner=<n>]   (0x02B8)
//   itemgone id=<n> x=<n> y=<n> [high=<n>]                                 (0x029D)
//   pick code=<n> id=<n> x=<n> y=<n> [high=<n>]
//   buff action=<n> magic=<n> [time=<n>] [level=<n>] [value=<n>]
//   box id=<n> [count=<n>] [time=<n>]          a 0x0204 with one base-88 record (count 0: none)
#pragma once

#include <cstdint>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

inline constexpr std::uint16_t kPickItemId = 0x02A0;
inline constexpr std::uint16_t kNextHitId = 0x0298;
inline constexpr std::uint16_t kFeatureExId = 0x0204;
inline constexpr std::uint32_t kTreasureBoxBase = 88;

// The pick-up answers' codes.
enum PickCode : std::uint8_t { kPickSuccess = 0, kPickNoOwner = 1, kPickNoItem = 2, kPickNoBag = 3, kPickNoXY = 4 };
// The actions of 0x0298.
enum BuffAction : std::uint8_t { kNextHit = 0, kBuffAdd = 1, kBuffRemove = 2, kBuffRefresh = 3 };

Bytes makePickAnswer(std::uint8_t code, std::uint32_t idLow, std::uint32_t idHigh, std::uint16_t x, std::uint16_t y);
Bytes makeBuff(std::uint8_t action, std::int32_t magicId, std::uint32_t time = 0, std::uint8_t level = 0,
               std::int32_t value = 0);

struct FeatureExRecord {
    std::uint32_t baseId = 0;
    std::uint32_t count = 0;
    std::uint32_t tmpTime = 0;
};
// countOverride claims another record count than the records written (a short message).
Bytes makeFeatureEx(std::uint32_t tmpId, const std::vector<FeatureExRecord>& records,
                    std::int64_t countOverride = -1);
// The carrier's treasure box: one base-88 record, or none when count is 0.
Bytes makeTreasureBox(std::uint32_t tmpId, std::uint32_t count, std::uint32_t seconds);

}  // namespace devserver

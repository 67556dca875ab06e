// The sample world's figures that steps of more than one feature use.
#pragma once

#include <cstdint>

// The sample guild 7, whose table the server sends after the stages.
inline constexpr uint32_t kSampleGuild = 7;
// The mine, the map beside the town.
inline constexpr int kMineMap = 102;
// How long the answer to a tap may take.
inline constexpr int64_t kAnswerMs = 2000;
// How long each phase of a window step may take.
inline constexpr int64_t kWindowMs = 5000;

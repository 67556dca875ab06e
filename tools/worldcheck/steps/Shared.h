// The sample world's figures that steps of more than one feature use.
#pragma once

#include <cstdint>

// The sample guild 7, whose table the server sends after the stages.
inline constexpr uint32_t kSampleGuild = 7;
// The mine, the map beside the town.
inline constexpr int kMineMap = 102;
// How long the answer to a tap may take.
inline constexpr int64_t kAnswerMs = 2000;
// How long a window step's phases may take, counted in most steps from the window's opening:
// a window that never comes or never answers fails the step after it, while a passing step takes
// only what it needs. A sanitizer build beside a full test run takes more than 5 s for the
// opening, a picture and a tap together.
inline constexpr int64_t kWindowMs = 15000;

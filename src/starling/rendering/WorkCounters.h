// Program-wide counts of the display's costly work: text compositions and texture roots made.
// Benchmarks read them to check that a steady frame composes and makes nothing it does not need.
#pragma once

#include <cstdint>

namespace starling::rendering {

// How often any text field composed its text since the program started.
uint64_t textCompositionsMade();
// How many texture roots were made since the program started.
uint64_t texturesMade();

void countTextComposition();
void countTextureMade();

}  // namespace starling::rendering

// Bit helpers for hot loops.
#pragma once

#include <cstdint>

namespace rt {

// The number of bits set, without a branch or a library call (std::popcount is one on the base
// x86-64 instruction set).
constexpr int bitCount(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

}  // namespace rt

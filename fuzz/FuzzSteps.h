// Fuzz input read as a run of steps: a kind byte, a length byte and that many bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// step(kind, bytes, count) for each step: the kind taken modulo kinds, the count the length byte
// (fewer at the end of the input).
template <class Step>
inline void forEachStep(const uint8_t* data, size_t size, int kinds, Step&& step) {
    size_t at = 0;
    while (at + 2 <= size) {
        const size_t n = std::min<size_t>(data[at + 1], size - at - 2);
        step(data[at] % kinds, data + at + 2, n);
        at += 2 + n;
    }
}

}  // namespace fuzzsupport

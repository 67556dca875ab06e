// Unaligned little-endian loads and stores of the codec's fixed-width integers, whatever the
// machine's own byte order.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace network {

template <class T>
inline T byteSwapped(T v) {
    if constexpr (sizeof(T) == 2) return static_cast<T>(__builtin_bswap16(v));
    if constexpr (sizeof(T) == 4) return static_cast<T>(__builtin_bswap32(v));
    if constexpr (sizeof(T) == 8) return static_cast<T>(__builtin_bswap64(v));
    return v;
}

// The unsigned integer T stored little-endian at p.
template <class T>
inline T loadLE(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) v = byteSwapped(v);
    return v;
}

// Stores the unsigned integer v little-endian at p.
template <class T>
inline void storeLE(void* p, T v) {
    if constexpr (std::endian::native == std::endian::big) v = byteSwapped(v);
    std::memcpy(p, &v, sizeof(T));
}

}  // namespace network

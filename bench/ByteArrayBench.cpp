// Sequential reads of small little-endian fields, as the wire codec does them, from a ByteArray
// against plain memcpy from a raw buffer. The goal is a ratio close to 1.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "rt/ByteArray.h"

namespace {

constexpr size_t kRecords = 10000;  // each an int32 and an int16
constexpr size_t kRecordSize = 6;

std::vector<uint8_t> sample() {
    std::vector<uint8_t> b(kRecords * kRecordSize);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 131 + 7);
    return b;
}

// The fields of every record read through a ByteArray in the given byte order.
void readThroughByteArray(benchmark::State& state, rt::ByteOrder order) {
    rt::ByteArray a(sample());
    a.setByteOrder(order);
    for (auto _ : state) {
        a.setPosition(0);
        int64_t sum = 0;
        for (size_t i = 0; i < kRecords; ++i) {
            sum += a.readInt();
            sum += a.readShort();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords * 2));
}

void BM_ByteArrayReadLE(benchmark::State& state) {
    readThroughByteArray(state, rt::ByteOrder::LittleEndian);
}
BENCHMARK(BM_ByteArrayReadLE);

void BM_MemcpyReadLE(benchmark::State& state) {
    std::vector<uint8_t> b = sample();
    for (auto _ : state) {
        const uint8_t* p = b.data();
        benchmark::DoNotOptimize(p);
        int64_t sum = 0;
        for (size_t i = 0; i < kRecords; ++i) {
            int32_t v;
            int16_t s;
            std::memcpy(&v, p, 4);
            std::memcpy(&s, p + 4, 2);
            p += kRecordSize;
            sum += v;
            sum += s;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords * 2));
}
BENCHMARK(BM_MemcpyReadLE);

// The big-endian default, which swaps each field, against memcpy plus a byte swap.
void BM_ByteArrayReadBE(benchmark::State& state) {
    readThroughByteArray(state, rt::ByteOrder::BigEndian);
}
BENCHMARK(BM_ByteArrayReadBE);

void BM_MemcpyReadBE(benchmark::State& state) {
    std::vector<uint8_t> b = sample();
    for (auto _ : state) {
        const uint8_t* p = b.data();
        benchmark::DoNotOptimize(p);
        int64_t sum = 0;
        for (size_t i = 0; i < kRecords; ++i) {
            uint32_t v;
            uint16_t s;
            std::memcpy(&v, p, 4);
            std::memcpy(&s, p + 4, 2);
            p += kRecordSize;
            sum += static_cast<int32_t>(__builtin_bswap32(v));
            sum += static_cast<int16_t>(__builtin_bswap16(s));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords * 2));
}
BENCHMARK(BM_MemcpyReadBE);

}  // namespace

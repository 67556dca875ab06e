// The checksums and the formatter against plain references in the same run: CRC-32 and MD5 of
// a 64 KiB buffer against one pass that sums its bytes, and a typical message format against
// joining the same pieces by hand.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Convert.h"
#include "starling/utils/CRC32.h"
#include "starling/utils/MD5.h"
#include "starling/utils/sprintf.h"

namespace {

rt::ByteArray buffer() {
    std::vector<uint8_t> v(64 * 1024);
    uint32_t x = 12345;
    for (auto& b : v) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
    return rt::ByteArray(std::move(v));
}

void Crc32(benchmark::State& state) {
    const rt::ByteArray b = buffer();
    for (auto _ : state) {
        starling::utils::CRC32 crc;
        crc.update(b);
        benchmark::DoNotOptimize(crc.getValue());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * b.size());
}

void Md5(benchmark::State& state) {
    const rt::ByteArray b = buffer();
    for (auto _ : state) benchmark::DoNotOptimize(starling::utils::MD5::hashBinary(b));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * b.size());
}

// Reference: one pass over the bytes.
void ByteSumReference(benchmark::State& state) {
    const rt::ByteArray b = buffer();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (uint8_t c : b.bytes()) sum = sum * 31 + c;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * b.size());
}

void SprintfMessage(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            starling::utils::sprintf("%s got %d gold and %.2f%% exp", "player", 1234, 12.5));
}

// Reference: the same text joined by hand.
void JoinReference(benchmark::State& state) {
    for (auto _ : state) {
        std::string s = "player";
        s += " got ";
        s += rt::numberToString(1234);
        s += " gold and ";
        s += rt::toFixed(12.5, 2);
        s += "% exp";
        benchmark::DoNotOptimize(s);
    }
}

}  // namespace

BENCHMARK(Crc32);
BENCHMARK(Md5);
BENCHMARK(ByteSumReference);
BENCHMARK(SprintfMessage);
BENCHMARK(JoinReference);

// Reading a texture package file as the load queue does (inflate, then split the members out)
// against zlib's uncompress of the same bytes into a buffer of the known size, for packages of
// 1, 4 and 16 MB. Goals: time within 1.3 times the reference; peak memory (the file and
// everything made from it, counted by the allocation hooks below, as a multiple of the
// inflated package) about 2.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "assetkit/VmpkWriter.h"
#include "rt/ByteArray.h"
#include "starling/utils/AssetManager.h"

namespace {

std::atomic<size_t> gLive{0};
std::atomic<size_t> gPeak{0};

void noteAlloc(size_t n) {
    size_t live = gLive.fetch_add(n) + n;
    size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
}

// A package of one member of about `megabytes`: a texture-like payload that zlib packs to
// roughly a third.
struct Sample {
    std::vector<uint8_t> file;
    size_t inflated = 0;
};

const Sample& sample(int megabytes) {
    static Sample samples[17];
    Sample& s = samples[megabytes];
    if (s.file.empty()) {
        std::vector<uint8_t> pixels(size_t(megabytes) << 20);
        uint32_t x = 12345;
        for (size_t i = 0; i < pixels.size(); ++i) {
            x = x * 1103515245u + 12345u;
            pixels[i] = (i % 4 == 3) ? 255 : static_cast<uint8_t>((i / 64) + ((x >> 16) & 7));
        }
        std::vector<uint8_t> package = assetkit::VmpkWriter::package(
            {{"ui_big.atf", std::move(pixels), "<TextureAtlas imagePath='ui_big.png'/>"}});
        s.inflated = package.size();
        s.file = assetkit::VmpkWriter::file(package, true);
    }
    return s;
}

void BM_DecodePackage(benchmark::State& state) {
    const Sample& s = sample(static_cast<int>(state.range(0)));
    auto assets = starling::utils::AssetManager::getme();
    size_t peak = 0;
    for (auto _ : state) {
        // The file as read counts: what the queue holds from the read to the member.
        const size_t before = gLive.load();
        gPeak.store(before);
        auto bytes = std::make_shared<rt::ByteArray>(s.file);
        std::vector<rt::Xml> xmls;
        auto member = assets->processVmpk(bytes, &xmls, "ui_big");
        benchmark::DoNotOptimize(member);
        peak = std::max(peak, gPeak.load() - before);
    }
    state.counters["peak_x_package"] = double(peak) / double(s.inflated);
    state.counters["file_x_package"] = double(s.file.size()) / double(s.inflated);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.inflated));
}
BENCHMARK(BM_DecodePackage)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompress(benchmark::State& state) {
    const Sample& s = sample(static_cast<int>(state.range(0)));
    const std::vector<uint8_t> body(s.file.begin(), s.file.end() - 16);
    for (auto _ : state) {
        auto input = body;  // the same copy of the file the package path starts from
        std::vector<uint8_t> out(s.inflated);
        uLongf n = out.size();
        if (uncompress(out.data(), &n, input.data(), uLong(input.size())) != Z_OK) std::abort();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.inflated));
}
BENCHMARK(BM_ZlibUncompress)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

// Counting allocation hooks: live and peak bytes of everything allocated through new.
void* operator new(size_t n) {
    void* p = std::malloc(n + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<size_t*>(p) = n;
    noteAlloc(n);
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    char* base = static_cast<char*>(p) - 16;
    gLive.fetch_sub(*reinterpret_cast<size_t*>(base));
    std::free(base);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

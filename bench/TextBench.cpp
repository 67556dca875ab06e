// Hot text paths against plain references in the same run: UTF-16 length and search on ASCII and
// CJK text, and a global regular-expression replace on a chat line.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "rt/RegExp.h"
#include "rt/Text.h"

namespace {

// The needle sits at the very end, so a search has to pass the whole line: 10 pieces of 26 bytes
// and 30 of 27 put it at offset 1070.
std::string asciiLine() {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "player_" + std::to_string(i) + " joined the team; ";
    return s + "needle";
}

// Each piece is 14 bytes but 6 UTF-16 units, so the needle starts at byte 560 and at unit 240; a
// byte offset is no valid index here.
std::string cjkLine() {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "玩家a加入 ";
    return s + "needle";
}

// Reference: a plain count of the bytes that start a character.
std::size_t plainLength(std::string_view s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a three-byte 玩 adds 1. The
    // sum equals the UTF-16 length only while no character needs a surrogate pair, which holds for
    // both lines here.
    for (unsigned char b : s) n += (b & 0xC0) != 0x80;
    return n;
}

void LengthAscii(benchmark::State& state) {
    const std::string s = asciiLine();
    for (auto _ : state) benchmark::DoNotOptimize(rt::length(s));
}
void LengthAsciiReference(benchmark::State& state) {
    const std::string s = asciiLine();
    for (auto _ : state) benchmark::DoNotOptimize(plainLength(s));
}
void LengthCjk(benchmark::State& state) {
    const std::string s = cjkLine();
    for (auto _ : state) benchmark::DoNotOptimize(rt::length(s));
}
void LengthCjkReference(benchmark::State& state) {
    const std::string s = cjkLine();
    for (auto _ : state) benchmark::DoNotOptimize(plainLength(s));
}

void IndexOfAscii(benchmark::State& state) {
    const std::string s = asciiLine();
    for (auto _ : state) benchmark::DoNotOptimize(rt::indexOf(s, "needle"));
}
void IndexOfAsciiReference(benchmark::State& state) {
    const std::string s = asciiLine();
    // In ASCII text the byte offset is already the UTF-16 index, so nothing is converted.
    for (auto _ : state) benchmark::DoNotOptimize(std::string_view(s).find("needle"));
}
void IndexOfCjk(benchmark::State& state) {
    const std::string s = cjkLine();
    for (auto _ : state) benchmark::DoNotOptimize(rt::indexOf(s, "needle"));
}
void IndexOfCjkReference(benchmark::State& state) {
    const std::string s = cjkLine();
    for (auto _ : state) {
        const std::size_t at = std::string_view(s).find("needle");
        // Counting the characters before byte 560 turns the offset into index 240.
        benchmark::DoNotOptimize(plainLength(std::string_view(s).substr(0, at)));
    }
}

void RegExpReplaceCjk(benchmark::State& state) {
    const std::string s = cjkLine();
    // Built before the loop, so constructing the expression is not timed.
    const rt::RegExp re("a", "g");
    for (auto _ : state) benchmark::DoNotOptimize(rt::replace(s, re, "*"));
}
void RegExpReplaceCjkReference(benchmark::State& state) {
    const std::string s = cjkLine();
    // Each of the 40 pieces holds one "a" and the needle none, so this literal replace makes the
    // same 40 substitutions.
    for (auto _ : state) benchmark::DoNotOptimize(rt::replaceAll(s, "a", "*"));
}

}  // namespace

BENCHMARK(LengthAscii);
BENCHMARK(LengthAsciiReference);
BENCHMARK(LengthCjk);
BENCHMARK(LengthCjkReference);
BENCHMARK(IndexOfAscii);
BENCHMARK(IndexOfAsciiReference);
BENCHMARK(IndexOfCjk);
BENCHMARK(IndexOfCjkReference);
BENCHMARK(RegExpReplaceCjk);
BENCHMARK(RegExpReplaceCjkReference);

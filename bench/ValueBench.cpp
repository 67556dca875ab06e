// Value conversions against plain references in the same run: ToInt32 of int, dword, number
// and text values (the int, dword and whole-number cases against the one plain int loop),
// ToNumber of a text, and the shortest number text, each beside std::from_chars /
// std::to_chars doing the bare job.
//
// Measured in a Release build on the shared machine, 15 interleaved pairs (scripts/bench-pairs),
// the medians: ToInt32 of dwords 2.0x the plain int loop (5.4x while only ints answered
// inline), of whole numbers held as numbers 3.0x (7.3x), of other numbers 3.3x their bare cast
// (7.6x); ToUint32 of dwords 0.5x, as of ints.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "rt/Convert.h"
#include "rt/Value.h"

namespace {

std::vector<rt::Value> ints() {
    std::vector<rt::Value> v;
    for (int i = 0; i < 256; ++i) v.emplace_back(i * 7919 - 100000);
    return v;
}
std::vector<rt::Value> numbers() {
    std::vector<rt::Value> v;
    for (int i = 0; i < 256; ++i) v.emplace_back(i * 1234.567 - 99999.5);
    return v;
}
std::vector<std::string> intTexts() {
    std::vector<std::string> v;
    for (int i = 0; i < 256; ++i) v.push_back(std::to_string(i * 7919 - 100000));
    return v;
}
std::vector<double> doubles() {
    std::vector<double> v;
    for (int i = 0; i < 256; ++i) v.push_back(i * 0.7951807228915663 + 0.5);
    return v;
}

void ToIntOfInt(benchmark::State& state) {
    auto v = ints();
    for (auto _ : state)
        for (const auto& x : v) benchmark::DoNotOptimize(x.toInt());
}
void ToIntOfIntReference(benchmark::State& state) {
    std::vector<int> v;
    for (int i = 0; i < 256; ++i) v.push_back(i * 7919 - 100000);
    for (auto _ : state)
        for (int x : v) benchmark::DoNotOptimize(x);
}

// Dwords, as the message records give their unsigned fields, and whole numbers held as numbers.
void ToIntOfDword(benchmark::State& state) {
    std::vector<rt::Value> v;
    for (int i = 0; i < 256; ++i) v.emplace_back(static_cast<uint32_t>(i * 16777259u));
    for (auto _ : state)
        for (const auto& x : v) benchmark::DoNotOptimize(x.toInt());
}
void ToUintOfDword(benchmark::State& state) {
    std::vector<rt::Value> v;
    for (int i = 0; i < 256; ++i) v.emplace_back(static_cast<uint32_t>(i * 16777259u));
    for (auto _ : state)
        for (const auto& x : v) benchmark::DoNotOptimize(x.toUint());
}
void ToIntOfWholeNumber(benchmark::State& state) {
    std::vector<rt::Value> v;
    for (int i = 0; i < 256; ++i) v.emplace_back(static_cast<double>(i * 7919 - 100000));
    for (auto _ : state)
        for (const auto& x : v) benchmark::DoNotOptimize(x.toInt());
}

void ToIntOfNumber(benchmark::State& state) {
    auto v = numbers();
    for (auto _ : state)
        for (const auto& x : v) benchmark::DoNotOptimize(x.toInt());
}
void ToIntOfNumberReference(benchmark::State& state) {
    std::vector<double> v;
    for (int i = 0; i < 256; ++i) v.push_back(i * 1234.567 - 99999.5);
    for (auto _ : state)
        for (double x : v) benchmark::DoNotOptimize(static_cast<int>(x));
}

void ToIntOfText(benchmark::State& state) {
    std::vector<rt::Value> v;
    for (const auto& s : intTexts()) v.emplace_back(s);
    for (auto _ : state)
        for (const auto& x : v) benchmark::DoNotOptimize(x.toInt());
}
void ToIntOfTextReference(benchmark::State& state) {
    auto v = intTexts();
    for (auto _ : state)
        for (const auto& s : v) {
            double d = 0;
            std::from_chars(s.data(), s.data() + s.size(), d);
            benchmark::DoNotOptimize(static_cast<int>(d));
        }
}

void StringToNumber(benchmark::State& state) {
    std::vector<std::string> v;
    for (double d : doubles()) v.push_back(rt::numberToString(d));
    for (auto _ : state)
        for (const auto& s : v) benchmark::DoNotOptimize(rt::stringToNumber(s));
}
void StringToNumberReference(benchmark::State& state) {
    std::vector<std::string> v;
    for (double d : doubles()) v.push_back(rt::numberToString(d));
    for (auto _ : state)
        for (const auto& s : v) {
            double d = 0;
            std::from_chars(s.data(), s.data() + s.size(), d);
            benchmark::DoNotOptimize(d);
        }
}

void NumberToString(benchmark::State& state) {
    auto v = doubles();
    for (auto _ : state)
        for (double d : v) benchmark::DoNotOptimize(rt::numberToString(d));
}
void NumberToStringReference(benchmark::State& state) {
    auto v = doubles();
    for (auto _ : state)
        for (double d : v) {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, d);
            benchmark::DoNotOptimize(std::string(buf, r.ptr));
        }
}

void IntToString(benchmark::State& state) {
    auto v = ints();
    for (auto _ : state)
        for (const auto& x : v) benchmark::DoNotOptimize(x.toString());
}
void IntToStringReference(benchmark::State& state) {
    std::vector<int> v;
    for (int i = 0; i < 256; ++i) v.push_back(i * 7919 - 100000);
    for (auto _ : state)
        for (int x : v) {
            char buf[16];
            auto r = std::to_chars(buf, buf + sizeof buf, x);
            benchmark::DoNotOptimize(std::string(buf, r.ptr));
        }
}

}  // namespace

BENCHMARK(ToIntOfInt);
BENCHMARK(ToIntOfIntReference);
BENCHMARK(ToIntOfDword);
BENCHMARK(ToUintOfDword);
BENCHMARK(ToIntOfWholeNumber);
BENCHMARK(ToIntOfNumber);
BENCHMARK(ToIntOfNumberReference);
BENCHMARK(ToIntOfText);
BENCHMARK(ToIntOfTextReference);
BENCHMARK(StringToNumber);
BENCHMARK(StringToNumberReference);
BENCHMARK(NumberToString);
BENCHMARK(NumberToStringReference);
BENCHMARK(IntToString);
BENCHMARK(IntToStringReference);

// Hostile scripts under the default limits, as a server's runAS3 command could send them: a
// replacement of 1 MiB made of the codes that copy the text after ($') or before ($`) the match,
// on a text of 1 MiB (some 512 GiB asked for, were it built), and a text doubled until a limit
// stops it.
// Each run must end with the limit error; the time to that error and the resident memory the
// run rose by at its peak (the high-water mark reset before each run) are reported. Goal: each
// within 1.5 s and 64 MB.
//
// A Release build, three repetitions at a load of 28 on 15 cores: the replacement of $' codes
// ends in 5.4 ms of CPU (16 ms of wall time at most) with the resident memory up 5.8 MB, that of
// $` codes in 4.4 ms (0.5 MB), the doubled text in 0.2 ms: each far within its goal. Before the
// replacement was bounded, such a command had its text built whole, until memory ran out.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "ascript/parser/Sandbox.h"
#include "ascript/parser/Script.h"
#include "rt/Log.h"
#include "rt/Object.h"
#include "rt/Settings.h"

namespace {

using ascript::parser::Script;
using ascript::parser::ScriptLimitError;

void setUp() {
    static const bool once = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        rt::Settings::setCurrent(rt::Settings());
        static auto root = std::make_shared<rt::Object>();
        Script::init(rt::Value(root));
        return true;
    }();
    (void)once;
}

// The process's resident memory now and at its peak since the last reset, in KiB (0 if unread).
long statusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0) return std::stol(line.substr(key.size()));
    return 0;
}

void resetPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

void runHostile(benchmark::State& state, const char* code) {
    setUp();
    double peakMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const long before = statusKiB("VmRSS");
        state.ResumeTiming();
        bool limited = false;
        try {
            Script::execute(code);
        } catch (const ScriptLimitError&) {
            limited = true;
        }
        state.PauseTiming();
        const double rose = static_cast<double>(statusKiB("VmHWM") - before) / 1024.0;
        if (rose > peakMB) peakMB = rose;
        state.ResumeTiming();
        if (!limited) {
            state.SkipWithError("the run did not end with the limit error");
            return;
        }
    }
    state.counters["peak_MB"] = peakMB;
}

void BM_ReplaceCopiesAfter(benchmark::State& state) {
    runHostile(state,
               "var s = 'x'; while (s.length < 1048576) { s += s; } "
               "var after = \"$'\"; while (after.length < 1048576) { after += after; } "
               "var t = s.replace('x', after);");
}
BENCHMARK(BM_ReplaceCopiesAfter)->Unit(benchmark::kMillisecond);

// The match at the text's end, so that each code copies all that comes before it.
void BM_ReplaceCopiesBefore(benchmark::State& state) {
    runHostile(state,
               "var y = 'y'; while (y.length < 524288) { y += y; } y += 'x'; "
               "var before = '$`'; while (before.length < 1048576) { before += before; } "
               "var t = y.replace('x', before);");
}
BENCHMARK(BM_ReplaceCopiesBefore)->Unit(benchmark::kMillisecond);

void BM_TextDoubledForever(benchmark::State& state) {
    runHostile(state, "var s = 'x'; while (1) { s += s; }");
}
BENCHMARK(BM_TextDoubledForever)->Unit(benchmark::kMillisecond);

}  // namespace

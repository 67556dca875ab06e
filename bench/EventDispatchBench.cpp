// Event dispatch against plain std::function calls, with the heap allocations per iteration as a
// counter: a dispatch nobody listens to must not allocate.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "rt/Event.h"
#include "rt/EventDispatcher.h"
#include "CountedNew.h"

namespace {

using benchsupport::g_allocs;

// Call it after the timed loop, with before read just ahead of that loop, so that creating
// dispatchers and adding listeners is not counted. The value is already divided by the iterations.
void countAllocs(benchmark::State& state, long before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(g_allocs.load() - before) / static_cast<double>(state.iterations()));
}

// Reference: an empty std::function slot checked and skipped.
void BM_ReferenceNoCallback(benchmark::State& state) {
    // Passing the slot to DoNotOptimize hides from the compiler that it is empty, and the clobber
    // in the loop makes it be read again each time, so the check is not folded away.
    std::function<void()> slot;
    benchmark::DoNotOptimize(slot);
    long before = g_allocs.load();
    for (auto _ : state) {
        if (slot) slot();
        benchmark::ClobberMemory();
    }
    countAllocs(state, before);
}
BENCHMARK(BM_ReferenceNoCallback);

void BM_DispatchWithNoListener(benchmark::State& state) {
    auto d = std::make_shared<rt::EventDispatcher>();
    // A listener for another type makes the dispatcher hold an entry, so the look-up for
    // "complete" has to miss.
    d->addEventListener("other", rt::fn([] {}));
    long before = g_allocs.load();
    for (auto _ : state) benchmark::DoNotOptimize(d->dispatchEventWith("complete"));
    countAllocs(state, before);
}
BENCHMARK(BM_DispatchWithNoListener);

void BM_GuardedDispatchWithNoListener(benchmark::State& state) {
    // No listener of any type is added here, unlike in the benchmark above.
    auto d = std::make_shared<rt::EventDispatcher>();
    long before = g_allocs.load();
    for (auto _ : state) benchmark::DoNotOptimize(d->dispatchGuardedWith("progress"));
    countAllocs(state, before);
}
BENCHMARK(BM_GuardedDispatchWithNoListener);

// Reference: four std::function calls taking an event pointer.
void BM_ReferenceFourCallbacks(benchmark::State& state) {
    int hits = 0;
    std::vector<std::function<void(rt::Event*)>> fns(4, [&](rt::Event*) { ++hits; });
    // One event is made before the count starts and shared by every call, so the loop measures the
    // calls alone.
    auto e = std::make_shared<rt::Event>("complete");
    long before = g_allocs.load();
    for (auto _ : state) {
        for (auto& f : fns) f(e.get());
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(hits);
    countAllocs(state, before);
}
BENCHMARK(BM_ReferenceFourCallbacks);

void BM_DispatchToFourListeners(benchmark::State& state) {
    int hits = 0;
    // Declared after hits, which the listeners capture by reference, so the dispatcher is
    // destroyed first.
    auto d = std::make_shared<rt::EventDispatcher>();
    for (int i = 0; i < 4; ++i)
        d->addEventListener("complete", rt::fn([&](rt::Event&) { ++hits; }));
    long before = g_allocs.load();
    // A new event is made in each iteration, so the count includes its allocation, which the
    // four-callback reference does not have.
    for (auto _ : state) d->dispatchEvent(std::make_shared<rt::Event>("complete"));
    benchmark::DoNotOptimize(hits);
    countAllocs(state, before);
}
BENCHMARK(BM_DispatchToFourListeners);

}  // namespace

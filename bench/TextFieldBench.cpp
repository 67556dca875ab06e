// Names and count-downs set their text again every frame. Setting the same text, colour and size
// on a text field and asking for its bounds is measured against a plain string compare and
// assign of the same text; the goal is a small ratio, far from one composition. Composing a new
// text each time is measured as well, to show what the check saves.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "starling/text/TextField.h"

namespace {

using starling::text::TextField;
using starling::text::TextFormat;

const std::string kName = "Player name 12345";

void BM_TextFieldSameTextAgain(benchmark::State& state) {
    auto tf = std::make_shared<TextField>(150, 30, kName, TextFormat("msyh", 16, 0xFFFFFF));
    tf->textBounds();
    for (auto _ : state) {
        tf->setText(kName);
        tf->setColor(0xFFFFFF);
        tf->setFontSize(16);
        benchmark::DoNotOptimize(tf->textBounds());
    }
}
BENCHMARK(BM_TextFieldSameTextAgain);

void BM_PlainStringCompareAndAssign(benchmark::State& state) {
    std::string current = kName;
    for (auto _ : state) {
        if (current != kName) current = kName;
        benchmark::DoNotOptimize(current.data());
    }
}
BENCHMARK(BM_PlainStringCompareAndAssign);

void BM_TextFieldNewTextEachTime(benchmark::State& state) {
    auto tf = std::make_shared<TextField>(150, 30, kName, TextFormat("msyh", 16, 0xFFFFFF));
    int i = 0;
    for (auto _ : state) {
        tf->setText(kName + std::to_string(i++ & 1));
        benchmark::DoNotOptimize(tf->textBounds());
    }
}
BENCHMARK(BM_TextFieldNewTextEachTime);

}  // namespace

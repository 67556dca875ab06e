// The quest tracker's command extraction (control::routeLinks) on quest texts of one to five
// links, against a hand-written scan of the same texts for the same commands. Goal: within 3x of
// the scan. In the sanitizer build, medians of three in one run: with the two regular
// expressions it took 7.3x, 7.6x, 3.9x, 4.0x and 5.0x for one to five links; read by a scan
// that finds each "event:" by its colon and copies the command in runs, 1.8x, 2.0x, 2.0x, 2.1x
// and 1.8x (the rest is the check that the text is well-formed UTF-8 and the case-blind match).
// A Release build on the shared machine (load 24), 15 interleaved pairs (scripts/bench-pairs):
// 4.1x, 3.7x and 3.7x for one, three and five links while each link's end was looked for as a
// set of three bytes ('>', CR, LF: libstdc++ tries the set against every byte, 75 memchr calls
// a text of three links, a quarter of the instructions); 2.8x, 2.4x and 2.4x with the '>' found
// alone and the line ends looked for only before it. Of the rest, the UTF-8 check is a third of
// the extraction's instructions, which the reference does not make.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace {

// A quest text of n links, quoted both ways, with markup and text between them.
std::string questText(int n) {
    std::string out = "<font color='#ffcc00'>任务目标：</font>";
    for (int i = 0; i < n; ++i) {
        const char q = i % 2 == 0 ? '\'' : '"';
        out += "去<a href=" + std::string(1, q) + "event:findnpc`" + std::to_string(500 + i) + "`" +
               std::to_string(30 + i) + "`40" + std::string(1, q) + "><u>老者" + std::to_string(i) + "</u></a>，";
    }
    return out + "然后回来。";
}

// Each "event:" up to the next '>', without "event:" and the closing quote and '>'.
std::vector<std::string> scanLinks(std::string_view text) {
    std::vector<std::string> out;
    constexpr std::string_view kEvent = "event:";
    for (size_t at = text.find(kEvent); at != std::string_view::npos; at = text.find(kEvent, at)) {
        const size_t end = text.find('>', at);
        if (end == std::string_view::npos) break;
        std::string_view link = text.substr(at + kEvent.size(), end + 1 - at - kEvent.size());
        if (link.size() >= 2 && (link[link.size() - 2] == '\'' || link[link.size() - 2] == '"'))
            link.remove_suffix(2);
        out.emplace_back(link);
        at = end + 1;
    }
    return out;
}

const std::string& text(int n) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int i = 1; i <= 5; ++i) {
            t.push_back(questText(i));
            // Both ways must give the same commands, or the comparison means nothing.
            if (ui::control::routeLinks(t.back()) != scanLinks(t.back())) std::abort();
        }
        return t;
    }();
    return texts[static_cast<size_t>(n - 1)];
}

void BM_QuestLinks(benchmark::State& state) {
    const std::string& t = text(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui::control::routeLinks(t));
}
BENCHMARK(BM_QuestLinks)->DenseRange(1, 5);

void BM_QuestLinksReference(benchmark::State& state) {
    const std::string& t = text(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scanLinks(t));
}
BENCHMARK(BM_QuestLinksReference)->DenseRange(1, 5);

}  // namespace

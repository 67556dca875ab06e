// The refined property views of a re-roll's reply, beside a reference in the same run:
//   - BM_RefineReply: what reply 4 does to the views: the current and the new property texts
//     decoded into two five-line views (their rich-text lines laid out) and the new view's
//     arrows from the comparison;
//   - BM_RefineRecordsAlone: the same two texts decoded into their records, without lines.
// Goal: the reply within 3× of the records alone. No display: the lines' template is made here
// as the refining layout has it (xilianviewcell::plainTemplate), and nothing is drawn.
// Measured in the sanitizer build (shared machine), three runs: the reply 690 to 700 µs against
// the records' 15 µs (about 47×, the goal not met). Laying out the rich text of the changed lines
// (the label's text field, about 70 µs a line) is nearly all of it; with the same texts again
// each time (the text fields keep their layout) the reply takes 69 µs (4.6×).
//
// The materials of a decomposition, 20 entries:
//   - BM_DecomposeResult: the result's fields read and their 20 item cells made and placed in
//     the holder panel (XilianDialog::placeMaterials), the cells then removed and disposed;
//   - BM_ItemCellsPlain: the same 20 cells made with the same ids and counts, placed and
//     disposed in a plain loop.
// Goal: the result within 1.3× of the plain cells. No tables or atlases are loaded (both sides
// look the same ids up in vain). Measured in the sanitizer build (shared machine, load about 14),
// medians of 7 interleaved repetitions: the result 1232 µs against the plain cells' 1225 µs
// (1.01×); runs one after the other without interleaving wander between 1.07× and 1.4×.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "ui/XilianDialog.h"
#include "ui/item/itembox.h"
#include "ui/xilian/XilianprotView.h"
#include "ui/xilian/xilianviewcell.h"

namespace {

using ui::xilian::XilianprotView;

// Two replies in turn, so that every line changes from one iteration to the next.
constexpr const char* kCurrent[] = {"3=120-4=80-5=60-6=30-17=2-25=700", "3=121-4=81-5=61-6=31-17=3-25=800"};
constexpr const char* kNew[] = {"3=130-4=70-5=60-6=35-22=4-25=1550", "3=131-4=71-5=62-6=36-22=5-25=1650"};

void BM_RefineReply(benchmark::State& state) {
    const auto tpl = ui::xilian::xilianviewcell::plainTemplate();
    auto left = std::make_shared<XilianprotView>(5, tpl, 0xFFFFCC);
    auto right = std::make_shared<XilianprotView>(5, tpl, 0x74E60E);
    size_t n = 0;
    for (auto _ : state) {
        left->XilianDecodeProt(kCurrent[n % 2]);
        right->XilianDecodeProt(kNew[n++ % 2]);
        for (const auto& a : ui::xilian::compareProps(left->deOBj, right->deOBj)) right->showArrow(a.code, a.arrow);
        benchmark::DoNotOptimize(right->deOBj.data());
    }
    if (right->getdisSelc(true) != "3+4+5+6+22+25") state.SkipWithError("not decoded");
    left->dispose();
    right->dispose();
}
BENCHMARK(BM_RefineReply)->Unit(benchmark::kMicrosecond);

void BM_RefineRecordsAlone(benchmark::State& state) {
    size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(XilianprotView::decodeProps(kCurrent[n % 2]));
        benchmark::DoNotOptimize(XilianprotView::decodeProps(kNew[n++ % 2]));
    }
}
BENCHMARK(BM_RefineRecordsAlone)->Unit(benchmark::kMicrosecond);

std::vector<std::string> materials() {
    std::vector<std::string> f{"2"};
    for (int i = 0; i < 20; ++i) f.push_back(std::to_string(10064 + i % 2) + "-" + std::to_string(i + 1));
    return f;
}

void BM_DecomposeResult(benchmark::State& state) {
    const auto fields = materials();
    auto holder = std::make_shared<component::K3Panel>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::XilianDialog::placeMaterials(*holder, fields));
        holder->removeChildren(0, -1, true);
    }
    holder->dispose();
}
BENCHMARK(BM_DecomposeResult)->Unit(benchmark::kMicrosecond);

void BM_ItemCellsPlain(benchmark::State& state) {
    auto holder = std::make_shared<component::K3Panel>();
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            auto cell = std::make_shared<ui::item::itembox>(ui::item::itembox::kDefaultType);
            cell->setItemIdandCount(10064 + i % 2, i + 1, 0, 0, 0);
            cell->setPosition(double(i) * 106, 0);
            holder->addChild(cell);
        }
        holder->removeChildren(0, -1, true);
    }
    holder->dispose();
}
BENCHMARK(BM_ItemCellsPlain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

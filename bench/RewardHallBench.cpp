// The reward hall's page list and award rows, each beside a reference in the same run:
//   - BM_HallPageList: command 11 with six keys (the list rebuilt, the selected page kept, the
//     pages not listed cleared, the red dots asked for) against BM_HallEntriesCloned, making the
//     same six entries from template 83 and placing them alone (goal within 1.5×);
//   - BM_HallAwardRow: showItems of six awards from the warm pool against BM_HallCellsFilled,
//     setItemIdandCount on the six cells alone (goal within 1.3×);
//   - BM_SignInNewDate: the sign-in page's command 2 for another date each time (the 42 calendar
//     cells relabelled, the signed marks, the award tabs, the digits) against BM_SignInCellsAlone,
//     setDay and state on the 42 cells alone (goal within 1.5×);
//   - BM_SignInSameDate: command 2 for the date drawn (nothing relabelled) against
//     BM_SignInNewDate (goal within 0.5×).
//   - BM_HallOnLineFrame: a frame of a software Starling with the online page running (today's
//     clock and three count-downs on the stage timer, each label set once a second) against
//     BM_HallClosedFrame, the same frame with the hall closed (goal within 1.1×; the sanitizer
//     build, medians of three: 400 us against 402 us, 1.0×: the labels change once a second,
//     other frames only read the clock).
// A Release build, medians of three: the page list 36.9 us against 24.1 us (1.53×; about 5 us of
// it is the red-dot call through the message layer, which compresses every message); the award
// row 1.33 us against 0.93 us (1.43×): the row keeps each cell in its frame and each frame in
// the row when shown again, reads the award fields in place, and what remains is finding each
// cell's frame and the row's membership checks. The sign-in page: a new date 8.6 us against
// 2.45 us for the cells alone (3.5×; the rest is the month's layout with the today mark, the
// signed marks' day lookups, the tabs with the claim button and the digits, and reading the
// command); the same date 3.5 us, 0.41× a new date. The digit panels are kept and relabelled
// only where a digit changed, each cell takes its signed state once per command, and the claim
// button keeps its picture and text when they stay.
// Again in a Release build on a loaded machine, old and new builds in turn (medians of five): a
// new date 9.5 us against 2.8 us (3.4x) before, 8.3 us against 2.45 us (3.4x) after the labels
// asked once up their parents whether a field would be heard (the reference sets the same labels
// and gained as much) and the month's cells took their state once. The goal is not met: beyond
// the cells' day and state (the reference), a new date moves the signed marks, each a background
// built again (19 % of the profile), finds each signed day's cell from the date (10 %), presses
// the award tab with its claim button and items (16 %) and sets the digits and reads the command
// (about 10 %); the rest is the cells' own work, which the reference does too.
// The signed days' cells now come from an index the drawn month fills (the date per signed day
// and its look-up were 7.6 % of the profile and are gone from it). Old and new builds in turn,
// Release, load 12 to 25 (medians of five, CPU time): 7.8 to 14.9 us against 2.4 to 4.0 us
// before (2.5x to 6.0x, 3.3x on the quieter runs), 7.0 to 13.5 us against 2.4 to 3.4 us after
// (2.2x to 4.7x, 3.0x on the quieter runs): within the noise of the loaded machine. What is
// left: the month's day labels 25 % (the reference's work), the signed marks' backgrounds 26 %
// (a mark that moves clears one cell's background, disposing its pieces, and builds another's:
// setBgImage 20 %), the award tab 19 % and the digits 5 %.
// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): the sign-in on a new date
// 3.3x the 42 cells alone (goal 1.5x, not met), the same date 0.37x the new date (goal 0.5x, met).
// A later Release session (bench-pairs -n 15, load 11): the sign-in on a new date 5.08 us against
// the cells alone 1.67 us (3.05x; goal 1.5x, not met), the same date 0.36x the new date (goal
// 0.5x, met). The profile of the new date (perf, Release): the month's cells relabelled 41 % (the
// reference's work; a day label asks up its parents whether its field would be heard, 13 %, in
// the reference too), the signed marks moved 29 % (the six signed days sit in other cells in the
// next month: six backgrounds cleared and six built, each setBgImage 22 %), the award tab pressed
// again 17 % and the digits 6 %. The reference leaves out the signed marks, which a new month must
// move: the cells and the marks alone come to about 1.9x the cells, so 1.5x is out of reach of
// this reference.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/FrameDriver.h"
#include "rt/Log.h"
#include "starling/core/Starling.h"
#include "starling/native/Stage.h"
#include "starling/utils/StageTimer.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"
#include "ui/active/YunCalendarCell.h"
#include "ui/active/YunRewardHallCell.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/YunRewardHallOnLineCell.h"
#include "ui/item/itembox.h"

namespace {

using ui::active::YunRewardHallCell;
using ui::active::YunRewardHallDialog;

// The kit's layout "rewardHall" in a fresh application folder, the UI layers and six pages of
// one kind each.
struct HallFolder {
    HallFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_hall_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/rewardHall.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/rewardHall.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        mydb_gamecfg::mydb_rewardHall_serId_map = std::make_shared<starling::utils::HashMap>();
        mydb_gamecfg::mydb_rewardHall_award_map = std::make_shared<starling::utils::HashMap>();
        for (int i = 1; i <= 6; ++i) {
            rt::Value row = rt::Value::newObject();
            row.set("serId", rt::Value(std::to_string(i)));
            row.set("id", rt::Value(std::to_string(i)));
            row.set("panelId", rt::Value(std::to_string(200 + i)));
            row.set("awardId", rt::Value(std::to_string(100 + i)));
            row.set("name", rt::Value("page" + std::to_string(i)));
            mydb_gamecfg::mydb_rewardHall_serId_map->put(rt::Value(i), row);
            mydb_gamecfg::mydb_rewardHall_award_map->put(rt::Value(100 + i), row);
            rows.push_back(row);
        }
        d = YunRewardHallDialog::getme();
    }
    ~HallFolder() {
        d->Close();
        std::filesystem::remove_all(root);
    }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::vector<rt::Value> rows;
    std::shared_ptr<YunRewardHallDialog> d;
};

void BM_HallPageList(benchmark::State& state) {
    HallFolder f;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        f.d->OnScriptMsg({flip ? "11+1+2+3+4+5+6" : "11+6+5+4+3+2+1"});
        benchmark::DoNotOptimize(f.d->m_cells.size());
    }
    if (f.d->m_cells.size() != 6 || !f.d->m_cCurCell || f.d->m_cCurCell->getSerKey() != 1)
        state.SkipWithError("the list was not rebuilt with page 1 selected");
}

void BM_HallEntriesCloned(benchmark::State& state) {
    HallFolder f;
    const auto tpl = f.d->getComponent(83);
    const auto list = f.d->getTouchSheet(130);
    std::vector<std::shared_ptr<YunRewardHallCell>> cells;
    for (auto _ : state) {
        for (const auto& c : cells) c->dispose();
        cells.clear();
        for (int i = 0; i < 6; ++i) {
            auto cell = std::make_shared<YunRewardHallCell>(tpl);
            cell->setInfo(f.rows[size_t(i)], rt::Function());
            cell->setY(i * YunRewardHallDialog::ROW_HEIGHT);
            list->addChild(cell);
            cells.push_back(cell);
        }
        benchmark::DoNotOptimize(cells.size());
    }
    for (const auto& c : cells) c->dispose();
}

const std::vector<std::string> kAwards = {"7001=2=1", "7002=1", "7003=5=0", "7001=1=1", "7002=3", "7003=2=1"};

void BM_HallAwardRow(benchmark::State& state) {
    HallFolder f;
    auto row = std::make_shared<component::K3Panel>();
    YunRewardHallDialog::Cells cells;
    f.d->showItems(kAwards, row, cells, 6);
    for (auto _ : state) {
        f.d->showItems(kAwards, row, cells, 6);
        benchmark::DoNotOptimize(row->numChildren());
    }
    if (row->numChildren() != 6 || cells.size() != 6) state.SkipWithError("the row does not show six awards");
    f.d->clearItems(cells, true);
}

void BM_HallCellsFilled(benchmark::State& state) {
    HallFolder f;
    std::vector<std::shared_ptr<ui::item::itembox>> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(std::make_shared<ui::item::itembox>());
    for (auto _ : state) {
        for (size_t i = 0; i < cells.size(); ++i) cells[i]->setItemIdandCount(7001 + int(i % 3), int(i) + 1, 0, 0, int(i % 2));
        benchmark::DoNotOptimize(cells.size());
    }
    for (const auto& c : cells) c->dispose();
}

// The sign-in page built, with signed days.
void signInPage(HallFolder& f) {
    f.d->OnScriptMsg({"11+1"});
    f.d->OnScriptMsg({"1+1+3+5+8+13+14"});
}

const char* const kMonthViews[] = {"2+2024+2+14+6+1+2=2+5=1+10=0+17=0+26=0", "2+2024+3+14+6+1+2=2+5=1+10=0+17=0+26=0"};

void BM_SignInNewDate(benchmark::State& state) {
    HallFolder f;
    signInPage(f);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        f.d->OnScriptMsg({kMonthViews[flip ? 1 : 0]});
        benchmark::DoNotOptimize(f.d->m_dDate);
    }
    if (f.d->m_calendarCells.size() != 6 || !f.d->m_dDate) state.SkipWithError("the month was not drawn");
}

void BM_SignInSameDate(benchmark::State& state) {
    HallFolder f;
    signInPage(f);
    f.d->OnScriptMsg({kMonthViews[0]});
    for (auto _ : state) {
        f.d->OnScriptMsg({kMonthViews[0]});
        benchmark::DoNotOptimize(f.d->m_dDate);
    }
    if (!f.d->m_dDate || f.d->m_dDate->monthUTC() != 1) state.SkipWithError("the month was not drawn");
}

void BM_SignInCellsAlone(benchmark::State& state) {
    HallFolder f;
    signInPage(f);
    int shift = 0;
    for (auto _ : state) {
        shift = 1 - shift;
        for (const auto& row : f.d->m_calendarCells)
            for (const auto& cell : row) {
                cell->state(0);
                cell->setDay(1 + shift, ui::active::YunCalendarCell::TYPE_CUR);
                cell->showToday(false);
            }
        benchmark::DoNotOptimize(f.d->m_calendarCells.size());
    }
}

// A software Starling on the fake clock with the stage timer, made once.
struct FrameStage {
    FrameStage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        native = std::make_shared<starling::native::Stage>(1366, 768, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        starling::utils::StageTimer::install(*starling);
        starling->start();
        driver.turn(0);
    }
    rt::FrameDriver driver;
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
};

FrameStage& frameStage() {
    static FrameStage* s = new FrameStage();
    return *s;
}

void BM_HallOnLineFrame(benchmark::State& state) {
    FrameStage& s = frameStage();
    HallFolder f;
    f.d->OnScriptMsg({"11+2"});
    // Award 1 claimed, the others far from due: three count-downs and the clock.
    f.d->OnScriptMsg({"3+5-1+300+1200+2+1+1+1+900000000-7001=1+900000000-7002=1+900000000-7003=1+900000000-7001=2"});
    for (auto _ : state) s.driver.turn(16);
    int counting = 0;
    for (const auto& c : f.d->m_onLineCells) counting += c->countingDown() ? 1 : 0;
    if (!f.d->onLineClockRuns() || counting != 3) state.SkipWithError("the page's clocks do not run");
}

void BM_HallClosedFrame(benchmark::State& state) {
    FrameStage& s = frameStage();
    HallFolder f;
    f.d->Close();
    for (auto _ : state) s.driver.turn(16);
}

}  // namespace

BENCHMARK(BM_HallOnLineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HallClosedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignInNewDate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignInCellsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignInSameDate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HallPageList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HallEntriesCloned)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HallAwardRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HallCellsFilled)->Unit(benchmark::kMicrosecond);


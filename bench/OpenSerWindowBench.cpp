// The open-server window's tab list.
//
// Reply 1 with the kit's 12 activities on the window built from the kit's layout: the column
// emptied, 12 tabs made from template 147 with their activity rows and names, the first selected
// and its page asked for (BM_OpenSerList12), against cloning 12 panels from template 147 alone
// with their captions and disposing them (BM_OpenSerCellsReference). Goal: within 1.5 times.
//
// Measured only in the sanitizer build so far (shared machine), medians of 3 repetitions:
//   BM_OpenSerList12   606 us   BM_OpenSerCellsReference   305 us   (2.0 x)
// Of the reply, the tabs' construction (the clone) is about half; emptying the touch sheet and
// adding to it (its content bookkeeping) a fifth each; the selection with its page request a
// twentieth.
//
// The contest list's claim answer: answer 95 changing the first row's state of a ten-row list of
// kind 1 with three awards a row (BM_OpenSerClaimAnswer: one update event, that row filled
// again) against building the list again from reply 5 (BM_OpenSerContestRebuild). Goal: within
// 0.2 times the rebuild. Sanitizer build, medians of 3: 349 us against 3144 us (0.11).
//
// The finance page's reply: answer 14 with 10 rows on rows made by the first answer
// (BM_OpenSerFinanceReply10: the value label, the buy button's look, each row's two texts and
// state, and the smooth scroll to the claimable row 5) against setting the 10 rows' two labels
// alone (BM_OpenSerFinanceLabels10). Goal: within 1.5 times. Sanitizer build on a loaded
// machine, medians of 3: 48.8 us against 12.7 us (3.8): not yet met; besides the 20 texts the
// reply sets 30 visibilities, the value's rich text with its glow, the button's look and starts
// the list's move.
//
// The boss-kill page's switch: a page of the stored reply 3 drawn (BM_OpenSerBossPage: the claim
// button's look, the award row of three items made anew, the titles, the index-sorted boss list,
// four portraits, kill marks and names from the monster table, the arrows) against setting the
// four portraits and names and building the three award cells alone (BM_OpenSerBossPageCells).
// Goal: within 1.3 times. Sanitizer build on a loaded machine, medians of 3: 294 us against
// 206 us (1.43), 500 us against 368 us (1.36) and 328 us against 209 us (1.57): not yet met; besides the reference's work the
// page sets the button's caption and look, two titles (one text split a page), four kill marks
// and the arrows' looks and reads the four monster rows.
//
// The consume snatch's reply: answer 9 of period 1 redrawing its five rows (BM_OpenSerSnatchReply:
// each row's award cells made anew, its state, winner and button, the two values and the
// count-down restarted) against filling the five rows' award cells alone
// (BM_OpenSerSnatchAwardCells). Goal: within 1.3 times. Sanitizer build on a loaded machine,
// medians of 3: 788 us against 765 us (1.03).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "assetkit/TableWriter.h"
#include "component/K3Button.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "component/K3Label.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/YunConsumeSnatchCell.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/item/itembox.h"

namespace {

std::string source(const std::string& rel) {
    return rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/" + rel, 1 << 24);
}

// A fresh application folder with the kit's layout, activity table and texts, and the UI layers;
// the window built once and kept for the run.
std::shared_ptr<ui::active::yunOpenserDialog> window() {
    static std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    static std::shared_ptr<ui::active::yunOpenserDialog> d;
    if (d) return d;
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    static std::string root = (std::filesystem::temp_directory_path() / "vomira_bench_openser_XXXXXX").string();
    if (!mkdtemp(root.data())) std::abort();
    rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
    std::filesystem::create_directories(root + "/app/assets/ui");
    const auto layout = assetkit::LayoutWriter::write(source("assets/ui/yunOpenSerdialog.json"),
                                                      assetkit::LayoutWriter::Encoding::Json, false);
    std::ofstream(root + "/app/assets/ui/yunOpenSerdialog.Xml", std::ios::binary)
        .write(reinterpret_cast<const char*>(layout.data()), static_cast<std::streamsize>(layout.size()));
    std::atexit([] { std::filesystem::remove_all(root); });
    const auto assets = starling::utils::AssetManager::getme();
    const auto table = assetkit::TableWriter::encode(assetkit::TableWriter::fromSource(source("assets/tables/clientdb_yunOpenSer_tbl.csv")));
    assets->addByteArray("clientdb_yunOpenSer_tbl", std::make_shared<rt::ByteArray>(table));
    const auto monsters = assetkit::TableWriter::encode(assetkit::TableWriter::fromSource(source("assets/tables/mydb_monster_tbl.csv")));
    assets->addByteArray("mydb_monster_tbl", std::make_shared<rt::ByteArray>(monsters));
    mydb_gamecfg::Init_mydb_cfg();
    const auto texts = assetkit::GlobalTextWriter::fromSource(source("assets/texts/openser.json"));
    assets->addByteArray("string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(texts)));
    starling::utils::BdfManager::setGlobalString("string");
    MsgProc::Init();
    for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
    component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
    Game::create();
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    d = ui::active::yunOpenserDialog::getme();
    d->setVisible(true);
    return d;
}

const std::string kList = "1+1+2+3+4+5+6+7+8+9+10+11+12";

void BM_OpenSerList12(benchmark::State& state) {
    const auto d = window();
    for (auto _ : state) {
        d->OnScriptMsg({kList});
        benchmark::DoNotOptimize(d->cellCount());
    }
    if (d->cellCount() != 12) state.SkipWithError("not 12 tabs");
}
BENCHMARK(BM_OpenSerList12)->Unit(benchmark::kMicrosecond);

void BM_OpenSerCellsReference(benchmark::State& state) {
    const auto d = window();
    const auto tpl = d->getPanel(ui::active::yunOpenserDialog::kTabTemplate);
    const auto column = std::make_shared<starling::display::Sprite>();
    for (auto _ : state) {
        for (int i = 1; i <= 12; ++i) {
            auto cell = std::make_shared<component::K3Panel>();
            cell->clone(tpl);
            if (auto b = cell->getButton(8)) b->setText("a" + std::to_string(i));
            cell->setY((i - 1) * 78.0);
            column->addChild(cell);
        }
        column->removeChildren(0, -1, true);
    }
}
BENCHMARK(BM_OpenSerCellsReference)->Unit(benchmark::kMicrosecond);

// A contest list of kind 1 with ten rows of three awards; `first` is the first row's state.
std::string contestList(int reply, const std::string& first) {
    std::string out = std::to_string(reply) + "+" + first;
    for (int k = 2; k <= 10; ++k) out += "+2=" + std::to_string(k * 10);
    for (int k = 1; k <= 10; ++k) out += "+" + std::to_string(k) + "-3=1=0-12=2=0-40=1=1";
    return out;
}

void BM_OpenSerClaimAnswer(benchmark::State& state) {
    const auto d = window();
    d->OnScriptMsg({"8"});
    d->OnScriptMsg({contestList(5, "0=10")});
    const std::string answers[] = {contestList(95, "1=10"), contestList(95, "0=10")};
    size_t i = 0;
    for (auto _ : state) {
        d->OnScriptMsg({answers[i++ % 2]});
        benchmark::DoNotOptimize(d->curType());
    }
    if (d->getListBox(ui::active::yunOpenserDialog::kContestList)->comCount() != 10) state.SkipWithError("not 10 rows");
}
BENCHMARK(BM_OpenSerClaimAnswer)->Unit(benchmark::kMicrosecond);

void BM_OpenSerContestRebuild(benchmark::State& state) {
    const auto d = window();
    const std::string list = contestList(5, "0=10");
    for (auto _ : state) {
        // Another kind's empty list first, so that the list is built again.
        d->OnScriptMsg({"8"});
        d->OnScriptMsg({list});
        benchmark::DoNotOptimize(d->curType());
    }
    if (d->getListBox(ui::active::yunOpenserDialog::kContestList)->comCount() != 10) state.SkipWithError("not 10 rows");
}
BENCHMARK(BM_OpenSerContestRebuild)->Unit(benchmark::kMicrosecond);

// Answer 14 with ten rows, row 5 claimable.
std::vector<std::string> financeReply(int round) {
    std::vector<std::string> parts = {"14", std::to_string(8000 + round), "2"};
    for (int k = 1; k <= 10; ++k)
        parts.push_back("第" + std::to_string(k) + "天=" + std::to_string(100 * k + round % 2) + "元宝=" + (k == 5 ? "0" : k < 5 ? "2" : "1"));
    return parts;
}

void BM_OpenSerFinanceReply10(benchmark::State& state) {
    const auto d = window();
    d->initFinance();
    const std::vector<std::string> replies[] = {financeReply(0), financeReply(1)};
    d->showFinance(replies[0]);
    size_t i = 0;
    for (auto _ : state) d->showFinance(replies[i++ % 2]);
    if (d->getListBox(ui::active::yunOpenserDialog::kFinanceList)->comCount() != 10) state.SkipWithError("not 10 rows");
}
BENCHMARK(BM_OpenSerFinanceReply10)->Unit(benchmark::kMicrosecond);

void BM_OpenSerFinanceLabels10(benchmark::State& state) {
    const auto d = window();
    d->initFinance();
    d->showFinance(financeReply(0));
    const auto& rows = d->getListBox(ui::active::yunOpenserDialog::kFinanceList)->getAllChild();
    size_t i = 0;
    for (auto _ : state) {
        const int round = int(i++ % 2);
        for (size_t k = 0; k < rows.size(); ++k) {
            const auto row = std::dynamic_pointer_cast<component::K3Panel>(rows[k]);
            row->getLabel(331)->setText("第" + std::to_string(k + 1) + "天");
            row->getLabel(333)->setText(std::to_string(100 * (k + 1) + round) + "元宝");
        }
    }
}
BENCHMARK(BM_OpenSerFinanceLabels10)->Unit(benchmark::kMicrosecond);

// Reply 3 of sixteen bosses and four pages of three award items.
std::string bossReply() {
    std::string out = "3+0+1+2+0+";
    for (int i = 1; i <= 16; ++i) out += (i > 1 ? "-" : "") + std::to_string(8117 - i) + "=" + (i % 3 ? "0" : "2") + "=" + std::to_string(17 - i);
    for (int p = 1; p <= 4; ++p) out += "+" + std::to_string(p) + "-3=1=0-12=2=0-40=1=1";
    return out;
}

void BM_OpenSerBossPage(benchmark::State& state) {
    const auto d = window();
    d->initBoss();
    d->OnScriptMsg({bossReply()});
    int i = 0;
    for (auto _ : state) {
        d->curpage = 1 + i++ % 2;
        d->active2showPage();
    }
    if (d->getLabel(ui::active::yunOpenserDialog::kBossName)->text().empty()) state.SkipWithError("no boss name");
}
BENCHMARK(BM_OpenSerBossPage)->Unit(benchmark::kMicrosecond);

void BM_OpenSerBossPageCells(benchmark::State& state) {
    using ui::active::yunOpenserDialog;
    const auto d = window();
    const auto row = d->getPanel(yunOpenserDialog::kBossAwards);
    const std::string names[] = {"赤焰魔", "寒冰尸王", "骨魔统领", "毒蛛女王"};
    const std::vector<std::string> items = {"1", "3=1=0", "12=2=0", "40=1=1"};
    int i = 0;
    for (auto _ : state) {
        const int page = i++ % 2;
        for (int j = 0; j < 4; ++j) {
            d->getPanel(yunOpenserDialog::kBossPortrait + j)->setBgImage("yunopen_bossion" + std::to_string(page * 4 + j + 1), "1", false);
            d->getLabel(yunOpenserDialog::kBossName + j)->setText(names[(j + page) % 4]);
        }
        row->removeChildren(0, -1, true);
        std::vector<std::shared_ptr<ui::item::itembox>> cells;
        ui::active::YunAwardCells::fill(row, items, 1, 103, 0, cells);
    }
}
BENCHMARK(BM_OpenSerBossPageCells)->Unit(benchmark::kMicrosecond);

// Reply 9 of period 1 with five ranks of two award items; `round` changes the states and seconds.
std::vector<std::string> snatchReply(int round) {
    std::vector<std::string> parts = {"9", std::to_string(600 + round % 2), "1", "0", "3"};
    for (int r = 1; r <= 5; ++r) parts.push_back(std::to_string(r) + "=" + std::to_string((r + round) % 3) + "=p" + std::to_string(r));
    for (int r = 1; r <= 5; ++r) parts.push_back(std::to_string(r) + "-3=1=0-20015=" + std::to_string(10 * r) + "=0");
    return parts;
}

void BM_OpenSerSnatchReply(benchmark::State& state) {
    const auto d = window();
    d->setCurCell(8);
    const std::vector<std::string> replies[] = {snatchReply(0), snatchReply(1)};
    d->showConsumeSnatch(replies[0]);
    size_t i = 0;
    for (auto _ : state) d->showConsumeSnatch(replies[i++ % 2]);
    d->removeCountDown();
    if (d->m_snatchCells.size() != 5) state.SkipWithError("not 5 rows");
}
BENCHMARK(BM_OpenSerSnatchReply)->Unit(benchmark::kMicrosecond);

void BM_OpenSerSnatchAwardCells(benchmark::State& state) {
    const auto d = window();
    d->setCurCell(8);
    d->showConsumeSnatch(snatchReply(0));
    d->removeCountDown();
    const auto reply = snatchReply(0);
    for (auto _ : state)
        for (size_t r = 0; r < 5; ++r) d->m_snatchCells[r]->setInfo(reply[10 + r]);
}
BENCHMARK(BM_OpenSerSnatchAwardCells)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The boss respawn list (the kit's layout "uiweizhiBossinfo", its atlas never loaded): the
// one-second tick over 20 rows (BM_RespawnListTick: the window's tick event, each row's count
// lowered and its time shown, only the labels whose text changed set again) against setting the
// same 20 time labels directly (BM_RespawnLabelsDirect); goal within 1.5 times. Measured in the
// sanitizer build on a loaded machine (means of three runs, two rounds): 30.6 µs against 13.4 µs
// and 41.4 µs against 14.3 µs (2.3, 2.9; the event's dispatch to the 20 rows and each row's
// record read and written are the difference, every label's text changing each second).
//
// The activity window's opening: the window built from the kit's layout "activeDialog" with 40
// daily rows, their counts shown and the list sorted and laid out (BM_ActivityOpen: getme, the
// rows from template 45 with their labels and join buttons, 40 counts, the stable sort, the two
// columns, Close) against building the same layout and cloning 40 plain panels from template 45
// alone, shown (BM_LayoutAndClones). Goal: within 1.5 times the reference. No display: the window's
// atlas is never loaded. Measured in the sanitizer build: about 9.1 ms against 5.0 ms (1.8; the
// rows' own labels, join buttons and counts are most of the difference).
//
// Experience refining: the level an offer reaches across 110 levels (BM_RefiningLevel: getlvl
// from level 10 to 120 of the kit's player table) against looking up the same 110 rows and
// reading their "exp" alone (BM_RefiningRowsAlone); goal within 1.3 times. And a frame of the
// software-rendered stage with the window open and its count-down running (BM_RefiningFrame)
// against the same frame with the window drawn but its stage-timer entry taken off
// (BM_RefiningFrameWithoutCountDown): the window's drawing is in both, so the ratio is what the
// count-down adds to a frame; goal within 1.05 times. Measured in the sanitizer build on a loaded
// machine: 39.0 µs against 37.0 µs (1.06) and 325 µs against 322 µs a frame (1.01).
//
// Activity records: setChatLog then getChatLog of a 4 KiB Chinese text (BM_RecordRoundTrip: the
// file written and read in a temporary documents folder) against the runtime's LZMA compress and
// uncompress of the same bytes alone (BM_LzmaRoundTripAlone); goal within 1.2 times. Measured in
// the sanitizer build on a loaded machine: 5.4 ms against 4.4 ms of CPU (1.22), 6.1 ms against
// 4.4 ms of wall time (1.38): the rest is the write's flush to disk before its rename, which keeps
// the old record whole when a write fails.
//
// The sky tower's panel: a frame of the software-rendered stage with the panel counting down
// (BM_TowerPanelFrame; its clock label drawn again once a second) against the same frame with the
// panel still (BM_TowerPanelFrameStill); goal within 1.05 times. The NPC-bound window's slide: a
// frame of the tower NPC window sliding in (BM_NpcWindowSlide) against a plain panel of its size
// moved by moveto (BM_PlainPanelMove), both in the UI layer and the shows that start the slides
// left out of the time; goal within 1.1 times. Measured in the sanitizer build on a loaded machine
// (means of three runs): 486 µs against 469 µs a frame (1.04; single runs 0.99 to 1.10) and
// 3.79 µs against 3.55 µs (1.07).
// The ring quest window: a frame of the software-rendered stage with the window shown and its
// highlight pulsing (BM_RingWindowFrame) against the same frame with the pulse's stage-timer entry
// taken off (BM_RingWindowFrameStill); goal within 1.05 times. Its quest record shown
// (BM_RingTaskInfo: setTaskInfo, the record copied, the NPC name and text, ten stars, the two
// reward counts) against setting the same rich text, ten star images and two counts directly
// (BM_RingTaskInfoDirect); goal within 1.3 times. Measured in the sanitizer build on a loaded
// machine (two runs): 357 µs against 396 µs and 389 µs against 377 µs a frame (0.90, 1.03); 18.3 µs
// against 13.6 µs and 18.5 µs against 12.0 µs (1.35, 1.54: the copy of the 2231-byte record,
// which the window keeps, is most of the difference).
// The travel quest window's record with eight rewards shown (BM_TravelTaskInfo: setTaskInfo, the
// record copied, the NPC name and text, the old cells disposed and eight new ones from the reward
// text) against parsing the same text with pugixml and filling eight cells into the same holder
// alone (BM_TravelTaskInfoDirect); goal within 1.3 times. Measured in the sanitizer build on a
// loaded machine (means of three runs): 642 µs against 537 µs (1.20; the cells themselves are most
// of both).
// Boss points (the boss challenge window's tab 9 on the kit's layout and score table, an atlas
// of plain regions): a page rebuild of 12 cells, 11 lit and the next one each with its running
// animation (BM_PointsPageRebuild: showscoreLst of points level 35, the old page disposed)
// against removing and making the same 12 panels and animations plainly (BM_PointsPlainCells);
// goal within 1.3 times. And a frame of the software-rendered stage with the tab open and its 12
// animations running (BM_PointsTabFrame) against the same frame with the cells taken away and 12
// plain animations in their places (BM_PointsTabFramePlain); goal within 1.1 times. Measured in
// the sanitizer build on a loaded machine: 1.78 ms against 2.08 ms a rebuild (0.86) and 1164 µs
// against 1166 µs a frame (1.00).
//
// The liveness bar (the window of the folder above, its layout ready): a reply with 8 definitions,
// which rebuilds the 8 cells (BM_LivenessRebuild: OnScriptMsg of reply 1, the old cells disposed)
// against cloning 8 panels from the cell template 31 and giving each an item box of its item
// alone (BM_LivenessPlainCells); goal within 1.5 times. A states-only reply to the 8 cells
// (BM_LivenessStates) against the same 8 setState calls alone (BM_LivenessSetStates); goal within
// 1.3 times. Measured in the sanitizer build on a loaded machine, over four runs: 1436 to 1549 µs
// against 1006 to 1426 µs a rebuild (1.06 to 1.54; the cells' threshold labels and animations
// are most of the difference) and 16.7 to 26.3 µs against 7.1 to 13.3 µs a states reply (1.26 to
// 2.4; the reply's split and number parsing, about 5 to 10 µs, against a reference that moves
// with the machine's load).
// The offline hang-up window (the kit's layout and texts, 30 maps of two monsters and two drops,
// no atlas): its one-second tick while the hang-up runs, with seven log lines and the buffs 6004
// and 6008 (BM_OfflineTick: both buff labels refreshed, a line of the log rolled and written, the
// log's seven lines set again) against setting the same kind of texts on the three labels
// directly (BM_OfflineTickTextsAlone: two time texts and a log of seven lines, alternating
// between two sets so that every call changes them); goal within 1.5 times. And the map list of
// 30 rows (BM_OfflineMapList: initleftlst, the rows with their captions, the first map's drops
// and the reward cells) against cloning 30 rows from template 29 alone into the list
// (BM_OfflineMapRowsAlone); goal within 1.3 times. Measured in the sanitizer build on a loaded
// machine (means of three runs): 15.1 µs against 10.3 µs a tick (1.47) and 2534 µs against 1116 µs a
// list (2.27: the rows' own caption filters, tap listeners and monster lists, the drops' and the
// reward cells are the difference; the goal is not met).
// The dungeon side panel: a frame of the software-rendered stage with the panel counting down and
// its highlight pulsing (BM_DungeonPanelFrame; the time label drawn again once a second) against
// the same frame with both stage-timer entries taken off (BM_DungeonPanelFrameStill); goal within
// 1.05 times. And the main screen's case 1 with ten awards (BM_DungeonProgressReply: the progress,
// the count-down's start, the type and ten award cells made, the old ones disposed) against making
// ten cells and filling each with setNonpareilByXml alone (BM_DungeonAwardCellsAlone); goal within
// 1.3 times. Measured in the sanitizer build on a loaded machine (means of three runs): 421 µs
// against 424 µs a frame (1.00), and 795 µs against 740 µs a reply once the runs settle (1.07; the
// first runs of the reply 1.0 to 1.4 ms on the busy machine).
//
// The activity rank window (the kit's layout "actRankInfo", no atlas): a kind-1 update of 50 rows
// on a warm list (BM_RankUpdate50: setInfo of "16+<own>+<own>+<name>,<score>+...", the scores
// alternating between two texts so that every call changes them, the rows kept) against setting
// the same 50 rows' name and score labels directly (BM_RankLabelsDirect); goal within 1.5 times.
// Measured in the sanitizer build on a loaded machine (four runs): 42 to 85 µs against 17 to 35 µs
// (1.2 to 4.8; the rows' field reading, tag removal and score texts, about 0.5 µs a row, against a
// reference that moves with the machine's load; the goal is met only on the quieter runs).
// The activity NPC window (the kit's layout, no atlas): a row of three buttons shown
// (BM_ActivityNpcRow: setUIinfo, both descriptions as rich text, the lower one centred, three
// buttons cloned from template 17 with their captions, scripts and listeners, the old ones
// disposed) against cloning the same three buttons and setting their captions alone
// (BM_ActivityNpcClonesAlone); goal within 1.5 times. Measured in the sanitizer build on a loaded
// machine (means of three runs): 119 µs against 55 µs (2.15: the two rich-text descriptions and
// the lower one's text bounds are most of the difference; the goal is not met).
// The sea realm's entry window (the kit's layout and texts, six stages of three award cells each,
// no atlas): its build with the stage list and a reply of 20 award records (BM_SeaEntryBuild:
// getme until laid out, the six rows with their cells, the records' rows, closed) against building
// its layout alone into a plain dialog (BM_SeaEntryLayoutAlone); goal within 1.5 times. And the
// realm panel on a realm map: a frame of the software-rendered stage with its count-down running
// (BM_SeaPanelFrame) against the same panel whose count-down has ended (BM_SeaPanelFrameStill);
// goal within 1.05 times. Measured in the sanitizer build on a loaded machine (means of three
// runs): 8.1 to 12.4 ms against 1.0 to 1.9 ms a build (6.4 to 7.8; the goal is not met), and 377
// to 462 µs against 397 µs a frame (about 1.16; the goal is not met on the busy machine).
// The entry build again, a Release build on a loaded machine (medians of five): 0.64 to 0.79 ms
// against 0.18 ms (3.6 to 4.4). The profile: the layout's build 20 % (the reference), the six
// stage rows with their 18 item cells 22 %, the 20 record rows 22 %, closing (every row and cell
// disposed) 23 %; each item cell makes its three count labels with their text fields (13 %, a
// label asked to batch makes its field at once). Reading the layout anew (the window drops it on
// closing) is 9 % of the build and 34 % of the reference: keeping it would make both faster and
// the ratio larger. The goal is wrong for a window that builds 26 rows and 38 cells.
// A label asked to batch now keeps the flag until it makes its field, so the cells' count labels
// that show nothing make none (the item cell's construction went from 18 % to 13.5 % of the
// profile). Old and new builds in turn, Release, load 12 to 25 (medians of five, CPU time): 0.59
// to 0.93 ms against 0.16 to 0.21 ms before (2.9x to 5.1x), 0.52 to 0.92 ms against 0.16 to
// 0.22 ms after (2.9x to 5.3x): within the noise. The profile after: the layout's build 43 % (the
// reference), closing 22 %, the six stage rows 20 %, the 20 record rows 20 %.
// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): the sea realm entry
// build 4.7x its layout alone (goal 1.5x, not met; see above why the goal is wrong), the realm
// panel's frame 1.01x the still one (goal 1.05x, met).
// A later Release session (bench-pairs -n 15, load 11): the entry build 330 us against its layout
// alone 86.6 us (3.82x; goal 1.5x, not met). The profile (perf, Release): the layout built in
// the window 45 % of the build (the reference's work, with the layout file read and parsed anew
// 11 %), the six stage rows with their 18 item cells 22 % (each cell's construction, its frame,
// four pictures and three count labels, 16 %), the 20 record rows 22 %, and closing 23 % (every
// row and cell disposed, a list cleared). The goal stays wrong for this reference: the window's
// rows, cells and their disposal are twice the layout's own cost, and no single part of them is
// above a sixth of the build.
// The layout file is now kept parsed between openings (read again only when the file changes).
// Old and new game libraries in turn, Release, bench-pairs -n 15, load 11 to 12: the entry build
// 308 and 304 us against its layout alone 82.6 and 80.2 us before (3.73x, 3.80x), 283 and 286 us
// against 63.0 and 63.8 us after (4.51x, 4.53x): the build 0.93x, its layout alone 0.78x, so the
// ratio grows as the reference shrinks. The profile after: finding the document is 7.5 % of the
// build (the kept document's deep copy 5.1 %, the file looked up and its identity taken 2.6 %),
// against 11 % when the file was read and parsed; no JSON is parsed.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "KitWindowStage.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"
#include "ui/active/ActRankInfoCell.h"
#include "ui/active/ActRankInfoDialog.h"
#include "component/K3ListBox.h"
#include "ui/active/ActivityElement.h"
#include "ui/active/activeDialog.h"
#include "ui/active/AwardBarCell.h"
#include "ui/item/itembox.h"
#include "ui/active/yunData.h"
#include "ui/active/yunexplvlDialog.h"
#include "StructDefines/stBuffInfo.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Label.h"
#include "rt/Clock.h"
#include "starling/utils/BdfManager.h"
#include "ui/offline/offlinedialog.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "questMsg/npcdialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/youlitaskdialog.h"
#include "gamemap.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/seafantasy/SeafantasyDialog.h"
#include <pugixml.hpp>
#include "ui/tongtiantar/activenpcNormalDialog.h"
#include "ui/tongtiantar/tongtianTarDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"
#include "ui/tongtiantar/weizhiBossinfocell.h"
#include "ui/tongtiantar/weizhibossinfoDialog.h"
#include "rt/Text.h"
#include "component/K3Animation.h"
#include "component/K3Label.h"
#include "component/K3TabButton.h"
#include "starling/textures/TextureAtlas.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/control.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/jialanshengdian/jialanshendianPanel.h"
#include "ui/yanmoyu/YanmoYu.h"
#include "ui/item/itembox.h"
#include "starling/utils/BaseFunctions.h"
#include "rt/ByteArray.h"

namespace {

using ui::active::activeDialog;

constexpr int kRows = 40;

// A fresh application folder with the layout, the UI layers and a daily table of 40 rows: limits
// of 5, every fourth row level 30, counts of every value up to 6.
struct ActivityFolder {
    ActivityFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_activity_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/activeDialog.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/activeDialog.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::mainPlayer()->set_m_nLevel(20);
        mydb_gamecfg::mydb_daily_activity_map = std::make_shared<starling::utils::HashMap>();
        std::vector<std::string> counts{"22"};
        for (int i = 1; i <= kRows; ++i) {
            rt::Value row = rt::Value::newObject();
            for (const char* k : {"id", "serId"}) row.set(k, rt::Value(std::to_string(i)));
            row.set("name", rt::Value("活动" + std::to_string(i)));
            row.set("time", rt::Value("5"));
            row.set("liveness", rt::Value("10"));
            row.set("level", rt::Value(i % 4 == 0 ? "30" : ""));
            row.set("enterType", rt::Value("1"));
            mydb_gamecfg::mydb_daily_activity_map->put(rt::Value(i), row);
            counts.push_back(std::to_string(i) + "=" + std::to_string(i % 7));
        }
        activeDialog::setDailyData(counts);
    }
    ~ActivityFolder() { std::filesystem::remove_all(root); }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void BM_ActivityOpen(benchmark::State& state) {
    ActivityFolder folder;
    size_t rows = 0;
    for (auto _ : state) {
        auto d = activeDialog::getme();
        rows = d->m_dailyElements.size();
        benchmark::DoNotOptimize(d->m_dailyElements.back()->state());
        d->Close();
    }
    if (rows != kRows) state.SkipWithError("the window listed another number of rows");
}

void BM_LayoutAndClones(benchmark::State& state) {
    ActivityFolder folder;
    // The reference builds the same layout into a plain dialog: no rows, no calls.
    for (auto _ : state) {
        auto d = std::make_shared<component::K3Dialog>();
        component::K3UIManager::createdialog("activeDialog", d);
        auto sheet = d->getTouchSheet(activeDialog::kDailySheet);
        auto tpl = d->getPanel(activeDialog::kRowTemplate);
        for (int i = 0; i < kRows; ++i) {
            auto p = std::make_shared<component::K3Panel>();
            p->clone(tpl);
            p->setVisible(true);
            sheet->addChild(p);
        }
        benchmark::DoNotOptimize(sheet->numChildren());
        d->Close();
    }
}

// The kit's player table and a hero at level 10 with 0 of 100 experience; an offer that fills
// every level up to the table's last row.
struct RefiningStage {
    RefiningStage() {
        benchsupport::kitWindowStage({"yunexpdialog"});
        const auto bytes = assetkit::TableWriter::encode(
            assetkit::TableWriter::fromSource(benchsupport::kitSource("assets/tables/mydb_playerability_tbl.csv")));
        starling::utils::AssetManager::getme()->addByteArray("mydb_playerability_tbl", std::make_shared<rt::ByteArray>(bytes));
        mydb_gamecfg::Init_mydb_cfg();
        const auto& hero = Game::mainPlayer();
        hero->set_m_nLevel(kFrom);
        auto zero = std::make_shared<rt::ByteArray>();
        auto hundred = std::make_shared<rt::ByteArray>();
        for (int i = 0; i < 8; ++i) {
            zero->writeByte(0);
            hundred->writeByte(i == 0 ? 100 : 0);
        }
        zero->setPosition(0);
        hundred->setPosition(0);
        hero->baseability->SetValue("i64NowExp", rt::Value(zero));
        hero->baseability->SetValue("i64MaxExp", rt::Value(hundred));
        for (int lv = kFrom + 1; lv <= kTo; ++lv) offer += mydb_gamecfg::mydb_playerAb_get(lv).get("exp").toInt();
        offer += 100 + 1;
    }
    static constexpr int kFrom = 10, kTo = 120;
    double offer = 0;
};

void BM_RefiningLevel(benchmark::State& state) {
    RefiningStage s;
    std::string level;
    for (auto _ : state) {
        level = ui::active::yunexplvlDialog::getlvl(s.offer);
        benchmark::DoNotOptimize(level);
    }
    if (level != std::to_string(RefiningStage::kTo + 1)) state.SkipWithError("the offer did not reach past the last row");
}

void BM_RefiningRowsAlone(benchmark::State& state) {
    RefiningStage s;
    for (auto _ : state) {
        int sum = 0;
        for (int lv = RefiningStage::kFrom + 1; lv <= RefiningStage::kTo; ++lv)
            sum += mydb_gamecfg::mydb_playerAb_get(lv).get("exp").toInt();
        benchmark::DoNotOptimize(sum);
    }
}

// Frames of the software-rendered stage with the count-down entry kept or taken off first.
void countedFrames(benchmark::State& state, const rt::Function& entry, bool counting) {
    auto* st = starling::core::Starling::current();
    if (!counting) st->removeStageEnterFrameListener(entry);
    SDL_Renderer* renderer = st->context()->renderer();
    for (auto _ : state) {
        st->advanceTime(0.017);
        st->render();
        SDL_RenderFlush(renderer);
    }
    if (st->hasStageEnterFrameListener(entry) != counting) state.SkipWithError("the count-down entry is not as asked");
}

void runRefiningFrames(benchmark::State& state, bool counting) {
    using ui::active::yunexplvlDialog;
    RefiningStage s;
    auto* st = starling::core::Starling::current();
    auto d = yunexplvlDialog::getme();
    d->setVisible(true);
    for (int i = 0; i < 200 && !d->getLabel(yunexplvlDialog::kGradeLabel); ++i) {
        st->advanceTime(0.017);
        rt::MainLoop::instance().turn();
    }
    // The stage's UI layers stand apart from its display list: the window is drawn on the stage.
    st->stage()->addChild(d);
    if (!d->getLabel(yunexplvlDialog::kGradeLabel) || !d->stage()) state.SkipWithError("the window is not shown");
    d->OnScriptMsg({"1+2+5000+300+3725"});
    const rt::Function entry = rt::fn(d.get(), &yunexplvlDialog::onFrames);
    countedFrames(state, entry, counting);
    d->Close();
}

void BM_RefiningFrame(benchmark::State& state) { runRefiningFrames(state, true); }
void BM_RefiningFrameWithoutCountDown(benchmark::State& state) { runRefiningFrames(state, false); }

// The sky tower's panel on floor 2 (no tip) with 6000 seconds to go, drawn on the stage, its
// count-down running or its stage-timer entry taken off.
void runTowerPanelFrames(benchmark::State& state, bool counting) {
    using ui::tongtiantar::tongtianinfoDailog;
    benchsupport::kitWindowStage({"ui_tontiantainfo"});
    auto* st = starling::core::Starling::current();
    auto p = tongtianinfoDailog::getme();
    p->setVisible(true);
    p->setInfo(rt::split("18+x+6000+20+20+2+a=3+5", "+"));
    st->stage()->addChild(p);
    const rt::Function entry = rt::fn(p.get(), &tongtianinfoDailog::onupdata);
    countedFrames(state, entry, counting);
    p->Close();
}

void BM_TowerPanelFrame(benchmark::State& state) { runTowerPanelFrames(state, true); }
void BM_TowerPanelFrameStill(benchmark::State& state) { runTowerPanelFrames(state, false); }

// Frames of the sky tower's NPC window sliding in (shown again every 15 frames, a slide taking
// about 15), against a plain panel of its size moved the same way with moveto.
void runSlideFrames(benchmark::State& state, bool window) {
    using ui::tongtiantar::tongtianTarDialog;
    benchsupport::kitWindowStage({"tartongtianDialog"});
    auto* st = starling::core::Starling::current();
    const auto d = tongtianTarDialog::getme();
    auto plain = std::make_shared<component::K3Panel>();
    plain->setWidth(d->width());
    plain->setHeight(d->height());
    // Both stand in the UI layer, where a shown dialog goes.
    component::K3UIManager::ins()->addChild(plain);
    const int w = static_cast<int>(d->width());
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 15 == 0) {
            // The show that starts a slide is not the slide: left out of the time.
            state.PauseTiming();
            if (window) {
                d->K3Dialog::setVisible(false);
                d->setVisible(true);
            } else {
                plain->setX(-w);
                plain->setY(0);
                plain->moveto(0, 0, component::kNpcDialogSlideMs);
            }
            state.ResumeTiming();
        }
        st->advanceTime(0.017);
        st->render();
    }
    if (window && d->isclosing) state.SkipWithError("the window slid out");
    d->Close();
    plain->removeFromParent(true);
}

void runRingFrames(benchmark::State& state, bool pulsing) {
    using ui::randomStar::randomStarDialog;
    benchsupport::kitWindowStage({"randomStarTask"});
    auto* st = starling::core::Starling::current();
    const auto d = randomStarDialog::getme();
    d->setVisible(true);
    st->stage()->addChild(d);
    const rt::Function entry = rt::fn(d.get(), &randomStarDialog::onEnterFrame);
    if (!st->hasStageEnterFrameListener(entry)) state.SkipWithError("the pulse is not registered");
    countedFrames(state, entry, pulsing);
    d->Close();
}

void BM_RingWindowFrame(benchmark::State& state) { runRingFrames(state, true); }
void BM_RingWindowFrameStill(benchmark::State& state) { runRingFrames(state, false); }

std::shared_ptr<questMsg::StructDef::stQuestInfo> ringRecord() {
    auto q = std::make_shared<questMsg::StructDef::stQuestInfo>();
    q->questtype = 5;
    q->dis = "矿区的野猪越来越多了，去<font color='#ffcc00'>矿区</font>清剿一番，再回来找我。";
    q->jiangli = "<i id='30' co='100'/><i id='31' co='25'/>";
    q->setStar(7);
    return q;
}

void runRingTaskInfo(benchmark::State& state, bool window) {
    using ui::randomStar::randomStarDialog;
    benchsupport::kitWindowStage({"randomStarTask"});
    questMsg::npcdialog::m_huanTaskNpc = {"<font size='26' color='#66cb01'>环任务使者</font>", 703};
    const auto d = randomStarDialog::getme();
    d->setVisible(true);
    const auto q = ringRecord();
    const auto text = d->getLabel(8);
    const auto first = d->getLabel(12), second = d->getLabel(13);
    std::vector<std::shared_ptr<component::K3Panel>> stars;
    for (int id : randomStarDialog::kStarPanels) stars.push_back(d->getPanel(id));
    for (auto _ : state) {
        if (window) {
            d->setTaskInfo(q);
        } else {
            text->setHtmlText(questMsg::npcdialog::m_huanTaskNpc.npcName + "<br>" + q->dis);
            for (int i = 0; i < randomStarDialog::kStars; ++i) stars[i]->setBgImage(i < 7 ? "char_star1" : "char_star2", "1");
            first->setText("100");
            second->setText("25");
        }
    }
    if (first->text() != "100") state.SkipWithError("the rewards are not shown");
    d->Close();
}

std::string eightRewards() {
    std::string text = "<jl>";
    for (int i = 0; i < 8; ++i) text += "<i id='" + std::to_string(3 + i) + "' co='" + std::to_string(i + 1) + "'/>";
    return text + "</jl>";
}

void runTravelTaskInfo(benchmark::State& state, bool window) {
    using ui::randomStar::youlitaskdialog;
    benchsupport::kitWindowStage({"ui_youlidialog"});
    questMsg::npcdialog::m_ylTaskNpc = {"<font size='26' color='#66cb01'>游历使者</font>", 704};
    const auto d = youlitaskdialog::getme();
    d->setVisible(true);
    auto q = ringRecord();
    q->questtype = 6;
    q->jiangli = eightRewards();
    const auto holder = d->getPanel(4);
    for (auto _ : state) {
        if (window) {
            d->setTaskInfo(q);
        } else {
            holder->removeChildren(0, -1, true);
            pugi::xml_document doc;
            if (!doc.load_string(q->jiangli.c_str())) state.SkipWithError("not XML");
            int k = 0;
            for (const pugi::xml_node i : doc.first_child().children("i")) {
                auto cell = std::make_shared<ui::item::itembox>(ui::item::itembox::kDefaultType);
                cell->isShowOpera = false;
                cell->setItemIdandCount(i.attribute("id").as_int(), i.attribute("co").as_int(), 0, 0, 0);
                cell->setX(100 * k++);
                holder->addChild(cell);
            }
        }
    }
    if (holder->numChildren() != 8) state.SkipWithError("not eight cells");
    d->Close();
}

void BM_TravelTaskInfo(benchmark::State& state) { runTravelTaskInfo(state, true); }
void BM_TravelTaskInfoDirect(benchmark::State& state) { runTravelTaskInfo(state, false); }

void BM_RingTaskInfo(benchmark::State& state) { runRingTaskInfo(state, true); }
void BM_RingTaskInfoDirect(benchmark::State& state) { runRingTaskInfo(state, false); }

void BM_NpcWindowSlide(benchmark::State& state) { runSlideFrames(state, true); }
void BM_PlainPanelMove(benchmark::State& state) { runSlideFrames(state, false); }

// About 4 KiB of Chinese text in UTF-8.
std::string recordText() {
    std::string text;
    for (int i = 0; text.size() < 4096; ++i) text += "第" + std::to_string(i) + "档奖励已领取,节日活动记录$";
    return text;
}

void BM_RecordRoundTrip(benchmark::State& state) {
    benchsupport::kitWindowStage({"yunexpdialog"});
    const std::string text = recordText();
    std::string back;
    for (auto _ : state) {
        ui::active::yunData::setChatLog("bench", text);
        back = ui::active::yunData::getChatLog("bench");
        benchmark::DoNotOptimize(back);
    }
    if (back != text) state.SkipWithError("the record did not read back");
}

void BM_LzmaRoundTripAlone(benchmark::State& state) {
    const std::string text = recordText();
    for (auto _ : state) {
        rt::ByteArray a(std::vector<uint8_t>(text.begin(), text.end()));
        a.compress(rt::Compression::LZMA);
        a.uncompress(rt::Compression::LZMA);
        benchmark::DoNotOptimize(a.length());
    }
}

// The boss window on its points tab at points level 35 of 60, shown on the stage.
struct PointsStage {
    PointsStage() {
        benchsupport::kitWindowStage({"yunexpdialog"});
        // The stage is the run's: the window's layout goes into its application folder.
        const auto layout = assetkit::LayoutWriter::write(benchsupport::kitSource("assets/ui/ui_bossChallengedialog.json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(rt::FileRoots::application() + "/assets/ui/ui_bossChallengedialog.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(layout.data()), static_cast<std::streamsize>(layout.size()));
        const auto bytes = assetkit::TableWriter::encode(
            assetkit::TableWriter::fromSource(benchsupport::kitSource("assets/tables/clientdb_boss_score_tbl.csv")));
        auto assets = starling::utils::AssetManager::getme();
        assets->addByteArray("clientdb_boss_score_tbl", std::make_shared<rt::ByteArray>(bytes));
        mydb_gamecfg::Init_mydb_cfg();
        auto atlas = std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(256, 256));
        for (int f = 1; f <= 10; ++f) {
            atlas->addRegion("boss_mc_" + std::to_string(f), starling::geom::Rectangle(0, 0, 75, 75));
            atlas->addRegion("boss_mc1_" + std::to_string(f), starling::geom::Rectangle(80, 0, 109, 109));
        }
        atlas->addRegion("boss_pointtex1_1", starling::geom::Rectangle(0, 120, 61, 61));
        assets->addTextureAtlas("ui_bossChallenge", atlas);
        ui::control::getme()->openBtnindexLst = {"9"};
        Game::mainPlayer()->set_m_nLevel(101);
        Game::mainPlayer()->m_nJob = 1;
        d = ui::bossChallenge::bossChallengeDialog::getme();
        d->setVisible(true);
        st = starling::core::Starling::current();
        st->stage()->addChild(d);
        d->getTabButton(9)->onClick();
        d->OnScriptMsg({"4+35+3600+5000+60"});
    }
    ~PointsStage() { d->Close(); }
    std::shared_ptr<ui::bossChallenge::bossChallengeDialog> d;
    starling::core::Starling* st = nullptr;
};

int runningAnimations(const starling::display::DisplayObjectContainer& holder) {
    int n = 0;
    for (int i = 0; i < holder.numChildren(); ++i) {
        const auto c = std::dynamic_pointer_cast<starling::display::DisplayObjectContainer>(holder.getChildAt(i));
        for (int j = 0; c && j < c->numChildren(); ++j)
            if (auto a = std::dynamic_pointer_cast<component::K3Animation>(c->getChildAt(j)); a && a->running()) ++n;
        if (auto a = std::dynamic_pointer_cast<component::K3Animation>(holder.getChildAt(i)); a && a->running()) ++n;
    }
    return n;
}

void BM_PointsPageRebuild(benchmark::State& state) {
    PointsStage s;
    for (auto _ : state) {
        s.d->showscoreLst(35, 3600, 5000, false);
        benchmark::DoNotOptimize(s.d->pointCells().size());
    }
    if (runningAnimations(*s.d->getPanel(ui::bossChallenge::bossChallengeDialog::kPointCells)) != 12)
        state.SkipWithError("the page does not run 12 animations");
}

// 12 plain animations as the page's: 11 lit, the next one with its picture behind.
std::shared_ptr<component::K3Animation> plainAnimation(bool next) {
    auto a = std::make_shared<component::K3Animation>();
    a->setAtlas("ui_bossChallenge");
    a->setBgImage(next ? "boss_mc1" : "boss_mc", "10");
    a->setPosition(next ? -24 : -7, next ? -24 : -7);
    a->setDelay(150);
    a->setUseNativeStageEnterFrame(true);
    return a;
}

void BM_PointsPlainCells(benchmark::State& state) {
    PointsStage s;
    const auto holder = s.d->getPanel(ui::bossChallenge::bossChallengeDialog::kPointCells);
    for (auto _ : state) {
        while (holder->numChildren() > 0) holder->removeChildAt(holder->numChildren() - 1, true);
        for (int i = 0; i < 12; ++i) {
            auto cell = std::make_shared<component::K3Panel>();
            cell->setAtlas("ui_bossChallenge");
            cell->setSize(61, 61);
            if (i == 11) cell->setBgImage("boss_pointtex1", "1", false);
            auto a = plainAnimation(i == 11);
            cell->addChild(a);
            a->start();
            cell->setPosition(60 + 170 * (i % 4), 50 + 150 * (i / 4));
            holder->addChild(cell);
        }
        benchmark::DoNotOptimize(holder->numChildren());
    }
    if (runningAnimations(*holder) != 12) state.SkipWithError("the cells do not run 12 animations");
}

void runPointsFrames(benchmark::State& state, bool cells) {
    PointsStage s;
    const auto holder = s.d->getPanel(ui::bossChallenge::bossChallengeDialog::kPointCells);
    if (!cells) {
        std::vector<std::pair<double, double>> places;
        for (const auto& c : s.d->pointCells()) places.emplace_back(c->x(), c->y());
        while (holder->numChildren() > 0) holder->removeChildAt(holder->numChildren() - 1, true);
        for (size_t i = 0; i < places.size(); ++i) {
            auto a = plainAnimation(i + 1 == places.size());
            a->setPosition(places[i].first + a->x(), places[i].second + a->y());
            holder->addChild(a);
            a->start();
        }
    }
    if (runningAnimations(*holder) != 12 || !s.d->stage()) state.SkipWithError("the tab is not shown with 12 animations");
    SDL_Renderer* renderer = s.st->context()->renderer();
    for (auto _ : state) {
        s.st->advanceTime(0.017);
        s.st->render();
        SDL_RenderFlush(renderer);
    }
}

void BM_PointsTabFrame(benchmark::State& state) { runPointsFrames(state, true); }
void BM_PointsTabFramePlain(benchmark::State& state) { runPointsFrames(state, false); }

// The hang-up window built from the kit's layout over 30 maps, with the kit's texts.
std::shared_ptr<ui::offline::offlinedialog> offlineWindow() {
    using ui::offline::offlinedialog;
    benchsupport::kitWindowStage({"offlinedialog"});
    const auto texts = assetkit::GlobalTextWriter::fromSource(benchsupport::kitSource("assets/texts/offline.json"));
    starling::utils::BdfManager::resetGlobalString();
    starling::utils::AssetManager::getme()->addByteArray("string",
                                                         std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(texts)));
    starling::utils::BdfManager::setGlobalString("string");
    auto rows = std::make_shared<mydb_gamecfg::Rows>();
    for (int i = 1; i <= 30; ++i) {
        auto row = rt::DynamicObject::make();
        row->set("id", rt::Value(std::to_string(i)));
        row->set("mid", rt::Value("3002#3003"));
        row->set("mtype", rt::Value("200#300"));
        row->set("name1", rt::Value("挂机地图" + std::to_string(i)));
        row->set("name2", rt::Value("（" + std::to_string(i * 10) + "级）"));
        row->set("drop", rt::Value("3#4"));
        row->set("des", rt::Value("<font color='#eadf9d'>骷髅兵</font>出没的洞窟"));
        rows->push_back(row);
    }
    mydb_gamecfg::mydb_offline_array = rows;
    if (const auto old = offlinedialog::instance()) old->Close();
    auto d = offlinedialog::getme();
    d->setVisible(true);
    return d;
}

void BM_OfflineTick(benchmark::State& state) {
    using ui::offline::offlinedialog;
    const auto d = offlineWindow();
    for (int id : {6004, 6008}) {
        auto b = std::make_shared<StructDefines::stBuffInfo>();
        b->nBuffID = id;
        b->nBuffTime = 3600;
        b->nBuffStartTime = rt::getTimer();
        Game::mainPlayer()->m_BuffMap->put(rt::Value(id), rt::Value(b));
    }
    d->OnScriptMsg({"2"});
    d->cur_monName = "骷髅兵";
    d->cur_monType = 200;
    for (int i = 0; i < 7; ++i) d->msgpush("你施放火球击中<font color='#ff3300'>骷髅兵</font>，造成<font color='#eadf9d'>800</font>点伤害");
    for (auto _ : state) {
        // Every call a due refresh and a due log step.
        d->buff_lasttime = d->lasttimer = -1e9;
        d->onupdate();
    }
    if (d->msglst.size() != offlinedialog::kLogLines || d->getLabel(offlinedialog::kBuff2Label)->text().find(':') == std::string::npos)
        state.SkipWithError("the tick did not write its seven lines and times");
    d->Close();
    Game::mainPlayer()->m_BuffMap->clear();
}

void BM_OfflineTickTextsAlone(benchmark::State& state) {
    using ui::offline::offlinedialog;
    const auto d = offlineWindow();
    const auto first = d->getLabel(offlinedialog::kBuff1Label), second = d->getLabel(offlinedialog::kBuff2Label),
               log = d->getLabel(offlinedialog::kLog);
    std::string html[2];
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 7; ++i)
            html[k] += "你施放火球击中<font color='#ff3300'>骷髅兵</font>，造成<font color='#eadf9d'>" + std::to_string(800 + k + i) +
                       "</font>点伤害<br>";
    const std::string times[2][2] = {{"00:59:59", "00:59:58"}, {"00:59:58", "00:59:57"}};
    int k = 0;
    for (auto _ : state) {
        first->setText(times[k][0]);
        second->setText(times[k][1]);
        log->setHtmlText(html[k]);
        k ^= 1;
    }
    d->Close();
}

void BM_OfflineMapList(benchmark::State& state) {
    using ui::offline::offlinedialog;
    const auto d = offlineWindow();
    const auto rewards = d->getPanel(offlinedialog::kRewardCells);
    for (auto _ : state) {
        d->initleftlst();
        rewards->removeChildren(0, -1, true);
    }
    if (d->getTouchSheet(offlinedialog::kMapList)->getContentNumChild() != 30) state.SkipWithError("the list holds another number of rows");
    d->Close();
}

void BM_OfflineMapRowsAlone(benchmark::State& state) {
    using ui::offline::offlinedialog;
    const auto d = offlineWindow();
    const auto sheet = d->getTouchSheet(offlinedialog::kMapList);
    const auto tpl = d->getPanel(offlinedialog::kRowTemplate);
    for (auto _ : state) {
        sheet->Clear(true);
        for (int k = 0; k < 30; ++k) {
            auto p = std::make_shared<component::K3Panel>();
            p->clone(tpl);
            p->setPosition(0, k * 82);
            sheet->addChild(p);
        }
    }
    d->Close();
}

}  // namespace

namespace {

// Reply 1 with 8 definitions (item 12 of counts 1 to 8 at thresholds 10 to 80), or the states
// alone: odd awards claimable, the others not, flipped by `flip`.
std::string livenessReply(bool definitions, bool flip) {
    std::string r = "1+35+100";
    for (int i = 1; i <= 8; ++i) r += "+" + std::to_string(i) + "=" + (((i % 2) != 0) != flip ? "0" : "1");
    if (definitions)
        for (int i = 1; i <= 8; ++i) r += "+" + std::to_string(i) + "-" + std::to_string(i * 10) + "-12=" + std::to_string(i);
    return r;
}

void BM_LivenessRebuild(benchmark::State& state) {
    ActivityFolder folder;
    auto d = activeDialog::getme();
    const std::string reply = livenessReply(true, false);
    for (auto _ : state) {
        d->OnScriptMsg({reply});
        benchmark::DoNotOptimize(d->m_livenessCells.size());
    }
    if (d->m_livenessCells.size() != 8) state.SkipWithError("the bar holds another number of cells");
    d->Close();
}

void BM_LivenessPlainCells(benchmark::State& state) {
    ActivityFolder folder;
    auto d = activeDialog::getme();
    auto area = d->getPanel(activeDialog::kLivenessArea);
    auto tpl = d->getPanel(activeDialog::kCellTemplate);
    std::vector<std::shared_ptr<component::K3Panel>> cells;
    for (auto _ : state) {
        for (const auto& c : cells) {
            c->removeFromParent(false);
            c->dispose();
        }
        cells.clear();
        for (int i = 1; i <= 8; ++i) {
            auto p = std::make_shared<component::K3Panel>();
            p->clone(tpl);
            p->setVisible(true);
            auto box = std::make_shared<ui::item::itembox>();
            box->setItemIdandCount(12, i, 0, 0, 0);
            p->getPanel(ui::active::AwardBarCell::kItemHolder)->addChild(box);
            area->addChild(p);
            cells.push_back(p);
        }
        benchmark::DoNotOptimize(area->numChildren());
    }
    d->Close();
}

void BM_LivenessStates(benchmark::State& state) {
    ActivityFolder folder;
    auto d = activeDialog::getme();
    d->OnScriptMsg({livenessReply(true, false)});
    const std::string replies[] = {livenessReply(false, true), livenessReply(false, false)};
    int n = 0;
    for (auto _ : state) d->OnScriptMsg({replies[n++ & 1]});
    if (d->m_livenessCells.size() != 8) state.SkipWithError("the states rebuilt the cells");
    d->Close();
}

void BM_LivenessSetStates(benchmark::State& state) {
    ActivityFolder folder;
    auto d = activeDialog::getme();
    d->OnScriptMsg({livenessReply(true, false)});
    int n = 0;
    for (auto _ : state) {
        const bool flip = (n++ & 1) == 0;
        int i = 1;
        for (const auto& [id, c] : d->m_livenessCells) c->setState(((i++ % 2) != 0) != flip ? 0 : 1);
    }
    d->Close();
}

}  // namespace

// The dungeon panel drawn on the stage, its count-down (6000 s) and pulse running or both entries
// taken off.
void runDungeonPanelFrames(benchmark::State& state, bool running) {
    using ui::copy::FBInfoDialog;
    benchsupport::kitWindowStage({"fbInfo"});
    auto* st = starling::core::Starling::current();
    auto p = FBInfoDialog::getme();
    p->setVisible(true);
    for (int i = 0; i < 200 && !p->getLabel(14); ++i) {
        st->advanceTime(0.017);
        rt::MainLoop::instance().turn();
    }
    st->stage()->addChild(p);
    if (!p->getLabel(14) || !p->stage()) state.SkipWithError("the panel is not shown");
    p->setOverMsg(true, 30);
    p->setInfo(6000, "(8/20)");
    if (!running) {
        p->removeCountDown();
        p->removeBtnFrame();
    }
    SDL_Renderer* renderer = st->context()->renderer();
    for (auto _ : state) {
        st->advanceTime(0.017);
        st->render();
        SDL_RenderFlush(renderer);
    }
    if (p->countingDown() != running || p->pulsing() != running) state.SkipWithError("the timers are not as asked");
    p->Close();
}

void BM_DungeonPanelFrame(benchmark::State& state) { runDungeonPanelFrames(state, true); }
void BM_DungeonPanelFrameStill(benchmark::State& state) { runDungeonPanelFrames(state, false); }

std::string tenAwards() {
    std::string awards;
    for (int i = 0; i < 10; ++i) awards += (i ? "-" : "") + std::string("<i id='") + std::to_string(3 + i % 2) + "' co='" + std::to_string(i + 1) + "'/>";
    return awards;
}

void BM_DungeonProgressReply(benchmark::State& state) {
    using ui::copy::FBInfoDialog;
    benchsupport::kitWindowStage({"fbInfo"});
    // Row 0, the instance layout, keeps the panel up.
    auto row = rt::Value::newObject();
    row.set("param8", rt::Value("1"));
    mydb_gamecfg::mydb_mapui_config_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_mapui_config_map->put(rt::Value("0"), row);
    const auto hud = ui::control::getme();
    const auto p = FBInfoDialog::getme();
    p->setVisible(true);
    const std::vector<std::string> reply{"1+jyfb1+600+12+20+" + tenAwards()};
    for (auto _ : state) hud->OnScriptMsg(reply);
    if (!FBInfoDialog::instance() || p->getPanel(11)->numChildren() != 10) state.SkipWithError("the awards are not shown");
    p->Close();
}

void BM_DungeonAwardCellsAlone(benchmark::State& state) {
    benchsupport::kitWindowStage({});
    const std::vector<std::string> entries = rt::split(tenAwards(), "-");
    const auto strip = std::make_shared<starling::display::Sprite>();
    for (auto _ : state) {
        strip->removeChildren(0, -1, true);
        for (const auto& e : entries) {
            auto cell = std::make_shared<ui::item::itembox>();
            cell->setNonpareilByXml(e);
            strip->addChild(cell);
        }
    }
    strip->removeChildren(0, -1, true);
}

// The respawn list with 20 bosses of map 5 counting down from far away (no row reaches its last
// second while measured).
std::shared_ptr<ui::tongtiantar::weizhibossinfoDialog> respawnList() {
    using ui::tongtiantar::weizhibossinfoDialog;
    benchsupport::kitWindowStage({"uiweizhiBossinfo"});
    auto bosses = std::make_shared<starling::utils::HashMap>();
    std::string reply = "1";
    for (int i = 1; i <= 20; ++i) {
        rt::Value row = rt::Value::newObject();
        row.set("monid", rt::Value(std::to_string(i)));
        row.set("realmapid", rt::Value("5"));
        row.set("mapid", rt::Value("5"));
        row.set("X", rt::Value("10"));
        row.set("Y", rt::Value("20"));
        row.set("name", rt::Value("首领" + std::to_string(i) + "_甲"));
        bosses->put(rt::Value(std::to_string(i) + "_5"), row);
        reply += "+" + std::to_string(i) + "=" + std::to_string(5000000 + 7 * i) + "=5";
    }
    mydb_gamecfg::mydb_clientboss_map = bosses;
    if (const auto old = weizhibossinfoDialog::instance()) old->Close();
    auto d = weizhibossinfoDialog::getme();
    d->setVisible(true);
    d->OnScriptMsg({reply});
    return d;
}

void BM_RespawnListTick(benchmark::State& state) {
    using ui::tongtiantar::weizhibossinfoDialog;
    const auto d = respawnList();
    for (auto _ : state) d->dispatchEventWith(weizhibossinfoDialog::WZAD_UIEVENT_UPDATETIME);
    if (d->rows().size() != 20 || d->rows()[0]->cur_time >= 5000007) state.SkipWithError("the rows did not count down");
    d->Close();
}

void BM_RespawnLabelsDirect(benchmark::State& state) {
    using ui::tongtiantar::weizhiBossinfocell;
    const auto d = respawnList();
    std::vector<std::shared_ptr<component::K3Label>> labels;
    for (const auto& r : d->rows()) labels.push_back(r->l_2);
    int left = 4000000;
    for (auto _ : state) {
        --left;
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->setText(weizhiBossinfocell::timeText(left + 7 * int(i)));
    }
    d->Close();
}

namespace {

// The rank window with 50 rows, and the two update texts (k: the scores' offset).
std::shared_ptr<ui::active::ActRankInfoDialog> rankWindow(std::string texts[2]) {
    benchsupport::kitWindowStage({"actRankInfo"});
    for (int k = 0; k < 2; ++k) {
        texts[k] = "16+" + std::to_string(3 + k) + "+2500";
        for (int i = 0; i < 50; ++i) texts[k] += "+[" + std::to_string(i % 9) + "区]玩家" + std::to_string(i) + "," + std::to_string(1000 - i + k);
    }
    if (const auto old = ui::active::ActRankInfoDialog::instance()) old->Close();
    auto d = ui::active::ActRankInfoDialog::getme();
    d->setInfo(texts[1], 1);
    return d;
}

void BM_RankUpdate50(benchmark::State& state) {
    std::string texts[2];
    const auto d = rankWindow(texts);
    int k = 0;
    for (auto _ : state) {
        d->setInfo(texts[k], 1);
        k ^= 1;
    }
    if (d->getListBox(15)->comCount() != 50) state.SkipWithError("the list holds another number of rows");
    d->Close();
}

void BM_RankLabelsDirect(benchmark::State& state) {
    std::string texts[2];
    const auto d = rankWindow(texts);
    const auto list = d->getListBox(15);
    std::vector<std::shared_ptr<ui::active::ActRankInfoCell>> cells;
    for (int i = 0; i < list->comCount(); ++i) cells.push_back(std::dynamic_pointer_cast<ui::active::ActRankInfoCell>(list->getcom(i)));
    std::vector<std::string> names, scores[2];
    for (int i = 0; i < 50; ++i) {
        names.push_back("玩家" + std::to_string(i));
        for (int k = 0; k < 2; ++k) scores[k].push_back(std::to_string(1000 - i + k));
    }
    int k = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i]->m_cName->setText(names[i]);
            cells[i]->m_cScore->setText(scores[k][i]);
        }
        k ^= 1;
    }
    d->Close();
}

}  // namespace

// The activity NPC window of the kit's layout with row "90": three buttons from template 17.
std::shared_ptr<ui::tongtiantar::activenpcNormalDialog> activityNpcWindow() {
    benchsupport::kitWindowStage({"activeNpcDialog"});
    auto row = rt::Value::newObject();
    row.set("luaNpcid", rt::Value("90"));
    row.set("des1", rt::Value("经验副本、装备合成与攻城报名都可以在我这里办理。"));
    row.set("des2", rt::Value("<font color='#ffe0a0'>攻城报名</font>：行会会长可为本行会报名参加攻城战。"));
    row.set("des3", rt::Value("经验副本<br>装备合成<br>攻城报名"));
    row.set("luastr", rt::Value("openUI#fubentiaozhan%openUI#eqsyn_hecheng%sbklua"));
    mydb_gamecfg::mydb_activenpc_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_activenpc_map->put(rt::Value("90"), row);
    const auto d = ui::tongtiantar::activenpcNormalDialog::getme();
    d->setVisible(true);
    return d;
}

void BM_ActivityNpcRow(benchmark::State& state) {
    const auto d = activityNpcWindow();
    for (auto _ : state) d->setUIinfo("90");
    if (d->buttons().size() != 3) state.SkipWithError("the row's buttons are not made");
    d->Close();
}

void BM_ActivityNpcClonesAlone(benchmark::State& state) {
    using ui::tongtiantar::activenpcNormalDialog;
    const auto d = activityNpcWindow();
    const auto holder = d->getPanel(activenpcNormalDialog::kButtons);
    const auto tpl = d->getButton(activenpcNormalDialog::kTemplate);
    const char* captions[] = {"经验副本", "装备合成", "攻城报名"};
    for (auto _ : state) {
        holder->removeChildren(0, -1, true);
        for (const char* c : captions) {
            auto b = std::make_shared<component::K3Button>(nullptr, "", "atlas");
            b->clone(tpl);
            b->setText(c);
            holder->addChild(b);
        }
    }
    if (holder->numChildren() != 3) state.SkipWithError("the buttons are not made");
    d->Close();
}

// The sea realm's layouts and texts, and a table of six stages with three award ids each.
void seaRealmStage() {
    benchsupport::kitWindowStage({"seafantasy", "canghaishop", "canghaihuanjing"});
    std::string json = benchsupport::kitSource("assets/texts/searealm.json");
    const std::string stages = "\"1\": \"201,202,203\"";
    if (const size_t at = json.find(stages); at != std::string::npos)
        json.replace(at, stages.size(), "\"1\": \"201,202,203,204,205,206\"");
    const auto texts = assetkit::GlobalTextWriter::fromSource(json);
    starling::utils::BdfManager::resetGlobalString();
    starling::utils::AssetManager::getme()->addByteArray("string",
                                                         std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(texts)));
    starling::utils::BdfManager::setGlobalString("string");
    std::string csv = "mapid,name,enter,awardsID,maptype,complete,material,over\n";
    for (int i = 1; i <= 6; ++i)
        csv += std::to_string(200 + i) + ",沧海" + std::to_string(i) + ",（等级≥40）,12+13+22," + (i == 6 ? "1" : "0") +
               ",击杀海妖：,击败本层海妖后可领取奖励。,本层奖励已领取。\n";
    const auto bytes = assetkit::TableWriter::encode(assetkit::TableWriter::fromSource(csv));
    starling::utils::AssetManager::getme()->addByteArray("clientdb_canghai_tbl", std::make_shared<rt::ByteArray>(bytes));
    mydb_gamecfg::Init_mydb_cfg();
}

void BM_SeaEntryBuild(benchmark::State& state) {
    using ui::seafantasy::SeafantasyDialog;
    seaRealmStage();
    std::string reply = "7";
    for (int i = 0; i < 20; ++i) reply += "+玩家" + std::to_string(i) + "=沧海" + std::to_string(i % 6 + 1) + "=" + (i % 2 ? "12" : "22");
    auto* st = starling::core::Starling::current();
    int stages = 0, records = 0;
    for (auto _ : state) {
        auto d = SeafantasyDialog::getme();
        // Laid out on a later turn when not at once.
        for (int i = 0; i < 200 && !d->getListBox(SeafantasyDialog::kStageList); ++i) {
            st->advanceTime(0.017);
            rt::MainLoop::instance().turn();
        }
        d->OnScriptMsg({reply});
        stages = d->getListBox(SeafantasyDialog::kStageList)->comCount();
        records = d->getListBox(SeafantasyDialog::kRecordList)->comCount();
        d->onClose();
    }
    if (stages != 6 || records != 20) state.SkipWithError("the window listed other rows");
}

void BM_SeaEntryLayoutAlone(benchmark::State& state) {
    seaRealmStage();
    for (auto _ : state) {
        auto d = std::make_shared<component::K3Dialog>();
        component::K3UIManager::createdialog("seafantasy", d);
        benchmark::DoNotOptimize(d->getListBox(ui::seafantasy::SeafantasyDialog::kStageList));
        d->Close();
    }
}

// The realm panel drawn on the stage on realm map 201, its count-down of 6000 s running, or its
// open data giving no time left, so that the count-down ends on its first frame.
void runSeaPanelFrames(benchmark::State& state, bool counting) {
    using ui::seafantasy::CanghaiDialog;
    seaRealmStage();
    gamemap::getme()->m_nMapID = 201;
    auto* st = starling::core::Starling::current();
    auto p = CanghaiDialog::getme();
    p->setVisible(true);
    for (int i = 0; i < 200 && !p->getLabel(8); ++i) {
        st->advanceTime(0.017);
        rt::MainLoop::instance().turn();
    }
    // The stage's UI layers stand apart from its display list: the panel is drawn on the stage.
    st->stage()->addChild(p);
    if (!p->getLabel(8) || !p->stage()) state.SkipWithError("the panel is not shown");
    p->setOpenInfo({"52", "3", "10", counting ? "6000" : "0", "0", "12=2=1"});
    SDL_Renderer* renderer = st->context()->renderer();
    for (int i = 0; i < 3; ++i) {
        st->advanceTime(0.017);
        rt::MainLoop::instance().turn();
        st->render();
    }
    for (auto _ : state) {
        st->advanceTime(0.017);
        st->render();
        SDL_RenderFlush(renderer);
    }
    if (p->countingDown() != counting) state.SkipWithError("the count-down is not as asked");
    p->Close();
}

void BM_SeaPanelFrame(benchmark::State& state) { runSeaPanelFrames(state, true); }
void BM_SeaPanelFrameStill(benchmark::State& state) { runSeaPanelFrames(state, false); }

BENCHMARK(BM_ActivityOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutAndClones)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefiningLevel);
BENCHMARK(BM_RefiningRowsAlone);
BENCHMARK(BM_RefiningFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefiningFrameWithoutCountDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LzmaRoundTripAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TowerPanelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TowerPanelFrameStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NpcWindowSlide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPanelMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RingWindowFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RingWindowFrameStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RingTaskInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RingTaskInfoDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TravelTaskInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TravelTaskInfoDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointsPageRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointsPlainCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DungeonPanelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DungeonPanelFrameStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DungeonProgressReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DungeonAwardCellsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointsTabFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointsTabFramePlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LivenessRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LivenessPlainCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LivenessStates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LivenessSetStates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineTickTextsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineMapList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineMapRowsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RespawnListTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RespawnLabelsDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankUpdate50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankLabelsDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActivityNpcRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActivityNpcClonesAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeaEntryBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeaEntryLayoutAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeaPanelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeaPanelFrameStill)->Unit(benchmark::kMicrosecond);

// The flame-demon realm's floor panel (the kit's layout "yanmoyu", no atlas): the main screen's
// case 60 on five floors in a row (BM_RealmFloorStates: the whole state of floors 3065 to 3069,
// goals, progress, caption and the reward cell, through the main screen's reply) against setting
// the same labels, caption and one reward cell directly (BM_RealmFloorLabelsDirect); goal within
// 2 times. Both take the five cells off again after each round, as a new panel would start.
// The sanctuary's panel: a frame of the software-rendered stage with the panel counting down
// (BM_SanctuaryPanelFrame; its clock drawn again once a second) against the same frame with its
// tick taken off (BM_SanctuaryPanelFrameStill); goal within 1.05 times. Measured in the sanitizer
// build on a loaded machine: 595 µs against 374 µs five floors (1.59; a second run 1009 against
// 897, 1.12) and 387 µs against 395 µs a frame (0.98; 384 against 402).
namespace {

std::string realmFloor(int map) {
    return "60+goalA+3+10+" + std::string(map == 3069 ? "goalB+0+4" : "+0+0") + "+0+5001=2+" + std::to_string(map);
}

void clearRealmCells(const std::shared_ptr<ui::yanmoyu::YanmoYu>& p) {
    if (const auto cells = p->getPanel(13)) cells->removeChildren(0, -1, true);
}

}  // namespace

void BM_RealmFloorStates(benchmark::State& state) {
    benchsupport::kitWindowStage({"yanmoyu"});
    const auto hud = ui::control::getme();
    const auto p = ui::yanmoyu::YanmoYu::getme();
    p->setVisible(true);
    std::vector<std::vector<std::string>> floors;
    for (int map = 3065; map <= 3069; ++map) floors.push_back({realmFloor(map)});
    for (auto _ : state) {
        for (const auto& f : floors) hud->OnScriptMsg(f);
        clearRealmCells(p);
    }
    hud->OnScriptMsg(floors.back());
    if (!p->m_cfinal || p->getLabel(7)->text() != "(3/10)" || p->getPanel(13)->numChildren() != 1)
        state.SkipWithError("the last floor is not shown");
    p->Close();
}

void BM_RealmFloorLabelsDirect(benchmark::State& state) {
    benchsupport::kitWindowStage({"yanmoyu"});
    const auto p = ui::yanmoyu::YanmoYu::getme();
    p->setVisible(true);
    const auto goal = p->getLabel(6), progress = p->getLabel(7), second = p->getLabel(9), secondProgress = p->getLabel(10);
    const auto button = p->getButton(14);
    const auto cells = p->getPanel(13);
    for (auto _ : state) {
        for (int map = 3065; map <= 3069; ++map) {
            goal->setHtmlText("goalA");
            progress->setHtmlText("(3/10)");
            second->setHtmlText(map == 3069 ? "goalB" : "");
            secondProgress->setHtmlText(map == 3069 ? "(0/4)" : "(0/0)");
            button->setText("领取奖励");
            auto cell = std::make_shared<ui::item::itembox>(-999);
            cell->setItemIdandCount(5001, 2);
            cell->setScaleX(70.0 / 83);
            cell->setScaleY(70.0 / 83);
            cells->addChild(cell);
        }
        clearRealmCells(p);
    }
    p->Close();
}

// The sanctuary's panel drawn on the stage with 600 s left, its tick running or taken off.
void runSanctuaryPanelFrames(benchmark::State& state, bool counting) {
    using ui::jialanshengdian::jialanshendianPanel;
    benchsupport::kitWindowStage({"jialanshendianPanel"});
    auto* st = starling::core::Starling::current();
    auto p = jialanshendianPanel::getme();
    p->setVisible(true);
    for (int i = 0; i < 200 && !p->nComplete; ++i) {
        st->advanceTime(0.017);
        rt::MainLoop::instance().turn();
    }
    st->stage()->addChild(p);
    if (!p->getLabel(11) || !p->stage()) state.SkipWithError("the panel is not shown");
    p->settime(600);
    if (!counting) st->removeStageEnterFrameListener(rt::fn(p.get(), &jialanshendianPanel::Update));
    SDL_Renderer* renderer = st->context()->renderer();
    for (auto _ : state) {
        st->advanceTime(0.017);
        st->render();
        SDL_RenderFlush(renderer);
    }
    p->Close();
}

void BM_SanctuaryPanelFrame(benchmark::State& state) { runSanctuaryPanelFrames(state, true); }
void BM_SanctuaryPanelFrameStill(benchmark::State& state) { runSanctuaryPanelFrames(state, false); }

BENCHMARK(BM_RealmFloorStates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealmFloorLabelsDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SanctuaryPanelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SanctuaryPanelFrameStill)->Unit(benchmark::kMicrosecond);

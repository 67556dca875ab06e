// The boss challenge window (kit layout "ui_bossChallengedialog"), each beside a reference in the
// same run:
//   - BM_BossWorldList: the world-boss reply with 60 entries on the timed tab (the records made
//     and sorted by level, 40 boss rows from template 34, 20 places added to rows of the same
//     name, the first row chosen with its places) against BM_BossRowsCloned, cloning 40 rows from
//     template 34 with their captions alone (goal within 1.5×);
//   - BM_BossSetup: getme (the layout built and the setup run: lists, listeners, filters, the
//     shop strip, the private ids) and Close against BM_BossLayoutAlone, building the same layout
//     into a plain dialog and closing it (goal within 1.3×).
// No display: the figure atlas is never loaded, so no figure or drops are drawn.
// Measured in the sanitizer build: the world list 4.4 ms against 1.2 ms (3.6×, over the goal:
// besides the 40 rows' clones, each row's listeners, filters and caption, the 20 places of shared
// names reach every row of the list as an event, the old rows are disposed, and the 60 records are
// read from the monster table); the setup 3.1 ms against 2.6 ms (1.2×).
// In a Release build on a loaded machine (medians of five): the world list 0.54 to 0.68 ms against
// 0.14 ms (3.8 to 4.9×). The profile: the 40 rows made from the template 20 %, the 20 events of
// shared names reaching every row 18 % (each row reads the record's name), the old rows disposed
// 14 %, the records and their places read from the tables 18 %, the rows' listeners and
// captions the rest; the goal cannot be met without leaving out what the list must do. The places'
// walk texts now compare the map id with map ids made once.
// The places of a shared name now go straight to the rows (no event, no record read per row).
// Old and new builds in turn, Release, load 12 to 25 (medians of five, CPU time): 0.52 to
// 0.92 ms against 0.14 to 0.25 ms before (2.8x to 5.8x, 3.8x on most runs), 0.41 to 0.65 ms
// against 0.14 to 0.20 ms after (3.0x to 4.1x); the list itself takes 0.6 to 0.7 of its time
// before. The profile after: the 40 rows cloned from the template 25 % (the reference), the old
// rows disposed 18 %, the records read from the monster table 11 %, their places 10 %, the first
// row's handler 6 %.
// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): the world-boss list
// 2.9x the rows cloned alone (goal 1.5x, not met).
// A later Release session (bench-pairs -n 15, load 11): the world list 439 us against 159 us for
// the rows cloned (2.79x; goal 1.5x, not met). The profile (perf, Release): the rows made 25 %
// (the reference's work), the old rows disposed with the sheet cleared 18 %, the records read
// 11 %, the rows filled 10 %, each row's place text from the boss table 6 % and the first row
// chosen with its places 6 %: the list's own work beyond the clones is more than the clones.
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
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"
#include "ui/bossChallenge/bossChallengeCell.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/control.h"

namespace {

using ui::bossChallenge::bossChallengeCell;
using ui::bossChallenge::bossChallengeDialog;

constexpr int kEntries = 60;
constexpr int kNames = 40;

// A fresh application folder with the layout, the UI layers, 60 monsters of 40 names (levels
// spread so that the sort has work) each with a place on its own map, and the reply's text.
struct BossFolder {
    BossFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_boss_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source =
            rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/ui_bossChallengedialog.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/ui_bossChallengedialog.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        ui::control::getme();
        mydb_gamecfg::mydb_monster_map = std::make_shared<starling::utils::HashMap>();
        mydb_gamecfg::mydb_clientboss_map = std::make_shared<starling::utils::HashMap>();
        mydb_gamecfg::mydb_clientboss_show_map = std::make_shared<starling::utils::HashMap>();
        reply = "3";
        for (int i = 1; i <= kEntries; ++i) {
            const int id = 9000 + i;
            const int map = 200 + i;
            rt::Value row = rt::Value::newObject();
            row.set("monid", rt::Value(std::to_string(id)));
            row.set("name", rt::Value("首领" + std::to_string(i % kNames) + "_" + std::to_string(i)));
            row.set("level", rt::Value(std::to_string((i * 37) % 90 + 10)));
            row.set("dressid", rt::Value("20"));
            row.set("dropid", rt::Value("18#19"));
            mydb_gamecfg::mydb_monster_map->put(rt::Value(id), row);
            rt::Value place = rt::Value::newObject();
            for (const char* k : {"realmapid", "mapid"}) place.set(k, rt::Value(std::to_string(map)));
            place.set("X", rt::Value("20"));
            place.set("Y", rt::Value("12"));
            place.set("mapName", rt::Value("地图" + std::to_string(map)));
            place.set("time", rt::Value("1800"));
            mydb_gamecfg::mydb_clientboss_map->put(rt::Value(std::to_string(id) + "_" + std::to_string(map)), place);
            reply += "+" + std::to_string(id) + "=" + std::to_string(i % 3 * 300) + "=" + std::to_string(map);
        }
    }
    ~BossFolder() { std::filesystem::remove_all(root); }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::string reply;
};

void BM_BossWorldList(benchmark::State& state) {
    BossFolder f;
    auto d = bossChallengeDialog::getme();
    d->getTabButton(7)->onClick();
    for (auto _ : state) {
        d->OnScriptMsg({f.reply});
        benchmark::DoNotOptimize(d->mbossid);
    }
    if (d->bossRows().size() != kNames || d->getPanel(bossChallengeDialog::kPlacesPanel)->numChildren() < 1)
        state.SkipWithError("the list does not hold 40 rows with the first one's places");
    d->Close();
}

void BM_BossRowsCloned(benchmark::State& state) {
    BossFolder f;
    auto d = bossChallengeDialog::getme();
    const auto sheet = d->getTouchSheet(71);
    const auto tpl = d->getPanel(34);
    for (auto _ : state) {
        sheet->Clear(true);
        auto list = std::make_shared<component::K3Component>();
        for (int i = 0; i < kNames; ++i) {
            auto row = std::make_shared<component::K3Panel>();
            row->clone(tpl);
            row->getButton(35)->setText("首领" + std::to_string(i));
            row->setPosition(0, bossChallengeDialog::ROW_HEIGHT * i);
            list->addChild(row);
        }
        sheet->addChild(list);
        benchmark::DoNotOptimize(list->numChildren());
    }
    d->Close();
}

void BM_BossSetup(benchmark::State& state) {
    BossFolder f;
    for (auto _ : state) {
        auto d = bossChallengeDialog::getme();
        benchmark::DoNotOptimize(d->tabtype);
        d->Close();
    }
}

void BM_BossLayoutAlone(benchmark::State& state) {
    BossFolder f;
    for (auto _ : state) {
        auto d = std::make_shared<component::K3Dialog>();
        component::K3UIManager::createdialog("ui_bossChallengedialog", d);
        benchmark::DoNotOptimize(d->getPanel(34));
        d->Close();
    }
}

}  // namespace

BENCHMARK(BM_BossWorldList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BossRowsCloned)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BossSetup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BossLayoutAlone)->Unit(benchmark::kMicrosecond);

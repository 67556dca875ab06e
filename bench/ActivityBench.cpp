// The activity window's opening: the window built from the kit's layout "activeDialog" with 40
// daily rows, their counts shown and the list sorted and laid out (BM_ActivityOpen: getme, the
// rows from template 45 with their labels and join buttons, 40 counts, the stable sort, the two
// columns, Close) against building the same layout and cloning 40 plain panels from template 45
// alone, shown (BM_LayoutAndClones). Goal: within 1.5 times the reference. No display: the window's
// atlas is never loaded. Measured in the sanitizer build: about 9.1 ms against 5.0 ms (1.8; the
// rows' own labels, join buttons and counts are most of the difference).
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
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"
#include "ui/active/ActivityElement.h"
#include "ui/active/activeDialog.h"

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

}  // namespace

BENCHMARK(BM_ActivityOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutAndClones)->Unit(benchmark::kMicrosecond);

// The growth windows' hot paths.
//
// The divine furnace's redraw of its fragment list: a case-1 reply of a new level with 8 steps
// done over a 20-id track (BM_FurnaceReply: the reply's fields, the level check and the list's
// 14 rows drawn anew, each with its item cell and its received mark) against adding the same 14
// rows from the same row template to a plain list box with their names (BM_PlainListRows). The
// goal is a ratio within 1.5. No display: the window's atlas is never loaded.
//
// The demon ornament window's Change to a category of 12 recipes with a warm pool
// (BM_MoshiChangeWarmPool: the two categories alternate, so every cell comes out of the pool and
// only takes its new recipe) against building the 12 cells fresh each time (BM_MoshiChangeFresh:
// the grid's cells are taken off and the pool emptied, untimed, before each Change). The goal: the
// warm Change within 0.6 of the fresh one. The window is built from the kit's layout "ui_moshi";
// no display, its atlas is never loaded.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/moshi/Moshi.h"
#include "ui/moshi/MoshiCell2.h"

namespace {

using ui::godfurnace::godfurnaceDialog;

constexpr int kDone = 8;
constexpr int kRows = kDone + 6;

// The kit's layout "godfurnace" in a fresh application folder, the UI layers and a warrior.
struct FurnaceFolder {
    FurnaceFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_growth_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/godfurnace.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/godfurnace.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::mainPlayer()->m_nJob = 1;
        for (int i = 1; i <= 20; ++i) track.push_back(6300 + i);
    }
    ~FurnaceFolder() { std::filesystem::remove_all(root); }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::vector<int> track;
};

void BM_FurnaceReply(benchmark::State& state) {
    FurnaceFolder folder;
    auto d = godfurnaceDialog::getme();
    d->m_cItemArr3 = folder.track;
    int level = 0;
    for (auto _ : state) {
        ++level;
        d->OnScriptMsg({"1+" + std::to_string(kDone) + "+" + std::to_string(5000 + level) + "+" +
                        std::to_string(5001 + level) + "+100+250+20+5+20"});
        benchmark::DoNotOptimize(d->m_cTouchsheet->comCount());
    }
    if (d->m_cTouchsheet->comCount() != kRows) state.SkipWithError("the reply drew another number of rows");
    d->Close();
}

void BM_PlainListRows(benchmark::State& state) {
    FurnaceFolder folder;
    auto d = godfurnaceDialog::getme();
    auto list = std::make_shared<component::K3ListBox>();
    list->setSize(400, 520);
    list->setRowHeight(godfurnaceDialog::kRowHeight);
    list->setTemplateClass<component::K3Panel>(d->getPanel(godfurnaceDialog::kRowTemplate));
    for (auto _ : state) {
        list->Clear(true);
        for (int i = 0; i < kRows; ++i) {
            auto row = std::dynamic_pointer_cast<component::K3Panel>(list->Addcom(std::nullopt));
            row->setVisible(true);
            if (auto name = row->getLabel(36)) name->setHtmlText("碎片" + std::to_string(folder.track[size_t(i)]));
            if (auto mark = row->getLabel(122)) mark->setVisible(i < kDone);
        }
        list->refresh();
        benchmark::DoNotOptimize(list->comCount());
    }
    list->dispose();
    d->Close();
}

}  // namespace

BENCHMARK(BM_FurnaceReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainListRows)->Unit(benchmark::kMicrosecond);

namespace {

using ui::moshi::Moshi;

constexpr int kRecipes = 12;

// The layout as "assets/ui/ui_moshi.Xml" of a fresh application folder, and the window's texts:
// categories A and B of 12 recipes each.
struct MoshiFolder {
    MoshiFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_moshi_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/ui_moshi.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/ui_moshi.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::string a = "A", b = "B";
        for (int i = 0; i < kRecipes; ++i) {
            a += "+" + std::to_string(101 + i);
            b += "+" + std::to_string(201 + i);
        }
        const std::string table = "@node type=moshi_str id=1 str=A+B\r\n@node type=moshi_str id=2 str=" + a + "," + b + "\r\n";
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        starling::utils::BdfManager::setGlobalString("string");
    }
    ~MoshiFolder() {
        if (auto w = Moshi::instance()) w->Close();
        std::filesystem::remove_all(root);
    }
    std::string root;
};

void BM_MoshiChangeWarmPool(benchmark::State& state) {
    MoshiFolder folder;
    auto w = Moshi::getme();
    w->Change("A");
    w->Change("B");
    bool a = true;
    for (auto _ : state) {
        w->Change(a ? "A" : "B");
        a = !a;
        benchmark::DoNotOptimize(w->cellpool.size());
    }
    state.counters["pooled"] = static_cast<double>(w->cellpool.size());
}

void BM_MoshiChangeFresh(benchmark::State& state) {
    MoshiFolder folder;
    auto w = Moshi::getme();
    for (auto _ : state) {
        state.PauseTiming();
        w->Change("");  // no recipes: the grid's cells go to the pool, which is then emptied
        for (const auto& cell : w->cellpool) cell->dispose();
        w->cellpool.clear();
        state.ResumeTiming();
        w->Change("A");
        benchmark::DoNotOptimize(w->cellpool.size());
    }
}

}  // namespace

BENCHMARK(BM_MoshiChangeWarmPool)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoshiChangeFresh)->Unit(benchmark::kMicrosecond);

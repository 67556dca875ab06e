// The growth windows' hot paths. The demon ornament window's Change to a category of 12 recipes
// with a warm pool (BM_MoshiChangeWarmPool: the two categories alternate, so every cell comes
// out of the pool and only takes its new recipe) against building the 12 cells fresh each time
// (BM_MoshiChangeFresh: the grid's cells are taken off and the pool emptied, untimed, before
// each Change). The goal: the warm
// Change within 0.6 of the fresh one. The window is built from the kit's layout "ui_moshi"; no
// display, its atlas is never loaded.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "assetkit/LayoutWriter.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/moshi/Moshi.h"
#include "ui/moshi/MoshiCell2.h"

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

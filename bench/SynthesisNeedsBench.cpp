// The synthesis window's need evaluation of a "level_fixed" recipe picked automatically
// (BM_LevelFixedNeeds: the need panel's cells back to the pool and out again, the two passes over
// a 90-item bag, the first-test ids, the count text and the collected ids) against one walk of
// the same bag testing the tier alone (BM_TierWalkAlone). Goal: within 3 times the reference.
// The window is built from the kit's layout "ui_equipSyndialog"; no display, its atlas is never
// loaded.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "assetkit/LayoutWriter.h"
#include "rt/ByteArray.h"
#include "rt/DynamicObject.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "ui/bag.h"
#include "ui/equipSyn/equipSynDialog.h"

namespace {

using ui::equipSyn::equipSynDialog;

constexpr int kBagItems = 90;

// The layout as "assets/ui/ui_equipSyndialog.Xml" of a fresh application folder, and a bag of
// 90 items: every third a tier-40 piece, the others of tier 50 or not equipment.
struct Folder {
    Folder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_synthesis_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source =
            rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/ui_equipSyndialog.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/ui_equipSyndialog.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ui::bag::m_cAllItemMap->clearItems();
        for (int i = 0; i < kBagItems; ++i) {
            auto it = std::make_shared<StructDefines::stItem>();
            std::vector<uint8_t> id(8, 0);
            id[0] = uint8_t(i + 1);
            it->setI64ItemID(std::make_shared<rt::ByteArray>(id));
            it->dwBaseID = 10130 + i % 4;
            it->ItemBase = std::make_shared<StructDefines::stItemBase>();
            it->ItemBase->type = i % 3 == 2 ? 0 : 2;
            it->ItemBase->wearlvl = i % 3 == 0 ? 40 + i % 10 : 50;
            it->setCount(1);
            ui::bag::m_cAllItemMap->setItem(it);
        }
    }
    ~Folder() {
        if (auto w = equipSynDialog::instance()) w->Close();
        ui::bag::m_cAllItemMap->clearItems();
        std::filesystem::remove_all(root);
    }
    std::string root;
};

mydb_gamecfg::Row recipe() {
    auto r = rt::DynamicObject::make();
    r->set("sid", rt::Value("10101"));
    r->set("needtype", rt::Value("level_fixed"));
    r->set("needcount", rt::Value("20"));
    r->set("needs", rt::Value("40"));
    r->set("showneeditem", rt::Value("10130=1"));
    r->set("needbag", rt::Value("0"));
    r->set("firsttest", rt::Value("10131#10133"));
    return r;
}

void BM_LevelFixedNeeds(benchmark::State& state) {
    Folder folder;
    auto w = equipSynDialog::getme();
    const auto row = recipe();
    for (auto _ : state) {
        w->showneedequiplst(row);
        benchmark::DoNotOptimize(w->needonlyids.size());
    }
    state.counters["ids"] = static_cast<double>(std::count(w->needonlyids.begin(), w->needonlyids.end(), '+') + 1);
}

void BM_TierWalkAlone(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) {
        int n = 0;
        for (const auto& it : ui::bag::m_cAllItemMap->items()) n += equipSynDialog::qualifies(*it, 40);
        benchmark::DoNotOptimize(n);
    }
}

}  // namespace

BENCHMARK(BM_LevelFixedNeeds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TierWalkAlone)->Unit(benchmark::kMicrosecond);

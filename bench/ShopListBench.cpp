// The shop's grid: showLst of a 60-entry category with the cell pool warm (BM_ShopShowLst: the
// category looked up, the 60 cells taken off the grid into the pool, blanked, taken back and
// given their entries, each with a new item cell) against building the same 60 cells' name and
// price labels and item cells plainly in a sprite (BM_PlainCells). The goal is a ratio within
// 1.5, and no cell made in steady state (the counter cells_made per fill stays 0). The window is
// built from the kit's layout "shopdialog"; no display, its atlas is never loaded.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/LayoutWriter.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/Trail.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "ui/item/itembox.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/malldialog.h"

namespace {

using ui::mall::malldialog;

constexpr int kEntries = 60;

// The kit's layout "shopdialog" in a fresh application folder, the UI layers, an item table of
// the goods and a mall of 60 entries in category 1.
struct ShopFolder {
    ShopFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_shop_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/shopdialog.json", 1 << 24);
        const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/shopdialog.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        std::string table = "id,name,quality,icon,namecolor\r\n";
        for (int i = 0; i < 10; ++i)
            table += std::to_string(7401 + i) + ",商品" + std::to_string(i) + "," + std::to_string(i % 5) + "," +
                     std::to_string(1 + i % 6) + "," + std::to_string(1 + i % 6) + "\r\n";
        starling::utils::AssetManager::getme()->addByteArray(
            "mydb_item_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        mydb_gamecfg::Init_mydb_cfg();
        rt::Value rows = rt::Value::newArray();
        for (int i = 0; i < kEntries; ++i) {
            rt::Value row = rt::Value::newObject();
            row.set("dwItemid", rt::Value(static_cast<uint32_t>(7401 + i % 10)));
            row.set("boBind", rt::Value(false));
            row.set("dwPrices", rt::Value(static_cast<uint32_t>(100 + i)));
            row.set("btType", rt::Value(1));
            row.set("btCostType", rt::Value(1 + i % 4));
            row.set("nMinCount", rt::Value(1 + i % 3));
            rows.asArray()->push(row);
        }
        ui::mall::MallAllDatas::data = rows;
    }
    ~ShopFolder() {
        if (auto d = malldialog::instance()) d->Close();
        ui::mall::MallAllDatas::data = rt::Value::newArray();
        std::filesystem::remove_all(root);
    }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void BM_ShopShowLst(benchmark::State& state) {
    ShopFolder folder;
    auto d = malldialog::getme();
    d->tabtyep = 1;
    d->showLst();
    d->showLst();  // the pool warm
    rt::trail::Sink made(malldialog::kCellTrail);
    for (auto _ : state) {
        d->showLst();
        benchmark::DoNotOptimize(d->mCellPool.size());
    }
    state.counters["cells_made"] = benchmark::Counter(static_cast<double>(made.count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShopShowLst)->Unit(benchmark::kMicrosecond);

void BM_PlainCells(benchmark::State& state) {
    ShopFolder folder;
    const rt::Value rows = ui::mall::MallAllDatas::getitemsBytype(1);
    auto sheet = std::make_shared<starling::display::Sprite>();
    for (auto _ : state) {
        sheet->removeChildren(0, -1, true);
        int i = 0;
        rows.asArray()->forEach([&](uint32_t, const rt::Value& row) {
            auto cell = std::make_shared<starling::display::Sprite>();
            auto name = std::make_shared<component::K3Label>();
            const uint32_t id = row.get("dwItemid").toUint();
            if (const auto base = mydb_gamecfg::mydb_item_base_map_get(static_cast<int32_t>(id))) {
                name->setText(base->name);
                name->setTextColor(base->namecolor);
            }
            auto price = std::make_shared<component::K3Label>();
            price->setText(std::to_string(row.get("dwPrices").toUint()));
            auto item = std::make_shared<ui::item::itembox>();
            item->setItemIdandCount(static_cast<int>(id), row.get("nMinCount").toInt());
            cell->addChild(name);
            cell->addChild(price);
            cell->addChild(item);
            cell->setPosition((i % 3) * 318 + 19, (i / 3) * 163);
            sheet->addChild(cell);
            ++i;
        });
        benchmark::DoNotOptimize(sheet->numChildren());
    }
    sheet->removeChildren(0, -1, true);
}
BENCHMARK(BM_PlainCells)->Unit(benchmark::kMicrosecond);

}  // namespace

// The treasure points exchange's catalogue list: showtreasureItemLst of a type of 40 entries
// (BM_ExchangeShowType: the list emptied into its pool, 40 rows taken back and filled with their
// item cell, name, cost and the button or the cannot-pay label) against filling the same 40
// rows' labels and item cells plainly, the rows kept from one fill to the next (BM_PlainRows).
// The goal is a ratio within 1.5. The window is built from the kit's layout "treasure2dialog";
// no display, its atlas is never loaded.
//
// Release, medians of five, one run: 47.7 us against 33.1 us (1.44x); before the rows kept their
// controls (each fill found them by id) it was 66.1 us against 32.5 us (2.03x).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TreasureKit.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureData.h"

namespace {

using ui::treasure::treasure2dialog;
using ui::treasure::treasureData;

constexpr int kEntries = 40;

// The kit's layout "treasure2dialog" in a fresh application folder, the UI layers, an item table
// and a catalogue whose type 5 holds 40 entries, half of them payable.
struct ExchangeFolder {
    ExchangeFolder() : kit("treasure2dialog") {
        std::vector<std::string> fields{"3", "100"};
        for (int i = 0; i < kEntries; ++i)
            fields.push_back(std::to_string(5001 + i) + "&" + std::to_string(7401 + i % 10) + "=1&jf=" + std::to_string(60 + 2 * i));
        treasureData::getme();
        treasureData::myjf = 100;
        treasureData::tmp_objLst = treasure2dialog::buildCatalogue(fields, 1, 1);
    }
    ~ExchangeFolder() {
        if (auto d = treasure2dialog::instance()) d->Close();
        if (auto t = treasureData::_self) t->disposedata();
    }
    TreasureKit kit;
};

void BM_ExchangeShowType(benchmark::State& state) {
    ExchangeFolder folder;
    auto d = treasure2dialog::getme();
    d->showtreasureItemLst(5);
    d->showtreasureItemLst(5);  // the list's pool warm
    for (auto _ : state) {
        d->showtreasureItemLst(5);
        benchmark::DoNotOptimize(d->cur_showlst);
    }
}
BENCHMARK(BM_ExchangeShowType)->Unit(benchmark::kMicrosecond);

void BM_PlainRows(benchmark::State& state) {
    ExchangeFolder folder;
    struct Row {
        std::shared_ptr<starling::display::Sprite> panel = std::make_shared<starling::display::Sprite>();
        std::shared_ptr<ui::item::itembox> item = std::make_shared<ui::item::itembox>(ui::item::itemboxContainerPanel::TYPE_RAPE);
        std::shared_ptr<component::K3Label> name = std::make_shared<component::K3Label>();
        std::shared_ptr<component::K3Label> cost = std::make_shared<component::K3Label>();
        std::shared_ptr<component::K3Label> cannot = std::make_shared<component::K3Label>();
        std::shared_ptr<component::K3Button> btn = std::make_shared<component::K3Button>();
    };
    std::vector<Row> rows(kEntries);
    for (auto& r : rows)
        for (const auto& c : std::initializer_list<std::shared_ptr<starling::display::DisplayObject>>{r.item, r.name, r.cost, r.cannot, r.btn})
            r.panel->addChild(c);
    const auto entries = treasureData::tmp_objLst.get("tlst5").asArray();
    auto list = std::make_shared<starling::display::Sprite>();
    for (auto _ : state) {
        list->removeChildren(0, -1, false);
        for (int i = 0; i < kEntries; ++i) {
            const rt::Value e = entries->get(static_cast<uint32_t>(i));
            auto& r = rows[static_cast<size_t>(i)];
            r.item->setItemIdandCount(e.get("idid").toInt(), 1);
            const auto& base = r.item->getStitem()->ItemBase;
            r.name->setText(base ? base->name : std::string());
            if (base) r.name->setTextColor(base->namecolor);
            r.cost->setHtmlText("<font color='#ffcc00'>" + std::to_string(e.get("jf").toInt()) + "积分</font>");
            const bool pays = treasureData::myjf >= e.get("jf").toInt();
            r.btn->setVisible(pays);
            r.cannot->setVisible(!pays);
            r.panel->setPosition(0, i * 112);
            list->addChild(r.panel);
        }
        benchmark::DoNotOptimize(list->numChildren());
    }
    list->removeChildren(0, -1, false);
    for (auto& r : rows) {
        r.item->dispose();
        r.panel->dispose();
    }
}
BENCHMARK(BM_PlainRows)->Unit(benchmark::kMicrosecond);

}  // namespace

// The event windows' hot paths, on the wonderful-days window built from the kit's layout
// "wonderful" and the festival window from "festival" (no display: their atlases are never
// loaded).
//
// The activity list: answer 0 with 20 activities (BM_EventList20: the tabs cleared and made
// again from template 7, each with its row, button look and caption, the first selected with its
// time call, the stopped activities looked over and the red-dot call) against cloning 20 rows from
// the same template into a plain list box with their captions alone (BM_CloneTwentyRows). Goal:
// within 1.5 times the reference.
//
// The window's building: the window from its layout with its frame's set-up (BM_EventWindowBuild)
// against the same layout built into a plain dialog (BM_PlainDialogBuild), and the festival
// window from its layout "festival" (BM_FestivalWindowBuild) against that layout in a plain dialog
// (BM_PlainFestivalDialogBuild), and the hundred-server window from "hundredSer"
// (BM_HundredSerWindowBuild) against that layout in a plain dialog (BM_PlainHundredSerDialogBuild),
// and the merged-server window from its layout "mergeSer" (BM_MergeSerWindowBuild) against that
// layout in a plain dialog (BM_PlainMergeSerDialogBuild). Goal: within 1.3 times the reference;
// the hundred-server window measured 2791 us against 2287 us CPU time (1.22, means of three in the
// sanitizer test build, the world pictures running beside).
//
// The festival merchant's grid: refreshBag over a full bag of 90 items of which 30 may be recast
// (BM_MerchantRefreshBag90: the 90 cells emptied and their marks cleared, every record tested,
// the 30 shown) against setitem on 30 cells alone (BM_MerchantSetItem30). Goal: within 1.5 times
// the reference; measured 182 to 185 us against 148 to 150 us (1.21 to 1.25, means and medians
// of three on a loaded machine; 3.4 while every cell was emptied before the grid was filled).
//
// The gift list's states-only redraw: activity 1's answer with 12 states and no rows, drawn from
// the 12 stored tiers of 4 items each (BM_GiftStatesRedraw12: the rows off the list and back,
// each row's items made again from its text, its condition text and its state) against filling
// 48 item cells with setItemIdandCount and placing 12 rows in the sheet alone
// (BM_FillItemsPlaceRows12). Goal: within 1.5 times the reference; a repeat makes no new row.
//
// The exchange list's rebuild: activity 11's answer with 10 states and 10 recipes of 4 items
// (BM_ExchangeRows10: the old rows disposed, new ones from template 70 with their component
// table, their 3 materials and reward, and their states) against building 10 rows from template
// 70 with their 40 item cells alone (BM_TemplateRows10). Goal: within 1.3 times the reference.
//
// The mystery shop: answer 15 with 12 goods (BM_ShopRebuild12: the grid cleared and 12 cells made
// from template 109, each with its item cell, name, price, buy handler and state, the description
// and the count-down) against cloning template 109 twelve times with an item cell filled by
// setItemIdandCount alone, placed in the sheet (BM_ShopCellsFromTemplate12), goal within 1.3
// times; and the states-only answer on those cells (BM_ShopStatesOnly12), goal within 0.2 times
// the rebuild.
//
// The wheel's spin: a whole spin of Turntable::onEnterFrame onto sector 3 (BM_TurntableSpin, the
// turns driven here) against setting the pointer's rotation as many times alone
// (BM_PointerRotations). Goal: within 1.2 times the reference; measured 1.99 us against
// 0.90 us for 115 turns (2.2, the start and stop of the spin included), not yet met.
//
// Selecting an entry tab: tab 14 (its button's listener found in place after the first time, and
// its time call) then tab 23, an activity of no page (BM_SelectEntryTab), against tab 13 (no page
// either) then tab 23 (BM_SelectPlainTab). Goal: within 1.1 times the reference; measured 46.7 us
// against 48.5 us (0.96, three runs on a loaded machine).
//
// Measured in the sanitizer test build (Debug, ASan and UBSan): BM_EventList20 1253 us against
// BM_CloneTwentyRows 791 us (1.58), BM_EventWindowBuild 1263 us against BM_PlainDialogBuild
// 1110 us (1.14), BM_GiftStatesRedraw12 401 us against BM_FillItemsPlaceRows12 349 us (1.15; a
// row whose text did not change keeps its item cells, else 5209 us), BM_ExchangeRows10 4586 us
// against BM_TemplateRows10 4372 us (1.05).
// BM_ShopRebuild12 2499 to 2798 us against BM_ShopCellsFromTemplate12 1619 to 2103 us (1.33 to
// 1.54 over three runs on a loaded machine: the goal is not met; the rest is the names' and
// prices' text fields, their glow and the button's caption), BM_ShopStatesOnly12 22 to 33 us
// (0.01 of the rebuild; a button that shows its image already keeps its textures).
// BM_FestivalWindowBuild 3326 to 3418 us against BM_PlainFestivalDialogBuild 3121 to 3393 us (CPU
// time, 1.01 to 1.07 over two runs on a loaded machine).
// BM_MergeSerWindowBuild 2575 to 2615 us against BM_PlainMergeSerDialogBuild 1979 to 2567 us (CPU
// time, 1.00 to 1.32 over two runs of three on a loaded machine).
//
// The festival's resource exchange: answer 30 with 20 offers (BM_ResExchangeGrid20: the grid
// cleared and 20 cells made from template 216 with their label, two item cells and button, the
// states applied) against 20 clones of template 216 with their two item cells alone, placed in
// the sheet (BM_ResCellsFromTemplate20). Goal: within 1.3 times the reference; measured 5663 us
// against 4391 us CPU time (1.29 as means of three, 1.36 as medians, at a load of 13 on 15 cores):
// at the goal's edge; the rest is the value label's rich text and glow and the button's look.
//
// The lucky box's own results: a buy result of 50 results appended to the record list, each an own
// line made from the format text with the name and the item's name escaped, then the scroll to the
// list's end (BM_LuckyResults50), against adding 50 rows to the same list with the same texts set
// directly (BM_LuckyRowsDirect50); both start from an empty list. Goal: within 1.5 times the
// reference; measured 1618 and 1649 us against 1182 and 1206 us (1.37, two runs each in the
// sanitizer test build at a load of 10 on 15 cores), nearly all of the rest the allocations of
// the lines' texts.
//
// The opening celebration's reward page: act 2's answer with 30 rewards of two items each, its
// rows made anew (BM_CelebrationRows30: the act's rows disposed first, then 30 rows from template
// 24 with their names, stamps, items and states, placed in the view) against 30 clones of
// template 24 with their two item cells alone, placed in the sheet (BM_CbTemplateRows30), goal
// within 1.5 times; and the same answer again with the rows reused (BM_CelebrationRowsReused30),
// goal within 0.3 times of the first. Measured 12223 us against 9736 us (1.26) and 966 us (0.08
// of the first; a row that shows its reward already keeps its name and item cells), medians of
// three in the sanitizer build at a load of 13 on 15 cores.
//
// The revelry's blink: one frame of the five tier cells' blink (each cell's onEnterFrame: its
// cover's alpha set and the next step taken; BM_RevelryBlinkFrame5) against setting five covers'
// alphas directly (BM_FiveAlphasDirect). Goal: within 1.2 times the reference; measured 91.6 ns
// against 49.8 ns (1.84, means of three in the sanitizer test build): not met, the rest is the
// out-of-line call into the game library and its instrumented loads of the cell's fields, some
// 8 ns a cell.
#include <benchmark/benchmark.h>

#include "rt/Random.h"
#include "ui/active/Turntable.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/LayoutWriter.h"
#include "component/K3Button.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
#include "component/SingletonDialog.h"
#include "mydb_gamecfg.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/ByteArray.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/HashMap.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/YunCelebrationDialog.h"
#include "ui/active/YunCollectionWordCell.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/active/YunMergeSerDialog.h"
#include "ui/active/YunMerchantDialog.h"
#include "ui/active/YunRecordCell.h"
#include "ui/active/YunRevelryCell.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/bag.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "StructDefines/stItem.h"

namespace {

using ui::active::YunActTabCell;
using ui::active::YunWonderfulDailog;

constexpr int kActivities = 20;

// The kit's layout "wonderful" in a fresh application folder, the UI layers and 20 activity rows.
struct EventFolder {
    EventFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_event_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        for (const std::string layout : {"wonderful", "festival", "celebration", "hundredSer"}) {
            const std::string source =
                rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/" + layout + ".json", 1 << 24);
            const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
            std::ofstream(root + "/app/assets/ui/" + layout + ".Xml", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        mydb_gamecfg::mydb_yunWonderful_map = std::make_shared<starling::utils::HashMap>();
        for (int i = 1; i <= kActivities; ++i) {
            rt::Value row = rt::Value::newObject();
            row.set("id", rt::Value(std::to_string(i)));
            row.set("name", rt::Value("活动" + std::to_string(i)));
            row.set("panelId", rt::Value("30"));
            row.set("op", rt::Value(""));
            row.set("hasDes", rt::Value("0"));
            mydb_gamecfg::mydb_yunWonderful_map->put(rt::Value(std::to_string(i)), row);
            list += "+" + std::to_string(i);
        }
    }
    ~EventFolder() {
        if (auto d = YunWonderfulDailog::instance()) d->Close();
        if (auto d = ui::active::YunFestivalDialog::instance()) d->Close();
        if (auto d = ui::active::YunCelebrationDialog::instance()) d->Close();
        if (auto d = ui::active::YunHundredSerDialog::instance()) d->Close();
        if (auto d = ui::active::YunMergeSerDialog::instance()) d->Close();
        if (auto d = ui::active::YunMerchantDialog::instance()) d->Close();
        ui::bag::m_cAllItemMap->clearItems();
        std::filesystem::remove_all(root);
    }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::string list = "0";
};

void BM_EventList20(benchmark::State& state) {
    EventFolder folder;
    auto d = YunWonderfulDailog::getme();
    for (auto _ : state) {
        d->OnScriptMsg({folder.list});
        benchmark::DoNotOptimize(d->m_cells.size());
    }
    if (d->getListBox(YunWonderfulDailog::kTabList)->comCount() != kActivities) state.SkipWithError("other tabs");
}

void BM_CloneTwentyRows(benchmark::State& state) {
    EventFolder folder;
    auto d = YunWonderfulDailog::getme();
    auto list = std::make_shared<component::K3ListBox>();
    list->setSize(210, 520);
    list->setRowHeight(YunWonderfulDailog::kRowHeight);
    list->setTemplateClass<component::K3Panel>(d->getPanel(YunWonderfulDailog::kTabTemplate));
    for (auto _ : state) {
        list->Clear(true);
        for (int i = 1; i <= kActivities; ++i) {
            auto row = std::dynamic_pointer_cast<component::K3Panel>(list->Addcom(std::nullopt));
            if (auto b = row->getButton(8)) b->setText("活动" + std::to_string(i));
        }
        benchmark::DoNotOptimize(list->comCount());
    }
    list->dispose();
}

// The layout alone in a dialog of its own.
class PlainEventDialog : public component::SingletonDialog<PlainEventDialog> {
public:
    PlainEventDialog() : SingletonDialog("wonderful", kFromLayout) {}
};

// Builds the dialog D from its layout and closes it, again and again.
template <class D>
void buildAndClose(benchmark::State& state) {
    EventFolder folder;
    for (auto _ : state) {
        auto d = D::getme();
        benchmark::DoNotOptimize(d.get());
        d->Close();
    }
}

// The festival's layout alone in a dialog of its own.
class PlainFestivalDialog : public component::SingletonDialog<PlainFestivalDialog> {
public:
    PlainFestivalDialog() : SingletonDialog("festival", kFromLayout) {}
};

void BM_EventWindowBuild(benchmark::State& state) { buildAndClose<YunWonderfulDailog>(state); }
void BM_PlainDialogBuild(benchmark::State& state) { buildAndClose<PlainEventDialog>(state); }
void BM_FestivalWindowBuild(benchmark::State& state) { buildAndClose<ui::active::YunFestivalDialog>(state); }
void BM_PlainFestivalDialogBuild(benchmark::State& state) { buildAndClose<PlainFestivalDialog>(state); }

// The hundred-server window's layout alone in a dialog of its own.
class PlainHundredSerDialog : public component::SingletonDialog<PlainHundredSerDialog> {
public:
    PlainHundredSerDialog() : SingletonDialog("hundredSer", kFromLayout) {}
};

void BM_HundredSerWindowBuild(benchmark::State& state) { buildAndClose<ui::active::YunHundredSerDialog>(state); }
void BM_PlainHundredSerDialogBuild(benchmark::State& state) { buildAndClose<PlainHundredSerDialog>(state); }

// The merged-server window's layout alone in a dialog of its own.
class PlainMergeSerDialog : public component::SingletonDialog<PlainMergeSerDialog> {
public:
    PlainMergeSerDialog() : SingletonDialog("mergeSer", kFromLayout) {}
};

// A bag of 90 items, every third an ornament that may be recast (base 10650), the others of
// quality 2 (10652); the merchant's texts and the two item rows.
std::shared_ptr<StructDefines::stItem> benchItem(uint32_t n, int base) {
    std::vector<uint8_t> b(StructDefines::stItem::kSize, 0);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
    b[8] = static_cast<uint8_t>(base);
    b[9] = static_cast<uint8_t>(base >> 8);
    b[12] = static_cast<uint8_t>(ui::item::itemboxContainerPanel::TYPE_BAG);
    b[36] = 1;
    return std::make_shared<StructDefines::stItem>(std::make_shared<rt::ByteArray>(std::move(b)));
}

void merchantBag() {
    const std::string table = "id,name,type,subtype,quality,revielvl\r\n10650,龙纹项链,2,30,3,1\r\n10652,青鸾手镯,2,30,2,1\r\n";
    starling::utils::AssetManager::getme()->addByteArray("mydb_item_base_tbl",
                                                         std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
    mydb_gamecfg::Init_mydb_cfg();
    starling::utils::BdfManager::resetGlobalString();
    starling::utils::AssetManager::getme()->addByteArray(
        "string", std::make_shared<rt::ByteArray>(rt::encodeText("@node type=merchant id=0 str=30\r\n", "gb2312")));
    starling::utils::BdfManager::setGlobalString("string");
    ui::bag::m_cAllItemMap->clearItems();
    for (uint32_t i = 1; i <= 90; ++i) ui::bag::m_cAllItemMap->setItem(benchItem(i, i % 3 == 0 ? 10650 : 10652));
}

void BM_MerchantRefreshBag90(benchmark::State& state) {
    EventFolder folder;
    merchantBag();
    auto d = ui::active::YunMerchantDialog::getme();
    if (d->m_items.empty()) d->initBag();
    for (auto _ : state) {
        d->refreshBag();
        benchmark::DoNotOptimize(d->m_items[29]->hasItem());
    }
}

void BM_MerchantSetItem30(benchmark::State& state) {
    EventFolder folder;
    merchantBag();
    std::vector<std::shared_ptr<ui::item::itembox>> cells;
    std::vector<std::shared_ptr<StructDefines::stItem>> records;
    for (const auto& r : ui::bag::m_cAllItemMap->items())
        if (r->ItemBase && r->ItemBase->id == 10650) records.push_back(r);
    for (size_t i = 0; i < records.size(); ++i)
        cells.push_back(std::make_shared<ui::item::itembox>(ui::item::itemboxContainerPanel::TYPE_MERCHANT));
    for (auto _ : state) {
        for (size_t i = 0; i < cells.size(); ++i) cells[i]->setitem(records[i]);
        benchmark::DoNotOptimize(cells.back()->hasItem());
    }
    for (const auto& c : cells) c->dispose();
}

void BM_MergeSerWindowBuild(benchmark::State& state) { buildAndClose<ui::active::YunMergeSerDialog>(state); }
void BM_PlainMergeSerDialogBuild(benchmark::State& state) { buildAndClose<PlainMergeSerDialog>(state); }

constexpr int kTiers = 12;

// Activity 1 selected with its 12 tiers of 4 items stored.
std::shared_ptr<YunWonderfulDailog> giftWindow(const EventFolder& folder) {
    auto d = YunWonderfulDailog::getme();
    d->OnScriptMsg({folder.list});
    std::string answer = "1+0";
    for (int i = 0; i < kTiers; ++i) answer += "+0";
    for (int i = 0; i < kTiers; ++i) answer += "+" + std::to_string(100 * (i + 1)) + "-7001=1=0-7002=5=1-7003=1=0-7004=2=0";
    d->OnScriptMsg({answer});
    return d;
}

void BM_GiftStatesRedraw12(benchmark::State& state) {
    EventFolder folder;
    const auto d = giftWindow(folder);
    const auto rows = d->m_giftCells;
    std::string states = "1+0";
    for (int i = 0; i < kTiers; ++i) states += i % 2 ? "+2" : "+0";
    for (auto _ : state) {
        d->OnScriptMsg({states});
        benchmark::DoNotOptimize(d->m_giftCells.size());
    }
    if (rows.size() != size_t(kTiers) || d->m_giftCells != rows) state.SkipWithError("rows made again");
}

void BM_FillItemsPlaceRows12(benchmark::State& state) {
    EventFolder folder;
    const auto d = giftWindow(folder);
    const auto sheet = d->getTouchSheet(YunWonderfulDailog::GIFT_SHEET);
    std::vector<std::shared_ptr<ui::item::itembox>> items;
    for (const auto& row : d->m_giftCells)
        for (int i = 0; i < row->m_cAwardPanel->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(row->m_cAwardPanel->getChildAt(i))) items.push_back(c);
    if (items.size() != size_t(4 * kTiers)) state.SkipWithError("other items");
    for (auto _ : state) {
        for (const auto& row : d->m_giftCells) row->removeFromParent(false);
        for (size_t i = 0; i < d->m_giftCells.size(); ++i) {
            const auto& row = d->m_giftCells[i];
            row->setX(0);
            row->setY(144.0 * double(i));
            sheet->addChild(row);
        }
        for (const auto& c : items) c->setItemIdandCount(7001, 1, 0, 0, 0);
        benchmark::DoNotOptimize(items.size());
    }
}

constexpr int kRecipes = 10;

void BM_ExchangeRows10(benchmark::State& state) {
    EventFolder folder;
    auto d = YunWonderfulDailog::getme();
    d->OnScriptMsg({folder.list});
    d->onCell(d->m_cells.at("11"));
    std::string answer = "11";
    for (int i = 0; i < kRecipes; ++i) answer += i % 2 ? "+0" : "+1";
    for (int i = 0; i < kRecipes; ++i) answer += "+7001=5=0-7002=5=0-7003=1=0-2001=1=1";
    answer += "+0+0";
    for (auto _ : state) {
        d->OnScriptMsg({answer});
        benchmark::DoNotOptimize(d->m_exchangeCells.size());
    }
    if (d->m_exchangeCells.size() != size_t(kRecipes)) state.SkipWithError("other rows");
}

void BM_TemplateRows10(benchmark::State& state) {
    EventFolder folder;
    auto d = YunWonderfulDailog::getme();
    const auto tpl = d->getPanel(YunWonderfulDailog::EXCHANGE_TEMPLATE);
    const auto sheet = d->getTouchSheet(YunWonderfulDailog::EXCHANGE_SHEET);
    const std::vector<std::string> items{"7001=5=0", "7002=5=0", "7003=1=0", "2001=1=1"};
    for (auto _ : state) {
        sheet->Clear(true);
        for (int i = 0; i < kRecipes; ++i) {
            auto row = std::make_shared<component::K3Panel>();
            row->clone(tpl);
            row->setY(112.0 * double(i));
            std::vector<std::shared_ptr<ui::item::itembox>> cells;
            ui::active::YunAwardCells::fill(row->getPanel(71), items, 0, 91, 0, cells);
            sheet->addChild(row);
        }
        benchmark::DoNotOptimize(sheet->getContents()->numChildren());
    }
}

constexpr int kGoods = 12;

// The answer 15 with 12 goods, the odd ones taken.
std::string shopAnswer() {
    std::string states, goods, prices;
    for (int i = 1; i <= kGoods; ++i) {
        const std::string k = std::to_string(i);
        states += "+" + k + "=" + (i % 2 ? "0" : "2");
        goods += "+" + k + "-" + (i % 2 ? "7001=1=1" : "7002=5=0");
        prices += "+" + k + "-1=" + std::to_string(100 * i);
    }
    return "15+0+3600" + states + goods + prices + "+<font color='#ffcc00'>每小时更换一次商品</font>";
}

void BM_ShopRebuild12(benchmark::State& state) {
    EventFolder folder;
    auto d = YunWonderfulDailog::getme();
    d->OnScriptMsg({folder.list});
    const std::string answer = shopAnswer();
    for (auto _ : state) {
        d->OnScriptMsg({answer});
        benchmark::DoNotOptimize(d->m_shopCells.size());
    }
    if (d->m_shopCells.size() != size_t(kGoods)) state.SkipWithError("other cells");
}

void BM_ShopCellsFromTemplate12(benchmark::State& state) {
    EventFolder folder;
    auto d = YunWonderfulDailog::getme();
    const auto tpl = d->getPanel(YunWonderfulDailog::SHOP.cellTemplate);
    const auto sheet = d->getTouchSheet(YunWonderfulDailog::SHOP.sheet);
    for (auto _ : state) {
        sheet->Clear(true);
        for (int i = 0; i < kGoods; ++i) {
            auto cell = std::make_shared<component::K3Panel>();
            cell->clone(tpl);
            auto item = std::make_shared<ui::item::itembox>(-999);
            item->setItemIdandCount(i % 2 ? 7002 : 7001, 1, 0, 0, 0);
            cell->getPanel(YunWonderfulDailog::SHOP.tbl.item)->addChild(item);
            cell->setX(double(i % 2) * 320);
            cell->setY(double(i / 2) * 182);
            sheet->addChild(cell);
        }
        benchmark::DoNotOptimize(sheet->getContentNumChild());
    }
}

void BM_ShopStatesOnly12(benchmark::State& state) {
    EventFolder folder;
    auto d = YunWonderfulDailog::getme();
    d->OnScriptMsg({folder.list});
    d->OnScriptMsg({shopAnswer()});
    const auto cells = d->m_shopCells;
    std::string states = "15+0+3600";
    for (int i = 1; i <= kGoods; ++i) states += "+" + std::to_string(i) + "=" + (i % 3 ? "0" : "2");
    for (auto _ : state) {
        d->OnScriptMsg({states});
        benchmark::DoNotOptimize(d->m_shopCells.size());
    }
    if (cells.size() != size_t(kGoods) || d->m_shopCells != cells) state.SkipWithError("cells made again");
}

// One whole spin from rest; the turns it took.
int wholeSpin(ui::active::Turntable& t) {
    t.m_cPointer->setRotation(0);
    t.startRotate(3);
    t.removeEnterFrame();
    int turns = 0;
    while (t.isRuning()) {
        t.onEnterFrame();
        ++turns;
    }
    return turns;
}

void BM_TurntableSpin(benchmark::State& state) {
    ui::active::Turntable t(std::make_shared<component::K3Panel>(), 8, {}, 17, 68);
    int turns = 0;
    for (auto _ : state) turns = wholeSpin(t);
    state.counters["turns"] = turns;
}

void BM_PointerRotations(benchmark::State& state) {
    ui::active::Turntable t(std::make_shared<component::K3Panel>(), 8, {}, 17, 68);
    const int turns = wholeSpin(t);
    const auto pointer = t.m_cPointer;
    for (auto _ : state) {
        pointer->setRotation(0);
        for (int i = 0; i < turns; ++i) pointer->setRotation(pointer->rotation() + 0.4);
        benchmark::DoNotOptimize(pointer->rotation());
    }
    state.counters["turns"] = turns;
}

// Tab 14 or 13 selected, then tab 23 (an activity of no page), on the window of the 20 rows and 23.
void selectPairs(benchmark::State& state, const char* tab) {
    EventFolder folder;
    rt::Value row = rt::Value::newObject();
    row.set("id", rt::Value("23"));
    row.set("name", rt::Value("活动23"));
    row.set("panelId", rt::Value("30"));
    row.set("op", rt::Value(""));
    row.set("hasDes", rt::Value("0"));
    mydb_gamecfg::mydb_yunWonderful_map->put(rt::Value("23"), row);
    auto d = YunWonderfulDailog::getme();
    d->OnScriptMsg({folder.list + "+23"});
    const auto first = d->m_cells.at(tab);
    const auto other = d->m_cells.at("23");
    for (auto _ : state) {
        d->onCell(first);
        d->onCell(other);
        benchmark::DoNotOptimize(d->m_cCurCell.get());
    }
    if (std::string(tab) == "14" && !d->getButton(102)->hasEventListener("triggered")) state.SkipWithError("no listener");
}

void BM_SelectEntryTab(benchmark::State& state) { selectPairs(state, "14"); }

void BM_SelectPlainTab(benchmark::State& state) { selectPairs(state, "13"); }

constexpr int kOffers = 20;

// The festival window with activity 30 (the resource exchange) selected.
std::shared_ptr<ui::active::YunFestivalDialog> exchangeWindow() {
    mydb_gamecfg::mydb_yunFestival_map = std::make_shared<starling::utils::HashMap>();
    rt::Value row = rt::Value::newObject();
    row.set("id", rt::Value("30"));
    row.set("name", rt::Value("材料兑换"));
    row.set("panelId", rt::Value("49"));
    row.set("op", rt::Value(""));
    row.set("hasDes", rt::Value("0"));
    mydb_gamecfg::mydb_yunFestival_map->put(rt::Value("30"), row);
    auto d = ui::active::YunFestivalDialog::getme();
    d->OnScriptMsg({"0+30"});
    return d;
}

void BM_ResExchangeGrid20(benchmark::State& state) {
    EventFolder folder;
    const auto d = exchangeWindow();
    std::string answer = "30";
    for (int i = 1; i <= kOffers; ++i) answer += "+" + std::to_string(i) + (i % 2 ? "-1" : "-0");
    for (int i = 1; i <= kOffers; ++i) answer += "+" + std::to_string(i) + "-5-8552=5=0-7001=1=0";
    answer += "+<font color='#ffcc00'>材料兑换</font>";
    for (auto _ : state) {
        d->OnScriptMsg({answer});
        benchmark::DoNotOptimize(d->m_resExchangeCells.size());
    }
    if (d->m_resExchangeCells.size() != size_t(kOffers)) state.SkipWithError("other offers");
}

void BM_ResCellsFromTemplate20(benchmark::State& state) {
    EventFolder folder;
    const auto d = exchangeWindow();
    const auto tpl = d->getPanel(ui::active::YunFestivalDialog::RES_TEMPLATE);
    const auto sheet = d->getTouchSheet(ui::active::YunFestivalDialog::RES_SHEET);
    const double w = tpl->width(), h = tpl->height();
    for (auto _ : state) {
        sheet->Clear(true);
        for (int i = 0; i < kOffers; ++i) {
            auto cell = std::make_shared<component::K3Panel>();
            cell->clone(tpl);
            for (const auto& [panel, id] : {std::pair{218, 8552}, std::pair{219, 7001}}) {
                auto item = std::make_shared<ui::item::itembox>(-999);
                item->setItemIdandCount(id, 5, 0, 0, 0);
                cell->getPanel(panel)->addChild(item);
            }
            cell->setX(double(i % 2) * (w + 24));
            cell->setY(double(i / 2) * (h + 10));
            sheet->addChild(cell);
        }
        benchmark::DoNotOptimize(sheet->getContentNumChild());
    }
}

constexpr int kLuckyResults = 50;

// The festival window with activity 16 (the lucky box) selected, its record format and the item
// of the results in the tables; the list emptied.
std::shared_ptr<ui::active::YunFestivalDialog> luckyWindow() {
    auto assets = starling::utils::AssetManager::getme();
    const std::string items = "id,name,type\r\n7002,强效金创药,3\r\n";
    assets->addByteArray("mydb_item_base_tbl", std::make_shared<rt::ByteArray>(items.data(), items.size()));
    mydb_gamecfg::Init_mydb_cfg();
    const auto texts = rt::encodeText("@node type=active id=16 str=<font color='#ffcc00'>%s</font> 开出 %s×%s\r\n", "gb2312");
    assets->addByteArray("string", std::make_shared<rt::ByteArray>(texts));
    starling::utils::BdfManager::resetGlobalString();
    starling::utils::BdfManager::setGlobalString("string");
    mydb_gamecfg::mydb_yunFestival_map = std::make_shared<starling::utils::HashMap>();
    rt::Value row = rt::Value::newObject();
    row.set("id", rt::Value("16"));
    row.set("name", rt::Value("幸运宝箱"));
    row.set("panelId", rt::Value("47"));
    row.set("op", rt::Value(""));
    row.set("hasDes", rt::Value("0"));
    mydb_gamecfg::mydb_yunFestival_map->put(rt::Value("16"), row);
    auto d = ui::active::YunFestivalDialog::getme();
    d->OnScriptMsg({"0+16"});
    return d;
}

void BM_LuckyResults50(benchmark::State& state) {
    EventFolder folder;
    const auto d = luckyWindow();
    const auto list = d->getListBox(ui::active::YunFestivalDialog::LUCKY_LIST);
    std::string answer = "16+1+今日已开启50次";
    for (int i = 0; i < kLuckyResults; ++i) answer += "+7002=" + std::to_string(i + 1);
    for (auto _ : state) {
        list->Clear(true);
        d->OnScriptMsg({answer});
        benchmark::DoNotOptimize(list->comCount());
    }
    if (list->comCount() != kLuckyResults) state.SkipWithError("other rows");
    starling::utils::BdfManager::resetGlobalString();
}

void BM_LuckyRowsDirect50(benchmark::State& state) {
    EventFolder folder;
    const auto d = luckyWindow();
    const auto list = d->getListBox(ui::active::YunFestivalDialog::LUCKY_LIST);
    std::vector<std::string> lines;
    for (int i = 0; i < kLuckyResults; ++i)
        lines.push_back("<font color='#ffcc00'></font> 开出 强效金创药×" + std::to_string(i + 1));
    for (auto _ : state) {
        list->Clear(true);
        for (const auto& line : lines) {
            const auto cell = std::dynamic_pointer_cast<ui::active::YunRecordCell>(list->Addcom());
            cell->setX(0);
            cell->setComTbl({ui::active::YunFestivalDialog::LUCKY_ROW_LABEL});
            cell->setContent(line);
        }
        benchmark::DoNotOptimize(list->comCount());
    }
    if (list->comCount() != kLuckyResults) state.SkipWithError("other rows");
    starling::utils::BdfManager::resetGlobalString();
}

// Five tier cells from the festival's template 160, their covers shown.
std::vector<std::shared_ptr<ui::active::YunRevelryCell>> revelryCells() {
    auto d = ui::active::YunFestivalDialog::getme();
    std::vector<std::shared_ptr<ui::active::YunRevelryCell>> cells;
    for (int i = 0; i < 5; ++i) {
        auto c = std::make_shared<ui::active::YunRevelryCell>(d->getPanel(160));
        c->setComTbl({161, 162, 163, 164}, i == 4);
        c->m_cCoverPanel->setVisible(true);
        cells.push_back(std::move(c));
    }
    return cells;
}

void BM_RevelryBlinkFrame5(benchmark::State& state) {
    EventFolder folder;
    const auto cells = revelryCells();
    for (auto _ : state) {
        for (const auto& c : cells) c->onEnterFrame();
        benchmark::DoNotOptimize(cells[0]->m_nAlpha);
    }
    for (const auto& c : cells) c->dispose();
}

void BM_FiveAlphasDirect(benchmark::State& state) {
    EventFolder folder;
    const auto cells = revelryCells();
    double alpha = 0;
    for (auto _ : state) {
        alpha = alpha >= 1 ? 0 : alpha + 0.08;
        for (const auto& c : cells) c->m_cCoverPanel->setAlpha(alpha);
        benchmark::DoNotOptimize(alpha);
    }
    for (const auto& c : cells) c->dispose();
}

constexpr int kRewards = 30;

// The celebration window with act 2 selected, and its answer of 30 rewards.
std::shared_ptr<ui::active::YunCelebrationDialog> celebrationWindow(std::string& answer) {
    mydb_gamecfg::mydb_yunCelebration_map = std::make_shared<starling::utils::HashMap>();
    rt::Value row = rt::Value::newObject();
    row.set("id", rt::Value("2"));
    row.set("name", rt::Value("登录有礼"));
    row.set("lua", rt::Value("kaifuqingdian_act2"));
    row.set("panelId", rt::Value("31"));
    mydb_gamecfg::mydb_yunCelebration_map->put(rt::Value("2"), row);
    ui::active::YunCelebrationDialog::m_generalData.clear();
    auto d = ui::active::YunCelebrationDialog::getme();
    d->OnScriptMsg({"0+2"});
    answer = "2+3+0";
    for (int i = 1; i <= kRewards; ++i) answer += "+k" + std::to_string(i) + "=" + std::to_string(i % 3);
    answer += "+登录有礼&每日登录即可领取奖励";
    for (int i = 1; i <= kRewards; ++i)
        answer += "+k" + std::to_string(i) + (i % 2 ? "-lq-" : "-gm-") + std::to_string(i) + "-礼包" + std::to_string(i) +
                  "-7001=1=0-7002=5=1";
    return d;
}

void BM_CelebrationRows30(benchmark::State& state) {
    EventFolder folder;
    std::string answer;
    const auto d = celebrationWindow(answer);
    for (auto _ : state) {
        d->clearGeneralCells("2");
        d->OnScriptMsg({answer});
        benchmark::DoNotOptimize(d->m_generalArrayCells.size());
    }
    if (d->m_generalArrayCells.at("2").size() != size_t(kRewards)) state.SkipWithError("other rows");
}

void BM_CelebrationRowsReused30(benchmark::State& state) {
    EventFolder folder;
    std::string answer;
    const auto d = celebrationWindow(answer);
    d->OnScriptMsg({answer});
    const auto first = d->m_generalArrayCells.at("2").front();
    for (auto _ : state) {
        d->OnScriptMsg({answer});
        benchmark::DoNotOptimize(d->m_generalArrayCells.size());
    }
    if (d->m_generalArrayCells.at("2").front() != first) state.SkipWithError("rows made again");
}

void BM_CbTemplateRows30(benchmark::State& state) {
    EventFolder folder;
    std::string answer;
    const auto d = celebrationWindow(answer);
    const auto tpl = d->getPanel(ui::active::YunCelebrationDialog::kRowTemplate);
    const auto sheet = d->getTouchSheet(ui::active::YunCelebrationDialog::kRewardSheet);
    for (auto _ : state) {
        sheet->Clear(true);
        for (int i = 0; i < kRewards; ++i) {
            auto cell = std::make_shared<component::K3Panel>();
            cell->clone(tpl);
            const auto items = cell->getPanel(27);
            for (const auto& [id, x] : {std::pair{7001, 0.0}, std::pair{7002, 78.0}}) {
                auto item = std::make_shared<ui::item::itembox>(-999);
                item->setItemIdandCount(id, 5, 0, 0, 0);
                item->setX(x);
                item->setScale(0.8);
                items->addChild(item);
            }
            cell->setY(4 + 127.0 * i);
            sheet->addChild(cell);
        }
        benchmark::DoNotOptimize(sheet->getContentNumChild());
    }
}

}  // namespace

BENCHMARK(BM_RevelryBlinkFrame5)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FiveAlphasDirect)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_LuckyResults50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LuckyRowsDirect50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CelebrationRows30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CbTemplateRows30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CelebrationRowsReused30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResExchangeGrid20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResCellsFromTemplate20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectEntryTab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectPlainTab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopRebuild12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopCellsFromTemplate12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopStatesOnly12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventList20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CloneTwentyRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventWindowBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDialogBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FestivalWindowBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFestivalDialogBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredSerWindowBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainHundredSerDialogBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeSerWindowBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMergeSerDialogBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MerchantRefreshBag90)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MerchantSetItem30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GiftStatesRedraw12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillItemsPlaceRows12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurntableSpin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointerRotations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExchangeRows10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemplateRows10)->Unit(benchmark::kMicrosecond);

// The treasure lottery on the shell's headless stage: the kit's layout "treasuredialog" in the
// application folder, its atlas, "ui_base" and the item icons in memory, the lottery's texts as
// the global text table, the kit's item table, the main player's money, the lottery's function
// open, and the script calls recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "Game/ShellFixture.h"
#include "component/K3Tab.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Trail.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureData.h"
#include "ui/treasure/treasuredialog.h"

namespace treasuretest {

using ui::treasure::treasureData;
using ui::treasure::treasuredialog;

// The lottery's texts, with the alert's captions, as the global text table.
inline void installTreasureTexts() {
    testsupport::installKitTexts({"treasure.json", "ui.json", "setting.json", "menus.json"});
}

// "<id>=<count>" entries for the items 7401, 7402, … (n of them).
inline std::vector<std::string> wins(int n, int from = 7401) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(std::to_string(from + i % 10) + "=" + std::to_string(i + 1));
    return out;
}

// The grid's children: the item cells and the empty panels, in order.
struct Grid {
    std::vector<std::shared_ptr<ui::item::itembox>> cells;
    int empty = 0;
};
inline Grid grid(const treasuredialog& d) {
    Grid g;
    const auto sheet = d.getTouchSheet(treasuredialog::kGrid);
    for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i) {
        const auto child = sheet->getContentChild(i);
        if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(child)) {
            g.cells.push_back(c);
        } else if (child && child->name() == "ima") {
            ++g.empty;
        }
    }
    return g;
}

class TreasureWindow : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_treasure", "itemicons", "ui_itemshowpanel"});
        // A tap on an item cell opens the item's detail panel, whose body-training line asks the
        // body training window.
        for (const char* layout : {"treasuredialog", "treasure2dialog", "itemshowpanel", "ui_lianti"})
            testsupport::installKitLayout(dir, layout);
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        installTreasureTexts();
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->set_m_dwMoney(880);
        ui::control::getme()->openBtnindexLst = {"4"};
        // The runtime clock is well past 0, as in a running client.
        stage.frame(10000);
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        if (auto d = treasuredialog::instance()) d->Close();
        if (auto d = ui::treasure::treasure2dialog::instance()) d->Close();
        if (auto t = treasureData::_self) t->disposedata();
        Shell::TearDown();
    }

    // The lottery as its opening check opens it, shown once its atlas is in memory.
    std::shared_ptr<treasuredialog> open() {
        EXPECT_TRUE(treasuredialog::checkOpen());
        auto d = treasuredialog::instance();
        EXPECT_TRUE(d);
        for (int i = 0; d && i < 100 && !d->stage(); ++i) stage.frame();
        return d;
    }
    // A finger's tap on the middle of a display object.
    void tap(const starling::display::DisplayObject& o) { tapAt(o.localToGlobal({o.width() / 2, o.height() / 2})); }
    void tapAt(const starling::geom::Point& p) {
        stage.touch(1, "began", p.x, p.y);
        stage.frame();
        stage.touch(1, "ended", p.x, p.y);
        stage.frame();
    }
    void selectPage(treasuredialog& d, int page) {
        d.getTab(treasuredialog::kTab)->setSelectIndex(page);
        stage.frame();
    }
    // The cells and empty panels the storage grid makes.
    rt::trail::Sink gridMade{treasuredialog::kGridTrail};
};

}  // namespace treasuretest

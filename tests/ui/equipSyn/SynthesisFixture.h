// The equipment synthesis window on the shell's headless stage: its layout and atlas, the item
// icons, the kit's item and synthesis tables and the window's texts, the player a warrior; the
// script calls the client sends are kept. Helpers fill the bag and open recipes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "StructDefines/stItem.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/bag.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/equipSyn/equipsyn1cell.h"
#include "ui/equipSyn/equipsyn2cell.h"
#include "ui/equipSyn/equipsyn3cell.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace synthesistest {

using ui::equipSyn::equipSynDialog;
using ui::equipSyn::equipsyn1cell;
using ui::equipSyn::equipsyn2cell;
using ui::equipSyn::equipsyn3cell;

// The kit's synthesis items (assets/tables/mydb_item_base_tbl.csv).
inline constexpr int kStone = 10120;      // material
inline constexpr int kRefineStone = 10121;
inline constexpr int kToken = 10122;      // the premium recipe's item
inline constexpr int kSword40 = 10130;    // equipment, wear level 40
inline constexpr int kHelmet45 = 10131;   // wear level 45
inline constexpr int kArmour50 = 10132;   // wear level 50
// Wear levels 40, 45 and 49 fall in tier 40 and 50 starts the next tier, so these four pieces
// stand on both sides of the limit a recipe for level 40 draws.
inline constexpr int kRing49 = 10133;     // wear level 49

// Tests fill the bag with carried() before they open a recipe, because the window counts the needs
// when it shows them. A later change of the bag is seen only after showneedequiplst or a reply
// that redraws the needs.
class SynthesisWindow : public shelltest::Shell {
protected:
    // The bag map and the kept calls are shared by the whole process, so each test starts by
    // emptying the one and switching on the other. The job is set before a window opens because
    // the product list leaves out recipes of other jobs.
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "itemicons", "ui_equipSyn"}, {"adobeblack"});
        testsupport::installKitLayout(dir, "ui_equipSyndialog");
        startGame();
        shelltest::loadTable(dir, "mydb_item_base_tbl", testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        shelltest::loadTable(dir, "clientdb_equip_syn", testsupport::hudKitSource("assets/tables/clientdb_equip_syn.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        testsupport::installKitTexts({"equipsyn.json"});
        Game::mainPlayer()->m_nJob = 1;
        ui::bag::m_cAllItemMap->clearItems();
        ui::lua::LuaScript::keepSentCalls(true);
    }
    // A test may end without a window, hence the check. The window is closed before the shell goes
    // down, while the stage it hangs on still exists.
    void TearDown() override {
        ui::lua::LuaScript::keepSentCalls(false);
        if (auto w = equipSynDialog::instance()) w->Close();
        Shell::TearDown();
    }

    // A bag item: base id, unique id (low word), count, strengthening and soul levels.
    static std::shared_ptr<StructDefines::stItem> carried(int base, uint32_t id, int count = 1, int streng = 0,
                                                          int soul = 0) {
        auto it = std::make_shared<StructDefines::stItem>();
        // The unique id is eight bytes, low byte first, and the upper four stay zero. For 0x501
        // the bytes begin 01 05 00 00, which id2() writes as 501_0.
        std::vector<uint8_t> bytes(8, 0);
        for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(id >> (8 * i));
        it->setI64ItemID(std::make_shared<rt::ByteArray>(bytes));
        it->dwBaseID = base;
        it->getbase();
        it->setCount(count);
        it->btStrengCount = streng;
        it->btSoulCount = soul;
        ui::bag::m_cAllItemMap->setItem(it);
        return it;
    }
    // The unique id text the window sends for a low word.
    static std::string id2(uint32_t id) {
        // The low word in hex, then the high word, which carried() leaves at zero: 21 becomes
        // 15_0. The longest text is eight digits, two characters and the terminator, so 16 bytes
        // are enough.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%x_0", id);
        return buf;
    }

    // Frames of 16 ms for that long.
    void run(int ms) {
        // The time is rounded up to whole frames: 240 gives 15 frames, while 100 gives 7 frames,
        // or 112 ms.
        for (int t = 0; t < ms; t += 16) stage.frame(16);
    }
    // The window shown, its opening tab chosen 100 ms later.
    std::shared_ptr<equipSynDialog> open() {
        auto w = equipSynDialog::getme();
        w->setVisible(true);
        // The window may need several frames before it is on the stage, so the wait comes first
        // and the 240 ms for the opening tab are counted from there.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return w->isVisible() && w->stage(); }, [&] { stage.frame(); });
        run(240);
        // ASSERT_TRUE needs a function returning void, so a failure here is recorded and the
        // caller still gets the window.
        EXPECT_TRUE(w->stage()) << "complete " << w->nComplete << " visible " << w->isVisible() << " parent "
                                << (w->parent() != nullptr);
        return w;
    }
    // The recipe of the kit's table with that product id.
    static mydb_gamecfg::Row recipe(int sid) {
        for (const auto& row : *mydb_gamecfg::mydb_equipsyn_Array)
            if (row->get("sid").toString() == std::to_string(sid)) return row;
        // The failure does not stop the test, so the caller must be ready for a null row.
        ADD_FAILURE() << "no recipe " << sid;
        return nullptr;
    }
    // A recipe row of the test's own.
    static mydb_gamecfg::Row row(const std::string& type, const std::string& needs, const std::string& shown,
                                 const std::string& count = "", const std::string& bagPick = "0",
                                 const std::string& first = "") {
        // The fields are texts, like those compared in recipe(). Product 10100 stands in group 2
        // of tab 3; several needs are joined with # and an amount follows =, as in 10122=10. A
        // needbag of 1 asks for picks by hand, 0 for the automatic pick.
        auto r = rt::DynamicObject::make();
        r->set("sid", rt::Value("10100"));
        r->set("ftype", rt::Value("2"));
        r->set("fftype", rt::Value("3"));
        r->set("needtype", rt::Value(type));
        r->set("needs", rt::Value(needs));
        r->set("showneeditem", rt::Value(shown));
        r->set("needcount", rt::Value(count));
        r->set("needbag", rt::Value(bagPick));
        r->set("firsttest", rt::Value(first));
        return r;
    }
    static std::vector<std::shared_ptr<equipsyn1cell>> groups(const equipSynDialog& w) {
        std::vector<std::shared_ptr<equipsyn1cell>> out;
        // A row of another type would stay in the list as null, so the size is the number of rows,
        // unlike products(), which drops such children.
        for (const auto& r : w.getListBox(equipSynDialog::kGroupList)->getAllChild())
            out.push_back(std::dynamic_pointer_cast<equipsyn1cell>(r));
        return out;
    }
    static std::vector<std::shared_ptr<equipsyn2cell>> products(const equipSynDialog& w) {
        std::vector<std::shared_ptr<equipsyn2cell>> out;
        const auto grid = w.getPanel(equipSynDialog::kGrid);
        // Child 0 of the grid is passed over, so index 0 of the result is the first product cell.
        for (int i = 1; i < grid->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<equipsyn2cell>(grid->getChildAt(i))) out.push_back(c);
        return out;
    }
    static std::vector<std::shared_ptr<equipsyn3cell>> needs(const equipSynDialog& w) {
        std::vector<std::shared_ptr<equipsyn3cell>> out;
        const auto holder = w.getPanel(equipSynDialog::kNeeds);
        for (int i = 0; i < holder->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<equipsyn3cell>(holder->getChildAt(i))) out.push_back(c);
        return out;
    }
    // The material grid's item boxes and empty places, in order.
    static std::vector<std::shared_ptr<starling::display::DisplayObject>> places(const equipSynDialog& w) {
        std::vector<std::shared_ptr<starling::display::DisplayObject>> out;
        if (!w.movp) return out;
        for (int i = 0; i < w.movp->numChildren(); ++i) out.push_back(w.movp->getChildAt(i));
        return out;
    }
    static std::shared_ptr<ui::item::itembox> box(const equipSynDialog& w, int i) {
        // Null means that the place exists but holds no item box. An index past the last place, or
        // a window without a material grid, throws std::out_of_range instead.
        return std::dynamic_pointer_cast<ui::item::itembox>(places(w).at(size_t(i)));
    }
    static void tap(const std::shared_ptr<starling::display::DisplayObject>& target) {
        // The event goes straight to the object and bubbles from there. No hit test is made, so a
        // covered or hidden target reacts too; the target must not be null.
        target->dispatchEvent(std::make_shared<starling::events::Event>(starling::events::Event::TRIGGERED, true));
    }
    static void synthesise(equipSynDialog& w) {
        // The handler is called directly, so the state of the button plays no part in the result.
        rt::Event e("triggered");
        w.onSYNSure(e);
    }
    static std::vector<std::string> calls() { return testsupport::sentScriptCalls(); }
    static void clearCalls() { testsupport::forgetScriptCalls(); }
    static const std::vector<std::string>& notices() { return testsupport::shownNotices(); }
    static std::string text(int n) { return starling::utils::BdfManager::globalText("system", n); }
    static std::string countOf(const equipsyn3cell& c) { return c.ibo ? c.ibo->countText() : std::string(); }
    // A cell whose mark was never made counts as not lacking, so a test for a lacking need also
    // proves that the mark exists.
    static bool lacking(const equipsyn3cell& c) { return c.nohavelab && c.nohavelab->visible(); }
    static bool hinted(const equipsyn3cell& c) { return c.ptlab && c.ptlab->visible(); }
};

}  // namespace synthesistest

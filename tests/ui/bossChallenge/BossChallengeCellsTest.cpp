// The boss challenge window's rows built from the templates of its kit layout: boss rows with
// their places and selection, place rows that walk and close the window, shop rows with their
// currency pictures and purchase calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Component.h"
#include "component/K3Label.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/bossChallenge/BossFixture.h"
#include "ui/bossChallenge/bossChallengeBuyitemcell.h"
#include "ui/bossChallenge/bossChallengeCell.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/bossChallenge/bossgotocell.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::bossChallenge::bossChallengeBuyitemcell;
using ui::bossChallenge::bossChallengeCell;
using ui::bossChallenge::bossChallengeDialog;
using ui::bossChallenge::bossgotocell;

// Two monsters named "魔王_..." share a row; 303 has a name of its own; 404 has no table row.
const std::string kMonsters =
    "monid,name,level,dressid,faceid,dropid\n"
    "101,魔王_甲,30,20,21,d1\n"
    "102,魔王_乙,40,20,21,d1\n"
    "303,火龙,50,26,21,d1\n";
// A place is looked up by boss and map together, so 101 on map 5 is found and 101 on map 9 is not.
// realmapid and mapid are equal in every row, so these cases can't tell which of the two the code
// reads.
const std::string kBosses =
    "monid,realmapid,mapid,X,Y,mapName,dressid,anchorX,anchorY,scale\n"
    "101,5,5,30,40,矿洞,20,,,\n"
    "102,6,6,7,8,沙漠,20,,,\n"
    "303,3001,3001,1,1,王城,26,,,\n";

// Keeps one open window, whose panels serve as row templates, and one bare container that stands
// in for the window's list. Rows added to the container hear the events dispatched on it, which is
// how they gather places and give up their selection.
class BossCells : public bosstest::BossShell {
protected:
    void SetUp() override {
        Shell::SetUp();
        startKit(kMonsters, kBosses, false);
        window = bossChallengeDialog::getme();
        window->setVisible(true);
        testsupport::forgetScriptCalls();  // the window's own list call
        container = std::make_shared<component::K3Component>();
    }

    // A world-boss record as the window makes it.
    static rt::Value record(int bid, int bcd, int bxx) {
        // bcd and bxx come back as the handler's second and third arguments: record(101, 0, 5)
        // yields "101|0|5|" and then the places. A monster without a table row gets an empty
        // object as data, so the field is an object in either case.
        rt::Value r = rt::Value::newObject();
        r.set("bid", rt::Value(bid));
        r.set("bcd", rt::Value(bcd));
        r.set("bxx", rt::Value(bxx));
        rt::Value row = mydb_gamecfg::mydb_monster_data_get(bid);
        r.set("data", row.isObject() ? row : rt::Value::newObject());
        return r;
    }
    // A boss row in the container, with a handler that keeps its calls as text.
    std::shared_ptr<bossChallengeCell> bossRow(int id, const rt::Value& rec) {
        // The row joins the container before addevents, because the events it answers are
        // dispatched on that container. The handler is set after setInfo and before any tap, since
        // a row without one ignores taps.
        auto row = std::make_shared<bossChallengeCell>(window->getPanel(34));
        row->setInfo(id, rec);
        row->handle = rt::fn(window.get(), [this](int bid, const rt::Value& cds, const rt::Value& map,
                                                  const rt::Value& places) {
            // An undefined cds marks a call with the id alone, as a private row makes it; the text
            // is then just "102", without separators.
            std::string s = std::to_string(bid);
            if (!cds.isUndefined()) s += "|" + cds.toString() + "|" + map.toString() + "|" + places.toString();
            handled.push_back(s);
        });
        container->addChild(row);
        row->addevents();
        return row;
    }
    // Offers a further place to the rows in the container, and each row decides by its boss name
    // whether to take it. The event does not bubble, so it stays at the container.
    void addPlace(int id, const rt::Value& rec) {
        rt::Value data = rt::Value::newObject();
        data.set("id", rt::Value(id));
        data.set("data", rec);
        container->dispatchEventWith(bossChallengeCell::kAddBossFresh, false, data);
    }
    // Dispatches the button's event directly, without a touch, so whether the button is touchable
    // plays no part in the outcome.
    static void tap(component::K3Button& b) { b.dispatchEventWith("triggered"); }

    std::shared_ptr<bossChallengeDialog> window;
    std::shared_ptr<component::K3Component> container;
    // One entry for each handler call, in call order, so a comparison with the whole list also
    // proves that no extra call was made.
    std::vector<std::string> handled;
};

TEST_F(BossCells, OneRowGathersThePlacesOfABossName) {
    const auto row = bossRow(101, record(101, 0, 5));
    // The shown name is the part before the underscore: "魔王_甲" and "魔王_乙" both become "魔王", which
    // is what lets 102 join the row of 101.
    EXPECT_EQ(row->_name, "魔王");
    EXPECT_EQ(row->m_cBtn->text(), "魔王");
    addPlace(102, record(102, 600, 6));   // the same name on another map
    addPlace(303, record(303, 0, 3001));  // another name: not this row's
    // The row's own place comes first and added ones follow, each as a travel command, a "$" and
    // the map's name.
    EXPECT_EQ(row->gotolst, (std::vector<std::string>{"findpoint`5`30`40$矿洞", "findpoint`6`7`8$沙漠"}));
    row->getHandleCall();
    // The places are joined with commas into the last argument. The 0 and 5 are still those of the
    // row's own record; the 600 and 6 of boss 102 do not replace them.
    EXPECT_EQ(handled, (std::vector<std::string>{"101|0|5|findpoint`5`30`40$矿洞,findpoint`6`7`8$沙漠"}));
    // Calling the handler through getHandleCall does not select the row, unlike a tap.
    EXPECT_FALSE(row->selected());
}

TEST_F(BossCells, ARowOfARealmMapAndAPrivateRow) {
    const auto realm = bossRow(303, record(303, 0, 3001));
    // Map 3001 gives a findnpc command, and the table's coordinates 1,1 do not appear in it.
    EXPECT_EQ(realm->places(), "findnpc`95`0`0`$王城");
    // A boss and map the boss table lacks: an empty place entry.
    const auto unknown = bossRow(101, record(101, 0, 9));
    // The list holds one empty string here, which differs from the private row below, whose list
    // has no entry.
    EXPECT_EQ(unknown->gotolst, std::vector<std::string>{""});
    // A private boss: no record, no places, the handler gets the id alone.
    const auto priv = bossRow(102, rt::Value::null());
    EXPECT_TRUE(priv->gotolst.empty());
    EXPECT_TRUE(priv->_bossdata.isNull());
    tap(*priv->m_cBtn);
    EXPECT_EQ(handled.back(), "102");
}

TEST_F(BossCells, ATapLeavesOnlyTheTappedRowSelected) {
    std::vector<std::shared_ptr<bossChallengeCell>> rows = {bossRow(101, rt::Value::null()),
                                                            bossRow(102, rt::Value::null()),
                                                            bossRow(303, rt::Value::null())};
    // valueselect marks the row without calling the handler: the list checked after the tap holds
    // only the tapped row's "102".
    rows[0]->valueselect();
    tap(*rows[1]->m_cBtn);
    EXPECT_EQ(handled, std::vector<std::string>{"102"});
    EXPECT_FALSE(rows[0]->selected());
    EXPECT_TRUE(rows[1]->selected());
    EXPECT_FALSE(rows[2]->selected());

    // Without a handler a tap does nothing, not even select.
    rows[2]->handle = rt::Function();
    tap(*rows[2]->m_cBtn);
    EXPECT_FALSE(rows[2]->selected());
    // The ignored tap does not clear the other rows either, so the earlier selection stays.
    EXPECT_TRUE(rows[1]->selected());
}

TEST_F(BossCells, ARowGoneStopsListeningToItsContainer) {
    const auto row = bossRow(101, record(101, 0, 5));
    // The local pointer keeps the disposed row readable. Boss 102 shares its name, so a row still
    // listening would grow to two places.
    row->dispose();
    addPlace(102, record(102, 600, 6));
    container->dispatchEventWith(bossChallengeCell::kCloseAllSelected, false, rt::Value(5));
    EXPECT_EQ(row->gotolst.size(), 1u);
}

TEST_F(BossCells, APlaceRowWalksThereAndClosesTheWindow) {
    struct Case {
        bool usable;
        std::string command;
        int playerMap;
        bool closes;
        std::string travel;
    } cases[] = {
        {true, "findpoint`6`7`8", 5, true, "findpoint`6`7`8"},  // elsewhere: go there, then close
        {true, "findpoint`6`7`8", 6, true, ""},                 // on the boss's map already: close only
        {false, "findpoint`6`7`8", 5, false, ""},               // not usable
        {true, "", 5, false, ""},                               // no command
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + (c.usable ? " usable" : " not usable") + " on " + std::to_string(c.playerMap));
        auto d = bossChallengeDialog::getme();
        d->setVisible(true);
        // The row compares this map with the player's: 6 against 5 sends the travel command, 6
        // against 6 only closes the window.
        d->curTmpMapid = 6;
        gamemap::getme()->m_nMapID = c.playerMap;
        // Cleared for each case, so that a command left by the previous one can't pass for this
        // one's.
        ui::lua::LuaScript::flynpc.clear();
        const auto row = std::make_shared<bossgotocell>(d->getPanel(120));
        row->settext("沙漠");
        row->setdata(c.command);
        row->setbtnshow(c.usable);
        // The event reaches the row even when it was set as not usable, so the refusal has to come
        // from the row's own handling and not from the button being untouchable.
        row->m_cBtn->dispatchEventWith("triggered");
        EXPECT_EQ(!bossChallengeDialog::instance(), c.closes);
        EXPECT_EQ(ui::lua::LuaScript::flynpc, c.travel);
        // A refused tap leaves the window open; closing it lets the next case start with a new
        // one.
        if (auto open = bossChallengeDialog::instance()) open->Close();
    }
    window.reset();
}

TEST_F(BossCells, APlaceRowShowsWhetherItCanBeUsed) {
    const auto row = std::make_shared<bossgotocell>(window->getPanel(120));
    row->settext("矿洞");
    row->setbtnshow(true);
    EXPECT_EQ(row->m_cName->x(), 6);
    EXPECT_EQ(row->m_cName->text(), "矿洞（前往）");
    // The suffix belongs to the usable state only: the plain text is kept and returns when the row
    // is switched off.
    EXPECT_TRUE(row->m_cBtn->touchable());
    // The last child is drawn on top, so the name must come after the button to stay visible over
    // it.
    EXPECT_EQ(row->getChildAt(row->numChildren() - 1), row->m_cName);
    row->setbtnshow(false);
    EXPECT_EQ(row->m_cName->x(), 0);
    EXPECT_EQ(row->m_cName->text(), "矿洞");
    EXPECT_FALSE(row->m_cBtn->touchable());

    // A tap after the window is gone does nothing.
    row->setbtnshow(true);
    row->setdata("findpoint`6`7`8");
    window->Close();
    window.reset();
    gamemap::getme()->m_nMapID = 5;
    ui::lua::LuaScript::flynpc.clear();
    row->m_cBtn->dispatchEventWith("triggered");
    EXPECT_FALSE(bossChallengeDialog::instance());
    EXPECT_EQ(ui::lua::LuaScript::flynpc, "");
}

TEST_F(BossCells, ShopRowsByCostType) {
    struct Case {
        int costType;
        std::string image;
        // The call's number is the item id followed by one digit, 1 for cost type 2 and 2 for cost
        // type 3: item 18 gives 181 and 182. The other types listed send nothing.
        std::vector<std::string> calls;
    } cases[] = {
        {0, "boss_pic_texj", {}},
        {1, "boss_pic_texxx", {}},
        {2, "boss_pic_texk", {"goumai_sys,181()"}},
        {3, "boss_pic_texyy", {"goumai_sys,182()"}},
        {9, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.costType);
        EXPECT_EQ(bossChallengeBuyitemcell::currencyImage(c.costType), c.image);
        rt::Value rec = rt::Value::newObject();
        rec.set("dwItemid", rt::Value(18));
        rec.set("btCostType", rt::Value(c.costType));
        rec.set("dwPrices", rt::Value(250));
        const auto row = std::make_shared<bossChallengeBuyitemcell>(window->getPanel(98));
        row->setInfo(rec);
        EXPECT_EQ(row->getLabel(103)->text(), "250");
        ASSERT_TRUE(row->m_cItem);
        EXPECT_EQ(row->m_cItem->m_nItemId, 18);
        EXPECT_FALSE(row->m_cItem->isShowOpera);
        // Drops earlier calls, so the comparison sees only what this tap sends.
        testsupport::forgetScriptCalls();
        row->getButton(102)->dispatchEventWith("triggered");
        EXPECT_EQ(testsupport::sentScriptCalls(), c.calls);
    }
}

TEST_F(BossCells, AShopRowOfAnUnknownItemKeepsTheTemplateName) {
    const auto tplName = window->getPanel(98)->getLabel(101)->text();
    rt::Value rec = rt::Value::newObject();
    rec.set("dwItemid", rt::Value(987654));
    rec.set("btCostType", rt::Value(2));
    rec.set("dwPrices", rt::Value(5));
    const auto row = std::make_shared<bossChallengeBuyitemcell>(window->getPanel(98));
    row->setInfo(rec);
    // Only the name falls back to the template's text; the price is still filled in and the
    // purchase still goes out, with id 987654 and digit 1 giving 9876541.
    EXPECT_EQ(row->getLabel(101)->text(), tplName);
    EXPECT_EQ(row->getLabel(103)->text(), "5");
    row->getButton(102)->dispatchEventWith("triggered");
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>{"goumai_sys,9876541()"});
}

}  // namespace

// The demon ornament window's identify page on the headless stage with the kit's layout, atlas,
// texts and tables: the worn and carried lists in one grid, picks into the slot and their pause,
// the identify request, refreshes of one item, reply 2's materials and property text, and the
// cells the window holds aside when it goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItemLocationNew.h"
#include "component/K3Animation.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "ui/character/characterDialog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/moshi/MoshiFixture.h"

namespace {

using namespace moshitest;
using starling::utils::BdfManager;
using ItemPtr = std::shared_ptr<StructDefines::stItem>;

std::vector<std::string> sentIdentify() {
    std::vector<std::string> out;
    for (const auto& c : ui::lua::LuaScript::sentCalls())
        if (c.text.rfind("MoShiZhuangBeiJianDing(", 0) == 0) out.push_back(c.text);
    return out;
}

// Rich text as a label keeps it: font sizes scaled to the stage.
std::string shownHtml(const std::string& html) {
    return component::K3Label::scaleFontSizes(html, starling::core::Starling::current()->contentScaleFactor());
}

std::string typeName(int n) { return BdfManager::globalText("moshi_type", n); }
std::string nameFont(const std::string& name) { return "<font size='22' color='#ffffcc'>" + name; }
std::string valueFont(const std::string& value) { return ": <font size='22' color='#74e60e'>" + value + "</font>"; }

class MoshiIdentify : public MoshiWindow {
protected:
    void SetUp() override {
        MoshiWindow::SetUp();
        loadKit({"itemicons"});
        ui::character::characterDialog::getEquipArr()->clearItems();
    }
    void TearDown() override {
        ui::character::characterDialog::getEquipArr()->clearItems();
        MoshiWindow::TearDown();
    }
    // A carried item with its item base.
    static ItemPtr carried(int base, uint32_t id) {
        auto item = bagItem(base, 1, id);
        item->getbase();
        return item;
    }
    // A worn item at the location index.
    static ItemPtr worn(int base, uint32_t id, int index) {
        auto item = bagItem(base, 1, id);
        ui::bag::m_cAllItemMap->removeItem(ui::item::itemboxContainerPanel::idText(*item));
        item->getbase();
        item->location = std::make_shared<StructDefines::stItemLocationNew>(1, 0, index);
        ui::character::characterDialog::getEquipArr()->setItem(item);
        return item;
    }
    // The window open on the identify page.
    std::shared_ptr<Moshi> identifyPage() {
        auto w = open();
        w->getTab(Moshi::kTab)->setSelectIndex(1);
        return w;
    }
    static std::vector<std::shared_ptr<ui::item::itembox>> boxes(const Moshi& w) {
        std::vector<std::shared_ptr<ui::item::itembox>> out;
        for (int i = 0; i < w.gridCount(); ++i) out.push_back(w.gridBox(i));
        return out;
    }
    // The base ids shown, up to the first empty cell.
    static std::vector<int> shown(const Moshi& w) {
        std::vector<int> out;
        for (const auto& b : boxes(w)) {
            if (!b->hasItem()) break;
            out.push_back(b->getStitem()->dwBaseID);
        }
        return out;
    }
    static bool marked(const ui::item::itembox& b) { return b.selectMark() && b.selectMark()->parent(); }
    static void tab(Moshi& w, int id) { w.getTabButton(id)->onClick(); }
};

TEST_F(MoshiIdentify, WornAndCarriedListsShareTheGrid) {
    const auto helmet = worn(5003, 0x31, 20);
    worn(7900, 0x32, 15);  // the location-15 piece is never listed
    const auto heart = worn(7900, 0x33, 22);
    worn(5, 0x34, 0);  // not an ornament
    const auto c1 = carried(7900, 0x41);
    carried(7901, 0x42);  // subtype 22, not equipment
    carried(7902, 0x43);  // equipment of subtype 19
    const auto c2 = carried(205, 0x44);

    auto w = identifyPage();
    ASSERT_TRUE(w->m_cTouchSheet);
    // The page reset showed the worn list: 32 cells, the rest held aside.
    EXPECT_EQ(w->gridCount(), Moshi::HERO_COUNT);
    ASSERT_EQ(w->m_removeItems.size(), 28u);
    EXPECT_EQ(shown(*w), (std::vector<int>{5003, 7900}));
    EXPECT_EQ(*w->tmp_bagEqLocals, (std::vector<std::string>{helmet->getItemId2(), heart->getItemId2()}));
    EXPECT_EQ(w->bagtmptype, 0);
    const auto aside = w->m_removeItems;

    // The carried list: the held cells come back after cell 31 in their order, all visible.
    tab(*w, Moshi::kCarriedTab);
    ASSERT_EQ(w->gridCount(), 60);
    EXPECT_TRUE(w->m_removeItems.empty());
    for (int i = 0; i < 28; ++i) EXPECT_EQ(w->m_cTouchSheet->getContentChild(32 + i), aside[i]) << i;
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(w->m_cTouchSheet->getContentChild(i)->visible()) << i;
    EXPECT_EQ(shown(*w), (std::vector<int>{7900, 205}));
    EXPECT_EQ(*w->tmp_bagEqLocals, (std::vector<std::string>{c1->getItemId2(), c2->getItemId2()}));
    EXPECT_EQ(w->bagtmptype, 1);
    EXPECT_EQ(w->getTabButton(Moshi::kCarriedTab)->state(), "down");
    EXPECT_EQ(w->getTabButton(Moshi::kWornTab)->state(), "up");
    // Cell 59 sits in row 14, column 3.
    const auto last = w->m_cTouchSheet->getContentChild(59);
    EXPECT_EQ(last->x(), 3 * 101);
    EXPECT_EQ(last->y(), 14 * 97);

    // The worn list after the carried one: the same cells leave again, the old items are gone.
    tab(*w, Moshi::kWornTab);
    EXPECT_EQ(w->gridCount(), 32);
    EXPECT_EQ(w->m_removeItems, aside);
    EXPECT_EQ(shown(*w), (std::vector<int>{5003, 7900}));
    EXPECT_FALSE(w->gridBox(2)->hasItem());
}

TEST_F(MoshiIdentify, PicksWaitAndTheIdentifyButtonNeedsTheSlot) {
    const auto a = carried(7900, 0x41);
    const auto b = carried(205, 0x44);
    auto w = identifyPage();
    tab(*w, Moshi::kCarriedTab);
    const std::string id2 = a->getItemId2();

    // An empty slot sends nothing.
    w->getButton(Moshi::kIdentifyBtn)->onClick();
    EXPECT_TRUE(sentIdentify().empty());

    w->setItemBaseMsg(a);
    EXPECT_EQ(sentIdentify(), std::vector<std::string>{"MoShiZhuangBeiJianDing(Moshi`2," + id2 + ",0)"});
    EXPECT_EQ(w->m_cJianDing->getStitem()->getItemId2(), id2);
    EXPECT_EQ(w->m_cCurSelectedItemID2, id2);
    EXPECT_TRUE(marked(*w->gridBox(0)));
    EXPECT_FALSE(marked(*w->gridBox(1)));

    struct Pick {
        int afterMs;
        bool accepted;
    };
    // 1 s after the first pick: refused; 1.5 s after it: taken.
    for (const Pick& p : {Pick{1000, false}, Pick{500, true}}) {
        SCOPED_TRACE(p.afterMs);
        stage.frame(p.afterMs);
        const size_t before = sentIdentify().size();
        w->setItemBaseMsg(b);
        EXPECT_EQ(sentIdentify().size(), before + (p.accepted ? 1 : 0));
        EXPECT_EQ(w->m_cJianDing->getStitem()->dwBaseID, p.accepted ? 205 : 7900);
        if (!p.accepted) {
            EXPECT_EQ(notices().back(), BdfManager::globalText("xilian_str", 4));
        }
    }
    EXPECT_FALSE(marked(*w->gridBox(0)));
    EXPECT_TRUE(marked(*w->gridBox(1)));

    // The mark follows the slot's item across the lists, until the page is reset.
    tab(*w, Moshi::kWornTab);
    tab(*w, Moshi::kCarriedTab);
    EXPECT_TRUE(marked(*w->gridBox(1)));

    stage.frame(1500);
    w->getButton(Moshi::kIdentifyBtn)->onClick();
    EXPECT_EQ(sentIdentify().back(), "MoShiZhuangBeiJianDing(Moshi`2," + b->getItemId2() + ",1)");
    w->getTab(Moshi::kTab)->setSelectIndex(0);
    w->getTab(Moshi::kTab)->setSelectIndex(1);
    EXPECT_FALSE(w->m_cJianDing->hasItem());
    EXPECT_TRUE(w->m_cCurSelectedItemID2.empty());
}

TEST_F(MoshiIdentify, RefreshOfOneItem) {
    // Before the page exists the item handler's call does nothing.
    {
        auto w = open();
        w->RefbagItem_single(carried(205, 0x50));
        EXPECT_FALSE(w->tmp_bagEqLocals);
        EXPECT_FALSE(w->m_cJianDing->hasItem());
        w->Close();
        ui::bag::m_cAllItemMap->clearItems();
    }
    const auto listed = carried(7900, 0x41);
    auto w = identifyPage();
    tab(*w, Moshi::kCarriedTab);

    auto changed = std::make_shared<StructDefines::stItem>();
    changed->cloneitem(*listed);
    changed->setCount(7);
    auto other = carried(205, 0x60);  // carried after the list was made: not listed
    struct Case {
        const char* what;
        ItemPtr item;
        bool refreshed;
    };
    for (const Case& c : {Case{"unlisted", other, false}, Case{"listed", changed, true}}) {
        SCOPED_TRACE(c.what);
        w->RefbagItem_single(c.item);
        EXPECT_EQ(w->gridBox(0)->getStitem()->count(), c.refreshed ? 7 : 1);
        EXPECT_EQ(w->m_cJianDing->hasItem(), c.refreshed);
        EXPECT_FALSE(w->gridBox(1)->hasItem());
    }
    EXPECT_EQ(w->m_cJianDing->getStitem()->getItemId2(), listed->getItemId2());
}

TEST_F(MoshiIdentify, ClosingDisposesTheCellsHeldAside) {
    auto w = identifyPage();
    ASSERT_EQ(w->m_removeItems.size(), 28u);
    std::vector<std::weak_ptr<component::K3Component>> aside(w->m_removeItems.begin(), w->m_removeItems.end());
    w->onClose();
    EXPECT_TRUE(w->m_removeItems.empty());
    for (const auto& weak : aside) {
        const auto c = weak.lock();
        EXPECT_TRUE(!c || c->isDisposed());
    }
}

TEST_F(MoshiIdentify, PropertyLinesAreRankedPairedAndScaled) {
    auto w = identifyPage();
    struct Case {
        const char* what;
        std::vector<std::string> entries;
        std::string text;
    };
    const std::string n = "</font>";
    const std::vector<Case> cases{
        {"ranked, paired, percent",
         {"3=120", "4=80", "22=250", "1=5000"},
         nameFont(typeName(1)) + valueFont("5000") + n + "<br>" + nameFont(typeName(3)) + valueFont("80-120") + n +
             "<br>" + nameFont(typeName(22)) + valueFont("2.5%") + n},
        {"whole percent", {"25=300"}, nameFont(typeName(25)) + valueFont("3%") + n},
        {"first of a pair alone", {"5=40"}, nameFont(typeName(5)) + valueFont("40") + n},
        {"second of a pair alone", {"6=40"}, ""},
        {"name only", {"38=2"}, nameFont(typeName(382)) + n},
        {"value 0", {"9=0"}, nameFont(typeName(9)) + n},
        {"empty entry", {""}, nameFont(typeName(0)) + n},
        {"unknown key, digits first", {"99x=7y"}, nameFont("") + valueFont("7") + n},
        {"unranked after the ranked", {"26=5", "38=1", "1=2"},
         nameFont(typeName(1)) + valueFont("2") + n + "<br>" + nameFont(typeName(381)) + n + "<br>" +
             nameFont(typeName(26)) + valueFont("5") + n},
        // The name's number worked out in 64 bits: past the int it names no text.
        {"name number past the int", {"38=2147483647"}, nameFont("") + n},
        {"name number below the int", {"38=-2147483648"}, nameFont("") + n},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(w->propertyText(c.entries), c.text);
    }
    EXPECT_FALSE(typeName(382).empty());
    EXPECT_EQ(w->portpSortFun(3, 1), 1);
    EXPECT_EQ(w->portpSortFun(1, 3), -1);
    EXPECT_EQ(w->portpSortFun(99, 1), -1);
    EXPECT_EQ(w->portpSortFun(1, 99), -1);
}

TEST_F(MoshiIdentify, ReplyTwoFillsMaterialsAndListsAndPlaysOnSuccess) {
    auto w = identifyPage();
    auto anim = w->getAnimation(Moshi::kIdentifyAnim);
    const auto label = [&](int id) { return w->getLabel(id)->text(); };
    const std::string stone = mydb_gamecfg::mydb_item_base_map_get(5001)->showname();
    const std::string blank = mydb_gamecfg::mydb_item_base_map_get(5003)->showname();
    struct Case {
        const char* reply;
        std::string list1;
        std::string list2;
        bool plays;
    };
    const std::string n = "</font>";
    const std::vector<Case> cases{
        {"2+5001-2-9+5003-1-0+1=5000-38=2+9=4+0", nameFont(typeName(1)) + valueFont("5000") + n + "<br>" +
                                                     nameFont(typeName(382)) + n,
         nameFont(typeName(9)) + valueFont("4") + n, false},
        {"2+5001-2-9+5003-1-0+1=10+", nameFont(typeName(1)) + valueFont("10") + n, nameFont(typeName(0)) + n, false},
        {"2+5001-2-9+5003-1-0+1=10", nameFont(typeName(1)) + valueFont("10") + n, nameFont(typeName(0)) + n, false},
        {"2+5001-2-9+5003-1-0++9=4+1", "", "", false},
        {"2+5001-2-9+5003-1-0+1=10+9=4+1", nameFont(typeName(1)) + valueFont("10") + n,
         nameFont(typeName(9)) + valueFont("4") + n, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        w->OnScriptMsg({c.reply});
        EXPECT_EQ(label(37), "消耗" + stone + ":");
        EXPECT_EQ(label(40), "拥有" + stone + ":");
        EXPECT_EQ(label(45), "2");
        EXPECT_EQ(label(47), "9");
        EXPECT_EQ(label(41), "消耗" + blank + ":");
        EXPECT_EQ(label(39), "拥有" + blank + ":");
        EXPECT_EQ(label(46), "1");
        EXPECT_EQ(label(48), "0");
        EXPECT_EQ(label(60), shownHtml(c.list1));
        EXPECT_EQ(label(62), shownHtml(c.list2));
        EXPECT_EQ(anim->visible(), c.plays);
        if (c.plays) {
            EXPECT_TRUE(anim->running());
        }
    }
    // A list of a thousand entries shows its first forty lines.
    std::string many = "2+5001-2-9+5003-1-0+";
    for (int i = 0; i < 1000; ++i) many += (i ? "-" : "") + std::string("1=5");
    w->OnScriptMsg({many});
    const std::string shown = label(60);
    size_t lines = 1;
    for (size_t at = shown.find("<br>"); at != std::string::npos; at = shown.find("<br>", at + 1)) ++lines;
    EXPECT_EQ(lines, Moshi::kMaxPropertyLines);
    // Broken replies fill what they can.
    for (const char* reply : {"2", "2+", "2+x-y", "2+-+-+=+=-=+1"}) {
        SCOPED_TRACE(reply);
        w->OnScriptMsg({reply});
        EXPECT_EQ(label(37), "消耗:");
    }
}

}  // namespace

namespace {

using MoshiIdentifyScreenshot = MoshiIdentify;

// The carried list with the slot's ornament marked and both property lists filled.
TEST_F(MoshiIdentifyScreenshot, CarriedListWithAMarkedCell) {
    carried(7900, 0x41);
    const auto picked = carried(205, 0x44);
    carried(5003, 0x45);
    auto w = identifyPage();
    tab(*w, Moshi::kCarriedTab);
    w->setItemBaseMsg(picked);
    w->OnScriptMsg({"2+5001-2-9+5003-1-0+1=5000-3=120-4=80-22=250+38=2-9=4+0"});
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("moshi_identify_carried"));
}

}  // namespace

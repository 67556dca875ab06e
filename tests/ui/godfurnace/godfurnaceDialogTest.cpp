// The divine furnace window on the headless stage with the kit's layout and texts: opening as the
// furnace button does, the tabs and their requests, the server's replies through the script
// bridge (the track counts as a view of the track read), the upgrade markers, the press gap on
// the fake clock, the help panel, the closed tabs, the fragment list and closing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "component/K3Button.h"
#include "component/K3ListBox.h"
#include "nlohmann/json.hpp"
#include "rt/Array.h"
#include "support/starling/HeadlessStage.h"
#include "ui/PressGap.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/item/itemshowpanel.h"
#include "ui/mall/MallAllDatas.h"

namespace {

using furnacetest::Furnace;
using ui::godfurnace::debrispanel;
using ui::godfurnace::godfurnaceDialog;

const std::string kSys1 = "shuxingxitong_minabandakai(godfurnaceDialog`1,1)";
const std::string kMarks = "shuxingxitong_huoqukeshengji(godfurnaceDialog`5)";
const std::string kDots = "shifouyoujianglingqu(control`21,1)";

// Counts the display objects below one.
int displayCount(const starling::display::DisplayObject& o) {
    int n = 1;
    if (const auto* c = dynamic_cast<const starling::display::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) n += displayCount(*c->getChildAt(i));
    return n;
}

TEST_F(Furnace, TheButtonOpensTheWindowCentredBehindTheCoverAndAsksForSystemOneAndTheMarkers) {
    auto hud = ui::control::getme();
    rt::Event e("triggered");
    hud->openBtnindexLst = {"5"};
    hud->onGodShield(e);
    EXPECT_FALSE(godfurnaceDialog::instance()) << "the key 29 is not open";
    EXPECT_FALSE(ui::control::showBGPanel);

    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_EQ(d->x(), static_cast<int>(Kelb_Main::StageWidth / 2.0 - d->width() / 2));
    EXPECT_EQ(d->y(), static_cast<int>(Kelb_Main::StageHeight / 2.0 - d->height() / 2));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(calls(), (std::vector<std::string>{kSys1, kMarks}));
    // Tab 0 of a warrior: the track "godfun" 3, sorted.
    EXPECT_EQ(d->m_cItemArr3, track(6300));
    EXPECT_EQ(d->m_nSystemType, 1);
    EXPECT_EQ(d->getLabel(godfurnaceDialog::kTitleLabel)->text(), text("godFurnace", 0));
    EXPECT_EQ(d->m_cUpBtn->getRecordID(), 33);
    EXPECT_FALSE(d->m_cBuyPanel->visible());
}

TEST_F(Furnace, TheTracksAreReadSortedAndTabZeroFollowsTheJob) {
    struct Case {
        int job;
        std::vector<int> tab0;
    };
    for (const Case& c : {Case{1, track(6300)}, Case{2, track(6400)}, Case{3, track(6500)}, Case{0, {}}, Case{4, {}}}) {
        SCOPED_TRACE(c.job);
        Game::mainPlayer()->m_nJob = c.job;
        auto d = godfurnaceDialog::getme();
        EXPECT_EQ(d->m_cItemArr3, c.tab0);
        EXPECT_EQ(d->m_cItemArr1, track(6000));
        EXPECT_EQ(d->m_cItemArr2, track(6100)) << "read in reverse, sorted";
        std::vector<int> four = track(6200);
        four.insert(four.begin(), 0);
        EXPECT_EQ(d->m_cItemArr4, four);
        d->Close();
    }
}

TEST_F(Furnace, EachTabSetsItsTextsPanelsAndRecordIdsAndAsksForItsSystem) {
    auto d = open();
    ASSERT_TRUE(d);
    struct Case {
        int tab;
        int record;
        int texts[3];
        bool buy;
        int moveRecord;
        bool p44;
        int help;
    };
    const Case cases[] = {
        {1, 34, {115, 116, 117}, false, 0, false, 4},
        {2, 35, {112, 113, 114}, true, 36, true, 5},
        {3, 39, {121, 122, 123}, true, 40, false, 6},
        {0, 33, {118, 119, 120}, false, 40, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        forgetCalls();
        d->getTab(godfurnaceDialog::kTab)->setSelectIndex(c.tab);
        const std::string n = std::to_string(c.tab + 1);
        EXPECT_EQ(calls(), std::vector<std::string>{"shuxingxitong_minabandakai(godfurnaceDialog`" + n + "," + n + ")"});
        EXPECT_EQ(d->m_nNowType, c.tab);
        EXPECT_EQ(d->m_nSystemType, c.tab + 1);
        EXPECT_EQ(d->m_cUpBtn->getRecordID(), c.record);
        EXPECT_EQ(d->m_cUpBtn->text(), text("system", c.texts[0]));
        EXPECT_EQ(d->getLabel(13)->text(), text("system", c.texts[1]));
        EXPECT_EQ(d->getLabel(14)->text(), text("system", c.texts[2]));
        EXPECT_EQ(d->getLabel(125)->text(), text("godFurnaceneed", c.tab + 2));
        EXPECT_EQ(d->getLabel(126)->text(), text("godFurnacehs", c.tab + 2));
        EXPECT_EQ(d->getLabel(godfurnaceDialog::kTitleLabel)->text(), text("godFurnace", c.tab));
        EXPECT_EQ(d->getLabel(godfurnaceDialog::kHelpLabel)->text(), text("uidescript", c.help));
        EXPECT_EQ(d->m_cBuyPanel->visible(), c.buy);
        // Tabs 0 and 1 leave the slide button and panels 44 and 45 as they were.
        EXPECT_EQ(d->m_cMoveBtn->getRecordID(), c.moveRecord);
        if (c.buy) {
            EXPECT_EQ(d->getPanel(44)->visible(), c.p44);
            EXPECT_EQ(d->getPanel(45)->visible(), !c.p44);
        }
    }
    // Another number changes only the tab number and asks for the current system again.
    forgetCalls();
    d->changePanelData(7);
    EXPECT_EQ(d->m_nNowType, 7);
    EXPECT_EQ(d->m_nSystemType, 1);
    EXPECT_EQ(calls(), std::vector<std::string>{kSys1});
    EXPECT_EQ(d->getLabel(godfurnaceDialog::kTitleLabel)->text(), text("godFurnace", 0));
}

// The replies of systems 1 to 4 as one table: each row a reply after the ones above it, on a
// window opened on tab 0 (a warrior's track "godfun" 3: 6301 to 6320).
TEST_F(Furnace, RepliesOfTheFourSystemsShowTheirTracksAndAskForTheMarkers) {
    auto d = open();
    ASSERT_TRUE(d);
    struct Row {
        const char* reply;
        int currID;
        int nextID;
        int position;
        std::vector<int> ids;
        int received;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> marks{kMarks};
    const std::vector<std::string> marksAndDots{kMarks, kDots};
    const std::vector<Row> table = {
        // The case-1 example: count 12 of the 20 ids, 3 done, so 3 + 6 rows.
        {"1+3+5001+5002+100+250+20+5+12", 5001, 5002, 10, track(6300, 9), 3, marks},
        // The same again: nothing is redrawn, the markers are asked again.
        {"1+3+5001+5002+100+250+20+5+12", 5001, 5002, 10, track(6300, 9), 3, marks},
        // The case-3 example (no second cost): tab 2's track "godfun" 0.
        {"3+3+5001+5002+100+250+12", 5001, 5002, 12, track(6000, 9), 3, marksAndDots},
        // Fewer than 8 fields: the count is the last field.
        {"1+2+5003+5004+5", 5003, 5004, 10, track(6300, 5), 2, marks},
        // Missing and unreadable fields are 0 (the count "abc" too): no rows.
        {"2+x+5005+abc", 5005, 0, 11, {}, 0, marks},
        // Counts 0 and -1 show none; 5 after 12 shows 5, and 12 again the twelve read.
        {"1+0+5006+5007+1+1+0+0+12", 5006, 5007, 10, track(6300, 6), 0, marks},
        {"1+0+5008+5009+1+1+0+0+0", 5008, 5009, 10, {}, 0, marks},
        {"1+0+5010+5011+1+1+0+0+-1", 5010, 5011, 10, {}, 0, marks},
        {"1+14+5012+5013+1+1+0+0+12", 5012, 5013, 10, track(6300, 12), 12, marks},
        {"1+14+5014+5015+1+1+0+0+5", 5014, 5015, 10, track(6300, 5), 5, marks},
        {"1+14+5016+5017+1+1+0+0+12", 5016, 5017, 10, track(6300, 12), 12, marks},
        // The largest count shows the track read, no more.
        {"1+14+5018+5019+1+1+0+0+2147483647", 5018, 5019, 10, track(6300, 20), 14, marks},
        // System 4: its track has an empty entry first (sorted), which takes no row.
        {"4+1+5020+5021+1+1+3", 5020, 5021, 13, {6201, 6202}, 1, marksAndDots},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.reply);
        forgetCalls();
        reply(r.reply);
        EXPECT_EQ(d->_currID, r.currID);
        EXPECT_EQ(d->_nextID, r.nextID);
        EXPECT_EQ(d->_curnty7p, r.position);
        EXPECT_EQ(rowIds(*d), r.ids);
        EXPECT_EQ(received(*d), r.received);
        EXPECT_EQ(calls(), r.calls);
    }
    // The tracks are as read: no count resized them.
    EXPECT_EQ(d->m_cItemArr3, track(6300));
    EXPECT_EQ(d->m_cItemArr1, track(6000));
    // The step numbers count over the non-empty entries.
    const auto four = rows(*d);
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(four[0]->m_cIndex, 1);
    EXPECT_EQ(four[1]->m_cIndex, 2);
    EXPECT_TRUE(four[0]->isReceive);
    EXPECT_FALSE(four[1]->isReceive);
    EXPECT_EQ(four[0]->m_cLabel->text(), "青冥碎片1");
}

TEST_F(Furnace, ReplyFiveShowsTheMarkersOfTheListedSystemsAndOtherCasesChangeNothing) {
    auto d = open();
    ASSERT_TRUE(d);
    struct Row {
        const char* reply;
        std::vector<int> shown;
    };
    const Row table[] = {
        {"5+2+4", {86, 113}}, {"5+1", {85}}, {"5+2,4", {}}, {"5+1+2+3+4", {85, 86, 112, 113}},
        {"5", {}},            {"5+3+3", {112}}, {"9+1+2", {112}}, {"x", {112}}, {"", {112}},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.reply);
        forgetCalls();
        reply(r.reply);
        EXPECT_EQ(markers(*d), r.shown);
        EXPECT_TRUE(calls().empty());
    }
    EXPECT_EQ(d->_curnty7p, -1) << "no level shown yet";
    EXPECT_TRUE(rows(*d).empty());
}

TEST_F(Furnace, PressesWithinTheGapSendNothingAndShowTheTip) {
    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->m_pressGap.m_iBtnClickGap, 1000);
    EXPECT_EQ(d->m_pressGap.m_sBtnCantTip, text("system", 240));
    stage.frame(2000);
    const std::string up = "shuxingxitong_shengji(godfurnaceDialog`1,1)";
    struct Case {
        int64_t apart;
        std::vector<std::string> sent;
        size_t tips;
    };
    for (const Case& c : {Case{400, {up}, 1}, Case{1000, {up, up}, 0}}) {
        SCOPED_TRACE(c.apart);
        stage.frame(2000);
        forgetCalls();
        const size_t before = notices().size();
        d->m_cUpBtn->onClick();
        stage.frame(c.apart);
        d->m_cUpBtn->onClick();
        EXPECT_EQ(calls(), c.sent);
        EXPECT_EQ(notices().size() - before, c.tips);
        if (c.tips) {
            EXPECT_EQ(notices().back(), text("system", 240));
        }
    }
}

TEST_F(Furnace, AGapTextThatIsNoNumberOrNoneLetsEveryPressCount) {
    using Json = nlohmann::ordered_json;
    for (const char* gap : std::initializer_list<const char*>{"abc", nullptr}) {
        SCOPED_TRACE(gap ? gap : "none");
        Json texts = Json::parse(testsupport::hudKitSource("assets/texts/growth.json"));
        if (gap) texts["system"]["241"] = gap;
        else texts["system"].erase("241");
        furnacetest::installTexts(texts.dump());
        ui::PressGap g;
        EXPECT_EQ(g.m_iBtnClickGap, 0);
        int counted = 0;
        for (int i = 0; i < 3; ++i) counted += g.isBtnCanClick();
        EXPECT_EQ(counted, 3);
    }
}

TEST_F(Furnace, TheHelpButtonTogglesThePanelAndOtherTapsHideIt) {
    auto d = open();
    ASSERT_TRUE(d);
    auto help = d->getPanel(godfurnaceDialog::kHelpPanel);
    auto label = d->getLabel(godfurnaceDialog::kHelpLabel);
    EXPECT_FALSE(help->visible());
    EXPECT_EQ(help->height(), label->y() * 2 + label->gettextBounds().height);
    auto tapOn = [&](const std::shared_ptr<starling::display::DisplayObject>& o) {
        const auto p = o->localToGlobal({o->width() / 2, o->height() / 2});
        stage.tap(p.x, p.y);
    };
    auto btn = d->getButton(godfurnaceDialog::kHelpBtn);
    tapOn(btn);
    EXPECT_TRUE(help->visible());
    tapOn(btn);
    EXPECT_FALSE(help->visible());
    tapOn(btn);
    ASSERT_TRUE(help->visible());
    // A tap on another control of the window hides it.
    tapOn(d->getButton(godfurnaceDialog::kClosedTab5));
    EXPECT_FALSE(help->visible());
    // A tab switch hides it too.
    tapOn(btn);
    ASSERT_TRUE(help->visible());
    d->getTab(godfurnaceDialog::kTab)->setSelectIndex(2);
    EXPECT_FALSE(help->visible());
}

TEST_F(Furnace, TheClosedTabsShowTheirNotices) {
    auto d = open();
    ASSERT_TRUE(d);
    const size_t before = notices().size();
    d->getButton(godfurnaceDialog::kClosedTab5)->onClick();
    d->getButton(godfurnaceDialog::kClosedTab6)->onClick();
    d->getButton(godfurnaceDialog::kClosedTab5)->onClick();
    ASSERT_EQ(notices().size(), before + 3);
    EXPECT_EQ(notices()[before], text("system", 111));
    EXPECT_EQ(notices()[before + 1], text("system", 110));
    EXPECT_EQ(notices()[before + 2], text("system", 111));
}

// The fragment list's edge cases, drawn straight over tracks of 20 ids.
TEST_F(Furnace, TheFragmentListShowsTheStepsDoneAndSixMore) {
    auto d = open();
    ASSERT_TRUE(d);
    const std::vector<int> twenty = track(6300);
    std::vector<int> withZero = twenty;
    withZero[2] = 0;
    struct Case {
        const char* what;
        int n;
        std::vector<int> hs;
        std::vector<int> ids;
        std::vector<int> steps;
        int received;
    };
    const std::vector<Case> cases = {
        {"none done", 0, twenty, track(6300, 6), {1, 2, 3, 4, 5, 6}, 0},
        {"eight done", 8, twenty, track(6300, 14), {}, 8},
        {"a zero at index 2", 0, withZero, {6301, 6302, 6304, 6305, 6306}, {1, 2, 3, 4, 5}, 0},
        {"a short track", 3, track(6300, 4), track(6300, 4), {1, 2, 3, 4}, 3},
        {"no track", 3, {}, {}, {}, 0},
        // Counts at the ends of the integer range wrap as the runtime's do: nothing to show.
        {"the largest count", INT32_MAX, twenty, {}, {}, 0},
        {"the smallest count", INT32_MIN, twenty, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->setylCount(c.n, c.hs);
        EXPECT_EQ(rowIds(*d), c.ids);
        EXPECT_EQ(received(*d), c.received);
        if (!c.steps.empty()) {
            std::vector<int> steps;
            for (const auto& r : rows(*d)) steps.push_back(r->m_cIndex);
            EXPECT_EQ(steps, c.steps);
        }
        for (const auto& r : rows(*d)) {
            EXPECT_EQ(r->isReceive, c.n >= r->m_cIndex);
            EXPECT_TRUE(r->visible());
            EXPECT_EQ(r->m_cItem->parent(), r->m_cItempanel.get());
        }
    }
    // Eight done over 14 rows of 112 in a list of 520: scrolled by 5 rows.
    d->setylCount(8, twenty);
    stage.frames(10, 50);
    EXPECT_EQ(d->m_cTouchsheet->getContents()->y(), -5 * 112);
    d->setylCount(2, twenty);
    stage.frames(10, 50);
    EXPECT_EQ(d->m_cTouchsheet->getContents()->y(), 0);
}

TEST_F(Furnace, RedrawsReleaseTheOldRowsWithTheirCells) {
    auto d = open();
    ASSERT_TRUE(d);
    const std::vector<int> twenty = track(6300);
    d->setylCount(8, twenty);
    stage.frames(10, 50);
    const int once = displayCount(*d);
    std::vector<std::weak_ptr<debrispanel>> old;
    for (const auto& r : rows(*d)) old.push_back(r);
    std::weak_ptr<ui::item::itembox> oldCell = rows(*d).front()->m_cItem;
    for (int i = 0; i < 50; ++i) d->setylCount(8, twenty);
    stage.frames(10, 50);
    EXPECT_EQ(displayCount(*d), once);
    for (const auto& w : old) EXPECT_TRUE(w.expired());
    EXPECT_TRUE(oldCell.expired());
}

TEST_F(Furnace, ClosingAsksForTheScreensMarkerHidesTheDetailPanelAndRemovesTheCover) {
    auto d = open();
    ASSERT_TRUE(d);
    auto detail = ui::item::itemshowpanel::getme();
    detail->setVisible(true);
    forgetCalls();
    d->getCloseBtn()->onClick();
    EXPECT_EQ(calls(), std::vector<std::string>{"shuxingxitong_huoqukeshengji(control`13)"});
    EXPECT_FALSE(detail->isVisible());
    EXPECT_FALSE(ui::control::showBGPanel);
    EXPECT_FALSE(godfurnaceDialog::instance());
    EXPECT_TRUE(d->closed());
    EXPECT_TRUE(d->m_cItemArr3.empty());
    // The next getme builds a new window that reads the tracks again.
    forgetCalls();
    auto again = godfurnaceDialog::getme();
    EXPECT_NE(again, d);
    EXPECT_EQ(again->m_cItemArr3, track(6300));
    EXPECT_EQ(calls(), (std::vector<std::string>{kSys1, kMarks}));
}

TEST_F(Furnace, TheMainScreensFunctionListAndIconRepliesArriveOnItsRoute) {
    auto hud = ui::control::getme();
    ui::lua::LuaScript::script("opendialog`control`192+90&-8&410&100&630&209&539+3+5");
    ui::lua::LuaScript::script("opendialog`control`19+5+29+11");
    EXPECT_EQ(hud->openBtnindexLst, (std::vector<std::string>{"5", "29", "11"}));
    ui::lua::LuaScript::script("opendialog`control`21+1+0");
    EXPECT_TRUE(hud->ishasonlinegift);
    ui::lua::LuaScript::script("opendialog`control`19");
    EXPECT_TRUE(hud->openBtnindexLst.empty());
}

}  // namespace

namespace {

class FurnaceScreenshot : public furnacetest::Furnace {
protected:
    void SetUp() override {
        Furnace::SetUp();
        loadKit({"itemicons"});
        withPieces();
    }
};

// Tab 3 after its reply, with the markers of systems 2 and 4, drawn from the kit's resources.
TEST_F(FurnaceScreenshot, TabThreeWithItsTrackAndMarkers) {
    auto d = open();
    ASSERT_TRUE(d);
    d->getTab(godfurnaceDialog::kTab)->setSelectIndex(3);
    reply("4+2+10181+10182+50+60+21");
    reply("5+2+4");
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("godfurnace_tab3"));
}

// Tab 2 with both cost rows (the second one short) and the purchase panel slid in.
TEST_F(FurnaceScreenshot, TabTwoWithThePurchasePanelAndTwoCostRows) {
    ui::mall::MallAllDatas::data = rt::Value::newArray();
    for (const auto& [item, cost, price] : {std::tuple{53, 1, 20}, {54, 3, 200}, {55, 1, 15}, {56, 2, 30}, {57, 4, 50}}) {
        rt::Value r = rt::Value::newObject();
        r.set("dwItemid", rt::Value(static_cast<uint32_t>(item)));
        r.set("btCostType", rt::Value(cost));
        r.set("dwPrices", rt::Value(static_cast<uint32_t>(price)));
        ui::mall::MallAllDatas::data.asArray()->push(r);
    }
    Game::mainPlayer()->set_m_dwMoney(120);
    Game::mainPlayer()->set_m_dwBindMoney(30);
    auto d = open();
    ui::mall::MallAllDatas::data = rt::Value::newArray();
    ASSERT_TRUE(d);
    d->getTab(godfurnaceDialog::kTab)->setSelectIndex(2);
    reply("3+8+10178+10179+80+400+12");
    d->setProp(8, 10178, 10179, 80, 400, {}, 12, 20, 5);
    d->m_cMoveBtn->onClick();
    stage.frames(20, 50);
    EXPECT_TRUE(stage.matchesReference("godfurnace_tab2_buy"));
}

// Tab 1 at the maximum level: the last piece alone, the maximum-level panel.
TEST_F(FurnaceScreenshot, TabOneAtTheMaximumLevel) {
    auto d = open();
    ASSERT_TRUE(d);
    d->getTab(godfurnaceDialog::kTab)->setSelectIndex(1);
    reply("2+9+10169+0+0+120+0+0+20");
    stage.frames(20, 50);
    EXPECT_TRUE(stage.matchesReference("godfurnace_tab1_max"));
}

}  // namespace

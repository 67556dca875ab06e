// The open-server window on the headless stage with the kit's layout, table and texts: opening
// by the server's command, the tab list and page switch, descriptions and title backgrounds, red
// dots, the count-down on the fake clock, list scrolling, the recharge jump, closing and the
// stores that outlive the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "starling/display/Sprite.h"
#include "starling/text/TextField.h"
#include "support/starling/HeadlessStage.h"
#include "ui/active/OpenSerFixture.h"
#include "ui/active/YunOpenSerCell.h"
#include "ui/active/yunData.h"
#include "ui/active/yun_bsactivelstcell.h"
#include "ui/active/yun_cbactivelstcell.h"
#include "ui/active/yun_djactivelstcell.h"
#include "ui/active/yun_hzactivelstcell.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using namespace ui::active;
using opensertest::OpenSer;

// Script calls as the recorder returns them. The number after the back-quote is the one the answer
// starts with: the list asked for with 1 arrives as "1+3+99+1", the dots asked for with 21 as
// "21+a+b+3=1".
const std::string kList = "huodong_KaiQu(yunOpenserDialog`1)";
const std::string kContest = "jingjihuodong_sys(yunOpenserDialog`5,1,0)";
const std::string kDots = "shifouyoujianglingqu(yunOpenserDialog`21,1)";
// The same function as kDots with the same arguments, but addressed to control, so that the main
// screen and not the window gets the answer.
const std::string kClose = "shifouyoujianglingqu(control`21,1)";

// Each test starts with the window open and its list request already on record, hence the
// forgetCalls() before a test looks at later calls.
class OpenSerWindow : public OpenSer {
protected:
    void SetUp() override {
        OpenSer::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so the bodies may use d without
        // checking it again.
        d = open();
        ASSERT_TRUE(d);
    }
    // Null when the list gave the id no tab; tests use that to prove a tab's absence.
    std::shared_ptr<YunOpenSerCell> tab(const std::string& id) const { return d->cellOf(id); }
    // The page panels on screen.
    std::vector<int> pages() const {
        // The ids are tried in ascending order, so results compare directly with a literal list.
        // Each id must exist in the layout, as its panel is used unchecked.
        std::vector<int> out;
        for (int id : {601, 602, 603, 607, 608, 609, 610, 611, 612})
            if (d->getPanel(id)->visible()) out.push_back(id);
        return out;
    }
    // Holding the window here keeps the object alive after onClose(), so a test can still question
    // it. It also means that a window opened later cannot get the same address.
    std::shared_ptr<yunOpenserDialog> d;
};

TEST_F(OpenSerWindow, TheCommandShowsTheWindowOverTheCoverAndAsksForTheList) {
    EXPECT_TRUE(d->visible());
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_EQ(calls(), (std::vector<std::string>{kList}));
    // Starling's hit test passes over an untouchable object, so taps reach whatever lies beneath
    // the decoration.
    EXPECT_FALSE(d->getPanel(yunOpenserDialog::kDecorPanel)->touchable());
    EXPECT_EQ(d->getListBox(91)->rowHeight(), 109);
}

TEST_F(OpenSerWindow, TheListGivesTabsInTheirSlotsAndSelectsTheFirst) {
    forgetCalls();
    // The first field is the reply's number, the others are tab ids in order. Slots are 78 high:
    // id 3 takes slot 0 at y 0, the unknown 99 uses up slot 1, and id 1 lands in slot 2 at 2 * 78
    // = 156.
    reply("1+3+99+1");
    ASSERT_TRUE(tab("3") && tab("1"));
    EXPECT_FALSE(tab("99"));
    EXPECT_EQ(d->cellCount(), 2u);
    EXPECT_EQ(tab("3")->y(), 0);
    EXPECT_EQ(tab("1")->y(), 156) << "the slot of 99 stays empty";
    EXPECT_EQ(tab("3")->m_cBtn->text(), "等级竞技");
    EXPECT_EQ(d->curCell(), tab("3"));
    EXPECT_TRUE(tab("3")->isSelected());
    // No tap happened: selecting the first tab on the list's arrival sends the page's request by
    // itself.
    EXPECT_EQ(calls(), (std::vector<std::string>{kContest}));

    // The selected tab's page, description (both texts, label 40 as wide as its text); no title.
    EXPECT_TRUE(d->getPanel(603)->visible());
    EXPECT_TRUE(d->getPanel(yunOpenserDialog::kDesPanel)->visible());
    auto time = d->getLabel(40);
    EXPECT_EQ(time->m_TextField()->text(), text("yunactivedes", 4));
    EXPECT_EQ(d->getLabel(39)->m_TextField()->text(), text("yunactivedes", 5));
    EXPECT_EQ(time->width(), time->m_TextField()->textBounds().width);
    EXPECT_FALSE(d->getPanel(yunOpenserDialog::kTitlePanel)->visible());

    // A tap on the selected tab sends nothing; reply 99 asks again; another tab switches.
    forgetCalls();
    tab("3")->m_cBtn->onClick();
    EXPECT_TRUE(calls().empty());
    reply("99");
    EXPECT_EQ(calls(), (std::vector<std::string>{kContest}));
    forgetCalls();
    tab("1")->m_cBtn->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"libaogoumai_sys(yunOpenserDialog`2,0)"}));
    EXPECT_FALSE(tab("3")->isSelected());
    EXPECT_FALSE(d->getPanel(603)->visible());
    EXPECT_TRUE(d->getPanel(601)->visible());
    EXPECT_FALSE(d->getPanel(yunOpenserDialog::kDesPanel)->visible());
    EXPECT_TRUE(d->getPanel(yunOpenserDialog::kTitlePanel)->visible());
    EXPECT_EQ(d->getPanel(yunOpenserDialog::kTitlePanel)->getImageURL(), "yunOpen_title1");
    forgetCalls();
    // Unlike a tap on the selected tab, a refresh repeats the current page's request without any
    // change of selection.
    d->refreshCurAct();
    EXPECT_EQ(calls(), (std::vector<std::string>{"libaogoumai_sys(yunOpenserDialog`2,0)"}));
}

// Selection by number works before any list has come: no tab exists here, yet each page's request
// goes out and the rank view is handled.
TEST_F(OpenSerWindow, EachPageAsksForItsOwnDataOnSelection) {
    struct Case {
        int id;
        std::vector<std::string> sent;
    };
    // The page's id and the reply number in its request are separate numberings: page 3 asks with
    // 5, page 9 with 10, page 12 with 14. Page 13 sends nothing.
    const Case cases[] = {
        {1, {"libaogoumai_sys(yunOpenserDialog`2,0)"}},   {2, {"bossjisha_sys(yunOpenserDialog`3,0)"}},
        {3, {kContest}},                                   {7, {"shachengzhengba_sys(yunOpenserDialog`4,0)"}},
        {9, {"xiaofeipaihang_sys(yunOpenserDialog`10,0)"}}, {10, {"chaobajijin_sys(yunOpenserDialog`11,0)"}},
        {11, {"chaobazhuanpan_sys(yunOpenserDialog`12,0)"}}, {12, {"chaozhilicai_sys(yunOpenserDialog`14,0)"}},
        {13, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Shown again before each case; otherwise the first page's hiding of it would make the
        // check below pass for all the later ones.
        d->getPanel(yunOpenserDialog::kRankPanel)->setVisible(true);
        forgetCalls();
        d->setCurCell(c.id);
        EXPECT_EQ(calls(), c.sent);
        EXPECT_FALSE(d->getPanel(yunOpenserDialog::kRankPanel)->visible());
    }
    d->getPanel(yunOpenserDialog::kRankPanel)->setVisible(true);
    d->setCurCell(5);
    EXPECT_TRUE(d->getPanel(yunOpenserDialog::kRankPanel)->visible()) << "the level-rank pages keep the rank view";
}

TEST_F(OpenSerWindow, EdgeCasesOfListsRepliesAndDots) {
    // A second list hides the shown page, empties the tabs and the selection, then selects its
    // first tab: one page on screen after each list, none without a tab.
    reply("1+2+3+12");
    EXPECT_EQ(pages(), std::vector<int>{602});
    // Keeps the cell alive once the window has dropped it, so that its disposal can be checked
    // after the next list.
    const auto old = tab("2");
    forgetCalls();
    reply("1+9+2");
    EXPECT_TRUE(old->isDisposed());
    EXPECT_EQ(d->cellCount(), 2u);
    EXPECT_EQ(d->curCell(), tab("9"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"xiaofeipaihang_sys(yunOpenserDialog`10,0)"}));
    EXPECT_EQ(pages(), std::vector<int>{609});
    // Moves the selection off the first tab, so the next list arrives while page 602 shows and has
    // to replace it with 609.
    tab("2")->m_cBtn->onClick();
    EXPECT_EQ(pages(), std::vector<int>{602});
    reply("1+9+12");
    EXPECT_EQ(pages(), std::vector<int>{609});
    reply("1");
    EXPECT_TRUE(pages().empty());
    EXPECT_FALSE(d->getPanel(yunOpenserDialog::kTitlePanel)->visible());
    EXPECT_FALSE(d->getPanel(yunOpenserDialog::kDesPanel)->visible());

    // Red dots: only RED_TBL's keys; fields 1 and 2 are never read; "0" darkens.
    reply("1+2+12");
    // Split at "+", the pairs count from field 3 on: here just the last "15=1". The keys are not
    // tab ids: key 15 lights tab 12, and key 3 belongs to tab 2, as the next reply shows.
    reply("21+3=0+15=1+15=1");
    EXPECT_FALSE(tab("2")->redTipShown());
    EXPECT_TRUE(tab("12")->redTipShown());
    reply("21+a+b+3=1+15=0+8=1");
    EXPECT_TRUE(tab("2")->redTipShown());
    EXPECT_FALSE(tab("12")->redTipShown());
    EXPECT_EQ(d->cellCount(), 2u) << "key 8 is ignored";

    // An empty list, and one whose first id has no row: nothing selected or sent.
    for (const char* list : {"1", "1+99+3"}) {
        // With "1+99+3" the selection does not move on to the next id: 99 has no tab, so nothing
        // is selected although tab 3 is built.
        SCOPED_TRACE(list);
        forgetCalls();
        reply(list);
        EXPECT_FALSE(d->curCell());
        EXPECT_TRUE(calls().empty());
        forgetCalls();
        reply("99");
        EXPECT_TRUE(calls().empty()) << "no tab selected";
    }
    EXPECT_TRUE(tab("3"));

    // Contest replies end with the dot query; unknown and unparsable numbers change nothing.
    reply("1+3");
    // Each of these sends exactly one call, the dot query, even with a field missing or, as in
    // "98+x", not a number. The page's own request is not repeated.
    for (const char* r : {"5+1+2", "95+1", "3+0", "8", "98+x"}) {
        SCOPED_TRACE(r);
        forgetCalls();
        reply(r);
        EXPECT_EQ(calls(), (std::vector<std::string>{kDots}));
    }
    // An unused number, text in place of a number, an empty reply and an empty first field: each
    // must leave the selection alone and send nothing.
    for (const char* r : {"17", "x+1", "", "+3", "100+1"}) {
        SCOPED_TRACE(r);
        forgetCalls();
        reply(r);
        EXPECT_TRUE(calls().empty());
        EXPECT_EQ(d->curCell(), tab("3"));
    }
}

TEST_F(OpenSerWindow, TheCountDownRunsOnTheClockAndEndsOnTheConsumeRankOnce) {
    reply("1+9+3");
    // The second field is the time left in seconds. Zero neither shows the panel nor starts a
    // timer.
    d->showCountDown({"11", "0"});
    EXPECT_FALSE(d->getPanel(yunOpenserDialog::kCountDownPanel)->visible());
    EXPECT_FALSE(d->countDownRunning());

    // 3725 = 1 * 3600 + 2 * 60 + 5, so all three units appear. The label is read after one frame,
    // and those 16 ms do not yet take a second off.
    d->showCountDown({"11", "3725"});
    EXPECT_TRUE(d->getPanel(yunOpenserDialog::kCountDownPanel)->visible());
    stage.frame(16);
    EXPECT_EQ(d->getLabel(291)->text(), "1" + d->m_sHour + "2" + d->m_sMinute + "5" + d->m_sSecond);

    // A new value replaces the running count: ten frames of 100 ms use up one of its three
    // seconds, leaving 2, with no trace of the former 3725.
    d->showCountDown({"11", "3"});
    forgetCalls();
    stage.frames(10, 100);
    EXPECT_EQ(d->getLabel(291)->text(), "2" + d->m_sSecond);
    tab("3")->m_cBtn->onClick();
    EXPECT_FALSE(d->getPanel(yunOpenserDialog::kCountDownPanel)->visible());
    EXPECT_TRUE(d->countDownRunning()) << "a tab change leaves the timer running";
    tab("9")->m_cBtn->onClick();
    // Going back to tab 9 sent that page's request; it is dropped so that the call found below can
    // come from the count's end alone.
    forgetCalls();
    // Two seconds are left and three pass, so the frames run well beyond the end. A single request
    // proves that the timer stops there instead of firing again.
    stage.frames(30, 100);
    EXPECT_EQ(calls(), (std::vector<std::string>{"xiaofeipaihang_sys(yunOpenserDialog`10,0)"}));
    EXPECT_FALSE(d->countDownRunning());

    // The largest unit that isn't zero comes first and every smaller one follows, even at zero:
    // 3600 gives 1 hour, 0 minutes, 0 seconds. Zero seconds give an empty text.
    for (const auto& [s, t] : std::vector<std::pair<double, std::string>>{
             {0, ""}, {59, "59" + d->m_sSecond}, {60, "1" + d->m_sMinute + "0" + d->m_sSecond},
             {3600, "1" + d->m_sHour + "0" + d->m_sMinute + "0" + d->m_sSecond}})
        EXPECT_EQ(d->formatTime(s), t) << s;

    // Disposing the window takes its timer with it.
    d->showCountDown({"11", "30"});
    d->onClose();
    EXPECT_FALSE(d->countDownRunning());
}

TEST_F(OpenSerWindow, ScrollToBringsARowIntoViewAndStopsAtTheEnd) {
    auto list = d->getListBox(91);
    list->setTemplateClass<component::K3Panel>(d->getPanel(92));
    const auto& contents = list->getContents();
    const double h = list->height();
    // The cases below rest on this range. Above 218, rows 1 and 2 fit at the start; below 436, row
    // 5, which begins at 4 * 109 = 436, is wholly out of view.
    ASSERT_GT(h, 218);
    ASSERT_LT(h, 436);
    // Rows of 109: two fit.
    list->Addcom();
    list->Addcom();
    yunOpenserDialog::scrollTo(list, 2, false);
    EXPECT_EQ(contents->y(), 0) << "all rows fit";
    for (int i = 0; i < 8; ++i) list->Addcom();
    // The index counts from 1, and from and to are the contents' y, which turns negative as the
    // list scrolls down. A row below the view is brought to its bottom edge, one above to its top
    // edge: row 4 begins at 3 * 109, hence -327. A row already in view moves nothing, and index 20
    // stops at the end like row 10.
    struct Case {
        int index;
        double from, to;
    };
    // Ten rows: the end is at h - 1090; row 5's bottom edge is at 545.
    for (const Case& c : {Case{2, 0, 0}, Case{5, 0, h - 545}, Case{1, h - 545, 0}, Case{10, 0, h - 1090},
                          Case{20, 0, h - 1090}, Case{4, h - 1090, -327}}) {
        SCOPED_TRACE(c.index);
        contents->setY(c.from);
        yunOpenserDialog::scrollTo(list, c.index, false);
        EXPECT_EQ(contents->y(), c.to);
    }
    contents->setY(0);
    yunOpenserDialog::scrollTo(list, 5, true);
    EXPECT_EQ(contents->y(), 0) << "a smooth scroll moves over the next frames";
    // 8 * 16 = 128 ms fall within the movement. The 20 further frames bring it to 448 ms, by when
    // the contents must rest exactly on the target.
    stage.frames(8, 16);
    EXPECT_GT(contents->y(), h - 545);
    EXPECT_LT(contents->y(), 0);
    stage.frames(20, 16);
    EXPECT_EQ(contents->y(), h - 545);
}

TEST_F(OpenSerWindow, TheRechargeJumpClosesTheWindowFirst) {
    forgetCalls();
    rt::Event e("triggered");
    d->onCharge(e);
    // The window's own closing call, then the recharge window's offer request.
    EXPECT_EQ(calls(), (std::vector<std::string>{kClose, "chongzhitubiao_jilu(ChongZhiDialog`1)"}));
    EXPECT_FALSE(yunOpenserDialog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
}

TEST_F(OpenSerWindow, ClosingAsksForTheMainScreensDotsAndTheStoresOutliveTheWindow) {
    reply("1+3");
    // The store is static and is filled here directly, without a reply to the window.
    yunData::store(yunData::yunOpenSerActive5, {"5", "a", "b"});
    forgetCalls();
    d->onClose();
    EXPECT_EQ(calls(), (std::vector<std::string>{kClose}));
    EXPECT_FALSE(yunOpenserDialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
    // Field 0 stays "-1" and does not take the reply's number 5; the fields after it keep the
    // reply's values. The second store below leaves field 0 alone as well.
    EXPECT_EQ(yunData::yunOpenSerActive5, (yunData::Fields{"-1", "a", "b"}));
    // A shorter reply overwrites index by index and never shortens.
    yunData::store(yunData::yunOpenSerActive5, {"5", "c"});
    EXPECT_EQ(yunData::yunOpenSerActive5, (yunData::Fields{"-1", "c", "b"}));
    yunOpenserDialog::m_rankData.push_back("1");
    // Clearing cuts a store back to its single "-1", which storing a shorter reply cannot do, and
    // empties the rank data too.
    yunOpenserDialog::clearStores();
    EXPECT_EQ(yunData::yunOpenSerActive5, (yunData::Fields{"-1"}));
    EXPECT_TRUE(yunOpenserDialog::m_rankData.empty());

    auto again = open();
    ASSERT_TRUE(again);
    EXPECT_NE(again, d);
}

class OpenSerScreenshot : public OpenSerWindow {
protected:
    std::vector<std::string> atlases() const override { return {"ui_base", "ui_yunOpenSer", "itemicons"}; }
};

TEST_F(OpenSerScreenshot, TabsADotAndTheDescription) {
    reply("1+3+2+12+10");
    // Fields 1 and 2 are fillers. Keys 3 and 15 light tabs 2 and 12, while the selected tab 3
    // brings the description into the picture.
    reply("21+0+0+3=1+15=1");
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("yunopenser_tabs"));
}

TEST_F(OpenSerScreenshot, ARowOfEachContestKind) {
    reply("1+7");
    // Selecting page 7 may have brought up the description, which would lie in the picture with
    // the rows.
    d->getPanel(yunOpenserDialog::kDesPanel)->setVisible(false);
    // The rows over the siege page's title alone: its caption and claim button left out.
    for (int id : {724, yunOpenserDialog::kSbkGetBtn}) d->getComponent(607)->getComponent(id)->setVisible(false);
    // Each kind of row is built from its own template panel. They are hung on the decoration
    // panel, not in a list, so that all four kinds stand in one picture at y 150, 260, 370 and
    // 480.
    for (int i = 0; i < 4; ++i) {
        std::shared_ptr<YunContestLstCell> row;
        if (i == 0) row = std::make_shared<yun_djactivelstcell>(d->getPanel(92));
        if (i == 1) row = std::make_shared<yun_cbactivelstcell>(d->getPanel(98));
        if (i == 2) row = std::make_shared<yun_bsactivelstcell>(d->getPanel(105));
        if (i == 3) row = std::make_shared<yun_hzactivelstcell>(d->getPanel(114));
        row->setY(150 + 110.0 * i);
        // The first row's info has the form "0=35", the others a bare number. The second text
        // starts with i + 2, so every row gets different data.
        row->setInfo(i == 0 ? "0=35" : std::to_string(i), std::to_string(i + 2) + "-1=2=1-2=1=0", "r");
        d->getPanel(yunOpenserDialog::kDecorPanel)->addChild(row);
    }
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("yunopenser_contest_rows"));
}

}  // namespace

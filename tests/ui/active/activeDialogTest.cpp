// The activity window from the kit's layout and tables: the daily list with its counts, order,
// layout and record ids, the statics of the main screen's replies, the timed list's order on the
// clock, the red-dot rules, the recycle tab's refusal, closing, and the layout's loud checks.
#include <gtest/gtest.h>

#include "ActivityFixture.h"
#include "component/K3Tab.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "ui/control.h"

namespace {

using activitytest::Activities;
using ui::active::activeDialog;
using ui::active::ActivityDetailDialog;
using ui::active::ActivityElement;

std::vector<std::string> split(const std::string& s) { return rt::split(s, "+"); }

TEST_F(Activities, OpeningListsTheDailyRowsAsksForTheFiguresAndOrdersByState) {
    auto w = open();
    EXPECT_EQ(calls(), (std::vector<std::string>{"HuoYueDuSys(activeDialog`1,0)", "huishouandhuoyudu(activeDialog`3)"}));
    // The row without an id ends the list; record ids follow table order.
    ASSERT_EQ(w->m_dailyElements.size(), 7u);
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(w->m_dailyElements[k]->m_cJoinBtn->getRecordID(), 243 + int(k));

    // Counts: 押镖 2 of 5 open, 挖矿 5 of 5 over, 试炼 level 30 too low, 每日签到 open.
    activeDialog::setDailyData(split("22+1=2+2=5+4=0+6=0+7=1+5=0"));
    EXPECT_EQ(names(w->m_dailyElements),
              (std::vector<std::string>{"押镖", "每日签到", "个人首领", "试炼", "转生秘境", "挖矿", "封魔"}));
    EXPECT_EQ(w->m_dailyElements[0]->dailyTime(), "3/5");
    // Two per line from the margin.
    const auto& third = w->m_dailyElements[2];
    EXPECT_EQ(third->x(), 4);
    EXPECT_EQ(third->y(), third->height() + 8);
    EXPECT_EQ(w->m_dailyElements[1]->x(), w->m_dailyElements[1]->width() + 8);

    // One count changes one row and asks for the liveness again.
    testsupport::forgetScriptCalls();
    activeDialog::updateDailyData({"23", "1", "5"});
    EXPECT_EQ(w->m_dailyElementsMap["1"].lock()->dailyTime(), "0/5");
    EXPECT_EQ(w->m_dailyElementsMap["2"].lock()->dailyTime(), "0/5");
    EXPECT_EQ(calls(), std::vector<std::string>{"HuoYueDuSys(activeDialog`1,0)"});
    EXPECT_EQ(names(w->m_dailyElements).front(), "每日签到");
}

TEST_F(Activities, TheDailyStaticsKeepCountsWithoutAWindow) {
    activeDialog::setDailyData({"22", "5=1", "", "7=3", "8"});
    EXPECT_EQ(activeDialog::m_sDailyData, (std::map<std::string, std::string>{{"5", "1"}, {"7", "3"}}));
    activeDialog::setDailyData({});
    EXPECT_EQ(activeDialog::m_sDailyData.size(), 2u);
    activeDialog::updateDailyData({"23", "5", "2"});
    EXPECT_EQ(activeDialog::m_sDailyData["5"], "2");
    EXPECT_EQ(activeDialog::m_sDailyData["7"], "3");
    activeDialog::updateDailyData({"23", "5"});
    activeDialog::updateDailyData({"23", "5", "9", "x"});
    EXPECT_EQ(activeDialog::m_sDailyData["5"], "2");
    EXPECT_FALSE(activeDialog::instance());

    // Done only when every limited row with a count has reached its limit.
    struct Case {
        std::vector<std::string> reply;
        bool down;
    };
    for (const Case& c : {Case{{"22"}, false}, Case{{"22", "1=5", "2=5"}, true}, Case{{"22", "1=5", "2=4"}, false},
                          Case{{"22", "1=9", "3=0"}, true}, Case{{"22", "5=2", "7=3", "4=3"}, true}}) {
        activeDialog::setDailyData(c.reply);
        EXPECT_EQ(activeDialog::isDailyDown(), c.down) << c.reply.size();
    }
}

TEST_F(Activities, TheTimedListOrdersOpenThenLevelThenByTheNextStart) {
    loadTables(testsupport::hudKitSource("assets/tables/clientdb_daily_activity_tbl.csv"),
               "id,name,tipType,startTime,level,enterType\n"
               "1,十点,1,10:00,,1\n2,二十点,1,20:00,,1\n3,八点,1,8:00,,1\n4,开着,1,9:00,,1\n5,高级,1,9:00,99,1\n6,无时,1,,,1\n");
    activeDialog::setTimeOpenData({"32", "6", "3", "2", "1", "5", "4", "77"});
    auto w = open();
    w->getTab(activeDialog::kTab)->setSelectIndex(1);
    ASSERT_EQ(w->m_timeElements.size(), 6u);
    EXPECT_EQ(names(w->m_timeElements), (std::vector<std::string>{"十点", "二十点", "八点", "高级", "开着", "无时"}))
        << "all over at first: today's starts, then tomorrow's in list order, then none";
    activeDialog::setTimeStateData({"24", "4", "5"});
    EXPECT_EQ(names(w->m_timeElements), (std::vector<std::string>{"开着", "高级", "十点", "二十点", "八点", "无时"}));
    EXPECT_EQ(w->m_timeElements[1]->state(), ActivityElement::STATE_LEVEL);
    EXPECT_TRUE(w->getPanel(activeDialog::kTimeDot)->visible());
    // A new list of the day rebuilds the rows.
    activeDialog::setTimeOpenData({"32", "1"});
    EXPECT_EQ(names(w->m_timeElements), std::vector<std::string>{"十点"});
}

TEST_F(Activities, TheTimedDotNeedsOneTippedActivityOrMore) {
    struct Case {
        std::vector<std::string> reply;
        bool dot;
    };
    for (const Case& c : {Case{{"24"}, false}, Case{{"24", ""}, false}, Case{{"24", "4"}, true}, Case{{"24", "6"}, false},
                          Case{{"24", "12"}, false}, Case{{"24", "99"}, false}, Case{{"24", "6", "12"}, true}}) {
        activeDialog::setTimeStateData(c.reply);
        EXPECT_EQ(activeDialog::isShowTimeRedTip(), c.dot) << c.reply.size() << " " << c.reply.back();
    }
}

TEST_F(Activities, TheRecycleDotFollowsItsFlagFromTheOpenLevel) {
    struct Case {
        std::vector<std::string> reply;
        bool dot;
    };
    hero->set_m_nLevel(60);
    for (const Case& c : {Case{{"3", "x", "k=0"}, false}, Case{{"3", "x", "k=1"}, true}, Case{{"3", "x", "k"}, true},
                          Case{{"3", "x"}, false}}) {
        EXPECT_EQ(activeDialog::isShowRecRedTip(c.reply), c.dot) << c.reply.back();
    }
    hero->set_m_nLevel(59);
    EXPECT_FALSE(activeDialog::isShowRecRedTip({"3", "x", "k=1"}));
    // The window's reply 3 shows it; other replies change nothing.
    hero->set_m_nLevel(60);
    auto w = open();
    w->OnScriptMsg({"3+x+k=1"});
    EXPECT_TRUE(w->getPanel(activeDialog::kRecycleDot)->visible());
    w->OnScriptMsg({"7+x+k=0"});
    w->OnScriptMsg({"abc"});
    EXPECT_TRUE(w->getPanel(activeDialog::kRecycleDot)->visible());
}

TEST_F(Activities, TheRecycleTabBelowItsLevelReturnsToTheTabBefore) {
    auto w = open();
    auto tab = w->getTab(activeDialog::kTab);
    // Before any tab was accepted the daily tab comes back.
    w->setRecEVE();
    EXPECT_EQ(tab->selectindex(), 0);
    EXPECT_EQ(w->m_cCurTab, 0);
    EXPECT_TRUE(w->getPanel(activeDialog::kLivenessArea)->visible());
    tab->setSelectIndex(1);
    EXPECT_EQ(w->m_cCurTab, 1);
    tab->setSelectIndex(2);
    EXPECT_EQ(tab->selectindex(), 1);
    EXPECT_EQ(w->m_cCurTab, 1);
    // From the open level on the tab is accepted.
    hero->set_m_nLevel(60);
    tab->setSelectIndex(2);
    EXPECT_EQ(w->m_cCurTab, 2);
    EXPECT_TRUE(w->getPanel(activeDialog::kRecAwardArea)->visible());
    EXPECT_FALSE(w->getPanel(activeDialog::kLivenessArea)->visible());
}

TEST_F(Activities, ClosingAsksForTheMainScreenDotAndClosesTheDetail) {
    auto w = open();
    activeDialog::setDailyData({"22", "1=1"});
    auto detail = ActivityDetailDialog::getme();
    detail->setActivity(w->m_dailyElements[0]);
    testsupport::forgetScriptCalls();
    w->onClose();
    EXPECT_EQ(calls(), std::vector<std::string>{"huishouandhuoyudu(control`34)"});
    EXPECT_FALSE(activeDialog::instance());
    EXPECT_FALSE(ActivityDetailDialog::instance());
    // The counts stay for the next window; the kit's row without an id ends the building before
    // they are shown, as the table is read.
    auto again = activeDialog::getme();
    EXPECT_EQ(activeDialog::m_sDailyData.size(), 1u);
    EXPECT_EQ(again->m_dailyElements.size(), 7u);
    EXPECT_EQ(again->m_dailyElementsMap["1"].lock()->dailyTime(), "");
}

TEST_F(Activities, ALayoutWithoutARequiredControlNamesIt) {
    auto layout = testsupport::hudKitSource("assets/ui/activeDialog.json");
    const std::string sheet = "\"type\": \"touchsheet\",\n    \"id\": 27";
    const size_t at = layout.find(sheet);
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, sheet.size(), "\"type\": \"panel\",\n    \"id\": 27");
    testsupport::installLayoutSource(dir, "activeDialog", layout);
    try {
        activeDialog::getme();
        FAIL() << "built";
    } catch (const rt::Error& e) {
        EXPECT_NE(std::string(e.what()).find("layout \"activeDialog\": control 27 is not a touch sheet"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(activeDialog::instance());
}

}  // namespace

// The activity row: counts left and their states, the level check with its VIP and rebirth
// forms, the looks of the join choices, the start times of timed rows against the clock, and
// entering an activity by NPC, point or window.
#include <gtest/gtest.h>

#include "ActivityFixture.h"
#include "component/K3Button.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/lua/LuaScript.h"

namespace {

using activitytest::Activities;
using ui::active::ActivityElement;
using ui::active::activeDialog;

// The shown text is the row's time minus the count, over the time: 5 and 2 give "3/5". A count
// above the time is held at zero, so 5 and 7 give "0/5", and a row with nothing left is over. If
// either value is empty there is no text to show and the row counts as over too.
TEST_F(Activities, DailyCountsShowWhatIsLeftAndDecideOpenOrOver) {
    struct Case {
        const char* time;
        const char* count;
        const char* shown;
        int state;
    };
    for (const Case c : {Case{"5", "2", "3/5", ActivityElement::STATE_OPEN}, Case{"5", "5", "0/5", ActivityElement::STATE_OVER},
                         Case{"5", "7", "0/5", ActivityElement::STATE_OVER}, Case{"5", "", "", ActivityElement::STATE_OVER},
                         Case{"", "1", "", ActivityElement::STATE_OVER}}) {
        auto r = row(record({{"id", "1"}, {"time", c.time}, {"enterType", "1"}}));
        r->setDailyTime(c.count);
        EXPECT_EQ(r->dailyTime(), c.shown) << c.time << " " << c.count;
        EXPECT_EQ(r->state(), c.state) << c.time << " " << c.count;
        // The join button and the status text exclude each other: the button shows for an open row
        // only, and an over row puts a red text in its place.
        EXPECT_EQ(r->m_cJoinBtn->visible(), c.state == ActivityElement::STATE_OPEN);
        if (c.state == ActivityElement::STATE_OVER) {
            EXPECT_EQ(status(*r), text("system", 13));
            EXPECT_EQ(r->m_cInvalidLabel->textColor(), ActivityElement::kRed);
        }
        r->dispose();
    }
}

// Limit types "1" and "" compare the hero's level, "2" compares the rebirth count, and "3" lets a
// level 1 hero past a limit of 30. An empty, zero or non-numeric level sets no limit. A VIP hero
// below the level still gets in unless vipLevel is set, which then is the level to reach: at level
// 20, a vipLevel of 20 opens the row and 30 keeps it shut.
TEST_F(Activities, TheLevelCheckReadsTheLimitTypeAndTheVipException) {
    struct Case {
        const char* level;
        const char* limitType;
        const char* vipLevel;
        int myLevel, vip, rebirth;
        int state;
    };
    const int open = ActivityElement::STATE_OPEN, low = ActivityElement::STATE_LEVEL;
    for (const Case c : {Case{"0", "1", "", 1, 0, 0, open}, Case{"", "1", "", 1, 0, 0, open},
                         Case{"30", "", "", 20, 0, 0, low}, Case{"30", "1", "", 30, 0, 0, open},
                         Case{"30", "3", "", 1, 0, 0, open}, Case{"30", "1", "", 20, 2, 0, open},
                         Case{"30", "1", "30", 20, 2, 0, low}, Case{"30", "1", "30", 30, 2, 0, open},
                         Case{"30", "1", "20", 20, 2, 0, open}, Case{"2", "2", "", 80, 0, 1, low},
                         Case{"2", "2", "", 1, 0, 2, open}, Case{"abc", "1", "", 0, 0, 0, open}}) {
        // The cases share one hero, so all three values are set each time, and before the row is
        // built, or a case would be judged by the values of the one before.
        hero->set_m_nLevel(c.myLevel);
        hero->set_m_nVipLevel(c.vip);
        hero->set_ZSlevel(c.rebirth);
        auto r = row(record({{"id", "4"}, {"time", "3"}, {"level", c.level}, {"limitType", c.limitType},
                             {"vipLevel", c.vipLevel}, {"enterType", "1"}}));
        // None of the three runs is used, so the count cannot close the row and the state depends
        // on the level check alone.
        r->setDailyTime("0");
        EXPECT_EQ(r->state(), c.state) << c.level << "/" << c.limitType << "/" << c.vipLevel << " at " << c.myLevel;
        if (c.state == low) {
            const int word = std::string(c.limitType) == "2" ? 16 : 15;
            // The limit appears as the record spells it, between two texts; the first is 16 for
            // limit type "2" and 15 for the others, the empty type included.
            EXPECT_EQ(status(*r), text("system", word) + c.level + text("system", 11));
            EXPECT_FALSE(r->m_cJoinBtn->visible());
        }
        r->dispose();
    }
}

// Enter type "0" hides the join button even with a run left and shows a green text instead.
TEST_F(Activities, EnterTypesGiveTheJoinButtonOrTheAutomaticText) {
    auto automatic = row(record({{"id", "6"}, {"time", "1"}, {"enterType", "0"}}));
    automatic->setDailyTime("0");
    EXPECT_FALSE(automatic->m_cJoinBtn->visible());
    EXPECT_EQ(status(*automatic), text("system", 14));
    EXPECT_EQ(automatic->m_cInvalidLabel->textColor(), ActivityElement::kGreen);
    // Right-aligned 10 pixels from the row's edge.
    EXPECT_NEAR(automatic->m_cInvalidLabel->x() + automatic->m_cInvalidLabel->gettextBounds().width,
                automatic->width() - ActivityElement::INVALID_RIGHT, 0.5);

    // Empty: a button that does nothing; 3: a button that only closes the window.
    auto w = open();
    // The empty type comes first because it leaves the window open, so "3" still has a window to
    // close.
    for (const char* type : {"", "3"}) {
        auto r = row(record({{"id", "9"}, {"time", "1"}, {"enterType", type}}));
        r->setDailyTime("0");
        ASSERT_TRUE(r->m_cJoinBtn->visible());
        // Drops what opening the window and building the row may have sent, so that the check
        // below sees the click's calls alone.
        testsupport::forgetScriptCalls();
        r->m_cJoinBtn->onClick();
        EXPECT_TRUE(calls().empty());
        EXPECT_EQ(activeDialog::instance() != nullptr, std::string(type).empty()) << type;
        // A tap of the join button is no tap of the row: it opens no detail window.
        r->m_cJoinBtn->dispatchEventWith("triggered", true);
        EXPECT_FALSE(ui::active::ActivityDetailDialog::instance()) << type;
        r->dispose();
    }
}

TEST_F(Activities, TimedRowsSortTheirStartsAndReadThemAgainstTheClock) {
    auto r = row(timed(4), ActivityElement::TYPE_TIME);
    EXPECT_EQ(r->m_startTimes, (std::vector<std::string>{"10:00", "12:30", "20:00"}));
    EXPECT_EQ(r->m_cTimeLabel->text(), text("system", 10));
    // The state matters to getTimeStart: at 21:00 it gives "20:00" while the row is open, but an
    // empty string once the row is over, as checked further down.
    r->setState(ActivityElement::STATE_OPEN);
    struct Case {
        int h, m;
        const char* next;
        std::optional<std::string> start;
    };
    // A start equal to the current minute counts both as next and as started, hence "12:30" twice.
    // Before the first start nothing has started, so the result is nullopt; after the last one the
    // next start wraps round to "10:00".
    for (const Case& c : {Case{9, 5, "10:00", std::nullopt}, Case{12, 30, "12:30", "12:30"}, Case{21, 0, "10:00", "20:00"}}) {
        at(c.h, c.m);
        const rt::Date now;
        EXPECT_EQ(r->getTimeNext(now), c.next) << c.h << ":" << c.m;
        EXPECT_EQ(r->getTimeStart(now), c.start) << c.h << ":" << c.m;
    }
    // Over at 9:05: the next start in grey; at 21:00: over for today in red.
    at(9, 5);
    // With "10:00" still ahead at 9:05, the over text names that start. At 21:00 getTimeNext would
    // wrap to "10:00" as well, yet the row shows the fixed text 12, because no start is left
    // today.
    r->setState(ActivityElement::STATE_OVER, rt::Date());
    EXPECT_EQ(status(*r), "10:00" + text("system", 11));
    EXPECT_EQ(r->m_cInvalidLabel->textColor(), ActivityElement::kGrey);
    at(21, 0);
    r->setState(ActivityElement::STATE_OVER, rt::Date());
    EXPECT_EQ(status(*r), text("system", 12));
    EXPECT_EQ(r->m_cInvalidLabel->textColor(), ActivityElement::kRed);
    // An empty string inside the optional, not nullopt: the two results differ, and a caller
    // testing only for a value would take this one as a start.
    EXPECT_EQ(r->getTimeStart(rt::Date()), std::optional<std::string>(""));
    // A daily row has no times; a row without an icon disposes cleanly.
    auto d = row(record({{"id", "1"}, {"startTime", "10:00"}}));
    // The record does carry a startTime; the row ignores it because row() builds a daily row by
    // default.
    EXPECT_EQ(d->getTimeNext(rt::Date()), "");
    d->dispose();
    r->dispose();
}

TEST_F(Activities, EnteringWalksToTheNpcOrPointOrOpensTheBossPage) {
    // Keeps only the calls that begin with "xfxmove", so other script calls cannot upset the
    // counts below.
    const auto commands = [] {
        std::vector<std::string> out;
        for (const auto& c : testsupport::sentScriptCalls())
            if (c.rfind("xfxmove", 0) == 0) out.push_back(c);
        return out;
    };
    // The four fields split at "#" are map, NPC, x and y. NPC 0 means a plain point, sent as
    // "findpoint" with "1001~50~35~"; NPC 23 gives "findnpc`23`50`35".
    ActivityElement::enterNpcMap("1001#0#50#35");
    const auto point = commands();
    ASSERT_EQ(point.size(), 1u);
    EXPECT_NE(point[0].find("1001~50~35~"), std::string::npos) << point[0];
    EXPECT_NE(point[0].find("findpoint"), std::string::npos) << point[0];
    // Sent calls pile up until forgotten; without this the next size check would count the first
    // walk again.
    testsupport::forgetScriptCalls();
    ActivityElement::enterNpcMap("1001#23#50#35");
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_NE(commands()[0].find("findnpc`23`50`35"), std::string::npos) << commands()[0];
    testsupport::forgetScriptCalls();
    ActivityElement::enterNpcMap("1001#23#50");
    ActivityElement::enterNpcMap("");
    // One check covers both inputs: three fields instead of four, and an empty string, send no
    // walk at all.
    EXPECT_TRUE(commands().empty());

    open();
    ActivityElement::enterActivity(daily(7));
    EXPECT_FALSE(activeDialog::instance());
    auto boss = ui::bossChallenge::bossChallengeDialog::instance();
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->visible() || !boss->nComplete) << "shown, or waiting for its atlas";
    EXPECT_FALSE(ui::bossChallenge::bossChallengeDialog::m_bIsSendGuaiWuSiWang) << "the private page";
    // The fixture's TearDown closes the detail and activity windows but not this one, so the test
    // closes it itself.
    boss->Close();
}

}  // namespace

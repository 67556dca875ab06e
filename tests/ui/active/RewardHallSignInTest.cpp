// The reward hall's sign-in page built from the kit's layout "rewardHall" on the shell's headless
// stage: the calendar of command 2 by the civil calendar, the signed days of command 1, the
// award tabs and their claim button, the sign-in button and its tip, and a page built again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "support/game/ShownNotices.h"
#include "ui/active/RewardHallFixture.h"
#include "ui/active/YunCalendarCell.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/item/itembox.h"

namespace {

using ui::active::YunCalendarCell;
using ui::active::YunRewardHallDialog;

const std::string kDots = "shifouyoujianglingqu(YunRewardHallDialog`12,1)";

class RewardHallSignIn : public rewardhalltest::Hall {
protected:
    // The hall with the sign-in page selected and built.
    static std::shared_ptr<YunRewardHallDialog> page() {
        auto d = hall();
        command("11+1+3");
        calls();
        return d;
    }
    static const std::shared_ptr<YunCalendarCell>& cell(const std::shared_ptr<YunRewardHallDialog>& d, int r, int c) {
        return d->m_calendarCells.at(static_cast<size_t>(r)).at(static_cast<size_t>(c));
    }
    // A row as its day numbers, "p" after a day of the month before, "n" after one of the next.
    static std::string row(const std::shared_ptr<YunRewardHallDialog>& d, int r) {
        std::string out;
        for (int c = 0; c < 7; ++c) {
            const auto& x = cell(d, r, c);
            if (c) out += " ";
            out += x->m_cLabel->text();
            if (x->showType() == YunCalendarCell::TYPE_PREV) out += "p";
            if (x->showType() == YunCalendarCell::TYPE_NEXT) out += "n";
        }
        return out;
    }
    // "r,c" of every cell with the today mark, and of every signed cell.
    static std::vector<std::string> today(const std::shared_ptr<YunRewardHallDialog>& d) {
        return where(d, [](const YunCalendarCell& x) { return x.m_isToday && x.m_cTodayIcon->visible(); });
    }
    static std::vector<std::string> signedCells(const std::shared_ptr<YunRewardHallDialog>& d) {
        return where(d, [](const YunCalendarCell& x) {
            return x.state() == YunCalendarCell::STATE_HAVE && x.m_BgName == "rewardHall_signIn_cellBg2" &&
                   x.m_cLabel->textColor() == YunCalendarCell::COLOR_HAVE;
        });
    }
    template <class F>
    static std::vector<std::string> where(const std::shared_ptr<YunRewardHallDialog>& d, F pred) {
        std::vector<std::string> out;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c)
                if (pred(*cell(d, r, c))) out.push_back(std::to_string(r) + "," + std::to_string(c));
        return out;
    }
    // The digit pictures of a panel, as the digits.
    static std::string digits(const std::shared_ptr<YunRewardHallDialog>& d, int panel) {
        std::string out;
        const auto p = d->getComponent(panel);
        for (int i = 0; i < p->numChildren(); ++i)
            out += std::dynamic_pointer_cast<component::K3Panel>(p->getChildAt(i))->m_BgName.substr(21);
        return out;
    }
    static int selectedTab(const std::shared_ptr<YunRewardHallDialog>& d) {
        int id = 0;
        for (int t = 40; t <= 44; ++t)
            if (d->getButton(t)->isSelected()) id = id ? -1 : t;
        EXPECT_EQ(d->m_cCurAwardTab ? d->m_cCurAwardTab->ID() : 0, id);
        return id;
    }
    // The item ids of the award row with their frames' x.
    static std::vector<std::string> awards(const std::shared_ptr<YunRewardHallDialog>& d) {
        std::vector<std::string> out;
        const auto row = d->getComponent(45);
        for (int i = 0; i < row->numChildren(); ++i)
            for (const auto& c : d->m_signInAwardItems)
                if (c->parent() == row->getChildAt(i).get())
                    out.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(row->getChildAt(i)->x())));
        return out;
    }
};

TEST_F(RewardHallSignIn, SelectingThePageBuildsTheGridOnceAndAsksForItsData) {
    auto d = hall();
    command("11+3+1");
    EXPECT_EQ(calls(), (std::vector<std::string>{"QianDao_QianDaoData()", "QianDao_DaKai()", kDots}));
    ASSERT_EQ(d->m_calendarCells.size(), 6u);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const auto& x = cell(d, r, c);
            EXPECT_EQ(x->x(), 9 + 107 * c);
            EXPECT_EQ(x->y(), 105 + 49 * r);
            EXPECT_EQ(x->parent(), d->getComponent(57).get());
            EXPECT_FALSE(x->touchable());
            EXPECT_FALSE(x->m_cTodayIcon->visible());
        }
    // Leaving the page and coming back sends nothing.
    d->onCell(d->m_cells.at(3));
    calls();
    d->onCell(d->m_cells.at(1));
    EXPECT_TRUE(calls().empty());
}

TEST_F(RewardHallSignIn, TheMonthIsLaidOutByTheCivilCalendar) {
    struct Case {
        const char* date;  // year+month+day
        const char* row0;
        const char* row5;
        const char* today;
        int last;  // the month's length
        const char* month;
    };
    const Case cases[] = {
        // The 1st a Sunday, a Monday, a Tuesday.
        {"2024+9+10", "25p 26p 27p 28p 29p 30p 31p", "29 30 1n 2n 3n 4n 5n", "2,2", 30, "09"},
        {"2024+7+20", "23p 24p 25p 26p 27p 28p 29p", "28 29 30 31 1n 2n 3n", "3,6", 31, "07"},
        {"2024+10+3", "29p 30p 1 2 3 4 5", "3n 4n 5n 6n 7n 8n 9n", "0,4", 31, "10"},
        // February of leap and common years.
        {"2024+2+14", "28p 29p 30p 31p 1 2 3", "3n 4n 5n 6n 7n 8n 9n", "2,3", 29, "02"},
        {"2000+2+29", "30p 31p 1 2 3 4 5", "5n 6n 7n 8n 9n 10n 11n", "4,2", 29, "02"},
        {"1900+2+28", "28p 29p 30p 31p 1 2 3", "4n 5n 6n 7n 8n 9n 10n", "4,3", 28, "02"},
        {"2023+2+1", "29p 30p 31p 1 2 3 4", "5n 6n 7n 8n 9n 10n 11n", "0,3", 28, "02"},
        // January's leading days are December's; the 31st stays in row 5.
        {"2024+1+31", "24p 25p 26p 27p 28p 29p 30p", "28 29 30 31 1n 2n 3n", "5,3", 31, "01"},
        {"2024+12+31", "24p 25p 26p 27p 28p 29p 30p", "29 30 31 1n 2n 3n 4n", "5,2", 31, "12"},
    };
    const auto d = page();
    for (const Case& c : cases) {
        command(std::string("2+") + c.date + "+0+0");
        EXPECT_EQ(row(d, 0), c.row0) << c.date;
        EXPECT_EQ(row(d, 5), c.row5) << c.date;
        EXPECT_EQ(today(d), std::vector<std::string>{c.today}) << c.date;
        int last = 0;
        for (int r = 0; r < 6; ++r)
            for (int k = 0; k < 7; ++k)
                if (cell(d, r, k)->showType() == YunCalendarCell::TYPE_CUR) last = std::stoi(cell(d, r, k)->m_cLabel->text());
        EXPECT_EQ(last, c.last) << c.date;
        EXPECT_EQ(digits(d, 63), c.month) << c.date;
    }
    // Colours by month, and today's own background while it is not signed.
    command("2+2024+2+14+0+0");
    EXPECT_EQ(cell(d, 0, 0)->m_cLabel->textColor(), 0x493C33u);
    EXPECT_EQ(cell(d, 0, 4)->m_cLabel->textColor(), 0x201815u);
    EXPECT_EQ(cell(d, 5, 0)->m_cLabel->textColor(), 0x805F40u);
    EXPECT_EQ(cell(d, 2, 3)->m_BgName, "rewardHall_signIn_cellBg1");
    EXPECT_EQ(cell(d, 2, 4)->m_BgName, "");
}

TEST_F(RewardHallSignIn, SignedDaysAreMarkedWithEachMonthView) {
    const auto d = page();
    command("1+1+13+14");
    command("2+2024+2+14+3+1");
    // The 1st at row 0 column 4; the 13th and 14th in row 2.
    EXPECT_EQ(signedCells(d), (std::vector<std::string>{"0,4", "2,2", "2,3"}));
    EXPECT_EQ(digits(d, 62), "3");

    // The same date again: nothing relabelled, the marks follow the new days.
    cell(d, 0, 0)->m_cLabel->setText("x");
    command("1+2");
    command("2+2024+2+14+4+1");
    EXPECT_EQ(cell(d, 0, 0)->m_cLabel->text(), "x");
    EXPECT_EQ(signedCells(d), std::vector<std::string>{"0,5"});
    EXPECT_EQ(digits(d, 62), "4");

    // Another month with the same day number is drawn, and only its today is marked.
    command("2+2024+3+14+4+1");
    EXPECT_EQ(row(d, 0), "25p 26p 27p 28p 29p 1 2");
    EXPECT_EQ(today(d), std::vector<std::string>{"2,4"});
    EXPECT_EQ(signedCells(d), std::vector<std::string>{"0,6"});

    // No signed days ("1+"), and days outside the shown month mark nothing.
    command("1+");
    command("2+2024+3+14+4+1");
    EXPECT_TRUE(d->m_signInData.empty());
    EXPECT_TRUE(signedCells(d).empty());
    command("1+31+0+32+x");
    command("2+2024+4+14+4+1");
    EXPECT_TRUE(signedCells(d).empty()) << "April has no 31st";
    command("2+2024+5+14+4+1");
    EXPECT_EQ(signedCells(d), std::vector<std::string>{"4,5"}) << "May's 31st";
}

TEST_F(RewardHallSignIn, ADateThatIsNoCalendarDayDrawsNothingButTheRestFollows) {
    const auto d = page();
    command("1+14");
    command("2+2024+2+14+3+0");
    const std::string drawn = row(d, 0);
    for (const char* date : {"2024+13+1", "2024+0+1", "2024+2+0", "2024+2+30", "2024+1+32", "x+2+14", "2024+2.5+1"}) {
        command(std::string("2+") + date + "+7+1+5=1");
        EXPECT_EQ(row(d, 0), drawn) << date;
        EXPECT_EQ(today(d), std::vector<std::string>{"2,3"}) << date;
        EXPECT_EQ(signedCells(d), std::vector<std::string>{"2,3"}) << date;
        ASSERT_TRUE(d->m_dDate) << date;
        EXPECT_EQ(d->m_dDate->monthUTC(), 1) << date;
        // The count, the button, the states and the tab still follow.
        EXPECT_EQ(digits(d, 62), "7") << date;
        EXPECT_FALSE(d->getButton(47)->touchable()) << date;
        EXPECT_EQ(selectedTab(d), 41) << date;
        command("2+2024+2+14+3+0");
    }
    // Fields past the end read as empty.
    command("2");
    EXPECT_EQ(row(d, 0), drawn);
    EXPECT_EQ(digits(d, 62), "");
}

TEST_F(RewardHallSignIn, TheFirstDueTabAtOrAfterTheSelectedOneIsPressed) {
    struct Case {
        const char* name;
        int selected;  // the tab pressed before, 0 for none
        const char* states;
        int pressed;
    };
    const Case cases[] = {
        {"5 and 17 due, 10 selected", 42, "+2=2+5=1+10=0+17=1+26=0", 43},
        {"only 5 due, 10 selected", 42, "+2=2+5=1+10=0+17=0+26=0", 42},
        {"no states, no tab", 0, "", 40},
        {"26 due, no tab", 0, "+2=2+5=2+10=2+17=2+26=1", 44},
        {"a due day count without a tab", 0, "+3=1", 0},
        {"the selected one due", 43, "+5=1+17=1", 43},
    };
    for (const Case& c : cases) {
        const auto d = page();
        if (c.selected) d->getButton(c.selected)->onClick();
        command(std::string("2+2024+2+14+3+1") + c.states);
        EXPECT_EQ(selectedTab(d), c.pressed) << c.name;
        d->Close();
    }
}

TEST_F(RewardHallSignIn, TheClaimButtonFollowsTheSelectedAwardAndClaimsIt) {
    const auto d = page();
    // Without a selected tab a claim sends nothing.
    d->getButton(48)->dispatchEventWith("triggered", true);
    EXPECT_TRUE(calls().empty());
    command("2+2024+2+14+5+1+2=2+5=1+10=0+2=7001=1-7002=2=1+5=7002=3-7001=1+10=7003=1");
    EXPECT_EQ(selectedTab(d), 41);
    EXPECT_EQ(YunRewardHallDialog::s_signInAwardsData.at("5"), (std::vector<std::string>{"7002=3=", "7001=1"}));
    EXPECT_EQ(awards(d), (std::vector<std::string>{"7002@0", "7001@99"}));
    struct Look {
        int tab;
        bool touchable;
        const char* bg;
        const char* text;
        uint32_t color;
    };
    for (const Look& l : {Look{41, true, "rewardHall_btn2", "领取", 0xFFFFCC}, Look{42, false, "rewardHall_btnGray2", "领取", 0x999999},
                          Look{40, false, "rewardHall_btnGray2", "已领取", 0x999999}}) {
        d->getButton(l.tab)->onClick();
        const auto claim = d->getButton(48);
        EXPECT_EQ(claim->touchable(), l.touchable) << l.tab;
        EXPECT_EQ(claim->m_BgName, l.bg) << l.tab;
        EXPECT_EQ(claim->text(), l.text) << l.tab;
        EXPECT_EQ(claim->textColor(), l.color) << l.tab;
    }
    // A tab without an award list shows an empty row; pressing the selected tab again keeps it.
    d->getButton(43)->onClick();
    EXPECT_TRUE(awards(d).empty());
    d->getButton(41)->onClick();
    d->getButton(41)->onClick();
    EXPECT_EQ(awards(d).size(), 2u);
    calls();
    d->getButton(48)->dispatchEventWith("triggered", true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"qiandaolingqu,5()", kDots}));
    // The answer: claimed, no lists, the lists kept.
    command("2+2024+2+14+5+1+2=2+5=2+10=0");
    EXPECT_EQ(selectedTab(d), 41);
    EXPECT_EQ(d->getButton(48)->text(), "已领取");
    EXPECT_FALSE(d->getButton(48)->touchable());
    EXPECT_EQ(awards(d).size(), 2u);
}

TEST_F(RewardHallSignIn, SigningInShowsTheTipOnceAndTheButtonChangesOnlyWithItsState) {
    const auto d = page();
    const auto button = d->getButton(47);
    const auto& tips = testsupport::shownNotices();
    // Not signed, and the button active: the layout's look stays.
    command("2+2024+2+14+3+0");
    EXPECT_TRUE(button->touchable());
    EXPECT_EQ(button->text(), "签到");
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(calls().empty());

    button->dispatchEventWith("triggered", true);
    EXPECT_EQ(calls(), std::vector<std::string>{"QianDao_ZengJia()"});
    EXPECT_TRUE(today(d).size() == 1 && signedCells(d).empty()) << "nothing before the answer";
    command("1+14");
    command("2+2024+2+14+4+1");
    EXPECT_EQ(tips, std::vector<std::string>{"签到成功"});
    EXPECT_EQ(calls(), std::vector<std::string>{kDots});
    EXPECT_EQ(signedCells(d), std::vector<std::string>{"2,3"});
    EXPECT_FALSE(button->touchable());
    EXPECT_EQ(button->m_BgName, "rewardHall_btnGray2");
    EXPECT_EQ(button->text(), "已签到");
    EXPECT_EQ(button->textColor(), 0x999999u);
    // Again signed: no tip, no change of look.
    button->setText("z");
    command("2+2024+2+14+4+1");
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_EQ(button->text(), "z");
    EXPECT_TRUE(calls().empty());
    // A new day.
    command("2+2024+2+15+4+0");
    EXPECT_TRUE(button->touchable());
    EXPECT_EQ(button->m_BgName, "rewardHall_btn2");
    EXPECT_EQ(button->text(), "签到");
    EXPECT_EQ(button->textColor(), 0xFFFFCCu);
}

TEST_F(RewardHallSignIn, AnUnbuiltPageKeepsTheDataAndAClearedOneIsDrawnAgain) {
    auto d = hall();
    command("11+3");
    command("2+2024+2+14+6+1+5=1+5=7001=2-7002=1");
    EXPECT_TRUE(d->m_calendarCells.empty());
    EXPECT_FALSE(d->m_dDate);
    EXPECT_EQ(d->m_signInAwardsState.at("5"), "1");
    EXPECT_EQ(YunRewardHallDialog::s_signInAwardsData.at("5"), (std::vector<std::string>{"7001=2=", "7002=1"}));
    EXPECT_EQ(digits(d, 62), "6");
    EXPECT_FALSE(d->getButton(47)->touchable());
    EXPECT_EQ(selectedTab(d), 0);

    // Built, drawn, then taken off the list and built again: the same day draws again.
    command("11+1+3");
    d->onCell(d->m_cells.at(1));
    calls();
    command("2+2024+2+14+6+1+5=1");
    EXPECT_EQ(selectedTab(d), 41);
    EXPECT_EQ(awards(d), (std::vector<std::string>{"7001@0", "7002@99"}));
    command("11+3");
    EXPECT_TRUE(d->m_calendarCells.empty());
    EXPECT_FALSE(d->m_dDate);
    EXPECT_EQ(selectedTab(d), 0);
    command("11+1+3");
    calls();
    d->onCell(d->m_cells.at(1));
    EXPECT_EQ(calls(), (std::vector<std::string>{"QianDao_QianDaoData()", "QianDao_DaKai()"}));
    command("2+2024+2+14+6+1+5=1");
    EXPECT_EQ(row(d, 0), "28p 29p 30p 31p 1 2 3");
    EXPECT_EQ(selectedTab(d), 41);
    EXPECT_EQ(awards(d), (std::vector<std::string>{"7001@0", "7002@99"}));
}

}  // namespace

// The alliance window on the headless stage: the list of guilds in pages of five, the ally and
// the applications with their requests, the replies' edge cases, the request's cool-down, the
// entries that cannot travel back in a call, and both red dots.
#include "AllianceFixture.h"

#include "component/K3Tab.h"
#include "starling/events/Event.h"
#include "starling/utils/sprintf.h"

namespace alliancetest {
namespace {

class AllianceWindow : public AllianceShell {
protected:
    // Tab 0 is the one the window opens on, so it needs no click; 1 is the ally and 2 the
    // applications. The requests sent by opening and switching are dropped, so a test sees just
    // what its own steps send.
    std::shared_ptr<allianceDialog> openOn(int tab) {
        auto d = open();
        if (tab > 0) d->getTabButton(tab == 1 ? allianceDialog::kTabAlly : allianceDialog::kTabApply)->onClick();
        calls();
        return d;
    }
    // Builds the expected headline from the same text table as the window, so a changed wording
    // does not break the tests.
    static std::string headline(const std::string& value) {
        return starling::utils::sprintf(text("alliance_str", 1), rt::Value(value));
    }
};

TEST_F(AllianceWindow, TheGuildsToAskComeInPagesOfFive) {
    const auto d = open();
    ASSERT_TRUE(d && d->stage());
    EXPECT_EQ(calls(), Strings{"KuaFuBoss_getGuildtab(allianceDialog`1,1)"});
    // After the number 1 and the headline's value come the entries, each as master, id, guild,
    // zone and count. The row puts them in another order: "张无忌-71001-青龙会-一区-25" reads as 一区, 青龙会,
    // 张无忌, 25.
    reply(kGuilds);
    EXPECT_EQ(label(*d, allianceDialog::kHeadline), headline("3"));
    EXPECT_EQ(rowsOf(d->m_allGuilds), (Strings{"一区|青龙会|张无忌|25", "二区|白虎堂|萧峰|30", "三区|大理府|段誉|18",
                                              "一区|华山派|令狐冲|22", "四区|古墓派|杨过|12"}));
    EXPECT_EQ(d->m_allGuilds[0]->m_masterId, "71001");
    // Six guilds at five a page make two pages. At either end the arrow is untouchable and wears
    // its grey "G" picture.
    EXPECT_EQ(paging(*d), "1 off:alliance_prevPageG on:alliance_nextPage");

    d->getButton(allianceDialog::kNextBtn)->onClick();
    EXPECT_EQ(rowsOf(d->m_allGuilds), (Strings{"二区|桃花岛|郭靖|40", "hidden", "hidden", "hidden", "hidden"}));
    // A row without a guild gives up its id as well, so none from the former page stays behind in
    // it.
    EXPECT_EQ(d->m_allGuilds[1]->m_masterId, "");
    EXPECT_EQ(paging(*d), "2 on:alliance_prevPage off:alliance_nextPageG");
    d->getButton(allianceDialog::kPrevBtn)->onClick();
    EXPECT_EQ(rowsOf(d->m_allGuilds)[4], "四区|古墓派|杨过|12");
    EXPECT_EQ(paging(*d), "1 off:alliance_prevPageG on:alliance_nextPage");
    // A page past the count is not shown.
    d->setPage(3, 2);
    // The first argument is the page, the second the number of pages: page 3 of 2 is refused and
    // page 1 stays as it was.
    EXPECT_EQ(paging(*d), "1 off:alliance_prevPageG on:alliance_nextPage");
    // Turning pages works on the list already received and asks the server for nothing.
    EXPECT_TRUE(calls().empty());
}

TEST_F(AllianceWindow, WhatEachListShows) {
    // An empty list or text in a case means "not checked", not "expected empty". Expected empty
    // rows are spelled out as "hidden", which is what none stands for.
    struct Case {
        const char* what;
        int tab;
        Strings replies;
        Strings alliance;  // the rows of the list of guilds
        std::string ally;  // the ally's row
        Strings apply;     // the rows of the applications
        std::string paging;
    };
    const Strings none(5, "hidden");
    // In "1+0++段誉-71003-大理府-三区-18+" the empty entries before and after 段誉 take up no row, so he
    // stands in the first one. An entry cut short still gets its row, with empty texts for the
    // parts it lacks. An application has one part more than a guild, 0 before 28, and the row
    // shows the 28.
    const Case cases[] = {
        {"an empty list", 0, {"1+3"}, none, "", {}, "1 off:alliance_prevPageG off:alliance_nextPageG"},
        {"empty entries skipped", 0, {"1+0++段誉-71003-大理府-三区-18+"},
         {"三区|大理府|段誉|18", "hidden", "hidden", "hidden", "hidden"}, "", {}, "1 off:alliance_prevPageG off:alliance_nextPageG"},
        {"a short entry", 0, {"1+3+段誉-71003"}, {"||段誉|", "hidden", "hidden", "hidden", "hidden"}, "", {}, ""},
        {"the ally", 1, {kAlly}, {}, "五区|丐帮|黄蓉|36", {}, ""},
        {"the ally gone", 1, {kAlly, "2+3"}, {}, "hidden", {}, ""},
        {"applications show their sixth field", 2, {kApplications}, {},
         "", {"六区|全真教|周伯通|28", "七区|白驼,山庄|欧阳锋|15", "hidden", "hidden", "hidden"},
         "1 off:alliance_prevPageG off:alliance_nextPageG"},
        {"no applications", 2, {kApplications, "3"}, {}, "", none, ""},
        // A list that comes for another tab fills its own rows, never the shown tab's.
        {"guilds while the applications show", 2, {kApplications, "1+3+段誉-71003-大理府-三区-18"},
         {"三区|大理府|段誉|18", "hidden", "hidden", "hidden", "hidden"}, "",
         {"六区|全真教|周伯通|28", "七区|白驼,山庄|欧阳锋|15", "hidden", "hidden", "hidden"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A window of its own for each case, closed at the end of the loop, so that rows filled by
        // one case cannot satisfy the next.
        const auto d = openOn(c.tab);
        for (const auto& r : c.replies) reply(r);
        if (!c.alliance.empty()) {
            EXPECT_EQ(rowsOf(d->m_allGuilds), c.alliance);
        }
        if (!c.ally.empty()) {
            ASSERT_TRUE(d->m_ally);
            EXPECT_EQ(rowText(*d->m_ally), c.ally);
            // With the ally gone the row must also lose the id, not just its visibility.
            if (c.ally == "hidden") {
                EXPECT_EQ(d->m_ally->m_masterId, "");
            }
        }
        if (!c.apply.empty()) {
            EXPECT_EQ(rowsOf(d->m_applyGuilds), c.apply);
        }
        if (!c.paging.empty()) {
            EXPECT_EQ(paging(*d), c.paging);
        }
        // The ally is a single row, so its tab has no paging; the other two tabs show it even when
        // their list is empty.
        EXPECT_EQ(d->getPanel(allianceDialog::kPaging)->visible(), c.tab != 1);
        EXPECT_TRUE(calls().empty());
        d->Close();
    }
}

TEST_F(AllianceWindow, RepliesThatAskAgainAndRepliesIgnored) {
    struct Case {
        const char* reply;
        Strings calls;
    };
    const std::string ally = "KuaFuBoss_getGuildtab(allianceDialog`2,2)";
    const std::string apply = "KuaFuBoss_applyList(allianceDialog`3)";
    // The number is read from the leading digits, so "4x" counts as 4. Reply 5 needs its second
    // field: 2 asks for the applications again, while a missing field, 3 or 11 does nothing; 11
    // must not pass for 1.
    const Case cases[] = {
        {"4", {ally}}, {"4x+1", {ally}}, {"5+2", {apply}},
        {"0+3", {}},   {"6+3+a-1-b-c-1", {}}, {"-1+3", {}}, {"abc+1", {}}, {"", {}}, {"5", {}}, {"5+3", {}}, {"5+11", {}},
    };
    // Both lists are filled before the loop, so an ignored reply that wrongly cleared or refilled
    // either would show.
    const auto d = openOn(2);
    reply(kGuilds);
    reply(kApplications);
    const auto listed = rowsOf(d->m_allGuilds);
    const auto applied = rowsOf(d->m_applyGuilds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        reply(c.reply);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(rowsOf(d->m_allGuilds), listed);
        EXPECT_EQ(rowsOf(d->m_applyGuilds), applied);
        // Even reply 4, which asks for the ally, leaves the applications' tab selected.
        EXPECT_EQ(d->m_curTab, 2);
    }
    // An accepted application: the ally tab, through its button, and its request.
    reply("5+1");
    EXPECT_EQ(d->m_curTab, 1);
    // The tab control has to move together with m_curTab; otherwise the highlighted tab and the
    // rows on screen would disagree.
    EXPECT_EQ(d->getTab(allianceDialog::kTab)->selectindex(), 1);
    EXPECT_EQ(calls(), Strings{ally});
    EXPECT_FALSE(d->getPanel(allianceDialog::kPaging)->visible());
}

TEST_F(AllianceWindow, ARequestWaitsASecondAfterTheLast) {
    const auto d = open();
    reply(kGuilds);
    calls();
    d->m_allGuilds[0]->m_cAllbtn->onClick();
    EXPECT_EQ(calls(), Strings{"KuaFuBoss_apply_jiemeng(71001)"});
    stage.frame(500);
    // 500 ms after the first request: nothing goes out and the player gets a notice instead.
    d->m_allGuilds[1]->m_cAllbtn->onClick();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(notices(), Strings{text("system", 240)});
    // Now 1020 ms after the request that was sent, but just 520 after the refused tap. That this
    // one passes shows that a refused tap does not start the wait anew.
    stage.frame(520);
    d->m_allGuilds[1]->m_cAllbtn->onClick();
    EXPECT_EQ(calls(), Strings{"KuaFuBoss_apply_jiemeng(71002)"});
    EXPECT_TRUE(notices().empty());
    // A request refreshes nothing.
    EXPECT_EQ(rowsOf(d->m_allGuilds)[0], "一区|青龙会|张无忌|25");

    // The window closed while its way is shut: the timer leaves it alone, a new window asks at once.
    d->Close();
    // Runs past the second begun by the request for 71002, so its timer comes due while the window
    // is closed.
    stage.frame(1200);
    const auto again = open();
    reply(kGuilds);
    calls();
    again->m_allGuilds[2]->m_cAllbtn->onClick();
    EXPECT_EQ(calls(), Strings{"KuaFuBoss_apply_jiemeng(71003)"});
}

TEST_F(AllianceWindow, TheAllyIsDissolvedAfterItsConfirmation) {
    const auto d = openOn(1);
    reply(kAlly);
    // The row class is shared by all three lists and shows the buttons of its own list: dissolving
    // for the ally, not asking.
    ASSERT_TRUE(d->m_ally->m_cRelieveBtn->visible());
    EXPECT_FALSE(d->m_ally->m_cAllbtn->visible());
    d->m_ally->m_cRelieveBtn->onClick();
    ASSERT_TRUE(ui::alertdialogmanager::label());
    EXPECT_EQ(ui::alertdialogmanager::label()->text(), text("alliance_str", 2));
    // The click opens the question and sends nothing; the call waits for the alert's button 1.
    EXPECT_TRUE(calls().empty());
    ui::alertdialogmanager::pressButton(1);
    EXPECT_EQ(calls(), Strings{"KuaFuBoss_release_jiemeng(allianceDialog`4)"});
    // Reply 4 does not itself remove the row. It asks for the ally again, and the empty answer
    // "2+3" then hides it.
    reply("4");
    EXPECT_EQ(calls(), Strings{"KuaFuBoss_getGuildtab(allianceDialog`2,2)"});
    reply("2+3");
    EXPECT_FALSE(d->m_ally->visible());
}

TEST_F(AllianceWindow, ApplicationsAreAnsweredUnlessAFieldWouldChangeTheCall) {
    const auto d = openOn(2);
    reply(kApplications);
    const auto& first = d->m_applyGuilds[0];
    EXPECT_TRUE(first->m_cAgreeBtn->visible() && first->m_cRefuseBtn->visible());
    EXPECT_FALSE(first->m_cAllbtn->visible() || first->m_cRelieveBtn->visible());
    // Both answers go out with no time between them: the one-second wait applies to asking for an
    // alliance, not to answering. The last argument tells them apart, 1 for agreeing and 2 for
    // refusing.
    first->m_cAgreeBtn->onClick();
    first->m_cRefuseBtn->onClick();
    EXPECT_EQ(calls(), (Strings{"KuaFuBoss_Response_jiemeng(allianceDialog`5,73001,全真教,1)",
                                "KuaFuBoss_Response_jiemeng(allianceDialog`5,73001,全真教,2)"}));

    struct Case {
        const char* entry;
        bool sent;
    };
    // The call is text, with its arguments between brackets and split at commas. A comma in a
    // guild's name or an id would add an argument, and a bracket would end the list early, so such
    // an entry sends nothing. The last case, without either, shows that the others fail for that
    // reason alone.
    for (const Case c : {Case{"甲-73005-白驼,山庄-七区-0-15", false}, Case{"甲-73005-白驼(山庄)-七区-0-15", false}, Case{"甲-7,3-山庄-七区-0-15", false},
                         Case{"甲-7)-山庄-七区-0-15", false}, Case{"甲-73005-山庄-七区-0-15", true}}) {
        SCOPED_TRACE(c.entry);
        // Each reply replaces the list, so the entry under test is always in row 0.
        reply(std::string("3+") + c.entry);
        d->m_applyGuilds[0]->m_cAgreeBtn->onClick();
        EXPECT_EQ(calls().size(), c.sent ? 1u : 0u);
    }
    // (A back-quote never reaches a field: the bridge splits the command string at it.)
    // The list's master ids travel alone; one holding a separator is not sent.
    d->getTabButton(allianceDialog::kTabAlliance)->onClick();
    reply("1+3+甲-7,1-山庄-七区-5+乙-7(1)-山庄-七区-5");
    calls();
    d->m_allGuilds[0]->m_cAllbtn->onClick();
    // Lets any wait from the first click run out, so the second one's silence comes from the
    // bracket in its id and not from the cool-down.
    stage.frame(1100);
    d->m_allGuilds[1]->m_cAllbtn->onClick();
    EXPECT_TRUE(calls().empty());
}

TEST_F(AllianceWindow, TheRedDots) {
    const auto dot = hud->getPanel(ui::control::kAlliancePanel);
    // The second field is what lights or darkens the dots: "3" lights them, "0" puts them out.
    // With no window open there is just the main screen's dot to light.
    hud->showAlliance({"68", "3"});
    EXPECT_TRUE(dot->visible());
    const auto d = open();
    const auto red = d->getPanel(allianceDialog::kRedDot);
    // Opening moves the mark: the window takes over the dot announced before it existed, and the
    // main screen's goes out.
    EXPECT_TRUE(red->visible());
    EXPECT_FALSE(dot->visible());
    hud->showAlliance({"68", "0"});
    EXPECT_FALSE(red->visible());
    // An announcement while the window is open lights both dots, so the click on the applications'
    // tab below has two to put out.
    hud->showAlliance({"68", "3"});
    EXPECT_TRUE(red->visible() && dot->visible());
    calls();
    d->getTabButton(allianceDialog::kTabApply)->onClick();
    EXPECT_EQ(calls(), Strings{"KuaFuBoss_applyList(allianceDialog`3)"});
    EXPECT_FALSE(red->visible());
    EXPECT_FALSE(dot->visible());
}

TEST_F(AllianceWindow, TheDescriptionShowsUntilTheNextTap) {
    const auto d = open();
    const auto des = d->getPanel(allianceDialog::kDesPanel);
    EXPECT_FALSE(des->visible());
    d->getButton(allianceDialog::kDesBtn)->onClick();
    EXPECT_TRUE(des->visible());
    EXPECT_EQ(label(*d, allianceDialog::kDes), text("alliance_str", 3));
    // A tap on the window's own button keeps it; a tap elsewhere, as a touch bubbles, hides it.
    d->getButton(allianceDialog::kDesBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    // The true in the dispatch makes the event bubble, so it climbs from the button through its
    // parents. The description stays because the event's source is its own button; the same event
    // from a tab hides it.
    EXPECT_TRUE(des->visible());
    d->getTabButton(allianceDialog::kTabAlly)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_FALSE(des->visible());
}

// A suite of its own under gtest, so the picture comparisons can be run or left out with a filter.
class AlliancePictures : public AllianceShell {};

TEST_F(AlliancePictures, TheListOfGuilds) {
    const auto d = open();
    // The picture is taken from the stage, so the window must already be on it, which happens once
    // its atlas is loaded.
    ASSERT_TRUE(d && d->stage());
    reply(kGuilds);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("alliance_list"));
}

TEST_F(AlliancePictures, TheApplicationsWithTheRedDot) {
    const auto d = open();
    ASSERT_TRUE(d && d->stage());
    // Selecting this tab puts out the dot, so the announcement has to come after it for the dot to
    // appear in the picture.
    d->getTabButton(allianceDialog::kTabApply)->onClick();
    reply(kApplications);
    // A further application announced while the page shows.
    hud->showAlliance({"68", "1"});
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("alliance_applications"));
}

}  // namespace
}  // namespace alliancetest

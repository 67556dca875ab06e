// The team window built from the kit's layout: opening, the own team's cards (captain first, at
// most fifteen), the member panel and its buttons, the team type confirmed by the server, the
// nearby teams and players with their apply and invite buttons, the layout's required controls;
// and the request prompt with its answers. Server messages come from the test server's writers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "TeamFixture.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "rt/Error.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/team/playerNearBycell.h"

namespace {

using devserver::Bytes;
using devserver::ServerTeam;
using teamtest::member;
using teamtest::Team;
using ui::team::TeammDialog;
using ui::team::asktointvGroup;
using ui::team::playerNearBycell;

std::vector<std::string> notices() { return testsupport::shownNotices(); }

// The hero's team of n members: the hero, the captain "队长[2区]" and more members after them.
ServerTeam heroTeam(const teamtest::TeamPlayer& self, int n) {
    // The captain goes first and the hero second whatever n is, so an n below 2 still gives two
    // members. The fillers count on from 2: n = 16 adds "员2" to "员15" with low id bytes 0x42 to
    // 0x4F, clear of the captain's 0x30 and the hero's 0x21.
    ServerTeam t{900, {member(0x30, "队长[2区]", 2, 41, 1), self}};
    for (int i = 2; i < n; ++i) t.members.push_back(member(static_cast<std::uint8_t>(0x40 + i), "员" + std::to_string(i), 3));
    return t;
}

// The hero has no team here, so opening sends the team type (0x2820) but asks for no member list
// (0x2809), and the window offers create (58) in place of leave (55) and refresh (57).
TEST_F(Team, OpeningShowsTheNoTeamViewAndSendsTheTypeEachTime) {
    hero->m_nGroupType = 1;
    auto d = open();
    ASSERT_EQ(sentWith(0x2820).size(), 1u);
    EXPECT_EQ(devserver::messageBody(sentWith(0x2820)[0])[0], 1);
    EXPECT_TRUE(sentWith(0x2809).empty());
    EXPECT_TRUE(d->getButton(58)->visible());
    EXPECT_FALSE(d->getButton(55)->visible());
    EXPECT_FALSE(d->getButton(57)->visible());
    EXPECT_FALSE(d->getPanel(142)->visible());
    // The three type marks show one at a time: type 1 lights panel 21 and leaves 19 and 23 dark.
    EXPECT_EQ((std::vector<bool>{d->getPanel(19)->visible(), d->getPanel(21)->visible(), d->getPanel(23)->visible()}),
              (std::vector<bool>{false, true, false}));
    // Closed and opened again: the same type is sent again.
    tap(d->getCloseBtn());
    // Closing takes frames of the stage, so the test waits until the old window is gone or off the
    // stage. Otherwise the second open() could find the window that is still closing.
    ASSERT_TRUE(within([] { return !TeammDialog::instance() || !TeammDialog::instance()->stage(); }));
    open();
    // The sends were not cleared in between, so the second opening brings the total to 2.
    EXPECT_EQ(sentWith(0x2820).size(), 2u);
    // Create sends the head alone.
    tap(TeammDialog::getme()->getButton(58));
    EXPECT_EQ(sentWith(0x2801).size(), 1u);
}

// Sixteen members arrive for a list of fifteen cards. The window keeps all sixteen in myteamLst,
// draws fifteen, and takes the count on the captain's card from the full list, hence "16/15".
TEST_F(Team, TheOwnTeamShowsFifteenCardsCaptainFirstWithTheFullCount) {
    hero->m_nGroupID = 900;
    hero->m_nGroupMater = 0;
    auto d = open();
    ASSERT_EQ(sentWith(0x2809).size(), 1u);
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(sentWith(0x2809)[0]), 0), 900u);
    // heroTeam puts the captain first. The rotation below swaps the first two members, so the wire
    // order becomes hero, captain, then the fillers.
    auto team = heroTeam(self, 16);
    // The captain's id is the list's; the captain comes second on the wire and first in the cards.
    std::rotate(team.members.begin(), team.members.begin() + 1, team.members.begin() + 2);
    auto bytes = devserver::makeTeamInfo(team);
    // The id is patched into the finished message, so the offset counts from the start of the
    // whole message and not of its body. After the swap members[1] is the captain, whom the window
    // must now find by id, since the position on the wire no longer tells.
    std::copy_n(team.members[1].id.begin(), 8, bytes.begin() + 12);  // the captain's id
    receive(bytes);

    const auto cards = d->cards();
    ASSERT_EQ(cards.size(), 15u);
    EXPECT_EQ(d->myteamLst.size(), 16u);
    EXPECT_EQ(cards[0]->dat.szname, "队长[2区]");
    EXPECT_EQ(cards[0]->getLabel(68)->text(), "队长");
    EXPECT_EQ(cards[0]->getLabel(65)->text(), "法师");
    EXPECT_EQ(cards[0]->getLabel(66)->text(), "Lv.41");
    EXPECT_TRUE(cards[0]->getPanel(89)->visible());
    EXPECT_EQ(cards[0]->getLabel(154)->text(), "队伍人数 16/15");
    // The picture follows from job and sex: job 2 with sex 1 gives 3. The nearby rows further down
    // agree, with job 1, sex 1 giving 1 and job 3, sex 2 giving 6, which fits (job - 1) * 2 + sex.
    EXPECT_EQ(cards[0]->getPanel(67)->getImageURL(), "teamicon_3");
    EXPECT_EQ(cards[1]->dat.szname, "勇者");
    EXPECT_FALSE(cards[1]->getPanel(89)->visible());
    EXPECT_FALSE(cards[1]->getLabel(154)->visible());
    EXPECT_EQ(cards[2]->getLabel(65)->text(), "道士");
    // Cards stack without gaps at 112 apiece: 0, 112, 224, down to 1568 for the fifteenth.
    for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->y(), 112.0 * static_cast<double>(i));
    EXPECT_FALSE(d->getButton(58)->visible());
    EXPECT_TRUE(d->getButton(55)->visible());
    EXPECT_TRUE(d->getButton(57)->visible());

    // Refresh empties the cards and asks again; the answer fills them again.
    tap(d->getButton(57));
    // The cards are gone before any answer comes, so the tap itself empties them. The request
    // count of 2 includes the one from opening.
    EXPECT_TRUE(d->cards().empty());
    EXPECT_EQ(sentWith(0x2809).size(), 2u);
}

// The hero as captain of a team of two, with the window open and both cards filled. Card 0 is the
// hero's own and card 1 the other member's. The sends of opening are cleared, so a test sees just
// what its own taps send.
class MemberPanel : public Team {
protected:
    std::shared_ptr<TeammDialog> d;
    void SetUp() override {
        Team::SetUp();
        hero->m_nGroupID = 900;
        hero->m_nGroupMater = 1;
        d = open();
        ServerTeam t{900, {self, member(0x30, "队员[2区]", 1, 20, 1)}};
        receive(devserver::makeTeamInfo(t));
        ASSERT_EQ(d->cards().size(), 2u);
        sent.clear();
    }
    void TearDown() override {
        // The fixture's reference goes first, so that it does not keep the window alive while the
        // base closes it and takes the shell down.
        d.reset();
        Team::TearDown();
    }
    // Reads the window's present cards on every call, so a test gets the current card even after a
    // refill. The index is not checked; SetUp has made sure that 0 and 1 exist.
    std::shared_ptr<ui::team::singlePlayerCard> card(int i) { return d->cards()[static_cast<size_t>(i)]; }
    bool panelShown() { return d->getPanel(142)->visible(); }
};

TEST_F(MemberPanel, AnotherMembersCardOpensThePanelAndEachButtonSendsItsRequest) {
    // The guild button (143) needs a hero with a guild; with guild id 0 it shows a notice and
    // sends nothing.
    hero->m_nGuildID = 7;
    struct Case {
        int button;
        int id;
        std::function<void(const Bytes&)> check;
    };
    // An id of 0 marks the button that sends no request: 144 hands the name to the chat window, so
    // its check reads the chat's privateName and ignores the message. Kicking (147) names the
    // member by the eight id bytes, while the others carry the full name with its tag, two of them
    // after four leading bytes.
    const Case cases[] = {
        {145, 0x2810, [](const Bytes& m) { EXPECT_EQ(nameAt(m, 0), "队员[2区]"); }},
        {147, 0x2805,
         [](const Bytes& m) {
             const auto body = devserver::messageBody(m);
             EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.end()),
                       (std::vector<uint8_t>{0x30, 0x11, 0, 0, 2, 0, 0, 0}));
         }},
        {56, 0x0A03, [](const Bytes& m) { EXPECT_EQ(nameAt(m, 4), "队员[2区]"); }},
        {143, 0x2A40, [](const Bytes& m) { EXPECT_EQ(nameAt(m, 4), "队员[2区]"); }},
        {144, 0, [](const Bytes&) { EXPECT_EQ(ui::chatsystem::chatDialog::privateName, "队员[2区]"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        sent.clear();
        // The card is tapped anew for each button because a button that did its work closes the
        // panel and drops the selection, as the end of the loop checks.
        tap(card(1));
        ASSERT_TRUE(panelShown());
        EXPECT_TRUE(card(1)->selected());
        // A captain gets the tall panel, 252 high, with buttons 145 and 147; other members get 176
        // without them.
        EXPECT_EQ(d->getPanel(142)->height(), 252);
        EXPECT_TRUE(d->getButton(145)->visible());
        tap(d->getButton(c.button));
        if (c.id != 0) {
            ASSERT_EQ(sentWith(c.id).size(), 1u);
            c.check(sentWith(c.id)[0]);
        } else {
            c.check({});
        }
        EXPECT_FALSE(panelShown());
        EXPECT_FALSE(card(1)->selected());
    }
}

// The own card can't be selected, and a selected card is not toggled off by a second tap. None of
// this reaches the server: the last line finds no send.
TEST_F(MemberPanel, OwnCardTakesNoTapAndASecondTapKeepsTheSelection) {
    tap(card(0));
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(d->m_cCurTeamMember);
    tap(card(1));
    tap(card(1));
    EXPECT_TRUE(card(1)->selected());
    EXPECT_EQ(d->m_cCurTeamMember, card(1));
    // The first other tap in the window after a selection leaves the panel, the next closes it.
    tap(d->getPanel(142));
    EXPECT_TRUE(panelShown());
    tap(d->getPanel(142));
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(sent.empty());
}

TEST_F(MemberPanel, GuildInvitationWithoutAGuildShowsTheNoticeAndKeepsThePanel) {
    hero->m_nGuildID = 0;
    tap(card(1));
    // Notices are counted from here, so earlier ones do not matter; the tap must add exactly one.
    const size_t before = notices().size();
    tap(d->getButton(143));
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(notices().size(), before + 1);
    EXPECT_EQ(notices().back(), "你还没有行会，无法邀请");
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(card(1)->selected());
}

TEST_F(MemberPanel, AMemberWhoIsNotCaptainHasTheShortPanel) {
    // The rank changes after the window has been opened and filled, so the panel's height and
    // buttons must be worked out when the card is tapped.
    hero->m_nGroupMater = 0;
    tap(card(1));
    EXPECT_EQ(d->getPanel(142)->height(), 176);
    EXPECT_FALSE(d->getButton(145)->visible());
    EXPECT_FALSE(d->getButton(147)->visible());
}

TEST_F(MemberPanel, LeavingSendsTheOwnIdAndTheAnswerShowsTheNoTeamView) {
    tap(d->getButton(55));
    ASSERT_EQ(sentWith(0x2803).size(), 1u);
    // The message is kept in a variable because body is a view into its bytes, and the list that
    // sentWith returns is gone at the end of the statement.
    const Bytes leave = sentWith(0x2803)[0];
    const auto body = devserver::messageBody(leave);
    EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.end()), std::vector<uint8_t>(self.id.begin(), self.id.end()));
    // The team id is already 0 when the answer is handled, so the window has no team left to show
    // and goes back to the create button.
    hero->m_nGroupID = 0;  // the hero's feature change
    receive(devserver::makeTeamQuit(self.id, {}));
    EXPECT_TRUE(d->cards().empty());
    EXPECT_TRUE(d->getButton(58)->visible());
    EXPECT_FALSE(d->getButton(55)->visible());
}

// Tapping type 1 sends the wish and changes nothing on screen. The mark and the hero's
// m_nGroupType follow when the server's message comes, and a refused type 2 leaves the mark on
// type 1.
TEST_F(Team, TheTypeMarkMovesOnlyWithTheServersConfirmation) {
    hero->m_nGroupType = 0;
    auto d = open();
    sent.clear();
    tap(d->getPanel(20));
    ASSERT_EQ(sentWith(0x2820).size(), 1u);
    EXPECT_EQ(devserver::messageBody(sentWith(0x2820)[0])[0], 1);
    EXPECT_TRUE(d->getPanel(19)->visible());
    EXPECT_FALSE(d->getPanel(21)->visible());
    receive(devserver::makeTeamType(1));
    EXPECT_EQ(hero->m_nGroupType, 1);
    EXPECT_FALSE(d->getPanel(19)->visible());
    EXPECT_TRUE(d->getPanel(21)->visible());
    // A refusal moves nothing.
    receive(devserver::makeTeamType(2, 14));
    EXPECT_TRUE(d->getPanel(21)->visible());
}

// Teams are found through the players in sight. 501 and 502 share team 31, which is asked for
// once; 504 has no team; 503 is just in range, as 99² = 9801 is below 10000. That leaves two
// requests, for 31 and 32.
TEST_F(Team, NearbyTeamsAreAskedOncePerTeamAndListedOncePerAnswer) {
    playerAt("501", "甲", 3, 4, 31);
    playerAt("502", "乙", 5, 5, 31);
    playerAt("503", "丙", 99, 0, 32);
    playerAt("504", "丁", 1, 1, 0);
    playerAt("505", "远", 100, 0, 40);  // 100² is not below 10000
    auto d = open();
    // Drops the type message sent on opening, so that what follows comes from changing the tab.
    sent.clear();
    d->getTab(8)->setSelectIndex(1);
    const auto asked = sentWith(0x2809);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(asked[0]), 0), 31u);
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(asked[1]), 0), 32u);
    EXPECT_TRUE(d->getPanel(155)->visible());
    EXPECT_TRUE(d->getLabel(163)->visible());
    EXPECT_FALSE(d->getLabel(161)->visible());

    const ServerTeam t31{31, {member(0x51, "甲[1区]", 1, 20, 1), member(0x52, "乙", 2, 12)}};
    receive(devserver::makeTeamInfo(t31));
    receive(devserver::makeTeamInfo(t31));          // a repeated answer adds no row
    receive(devserver::makeTeamInfo({32, {}}));     // an empty team adds none either
    receive(devserver::makeTeamInfo({900, {self}})); // the hero's own team is drawn as such
    // Four answers leave one row. The hero has no team id set here, yet the list that holds their
    // own id goes to the cards, as the card count below shows, and not to the nearby rows.
    const auto rows = d->rows(114);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->lab_name->text(), "甲");
    EXPECT_EQ(rows[0]->lab_gname->text(), "2/15");
    EXPECT_EQ(rows[0]->lab_gname->textColor(), 0xFFCC00u);
    EXPECT_TRUE(rows[0]->getButton(148)->visible());
    EXPECT_FALSE(rows[0]->getButton(140)->visible());
    EXPECT_EQ(d->cards().size(), 1u);

    sent.clear();
    tap(rows[0]->getButton(148));
    ASSERT_EQ(sentWith(0x2807).size(), 1u);
    const Bytes apply = sentWith(0x2807)[0];
    // The row's label shows "甲", but the application carries the name with its tag. The name field
    // takes 48 bytes, so the zero byte after it is at 48 and the zero number at 49.
    EXPECT_EQ(nameAt(apply, 0), "甲[1区]");
    EXPECT_EQ(devserver::messageBody(apply)[48], 0);
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(apply), 49), 0u);
    EXPECT_EQ(d->Cur_selectManName, "甲[1区]");
}

// The range ends as for the teams: a player at (0, 99) is listed and one at (0, 100) is not. The
// hero is not among the rows either.
TEST_F(Team, NearbyPlayersAreTheOthersInRangeAndAnInvitationNamesThem) {
    auto a = playerAt("601", "路人[3区]", 10, 10);
    a->set_m_szGuildName("铁血盟");
    playerAt("602", "行者", 0, 99);
    playerAt("603", "远人", 0, 100);
    auto d = open();
    d->getTab(8)->setSelectIndex(2);
    EXPECT_TRUE(d->getLabel(161)->visible());
    EXPECT_FALSE(d->getLabel(163)->visible());
    const auto rows = d->rows(96);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->lab_name->text(), "路人");
    EXPECT_EQ(rows[0]->lab_gname->text(), "铁血盟");
    // A player without a guild gets "无" in the guild label, in a colour other than the one used
    // for a team's count.
    EXPECT_EQ(rows[1]->lab_gname->text(), "无");
    EXPECT_EQ(rows[1]->lab_gname->textColor(), 0xEADF9Du);
    EXPECT_EQ(rows[1]->lab_job->text(), "法师");
    EXPECT_TRUE(rows[0]->getButton(140)->visible());
    EXPECT_FALSE(rows[0]->getButton(148)->visible());
    // A player leaving sight changes no row.
    CreatureManager::Remove("601");
    // The rows are read from the window again, not from the copy above, to show that the list
    // keeps the player who has left.
    EXPECT_EQ(d->rows(96)[0]->_name, "路人[3区]");
    sent.clear();
    tap(rows[0]->getButton(140));
    ASSERT_EQ(sentWith(0x280A).size(), 1u);
    EXPECT_EQ(nameAt(sentWith(0x280A)[0], 0), "路人[3区]");
}

// Three rows shrink to two with a newcomer among them. Names, guilds, jobs, pictures and places
// must all belong to the players now in sight, with nothing left over from the earlier rows.
TEST_F(Team, TheNearbyPlayersTabTappedAgainShowsWhoIsInSightNow) {
    auto a = playerAt("611", "甲[3区]", 1, 1);
    a->set_m_szGuildName("铁血盟");
    playerAt("612", "乙", 2, 2)->m_nJob = 1;
    playerAt("613", "丙", 3, 3);
    auto d = open();
    d->getTab(8)->setSelectIndex(2);
    ASSERT_EQ(d->rows(96).size(), 3u);

    // One leaves, one comes in another job and sex, and one leaves its guild.
    CreatureManager::Remove("611");
    CreatureManager::Remove("613");
    auto fresh = playerAt("614", "丁[1区]", 4, 4);
    fresh->set_m_szGuildName("青云");
    fresh->m_nJob = 3;
    fresh->m_nSex = 2;
    // Leaving the tab and coming back is what renews the rows; players coming and going do not do
    // so by themselves.
    d->getTab(8)->setSelectIndex(0);
    d->getTab(8)->setSelectIndex(2);
    const auto rows = d->rows(96);
    ASSERT_EQ(rows.size(), 2u);
    std::vector<std::string> names, guilds;
    for (const auto& r : rows) {
        names.push_back(r->lab_name->text());
        guilds.push_back(r->lab_gname->text());
        EXPECT_TRUE(r->getButton(140)->visible());
        EXPECT_FALSE(r->getButton(148)->visible());
    }
    // Finds a row by its name, so the test does not depend on the order of the rows. An unknown
    // name gives names.size(), which is why both names are checked to be below 2 before they serve
    // as an index.
    const auto at = [&](const std::string& name) {
        return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    ASSERT_LT(at("乙"), 2u);
    ASSERT_LT(at("丁"), 2u);
    EXPECT_EQ(guilds[at("乙")], "无");
    EXPECT_EQ(guilds[at("丁")], "青云");
    EXPECT_EQ(rows[at("乙")]->lab_job->text(), "战士");
    EXPECT_EQ(rows[at("丁")]->lab_job->text(), "道士");
    EXPECT_EQ(rows[at("丁")]->getPanel(157)->getImageURL(), "teamicon_6");
    EXPECT_EQ(rows[at("乙")]->getPanel(157)->getImageURL(), "teamicon_1");
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->y(), static_cast<double>(i) * 112);

    sent.clear();
    tap(rows[at("丁")]->getButton(140));
    ASSERT_EQ(sentWith(0x280A).size(), 1u);
    EXPECT_EQ(nameAt(sentWith(0x280A)[0], 0), "丁[1区]");
}

// With no players there are no team ids to ask for, so the teams tab sends nothing at all.
TEST_F(Team, WithNobodyInSightTheNearbySheetsStayEmpty) {
    auto d = open();
    sent.clear();
    d->getTab(8)->setSelectIndex(1);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(d->rows(114).empty());
    d->getTab(8)->setSelectIndex(2);
    EXPECT_TRUE(d->rows(96).empty());
}

TEST_F(Team, AMissingControlIsALayoutErrorNamingTheLayoutAndTheId) {
    std::string source = testsupport::hudKitSource("assets/ui/teammDialog.json");
    const std::string button = "\"id\": 147,";
    // The kit's text must hold this exact spelling; without the check a missing match would make
    // replace throw std::out_of_range and hide the reason.
    ASSERT_NE(source.find(button), std::string::npos);
    // Renumbering the button keeps the layout well formed, so the one thing wrong with it is that
    // control 147 can't be found.
    source.replace(source.find(button), button.size(), "\"id\": 1147,");
    testsupport::installLayoutSource(dir, "teammDialog", source);
    try {
        TeammDialog::getme();
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_NE(std::string(e.what()).find("layout \"teammDialog\": control 147 is missing"), std::string::npos)
            << e.what();
    }
    // The failed construction must leave no half-built window behind as the instance.
    EXPECT_FALSE(TeammDialog::instance());
}

TEST_F(Team, InvitingFromOutsideTheWindowCreatesTheTeamFirst) {
    struct Case {
        int group;
        std::string name;
        std::vector<int> sends;
        std::string waiting;
    };
    // With a team the invitation goes out at once. Without one the team is created first (0x2801)
    // and the name waits in _waitingLst until the server reports the team built. An empty name
    // neither sends nor waits.
    const Case cases[] = {
        {7, "甲", {0x280A}, ""},
        {0, "乙", {0x2801}, "乙"},
        {0, "", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        // The waiting name is static and outlives a case, so it is emptied before each.
        ui::team::TeamStaticOp::_waitingLst.clear();
        hero->m_nGroupID = c.group;
        ui::team::TeamStaticOp::invitePlayer(c.name);
        std::vector<int> ids;
        for (const auto& m : sent) ids.push_back(devserver::messageId(m));
        EXPECT_EQ(ids, c.sends);
        EXPECT_EQ(ui::team::TeamStaticOp::_waitingLst, c.waiting);
    }
    // Two creations: the waiting invitation goes once.
    sent.clear();
    ui::team::TeamStaticOp::_waitingLst = "乙";
    receive(devserver::makeTeamBuild(1, 900));
    receive(devserver::makeTeamBuild(1, 900));
    // The first creation takes the waiting name and uses it up, so the second finds nothing to
    // send.
    ASSERT_EQ(sentWith(0x280A).size(), 1u);
    EXPECT_EQ(nameAt(sentWith(0x280A)[0], 0), "乙");
}

// ---- the request prompt ----

class Prompt : public Team {
protected:
    // Hides the base's show template. The prompt gets its text after it has a parent; a prompt
    // that is still open is used again, so its earlier text and type are there when showInfo runs.
    std::shared_ptr<asktointvGroup> show(const std::string& name, int type) {
        auto p = asktointvGroup::getme();
        p->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(p->parent()); }, [&] { stage.frame(); });
        p->showInfo(name, type);
        return p;
    }
    static std::shared_ptr<component::K3Label> text(const std::shared_ptr<asktointvGroup>& p) { return p->getLabel(6); }
};

TEST_F(Prompt, TheTextNamesThePlayerWithoutTagAndIsCentredInItsBand) {
    struct Case {
        std::string name;
        int type;
        std::string shown;
    };
    // Type 0 is an application and type 1 an invitation. The tag in brackets is cut from the shown
    // name, and markup in a name is escaped so that it appears as typed, while s_name keeps the
    // name as received.
    const Case cases[] = {
        {"甲[12区]", 0, "color='#33dd00'>甲<br></font>申请加入队伍！"},
        {"乙", 1, "color='#33dd00'>乙<br></font>邀请您加入队伍！"},
        {"<b>坏</b>[3区]", 1, "color='#33dd00'>&lt;b&gt;坏&lt;/b&gt;<br></font>邀请您加入队伍！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = show(c.name, c.type);
        EXPECT_EQ(p->s_name, c.name);
        EXPECT_EQ(p->s_type, c.type);
        EXPECT_THAT(text(p)->text(), ::testing::EndsWith(c.shown));
        const double h = text(p)->gettextBounds().height;
        // The middle of the text stays at 125 however high it is: a height of 50 would start at
        // 100.
        EXPECT_NEAR(text(p)->y() + h / 2, 125, 0.5);
    }
    // Another type keeps the text and places it again.
    auto p = show("丙", 5);
    // Type 5 is neither of the two known types, so the 1 of the last case stays.
    EXPECT_EQ(p->s_type, 1);
    // A text taller than the band starts above it.
    p->showInfo(std::string(400, 'W'), 0);
    EXPECT_GT(text(p)->gettextBounds().height, 174);
    EXPECT_LT(text(p)->y(), asktointvGroup::Y_MIN);
}

// Both answers share one layout: a name at 0, a second at 48, a number at 96 and the accepting 1
// at 100. An application (0x2808) leaves the second name empty, while an invitation (0x280B)
// repeats the name there.
TEST_F(Prompt, AcceptAnswersWithTheNameAsReceivedAndCloseSendsNothing) {
    auto p = show("甲[1区]", 0);
    tap(p->getButton(7));
    ASSERT_EQ(sentWith(0x2808).size(), 1u);
    const Bytes join = sentWith(0x2808)[0];
    EXPECT_EQ(nameAt(join, 0), "甲[1区]");
    EXPECT_EQ(nameAt(join, 48), "");
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(join), 96), 0u);
    EXPECT_EQ(devserver::messageBody(join)[100], 1);
    // Accepting closes the prompt at once, without a wait; the p still held here does not keep it
    // as the instance.
    EXPECT_FALSE(asktointvGroup::instance());

    p = show("乙[2区]", 1);
    tap(p->getButton(7));
    ASSERT_EQ(sentWith(0x280B).size(), 1u);
    EXPECT_EQ(nameAt(sentWith(0x280B)[0], 0), "乙[2区]");
    EXPECT_EQ(nameAt(sentWith(0x280B)[0], 48), "乙[2区]");
    EXPECT_EQ(devserver::messageBody(sentWith(0x280B)[0])[100], 1);

    sent.clear();
    p = show("丙", 1);
    tap(p->getButton(8));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(asktointvGroup::instance());
}

TEST_F(Prompt, TheTeamIconOpensTheApplicationFirstThenTheInvitation) {
    ASSERT_TRUE(mainScreen());
    receive(devserver::makeTeamInvite("邀请者[2区]"));
    tap(hud->getButton(197));
    auto p = asktointvGroup::instance();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->s_type, 1);
    EXPECT_THAT(text(p)->text(), ::testing::EndsWith("color='#33dd00'>邀请者<br></font>邀请您加入队伍！"));
    // Opening the prompt takes the request out of the main screen's list, so a further tap on the
    // icon would not bring it up again.
    EXPECT_TRUE(hud->teaminviteinfos.empty());
    tap(p->getButton(8));
    // The first prompt must be gone before the icon is tapped again, or the instance read below
    // could still be the old one.
    ASSERT_TRUE(within([] { return !asktointvGroup::instance(); }));
    receive(devserver::makeTeamInvite("甲"));
    receive(devserver::makeTeamApply("申请者"));  // drops the invitation
    tap(hud->getButton(197));
    p = asktointvGroup::instance();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->s_type, 0);
    EXPECT_EQ(p->s_name, "申请者");
    EXPECT_TRUE(hud->teamapplyinfos.empty());
}

}  // namespace

namespace {

// The window alone in the picture, without the main screen a player opens it from.
class TeamScreenshot : public teamtest::Team {
protected:
    // Hides Team::open, which goes through the main screen's buttons, so that the picture holds
    // the window alone.
    std::shared_ptr<TeammDialog> open() { return show<TeammDialog>(); }
};

TEST_F(TeamScreenshot, ThreeCardsWithTheMemberPanel) {
    hero->m_nGroupID = 900;
    hero->m_nGroupMater = 1;
    auto d = open();
    receive(devserver::makeTeamInfo(
        {900, {self, member(0x30, "队员[2区]", 2, 41, 1), member(0x31, "<b>道长</b>", 3, 7, 0)}}));
    tap(d->cards()[1]);
    // Lets the stage run on for some frames after the tap, so the picture is compared once the
    // panel has been drawn.
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("team_cards_panel"));
}

TEST_F(TeamScreenshot, TheNearbyPlayersTab) {
    // One player with a guild and one without, so the picture covers both forms of the guild
    // label.
    playerAt("601", "路人[3区]", 10, 10)->set_m_szGuildName("铁血盟");
    playerAt("602", "行者", 0, 9);
    auto d = open();
    d->getTab(8)->setSelectIndex(2);
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("team_nearby_players"));
}

TEST_F(TeamScreenshot, ThePromptShowsAMarkedUpNameAsText) {
    auto p = ui::team::asktointvGroup::getme();
    p->setVisible(true);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(p->parent()); }, [&] { stage.frame(); });
    // The name carries its own colour markup, which the picture must show as plain letters and not
    // as red text; the tag at its end is cut off.
    p->showInfo("<font color='#ff0000'>红</font>[3区]", 1);
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("team_prompt_markup"));
}

}  // namespace

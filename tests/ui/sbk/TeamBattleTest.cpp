// The battle hall's team battle tab on the shell's headless stage: the member rows of the team
// view, the team info filling them master first, the master's team matching and the member's
// ready, personal matching, leaving and dismissing, and the battle-team family's answers as the
// pump hands them over (frames from the test server's writers).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MsgProc.h"
#include "devserver/BattleTeamFrames.h"
#include "network/TcpSock.h"
#include "rt/Error.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/sbk/BattleFixture.h"
#include "ui/sbk/KfyzApplyListDialog.h"
#include "ui/sbk/KfyzTeamDialog.h"
#include "ui/sbk/KfyzTeamMember.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfoRet.h"

namespace {

using devserver::BattleTeam;
using devserver::BattleTeamMember;
using devserver::Bytes;
using ui::sbk::KfyzMatching;
using ui::sbk::KfyzTeamMember;
using ui::sbk::kf_sbkdialog;
using Strings = std::vector<std::string>;
using battletest::lastNotice;

// Expected texts are looked up by section and number, so the tests check which text is chosen and
// not its wording.
std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }

// The main player's name. A test chooses the player's role by naming this or someone else as the
// team's master.
constexpr const char* kHero = "勇者";

// Five members, the server listing the master third: "甲", "乙", the master, "丁", "戊" (offline).
std::vector<BattleTeamMember> fiveWith(const std::string& master, bool allReady = true) {
    // With allReady false only "乙" is not ready. "戊" is offline yet ready, so the lists also show
    // that being offline does not keep a team from matching.
    return {{"甲", 1, 40, 1000, true, true},
            {"乙", 2, 40, 2000, true, allReady},
            {master, 3, 40, 3000, true, true},
            {"丁", 1, 40, 4000, true, true},
            {"戊", 2, 40, 5000, false, true}};
}

// Drives the hall from both ends: button clicks on one side, server frames and script notices on
// the other. What the client sends is collected in two places, binary messages in sent and script
// calls behind calls(), and both are emptied as they are read, so a test can check that one click
// caused exactly one request.
class TeamTab : public battletest::BattleShell {
protected:
    void SetUp() override {
        BattleShell::SetUp();
        // One captured frame may hold several messages, so it is decoded and they are stored one
        // by one in the order sent. A frame that cannot be decoded fails the test here.
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
        Game::mainPlayer()->set_m_szName(kHero);
        // The same team id that info() puts in its answers. With 0 the team button would open the
        // team list window instead of the team view.
        Game::mainPlayer()->m_nMinGuildId = 77;
    }
    void TearDown() override {
        if (auto d = ui::sbk::KfyzTeamDialog::instance()) d->Close();
        if (auto d = ui::sbk::KfyzApplyListDialog::instance()) d->Close();
        if (auto d = ui::friend_::newfriendsDialog::instance()) d->Close();
        // The capture holds a pointer to this fixture, so it has to be removed before the fixture
        // goes. The windows are closed first, while their sends are still caught.
        network::TcpSock::getMe()->captureSends({});
        BattleShell::TearDown();
    }

    // The hall on its team tab, the team view asked for.
    std::shared_ptr<kf_sbkdialog> openTeam() {
        // The calls made by opening the hall are read and thrown away here, but the 0x2C09 request
        // for the team stays in sent. Tests that count those requests must take it first.
        auto d = open();
        d->getTabButton(kf_sbkdialog::kTabBattle)->onClick();
        d->getButton(kf_sbkdialog::kTeamBtn)->onClick();
        calls();
        return d;
    }
    // Fields such as 63+0+1 set the matching state: the middle number is 0 for started and 1 for
    // stopped, the last is 1 for the team and 2 for personal matching.
    static void notice(const std::string& fields) { hudtest::reply(fields); }
    static void receive(const Bytes& m) {
        // The bytes are copied into a fresh array and rewound, so the handler reads from the
        // message's start. An error thrown while reading comes through to the test.
        auto b = std::make_shared<rt::ByteArray>(m);
        b->setPosition(0);
        MsgProc::ProcessMsg(devserver::messageId(m), b);
    }
    static Bytes info(const std::string& master, const std::vector<BattleTeamMember>& members, std::int8_t type = 0) {
        // The member count is taken from the list, so the answer is consistent unless a test
        // builds its own. Team 77 has the record 9 and 2 and a total fight of 15000; a type other
        // than 0 makes the hall ignore the answer.
        return devserver::makeBattleTeamInfo(type, BattleTeam{77, "战队一", 5, static_cast<std::uint32_t>(members.size()), master, 9, 2, 15000},
                                             members);
    }
    std::vector<Bytes> take(int id) {
        // Splits sent by message id, keeping the order in both halves. The matches are handed out
        // and removed, so a second take() of the same id finds only what was sent since.
        std::vector<Bytes> out, rest;
        for (auto& m : sent) (devserver::messageId(m) == id ? out : rest).push_back(std::move(m));
        sent = std::move(rest);
        return out;
    }
    static std::string nameAt(const Bytes& m, std::size_t at) {
        const auto body = devserver::messageBody(m);
        // Names lie in fixed fields of 48 bytes, GBK encoded and ended by a zero if shorter. In
        // the leave message byte 0 is the kind, so the leaver's name starts at 1 and the master's
        // at 1 + 48 = 49.
        std::size_t n = 0;
        while (at + n < body.size() && n < 48 && body[at + n] != 0) ++n;
        return devserver::utf8FromGbk(body.subspan(at, n));
    }
    static Strings rowNames(const kf_sbkdialog& d) {
        Strings out;
        // A hidden row counts as "-", so the comparison covers how many rows are in use as well as
        // their order.
        for (const auto& r : d.m_members) out.push_back(r->visible() ? r->getName() : "-");
        return out;
    }
    static bool shown(const kf_sbkdialog& d, int id) { return d.getComponent(id)->visible(); }

    std::vector<Bytes> sent;
};

// ---- member rows ----

TEST_F(TeamTab, MemberRowsShowTheMemberAndGrantTheButtonByRole) {
    const auto d = openTeam();
    receive(info(kHero, fiveWith(kHero)));
    ASSERT_EQ(d->m_members.size(), 5u);
    const auto row = d->m_members[0];
    // Makes one member record by parsing a real team info frame. The ready status is then
    // overwritten, because the frame's writer takes only true or false and the cases also need a
    // status of 2.
    auto member = [](const std::string& name, bool online, int ready) {
        auto ret = std::make_shared<ui::sbk::MsgDef::stGlobalMinGuildCurGuildInfoRet>(
            std::make_shared<rt::ByteArray>(info("x", {{name, 2, 40, 777, online, false}})));
        auto r = ret->members.at(0);
        r->SetValue("btReadyStatus", ready);
        return r;
    };
    // One row as seen by the main player. The field out is the first byte of the leave message: 1
    // when the master removes someone, 0 when a player leaves by himself.
    struct Case {
        const char* what;
        std::string name, master;
        bool online;
        int ready;
        const char* button;  // nullptr: hidden
        int out;
        uint32_t colour, stateColour;
        int stateText;
        bool isReady;
    };
    const uint32_t on = KfyzTeamMember::COLOR_ENABLE, off = KfyzTeamMember::COLOR_UNENABLE, green = KfyzTeamMember::COLOR_GREEN;
    // The button depends on who is looking: 12 on one's own row, 11 on the others for the master,
    // none on the others for a member. The state text is 9 for a status other than 0, but
    // isReady() needs exactly 1, and the green colour needs the member to be online as well.
    const Case cases[] = {
        {"the master's own row", kHero, kHero, true, 1, "12", 0, on, green, 9, true},
        {"another row on the master's screen", "甲", kHero, true, 0, "11", 1, on, off, 10, false},
        {"a member's own row", kHero, "甲", true, 0, "12", 0, on, off, 10, false},
        {"another row on a member's screen", "乙", "甲", true, 1, nullptr, 0, on, green, 9, true},
        {"an offline ready member", "戊", "甲", false, 1, nullptr, 0, off, off, 9, true},
        {"ready status 2", "乙", kHero, true, 2, "11", 1, on, off, 9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case refills the row in place after the master's view of another member.
        row->setInfo(member("甲", true, 0), kHero);
        // Makes sure the button was showing beforehand, so the cases with a hidden button prove
        // that setInfo() hides it and not merely that it never appeared.
        ASSERT_TRUE(row->m_cBtn->visible());
        row->setInfo(member(c.name, c.online, c.ready), c.master);
        EXPECT_EQ(row->m_cName->text(), c.name);
        // The records have job 2, which shows as text 42.
        EXPECT_EQ(row->m_cJob->text(), text("kfsbk", 42));
        EXPECT_EQ(row->m_cFight->text(), "777");
        EXPECT_EQ(row->m_cName->textColor(), c.colour);
        EXPECT_EQ(row->m_cFight->textColor(), c.colour);
        EXPECT_EQ(row->m_cStateL->text(), text("kfsbk", c.stateText));
        EXPECT_EQ(row->m_cStateL->textColor(), c.stateColour);
        EXPECT_EQ(row->isReady(), c.isReady);
        EXPECT_EQ(row->m_cBtn->visible(), c.button != nullptr);
        if (!c.button) continue;
        EXPECT_EQ(row->m_cBtn->text(), text("kfsbk", std::stoi(c.button)));
        // The click must send one leave message with the names of the case just set, not those of
        // the member who filled the row before.
        row->m_cBtn->onClick();
        const auto leave = take(0x2C0E);
        ASSERT_EQ(leave.size(), 1u);
        EXPECT_EQ(devserver::messageBody(leave[0])[0], c.out);
        EXPECT_EQ(nameAt(leave[0], 1), c.name);
        EXPECT_EQ(nameAt(leave[0], 49), c.master);
    }
    // The last case left the row with a name and a visible button, so the checks after this show
    // that reset() clears both.
    row->reset();
    EXPECT_FALSE(row->m_cBtn->visible());
    EXPECT_EQ(row->getName(), "");
    EXPECT_EQ(row->m_cName->text(), "");
}

// The lock on leaving applies to the master's button on another row too: the click gives a notice
// and no message goes out.
TEST_F(TeamTab, ARowRefusesToLeaveWhileTheTeamMatches) {
    const auto d = openTeam();
    receive(info(kHero, fiveWith(kHero)));
    notice("63+0+1");
    d->m_members[1]->m_cBtn->onClick();
    EXPECT_EQ(lastNotice(), text("kfsbk", 20));
    EXPECT_TRUE(take(0x2C0E).empty());
}

// ---- the team info ----

TEST_F(TeamTab, TheTeamInfoFillsTheRowsMasterFirst) {
    const auto d = openTeam();
    const auto asked = take(0x2C09);
    // Opening the team view asks once. The body is a 0 byte followed by the team id in
    // little-endian order from offset 1.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(devserver::messageBody(asked[0])[0], 0);
    EXPECT_EQ(devserver::readLE32(devserver::messageBody(asked[0]), 1), 77u);
    EXPECT_TRUE(shown(*d, kf_sbkdialog::kTeamView));
    EXPECT_FALSE(shown(*d, kf_sbkdialog::kEntryView));

    struct Case {
        const char* what;
        std::string master;
        std::vector<BattleTeamMember> members;
        Strings rows;
        bool panel53;
    };
    const std::vector<BattleTeamMember> three{{"甲", 1, 40, 100, true, true}, {"乙", 2, 40, 200, true, false}, {kHero, 1, 40, 300, true, true}};
    // The master moves to the top and the others keep their order, as "甲", "乙", master becomes
    // master, "甲", "乙". When the named master is not in the list, the order stays as received.
    const Case cases[] = {
        {"five, the master listed third", kHero, fiveWith(kHero), {kHero, "甲", "乙", "丁", "戊"}, true},
        {"three members", kHero, three, {kHero, "甲", "乙", "-", "-"}, true},
        {"none", kHero, {}, {"-", "-", "-", "-", "-"}, false},
        {"no master among them", "庚", three, {"甲", "乙", kHero, "-", "-"}, true},
    };
    // The answers go to the same open hall, so a shorter list must also empty the rows the longer
    // one filled. After five members, the answer with three leaves the last two rows hidden and
    // without a button.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        receive(info(c.master, c.members));
        EXPECT_EQ(rowNames(*d), c.rows);
        EXPECT_EQ(d->m_iMemCount, static_cast<int>(c.members.size()));
        EXPECT_EQ(shown(*d, kf_sbkdialog::kMasterPanel), c.panel53);
        for (size_t i = c.members.size(); i < 5; ++i) EXPECT_FALSE(d->m_members[i]->m_cBtn->visible()) << i;
    }
    // The rows stand 82 apart; the labels of the master's view.
    receive(info(kHero, fiveWith(kHero)));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d->m_members[static_cast<size_t>(i)]->y(), i * 82);
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kTeamName)->text(), "战队一");
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kRecord)->text(), starling::utils::sprintf(text("kfsbk", 8), "9", "2"));
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kAllFight)->text(), "15000");
    // The same two buttons serve both roles and only their texts change: 5 and 7 for the master, 4
    // and 6 for a member. Inviting and join requests are shown to the master alone.
    EXPECT_EQ(d->getButton(kf_sbkdialog::kMatchBtn)->text(), text("kfsbk", 5));
    EXPECT_EQ(d->getButton(kf_sbkdialog::kCancelBtn)->text(), text("kfsbk", 7));
    EXPECT_TRUE(shown(*d, kf_sbkdialog::kInviteBtn) && shown(*d, kf_sbkdialog::kApplyBtn));
    EXPECT_EQ(d->getMasterName(), kHero);
    EXPECT_EQ(d->getTeamName(), "战队一");
    // A member's view.
    receive(info("甲", fiveWith("甲")));
    EXPECT_EQ(d->getButton(kf_sbkdialog::kMatchBtn)->text(), text("kfsbk", 4));
    EXPECT_EQ(d->getButton(kf_sbkdialog::kCancelBtn)->text(), text("kfsbk", 6));
    EXPECT_FALSE(shown(*d, kf_sbkdialog::kInviteBtn) || shown(*d, kf_sbkdialog::kApplyBtn));
}

// sortMembers() must return a list of its own, because the message's list is compared again
// afterwards and has to be in the server's order. A master already first, a name not in the list
// and an empty list all come back unchanged.
TEST_F(TeamTab, SortMembersMovesTheMasterAndLeavesTheMessagesList) {
    auto ret = std::make_shared<ui::sbk::MsgDef::stGlobalMinGuildCurGuildInfoRet>(
        std::make_shared<rt::ByteArray>(info(kHero, fiveWith(kHero))));
    const auto names = [](const auto& list) {
        Strings out;
        for (const auto& m : list) out.push_back(m->GetValue("szName").toString());
        return out;
    };
    EXPECT_EQ(names(kf_sbkdialog::sortMembers(kHero, ret->members)), (Strings{kHero, "甲", "乙", "丁", "戊"}));
    EXPECT_EQ(names(ret->members), (Strings{"甲", "乙", kHero, "丁", "戊"}));
    EXPECT_EQ(names(kf_sbkdialog::sortMembers("甲", ret->members)), names(ret->members));
    EXPECT_EQ(names(kf_sbkdialog::sortMembers("无", ret->members)), names(ret->members));
    EXPECT_TRUE(kf_sbkdialog::sortMembers(kHero, {}).empty());
}

// ---- the master's team matching ----

TEST_F(TeamTab, TheMasterMatchesOnceAllAreReadyAndTheLockHoldsThreeSeconds) {
    const auto d = openTeam();
    const auto match = d->getButton(kf_sbkdialog::kMatchBtn);
    const auto cancel = d->getButton(kf_sbkdialog::kCancelBtn);
    // "乙" is not ready, so the click is answered with text 18 and nothing is sent.
    receive(info(kHero, fiveWith(kHero, false)));
    match->onClick();
    EXPECT_EQ(lastNotice(), text("kfsbk", 18));
    EXPECT_TRUE(calls().empty());
    // Lets more than three seconds pass, so that the next click cannot be held back by the lock.
    stage.frame(3001);

    receive(info(kHero, fiveWith(kHero)));
    match->onClick();
    // The call carries the names joined by +, in row order with the master first, then 0 for start
    // and the team's total fight.
    EXPECT_EQ(calls(), Strings{"FiveVSFive_Match(勇者+甲+乙+丁+戊,0,15000)"});
    // No time has passed since the first click, so the lock refuses this one. The buttons have not
    // changed either: they wait for the server's notice and not for the click.
    match->onClick();
    EXPECT_EQ(lastNotice(), text("system", 240));
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(match->visible() && !cancel->visible());
    notice("63+0+1");
    EXPECT_TRUE(!match->visible() && cancel->visible());
    EXPECT_TRUE(KfyzMatching::instance());
    // Cancelling goes through although the three seconds are not over, so the lock holds only the
    // start. The call is the same but for the 1 in the middle.
    cancel->onClick();
    EXPECT_EQ(calls(), Strings{"FiveVSFive_Match(勇者+甲+乙+丁+戊,1,15000)"});
    notice("63+1+1");
    EXPECT_TRUE(match->visible() && !cancel->visible());
    // The lock runs on time and not on the notice, so it has to expire before matching can start
    // again.
    stage.frame(3001);
    match->onClick();
    EXPECT_EQ(calls().size(), 1u);
    // A closed hall's unlock does nothing; the next hall starts unlocked.
    d->onClose();
    // The hall was closed just after a click, with its unlock still to come. It falls due here,
    // with no hall open.
    stage.frame(3001);
    const auto again = openTeam();
    EXPECT_TRUE(again->m_bIsTeamCan && again->m_bIsPerCan);
}

// The notice arrives while no hall exists, so the matching state has to be kept outside the
// window. A hall opened later reads it when the team info fills the view, and shows the cancel
// button in place of the match button.
TEST_F(TeamTab, AHallOpenedWhileTheTeamMatchesShowsTheCancelOnceTheTeamIsBack) {
    notice("63+0+1");
    const auto d = openTeam();
    receive(info(kHero, fiveWith(kHero)));
    EXPECT_FALSE(d->getButton(kf_sbkdialog::kMatchBtn)->visible());
    EXPECT_TRUE(d->getButton(kf_sbkdialog::kCancelBtn)->visible());
}

// An empty team has its own refusal, text 17, where a team with someone not ready gets text 18.
// Without this case an empty list could pass as one in which everybody is ready.
TEST_F(TeamTab, NoMembersRefusesTheMatch) {
    const auto d = openTeam();
    receive(info(kHero, {}));
    d->getButton(kf_sbkdialog::kMatchBtn)->onClick();
    EXPECT_EQ(lastNotice(), text("kfsbk", 17));
    EXPECT_TRUE(calls().empty());
}

// ---- a member ----

TEST_F(TeamTab, AMemberDeclaresReadyAndIsHeldWhileTheTeamMatches) {
    const auto d = openTeam();
    const auto match = d->getButton(kf_sbkdialog::kMatchBtn);
    const auto cancel = d->getButton(kf_sbkdialog::kCancelBtn);
    // The list holds "甲" twice, as the first member and as the master in third place. Renaming the
    // first makes that one the main player, and leaves a single "甲" who is the master.
    auto members = fiveWith("甲");
    members[0].name = kHero;
    members[0].ready = false;
    receive(info("甲", members));
    EXPECT_TRUE(match->visible() && !cancel->visible());
    // Drops the request sent by opening the view, so that sent being empty after take() proves the
    // click sent the ready message and nothing else.
    sent.clear();
    match->onClick();
    // For a member the match button sends 0x2C1B with 1 instead of the script call that starts
    // matching. The cancel button sends the same message with 0.
    const auto ready = take(0x2C1B);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(devserver::messageBody(ready[0])[0], 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(calls().empty());
    // The buttons follow the next team info.
    EXPECT_TRUE(match->visible());
    // The server now lists the player as ready, and this is what swaps the two buttons.
    members[0].ready = true;
    receive(info("甲", members));
    EXPECT_TRUE(!match->visible() && cancel->visible());
    EXPECT_TRUE(cancel->touchable());
    EXPECT_EQ(cancel->getImageURL(), "kfyz_btn7");
    EXPECT_EQ(cancel->fontColor(), kf_sbkdialog::COLOR_ENABLE);
    notice("63+0+1");
    // While the team matches, a member cannot withdraw: the cancel button stays in view but takes
    // no touches and changes its image and colour.
    EXPECT_FALSE(cancel->touchable());
    EXPECT_EQ(cancel->getImageURL(), "kfyz_btnG5");
    EXPECT_EQ(cancel->fontColor(), kf_sbkdialog::COLOR_UNENABLE);
    // Leaving on the own row is refused while the team matches, then goes out with both names.
    const auto own = d->m_members[1];
    // The player is first in the server's list, but the master is moved above him, so his own row
    // is the second one.
    ASSERT_EQ(own->getName(), kHero);
    own->m_cBtn->onClick();
    EXPECT_EQ(lastNotice(), text("kfsbk", 20));
    EXPECT_TRUE(take(0x2C0E).empty());
    notice("63+1+1");
    EXPECT_TRUE(cancel->touchable());
    own->m_cBtn->onClick();
    const auto leave = take(0x2C0E);
    ASSERT_EQ(leave.size(), 1u);
    EXPECT_EQ(devserver::messageBody(leave[0])[0], 0);
    EXPECT_EQ(nameAt(leave[0], 1), kHero);
    EXPECT_EQ(nameAt(leave[0], 49), "甲");
    cancel->onClick();
    const auto withdraw = take(0x2C1B);
    ASSERT_EQ(withdraw.size(), 1u);
    EXPECT_EQ(devserver::messageBody(withdraw[0])[0], 0);
    // A ready member may not start personal matching.
    d->onTeamBack(*std::make_unique<rt::Event>("triggered"));
    EXPECT_TRUE(shown(*d, kf_sbkdialog::kEntryView));
    // Going back to the entry view does not undo being ready. The player was last listed as ready,
    // so personal matching is refused with text 27.
    d->getButton(kf_sbkdialog::kPersonBtn)->onClick();
    EXPECT_EQ(lastNotice(), text("kfsbk", 27));
    EXPECT_TRUE(calls().empty());
}

// ---- personal matching ----

TEST_F(TeamTab, PersonalMatchingStartsCancelsAndIsLocked) {
    const auto d = open();
    d->getTabButton(kf_sbkdialog::kTabBattle)->onClick();
    calls();
    const auto person = d->getButton(kf_sbkdialog::kPersonBtn);
    person->onClick();
    // Personal matching has a call of its own with a single number, 0 to start and 1 to cancel.
    EXPECT_EQ(calls(), Strings{"FiveVSFive_Match_Personal(0)"});
    // This second click meets the personal lock, which gives the same notice as the team's.
    person->onClick();
    EXPECT_EQ(lastNotice(), text("system", 240));
    EXPECT_TRUE(calls().empty());
    notice("63+0+2");
    const auto cancel = d->getButton(kf_sbkdialog::kPersonCancelBtn);
    ASSERT_TRUE(cancel->visible());
    // The team button is refused while personal matching runs.
    d->getButton(kf_sbkdialog::kTeamBtn)->onClick();
    // The refusal comes before the view is asked for, so no 0x2C09 goes out either.
    EXPECT_EQ(lastNotice(), text("kfsbk", 20));
    EXPECT_TRUE(take(0x2C09).empty());
    cancel->onClick();
    EXPECT_EQ(calls(), Strings{"FiveVSFive_Match_Personal(1)"});
    notice("63+1+2");
    // The lock has to run out first. Otherwise the next click would be refused with text 240 for
    // the lock, and not with text 20 for the team's matching.
    stage.frame(3001);
    notice("63+0+1");
    person->onClick();
    EXPECT_EQ(lastNotice(), text("kfsbk", 20));
    EXPECT_TRUE(calls().empty());
}

// ---- the family's answers ----

TEST_F(TeamTab, TheMembershipChangeAndTheTeamInfoAnswersByCase) {
    const auto d = openTeam();
    take(0x2C09);
    receive(info(kHero, fiveWith(kHero)));
    // An answer of another type changes nothing.
    receive(info(kHero, {}, 1));
    // The ignored answer had an empty member list, so a count still at 5 shows that none of it was
    // applied.
    EXPECT_EQ(d->m_iMemCount, 5);
    struct Case {
        int code;
        int teamId;
        size_t asked;
    };
    // Code 1 asks for the team info again, but only when the player has a team id: 0 sends
    // nothing, 77 sends one request. Code 2 sends nothing even with a team. The team view stays
    // open in these cases.
    for (const Case c : {Case{1, 0, 0}, Case{1, 77, 1}, Case{2, 77, 0}}) {
        Game::mainPlayer()->m_nMinGuildId = c.teamId;
        receive(devserver::makeBattleTeamCode(0x2C18, static_cast<std::int8_t>(c.code)));
        EXPECT_EQ(take(0x2C09).size(), c.asked) << c.code << " " << c.teamId;
        EXPECT_TRUE(shown(*d, kf_sbkdialog::kTeamView));
    }
    // Code 0: the entry view, the rows gone.
    receive(devserver::makeBattleTeamCode(0x2C18, 0));
    EXPECT_TRUE(shown(*d, kf_sbkdialog::kEntryView));
    EXPECT_FALSE(shown(*d, kf_sbkdialog::kTeamView));
    EXPECT_TRUE(d->m_members.empty());
    const auto rows = d->getPanel(kf_sbkdialog::kRows);
    // The list being empty is not enough, as the rows are also children of the panel and would
    // still be drawn. Other children may stay, so only the type is checked.
    for (int i = 0; i < rows->numChildren(); ++i) EXPECT_FALSE(std::dynamic_pointer_cast<KfyzTeamMember>(rows->getChildAt(i)));
    EXPECT_FALSE(d->m_bIsReady);
    // Closed, the hall gets nothing.
    d->onClose();
    // The team id is set so that code 1 would ask for the info if a hall were open. That nothing
    // is sent is then due to the closed hall, which the answers must not open again.
    Game::mainPlayer()->m_nMinGuildId = 77;
    receive(devserver::makeBattleTeamCode(0x2C18, 1));
    receive(info(kHero, fiveWith(kHero)));
    EXPECT_TRUE(take(0x2C09).empty());
    EXPECT_FALSE(kf_sbkdialog::instance());
}

TEST_F(TeamTab, AMemberCountPastTheBytesAppliesNothingAndTheNextAnswerIsHandled) {
    const auto d = openTeam();
    receive(info(kHero, fiveWith(kHero)));
    // The first frame claims three members and holds one, the second claims one and holds none, so
    // reading runs past the end in both.
    for (const Bytes& bad : {devserver::makeBattleTeamInfo(0, BattleTeam{77, "坏", 5, 1, kHero}, {{kHero}}, 3),
                             devserver::makeBattleTeamInfo(0, BattleTeam{77, "坏", 5, 1, kHero}, {}, 1)}) {
        // The read error must leave ProcessMsg(). If it does not, the line after the call records
        // the failure.
        try {
            receive(bad);
            ADD_FAILURE() << "read";
        } catch (const rt::RangeError& e) {
            EXPECT_EQ(e.errorID(), 2006);
        }
        // The broken frames name the team "坏", so the old name and rows show that nothing is
        // applied until the whole message has been read.
        EXPECT_EQ(d->getTeamName(), "战队一");
        EXPECT_EQ(rowNames(*d), (Strings{kHero, "甲", "乙", "丁", "戊"}));
    }
    // One good answer afterwards shows that the failed reads left nothing behind that blocks the
    // next message.
    receive(info(kHero, {{kHero, 1, 40, 1, true, true}}));
    EXPECT_EQ(rowNames(*d), (Strings{kHero, "-", "-", "-", "-"}));
}

// ---- the other windows ----

TEST_F(TeamTab, TheTeamButtonInviteAndJoinRequestsOpenTheirWindows) {
    loadKit({"ui_friend"});
    testsupport::installKitLayout(dir, "ui_newFriends");
    // Without a team id the team button opens the list of teams and sends no request for members.
    Game::mainPlayer()->m_nMinGuildId = 0;
    auto d = open();
    d->getTabButton(kf_sbkdialog::kTabBattle)->onClick();
    d->getButton(kf_sbkdialog::kTeamBtn)->onClick();
    ASSERT_TRUE(ui::sbk::KfyzTeamDialog::instance());
    EXPECT_TRUE(ui::sbk::KfyzTeamDialog::instance()->visible());
    EXPECT_TRUE(take(0x2C09).empty());
    // A created team: the list window closes and the team view asks for the members.
    d->showTeam(0);
    // An id of 0 means that no team was created, so the list window stays. With 77 it closes and
    // the team view sends its one request.
    EXPECT_TRUE(ui::sbk::KfyzTeamDialog::instance());
    d->showTeam(77);
    EXPECT_FALSE(ui::sbk::KfyzTeamDialog::instance());
    EXPECT_EQ(take(0x2C09).size(), 1u);
    receive(info(kHero, fiveWith(kHero)));
    d->getButton(kf_sbkdialog::kApplyBtn)->onClick();
    ASSERT_TRUE(ui::sbk::KfyzApplyListDialog::instance());
    EXPECT_TRUE(ui::sbk::KfyzApplyListDialog::instance()->visible());
    // Inviting closes the hall and opens the friends window with type 1, while the join requests
    // window above opened without that.
    d->getButton(kf_sbkdialog::kInviteBtn)->onClick();
    EXPECT_FALSE(kf_sbkdialog::instance());
    const auto friends = ui::friend_::newfriendsDialog::instance();
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->m_iType, 1);
}

// ---- the picture ----

TEST_F(TeamTab, TeamViewPictureOnTheMastersScreen) {
    const auto d = openTeam();
    ASSERT_TRUE(d->stage());
    // The list mixes ready, not ready and offline members and puts the master third, so the
    // picture covers the row colours, the state texts and the reordering at once.
    receive(info(kHero, {{"甲", 1, 40, 10800, true, true},
                         {"乙", 2, 40, 9600, true, false},
                         {kHero, 3, 40, 12800, true, true},
                         {"丁", 1, 40, 8800, true, false},
                         {"戊", 2, 40, 7400, false, false}}));
    stage.frames(4);
    EXPECT_TRUE(stage.matchesReference("battle_team_view"));
}

}  // namespace

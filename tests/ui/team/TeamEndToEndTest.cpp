// The team window against the test server's team service over real TCP: creating a team and its
// card, a member invited and accepted, the member panel's requests, the team type, leaving; the
// nearby teams of the scenario; an invitation from outside the window without a team; and a
// scripted player's invitation and application answered in the prompt.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TeamFixture.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "support/Wait.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/team/playerNearBycell.h"

namespace {

using devserver::Bytes;
using ui::team::TeammDialog;

// Runs the team window against a real server object on the local machine. Requests leave through
// the client's socket, the service records and answers them, and until() pumps the answers back
// into the client. A test therefore waits for an effect before it checks it, since nothing arrives
// within the call that caused it.
class TeamEndToEnd : public teamtest::Team {
protected:
    void SetUp() override {
        Team::SetUp();
        // The same temporary id is given to the service as heroTmpId below; the two must agree for
        // the server to mean this creature.
        hero->set_szTmpID("4242");
        CreatureManager::Add(hero);
        auto options = devserver::TeamService::sampleOptions();
        options.hero = self;
        options.heroTmpId = 4242;
        service = std::make_unique<devserver::TeamService>(server, options);
        // An empty function takes away any capture of outgoing frames, so that the requests travel
        // over the socket.
        network::TcpSock::getMe()->captureSends({});
        server.start();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        network::TcpSock::getMe()->ConnectServer("127.0.0.1", server.port());
        // Both ends are awaited: the client may count as connected before the server lists the
        // connection, and a test that takes connections().front() needs it there.
        ASSERT_TRUE(until([&] { return network::TcpSock::getMe()->connected() && !server.connections().empty(); }));
    }
    void TearDown() override {
        // The client closes first, then the server stops, and only then does the service built on
        // that server go.
        network::TcpSock::getMe()->close();
        server.stop();
        service.reset();
        Team::TearDown();
    }
    // Pumps the received messages each turn until done() holds.
    bool until(const std::function<bool()>& done) {
        return testsupport::waitFor(stage.driver(), [&] {
            // Messages are handled before the condition is asked, so it sees the effect of what
            // has just arrived.
            MsgProc::DoMsg();
            return done();
        });
    }
    size_t received(std::uint16_t id) const {
        size_t n = 0;
        for (const auto& m : service->requests()) n += devserver::messageId(m) == id;
        return n;
    }
    // Later matches overwrite earlier ones. The result is empty when no such request came, so wait
    // for received() before reading its body.
    Bytes last(std::uint16_t id) const {
        Bytes out;
        for (const auto& m : service->requests())
            if (devserver::messageId(m) == id) out = m;
        return out;
    }

    devserver::GameServer server;
    std::unique_ptr<devserver::TeamService> service;
};

TEST_F(TeamEndToEnd, CreateInviteOperateAndLeave) {
    auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(until([&] { return received(0x2820) == 1; }));
    EXPECT_TRUE(d->getButton(58)->visible());

    tap(d->getButton(58));
    ASSERT_TRUE(until([&] { return d->cards().size() == 1; }));
    EXPECT_EQ(received(0x2801), 1u);
    // 900 is the group number the test server's service hands out; the client takes it from the
    // answer.
    EXPECT_EQ(hero->m_nGroupID, 900);
    auto card = d->cards()[0];
    EXPECT_EQ(card->getLabel(68)->text(), "勇者");
    EXPECT_TRUE(card->getPanel(89)->visible());
    EXPECT_EQ(card->getLabel(154)->text(), "队伍人数 1/15");
    EXPECT_FALSE(d->getButton(58)->visible());
    EXPECT_TRUE(d->getButton(55)->visible());
    EXPECT_TRUE(d->getButton(57)->visible());

    // A player of the world accepts the invitation at once.
    d->sendTeamInviteMem("旅人[2区]");
    ASSERT_TRUE(until([&] { return d->cards().size() == 2; }));
    // The card is tapped again before each of the three actions, as the member panel has to be
    // open for its buttons.
    tap(d->cards()[1]);
    EXPECT_EQ(d->getPanel(142)->height(), 252);
    tap(d->getButton(56));
    tap(d->cards()[1]);
    tap(d->getButton(144));
    EXPECT_EQ(ui::chatsystem::chatDialog::privateName, "旅人[2区]");
    tap(d->cards()[1]);
    tap(d->getButton(147));
    // Waits for the request and for the card to vanish, because the card goes only with the
    // server's answer.
    ASSERT_TRUE(until([&] { return received(0x2805) == 1 && d->cards().size() == 1; }));
    const Bytes kick = last(0x2805);
    const auto kicked = devserver::messageBody(kick);
    // The member's id as eight little-endian bytes: 0x41, 0x0B is 0x0B41, or 2881.
    EXPECT_EQ(std::vector<uint8_t>(kicked.begin(), kicked.end()), (std::vector<uint8_t>{0x41, 0x0B, 0, 0, 0, 0, 0, 0}));
    size_t friendRequests = 0;
    // Counted in the server's full record rather than through received(), which sees only the team
    // service's requests.
    for (const auto& m : server.received()) friendRequests += m.id == 0x0A03;
    EXPECT_EQ(friendRequests, 1u);

    // The type follows the server's answer.
    tap(d->getPanel(22));
    ASSERT_TRUE(until([&] { return d->getPanel(23)->visible(); }));
    EXPECT_EQ(hero->m_nGroupType, 2);

    // Leaving: the hero's own id, then the no-team view.
    tap(d->getButton(55));
    ASSERT_TRUE(until([&] { return hero->m_nGroupID == 0 && d->getButton(58)->visible(); }));
    const Bytes leave = last(0x2803);
    const auto body = devserver::messageBody(leave);
    EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.end()), std::vector<uint8_t>(self.id.begin(), self.id.end()));
    EXPECT_TRUE(d->cards().empty());
    EXPECT_FALSE(d->getButton(55)->visible());
}

TEST_F(TeamEndToEnd, TheNearbyTeamsOfTheWorldAreListedAndAppliedTo) {
    // Two players stand nearby, yet one row is expected: the list shows the team the server
    // reports under "路人", not a row for each player.
    playerAt("3001", "路人", 3, 1, 31);
    playerAt("3003", "行者", 5, 4, 31);
    auto d = open();
    ASSERT_TRUE(d);
    tap(d->getTab(8)->record(1)->button);
    ASSERT_TRUE(until([&] { return d->rows(114).size() == 1; }));
    EXPECT_EQ(received(0x2809), 1u);
    auto row = d->rows(114)[0];
    EXPECT_EQ(row->lab_name->text(), "路人");
    EXPECT_EQ(row->lab_gname->text(), "2/15");
    tap(row->getButton(148));
    ASSERT_TRUE(until([&] { return received(0x2807) == 1; }));
    // The application names the player shown in the row.
    EXPECT_EQ(nameAt(last(0x2807), 0), "路人");
}

TEST_F(TeamEndToEnd, AnInvitationWithoutATeamCreatesItFirstAndIsSentOnce) {
    ui::team::TeamStaticOp::invitePlayer("旅人[2区]");
    ASSERT_TRUE(until([&] { return received(0x280A) == 1; }));
    // The invitation could not go before a team existed, so exactly one creation was sent ahead of
    // it.
    EXPECT_EQ(received(0x2801), 1u);
    EXPECT_EQ(nameAt(last(0x280A), 0), "旅人[2区]");
    // A second creation sends nothing more.
    ui::team::TeamStaticOp::Createteam();
    ASSERT_TRUE(until([&] { return received(0x2801) == 2; }));
    // The absence of a message cannot be waited for, so 20 turns of at least 2 ms give a repeated
    // invitation time to arrive before the count is checked.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        stage.frame();
        MsgProc::DoMsg();
    }
    EXPECT_EQ(received(0x280A), 1u);
}

TEST_F(TeamEndToEnd, AScriptedInvitationAndApplicationAreAnsweredInThePrompt) {
    ASSERT_TRUE(mainScreen());
    auto conns = server.connections();
    devserver::TeamService::invite(conns.front(), "队长[3区]");
    ASSERT_TRUE(until([&] { return hud->teaminviteinfos.size() == 1; }));
    // The same HUD button opens the prompt for invitations and, further down, for applications.
    tap(hud->getButton(197));
    auto p = ui::team::asktointvGroup::instance();
    ASSERT_TRUE(p);
    // The prompt shows the name without its "[3区]" ending, while the answer below must carry the
    // full name.
    EXPECT_NE(p->getLabel(6)->text().find("队长<br></font>邀请您加入队伍！"), std::string::npos);
    tap(p->getButton(7));
    ASSERT_TRUE(until([&] { return received(0x280B) == 1; }));
    EXPECT_EQ(nameAt(last(0x280B), 0), "队长[3区]");
    // The full name stands in the answer twice, at offsets 0 and 48.
    EXPECT_EQ(nameAt(last(0x280B), 48), "队长[3区]");

    devserver::TeamService::apply(conns.front(), "新人");
    ASSERT_TRUE(until([&] { return hud->teamapplyinfos.size() == 1; }));
    tap(hud->getButton(197));
    // The prompt is fetched anew, since p still holds the one answered before.
    p = ui::team::asktointvGroup::instance();
    ASSERT_TRUE(p);
    EXPECT_NE(p->getLabel(6)->text().find("新人<br></font>申请加入队伍！"), std::string::npos);
    tap(p->getButton(7));
    ASSERT_TRUE(until([&] { return received(0x2808) == 1; }));
    const Bytes join = last(0x2808);
    EXPECT_EQ(nameAt(join, 0), "新人");
    // Byte 100 of the body carries the reply given with button 7, here 1.
    EXPECT_EQ(devserver::messageBody(join)[100], 1);
}

}  // namespace

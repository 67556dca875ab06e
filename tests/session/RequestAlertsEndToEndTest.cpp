// Other players' requests from the test server over real TCP, queued behind the main screen's
// alert icons: two friend requests of one player and one of another leave two pending and the
// list answers one of them to the server; a team application drops the pending invitations;
// three guild invitations of the server's guild service, the middle one agreed.
#include <gtest/gtest.h>

#include <memory>

#include "SessionFixture.h"
#include "devserver/GameServer.h"
#include "devserver/GuildService.h"
#include "devserver/RequestAlerts.h"
#include "devserver/TeamService.h"
#include "network/TcpSock.h"
#include "support/starling/Tap.h"
#include "ui/control.h"
#include "ui/mainiconalertcell.h"
#include "ui/mainiconalertdialog.h"
#include "ui/team/asktointvGroup.h"

namespace {

class RequestAlerts : public sessiontest::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        showMainScreen({"ui_mainalerticon", "newTipDialog"});
        network::TcpSock::getMe()->captureSends({});
        server.start();
        connectInGame(server.port());
        ASSERT_TRUE(waitUntil([] { return network::TcpSock::getMe()->connected(); }));
        ASSERT_TRUE(waitUntil([&] { return !server.connections().empty(); }));
    }
    void TearDown() override {
        network::TcpSock::getMe()->close();
        server.stop();
        Session::TearDown();
    }
    void push(const devserver::Bytes& m) { server.connections().at(0).sendMessage(m); }
    // A player's tap on a button of the main screen.
    void tap(int button) { ASSERT_TRUE(tapHud(button)); }
    using Session::tap;

    devserver::GameServer server;
    devserver::GuildService guilds{server};
};

TEST_F(RequestAlerts, FriendAndTeamRequestsFromTheServer) {
    for (const char* who : {"B", "B", "C"}) push(devserver::makeFriendRequest(who));
    ASSERT_TRUE(waitUntil([&] { return hud->friendsinfos.size() == 2 && hud->friendsinfos[1]->get("name1").toString() == "C"; }));
    EXPECT_TRUE(hud->getPanel(371)->visible());
    EXPECT_TRUE(hud->getPanel(200)->visible());
    tap(199);
    const auto d = ui::mainiconalertdialog::getme();
    ASSERT_EQ(d->msp->numChildren(), 2);
    EXPECT_EQ(d->msp->getChildAt(0)->y(), 0);
    EXPECT_EQ(d->msp->getChildAt(1)->y(), 85);
    const auto first = std::dynamic_pointer_cast<ui::mainiconalertcell>(d->msp->getChildAt(0));
    ASSERT_TRUE(first);
    ASSERT_TRUE(testsupport::tap(*stage, *first->getButton(ui::mainiconalertcell::kAgree)));
    const auto answer = server.waitForMessage(devserver::kFriendAnswerId, std::chrono::seconds(5));
    ASSERT_TRUE(answer);
    EXPECT_EQ(devserver::nameField(answer->body(), 0), "B");
    ASSERT_GT(answer->body().size(), 48u);
    EXPECT_EQ(answer->body()[48], 1);
    ASSERT_EQ(d->msp->numChildren(), 1);
    const auto rest = std::dynamic_pointer_cast<ui::mainiconalertcell>(d->msp->getChildAt(0));
    EXPECT_EQ(rest->cur_index, 0);
    EXPECT_EQ(rest->cur_data->get("name1").toString(), "C");

    push(devserver::makeTeamInvite("T1"));
    push(devserver::makeTeamInvite("T2"));
    ASSERT_TRUE(waitUntil([&] { return hud->teaminviteinfos.size() == 2; }));
    push(devserver::makeTeamApply("A1", 2, 40));
    ASSERT_TRUE(waitUntil([&] { return !hud->teamapplyinfos.empty(); }));
    EXPECT_TRUE(hud->teaminviteinfos.empty());
    // The alerts' list closed, the team application's icon under it is tapped.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getCloseBtn()));
    tap(197);
    EXPECT_EQ(ui::team::asktointvGroup::getme()->s_name, "A1");
    EXPECT_FALSE(hud->getPanel(373)->visible());
}

TEST_F(RequestAlerts, GuildInvitationsFromTheServer) {
    for (const char* who : {"G1", "G2", "G3"}) guilds.invite(who, std::string("盟") + who);
    ASSERT_TRUE(waitUntil([&] { return hud->guildinfos.size() == 3; }));
    tap(198);
    const auto d = ui::mainiconalertdialog::getme();
    ASSERT_EQ(d->msp->numChildren(), 3);
    const auto middle = std::dynamic_pointer_cast<ui::mainiconalertcell>(d->msp->getChildAt(1));
    ASSERT_TRUE(middle);
    ASSERT_TRUE(testsupport::tap(*stage, *middle->getButton(ui::mainiconalertcell::kAgree)));
    ASSERT_TRUE(waitUntil([&] { return !guilds.requests().empty(); }));
    EXPECT_EQ(guilds.requests(), std::vector<std::string>{"0x2A41 agree 1 G2 盟G2"});
    ASSERT_EQ(d->msp->numChildren(), 2);
    EXPECT_EQ(d->msp->getChildAt(0)->y(), 0);
    EXPECT_EQ(d->msp->getChildAt(1)->y(), 85);
    ASSERT_TRUE(d->getCloseBtn());
    ASSERT_TRUE(testsupport::tap(*stage, *d->getCloseBtn()));
    EXPECT_TRUE(hud->guildinfos.empty());
    EXPECT_FALSE(hud->getPanel(372)->visible());
}

}  // namespace

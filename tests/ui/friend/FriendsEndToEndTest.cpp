// The friends windows against the test server's social service over real TCP: the friends pages
// of the hero's lists, a removal confirmed and the list asked for again without that friend, a
// blacklisting, the search; the add-friend window opened by the server's command by class name;
// and a friend request of the server answered in the prompt, the answer relayed back.
#include <gtest/gtest.h>

#include "FriendsFixture.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "support/Wait.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using devserver::Bytes;
using ui::friend_::addfriendsDialog;
using ui::friend_::friendsBeAddDialog;
using ui::friend_::newfriendsDialog;

class FriendsEndToEnd : public friendstest::Friends {
protected:
    void SetUp() override {
        Friends::SetUp();
        service = std::make_unique<devserver::SocialService>(server);
        network::TcpSock::getMe()->captureSends({});
        server.start();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        network::TcpSock::getMe()->ConnectServer("127.0.0.1", server.port());
        ASSERT_TRUE(until([&] { return network::TcpSock::getMe()->connected() && !server.connections().empty(); }));
    }
    void TearDown() override {
        network::TcpSock::getMe()->close();
        server.stop();
        service.reset();
        Friends::TearDown();
    }
    bool until(const std::function<bool()>& done) {
        return testsupport::waitFor(stage.driver(), [&] {
            MsgProc::DoMsg();
            return done();
        });
    }
    std::vector<Bytes> received(std::uint16_t id) const {
        std::vector<Bytes> out;
        for (const auto& m : service->requests())
            if (devserver::messageId(m) == id) out.push_back(m);
        return out;
    }
    static std::vector<std::string> names(const newfriendsDialog& d) {
        std::vector<std::string> out;
        for (const auto& c : d.cells())
            if (c->visible()) out.push_back(c->f_name);
        return out;
    }

    devserver::GameServer server;
    std::unique_ptr<devserver::SocialService> service;
};

TEST_F(FriendsEndToEnd, TheHerosListsARemovalABlacklistingAndTheSearch) {
    auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(until([&] { return d->friendsLst().size() == 11; }));
    ASSERT_EQ(received(0x0A01).size(), 1u);
    EXPECT_EQ(intAt(received(0x0A01)[0], 0), 0);
    EXPECT_EQ(d->m_maxPage, 3);
    EXPECT_EQ(d->cells()[0]->lab_name->text(), "青山");
    EXPECT_EQ(d->cells()[0]->lab_level->text(), "Lv.20");
    EXPECT_EQ(d->cells()[1]->lab_stats->text(), "无");

    // The enemy and blacklist tabs ask for their lists.
    tap(d->getButton(7));
    ASSERT_TRUE(until([&] { return d->friendsLst().empty(); }));
    tap(d->getButton(8));
    ASSERT_TRUE(until([&] { return d->friendsLst().size() == 2; }));
    EXPECT_EQ(names(*d), (std::vector<std::string>{"黑客甲", "黑客乙"}));
    tap(d->getButton(5));
    ASSERT_TRUE(until([&] { return d->friendsLst().size() == 11; }));

    // The second friend removed: the answer brings the list without that friend.
    tap(d->cells()[1]);
    tap(d->getButton(26));
    tapAlert(1);
    ASSERT_TRUE(until([&] { return d->friendsLst().size() == 10; }));
    ASSERT_EQ(received(0x0A0A).size(), 1u);
    EXPECT_EQ(nameAt(received(0x0A0A)[0], 12), "白云");
    EXPECT_EQ(names(*d), (std::vector<std::string>{"[2区]青山", "流水", "明月", "清风", "孤鸿"}));

    // Blacklisted, then the friends asked for again; the blacklist holds the player.
    tap(d->cells()[1]);
    tap(d->getButton(25));
    tapAlert(1);
    ASSERT_TRUE(until([&] { return service->relations(1).size() == 3; }));
    EXPECT_EQ(service->relations(1).back().name, "流水");

    // Opened for the battle team: the invitation reaches the server with the selected name.
    d->setType(newfriendsDialog::TYPE_BATTLE);
    tap(d->cells()[0]);
    tap(d->getButton(49));
    ASSERT_TRUE(until([&] { return received(0x2C19).size() == 1; }));
    EXPECT_EQ(nameAt(received(0x2C19)[0], 0), "[2区]青山");

    // The search adds the typed name as a friend.
    d->inpt_name->setText("新朋友");
    tap(d->getButton(47));
    ASSERT_TRUE(until([&] { return service->relations(0).size() == 11; }));
    EXPECT_EQ(service->relations(0).back().name, "新朋友");
}

TEST_F(FriendsEndToEnd, TheServerOpensTheAddFriendWindowByItsClassName) {
    ui::lua::LuaScript::script("luaopendialog_plus`addfriendsDialog");
    ASSERT_TRUE(until([&] {
        auto d = addfriendsDialog::instance();
        return d && d->f_view && d->f_view->numChildren() == 7;
    }));
    auto d = addfriendsDialog::instance();
    EXPECT_EQ(received(0x0A27).size(), 1u);
    EXPECT_EQ(d->f_view->getChildAt(5)->y(), 120);
    tap(d->getButton(9));
    ASSERT_TRUE(until([&] { return received(0x0A03).size() == 7; }));
    EXPECT_EQ(service->relations(0).size(), 18u);
}

TEST_F(FriendsEndToEnd, AServerFriendRequestIsAnsweredAndTheAnswerRelayed) {
    const auto hud = mainScreen();
    ASSERT_TRUE(hud);
    auto connections = server.connections();
    devserver::SocialService::askFriend(connections.front(), "[4区]求友");
    ASSERT_TRUE(until([&] { return !hud->friendsinfos.empty(); }));
    // The main screen's request icon opens the prompt.
    tap(hud->getButton(199));
    std::shared_ptr<friendsBeAddDialog> prompt;
    ASSERT_TRUE(within([&] { return (prompt = friendsBeAddDialog::instance()) && prompt->nComplete && prompt->stage(); }));
    EXPECT_EQ(prompt->m_sname, "[4区]求友");
    tap(prompt->getButton(7));
    ASSERT_TRUE(until([&] { return received(0x0A06).size() == 1; }));
    EXPECT_EQ(nameAt(received(0x0A06)[0], 0), "[4区]求友");
    EXPECT_EQ(devserver::messageBody(received(0x0A06)[0])[48], 1);
    ASSERT_TRUE(until([&] {
        const auto shown = testsupport::shownNotices();
        return !shown.empty() && shown.back() == "对方同意了你的好友请求";
    }));
}

}  // namespace

// The guild family end to end against the test server's guild service over loopback: the
// guild table after the connection, the own guild and post asked for and cached, an invitation
// queued on the main screen, the results of the player's invitations and of both steps of a
// guild creation. The server's answers are its own bytes (devserver/GuildService.h).
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "MsgProc_Guild.h"
#include "SocialFixture.h"
#include "creatures/MainPlayer.h"
#include "devserver/GameServer.h"
#include "devserver/GuildService.h"
#include "network/TcpSock.h"
#include "support/GuildLayouts.h"
#include "ui/control.h"
#include "ui/guild/MsgDef/stCreatGlobalGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"
#include "ui/guild/MsgDef/stGlobalGuildSelfInfo.h"
#include "ui/guild/StructDef/stGSALLGuild.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/myguildTemData.h"

namespace {

using namespace ui::guild;
using namespace ui::guild::MsgDef;

class GuildEndToEnd : public sessiontest::Social {
protected:
    void SetUp() override {
        Social::SetUp();
        testsupport::installKitLayoutWithoutAtlas(dir, "guild2Dialog");
        // What the client sends goes to the server.
        network::TcpSock::getMe()->captureSends({});
        Game::mainPlayer()->set_m_szName("勇者");
        server.onConnect([this](devserver::GameConnection& c) { guilds.afterGameLogin(c); });
        server.start();
        connectInGame(server.port());
        // The table follows the connection: from then on the client's requests go out.
        ASSERT_TRUE(waitUntil([&] { return MsgProc_Guild::m_allGuildhash()->size() == 3; }));
    }
    void TearDown() override {
        network::TcpSock::getMe()->close();
        MsgProc_Guild::m_allGuildhash()->clear();
        myguildTemData::dispose();
        Social::TearDown();
    }
    size_t requestsSeen() const { return guilds.requests().size(); }
    std::string guildName(uint32_t id) const {
        auto g = MsgProc_Guild::m_allGuildhash()->get(rt::Value(id)).instanceAs<StructDef::stGSALLGuild>();
        return g ? g->szGuildName() : "";
    }
    // Waits until the server recorded `requests` requests, then lets the answers come back.
    void settle(size_t requests) {
        ASSERT_TRUE(waitUntil([&] { return requestsSeen() >= requests; }));
        driver.turns(20);
        MsgProc::DoMsg();
    }

    devserver::GameServer server;
    devserver::GuildService guilds{server};
};

TEST_F(GuildEndToEnd, TheTableArrivesAndIsUpdatedByType) {
    EXPECT_EQ(guildName(7), "铁血盟");
    // A type-2 update renames without emptying the table; a type-0 empty list empties it.
    guilds.sendTable(2, {{7, "铁血盟新", 4, 13}});
    ASSERT_TRUE(waitUntil([&] { return guildName(7) == "铁血盟新"; }));
    EXPECT_EQ(guildName(8), "青云阁");
    guilds.sendTable(0, {});
    ASSERT_TRUE(waitUntil([&] { return MsgProc_Guild::m_allGuildhash()->size() == 0; }));
}

TEST_F(GuildEndToEnd, TheOwnGuildAndPostAreAskedForAndCached) {
    stGlobalGuildChangeGuild ask;
    ask.SetValue("dwOnlyId", 7);
    ask.send();
    ask.Clear();
    ASSERT_TRUE(waitUntil([&] { return myguildTemData::myguildid == 7; }));
    EXPECT_EQ(myguildTemData::myguildName, "铁血盟");
    EXPECT_EQ(myguildTemData::myguildlvl, 3);
    EXPECT_EQ(myguildTemData::myguildmoney, 300);
    EXPECT_EQ(myguildTemData::myguildpover, 2);
    EXPECT_EQ(Game::mainPlayer()->m_nGuildMaster, 2);

    // The own member record sets the post; an answer without the record changes nothing.
    Game::mainPlayer()->m_nGuildMaster = 0;
    myguildTemData::myguildpover = 0;
    stGlobalGuildSelfInfo self;
    self.send();
    self.Clear();
    ASSERT_TRUE(waitUntil([&] { return myguildTemData::myguildpover == 2; }));
    EXPECT_EQ(Game::mainPlayer()->m_nGuildMaster, 2);
    myguildTemData::myguildpover = 9;
    testsupport::UncaughtCapture uncaught;
    for (auto& c : server.connections()) c.sendMessage(devserver::makeMessage(0x2A2F));
    ASSERT_TRUE(waitUntil([&] { return !uncaught.reports().empty(); }));
    EXPECT_EQ(myguildTemData::myguildpover, 9);
    EXPECT_EQ(guilds.requests(), (std::vector<std::string>{"0x2A03", "0x2A2E"}));
}

TEST_F(GuildEndToEnd, AnInvitationQueuesWithBothNames) {
    guilds.invite("路人", "铁血盟");
    const auto& pending = ui::control::getme()->guildinfos;
    ASSERT_TRUE(waitUntil([&] { return !pending.empty(); }));
    EXPECT_EQ(pending[0]->get("name1").toString(), "路人");
    EXPECT_EQ(pending[0]->get("name2").toString(), "铁血盟");
}

TEST_F(GuildEndToEnd, InvitationResultsShowTheirTexts) {
    const char* texts[] = {nullptr, "对方不在线", "对方已有帮会", "你没有邀请的权限"};
    for (int code = 0; code <= 3; ++code) {
        SCOPED_TRACE(code);
        guilds.setInviteResult(code);
        const size_t before = notices().size();
        stGlobalGuildInviteInter invite;
        invite.SetValue("szName", "乙");
        invite.send();
        invite.Clear();
        settle(static_cast<size_t>(code + 1));
        const auto shown = notices();
        if (texts[code]) {
            ASSERT_EQ(shown.size(), before + 1);
            EXPECT_EQ(shown.back(), texts[code]);
        } else {
            EXPECT_EQ(shown.size(), before);
        }
    }
    EXPECT_EQ(guilds.requests().back(), "0x2A40 invite 乙");
}

TEST_F(GuildEndToEnd, BothStepsOfACreationReachTheListWindowOrShowTheRefusal) {
    // A passed name check makes the window ask for the creation (the server records it and,
    // with its code 0, creates); a creation closes the window; a refusal of either shows its
    // text and leaves it open.
    struct Case {
        int step;
        int code;
        const char* followUp;  // the request the answer makes the window send
        bool closes;
        bool refused;
    };
    const Case cases[] = {
        {3, 0, "0x2A01 step 0 name ", true, false},
        {3, 5, nullptr, false, true},
        {0, 2, nullptr, false, true},
        {0, 0, nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + "/" + std::to_string(c.code));
        auto list = guild2Dialog::getme();
        // Its opening asks for page 1, which comes back.
        ASSERT_TRUE(waitUntil([&] { return !list->isWaiting; }));
        guilds.setCreateResult(static_cast<uint8_t>(c.code));
        const size_t before = notices().size();
        // Counted before the send: the server may record the request before the send returns.
        const size_t asked = requestsSeen() + 1;
        stCreatGlobalGuild create;
        create.SetValue("btOPType", c.step);
        create.SetValue("szGuildName", "新盟");
        create.send();
        create.Clear();
        settle(asked);
        if (c.followUp) {
            // After the creation request: the window's own requests may come between.
            EXPECT_TRUE(waitUntil([&] {
                const auto r = guilds.requests();
                return r.size() > asked &&
                       std::find(r.begin() + static_cast<std::ptrdiff_t>(asked), r.end(), c.followUp) != r.end();
            })) << c.followUp;
        }
        // The answer may take more turns than the settling on a loaded machine.
        if (c.closes) {
            EXPECT_TRUE(waitUntil([&] { return !guild2Dialog::instance(); }));
        }
        if (c.refused) {
            EXPECT_TRUE(waitUntil([&] { return notices().size() > before; }));
        }
        EXPECT_EQ(!guild2Dialog::instance(), c.closes);
        const auto shown = notices();
        ASSERT_EQ(shown.size(), before + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(shown.back(), "帮会名称不可用");
        }
    }
    guild2Dialog::s_isCreate = false;
}

}  // namespace

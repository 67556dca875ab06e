// The main screen's chat strip and the stage notice end to end: the client enters the sample
// town on the test servers, whose scripted lines of every channel reach the strip or stay off
// it, and whose refused friend request and team invitation rise on the notice label.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "mydb_gamecfg.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3ListBox.h"
#include "devserver/ChatStripService.h"
#include "devserver/ChatWindowService.h"
#include "devserver/TeamService.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/game/ShownNotices.h"
#include "support/map/TownSessionFixture.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/stRelationAdd.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace {

using ui::chatsystem::chatControlPanel;
using ui::chatsystem::chatDialog;

// Each test logs one client in to a scripted world: the chat lines are queued before the session
// starts and go out once the world is ready, while the three services built on the same game
// server answer what the client sends. The tests then read the strip's rows, the chat store and
// the notices.
class ChatStripEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        devserver::WorldOptions world;
        world.afterReady = devserver::ChatWindowService::sampleLines();
        // Appended behind the sample lines, so both scripts arrive in one run. The list has to be
        // complete here, because the options are moved into the session on the next line.
        for (auto& m : devserver::ChatStripService::stripLines("hero")) world.afterReady.push_back(std::move(m));
        startSession({sampleTown()}, std::move(world));
        testsupport::installHudLayout(dir);
        testsupport::installKitLayout(dir, "chat");
        testsupport::installKitAtlasPackage(dir, "ui_base");
        testsupport::installKitAtlasPackage(dir, "ui_chat");
        shelltest::loadItemTable(dir, "id,name,icon,namecolor\n8500,聊天长剑,1,1\n8501,聊天宝石,2,3\n");
        mydb_gamecfg::Init_mydb_cfg();
        const auto texts = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/social.json")));
        // The bytes are registered under the name that the next line selects, so these two calls
        // keep their order.
        starling::utils::AssetManager::getme()->addByteArray("string_chat", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string_chat");
        Game::create();
        chat = std::make_unique<devserver::ChatWindowService>(game);
        strip = std::make_unique<devserver::ChatStripService>(game);
        devserver::TeamOptions teamOptions = devserver::TeamService::sampleOptions();
        // The name given to the strip's script above, with the id the logged-in character carries,
        // so the team service and the chat lines speak of the same hero.
        teamOptions.hero.name = "hero";
        teamOptions.hero.id = {1, 0, 0, 0, 0, 0, 0, 0};
        teams = std::make_unique<devserver::TeamService>(game, teamOptions);
        // The store and the selected type are static and outlast a test. Emptied here, slot 0
        // counts this session's lines alone, which the waits for 11 lines rely on.
        chatDialog::clearStore();
        chatDialog::m_nNowType = 0;
    }
    void TearDown() override {
        // The services were built on the session's game server, so they go before the base class
        // ends the session.
        teams.reset();
        strip.reset();
        chat.reset();
        chatDialog::clearStore();
        TownSessionFixture::TearDown();
    }
    // Gives an empty list while the main screen or its chat list does not exist, and skips list
    // entries that are not chat rows.
    static std::vector<std::shared_ptr<chatControlPanel>> rows() {
        std::vector<std::shared_ptr<chatControlPanel>> out;
        const auto hud = ui::control::instance();
        if (!hud || !hud->m_cChatListbox) return out;
        for (int i = 0; i < hud->m_cChatListbox->comCount(); ++i)
            if (auto r = std::dynamic_pointer_cast<chatControlPanel>(hud->m_cChatListbox->getcom(i))) out.push_back(r);
        return out;
    }
    // The first row in list order whose markup contains the part, or null. The search runs over
    // the raw markup, so a part that spans a colour change must include its font tags.
    static std::shared_ptr<chatControlPanel> rowWith(const std::string& part) {
        for (const auto& r : rows())
            if (r->word().find(part) != std::string::npos) return r;
        return nullptr;
    }

    std::unique_ptr<devserver::ChatWindowService> chat;
    std::unique_ptr<devserver::ChatStripService> strip;
    std::unique_ptr<devserver::TeamService> teams;
};

TEST_F(ChatStripEndToEnd, TheServersLinesReachTheStripByChannel) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && worldService->waitForStep("ready", std::chrono::milliseconds(0)); }));
    // The sample lines: nearby, world twice, guild and team voice, nearby voice, a partner's
    // private line, a system line; the GM line, the centre line and the hero's own private line
    // stay off.
    ASSERT_TRUE(frames([&] { return chatDialog::slot(0).size() >= 11; }));
    // The condition is never true, so this runs to its limit of 20 and gives the strip time to
    // take in the stored lines; the result is ignored on purpose.
    frames([] { return false; }, 20);
    const auto all = rows();
    // The exact count matters because rowWith stops at its first match: the tag checks below would
    // not notice a doubled row or a missing second world line.
    ASSERT_EQ(all.size(), 8u);
    for (const char* tag : {"[附近]", "[世界]", "[行会]", "[队伍]", "[私聊]", "[系统]"}) EXPECT_TRUE(rowWith(tag)) << tag;
    for (const char* off : {"GM公告", "中央公告", "马上就到"}) EXPECT_FALSE(rowWith(off)) << off;

    const auto partner = rowWith("你好，在吗？");
    ASSERT_TRUE(partner);
    EXPECT_NE(partner->word().find("[2区]旅人</font><font color='#e0d4aa'>对你说："), std::string::npos) << partner->word();
    const auto voice = rowWith("行会集合");
    ASSERT_TRUE(voice);
    EXPECT_NE(voice->word().find("行会集合<font color='#33dd00'>(语音)</font>"), std::string::npos) << voice->word();
    const auto system = rowWith("[系统]");
    ASSERT_TRUE(system);
    // Each token in its item's colour; the strip gets the line with its tokens replaced, so the
    // row keeps no item id.
    for (const int id : {8500, 8501}) {
        const auto base = mydb_gamecfg::mydb_item_base_map_get(id);
        ASSERT_TRUE(base);
        std::ostringstream colour;
        // Hex output has no prefix and no leading zeros, so the colour 0x33dd00 is looked for as
        // #33dd00.
        colour << std::hex << base->namecolor;
        EXPECT_NE(system->word().find("<font color='#" + colour.str() + "'>" + base->name + "</font>"), std::string::npos)
            << system->word();
    }
    EXPECT_EQ(system->itemID(), 0);
    for (const auto& r : all) {
        SCOPED_TRACE(r->word());
        // One base height of 28 plus none, one or two steps of 24.
        EXPECT_TRUE(r->height() == 28 || r->height() == 52 || r->height() == 76);
    }
}

TEST_F(ChatStripEndToEnd, RefusalsRiseOnTheNoticeLabel) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && worldService->waitForStep("ready", std::chrono::milliseconds(0)); }));
    // The centre line rises on the label; the refusals come after it.
    const auto label = ui::tipmsg::stagenoticelabel::getMe();
    // With all scripted lines stored first, the centre line's notice is the last one shown, and
    // none of the script is left to add a notice after the clearing below.
    ASSERT_TRUE(frames([&] { return chatDialog::slot(0).size() >= 11; }));
    ASSERT_TRUE(frames([&] { return !testsupport::shownNotices().empty(); }));
    EXPECT_EQ(testsupport::lastShownNotice(), "中央公告：城门即将开启");
    // From here the list holds refusals only: one after the friend request, two after the
    // invitation.
    testsupport::clearShownNotices();
    ui::friend_::MsgDef::stRelationAdd add;
    add.SetValue("btType", 0);
    add.SetValue("szName", "无名");
    add.send();
    ASSERT_TRUE(frames([&] { return !testsupport::shownNotices().empty(); }));
    EXPECT_EQ(strip->relationRequests(), std::vector<std::string>{"无名"});
    EXPECT_EQ(testsupport::lastShownNotice(), "该玩家不存在或不在线");
    EXPECT_EQ(label->parent(), Game::getme()->OverUIRoot.get());
    // Taken after the first refusal appears; y shrinks as the label rises.
    const double y0 = label->y();
    ASSERT_TRUE(frames([&] { return label->y() < y0; }));

    // The refusal is set before the invitation is sent, so the service already has it when the
    // request arrives.
    teams->refuseInvite(5);
    ui::team::TeamStaticOp::invitePlayer("旅人[2区]");
    ASSERT_TRUE(frames([&] { return testsupport::shownNotices().size() == 2; }));
    EXPECT_EQ(testsupport::lastShownNotice(), "队伍已满");

    // The label had already risen above its earlier position, so 190 shows a restart. It is read
    // before any further frame is run, since the next steps would move it again.
    EXPECT_EQ(label->y(), 190) << "the second notice starts the steps again";
}

}  // namespace

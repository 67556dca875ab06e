// The chat window end to end: the client logs in to the test servers and enters the sample town;
// the Enter key slides the window in, a line typed on the world tab leaves as a chat message and
// comes back from the server into the world list; the name menu's requests reach the server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "assetkit/GlobalTextWriter.h"
#include "component/K3TabButton.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3ListBox.h"
#include "component/K3Tab.h"
#include "devserver/ChatSkills.h"
#include "devserver/ChatWindowService.h"
#include "rt/KeyboardEvent.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/game/ShownNotices.h"
#include "support/map/TownSessionFixture.h"
#include "support/starling/Tap.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/chatsystem/chatMessage.h"

namespace {

using ui::chatsystem::chatDialog;

class ChatWindowEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        startSession({sampleTown()}, devserver::WorldOptions{});
        Game::create();
        chat = std::make_unique<devserver::ChatWindowService>(game);
        testsupport::installKitLayout(dir, "chat");
        // The window layers and the window's atlases in the application folder.
        installUiLayers({"ui_base", "ui_chat"});
        const auto texts = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/social.json")));
        starling::utils::AssetManager::getme()->addByteArray("string_chat", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string_chat");
        chatDialog::clearStore();
        chatDialog::m_nNowType = 0;
    }
    void TearDown() override {
        chat.reset();
        chatDialog::clearStore();
        TownSessionFixture::TearDown();
    }
    static void enter() {
        rt::KeyboardEvent e("keyUp", true, false, 0, 13);
        Kelb_Main::getme()->onKeyUp(e);
    }
    std::vector<devserver::Bytes> receivedWith(std::uint16_t id) const {
        std::vector<devserver::Bytes> out;
        for (const auto& m : game.received())
            if (m.id == id) out.push_back(m.message);
        return out;
    }
    static bool listHas(const std::shared_ptr<component::K3ListBox>& list, const std::string& text) {
        if (!list) return false;
        for (const auto& c : list->getAllChild())
            if (auto l = std::dynamic_pointer_cast<ui::chatsystem::chatMessage>(c); l && l->richText().find(text) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<devserver::ChatWindowService> chat;
};

TEST_F(ChatWindowEndToEnd, AWorldLineTypedAndSentComesBackIntoTheWorldList) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame() && worldService->waitForStep("ready", std::chrono::milliseconds(0)); }));
    // The window layers over the scene the login put on the stage.
    for (const auto& l : layers) stage->root()->addChild(l);
    enter();
    std::shared_ptr<chatDialog> d;
    ASSERT_TRUE(frames([&] {
        d = chatDialog::instance();
        return d && d->visible() && !d->isloading() && d->stage();
    }, 600));
    // The world channel's tab, once the window has slid in.
    ASSERT_TRUE(frames([&] { return bool(testsupport::reachable(*stage, *d->getTabButton(7))); }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTabButton(7)));
    ASSERT_EQ(d->getTab(4)->selectindex(), 2);
    d->getEdit(30)->setText("世界你好");
    enter();
    ASSERT_TRUE(frames([&] { return !receivedWith(devserver::kChatId).empty(); }));
    const auto sent = devserver::readChatLine(receivedWith(devserver::kChatId).front());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->channel, 8);
    EXPECT_EQ(sent->country, 1);
    EXPECT_EQ(sent->name, "hero");
    EXPECT_EQ(sent->srcId, (devserver::Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sent->text, "世界你好");
    ASSERT_TRUE(frames([&] { return listHas(d->getListBox(10), "世界你好"); }));
    ASSERT_FALSE(chatDialog::slot(2).empty());
    EXPECT_EQ(chatDialog::slot(2).back().msg, "世界你好");
    EXPECT_EQ(chatDialog::slot(2).back().sender, "hero");
    if (d->getListBox(17)) {
        EXPECT_TRUE(listHas(d->getListBox(17), "世界你好"));
    }

    // Too long and empty texts stay here.
    testsupport::clearShownNotices();
    d->getEdit(30)->setText(std::string(61, 'a'));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(3)));
    d->getEdit(30)->setText("");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(3)));
    EXPECT_EQ(testsupport::shownNotices(), (std::vector<std::string>{"发送内容不能超过60个字", "发送内容不能为空"}));

    // The name menu's friend request and private chat.
    d->Opencheck("路人");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(40)));
    ASSERT_TRUE(frames([&] { return !receivedWith(0x0A03).empty(); }));
    d->Opencheck("路人");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(36)));
    EXPECT_EQ(d->getTab(4)->selectindex(), 5);
    d->getEdit(30)->setText("在吗");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(3)));
    ASSERT_TRUE(frames([&] { return receivedWith(devserver::kChatId).size() == 2; }));
    const auto whisper = devserver::readChatLine(receivedWith(devserver::kChatId)[1]);
    ASSERT_TRUE(whisper);
    EXPECT_EQ(whisper->channel, 1);
    EXPECT_EQ(whisper->target, "路人");

    // The close button, beside the settings button, slides the window out.
    const auto tapped = testsupport::tap(*stage, *d->getButton(1));
    ASSERT_TRUE(tapped) << tapped.message();
    ASSERT_TRUE(frames([&] { return !d->stage(); }));
}

}  // namespace

// The chat window on the shell's headless stage: the kit's layouts "chat" and "chatautosetting"
// in the atlas "ui_chat", the social and toolkit texts, the own character "勇者", the client's
// sends captured as messages and read back with the test server's readers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3ListBox.h"
#include "component/K3Tab.h"
#include "mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "devserver/ChatSkills.h"
#include "devserver/Frames.h"
#include "network/TcpSock.h"
#include "starling/events/Event.h"
#include "support/HudLayout.h"
#include "support/Wait.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/chatsystem/chatMessage.h"
#include "ui/chatsystem/chatSetDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace chattest {

using devserver::Bytes;
using ui::chatsystem::chatDialog;
using ui::chatsystem::chatMessage;

// Runs chat window tests against a started game, turning each frame the client sends into separate
// messages that a test can read back. SetUp loads layouts, items and texts, hooks the socket and
// resets the chat window's static state. A test then opens the window, picks tabs and taps
// controls, and checks either the captured messages or the rich text of the lines in a list.
// TearDown undoes the hook and the shared state, because these outlive the fixture object.
class Chat : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_chat"});
        testsupport::installKitLayout(dir, "chat");
        testsupport::installKitLayout(dir, "chatautosetting");
        // Two items for the tokens: 1001 in green, 1002 in blue.
        startGameWithItems("id,name,icon,namecolor\n1001,剑,1,1\n1002,宝,2,3\n");
        // Overwrites the colour loaded from the table text, so 1001 ends with 0x00ff00 rather than
        // the 1 in its row. The rows exist only once the game has started with these items.
        mydb_gamecfg::mydb_item_base_map_get(1001)->namecolor = 0x00ff00;
        mydb_gamecfg::mydb_item_base_map_get(1002)->namecolor = 0x0000ff;
        std::string texts;
        // Each source is encoded and added under a prefixed name, "social" becoming
        // "string_social". setGlobalString is handed just that name, so the bytes have to be added
        // first.
        for (const char* f : {"social", "ui", "menus", "setting"}) {
            const auto bytes = assetkit::GlobalTextWriter::encode(
                assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(std::string("assets/texts/") + f + ".json")));
            const std::string name = std::string("string_") + f;
            starling::utils::AssetManager::getme()->addByteArray(name, std::make_shared<rt::ByteArray>(bytes));
            starling::utils::BdfManager::setGlobalString(name);
        }
        // One frame may carry several messages, which are appended in order. The ASSERT leaves
        // only this callback: a frame that fails to decode marks the test failed and adds nothing,
        // while the test body runs on.
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
        hero = Game::mainPlayer();
        hero->set_m_szName("勇者");
        Kelb_Main::szName = "勇者";
        Kelb_Main::setDwUserOnlyId(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{0x21, 0x11, 0, 0, 2, 0, 0, 0}));
        // These are static members, so values left by an earlier test in the same process would
        // otherwise show up here.
        chatDialog::clearStore();
        chatDialog::m_nNowType = 0;
        chatDialog::privateName.clear();
        chatDialog::isPlayingAudio = false;
    }
    void TearDown() override {
        // The windows close while the capture is still installed, so anything sent on closing
        // still has a live receiver. The callback holds this and must be gone before the fixture
        // is destroyed.
        if (auto d = chatDialog::instance()) d->Close();
        if (auto d = ui::chatsystem::chatSetDialog::instance()) d->Close();
        network::TcpSock::getMe()->captureSends({});
        chatDialog::clearStore();
        ui::setting::MsgDef::stUserSettingsEndecoder::boReceived = false;
        Shell::TearDown();
    }

    // The window shown, on the stage once its atlas is in memory, after its slide.
    std::shared_ptr<chatDialog> open() {
        auto d = chatDialog::getme();
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->parent()); }, [&] { stage.frame(); });
        // A non-fatal check: after a timeout the test is marked failed but still gets the dialog
        // back.
        EXPECT_TRUE(d->parent());
        stage.frame(300);
        return d;
    }
    // Selects a tab by its button, as a tap does, and builds its page.
    void selectTab(const std::shared_ptr<chatDialog>& d, int index) {
        d->getTab(4)->setSelectIndex(index, true);
        stage.frame();
    }
    static void tap(const std::shared_ptr<component::K3Component>& c) {
        // Dispatches the event straight on the component with bubbling on, so no touch position or
        // hit test is involved. The component must not be null.
        c->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    }
    // Copies the matches in sending order. Nothing here empties the captured list, so results add
    // up over the test unless it clears sent itself.
    std::vector<Bytes> sentWith(int id) const {
        std::vector<Bytes> out;
        for (const auto& m : sent)
            if (devserver::messageId(m) == id) out.push_back(m);
        return out;
    }
    std::vector<devserver::SentChat> sentChat() const {
        std::vector<devserver::SentChat> out;
        for (const auto& m : sentWith(devserver::kChatId))
            if (auto c = devserver::readChatLine(m)) out.push_back(*c);
        return out;
    }
    // The lines of a list, oldest first.
    static std::vector<std::shared_ptr<chatMessage>> lines(const std::shared_ptr<component::K3ListBox>& list) {
        std::vector<std::shared_ptr<chatMessage>> out;
        // A null list counts as empty, and children that are not chat lines are skipped.
        if (!list) return out;
        for (const auto& c : list->getAllChild())
            if (auto l = std::dynamic_pointer_cast<chatMessage>(c)) out.push_back(l);
        return out;
    }
    static std::string lastRich(const std::shared_ptr<component::K3ListBox>& list) {
        const auto l = lines(list);
        // The marker keeps a list without lines apart from a last line whose text is empty.
        return l.empty() ? "<none>" : l.back()->richText();
    }
    // Sets all four flags at once on the shared settings object; boReceived is left as it was.
    static void setFlags(bool near, bool world, bool guild, bool team) {
        const auto& s = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
        s->setBoAutoNearspeak(near);
        s->setBoAutoWroldspeak(world);
        s->setBoAutoGuildspeak(guild);
        s->setBoAutoTeamspeak(team);
    }

    std::shared_ptr<creatures::MainPlayer> hero;
    std::vector<Bytes> sent;
};

}  // namespace chattest

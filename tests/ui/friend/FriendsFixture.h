// The friends windows on the shell's headless stage: the kit's layouts "ui_newFriends",
// "Addfriendsdialog" and "newTipDialog" with their atlases, the social and friends texts, the
// sends captured, and relation messages from the test server's writers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "assetkit/GlobalTextWriter.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "devserver/Frames.h"
#include "devserver/SocialService.h"
#include "network/TcpSock.h"
#include "starling/events/Event.h"
#include "support/HudLayout.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/friend/friendsBeAddDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/friend/newroleinfocell.h"

namespace friendstest {

using devserver::Bytes;
using devserver::ServerFriend;

// The hero's friends as the test server lists them: n entries "友<i>", the first with a server
// tag, every other one without a guild; levels 30 + i, jobs 1 to 3 in turn, sexes 1 and 2.
inline std::vector<ServerFriend> friends(int n) {
    std::vector<ServerFriend> out;
    for (int i = 0; i < n; ++i) {
        ServerFriend f;
        f.id = 0x0000000200000000ULL + 3000000000ULL + static_cast<std::uint64_t>(i);
        f.name = i == 0 ? "[12区]友0" : "友" + std::to_string(i);
        f.level = 30 + static_cast<std::uint32_t>(i);
        f.job = static_cast<std::uint8_t>(1 + i % 3);
        f.sex = static_cast<std::uint8_t>(1 + i % 2);
        f.guild = i % 2 == 0 ? "铁血盟" : "";
        out.push_back(f);
    }
    return out;
}

class Friends : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_friend", "ui_team"});
        for (const char* layout : {"ui_newFriends", "Addfriendsdialog", "newTipDialog"})
            testsupport::installKitLayout(dir, layout);
        startGame();
        std::string source;
        auto records = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/social.json"));
        for (const char* more : {"assets/texts/friends.json", "assets/texts/ui.json", "assets/texts/setting.json"}) {
            auto extra = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(more));
            records.insert(records.end(), extra.begin(), extra.end());
        }
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(records)));
        starling::utils::BdfManager::setGlobalString("string");
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
        hero = Game::mainPlayer();
        hero->set_m_szName("勇者");
    }
    void TearDown() override {
        if (auto d = ui::friend_::newfriendsDialog::instance()) d->Close();
        if (auto d = ui::friend_::addfriendsDialog::instance()) d->Close();
        if (auto d = ui::friend_::friendsBeAddDialog::instance()) d->Close();
        network::TcpSock::getMe()->captureSends({});
        Shell::TearDown();
    }

    // The dialog shown, on the stage once its atlas is in memory.
    template <class D>
    std::shared_ptr<D> show() {
        auto d = D::getme();
        d->setVisible(true);
        for (int i = 0; i < 100 && !d->parent(); ++i) stage.frame();
        EXPECT_TRUE(d->parent());
        return d;
    }
    std::shared_ptr<ui::friend_::newfriendsDialog> open() { return show<ui::friend_::newfriendsDialog>(); }

    // A server message, handled as the pump does.
    static void receive(const Bytes& m) {
        auto b = std::make_shared<rt::ByteArray>(m);
        b->setPosition(0);
        MsgProc::ProcessMsg(devserver::messageId(m), b);
    }
    std::vector<Bytes> sentWith(int id) const {
        std::vector<Bytes> out;
        for (const auto& m : sent)
            if (devserver::messageId(m) == id) out.push_back(m);
        return out;
    }
    std::vector<int> sentIds() const {
        std::vector<int> out;
        for (const auto& m : sent) out.push_back(devserver::messageId(m));
        return out;
    }
    static std::string nameAt(const Bytes& m, std::size_t at) {
        const auto body = devserver::messageBody(m);
        std::size_t n = 0;
        while (at + n < body.size() && n < 48 && body[at + n] != 0) ++n;
        return devserver::utf8FromGbk(body.subspan(at, n));
    }
    static std::int32_t intAt(const Bytes& m, std::size_t at) {
        return static_cast<std::int32_t>(devserver::readLE32(devserver::messageBody(m), at));
    }
    static void tap(const std::shared_ptr<component::K3Component>& c) {
        c->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    }
    // A player in sight at the cell.
    std::shared_ptr<creatures::Player> playerAt(const std::string& tmpId, const std::string& name, int x, int y) {
        auto p = std::make_shared<creatures::Player>();
        p->set_szTmpID(tmpId);
        p->set_m_szName(name);
        p->set_m_nNewMapX(x);
        p->set_m_nNewMapY(y);
        p->m_nJob = 2;
        p->set_m_nLevel(20);
        p->m_nSex = 1;
        CreatureManager::Add(p);
        return p;
    }

    std::shared_ptr<creatures::MainPlayer> hero;
    std::vector<Bytes> sent;
};

}  // namespace friendstest

// The team window and the team prompt on the shell's headless stage: the kit's layouts
// "teammDialog" and "newTipDialog" in the atlas "ui_team", the social texts, the sends captured,
// and server messages of the team family from the test server's writers.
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
#include "devserver/TeamService.h"
#include "network/TcpSock.h"
#include "starling/events/Event.h"
#include "support/HudLayout.h"
#include "support/Wait.h"
#include "ui/team/TeammDialog.h"
#include "ui/team/asktointvGroup.h"

namespace teamtest {

using devserver::Bytes;
using devserver::TeamPlayer;

inline TeamPlayer member(std::uint8_t low, const std::string& name, std::uint8_t job = 1, std::uint32_t level = 30,
                         std::uint8_t sex = 0) {
    TeamPlayer p;
    p.id = {low, 0x11, 0, 0, 2, 0, 0, 0};
    p.name = name;
    p.job = job;
    p.level = level;
    p.sex = sex;
    return p;
}

class Team : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_team"});
        testsupport::installKitLayout(dir, "teammDialog");
        testsupport::installKitLayout(dir, "newTipDialog");
        startGame();
        const auto texts = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/social.json")));
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string");
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
        hero = Game::mainPlayer();
        hero->set_m_szName("勇者");
        Kelb_Main::setDwUserOnlyId(std::make_shared<rt::ByteArray>(std::vector<uint8_t>(self.id.begin(), self.id.end())));
    }
    void TearDown() override {
        if (auto d = ui::team::TeammDialog::instance()) d->Close();
        if (auto d = ui::team::asktointvGroup::instance()) d->Close();
        network::TcpSock::getMe()->captureSends({});
        Shell::TearDown();
    }

    // The window as the team button opens it, on the stage once its atlas is in memory.
    std::shared_ptr<ui::team::TeammDialog> open() {
        auto d = ui::team::TeammDialog::getme();
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->parent()); }, [&] { stage.frame(); });
        EXPECT_TRUE(d->parent());
        return d;
    }
    // A team message of the server, handled as the pump does.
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
    static std::string nameAt(const Bytes& m, std::size_t at) {
        const auto body = devserver::messageBody(m);
        std::size_t n = 0;
        while (at + n < body.size() && n < 48 && body[at + n] != 0) ++n;
        return devserver::utf8FromGbk(body.subspan(at, n));
    }
    static void tap(const std::shared_ptr<component::K3Component>& c) {
        c->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    }
    // A player in sight at the cell.
    std::shared_ptr<creatures::Player> playerAt(const std::string& tmpId, const std::string& name, int x, int y,
                                                int group = 0) {
        auto p = std::make_shared<creatures::Player>();
        p->set_szTmpID(tmpId);
        p->set_m_szName(name);
        p->set_m_nNewMapX(x);
        p->set_m_nNewMapY(y);
        p->m_nGroupID = group;
        p->m_nJob = 2;
        p->set_m_nLevel(20);
        p->m_nSex = 1;
        CreatureManager::Add(p);
        return p;
    }

    TeamPlayer self = member(0x21, "勇者");
    std::shared_ptr<creatures::MainPlayer> hero;
    std::vector<Bytes> sent;
};

}  // namespace teamtest

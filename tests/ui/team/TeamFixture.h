// The team window and the team prompt on the shell's headless stage under the main screen, whose
// buttons open them: the kit's layouts "teammDialog" and "newTipDialog" in the atlas "ui_team",
// the social texts, the sends captured, taps as a player's, and server messages of the team
// family from the test server's writers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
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
#include "support/game/MainScreenTaps.h"
#include "support/starling/Tap.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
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
        loadKit({"ui_base", "ui_team", "ui_control"});
        testsupport::installHudLayout(dir);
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
        hud.reset();
        if (auto d = ui::team::TeammDialog::instance()) d->Close();
        if (auto d = ui::team::asktointvGroup::instance()) d->Close();
        network::TcpSock::getMe()->captureSends({});
        Shell::TearDown();
    }

    // The main screen on the stage with its pictures (shown on the first call); none, and a
    // failure, when it did not show.
    std::shared_ptr<ui::control> mainScreen() {
        if (hud) return hud;
        hud = ui::control::getme();
        hud->setVisible(true);
        if (within([&] { return hud->nComplete && hud->stage(); })) return hud;
        ADD_FAILURE() << "the main screen did not show";
        return nullptr;
    }
    // Whether done() holds within the wait budget of real time, a frame of the stage each turn.
    bool within(const std::function<bool()>& done) {
        return testsupport::waitWithin(testsupport::kWaitBudget, done, [&] { stage.frame(); });
    }
    // The window the player opens with the main screen's buttons tapped in turn (the social
    // menu's, then one of the menu's), once it is shown with its pictures; none, and a failure,
    // otherwise.
    template <class Window>
    std::shared_ptr<Window> opened(std::initializer_list<int> buttons) {
        if (!mainScreen()) return nullptr;
        if (auto r = testsupport::tapMainScreen(stage, *hud, buttons); !r) {
            ADD_FAILURE() << r.message();
            return nullptr;
        }
        std::shared_ptr<Window> d;
        if (!within([&] { return (d = Window::instance()) && d->nComplete && d->visible() && d->stage(); })) {
            ADD_FAILURE() << "the window did not show";
            return nullptr;
        }
        return d;
    }
    // The dialog shown as the game shows it from elsewhere (a server's command, another window),
    // on the stage once its atlas is in memory; for pictures of the window alone.
    template <class D>
    std::shared_ptr<D> show() {
        auto d = D::getme();
        d->setVisible(true);
        EXPECT_TRUE(within([&] { return d->nComplete && d->stage(); }));
        return d;
    }
    // The window as the social menu's team button opens it.
    std::shared_ptr<ui::team::TeammDialog> open() { return opened<ui::team::TeammDialog>({kSocialMenu, kTeamButton}); }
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
    // A player's tap on the control once it shows (testsupport::tap: it fails on what the player
    // cannot reach within the wait budget).
    void tap(const std::shared_ptr<starling::display::DisplayObject>& c) {
        ASSERT_TRUE(c) << "no such control";
        within([&] { return bool(testsupport::reachable(stage, *c)); });
        ASSERT_TRUE(testsupport::tap(stage, *c));
    }
    // A tap on the alert box's button once the box shows.
    void tapAlert(int n) {
        ASSERT_TRUE(within([&] { return ui::alertdialogmanager::button(n) && ui::alertdialogmanager::button(n)->stage(); }))
            << "no alert box";
        tap(ui::alertdialogmanager::button(n));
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

    // The main screen's social menu and its team and friends buttons.
    static constexpr int kSocialMenu = 16, kTeamButton = 131, kFriendsButton = 192;

    TeamPlayer self = member(0x21, "勇者");
    // Set once the main screen shows (mainScreen).
    std::shared_ptr<ui::control> hud;
    std::shared_ptr<creatures::MainPlayer> hero;
    std::vector<Bytes> sent;
};

}  // namespace teamtest

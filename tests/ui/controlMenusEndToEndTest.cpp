// The main screen's menus end to end: the own character in the sample world against the test
// server, with the world's monsters and its second player 路人, the player at level 70 from the
// scenario. Taps on the screen's buttons open the bag and the mailbox behind the dark cover and
// a tap on the cover closes them; the battle button's swipe picks a monster and attacks it; the
// target menu sends the social requests; the stick stops auto-hunt and the arrival watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"
#include "rt/FileUtil.h"
#include "starling/events/Touch.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/bag.h"
#include "ui/business/MsgDef/TradeRequestEnDecoder.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/stRelationAdd.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"
#include "ui/lua/LuaScript.h"
#include "ui/mail/mailDialog.h"

namespace {

using starling::events::TouchPhase;
using ui::control;

constexpr std::uint32_t kPasserBy = 3001;

class MenusEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        // The sample world as the server reads it, the player at level 70.
        auto scenario = devserver::parseAutoPlayScenario(
            rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20) + "hero level=70\n");
        ASSERT_EQ(scenario.level, 70);
        valuesAfterReady = devserver::demoPlayerValues(1000, *scenario.level);
        enterWorld(std::move(scenario.world), true, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            for (auto& a : scenario.answers) scripts->answer(std::move(a));
            // The screen and the mailbox with their layouts and atlases, over the map view.
            installUiLayers({"ui_base", "ui_control", "ui_mail", "ui_bag"});
            testsupport::installKitLayout(dir, "mail");
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_bag"});
        ASSERT_TRUE(run([] { return mp()->m_nLevel() == 70; }));
        // The screen built at the login, shown again on the UI layer that came after it.
        hud = control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
    }
    void TearDown() override {
        hud.reset();
        if (auto d = ui::mail::mailDialog::instance()) d->Close();
        if (auto b = ui::bag::instance()) b->Close();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        ui::lua::LuaScript::xfxupdate();
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the requests arrive
    }

    // The stage point in the middle of a control of the screen.
    starling::geom::Point centreOf(int id) const {
        const auto c = hud->getComponent(id);
        return c->localToGlobal({c->width() / 2, c->height() / 2});
    }
    // A player's tap on a control of the screen (it fails on one the player cannot reach).
    void tapControl(int id) {
        const auto c = hud->getComponent(id);
        ASSERT_TRUE(c) << id;
        ASSERT_TRUE(testsupport::tap(*stage, *c)) << id;
        settle(2);
    }
    // The messages of the id the server received from `from` on.
    std::vector<devserver::ReceivedMessage> received(std::uint16_t id, size_t from = 0) const {
        std::vector<devserver::ReceivedMessage> out;
        const auto all = game.received();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].id == id) out.push_back(all[i]);
        return out;
    }
    // No window of the tap-outside list is open any more (the names of closed ones stay listed).
    static void expectListedWindowsClosed() {
        for (const auto& [name, value] : component::K3Dialog::SpaceCloseOpenLst()) {
            const auto d = component::K3UIManager::creategetmeDialog(name);
            EXPECT_TRUE(!d || d->closed()) << name;
        }
    }
    bool coverUp() const { return hud->_coverCanvas && hud->_coverCanvas->parent() == hud.get(); }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::shared_ptr<control> hud;
};

TEST_F(MenusEndToEnd, TheMailboxAndTheBagOpenBehindTheCoverAndATapOnTheCoverClosesThem) {
    // The mail button is in the social menu.
    const size_t before = game.received().size();
    tapControl(16);
    ASSERT_TRUE(hud->getPanel(190)->visible());
    tapControl(245);
    const auto mail = ui::mail::mailDialog::instance();
    ASSERT_TRUE(mail);
    EXPECT_TRUE(coverUp());
    EXPECT_FALSE(hud->getPanel(190)->visible());
    ASSERT_TRUE(run([&] { return mail->visible() && mail->nComplete && !received(0x0801, before).empty(); }, 500));
    settle(20);
    EXPECT_EQ(received(0x0801, before).size(), 1u);
    EXPECT_TRUE(component::K3Dialog::SpaceCloseOpenLst().contains("mailDialog"));

    // A tap on the cover, away from the window: every window that closes on a tap outside closes.
    stage->tap(4, Kelb_Main::StageHeight - 4);
    settle(2);
    expectListedWindowsClosed();
    EXPECT_FALSE(ui::mail::mailDialog::instance());
    EXPECT_FALSE(coverUp());
    EXPECT_FALSE(control::showBGPanel);

    // The bag, centred behind the cover, asks for the portable shop's list. (The bag closes on a
    // tap outside as its building will set.)
    ui::bag::getme()->needSpaceClose = true;
    tapControl(17);
    const auto bag = ui::bag::instance();
    ASSERT_TRUE(bag && bag->visible());
    EXPECT_TRUE(coverUp());
    EXPECT_EQ(bag->x(), static_cast<int>(Kelb_Main::StageWidth * 0.5 - bag->getAllwidth() * 0.5));
    EXPECT_EQ(bag->y(), static_cast<int>(Kelb_Main::StageHeight * 0.5 - bag->height() * 0.5));
    const auto shop = scripts->waitForCall("SuiShengShangDian", std::chrono::milliseconds(5000));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->args, "");
    const auto calls = records("script");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "script SuiShengShangDian()"), 1);
    stage->tap(4, Kelb_Main::StageHeight - 4);
    settle(2);
    expectListedWindowsClosed();
    EXPECT_FALSE(ui::bag::instance());
    EXPECT_FALSE(coverUp());
}

TEST_F(MenusEndToEnd, ASwipeDownOnTheBattleButtonAttacksTheNearestMonster) {
    const size_t before = game.received().size();
    const auto p = centreOf(8);
    stage->touch(0, TouchPhase::BEGAN, p.x, p.y);
    settle(1);
    stage->touch(0, TouchPhase::MOVED, p.x, p.y + control::kSwipePx);
    stage->touch(0, TouchPhase::ENDED, p.x, p.y + control::kSwipePx);
    settle(1);
    const auto target = mp()->m_pHitTarget();
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->isMonster());
    // No monster of the world stood nearer (by the cells they are headed for).
    const auto distance = [](const creatures::BaseCreature& c) {
        const int dx = c.m_nNewMapX() - mp()->m_nNewMapX(), dy = c.m_nNewMapY() - mp()->m_nNewMapY();
        return dx * dx + dy * dy;
    };
    for (const auto& c : CreatureManager::values())
        if (c->isMonster() && !c->isDead()) {
            EXPECT_LE(distance(*target), distance(*c)) << c->szTmpID();
        }
    const std::string id = target->szTmpID();
    ASSERT_TRUE(run([&] {
        for (const auto& m : received(devserver::kFightRequestId, before))
            if (devserver::readFightRequest(m.message)->target == std::stoul(id)) return true;
        return false;
    }));
}

TEST_F(MenusEndToEnd, TheTargetMenuSendsTheSocialRequestsForThePasserBy) {
    const auto passerBy = creature(std::to_string(kPasserBy).c_str());
    ASSERT_TRUE(passerBy);
    // Targeted; each time the player taps the target's portrait for the menu on its name.
    control::setTarget(passerBy);
    const size_t before = game.received().size();
    for (int button : {185, 184, 293}) {
        tapControl(149);
        ASSERT_TRUE(hud->getPanel(180)->visible()) << "the portrait opens the menu";
        tapControl(button);
        EXPECT_FALSE(hud->getPanel(180)->visible()) << button;
    }
    ASSERT_TRUE(run([&] {
        return !received(0x0A03, before).empty() && !received(0x2A40, before).empty() && !received(0x0401, before).empty();
    }, 500));
    const auto bytes = [](const devserver::ReceivedMessage& m) { return std::make_shared<rt::ByteArray>(m.message); };
    ui::friend_::MsgDef::stRelationAdd friendRequest(bytes(received(0x0A03, before)[0]));
    EXPECT_EQ(friendRequest.GetValue("btType").toInt(), 0);
    EXPECT_EQ(friendRequest.GetValue("szName").toString(), "路人");
    ui::guild::MsgDef::stGlobalGuildInviteInter invite(bytes(received(0x2A40, before)[0]));
    EXPECT_EQ(invite.GetValue("szName").toString(), "路人");
    ui::business::MsgDef::TradeRequestEnDecoder trade(bytes(received(0x0401, before)[0]));
    EXPECT_EQ(trade.GetValue("dwMeID").toInt(), 1000);
    EXPECT_EQ(trade.GetValue("dwTargetID").toInt(), static_cast<int>(kPasserBy));
    EXPECT_EQ(trade.GetValue("btType").toInt(), 0);
}

TEST_F(MenusEndToEnd, TheStickStopsAutoHuntAndTheArrivalWatch) {
    mp()->set_m_boAutoHoot(true);
    ASSERT_TRUE(run([] { return mp()->m_pHitTarget() != nullptr; }));
    // A teleport that still awaits its arrival, as the server's travel answer leaves it.
    scripts->push({"xfxreturn`findpoint`101`60`42"});
    ASSERT_TRUE(run([] { return ui::lua::LuaScript::IsWatingXFX; }, 500));
    const auto area = hud->getPanel(275);
    const auto p = area->localToGlobal({area->width() / 2, area->height() / 2});
    stage->touch(0, TouchPhase::BEGAN, p.x, p.y);
    settle(1);
    EXPECT_FALSE(mp()->m_boAutoHoot());
    EXPECT_FALSE(mp()->m_pHitTarget());
    EXPECT_FALSE(ui::lua::LuaScript::IsWatingXFX);
    stage->touch(0, TouchPhase::ENDED, p.x, p.y);
    settle(1);
}

}  // namespace

// Leaving a role leaves nothing behind, end to end on the test servers: role A has a trade
// request refused, gets a guild storage answer with its window closed, has a better ring offered
// and a team creation fail; back to the server list through the settings, role B of the same
// account enters. Nothing of A is shown to B, offered to it or sent for it: the server reads
// back what B's client sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Kelb_Main.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/SessionScope.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/GuildService.h"
#include "devserver/ItemService.h"
#include "devserver/LoginService.h"
#include "devserver/TeamService.h"
#include "devserver/TradeService.h"
#include "rt/FileUtil.h"
#include "support/HudLayout.h"
#include "support/ItemTexts.h"
#include "support/KitAssets.h"
#include "support/LoginScreen.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/StrongEqManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/business/businessDialog.h"
#include "ui/control.h"
#include "ui/guild/guildDialog.h"
#include "ui/login/selectrole.h"
#include "ui/setting/auxiliaryDialog.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/team/TeammDialog.h"

namespace {

using ui::StrongEqManager;
using ui::business::businessDialog;
using ui::control;
using ui::guild::guildDialog;
using ui::team::TeammDialog;

// A's better ring (the right ring slot is empty), and the same ring B gets later under its own id.
constexpr std::uint32_t kRingOfA = 7771;
constexpr std::int32_t kRing = 7102;
const char* const kRoleB = "旅者";

class NextRoleEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        auto scenario = devserver::parseAutoPlayScenario(
            rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20) + "carry bag id=" +
            std::to_string(kRingOfA) + " base=" + std::to_string(kRing) + " index=40\n");
        gameAsRoot = true;  // every tap passes the game's touch routing, as in the client
        enterWorld(std::move(scenario.world), false, [&] {
            devserver::TradePartner refusing;
            refusing.accepts = false;
            trade = std::make_unique<devserver::TradeService>(game, refusing);
            auto team = devserver::TeamService::sampleOptions();
            team.heroTmpId = 1000;
            teams = std::make_unique<devserver::TeamService>(game, team);
            installUiLayers({"ui_base", "ui_control", "itemicons", "ui_business", "ui_team", "ui_setting", "ui_alert", "ui_login"});
            for (const char* layout : {"auxiliary", "guildDialog", "teammDialog", "newTipDialog"})
                testsupport::installKitLayout(dir, layout);
            // The main screen is there when the bag comes: the prompt goes up at once.
            control::getme();
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "itemicons", "ui_business", "ui_team"});
        testsupport::installItemTexts(rt::readFileText(maptest::sourceDir() + "/assets/texts/trade.json", 1 << 20), false);
        login->update([](devserver::LoginOptions& o) { o.roles.push_back(devserver::LoginRole{kRoleB, 1, 1, 40, 100, {2, 0, 0, 0, 0, 0, 0, 0}}); });
        items = worldService->items();
        ASSERT_TRUE(items);
        ASSERT_TRUE(hudUp());
    }
    void TearDown() override {
        // The role's pieces go, and the main screen the return to the server list built goes
        // while its stage still stands: the next case starts clean.
        component::SessionScope::end(component::Lifetime::Session);
        if (const auto hud = control::instance()) hud->Close();
        teams.reset();
        trade.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    // Frames until done, for at most `ms` of real time (the servers answer in real time).
    bool within(int ms, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return done();
            tick();
        }
        return true;
    }
    bool hudUp() {
        const auto hud = control::getme();
        hud->setVisible(true);
        return within(5000, [&] { return hud->nComplete && hud->stage(); });
    }
    // A player's tap on a control, once it is drawn and laid out.
    void tap(const std::shared_ptr<component::K3Component>& c) {
        ASSERT_TRUE(c);
        within(1000, [&] { return bool(testsupport::reachable(*stage, *c)); });
        ASSERT_TRUE(testsupport::tap(*stage, *c));
    }
    // The passer-by tapped, the target menu opened from its portrait, then one of its buttons.
    void onThePasserBy(int button) {
        const auto passerBy = creature("3001");
        ASSERT_TRUE(passerBy);
        const auto hud = control::getme();
        tapOn(passerBy);
        ASSERT_EQ(control::Target(), passerBy);
        const auto menu = hud->getPanel(180);
        ASSERT_TRUE(menu);
        if (!menu->visible()) tap(hud->getPanel(149));
        ASSERT_TRUE(menu->visible()) << "the target menu";
        tap(hud->getButton(button));
    }
    // The candidates the prompt may offer, by item id.
    static std::vector<std::uint64_t> candidates() {
        std::vector<std::uint64_t> out;
        for (int i = 0; i < 30; ++i)
            if (const auto c = StrongEqManager::Instance()->candidate(i)) out.push_back(c->itemIdKey());
        return out;
    }
    // What the game server received on one connection.
    std::vector<devserver::ReceivedMessage> receivedOn(std::size_t connection) const {
        std::vector<devserver::ReceivedMessage> out;
        for (const auto& m : game.received())
            if (m.connection == connection) out.push_back(m);
        return out;
    }

    std::unique_ptr<devserver::TradeService> trade;
    std::unique_ptr<devserver::TeamService> teams;
    devserver::ItemService* items = nullptr;
};

TEST_F(NextRoleEndToEnd, TheNextRoleIsShownOfferedAndSentNothingOfTheLast) {
    const std::size_t connectionOfA = game.connections().size() - 1;
    mp()->set_m_nLevel(70);  // old enough to trade

    // A's better ring is offered at entry: the prompt is up.
    ASSERT_TRUE(within(5000, [&] {
        const auto c = candidates();
        return std::find(c.begin(), c.end(), kRingOfA) != c.end() && StrongEqManager::Instance()->isPushing;
    }));
    // A asks the passer-by for a trade; the passer-by refuses.
    onThePasserBy(293);
    ASSERT_TRUE(within(3000, [&] { return businessDialog::instance() != nullptr; })) << "the server's echo builds the window";
    const auto tradeOfA = businessDialog::instance();
    EXPECT_FALSE(tradeOfA->isVisible());
    trade->cancel(1);
    ASSERT_TRUE(within(3000, [&] { return tradeOfA->isDisposed(); })) << "a refused request takes its hidden window along";
    // A invites the passer-by without a team: the team's creation fails.
    teams->refuseCreate(5);
    onThePasserBy(183);
    ASSERT_TRUE(within(3000, [&] {
        for (const auto& m : teams->requests())
            if (devserver::messageId(m) == 0x2801) return true;
        return false;
    }));
    // The guild storage's answer comes after its window was closed: the window is built hidden.
    worldService->send(devserver::makeStorageList(3, 1, devserver::sampleStorage()));
    ASSERT_TRUE(within(3000, [&] { return guildDialog::instance() != nullptr; }));
    const auto guildOfA = guildDialog::instance();
    EXPECT_FALSE(guildOfA->isVisible());

    // Back to the server list, through the settings and their question.
    tap(control::getme()->getButton(129));
    ASSERT_TRUE(ui::setting::auxiliaryDialog::instance());
    tap(ui::setting::auxiliaryDialog::instance()->getButton(58));  // the system page
    tap(ui::setting::auxiliaryDialog::instance()->getButton(74));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    tap(ui::alertdialogmanager::button(1));
    ASSERT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_TRUE(guildOfA->isDisposed()) << "also a window built hidden";
    EXPECT_FALSE(guildDialog::instance());
    EXPECT_FALSE(StrongEqManager::Instance()->isPushing);
    EXPECT_TRUE(candidates().empty());
    EXPECT_TRUE(ui::team::TeamStaticOp::_waitingLst.empty());

    // The server keeps A's ring with A; B has the same worn items and bag otherwise.
    ASSERT_TRUE(items->remove(kRingOfA, devserver::kBagContainer).has_value());

    // B of the same account enters.
    testsupport::connectAsTestPanel();
    ASSERT_TRUE(within(10000, [&] { return Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR; }));
    const auto roles = ui::login::selectrole::getme();
    std::shared_ptr<component::K3Panel> rowOfB;
    ASSERT_TRUE(within(3000, [&] {
        for (const auto& row : roles->playerPanels) {
            const auto r = std::dynamic_pointer_cast<ui::login::rolepanel>(row);
            if (r && r->namelb && r->namelb->text() == kRoleB) rowOfB = row;
        }
        return rowOfB != nullptr;
    }));
    tap(rowOfB);
    ASSERT_EQ(roles->m_strSelectName, kRoleB);
    tap(roles->getButton(1));
    ASSERT_TRUE(within(20000, [&] { return inGame() && login->lastGameLoginRole() == kRoleB && mp()->m_szName() == kRoleB; }));
    const std::size_t connectionOfB = game.connections().size() - 1;
    ASSERT_NE(connectionOfB, connectionOfA);
    mp()->m_nJob = creatures::enumCreature::JOB_WARRIOR;
    ASSERT_TRUE(hudUp());

    // Nothing of A is shown.
    EXPECT_FALSE(businessDialog::instance());
    EXPECT_FALSE(guildDialog::instance());
    EXPECT_FALSE(TeammDialog::instance());

    // B's own ring is offered, and accepted: the put-on is for B's item.
    const auto given = items->give(kRing, 1);
    ASSERT_TRUE(given.has_value());
    items->push(*given);
    const auto hud = control::getme();
    ASSERT_TRUE(within(5000, [&] { return hud->m_strongerEqItem != nullptr; })) << "the prompt comes again";
    for (const auto id : candidates()) EXPECT_NE(id, kRingOfA);
    EXPECT_NE(hud->m_strongerEqItem->itemIdKey(), kRingOfA);
    tap(hud->getButton(106));

    // B creates a team in the team window: nobody of A's is invited to it.
    tap(hud->getButton(16));  // the social menu
    tap(hud->getButton(131));
    std::shared_ptr<TeammDialog> team;
    ASSERT_TRUE(within(5000, [&] { return (team = TeammDialog::instance()) && team->nComplete; }));
    tap(team->getButton(58));
    ASSERT_TRUE(within(5000, [&] { return mp()->m_nGroupID != 0; })) << "the team exists";
    settle(20);

    // What B's client sent.
    bool putOn = false;
    for (const auto& m : receivedOn(connectionOfB)) {
        EXPECT_NE(m.id, 0x280A) << "an invitation";
        EXPECT_NE(m.id, 0x0401) << "a trade request";
        EXPECT_NE(m.id, 0x2B03) << "a storage request";
        if (m.id != devserver::kItemMoveId) continue;
        const auto move = devserver::readMoveRequest(m.message);
        ASSERT_TRUE(move);
        EXPECT_NE(move->idLow, kRingOfA);
        putOn = putOn || move->to.where == devserver::kWornContainer;
    }
    EXPECT_TRUE(putOn) << "the accepted ring went out";
}

}  // namespace

// The offline hang-up, the level-up gift and the feature preview against the test server on the
// sample world: the main screen's hang-up button opens the window with the server's state, a map
// is chosen and the hang-up started, the battle log and the server's result come in, and a minute
// later the client is on the server list while the hang-up goes on; logged in again, the finished
// hang-up's rewards are claimed, and closing a running one stops it. A level-up to 30 brings the
// server's gift, which is claimed; the preview shows the feature of the player's level.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/OfflineService.h"
#include "devserver/ScriptService.h"
#include "devserver/SessionMessages.h"
#include "rt/FileUtil.h"
#include "rt/Random.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/KitTexts.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/StrongEqManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/leveUpGift/comingsoondialog.h"
#include "ui/leveUpGift/levelUpDialog.h"
#include "ui/offline/offlinecell.h"
#include "ui/offline/offlinedialog.h"

namespace {

using ui::leveUpGift::comingsoondialog;
using ui::leveUpGift::levelUpDialog;
using ui::offline::offlinecell;
using ui::offline::offlinedialog;
using Strings = std::vector<std::string>;

class OfflineEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        const std::string world = rt::readFileText(maptest::sourceDir() + "/assets/creatures/world.txt", 1 << 20);
        const auto scenario = devserver::parseAutoPlayScenario(world);
        enterWorld(scenario.world, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            for (const auto& a : scenario.answers) scripts->answer(a);
            offline = std::make_unique<devserver::OfflineService>(*scripts);
            installUiLayers({"ui_base", "ui_control", "ui_offline", "ui_leveupgift", "ui_alert"});
            for (const char* layout : {"offlinedialog", "levelupItems", "commingsoondialog"}) testsupport::installKitLayout(dir, layout);
        });
        testsupport::loadKitAssets(*stage, dir, {"ui_base", "ui_control", "ui_offline", "ui_leveupgift", "ui_alert"});
        testsupport::installKitTexts({"offline.json"});
        hud = ui::control::getme();
        hud->setVisible(true);
        ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{offlinedialog::instance(), levelUpDialog::instance(),
                                                                               comingsoondialog::instance()})
            if (d) d->Close();
        hud.reset();
        offline.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    // The window the hang-up button of the main screen's top icon row opens, laid out and
    // answered.
    std::shared_ptr<offlinedialog> open() {
        const size_t before = offline->records().size();
        tapHud({ui::control::kHangUpBtn});
        std::shared_ptr<offlinedialog> d;
        EXPECT_TRUE(run([&] { return (d = offlinedialog::instance()) && d->nComplete && d->visible(); }, 600));
        EXPECT_TRUE(run([&] { return offline->records().size() >= before + 2; }, 300));
        settle(20);
        return d;
    }
    Strings since(size_t from) const {
        const auto all = offline->records();
        return Strings(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
    }
    static std::vector<std::shared_ptr<offlinecell>> rows(const offlinedialog& d) {
        std::vector<std::shared_ptr<offlinecell>> out;
        const auto sheet = d.getTouchSheet(offlinedialog::kMapList);
        for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i)
            if (auto c = std::dynamic_pointer_cast<offlinecell>(sheet->getContentChild(i))) out.push_back(c);
        return out;
    }
    static bool shown(const offlinedialog& d, int id) { return d.getComponent(id) && d.getComponent(id)->visible(); }
    // Fake time without the session's pump: nothing arrives meanwhile.
    void seconds(double s) { stage->frames(static_cast<int>(s * 10), 100); }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::OfflineService> offline;
    std::shared_ptr<ui::control> hud;
};

TEST_F(OfflineEndToEnd, AHangUpStartedLeavesForTheServerListAndItsRewardsAreClaimedOnReturn) {
    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(offline->records(), (Strings{"OpenOfflineGuaJiView(offlinedialog`1)", "mianbanOpenOrClose(1)"}));
    ASSERT_TRUE(run([&] { return d->buyitemnees2 == 800000 && shown(*d, offlinedialog::kBecomeVipButton); }, 300));
    EXPECT_TRUE(shown(*d, offlinedialog::kStartPanel));
    EXPECT_TRUE(shown(*d, offlinedialog::kIdleLabel));
    EXPECT_FALSE(shown(*d, offlinedialog::kVipBonusButton));
    // Each row: the count held, or the price (the sample bag holds a 33, the necklace).
    for (const auto& [row, id, price] : {std::tuple{d->useitem_panel1, 32, "420000"}, std::tuple{d->useitem_panel2, 33, "800000"}}) {
        const int held = ui::bag::getItemCount(id, true);
        EXPECT_EQ(row->getLabel(offlinedialog::kRowCount)->text(), held > 0 ? std::to_string(held) : price) << id;
    }
    EXPECT_TRUE(ui::control::showBGPanel);

    // The second map: its seven drops three to a row, its description.
    const auto list = rows(*d);
    ASSERT_EQ(list.size(), 3u);
    ASSERT_TRUE(testsupport::tap(*stage, *list[1]));
    const auto drops = d->getPanel(offlinedialog::kDrops);
    ASSERT_EQ(drops->numChildren(), 7);
    EXPECT_EQ(drops->getChildAt(3)->x(), 0);
    EXPECT_EQ(drops->getChildAt(3)->y(), 90);
    EXPECT_EQ(d->getLabel(offlinedialog::kDescription)->text(), d->cur_gjData->get("des").toString());

    // Started: stop and leave, then the server's first result fills two reward cells.
    size_t mark = offline->records().size();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(offlinedialog::kStartButton)));
    ASSERT_TRUE(run([&] { return shown(*d, offlinedialog::kStopButton) && !d->cur_monName.empty(); }, 300));
    EXPECT_EQ(since(mark), Strings{"StartGuaJi(offlinedialog`2,2)"});
    EXPECT_TRUE(shown(*d, offlinedialog::kLeaveButton));
    EXPECT_FALSE(shown(*d, offlinedialog::kStartPanel));
    EXPECT_EQ(d->ibolst[0]->m_nItemId, 3);
    EXPECT_EQ(d->ibolst[1]->m_nCount, 5);
    EXPECT_EQ(d->ibolst[2]->m_nItemId, 0);
    EXPECT_EQ(d->getLabel(offlinedialog::kResultLabel)->text(), "获得经验12000");
    const double started = d->openTime;

    // Three seconds on: a hit of the player's job on the monster.
    d->msglst.clear();
    rt::Random::global().script({0.3});
    seconds(4);
    ASSERT_FALSE(d->msglst.empty());
    const int damage = static_cast<int>(hud->oldnum * (1 - d->cur_monType / 1000.0));
    EXPECT_NE(d->msglst[0].find(d->cur_monName), std::string::npos) << d->msglst[0];
    if (d->steps <= 8) {  // the roll asked for, unless another draw came first
        EXPECT_NE(d->msglst[0].find("挥刀砍向"), std::string::npos) << "the warrior's line: " << d->msglst[0];
        EXPECT_NE(d->msglst[0].find(">" + std::to_string(damage) + "<"), std::string::npos) << d->msglst[0];
    }

    // A minute after the start: the server list, the window gone, the hang-up still running.
    seconds((started + offlinedialog::kReturnMs - static_cast<double>(rt::nowMs64())) / 1000.0 + 1.5);
    EXPECT_FALSE(offlinedialog::instance());
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_EQ(offline->state(), 1);
    d.reset();

    // In again after the hang-up ran its course: the rewards wait and are claimed.
    offline->finish();
    logIn();
    ASSERT_TRUE(run([&] { return inGame(); }, 20000));
    hud = ui::control::getme();
    d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->Gj_param_type == 2; }, 300));
    EXPECT_TRUE(shown(*d, offlinedialog::kClaimButton));
    EXPECT_TRUE(shown(*d, offlinedialog::kRewardsLabel));
    mark = offline->records().size();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(offlinedialog::kClaimButton)));
    ASSERT_TRUE(run([&] { return d->Gj_param_type == 0 && shown(*d, offlinedialog::kStartPanel); }, 300));
    EXPECT_EQ(since(mark), (Strings{"GetOfflineExpItem(offlinedialog`4)", "OpenOfflineGuaJiView(offlinedialog`1)"}));
    EXPECT_EQ(offline->state(), 0);
}

TEST_F(OfflineEndToEnd, ClosingWhileRunningAsksThenStopsTheHangUp) {
    const auto d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(offlinedialog::kStartButton)));
    ASSERT_TRUE(run([&] { return d->cur_status; }, 300));
    const size_t mark = offline->records().size();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getCloseBtn()));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "正在离线挂机，关闭窗口将停止挂机，确定关闭吗？");
    ui::alertdialogmanager::pressButton(1);
    EXPECT_FALSE(offlinedialog::instance());
    ASSERT_TRUE(run([&] { return offline->records().size() >= mark + 2; }, 300));
    EXPECT_EQ(since(mark), (Strings{"StopOfflineGuaJi(offlinedialog1`3)", "mianbanOpenOrClose(0)"}));
    EXPECT_EQ(offline->state(), 0);
    settle(20);  // the answer to the closed window's route reaches no window
    EXPECT_FALSE(offlinedialog::instance());
}

TEST_F(OfflineEndToEnd, ALevelUpToThirtyBringsTheGiftAndThePreviewShowsItsFeature) {
    mp()->m_nSex = 1;
    mp()->m_nJob = 2;
    worldService->send(devserver::makeGradeUp(1000, 5, 500, 30));
    std::shared_ptr<levelUpDialog> g;
    ASSERT_TRUE(run([&] { return (g = levelUpDialog::instance()) && g->nComplete && g->cur_level == "30"; }, 600));
    const auto digits = g->getPanel(levelUpDialog::kDigits);
    ASSERT_EQ(digits->numChildren(), 2);
    EXPECT_EQ(digits->getChildAt(1)->x(), 34);
    const auto cells = g->getPanel(levelUpDialog::kCells);
    ASSERT_EQ(cells->numChildren(), 2);
    EXPECT_EQ(cells->getChildAt(1)->x(), 75);
    EXPECT_EQ(cells->width(), 158);
    ui::StrongEqManager::Instance()->isChangeEq = false;
    ASSERT_TRUE(testsupport::tap(*stage, *g->getButton(levelUpDialog::kClaimButton)));
    EXPECT_FALSE(levelUpDialog::instance());
    EXPECT_TRUE(ui::StrongEqManager::Instance()->isChangeEq);
    ASSERT_TRUE(run([&] { return !offline->records().empty() && offline->records().back() == "quest_plvgetitem(30)"; }, 300));
    g.reset();

    // 31 has no gift: the server offers none, and a gift reply for it closes at once.
    worldService->send(devserver::makeGradeUp(1000, 5, 500, 31));
    settle(60);
    EXPECT_FALSE(levelUpDialog::instance());
    scripts->push({"opendialog`control`6+31"});
    settle(60);
    EXPECT_FALSE(levelUpDialog::instance());

    // The preview at level 20, which the server's level message shows: the later row's opening
    // level and pictures. The level-ups brought the better-equipment prompt over the preview
    // icon; the player takes each proposal in turn (taking one shows the next) until it goes.
    worldService->send(devserver::makeGradeUp(1000, 5, 500, 20));
    ASSERT_TRUE(run([&] { return mp()->m_nLevel() == 20; }, 600));
    const auto prompt = hud->getPanel(101);
    for (int proposals = 0; prompt->visible() && proposals < 10; ++proposals) {
        ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *hud->getButton(106))); }, 300));
        ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(106)));
    }
    EXPECT_FALSE(prompt->visible());
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *hud->getPanel(290))); }, 300))
        << testsupport::reachable(*stage, *hud->getPanel(290)).message();
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getPanel(290)));
    std::shared_ptr<comingsoondialog> p;
    ASSERT_TRUE(run([&] { return (p = comingsoondialog::instance()) && p->nComplete; }, 600));
    EXPECT_EQ(p->getLabel(comingsoondialog::kLevelLabel)->text(), "30");
    EXPECT_EQ(p->getPanel(comingsoondialog::kPicture)->getImageURL(), "coming_pic_txt7");
}

}  // namespace

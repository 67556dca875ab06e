// The forging window end to end: the own character in the sample town against the test server,
// whose forge strengthens the items its item service holds. The HUD's forging command opens the
// window on the worn view; the bag view lists the carried equipment; a tap goes through the
// item detail panel into the strengthening cell; strengthening by the server's rolls (success,
// then failure) plays the results and the item's new record redraws both cells; a press within
// the gap sends nothing; the locked-up helmet clears its failures. The other tabs: a strength
// transfer quoted and done by the server, soul infused and recycled against the amount the
// server reports, the soul materials bought from the quick-buy panel, and the recharge button.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "devserver/ForgeService.h"
#include "devserver/MallService.h"
#include "devserver/ScriptService.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "creatures/MainPlayer.h"
#include "component/K3Tab.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "rt/File.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/mall/MallAllDatas.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/starling/Tap.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/forging/ForgingFixture.h"
#include "ui/forging/forgingDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"

namespace {

using ui::forging::forgingDialog;

constexpr const char* kCarry =
    "carry worn id=301 base=8950 index=6\n"
    "carry worn id=302 base=8954 index=15\n"
    "carry bag id=89501 base=8950 index=0\n"
    "carry bag id=89502 base=8951 index=1 streng=5\n"
    "carry bag id=89505 base=8952 index=2 streng=10 locked=2\n"
    "carry bag id=89507 base=8951 index=3 streng=5 locked=1\n"
    "carry bag id=92011 base=9201 index=4\n"
    "carry bag id=92021 base=9202 index=5\n"
    "carry bag id=89508 base=8951 index=6 streng=9\n"
    "carry bag id=92002 base=9200 index=7 soul=11\n";

class ForgingEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        enterWorld(devserver::parseWorldScenario(kCarry), false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            forge = std::make_unique<devserver::ForgeService>(*scripts, *worldService->items());
            const char* src = std::getenv("VOMIRA_SOURCE_DIR");
            mall = std::make_unique<devserver::MallService>(
                game, devserver::parseMall(rt::readFileText(std::string(src ? src : ".") + "/assets/mall/mall.txt", 1 << 20)),
                worldService->items());
        });
        installUiLayers({"ui_base", "ui_control", "ui_forging", "itemicons"});
        // The main screen, built at the login, takes its atlas now; the item cells show their
        // pictures (the quality frame takes the cell's touches).
        testsupport::loadKitAssets(*stage, dir, {"ui_control", "itemicons"});
        testsupport::installKitLayout(dir, "forging");
        testsupport::installKitLayout(dir, "itemshowpanel");
        forgingtest::installForgeTexts();
        // The game's start built the strengthening tables before the session's tables came.
        ui::strengthenMsg::strengthenItemStruct::m_cForStruct.reset();
        ui::strengthenMsg::strengthenItemStruct::m_cSoulStruct.reset();
        ui::strengthenMsg::strengthenItemStruct::init();
        ASSERT_TRUE(run([] { return ui::bag::m_cAllItemMap->size() == 8 && ui::character::characterDialog::getEquipArr()->size() == 2; }, 600));
    }
    void TearDown() override {
        if (auto p = ui::item::itemshowpanel::instance()) p->Close();
        if (auto w = forgingDialog::instance()) w->Close();
        forge.reset();
        mall.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }

    std::vector<std::string> forgeCalls() const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls())
            if (c.function == "zhuangbeiqianghua" || c.function == "qianghua_qingchushibai") out.push_back(c.text);
        return out;
    }
    // The list cell holding the item of that id, or -1.
    static int cellOf(const forgingDialog& w, const std::string& id2) {
        for (int i = 0; i < w.m_cList.count(); ++i)
            for (const auto& b : w.m_cList.boxes(i))
                if (b->hasItem() && b->getStitem()->getItemId2() == id2) return i;
        return -1;
    }
    // Taps the item's list cell: the detail panel hands it to the window.
    void pick(forgingDialog& w, const std::string& id2) {
        const int i = cellOf(w, id2);
        ASSERT_GE(i, 0) << id2;
        ASSERT_TRUE(testsupport::tap(*stage, *w.m_cList.boxes(i)[0]));
        ASSERT_TRUE(run([&] {
            return w.m_cEquipItembox->hasItem() && w.m_cEquipItembox->getStitem()->getItemId2() == id2;
        }, 300));
    }
    std::set<std::string> played(const component::K3Animation& a) {
        std::set<std::string> seen;
        for (int i = 0; i < 400 && a.running(); ++i) {
            if (!a.nowFrameName().empty()) seen.insert(a.nowFrameName().substr(0, a.nowFrameName().rfind('_')));
            tick();
        }
        return seen;
    }
    void press(forgingDialog& w) { ASSERT_TRUE(testsupport::tap(*stage, *w.getButton(forgingDialog::kStrengthenBtn))); }
    // The player's tap on a tab of the window.
    void tapTab(forgingDialog& w, int index) {
        const auto* r = w.getTab(forgingDialog::kTab)->record(index);
        ASSERT_TRUE(r && r->button) << index;
        ASSERT_TRUE(testsupport::tap(*stage, *r->button)) << index;
        settle(2);
    }
    static std::string label(const forgingDialog& w, int id) { return w.getLabel(id)->text(); }
    static int stars(const forgingDialog& w) {
        int n = 0;
        for (const auto& s : w.m_cStarArr) n += s->visible() ? 1 : 0;
        return n;
    }
    static int filled(const forgingDialog& w) {
        int n = 0;
        for (const auto& s : w.m_cStarArr) n += s->getImageURL() == "forging_starm" ? 1 : 0;
        return n;
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::ForgeService> forge;
    std::unique_ptr<devserver::MallService> mall;

    std::vector<std::string> callsOf(const std::string& function) const {
        std::vector<std::string> out;
        for (const auto& c : scripts->calls())
            if (c.function == function) out.push_back(c.text);
        return out;
    }
    // Taps the item's list cell; the detail panel hands it to the shown tab.
    void tapItem(forgingDialog& w, const std::string& id2) {
        const int i = cellOf(w, id2);
        ASSERT_GE(i, 0) << id2;
        ASSERT_TRUE(testsupport::tap(*stage, *w.m_cList.boxes(i)[0]));
        settle(3);
    }
    static bool holds(const ui::item::itembox& box, const std::string& id2) {
        return const_cast<ui::item::itembox&>(box).hasItem() &&
               const_cast<ui::item::itembox&>(box).getStitem()->getItemId2() == id2;
    }
    // The forging button in the main screen's forging menu, then the bag view.
    std::shared_ptr<forgingDialog> openOnBagView() {
        tapHud({15, 188});
        auto w = forgingDialog::instance();
        if (!w) return nullptr;
        if (!run([&] { return w->isVisible() && w->stage() && w->m_cList.count() > 0; }, 300)) return nullptr;
        if (!testsupport::tap(*stage, *w->getTabButton(forgingDialog::kBagBtn))) return nullptr;
        return w;
    }
    std::string lastNotice() const { return testsupport::lastShownNotice(); }
};

TEST_F(ForgingEndToEnd, StrengtheningFollowsTheServersRollsAndRecords) {
    // The forging button in the main screen's forging menu.
    tapHud({15, 188});
    auto w = forgingDialog::instance();
    ASSERT_TRUE(w);
    ASSERT_TRUE(run([&] { return w->isVisible() && w->stage() && w->m_cList.count() > 0; }, 300));

    // Tab 0, the worn view: cells 0 to 27, the ring in slot 6, the wing nowhere.
    EXPECT_EQ(w->m_nType, 0);
    EXPECT_EQ(w->m_cList.count(), forgingDialog::HERO_COUNT);
    EXPECT_EQ(cellOf(*w, "12d_0"), 6);
    EXPECT_EQ(cellOf(*w, "12e_0"), -1);
    // The bag view: 60 cells, the carried equipment from cell 0.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getTabButton(forgingDialog::kBagBtn)));
    EXPECT_EQ(w->m_cList.count(), 60);
    const std::string sword = "15d9e_0";
    EXPECT_EQ(cellOf(*w, sword), 1);

    // The level-5 blade through the detail panel.
    pick(*w, sword);
    ASSERT_TRUE(w->m_cEquipItembox->hasItem());
    EXPECT_EQ(w->m_cEquipItembox->getStitem()->getItemId2(), sword);
    EXPECT_TRUE(w->m_cList.boxes(1)[0]->selectMark() && w->m_cList.boxes(1)[0]->selectMark()->parent());
    auto blade = ui::bag::getstItem(w->m_cEquipItembox->getStitem()->getItemId());
    ASSERT_TRUE(blade);
    const auto scaled = [&](const std::string& html) {
        return component::K3Label::scaleFontSizes(html, starling::core::Starling::current()->contentScaleFactor());
    };
    EXPECT_EQ(label(*w, forgingDialog::kLabelL), scaled(forgingDialog::setProp(*blade, 5, 0)));
    EXPECT_EQ(label(*w, forgingDialog::kLabelR), scaled(forgingDialog::setProp(*blade, 6, 0)));
    const auto l73 = w->getLabel(forgingDialog::kLabelL);
    EXPECT_NEAR(l73->x(), (l73->parent()->width() - l73->gettextBounds().width) * 0.5, 1.0);
    EXPECT_EQ(label(*w, forgingDialog::kCost), "6000");
    EXPECT_NE(label(*w, forgingDialog::kOdds).find("58%"), std::string::npos);
    EXPECT_NE(label(*w, forgingDialog::kPrice).find(">60</font>"), std::string::npos);
    EXPECT_EQ(stars(*w), 12);
    EXPECT_EQ(filled(*w), 5);

    // Strengthen: the first roll succeeds; the new record redraws the cell and its list cell.
    w->m_pressGap.m_iBtnClickGap = 600000;
    w->m_pressGap.m_iBtnClickTime = rt::nowMs64() - 700000;
    press(*w);
    // The reply plays the result (a frame shown) with the new star's flash.
    ASSERT_TRUE(run([&] { return forgeCalls().size() == 1 && w->m_cAnimat->running() && !w->m_cAnimat->nowFrameName().empty(); }, 600));
    EXPECT_EQ(forgeCalls(), std::vector<std::string>{"zhuangbeiqianghua(2," + sword + ",forgingDialog`1)"});
    EXPECT_TRUE(w->m_cStarAnimat->running());
    EXPECT_EQ(played(*w->m_cAnimat), std::set<std::string>{"forging_suc"});
    EXPECT_EQ(w->m_cEquipItembox->getStitem()->btStrengCount, 6);
    EXPECT_EQ(w->m_cList.boxes(1)[0]->getStitem()->btStrengCount, 6);
    EXPECT_EQ(filled(*w), 6);
    // A second press within the gap sends nothing.
    press(*w);
    EXPECT_EQ(testsupport::lastShownNotice(), "操作过于频繁,请稍后再试");
    settle(30);
    ASSERT_TRUE(sentArrived());
    EXPECT_EQ(forgeCalls().size(), 1u);
    // The second roll fails.
    w->m_pressGap.m_iBtnClickTime = rt::nowMs64() - 700000;
    press(*w);
    ASSERT_TRUE(run([&] { return forge->records().size() == 2 && w->m_cAnimat->running(); }, 600));
    EXPECT_EQ(played(*w->m_cAnimat), std::set<std::string>{"forging_sb"});
    EXPECT_EQ(w->m_cEquipItembox->getStitem()->btStrengCount, 6);

    // The locked-up helmet: ten stars, the clear-failures caption and call; 6+1 places it again.
    pick(*w, "15da1_0");
    EXPECT_EQ(stars(*w), 10);
    EXPECT_EQ(filled(*w), 10);
    EXPECT_EQ(w->getButton(forgingDialog::kStrengthenBtn)->text(), "清除失败");
    w->m_pressGap.m_iBtnClickTime = rt::nowMs64() - 700000;
    press(*w);
    ASSERT_TRUE(run([&] { return forge->records().size() == 3 && stars(*w) == 12; }, 600));
    EXPECT_EQ(forgeCalls().back(), "qianghua_qingchushibai(,15da1_0,forgingDialog`6)");
    EXPECT_EQ(w->getButton(forgingDialog::kStrengthenBtn)->text(), "强化");
    EXPECT_EQ(forge->records().back(), "clear id=89505 answer=6+1");
}

TEST_F(ForgingEndToEnd, TransferAndSoulFollowTheServer) {
    auto w = openOnBagView();
    ASSERT_TRUE(w);
    const std::string ring = "15d9d_0", source = "15da3_0", helmetSix = "1676b_0", ringFive = "16775_0",
                      nine = "15da4_0", soulBlade = "16762_0";
    // ---- transfer ----
    tapTab(*w, 1);
    tapItem(*w, ringFive);
    ASSERT_TRUE(holds(*w->m_cZyItembox2, ringFive));
    EXPECT_TRUE(callsOf("zhuangbeiqianghuazhuanyi").empty());
    // Level 5 with a locked slot does not fit a maximum of 5.
    tapItem(*w, source);
    EXPECT_EQ(lastNotice(), "强化等级超过目标装备可承受的上限,不能转移");
    EXPECT_FALSE(w->m_cZyItembox1->hasItem());
    // Onto a maximum of 6, the target first: the quote asks with the source first.
    tapItem(*w, helmetSix);
    tapItem(*w, source);
    ASSERT_TRUE(run([&] { return label(*w, forgingDialog::kTransferCost) == "2500"; }, 600));
    EXPECT_EQ(callsOf("zhuangbeiqianghuazhuanyi"),
              std::vector<std::string>{"zhuangbeiqianghuazhuanyi(forgingDialog`3," + source + "," + helmetSix + ",1)"});
    EXPECT_EQ(label(*w, forgingDialog::kTransferCaption), "金币:");
    ASSERT_TRUE(w->m_cZyItembox3->hasItem());
    EXPECT_EQ(w->m_cZyItembox3->getStitem()->dwBaseID, 9201);
    EXPECT_EQ(w->m_cZyItembox3->getStitem()->btStrengCount, 5);
    EXPECT_EQ(w->m_cZyItembox3->getStitem()->btStrengKongCount0, 1);
    // From level 9 the quote is money; an amount equal to the money held is red.
    tapItem(*w, ring);
    tapItem(*w, nine);
    Game::mainPlayer()->set_m_dwMoney(45);
    ASSERT_TRUE(run([&] { return label(*w, forgingDialog::kTransferCost) == "45"; }, 600));
    EXPECT_EQ(label(*w, forgingDialog::kTransferCaption), "元宝:");
    EXPECT_EQ(w->getLabel(forgingDialog::kTransferCost)->textColor(), forgingDialog::kRed);
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(forgingDialog::kTransferBtn)));
    for (const auto& box : {w->m_cZyItembox1, w->m_cZyItembox2, w->m_cZyItembox3}) EXPECT_FALSE(box->hasItem());
    ASSERT_TRUE(run([&] { return w->m_cAnimat->running(); }, 600));
    EXPECT_EQ(played(*w->m_cAnimat), std::set<std::string>{"forging3_suc"});
    EXPECT_EQ(callsOf("zhuangbeiqianghuazhuanyi").back(),
              "zhuangbeiqianghuazhuanyi(forgingDialog`3," + nine + "," + ring + ",2)");
    ASSERT_TRUE(run([&] { return ui::bag::getstItem(w->m_dwI64ID) && ui::bag::getstItem(w->m_dwI64ID)->btStrengCount == 9; }, 600));
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(forgingDialog::kTransferBtn)));
    const auto& shown = testsupport::shownNotices();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], "请放入有强化等级的装备");
    EXPECT_EQ(shown.back(), "请放入未强化的目标装备");

    // ---- infusion ----
    ui::mall::MallAllDatas::onGetAllMall();
    ASSERT_TRUE(run([] { return ui::mall::MallAllDatas::data.asArray()->length() > 0; }, 600));
    tapTab(*w, 2);
    ASSERT_TRUE(run([&] { return label(*w, forgingDialog::kHaveSoul) == "300"; }, 600));
    EXPECT_EQ(callsOf("zhuangbeizhuling").back(), "zhuangbeizhuling(3,0,forgingDialog`7)");
    tapItem(*w, soulBlade);
    ASSERT_TRUE(holds(*w->m_czhuLItembox, soulBlade));
    EXPECT_EQ(label(*w, forgingDialog::kNeedSoul), "120");
    EXPECT_EQ(label(*w, forgingDialog::kSoulBarText), "11/12");
    w->m_pressGap.m_iBtnClickGap = 600000;
    w->m_pressGap.m_iBtnClickTime = rt::nowMs64() - 700000;
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(forgingDialog::kSoulBtn)));
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(forgingDialog::kSoulBtn)));
    ASSERT_TRUE(run([&] { return w->m_cAnimat->running(); }, 600));
    const auto soulCalls = callsOf("zhuangbeizhuling");
    EXPECT_EQ(std::count(soulCalls.begin(), soulCalls.end(), "zhuangbeizhuling(2," + soulBlade + ",forgingDialog`4)"), 1);
    EXPECT_EQ(played(*w->m_cAnimat), std::set<std::string>{"forging1_suc"});
    // The new record: full, nothing more needed; then the amount the server has left.
    ASSERT_TRUE(run([&] { return label(*w, forgingDialog::kHaveSoul) == "180"; }, 600));
    EXPECT_EQ(label(*w, forgingDialog::kSoulBarText), "12/12");
    EXPECT_TRUE(w->getComponent(forgingDialog::kSoulFull)->visible());
    EXPECT_EQ(label(*w, forgingDialog::kNeedSoul), "0");
    ASSERT_TRUE(sentArrived());
    const auto records = forge->records();
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const std::string& r) { return r.rfind("infuse", 0) == 0; }), 1)
        << "two presses within the gap send one";
    tapItem(*w, ring);
    EXPECT_EQ(lastNotice(), "该装备不能注灵");

    // The quick-buy panel: the catalogue's two materials, bought for money.
    EXPECT_EQ(label(*w, forgingDialog::kBuyName1), "灵魂碎片");
    EXPECT_EQ(label(*w, forgingDialog::kBuyPrice1), "30");
    EXPECT_EQ(label(*w, forgingDialog::kBuyPrice2), "88");
    // The panel lies folded under the window until the player slides it out.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(forgingDialog::kMoveBtn)));
    ASSERT_TRUE(run([&] { return bool(testsupport::reachable(*stage, *w->getButton(forgingDialog::kBuyBtn1))); }, 300));
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(forgingDialog::kBuyBtn1)));
    ASSERT_TRUE(run([] { return ui::bag::m_cAllItemMap->size() == 9; }, 600));
    EXPECT_EQ(forge->records().back(), "buy item=68 answer=bought");

    // ---- recycle ----
    tapTab(*w, 3);
    ASSERT_TRUE(run([&] { return label(*w, forgingDialog::kRecycleHave) == "180"; }, 600));
    tapItem(*w, soulBlade);
    ASSERT_TRUE(holds(*w->m_cshouLItembox, soulBlade));
    EXPECT_EQ(label(*w, forgingDialog::kRecoverySoul), "60");
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(forgingDialog::kRecycleBtn)));
    ASSERT_TRUE(run([&] { return label(*w, forgingDialog::kRecycleHave) == "240"; }, 600));
    EXPECT_EQ(callsOf("zhulinghuishou"), std::vector<std::string>{"zhulinghuishou(2," + soulBlade + ",forgingDialog`5)"});
    EXPECT_EQ(label(*w, forgingDialog::kRecoverySoul), "0");
    tapItem(*w, ring);
    EXPECT_EQ(lastNotice(), "该装备没有可回收的注灵");

    // Recharge: the window closes; the recharge window has no layout in this session, so its
    // opening shows the alert and takes the cover away.
    tapTab(*w, 2);
    ui::alertdialogmanager::close();
    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(forgingDialog::kChargeBtn)));
    settle(3);
    EXPECT_FALSE(forgingDialog::instance());
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "窗口打开失败，请稍后再试");
    EXPECT_FALSE(ui::control::showBGPanel);
}

}  // namespace

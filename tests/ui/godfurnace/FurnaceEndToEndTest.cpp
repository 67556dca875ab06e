// The divine furnace window end to end: the own character in the sample town against the test
// server, whose growth service answers the furnace's calls from the sample growth source (or a
// source of the test's own) and sells its materials, the item service holding the worn pieces
// and the mall listing the materials' prices.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "component/K3TabButton.h"
#include "component/K3Button.h"
#include "component/K3ListBox.h"
#include "component/K3Tab.h"
#include "devserver/GrowthService.h"
#include "devserver/MallService.h"
#include "devserver/PlayerValues.h"
#include "rt/Array.h"
#include "devserver/ScriptService.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/godfurnace/debrispanel.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/bag.h"
#include "ui/item/itemshowpanel.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"

namespace {

using ui::godfurnace::debrispanel;
using ui::godfurnace::godfurnaceDialog;

class FurnaceEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void enter(const std::string& carry = {}, const std::string& source = {}) {
        valuesAfterReady = devserver::demoPlayerValues(1);
        devserver::WorldScenario world = devserver::parseWorldScenario(carry);
        world.items.active = true;
        enterWorld(std::move(world), false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            growth = std::make_unique<devserver::GrowthService>(
                *scripts, devserver::parseGrowth(source.empty() ? maptest::kitSource("assets/growth/growth.txt") : source));
            growth->useItems(worldService->items());
            mall = std::make_unique<devserver::MallService>(
                game, devserver::parseMall(maptest::kitSource("assets/mall/mall.txt")), worldService->items());
        });
        installUiLayers({"ui_base", "ui_control", "ui_godfurnace"});
        // The main screen, built at the login, takes its atlas now.
        testsupport::loadKitAssets(*stage, dir, {"ui_control"});
        const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/godfurnace.json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        app("assets/ui/godfurnace.Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        furnacetest::installTexts(maptest::kitSource("assets/texts/growth.json"), false);
        furnacetest::installTexts(maptest::kitSource("assets/texts/strongeq.json"), false);
        // The strengthening tables of the repository's tables, built at the game's start before them.
        ui::strengthenMsg::strengthenItemStruct::m_cForStruct.reset();
        ui::strengthenMsg::strengthenItemStruct::m_cSoulStruct.reset();
        ui::strengthenMsg::strengthenItemStruct::init();
        // The hero's function list with the furnace's key, as the server sends it.
        scripts->push({devserver::GrowthService::iconConfigurationCommand(), devserver::GrowthService::functionListCommand()});
        const auto hud = ui::control::getme();
        ASSERT_TRUE(run([&] {
            const auto& keys = hud->openBtnindexLst;
            return std::find(keys.begin(), keys.end(), "29") != keys.end();
        }));
    }
    void TearDown() override {
        if (auto d = godfurnaceDialog::instance()) d->Close();
        ui::mall::MallAllDatas::data = rt::Value::newArray();
        OwnCharacterSession::TearDown();
    }
    std::shared_ptr<godfurnaceDialog> openFurnace() {
        // The furnace button in the main screen's forging menu.
        tapHud({15, 26});
        auto d = godfurnaceDialog::instance();
        EXPECT_TRUE(d);
        return d;
    }
    // Whether the server recorded the call, waiting for it.
    bool recorded(const std::string& call) {
        return within([&] {
            const auto all = records("script");
            return std::find(all.begin(), all.end(), "script " + call) != all.end();
        });
    }
    // Runs until at least n script calls follow the first `from`; answers the first n of them
    // (a failure when fewer come within the wait budget).
    std::vector<std::string> awaitCalls(size_t from, size_t n) {
        EXPECT_TRUE(within([&] { return scriptCalls(from).size() >= n; })) << "fewer than " << n << " calls came";
        auto calls = scriptCalls(from);
        if (calls.size() > n) calls.resize(n);
        return calls;
    }
    // The records of script calls after the first `from`.
    std::vector<std::string> scriptCalls(size_t from = 0) const {
        auto all = records("script");
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())));
        return all;
    }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::GrowthService> growth;
    std::unique_ptr<devserver::MallService> mall;
};

TEST_F(FurnaceEndToEnd, TheWindowFollowsTheServersFurnaceThroughTabsUpgradesAndClosing) {
    enter();
    const auto hud = ui::control::getme();
    const size_t before = records("script").size();
    tapHud({15, 26});
    auto d = godfurnaceDialog::instance();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_EQ(awaitCalls(before, 2), (std::vector<std::string>{"script shuxingxitong_minabandakai(godfurnaceDialog`1,1)",
                                                             "script shuxingxitong_huoqukeshengji(godfurnaceDialog`5)"}));
    // The answer fills tab 0's track of the warrior: 3 steps done and 6 more.
    ASSERT_TRUE(run([&] { return d->_curnty7p == 10; }));
    EXPECT_EQ(d->_currID, 10153);
    std::vector<int> ids;
    for (const auto& r : d->m_cTouchsheet->getAllChild()) ids.push_back(std::dynamic_pointer_cast<debrispanel>(r)->m_nID);
    EXPECT_EQ(ids, (std::vector<int>{6301, 6302, 6303, 6304, 6305, 6306, 6307, 6308, 6309}));
    EXPECT_EQ(furnacetest::received(*d), 3);
    // The systems whose costs are met, and then the server's own list.
    ASSERT_TRUE(run([&] { return !furnacetest::markers(*d).empty(); }));
    EXPECT_EQ(furnacetest::markers(*d), (std::vector<int>{85, 112, 113}));
    scripts->push({"opendialog`godfurnaceDialog`5+2+4"});
    ASSERT_TRUE(run([&] { return furnacetest::markers(*d) == std::vector<int>{86, 113}; }));

    // Tab 3: its data, and the reply's requests.
    const size_t tabbed = records("script").size();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTab(godfurnaceDialog::kTab)->record(3)->button));
    EXPECT_EQ(awaitCalls(tabbed, 3), (std::vector<std::string>{"script shuxingxitong_minabandakai(godfurnaceDialog`4,4)",
                                                               "script shuxingxitong_huoqukeshengji(godfurnaceDialog`5)",
                                                               "script shifouyoujianglingqu(control`21,1)"}));
    EXPECT_TRUE(d->m_cBuyPanel->visible());
    EXPECT_TRUE(d->getPanel(45)->visible());
    EXPECT_FALSE(d->getPanel(44)->visible());
    EXPECT_EQ(d->m_cUpBtn->getRecordID(), 39);
    const auto text = [](int id) { return starling::utils::BdfManager::globalText("system", id); };
    EXPECT_EQ(d->m_cUpBtn->text(), text(121));
    EXPECT_EQ(d->getLabel(13)->text(), text(122));
    EXPECT_EQ(d->getLabel(14)->text(), text(123));
    EXPECT_EQ(d->getLabel(godfurnaceDialog::kTitleLabel)->text(), starling::utils::BdfManager::globalText("godFurnace", 3));
    ASSERT_TRUE(run([&] { return d->_curnty7p == 13; }));

    // A press upgrades system 4; its reply asks for the markers and the main screen's dots.
    stage->frame(1500);
    const size_t pressed = records("script").size();
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_cUpBtn));
    EXPECT_EQ(awaitCalls(pressed, 3), (std::vector<std::string>{"script shuxingxitong_shengji(godfurnaceDialog`4,4)",
                                               "script shuxingxitong_huoqukeshengji(godfurnaceDialog`5)",
                                               "script shifouyoujianglingqu(control`21,1)"}));
    EXPECT_EQ(growth->furnace(4).steps, 1);
    ASSERT_TRUE(run([&] { return d->_currID == 10180; }));
    EXPECT_EQ(furnacetest::received(*d), 1);

    // Closing.
    auto detail = ui::item::itemshowpanel::getme();
    detail->setVisible(true);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getCloseBtn()));
    ASSERT_TRUE(recorded("shuxingxitong_huoqukeshengji(control`13)"));
    EXPECT_FALSE(detail->isVisible());
    EXPECT_FALSE(ui::control::showBGPanel);
    EXPECT_FALSE(godfurnaceDialog::instance());
    auto again = godfurnaceDialog::getme();
    EXPECT_EQ(again->m_cItemArr3.size(), 20u);
    EXPECT_EQ(again->m_cItemArr4.size(), 21u);
}

TEST_F(FurnaceEndToEnd, TheLevelDisplayShowsThePiecesCostsUpgradeAndMaximumLevel) {
    // The worn piece of system 1 at strengthening level 3; one stage of system 1 to go after 10152.
    enter("carry worn id=10151 base=10151 index=10 streng=3\n",
          "furnace 1 steps=3 current=10151 next=10152 need=100 owned=250 need2=20 owned2=5 count=12 last=4\n");
    auto d = openFurnace();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->_curnty7p == 10 && d->getLabel(129)->text() == "20"; }));
    EXPECT_EQ(d->m_cNextItem->parent(), d->getPanel(121).get());
    EXPECT_EQ(d->m_cNextItem->m_cItem()->dwBaseID, 10152u);
    EXPECT_NE(d->m_cNextlabel->text().find("32 - 64"), std::string::npos) << d->m_cNextlabel->text();
    EXPECT_NE(d->m_cNowlabel->text().find("22 - 44"), std::string::npos) << d->m_cNowlabel->text();
    for (int id : {13, 14}) EXPECT_EQ(d->getComponent(id)->x(), 8);
    for (int id : {125, 126}) EXPECT_EQ(d->getComponent(id)->x(), 328);
    for (int id : {15, 16}) EXPECT_EQ(d->getComponent(id)->x(), 164);
    for (int id : {127, 128}) EXPECT_EQ(d->getComponent(id)->x(), 493);
    EXPECT_EQ(d->getLabel(130)->text(), "5");
    EXPECT_EQ(d->getLabel(130)->textColor(), 0xff3300u);
    EXPECT_EQ(d->getLabel(70)->text(), "100");
    EXPECT_EQ(d->getLabel(71)->text(), "250");
    EXPECT_EQ(d->getLabel(71)->textColor(), 0xffcc00u);

    // The server's upgrade to 10152: the effect, and its sound with effect sounds on only.
    auto assets = starling::utils::AssetManager::getme();
    const auto& settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    for (bool sounds : {true, false}) {
        SCOPED_TRACE(sounds);
        settings->setBoEfMusic(sounds);
        stage->frame(1000);
        assets->removeSound("sound_sys_godfurnace");
        scripts->push({"opendialog`godfurnaceDialog`1+4+10152+10153+100+150+20+25+12"});
        ASSERT_TRUE(run([&] { return d->_currID == 10152; }));
        EXPECT_TRUE(d->m_cAnima->running());
        EXPECT_EQ(assets->getSound("sound_sys_godfurnace") != nullptr, sounds);
        ASSERT_TRUE(run([&] { return !d->m_cAnima->running(); }));
        // The same reply again plays nothing and redraws only the costs and texts.
        assets->removeSound("sound_sys_godfurnace");
        scripts->push({"opendialog`godfurnaceDialog`1+4+10152+10153+100+120+20+25+12"});
        ASSERT_TRUE(run([&] { return d->getLabel(71)->text() == "120"; }));
        EXPECT_FALSE(d->m_cAnima->running());
        EXPECT_FALSE(assets->getSound("sound_sys_godfurnace"));
        // Back one level for the second round, on another system between.
        scripts->push({"opendialog`godfurnaceDialog`3+8+10178+10179+80+400+12",
                       "opendialog`godfurnaceDialog`1+3+10151+10152+100+250+20+5+12"});
        ASSERT_TRUE(run([&] { return d->_curnty7p == 10 && d->_currID == 10151; }));
    }

    // The maximum level: panel 94, panel 19 centred, the worn piece in the next area without text.
    scripts->push({"opendialog`godfurnaceDialog`1+4+10159+0+0+250+0+0+12"});
    ASSERT_TRUE(run([&] { return d->_currID == 10159; }));
    EXPECT_TRUE(d->getPanel(94)->visible());
    EXPECT_EQ(d->getPanel(19)->x(), (d->getPanel(92)->width() - d->getPanel(19)->width()) * 0.5);
    EXPECT_FALSE(d->getPanel(18)->visible());
    EXPECT_FALSE(d->getPanel(20)->visible());
    EXPECT_EQ(d->m_cNextItem->m_cItem()->dwBaseID, 10151u);
    EXPECT_EQ(d->m_cNextlabel->text(), "");
    for (int id : {125, 126, 127, 128}) EXPECT_FALSE(d->getComponent(id)->visible()) << id;
}

TEST_F(FurnaceEndToEnd, ThePurchasePanelBuysTheMaterialsTheServerPricesAndShowsTheMoney) {
    enter();
    ASSERT_TRUE(run([&] { return ui::mall::MallAllDatas::data.asArray()->length() > 0; }));
    ASSERT_TRUE(run([&] { return mp()->m_dwMoney() == 120 && mp()->m_dwBindMoney() == 30; }));
    auto d = openFurnace();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->_curnty7p == 10; }));
    EXPECT_EQ(d->getLabel(91)->text(), "120");
    EXPECT_EQ(d->getLabel(43)->text(), "30");
    // The tab once the window shows with its pictures.
    ASSERT_TRUE(run([&] { return d->nComplete && d->visible() && d->stage(); }));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getTab(godfurnaceDialog::kTab)->record(2)->button));
    ASSERT_TRUE(run([&] { return d->_curnty7p == 12; }));
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_cMoveBtn));
    ASSERT_TRUE(run([&] { return d->m_cBuyPanel->y() == 63; }));
    // Row 2 sells for bound money (variant 2), row 4 for money (variant 1), row 3 shows nothing.
    EXPECT_EQ(d->getPanel(81)->getImageURL(), "godfun_rmblockicon");
    EXPECT_EQ(d->getLabel(77)->text(), "200");
    EXPECT_EQ(d->getPanel(83)->getImageURL(), "godfun_rmbicon");
    EXPECT_EQ(d->getLabel(79)->text(), "30");
    EXPECT_EQ(d->getLabel(62)->text(), "灵玉");
    const int before = ui::bag::getItemCount(54);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(54)));
    ASSERT_TRUE(recorded("goumai_sys,542()"));
    ASSERT_TRUE(run([&] { return d->getLabel(43)->text() == "5"; }));
    EXPECT_EQ(d->getLabel(91)->text(), "120");
    ASSERT_TRUE(run([&] { return ui::bag::getItemCount(54) == before + 1; }));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(64)));
    ASSERT_TRUE(recorded("goumai_sys,561()"));
    ASSERT_TRUE(run([&] { return d->getLabel(91)->text() == "80"; }));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(59)));
    ASSERT_TRUE(recorded("goumai_sys,551()"));
    EXPECT_EQ(growth->records(), (std::vector<std::string>{"buy goumai_sys,542 paid=25 bindcoins=5",
                                                          "buy goumai_sys,561 paid=40 coins=80",
                                                          "buy goumai_sys,551 paid=15 coins=65"}));
    ASSERT_TRUE(run([&] { return d->getLabel(91)->text() == "65"; }));

    // Recharge: the window closes and the recharge window opens.
    const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
    app(textures + "ui_chong.vmpk", maptest::atlasPackage("ui_chong"));
    const auto chong = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/ui_chong.json"),
                                                     assetkit::LayoutWriter::Encoding::Json, false);
    app("assets/ui/ui_chong.Xml", std::vector<uint8_t>(chong.begin(), chong.end()));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(godfurnaceDialog::kRechargeBtn)));
    EXPECT_FALSE(godfurnaceDialog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    if (auto c = ui::mall::ChongZhiDialog::instance()) c->Close();
}

}  // namespace

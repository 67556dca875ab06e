// The body training window end to end: the own character in the sample town against the test
// server, whose growth service answers "LianTiSystem" from the sample growth source and takes the
// training material from the bag through the item service.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "devserver/FightService.h"
#include "devserver/GrowthService.h"
#include "devserver/ScriptService.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/PracticeBody/BodyFixture.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "ui/bag.h"
#include "ui/control.h"

namespace {

using bodytest::asShown;
using bodytest::font;
using ui::PracticeBody::PracticeBodyDialog;

class BodyEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void enter() {
        enterWorld(devserver::parseWorldScenario("carry bag id=17201 base=172 index=20 count=2\n"), false, [&] {
            // The main screen's layers on the stage, for the player's taps.
            installUiLayers({"ui_base", "ui_control"});
            scripts = std::make_unique<devserver::ScriptService>(game);
            growth = std::make_unique<devserver::GrowthService>(
                *scripts, devserver::parseGrowth(maptest::kitSource("assets/growth/growth.txt")));
            growth->useItems(worldService->items());
        });
        // The main screen, built at the login, takes its atlas now.
        testsupport::loadKitAssets(*stage, dir, {"ui_control"});
        const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        for (const char* a : {"ui_base", "ui_lianti"}) app(textures + a + ".vmpk", maptest::atlasPackage(a));
        const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/ui_lianti.json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        app("assets/ui/ui_lianti.Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        const auto bytes = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(maptest::kitSource("assets/texts/lianti.json")));
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
        // The icon configuration and the hero's function list with body training's key, as the
        // server sends them.
        scripts->push({devserver::GrowthService::iconConfigurationCommand(), devserver::GrowthService::functionListCommand()});
        const auto hud = ui::control::getme();
        ASSERT_TRUE(run([&] {
            const auto& keys = hud->openBtnindexLst;
            return std::find(keys.begin(), keys.end(), "37") != keys.end() && ui::bag::getItemCount(172, true) == 2;
        }));
    }
    void TearDown() override {
        if (auto d = PracticeBodyDialog::instance()) d->Close();
        OwnCharacterSession::TearDown();
    }
    // Whether the server recorded the call, waiting for it.
    bool recorded(const std::string& call, size_t times = 1) {
        return run([&] {
            const auto all = records("script");
            return static_cast<size_t>(std::count(all.begin(), all.end(), "script " + call)) >= times;
        });
    }
    static std::string label(const PracticeBodyDialog& d, int id) { return d.getLabel(id)->text(); }
    static std::string text(const char* section, int id) { return starling::utils::BdfManager::globalText(section, id); }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::GrowthService> growth;
};

TEST_F(BodyEndToEnd, TheServerTrainsThePartsTheWindowSelects) {
    enter();
    const auto hud = ui::control::getme();
    hud->setVisible(true);
    ASSERT_TRUE(run([&] { return hud->nComplete && hud->stage(); }));
    hud->setBGpanelVisible(false);
    // The training button in the forging menu.
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(15)));
    ASSERT_TRUE(testsupport::tap(*stage, *hud->getButton(435)));
    EXPECT_TRUE(ui::control::showBGPanel);
    ASSERT_TRUE(recorded("LianTiSystem(PracticeBodyDialog`1,0,0,0)"));
    const auto d = PracticeBodyDialog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->isVisible() && d->stage() && d->nComplete && d->NumBer == 240; }));

    // Part 0 at level 9, part 1 at 17, part 3 untrained; the body has no order yet.
    EXPECT_EQ(d->getAnimation(64)->m_BgName, "lianti_green");
    EXPECT_EQ(d->getAnimation(67)->m_BgName, "lianti_blue");
    EXPECT_TRUE(d->getAnimation(67)->visible());
    EXPECT_FALSE(d->getAnimation(74)->visible());
    EXPECT_EQ(label(*d, PracticeBodyDialog::kTitle), asShown("<font size='24' color='#ffcc00'>灵体 1阶·头部</font>"));
    EXPECT_EQ(label(*d, PracticeBodyDialog::kExpLabel), "30/240");
    EXPECT_EQ(label(*d, PracticeBodyDialog::kMaterial), "锻体石x2");
    EXPECT_TRUE(d->getPanel(PracticeBodyDialog::kBuyArea)->visible());
    EXPECT_EQ(label(*d, PracticeBodyDialog::kOrder), asShown(font("ff9c00") + text("lianti_order", 0)));
    EXPECT_NE(label(*d, PracticeBodyDialog::kList1), "");
    EXPECT_NE(label(*d, PracticeBodyDialog::kList2), "");

    // Part 2 (panel 28) at level 3: the mark moves and its data comes.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getPanel(28)));
    ASSERT_TRUE(recorded("LianTiSystem(PracticeBodyDialog`1,0,2,0)"));
    EXPECT_EQ(d->m_cAnimat->parent(), d->getPanel(28).get());
    ASSERT_TRUE(run([&] { return d->NumBer == 120; }));
    EXPECT_EQ(label(*d, PracticeBodyDialog::kExpLabel), "0/120");

    // A step with the box ticked: the material is taken from the bag and the bar moves.
    ASSERT_FALSE(d->m_cCheck->selected());
    ASSERT_TRUE(testsupport::tap(*stage, *d->m_cCheck));
    ASSERT_TRUE(d->m_cCheckBox);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(PracticeBodyDialog::kStepBtn)));
    ASSERT_TRUE(recorded("LianTiSystem(PracticeBodyDialog`2,1,2,1)"));
    ASSERT_TRUE(run([&] { return d->m_cExpbar->value() == 30; }));
    EXPECT_EQ(label(*d, PracticeBodyDialog::kExpLabel), "30/120");
    ASSERT_TRUE(run([&] { return ui::bag::getItemCount(172, true) == 1; }));

    // The automatic run: a step every 500 ms until the part reaches level 4 (three more steps,
    // the last ones bought), then the effects and the new level.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(PracticeBodyDialog::kAutoBtn)));
    EXPECT_EQ(d->getButton(PracticeBodyDialog::kAutoBtn)->text(), PracticeBodyDialog::kStopCaption);
    ASSERT_TRUE(recorded("LianTiSystem(PracticeBodyDialog`2,1,2,1)", 4));
    ASSERT_TRUE(run([&] { return d->getAnimation(PracticeBodyDialog::kLevelUpFx)->visible(); }));
    EXPECT_FALSE(d->autoRunning());
    EXPECT_EQ(d->getButton(PracticeBodyDialog::kAutoBtn)->text(), PracticeBodyDialog::kAutoCaption);
    EXPECT_EQ(d->m_cAni->parent(), d->getPanel(28).get());
    ASSERT_TRUE(run([&] { return d->NumBer == 140; }));
    EXPECT_EQ(growth->body().level(2), 4);
    EXPECT_EQ(ui::bag::getItemCount(172, true), 0);
    settle(60);
    const auto all = records("script");
    EXPECT_EQ(std::count(all.begin(), all.end(), "script LianTiSystem(PracticeBodyDialog`2,1,2,1)"), 4);

    // The fully trained part (19, panel 29): both buttons disabled.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getPanel(29)));
    ASSERT_TRUE(run([&] { return d->m_cPD; }));
    EXPECT_TRUE(d->getPanel(PracticeBodyDialog::kFullSign)->visible());
    EXPECT_FALSE(d->getPanel(PracticeBodyDialog::kTrainArea)->visible());
    EXPECT_FALSE(d->getButton(PracticeBodyDialog::kStepBtn)->touchable());
    EXPECT_FALSE(d->getButton(PracticeBodyDialog::kAutoBtn)->touchable());
}

}  // namespace

// The wings window against the test server on the own character: the HUD's wings command with
// the function open, the open request, the server's stages shown, the pictures running, and the
// next stage's package fetched from the content server and shown once it has arrived; the
// upgrade by hand and automatically, the material leaving the bag through the server's item
// service, and the loading window handing over.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3UIManager.h"
#include "devserver/GrowthService.h"
#include "devserver/FightService.h"
#include "devserver/WingService.h"
#include "devserver/HttpServer.h"
#include "devserver/ScriptService.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/game/ShownNotices.h"
#include "support/starling/Tap.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/godwing/WingsFixture.h"
#include "ui/godwing/godwingSp.h"
#include "ui/godwing/shenyiDialog.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "rt/Clock.h"

namespace {

using ui::godwing::shenyiDialog;

class WingsEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void TearDown() override {
        if (auto d = shenyiDialog::instance()) d->Close();
        growth.reset();
        scripts.reset();
        http.stop();
        OwnCharacterSession::TearDown();
    }

    // Enters the town with the window's resources shipped (the next stage's pictures only on the
    // content server), the function list and the material sent by the server.
    void enter(bool carried = false) {
        const std::string plat = "assets/" + starling::utils::SystemUtil::platDir();
        for (const char* a : {"ui_base", "ui_godwing"}) app(plat + "/textures/" + a + ".vmpk", maptest::atlasPackage(a));
        for (int icon : {100001, 100003})
            app(plat + "/godwing/wingimg_" + std::to_string(icon) + ".vmpk",
                maptest::atlasPackage("wingimg_" + std::to_string(icon)));
        const auto served = maptest::atlasPackage("wingimg_100002");
        dir.write("cdn/" + plat + "/godwing/wingimg_100002.vmpk", std::string(served.begin(), served.end()));
        http.serveFolder(dir.file("cdn"));
        http.start();
        starling::utils::AssetManager::szRemoteCDNUrl = http.url("/");
        for (const char* name : {"godwingnew", "ui_godwinSp"}) {
            const auto layout = assetkit::LayoutWriter::write(maptest::kitSource(std::string("assets/ui/") + name + ".json"),
                                                              assetkit::LayoutWriter::Encoding::Json, false);
            dir.write(std::string("app/assets/ui/") + name + ".Xml", std::string(layout.begin(), layout.end()));
        }

        // Carried: the material is a carry line of the item service, which the upgrade takes from.
        enterWorld(carried ? devserver::parseWorldScenario("carry bag id=51051 base=51 index=3 count=5\n")
                           : devserver::WorldScenario{},
                   false, [&] {
                       scripts = std::make_unique<devserver::ScriptService>(game);
                       growth = std::make_unique<devserver::WingService>(*scripts, devserver::WingStage{},
                                                                         worldService->items());
                   });
        // The windows' layers on the stage; the main screen, built at the login, takes its atlas.
        installUiLayers({"ui_control"});
        testsupport::loadKitAssets(*stage, dir, {"ui_control"});
        const auto texts = assetkit::GlobalTextWriter::encode(
            assetkit::GlobalTextWriter::fromSource(maptest::kitSource("assets/texts/growth.json")));
        assets->addByteArray("string", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string");

        scripts->push({devserver::GrowthService::iconConfigurationCommand(), "opendialog`control`19+11"});
        if (!carried) {
            devserver::GroundItem feathers;
            feathers.idLow = 51051;
            feathers.baseId = 51;
            feathers.count = 5;
            worldService->send(devserver::makeBagItem(feathers));
        }
        ASSERT_TRUE(run([] {
            const auto hud = ui::control::instance();
            return hud && hud->openBtnindexLst == std::vector<std::string>{"11"} && ui::bag::getItemCount(51, true) == 5;
        }));
    }

    static int frameIn(int holderId, int icon) {
        return wingstest::shownFrame(shenyiDialog::getme()->getPanel(holderId).get(), icon);
    }

    devserver::HttpServer http;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::WingService> growth;
};

TEST_F(WingsEndToEnd, TheWingsCommandShowsTheServersStages) {
    enter();
    const auto hud = ui::control::getme();
    hud->setBGpanelVisible(false);
    // The wings button in the main screen's top icon row, which the sample town shows.
    tapHud({28});
    EXPECT_TRUE(ui::control::showBGPanel);
    const auto call = scripts->waitForCall("shuxingxitong_minabandakai", std::chrono::milliseconds(5000));
    ASSERT_TRUE(call);
    EXPECT_EQ(call->text, "shuxingxitong_minabandakai(shenyiDialog`1,9)");
    EXPECT_EQ(call->type, 1u);

    const auto d = shenyiDialog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->isVisible() && d->m_nNowwingID == 100001; }));
    EXPECT_EQ(d->x(), static_cast<int>(Kelb_Main::StageWidth / 2.0 - d->width() / 2));
    EXPECT_EQ(d->y(), static_cast<int>(Kelb_Main::StageHeight / 2.0 - d->height() / 2));
    EXPECT_EQ(d->m_nNextwingID, 100002);
    EXPECT_EQ(d->getLabel(shenyiDialog::kNowTitle)->text(), starling::utils::BdfManager::globalText("godwing", 1));
    EXPECT_EQ(d->getLabel(shenyiDialog::kNextTitle)->text(), starling::utils::BdfManager::globalText("godwing", 2));
    EXPECT_EQ(d->getLabel(shenyiDialog::kNowText)->text(), shenyiDialog::setItemBaseMsg(2001).value());
    EXPECT_EQ(d->m_cNowLabel->y(), d->m_cNextLabel->y());
    EXPECT_EQ(d->m_cExpbar->value(), 15);
    EXPECT_EQ(d->m_cExpbar->maxValue(), 100);
    EXPECT_EQ(d->getLabel(shenyiDialog::kExpLabel)->text(), "15");
    EXPECT_EQ(d->getLabel(shenyiDialog::kGold)->text(), "5000");
    EXPECT_EQ(d->getLabel(shenyiDialog::kMaterial)->text(), "<font color='#ffcc00'>5/3</font>");

    // The current stage's pictures run; the next one's arrive from the content server.
    ASSERT_TRUE(run([&] { return frameIn(shenyiDialog::kNowHolder, 100001) > 0; }));
    ASSERT_TRUE(run([&] { return frameIn(shenyiDialog::kNextHolder, 100002) > 0; }));
    bool fetched = false;
    for (const auto& r : http.requests())
        if (r.path.find("godwing/wingimg_100002.vmpk") != std::string::npos) fetched = true;
    EXPECT_TRUE(fetched);
    std::vector<int> seen{frameIn(shenyiDialog::kNowHolder, 100001)};
    ASSERT_TRUE(run([&] {
        const int f = frameIn(shenyiDialog::kNowHolder, 100001);
        if (f != seen.back()) seen.push_back(f);
        return seen.size() >= 7;
    }));
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] % shenyiDialog::kFrames + 1) << i;
}

// The calls of the upgrade sent so far, as the server recorded them.
std::vector<std::string> upgradeCalls(const devserver::ScriptService& scripts) {
    std::vector<std::string> out;
    for (const auto& c : scripts.calls())
        if (c.function == "shuxingxitong_shengji") out.push_back(c.text);
    return out;
}

TEST_F(WingsEndToEnd, UpgradesByHandAndAutomatically) {
    enter(true);
    // Through the loading window, as the server opens it.
    scripts->push({"opendialog`specialshenyidialog"});
    ASSERT_TRUE(run([] { return shenyiDialog::instance() && shenyiDialog::instance()->m_nNowwingID == 100001; }));
    EXPECT_FALSE(ui::godwing::godwingSp::instance());
    EXPECT_TRUE(ui::control::showBGPanel);
    const auto d = shenyiDialog::instance();
    ASSERT_TRUE(scripts->waitForCall("shuxingxitong_minabandakai", std::chrono::milliseconds(0)));

    // By hand: one step, the bag's new count; a second tap within the gap is refused.
    const auto up = d->getButton(shenyiDialog::kUpgradeBtn);
    ASSERT_TRUE(testsupport::tap(*stage, *up));
    ASSERT_TRUE(scripts->waitForCall("shuxingxitong_shengji", std::chrono::milliseconds(5000)));
    EXPECT_EQ(upgradeCalls(*scripts), std::vector<std::string>{"shuxingxitong_shengji(shenyiDialog`2,9,0,0)"});
    ASSERT_TRUE(run([&] { return d->m_cExpbar->value() == 25 && ui::bag::getItemCount(51, true) == 4; }));
    ASSERT_TRUE(testsupport::tap(*stage, *up));
    settle(10);
    EXPECT_EQ(upgradeCalls(*scripts).size(), 1u);
    EXPECT_EQ(testsupport::lastShownNotice(),
              starling::utils::BdfManager::globalText("system", 240));

    // Automatically: the four pieces left take the bar to 65; the last answer says to stop.
    std::vector<int64_t> at;
    const auto automatic = d->getButton(shenyiDialog::kAutoBtn);
    ASSERT_TRUE(testsupport::tap(*stage, *automatic));
    EXPECT_TRUE(wingstest::autoLookOf(*d));
    // The request shows the bag's count after the manual step.
    EXPECT_EQ(d->getLabel(shenyiDialog::kMaterial)->text(), "<font color='#ffcc00'>4/3</font>");
    // The times the client sent its automatic requests at (frames of the fake clock).
    auto sentAuto = [] {
        size_t n = 0;
        for (const auto& c : ui::lua::LuaScript::sentCalls()) n += c.text == "shuxingxitong_shengji(shenyiDialog`2,9,0,1)";
        return n;
    };
    at.push_back(rt::nowMs64());
    ASSERT_TRUE(run([&] {
        if (sentAuto() > at.size()) at.push_back(rt::nowMs64());
        return !d->m_bAutoG;
    }, 20000));
    EXPECT_EQ(at.size(), 4u);
    const auto calls = upgradeCalls(*scripts);
    ASSERT_EQ(calls.size(), 5u);
    for (size_t i = 1; i < calls.size(); ++i) EXPECT_EQ(calls[i], "shuxingxitong_shengji(shenyiDialog`2,9,0,1)");
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], shenyiDialog::kAutoGapMs);
    EXPECT_EQ(d->m_cExpbar->value(), 65);
    EXPECT_FALSE(wingstest::autoLookOf(*d));
    ASSERT_TRUE(run([] { return ui::bag::getItemCount(51, true) == 0; }));

    // Nothing left: 77 stops the automatic upgrade.
    ASSERT_TRUE(testsupport::tap(*stage, *automatic));
    ASSERT_TRUE(run([&] { return !d->m_bAutoG; }));
    EXPECT_EQ(growth->records().back(), "upgrade buy=0 auto=1 answer=77");

    // Bought with gold: the stage changes at 100, the window shows the next stage, the reward
    // marks are asked for, and the automatic upgrade stops.
    ASSERT_TRUE(testsupport::tap(*stage, *d->getCheckbox(shenyiDialog::kAutoBuyBox)));
    ASSERT_TRUE(d->getCheckbox(shenyiDialog::kAutoBuyBox)->selected());
    ASSERT_TRUE(testsupport::tap(*stage, *automatic));
    ASSERT_TRUE(run([&] { return d->m_nNowwingID == 100002; }, 20000));
    EXPECT_FALSE(d->m_bAutoG);
    EXPECT_TRUE(d->getAnimation(shenyiDialog::kStageUpAni)->visible());
    EXPECT_EQ(upgradeCalls(*scripts).back(), "shuxingxitong_shengji(shenyiDialog`2,9,1,1)");
    ASSERT_TRUE(scripts->waitForCall("shifouyoujianglingqu", std::chrono::milliseconds(5000)));
    EXPECT_EQ(growth->wings().nowId, 2002);
}

}  // namespace

// The divine furnace window end to end: the own character in the sample town against the test
// server, whose growth service answers the furnace's calls from the sample growth source.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3ListBox.h"
#include "component/K3Tab.h"
#include "devserver/GrowthService.h"
#include "devserver/ScriptService.h"
#include "support/HudLayout.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/godfurnace/debrispanel.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/item/itemshowpanel.h"

namespace {

using ui::godfurnace::debrispanel;
using ui::godfurnace::godfurnaceDialog;

class FurnaceEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void enter() {
        enterWorld({}, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            growth = std::make_unique<devserver::GrowthService>(
                *scripts, devserver::parseGrowth(maptest::kitSource("assets/growth/growth.txt")));
        });
        const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        for (const char* a : {"ui_base", "ui_godfurnace"}) app(textures + a + ".vmpk", maptest::atlasPackage(a));
        const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/godfurnace.json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        app("assets/ui/godfurnace.Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        furnacetest::installTexts(maptest::kitSource("assets/texts/growth.json"), false);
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
        OwnCharacterSession::TearDown();
    }
    // Whether the server recorded the call, waiting for it.
    bool recorded(const std::string& call) {
        return run([&] {
            const auto all = records("script");
            return std::find(all.begin(), all.end(), "script " + call) != all.end();
        });
    }
    // Runs until at least n script calls follow the first `from`; answers the first n of them.
    std::vector<std::string> awaitCalls(size_t from, size_t n) {
        run([&] { return scriptCalls(from).size() >= n; });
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
};

TEST_F(FurnaceEndToEnd, TheWindowFollowsTheServersFurnaceThroughTabsUpgradesAndClosing) {
    enter();
    const auto hud = ui::control::getme();
    const size_t before = records("script").size();
    rt::Event tap("triggered");
    hud->onGodShield(tap);
    auto d = godfurnaceDialog::instance();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    EXPECT_EQ(awaitCalls(before, 2), (std::vector<std::string>{"script shuxingxitong_minabandakai(godfurnaceDialog`1,1)",
                                                             "script shuxingxitong_huoqukeshengji(godfurnaceDialog`5)"}));
    // The answer fills tab 0's track of the warrior: 3 steps done and 6 more.
    ASSERT_TRUE(run([&] { return d->_curnty7p == 10; }));
    EXPECT_EQ(d->_currID, 5103);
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
    d->getTab(godfurnaceDialog::kTab)->setSelectIndex(3);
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
    d->m_cUpBtn->onClick();
    EXPECT_EQ(awaitCalls(pressed, 3), (std::vector<std::string>{"script shuxingxitong_shengji(godfurnaceDialog`4,4)",
                                               "script shuxingxitong_huoqukeshengji(godfurnaceDialog`5)",
                                               "script shifouyoujianglingqu(control`21,1)"}));
    EXPECT_EQ(growth->furnace(4).steps, 1);
    ASSERT_TRUE(run([&] { return d->_currID == 5401; }));
    EXPECT_EQ(furnacetest::received(*d), 1);

    // Closing.
    auto detail = ui::item::itemshowpanel::getme();
    detail->setVisible(true);
    d->getCloseBtn()->onClick();
    ASSERT_TRUE(recorded("shuxingxitong_huoqukeshengji(control`13)"));
    EXPECT_FALSE(detail->isVisible());
    EXPECT_FALSE(ui::control::showBGPanel);
    EXPECT_FALSE(godfurnaceDialog::instance());
    auto again = godfurnaceDialog::getme();
    EXPECT_EQ(again->m_cItemArr3.size(), 20u);
    EXPECT_EQ(again->m_cItemArr4.size(), 21u);
}

}  // namespace

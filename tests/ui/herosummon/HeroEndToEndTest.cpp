// The hero summon window end to end: the own character in the sample town against the test
// server, whose growth service answers the window's calls from the sample growth source.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/LayoutWriter.h"
#include "component/K3Button.h"
#include "creatures/MainPlayer.h"
#include "devserver/GrowthService.h"
#include "devserver/ScriptService.h"
#include "starling/utils/SystemUtil.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/control.h"
#include "ui/herosummon/HeroFixture.h"
#include "ui/herosummon/herosummondialog.h"

namespace {

using ui::herosummon::herosummondialog;

class HeroEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void enter(const std::string& extra = "") {
        enterWorld({}, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            growth = std::make_unique<devserver::GrowthService>(
                *scripts, devserver::parseGrowth(maptest::kitSource("assets/growth/growth.txt") + extra));
        });
        const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        for (const char* a : {"ui_base", "ui_herosummon"}) app(textures + a + ".vmpk", maptest::atlasPackage(a));
        const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/herosummondialog.json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        app("assets/ui/herosummondialog.Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        herotest::Heroes::installTexts(maptest::kitSource("assets/texts/growth.json"), false);
    }
    void TearDown() override {
        if (auto d = herosummondialog::instance()) d->Close();
        OwnCharacterSession::TearDown();
    }
    bool recorded(const std::string& call) {
        return run([&] {
            const auto all = records("script");
            return std::find(all.begin(), all.end(), "script " + call) != all.end();
        });
    }
    static int action(const herosummondialog& d) { return herotest::Heroes::action(d); }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::GrowthService> growth;
};

TEST_F(HeroEndToEnd, TheWindowSummonsRecallsAndBuysAsTheServerSays) {
    enter();
    const auto hud = ui::control::getme();
    rt::Event tap("triggered");
    hud->onHeroSummon(tap);
    auto d = herosummondialog::instance();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    ASSERT_TRUE(recorded(herotest::kData));
    // The sample data: none out, 60011 and 60013 summonable; the largest is pressed.
    ASSERT_TRUE(run([&] { return herotest::Heroes::pressedTab(*d) == 7; }));
    EXPECT_EQ(d->getLabel(71)->text(), starling::utils::BdfManager::globalText("system", 153) + "15" +
                                           starling::utils::BdfManager::globalText("system", 154));
    EXPECT_EQ(action(*d), 28);

    d->getButton(28)->onClick();
    ASSERT_TRUE(recorded(herotest::summonCall(60013)));
    // The pet message marks tab 7 and reply 2 shows recall.
    ASSERT_TRUE(run([&] { return d->getPanel(10)->visible() && action(*d) == 74; }));
    EXPECT_EQ(d->getPanel(10)->y(), static_cast<int>(d->getButton(7)->y()));
    EXPECT_EQ(d->getAnimation(52)->y() + d->getAnimation(52)->height(), d->getButton(7)->y() + d->getButton(7)->height());
    EXPECT_EQ(growth->heroes().out, 60013);
    ASSERT_TRUE(run([&] { return Game::mainPlayer()->m_LivePets->size() == 1; }));

    d->getButton(74)->onClick();
    ASSERT_TRUE(recorded(herotest::kRecall));
    ASSERT_TRUE(run([&] { return action(*d) == 28 && !d->getPanel(10)->visible(); }));
    EXPECT_EQ(Game::mainPlayer()->m_LivePets->size(), 0);
    EXPECT_EQ(growth->heroes().out, 0);

    // Tab 9 without the fifth hero sells it; the purchase shows summon before the new data.
    d->getButton(9)->onClick();
    EXPECT_EQ(action(*d), 73);
    d->getButton(73)->onClick();
    ASSERT_TRUE(recorded(herotest::kBuy));
    ASSERT_TRUE(run([&] { return action(*d) == 28 && !d->getButton(73)->visible(); }));
    EXPECT_EQ(d->cur_heroId, 60015);
    EXPECT_EQ(growth->heroes().state(60015), 1);
    EXPECT_EQ(growth->heroes().coins, 4000);

    d->getButton(40)->onClick();
    EXPECT_FALSE(herosummondialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

}  // namespace

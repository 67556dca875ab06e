// The progression pages and the achievements window end to end: the own character in the sample
// town against the test server, whose progression and achievement services answer the character
// panel's tabs (inner power, martial soul) and the achievements window from their states; the
// player opens, pages and presses each by its controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "devserver/AchievementService.h"
#include "devserver/ProgressService.h"
#include "devserver/ScriptService.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/HeroPanel.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/achievement/achievementParamCell.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/character/characterDialog.h"
#include "ui/character/lunhuiPanel.h"
#include "ui/character/neigongPanel.h"
#include "ui/character/revivepanel.h"
#include "ui/character/wuhunpanel.h"
#include "ui/control.h"

namespace {

using ui::achievement::achievementdialog;
using ui::character::characterDialog;
using Strings = std::vector<std::string>;

class ProgressionEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void enter() {
        enterWorld({}, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            progress = std::make_unique<devserver::ProgressService>(*scripts);
            // Tasks 5 and 12 done and not claimed yet.
            devserver::AchievementState state;
            state.categories[0].tasks[0].status = 1;
            state.categories[1].tasks[0].status = 1;
            achievements = std::make_unique<devserver::AchievementService>(*scripts, state);
        });
        installUiLayers({});
        // The main screen, built at the login, takes its atlas now.
        testsupport::loadKitAssets(*stage, dir, {"ui_control"});
        const std::string plat = "assets/" + starling::utils::SystemUtil::platDir();
        for (const char* a : {"ui_base", "ui_hero"}) app(plat + "/textures/" + a + ".vmpk", maptest::atlasPackage(a));
        app(plat + "/uishow/neigongmgc.vmpk", maptest::atlasPackage("neigongmgc"));
        for (const char* name : {"hero", "achievementdialog"}) {
            const auto layout = assetkit::LayoutWriter::write(maptest::kitSource(std::string("assets/ui/") + name + ".json"),
                                                              assetkit::LayoutWriter::Encoding::Json, false);
            app(std::string("assets/ui/") + name + ".Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        }
        std::vector<assetkit::GlobalText> texts;
        for (const char* f : {"achievement", "growth", "hero"})
            for (auto& r : assetkit::GlobalTextWriter::fromSource(maptest::kitSource(std::string("assets/texts/") + f + ".json")))
                texts.push_back(r);
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(texts)));
        starling::utils::BdfManager::setGlobalString("string");
    }
    void TearDown() override {
        if (auto d = achievementdialog::instance()) d->Close();
        if (auto d = characterDialog::instance()) d->Close();
        OwnCharacterSession::TearDown();
    }
    // The first n script calls the server recorded after the first `from`, waiting for them
    // (a failure when fewer come within the wait budget).
    Strings awaitCalls(size_t from, size_t n) {
        EXPECT_TRUE(within([&] { return records("script").size() >= from + n; })) << "fewer than " << n << " calls came";
        auto all = records("script");
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())));
        if (all.size() > n) all.resize(n);
        for (auto& c : all) c = c.substr(c.find(' ') + 1);
        return all;
    }
    static std::string text(const std::shared_ptr<component::K3Label>& l) { return l ? l->text() : "(none)"; }
    // The character panel opened by the player's tap on the main screen's character button, the
    // rebirth, reincarnation and martial soul functions open (no tab under its lock cover).
    std::shared_ptr<characterDialog> openCharacter() {
        ui::control::getme()->setBtns({"8", "32", "42"});
        tapHud({14});
        if (HasFatalFailure()) return nullptr;
        const auto d = characterDialog::instance();
        if (!d || !run([&] { return d->laidOut() && d->visible() && d->stage(); })) {
            ADD_FAILURE() << "the character panel did not open";
            return nullptr;
        }
        return d;
    }
    // The player's tap on a control that shows once it has moved or its page has come in.
    ::testing::AssertionResult tapOnceShown(const std::shared_ptr<component::K3Component>& c) {
        if (!c) return ::testing::AssertionFailure() << "no such control";
        within([&] { return bool(testsupport::reachable(*stage, *c)); });
        return testsupport::tap(*stage, *c);
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::ProgressService> progress;
    std::unique_ptr<devserver::AchievementService> achievements;
};

TEST_F(ProgressionEndToEnd, TheCharacterPanelsInnerPowerAndMartialSoulTabsFollowTheServer) {
    enter();
    const auto d = openCharacter();
    ASSERT_TRUE(d);

    // Inner power: the answer shown at once.
    ASSERT_TRUE(testsupport::tapHeroTab(*stage, *d, 2));
    const auto inner = d->m_cNeigong;
    ASSERT_TRUE(inner);
    ASSERT_TRUE(run([&] { return text(inner->m_cExpLebl) == "400/1000"; }));
    EXPECT_EQ(inner->m_clv, 5);

    // Martial soul: the four souls asked for and shown.
    const size_t before = records("script").size();
    ASSERT_TRUE(testsupport::tapHeroTab(*stage, *d, 5));
    const auto soul = d->m_cWuhunpanel;
    ASSERT_TRUE(soul);
    ASSERT_TRUE(run([&] { return text(soul->lab17) == "Lv.4"; }));
    EXPECT_EQ(text(soul->lab14), "Lv.3");
    EXPECT_EQ(text(soul->lab16), "Lv.2");
    EXPECT_EQ(text(soul->lab15), "Lv.1");
    const Strings calls = awaitCalls(before, 4);
    for (int n = 21; n <= 24; ++n)
        EXPECT_NE(std::find(calls.begin(), calls.end(),
                            "shuxingxitong_minabandakai(characterDialog`" + std::to_string(n) + "," + std::to_string(n - 8) + ")"),
                  calls.end())
            << n;

    // Raising the defence soul (450 of 400), picked and raised by the player: reply 25 asks for
    // the souls again.
    stage->frame(2000);
    ASSERT_TRUE(tapOnceShown(soul->locp3));
    EXPECT_EQ(soul->curtype, ui::character::wuhunpanel::TYPE_FANGYU);
    ASSERT_TRUE(tapOnceShown(soul->uplvl));
    ASSERT_TRUE(run([&] { return text(soul->lab16) == "Lv.3"; }));
    // A purchase with the route inside the function name: its counts come back.
    stage->frame(2000);
    ASSERT_TRUE(tapOnceShown(soul->goldup));
    ASSERT_TRUE(run([&] {
        const auto r = progress->records();
        return !r.empty() && r.back() == "WuHunSys_goumai,characterDialog`26,1 answer=26+1=20000=4+2=20=3";
    }));
}

TEST_F(ProgressionEndToEnd, TheRebirthAndReincarnationTabsFollowTheServer) {
    enter();
    const auto d = openCharacter();
    ASSERT_TRUE(d);

    // Rebirth: 300 points owned of 500, then an exchange of 200 from the drawer, then the rebirth,
    // each by the player's taps.
    ASSERT_TRUE(testsupport::tapHeroTab(*stage, *d, 3));
    const auto rebirth = d->m_cRevive;
    ASSERT_TRUE(rebirth);
    ASSERT_TRUE(run([&] { return text(rebirth->m_cyyxwlabel) == "300"; }));
    EXPECT_EQ(text(rebirth->m_cxhxwlabel), "500");
    EXPECT_EQ(rebirth->m_cyyxwlabel->textColor(), 0xFF3300u);
    // The drawer comes out by its handle at the foot of the page.
    ASSERT_TRUE(tapOnceShown(rebirth->m_cBtn)) << "the drawer's handle";
    ASSERT_TRUE(run([&] { return text(rebirth->m_chdxwlabel) == "200"; }));
    const auto drawer = rebirth->templte->getPanel(95);
    ASSERT_TRUE(drawer);
    ASSERT_TRUE(tapOnceShown(drawer->getButton(124))) << "the drawer's exchange button";
    ASSERT_TRUE(run([&] { return text(rebirth->m_cyyxwlabel) == "500"; }));
    EXPECT_EQ(rebirth->m_cyyxwlabel->textColor(), 0xFFCC00u);
    const auto page = rebirth->templte->getPanel(79);
    ASSERT_TRUE(page);
    ASSERT_TRUE(tapOnceShown(page->getButton(93))) << "the rebirth button";
    ASSERT_TRUE(run([&] { return rebirth->m_nNowLevel == 2; }));
    EXPECT_EQ(text(rebirth->m_cyyxwlabel), "0");

    // Reincarnation: the level and the layer of the server's state.
    ASSERT_TRUE(testsupport::tapHeroTab(*stage, *d, 4));
    const auto lunhui = d->m_cLunhuipanel;
    ASSERT_TRUE(lunhui);
    ASSERT_TRUE(run([&] { return text(lunhui->cur_level) == "85"; }));
    EXPECT_EQ(text(lunhui->next_level), "84");
}

TEST_F(ProgressionEndToEnd, TheAchievementsWindowListsClaimsAndRaisesItsTitle) {
    enter();
    const auto hud = ui::control::getme();
    hud->openBtnindexLst = {"14"};
    const size_t before = records("script").size();
    // The achievements button in the main screen's top icon row, which the sample town shows.
    tapHud({119});
    auto d = achievementdialog::instance();
    ASSERT_TRUE(d);
    EXPECT_EQ(awaitCalls(before, 3), (Strings{"chengjiu_mianban(achievementdialog`1,1,0)",
                                              "chengjiu_huoqusuoyou(achievementdialog`4)",
                                              "chengjiu_huoqusuoyou(control`10)"}));
    const auto list = d->getListBox(achievementdialog::kTaskList);
    auto tasks = [&] {
        Strings out;
        for (const auto& r : list->getAllChild())
            if (auto t = std::dynamic_pointer_cast<ui::achievement::achievementParamCell>(r))
                out.push_back(t->idstr + (t->m_cGetBtn->visible() ? ":claim" : t->m_cReach->visible() ? ":reached" : ":not"));
        return out;
    };
    ASSERT_TRUE(run([&] { return tasks() == Strings{"5:claim", "9:not", "10:not", "7:reached"}; }));
    ASSERT_TRUE(run([&] { return d->getPanel(achievementdialog::kClaimDot)->visible(); }));

    // The claim: task 5 reached, nothing left to claim in category 1.
    const auto first = std::dynamic_pointer_cast<ui::achievement::achievementParamCell>(list->getAllChild().at(0));
    ASSERT_TRUE(run([&] { return first->stage() != nullptr; }, 200)) << "the row shown";
    ASSERT_TRUE(testsupport::tap(*stage, *first->m_cGetBtn));
    ASSERT_TRUE(run([&] { return tasks() == Strings{"9:not", "10:not", "5:reached", "7:reached"}; }));

    // The title page: 130 of 300 points at title 2.
    const auto* titles = d->getTab(achievementdialog::kTab)->record(1);
    ASSERT_TRUE(titles && titles->button);
    ASSERT_TRUE(testsupport::tap(*stage, *titles->button));
    ASSERT_TRUE(run([&] { return d->getLabel(achievementdialog::kProgressLabel)->text() == "130/300"; }));
    EXPECT_EQ(d->getLabel(achievementdialog::kTitleName)->text(), "声名鹊起");
    EXPECT_FALSE(d->getPanel(achievementdialog::kUpgradeDot)->visible());

    // Not enough points: the upgrade is refused and the page stays.
    stage->frame(2000);
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(achievementdialog::kUpgradeBtn)));
    ASSERT_TRUE(run([&] {
        const auto r = achievements->records();
        return !r.empty() && r.back() == "shuxingxitong_shengji refused";
    }));

    // Closing by the close button asks for the main screen's dots.
    const size_t closing = records("script").size();
    ASSERT_TRUE(testsupport::tap(*stage, *d->getCloseBtn()));
    EXPECT_EQ(awaitCalls(closing, 2), (Strings{"chengjiu_huoqusuoyou(control`10)", "shuxingxitong_huoqukeshengji(control`13)"}));
    EXPECT_FALSE(achievementdialog::instance());
}

}  // namespace

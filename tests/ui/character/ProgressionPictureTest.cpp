// Pictures of the progression pages and the achievements window on the headless stage with the
// sample world's kit resources: the inner power page mid-fill at a fixed frame, the rebirth page
// at its top level in one column, and the achievements window's title page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Tab.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudLayout.h"
#include "support/map/MapViewFixture.h"
#include "support/Wait.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/character/characterDialog.h"
#include "ui/character/neigongPanel.h"
#include "ui/character/revivepanel.h"

namespace {

using ui::character::characterDialog;

// Each test builds one window from kit resources, feeds it answers through OnScriptMsg and
// compares the stage with a named reference picture. SetUp supplies atlases and texts before the
// test body creates a window, and TearDown closes whichever window was opened. Waits for loading
// come before the counted frames, so a picture does not depend on how long loading took.
class ProgressionPictures : public maptest::MapViewFixture {
protected:
    void SetUp() override {
        MapViewFixture::SetUp();
        const std::string plat = "assets/" + starling::utils::SystemUtil::platDir();
        for (const char* a : {"ui_base", "ui_hero"}) app(plat + "/textures/" + a + ".vmpk", maptest::atlasPackage(a));
        app(plat + "/uishow/neigongmgc.vmpk", maptest::atlasPackage("neigongmgc"));
        std::vector<assetkit::GlobalText> texts;
        for (const char* f : {"achievement", "growth", "hero", "strongeq", "forging", "activities"})
            for (auto& r : assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(std::string("assets/texts/") + f + ".json")))
                texts.push_back(r);
        // The old table is dropped first, and the encoded bytes are registered under "string"
        // before setGlobalString is given that name.
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(texts)));
        starling::utils::BdfManager::setGlobalString("string");
    }
    // A test opens just one of the two windows, so each instance is checked before it is closed.
    void TearDown() override {
        if (const auto d = ui::achievement::achievementdialog::instance()) d->Close();
        if (const auto d = characterDialog::instance()) d->Close();
        MapViewFixture::TearDown();
    }
    // The character panel shown on the stage with the tab selected.
    std::shared_ptr<characterDialog> panel(int tab) {
        // The layout has to be in dir before the dialog is asked for, because the wait below
        // relies on it being laid out.
        testsupport::installKitLayout(dir, "hero");
        auto d = characterDialog::getme();
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->laidOut(); }, [&] { stage->frame(); });
        d->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->visible(); }, [&] { stage->frame(); });
        stage->root()->addChild(d);
        d->setTabSelect(tab);
        return d;
    }
};

TEST_F(ProgressionPictures, TheInnerPowerPageMidFill) {
    const auto d = panel(2);
    const auto p = d->m_cNeigong;
    ASSERT_TRUE(p);
    // Without this wait the background effect could be missing from the picture on a slow load.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return p->m_bMagicReady; }, [&] { stage->frame(); });
    // With this flag set the next answer fills frame by frame from nRecordcurrExp instead of
    // showing at once. At 10 points a frame, 20 frames from 0 put the label at 200/1000, halfway
    // to the reported 400, so the page is still animating when the picture is taken.
    p->m_boIsUp = true;
    p->nRecordcurrExp = 0;
    d->OnScriptMsg({"3+5+x=1500+1000+400+320+10"});
    stage->frames(20);
    ASSERT_TRUE(p->animating());
    EXPECT_TRUE(stage->matchesReference("progress_neigong_fill"));
}

TEST_F(ProgressionPictures, TheRebirthPageInOneColumn) {
    // The player's values are set before the tab is selected, so the page never fills from earlier
    // ones.
    Game::mainPlayer()->set_ZSlevel(3);
    Game::mainPlayer()->set_m_nLevel(81);
    const auto d = panel(3);
    ASSERT_TRUE(d->m_cRevive);
    d->OnScriptMsg({"5+3+1=1200*4=20*3=40*13=9+0+500+650"});
    stage->frames(2);
    // Checked apart from the picture, so a wrong column layout is told from a mere drawing
    // difference.
    EXPECT_FALSE(d->m_cRevive->m_cRightPanel->visible());
    EXPECT_TRUE(stage->matchesReference("progress_rebirth_top"));
}

TEST_F(ProgressionPictures, TheAchievementTitlePage) {
    testsupport::installKitLayout(dir, "achievementdialog");
    shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
    shelltest::loadTable(dir, "clientdb_chengjiu_tbl", testsupport::hudKitSource("assets/tables/clientdb_chengjiu_tbl.csv"));
    // Tables and configuration are ready before the window is created, so nothing it builds runs
    // ahead of its data.
    mydb_gamecfg::Init_mydb_cfg();
    auto d = ui::achievement::achievementdialog::getme();
    d->setVisible(true);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->visible(); }, [&] { stage->frame(); });
    stage->root()->addChild(d);
    ASSERT_TRUE(d->getTab(ui::achievement::achievementdialog::kTab));
    d->getTab(ui::achievement::achievementdialog::kTab)->setSelectIndex(1);
    d->OnScriptMsg({"2+2+9741+9742+300+120+5"});
    d->OnScriptMsg({"5+7"});
    stage->frames(2);
    EXPECT_TRUE(stage->matchesReference("achievement_titles"));
}

}  // namespace

// Pictures of the boss treasure and the respawn list on the sample world: the kit's layouts,
// atlases, figures, tables and texts, with the answers the test server gives from the sample boss
// source: the treasure window with 石魔王's figure and two rewards, the find of two of item 30,
// and the mine's respawn list of three bosses.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "Kelb_Main.h"
#include "devserver/BossService.h"
#include "gamemap.h"
#include "support/HudLayout.h"
#include "support/Wait.h"
#include "ui/bossChallenge/BossFixture.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossTreasure/BossTGotDialog.h"
#include "ui/bossTreasure/BossTreasureDialog.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/lua/LuaScript.h"
#include "ui/tongtiantar/weizhibossinfoDialog.h"

namespace {

using ui::bossTreasure::BossTGotDialog;
using ui::bossTreasure::BossTreasureDialog;
using ui::tongtiantar::weizhibossinfoDialog;

// Holds the finished windows against stored reference pictures, with a BossSource parsed from the
// kit's boss file standing behind every answer. SetUp puts the layouts, texts and that source in
// place and runs the server's treasure command as a script, so the treasure is known before a
// window opens. Each test then opens its window, feeds it an answer where it needs one, and steps
// frames until it is on the stage. TearDown closes whatever is still open.
class TreasurePictures : public bosstest::BossShell {
protected:
    void SetUp() override {
        Shell::SetUp();
        for (const char* l : {"bossTreasure", "bossTGot", "uiweizhiBossinfo"}) testsupport::installKitLayout(dir, l);
        startKit();
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/bosstreasure.json"), false);
        source = devserver::parseBosses(testsupport::hudKitSource("assets/activities/bosses.txt"));
        // This fills the static treasure that openTreasure() relies on; getBossMId() gives
        // "7950_102" from it.
        ui::lua::LuaScript::script(devserver::BossService::treasureCommand(source));
    }
    void TearDown() override {
        if (auto d = BossTreasureDialog::instance()) d->Close();
        if (auto d = BossTGotDialog::instance()) d->Close();
        if (auto d = weizhibossinfoDialog::instance()) d->Close();
        // The treasure is static and outlives the window, so without this the next test would
        // start with it.
        BossTreasureDialog::s_bossInfo.clear();
        BossShell::TearDown();
    }
    std::shared_ptr<BossTreasureDialog> openTreasure() {
        const auto d = BossTreasureDialog::getme();
        d->setVisible(true);
        // A picture needs both the loaded figure atlas and a dialog with a parent, so frames run
        // until the two hold or the budget ends.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(ui::bossChallenge::BossStandAtlas::loading() || !d->parent()); }, [&] { stage.frame(); });
        EXPECT_TRUE(d->parent());
        return d;
    }
    devserver::BossSource source;
};

TEST_F(TreasurePictures, TheTreasureWithItsFigureAndTwoRewards) {
    const auto d = openTreasure();
    EXPECT_EQ(BossTreasureDialog::getBossMId(), "7950_102");
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("boss_treasure"));
}

TEST_F(TreasurePictures, TheFind) {
    const auto d = openTreasure();
    // Command 1, a plus sign and the find, in the form "1+30=2" for two of item 30.
    d->OnScriptMsg({"1+" + source.treasure.got});
    const auto got = BossTGotDialog::instance();
    ASSERT_TRUE(got);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(got->parent()); }, [&] { stage.frame(); });
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("boss_treasure_find"));
}

TEST_F(TreasurePictures, TheMinesRespawnListWithThreeBosses) {
    if (const auto map = gamemap::ins()) map->m_nMapID = 102;
    const auto d = weizhibossinfoDialog::getme();
    d->setVisible(true);
    // Leaves 250 free to the right of the list: 300 wide on a 1000 stage, it would start at 450
    // and end at 750.
    d->setPosition(Kelb_Main::StageWidth - (d->width() + 250), 45);
    // A fixed zero instead of a clock reading keeps the list independent of when the test runs.
    d->OnScriptMsg({devserver::BossService::respawnList(source, std::chrono::seconds(0))});
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->parent()); }, [&] { stage.frame(); });
    stage.frames(10);
    EXPECT_EQ(d->rows().size(), 3u);
    EXPECT_TRUE(stage.matchesReference("boss_respawn_list"));
}

}  // namespace

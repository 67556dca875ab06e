// A golden image of spell effects drawn from the resource kit's packages on the headless stage:
// a flight turned toward its target and a beam between two creatures, over a ground effect at
// opacity 0.8, all with blend "add". The map view's effect layers stand alone on the stage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "assetkit/AssetKit.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "magicsystem/MagicManager.h"
#include "magicsystem/stMagicInfo.h"
#include "starling/display/Quad.h"
#include "starling/utils/AssetFixture.h"
#include "support/creatures/MagicTable.h"

namespace {

using magicsystem::MagicManager;
using magicsystem::stMagicInfo;

class SpellEffectGolden : public testsupport::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        std::ostringstream o, e;
        const std::string src = std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/packages/creatures.json";
        ASSERT_EQ(assetkit::AssetKit::run({"creatures", src, dir.file("app/assets/res_and")}, o, e), 0) << e.str();
        creaturetest::useMagicTable(R"(<magicinfo>
            <magicFly><id_1 frame="6" interval="60" blend="add" dir="1"/></magicFly>
            <magicGround><id_1 sframe="3" frame="6" eframe="3" interval="100" blend="add"/></magicGround>
            <magicLock><id_5 frame="6" interval="80" blend="add"/></magicLock></magicinfo>)");
        Game::create();
        Game::mainPlayer()->set_szTmpID("1000");
        stage->root()->addChild(std::make_shared<starling::display::Quad>(320, 240, 0x304050));
        for (const auto& layer : layers()) stage->root()->addChild(layer);
    }
    void TearDown() override {
        magic->Clear();
        CreatureManager::Clear();
        stage->frames(5, 20);
        // The effect layers live as long as the run: they leave this stage before it goes.
        for (const auto& layer : layers()) layer->removeFromParent();
        AssetFixture::TearDown();
    }
    std::vector<std::shared_ptr<starling::display::DisplayObject>> layers() const {
        return {magic->g_GroundMagicSprite, magic->g_LayerMagicSprite, magic};
    }
    // A creature of the registry at a draw point (not drawn itself).
    void creature(const char* id, double x, double y) {
        auto c = std::make_shared<creatures::Monster>();
        c->set_szTmpID(id);
        c->m_nDrawX = x;
        c->m_nDrawY = y;
        CreatureManager::Add(c);
    }
    // Draws the effect's current frame until its picture has arrived.
    bool drawn(stMagicInfo& e) {
        for (int i = 0; i < 60; ++i) {
            e.boNeedReDraw = true;
            e.draw();
            if (e.m_ImageBmp->texture()) return true;
            stage->frame();
        }
        return false;
    }

    const std::shared_ptr<MagicManager>& magic = MagicManager::getme();
};

TEST_F(SpellEffectGolden, ARotatedFlightAndABeamOverAGroundEffect) {
    creature("11", 60, 60);
    creature("12", 260, 60);
    // The ground effect in its lasting phase, on the cell (2, 4).
    magic->CreateGroundMagic(1, 2, 4, 10, 7);
    const auto ground = magic->m_vGroundMagicList.back();
    ground->SetToGroundLast();
    ground->nCurrFrame = 2;
    // The flight from (40, 200), aimed at the cell (4, 2): up and to the right.
    const auto fly = magic->CreateMagic(1, "1000", "", 4, 2, 40, 200, 0);
    ASSERT_TRUE(fly);
    const auto beam = magic->CreateLockMagic(5, "11", "12", 4, 1, 0, 0, 2);
    ASSERT_TRUE(beam);
    EXPECT_NEAR(fly->m_nRotation, 64.75, 0.01);
    EXPECT_DOUBLE_EQ(ground->alpha(), 0.8);
    for (const auto& e : {ground, fly, beam}) ASSERT_TRUE(drawn(*e)) << e->nMagicId;
    EXPECT_EQ(fly->m_ImageBmp->blendMode(), "add");
    stage->frame();
    EXPECT_TRUE(stage->matchesReference("spell_effects"));
}

}  // namespace

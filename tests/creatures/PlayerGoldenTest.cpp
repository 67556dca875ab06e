// A player drawn from the kit's packages on the headless stage: facing 6 (the facing-2 art
// mirrored) beside facing 2, with dress, weapon and wing from trimmed frames.
#include <gtest/gtest.h>

#include "creatures/Player.h"
#include "starling/utils/AssetFixture.h"
#include "support/creatures/PlayerPackages.h"

namespace {

class PlayerScreenshot : public testsupport::AssetFixture {};

TEST_F(PlayerScreenshot, Facing6BesideFacing2) {
    creaturetest::shipPlayerPackages(dir);
    std::vector<std::shared_ptr<creatures::Player>> players;
    for (auto [dir, x] : {std::pair{2, 100}, std::pair{6, 220}}) {
        auto p = std::make_shared<creatures::Player>();
        p->m_nSex = creatures::enumCreature::SEX_MALE;
        p->set_m_nDress(0);
        p->set_m_nWeaponID(20001);
        p->set_m_nWingID(1);
        p->set_m_nDir(dir);
        p->set_m_dwFrameIndex(2);
        p->setPosition(x, 170);
        stage->root()->addChild(p);
        players.push_back(p);
    }
    for (int i = 0; i < 50; ++i) {
        bool all = true;
        for (auto& p : players) {
            p->m_boNeedToUpdate = true;
            p->mLastDrawTime = 0;
            p->draw();
            all = all && p->m_DressImage->texture() && p->m_WeaponImage->texture() && p->m_WingLImage->texture();
        }
        if (all) break;
        stage->frame();
    }
    for (auto& p : players) ASSERT_TRUE(p->m_WingLImage->texture());
    EXPECT_TRUE(stage->matchesReference("player_facings"));
}

}  // namespace

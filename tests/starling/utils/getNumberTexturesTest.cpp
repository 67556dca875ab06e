// Number images from the kit's number atlas: a gain, a critical hit, the whole-word images, the
// special icons and an outside sprite.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/ShellFixture.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/getNumberTextures.h"

namespace {

using starling::display::Image;
using starling::utils::getNumberTextures;

std::vector<double> xs(const starling::display::Sprite& sp) {
    std::vector<double> out;
    for (const auto& c : sp.children()) out.push_back(c->x());
    return out;
}

std::shared_ptr<starling::textures::Texture> tex(const char* name) {
    return starling::utils::AssetManager::getme()->getTexture(name);
}

std::shared_ptr<starling::textures::Texture> textureOf(const starling::display::Sprite& sp, int i) {
    return std::dynamic_pointer_cast<Image>(sp.getChildAt(i))->texture();
}

class NumberTextures : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"main_hpnumber"});
    }
};

TEST_F(NumberTextures, AGainPutsItsSignThenDigitsOverlappingByFour) {
    // The sign is 12 wide, digits 16: the 1 at 12 - 1, each further digit 4 closer.
    auto sp = getNumberTextures("+123");
    EXPECT_EQ(xs(*sp), (std::vector<double>{0, 11, 23, 35}));
    EXPECT_EQ(textureOf(*sp, 0), tex("main_hpnumber_add_+_1"));
    EXPECT_EQ(textureOf(*sp, 3), tex("main_hpnumber_add_3_1"));
    EXPECT_EQ(textureOf(*getNumberTextures("-7"), 0), tex("main_hpnumber_sub_-_1"));
}

TEST_F(NumberTextures, ACriticalHitPutsItsMarkFirst) {
    // The mark is 36 wide: the first digit at 36 - 4, the next at 32 + 16 - 4.
    auto sp = getNumberTextures("45", true);
    EXPECT_EQ(xs(*sp), (std::vector<double>{0, 32, 44}));
    EXPECT_EQ(textureOf(*sp, 0), tex("main_hpnumber_crit_1"));
    EXPECT_EQ(textureOf(*sp, 1), tex("main_hpnumber_crit_4_1"));

    // Without the mark in the store it counts as 0 wide.
    starling::utils::AssetManager::getme()->removeTextureAtlas("main_hpnumber");
    auto bare = getNumberTextures("45", true);
    EXPECT_EQ(xs(*bare), (std::vector<double>{0, -4, -8}));
}

TEST_F(NumberTextures, WholeWordsSpecialIconsAndAnOutsideSprite) {
    for (bool crit : {false, true}) {
        auto miss = getNumberTextures("miss", crit);
        ASSERT_EQ(miss->numChildren(), 1);
        EXPECT_EQ(textureOf(*miss, 0), tex("main_hpnumber_miss_1"));
    }
    EXPECT_EQ(textureOf(*getNumberTextures("withstand"), 0), tex("main_hpnumber_withstand_1"));

    // Special type 1: the gold icon (24 wide), then the panel digits.
    auto outside = std::make_shared<starling::display::Sprite>();
    outside->addChild(std::make_shared<Image>());
    auto old = outside->getChildAt(0);
    auto sp = getNumberTextures("12", false, "", outside, 1);
    EXPECT_TRUE(old->isDisposed()) << "the outside sprite is emptied first";
    ASSERT_EQ(outside->numChildren(), 2) << "the icon and the second digit";
    EXPECT_EQ(textureOf(*outside, 0), tex("control_spgold_1"));
    EXPECT_EQ(textureOf(*outside, 1), tex("control_sp_num_2_1"));
    ASSERT_EQ(sp->numChildren(), 1) << "the first digit stays in the answer";
    EXPECT_EQ(textureOf(*sp, 0), tex("control_sp_num_1_1"));
    EXPECT_EQ(xs(*sp), (std::vector<double>{24}));
    EXPECT_EQ(xs(*outside), (std::vector<double>{0, 24 + 16 - 1}));

    // outurl replaces the prefix.
    EXPECT_EQ(textureOf(*getNumberTextures("9", false, "main_hpnumber_crit"), 0), tex("main_hpnumber_crit_9_1"));
}

}  // namespace

// The shared filters: their parameters, and the eight outline presets on Chinese labels (text
// fields with native filters) as a screenshot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "starling/text/TextField.h"
#include "starling/utils/K3Filter.h"
#include "support/starling/HeadlessStage.h"

namespace {

using starling::filters::GlowFilter;
using starling::utils::K3Filter;

struct Preset {
    const char* name;
    // Some presets come as a single filter and others as a ready list; holding a list for both
    // lets the tests treat them alike.
    K3Filter::FilterList list;
    uint32_t color;
    double alpha, blur, strength;
};

// The rows are built anew on every call, with the expected colour, alpha, blur and strength next
// to each preset.
std::vector<Preset> presets() {
    return {
        {"nameNativeFilter", {K3Filter::nameNativeFilter()}, 0x000000, 1, 2, 8},
        {"nameWhiteFilter", {K3Filter::nameWhiteFilter()}, 0xFFFFFF, 1, 2, 8},
        {"ExploitNativeFilter", {K3Filter::ExploitNativeFilter()}, 0x000000, 1, 1.5, 8},
        {"WhiteFilter", {K3Filter::WhiteFilter()}, 0xFFFFFF, 1, 1.5, 8},
        {"K3buttonFilterARR", K3Filter::K3buttonFilterARR(), 0x000000, 0.4, 2, 30},
        {"showBtnFilterArr", K3Filter::showBtnFilterArr(), 0x382310, 1, 2, 16},
        {"showRedBtnFilterArr", K3Filter::showRedBtnFilterArr(), 0x9B3C2F, 0.5, 2, 8},
        {"showBlackBtnFilterArr", K3Filter::showBlackBtnFilterArr(), 0x9B3C2F, 1, 2, 8},
    };
}

TEST(K3Filter, ThePresetsAreSharedGlowsOfTheirParameters) {
    for (const auto& p : presets()) {
        SCOPED_TRACE(p.name);
        ASSERT_EQ(p.list.size(), 1u);
        // The list holds pointers to a base type, so the cast both proves that the filter is a
        // glow and gives access to its parameters.
        auto* g = dynamic_cast<GlowFilter*>(p.list[0].get());
        ASSERT_TRUE(g);
        EXPECT_EQ(g->params().color, p.color);
        EXPECT_EQ(g->params().alpha, p.alpha);
        EXPECT_EQ(g->params().blurX, p.blur);
        EXPECT_EQ(g->params().blurY, p.blur);
        EXPECT_EQ(g->params().strength, p.strength);
        EXPECT_EQ(g->params().quality, 1);
        EXPECT_FALSE(g->params().inner);
        EXPECT_FALSE(g->params().knockout);
    }
    EXPECT_EQ(K3Filter::nameNativeFilter(), K3Filter::nameNativeFilter()) << "made once";
    // A colour matrix has four rows of five numbers. Of these, the first is checked, which is 1 in
    // an identity.
    EXPECT_EQ(K3Filter::CMFgray()->matrix().size(), 20u);
    EXPECT_EQ(K3Filter::CMFgray()->matrix()[0], 1) << "the identity";
}

// One label a preset, on grey so that dark and light outlines both show.
TEST(K3FilterScreenshot, EightPresetsOnChineseLabels) {
    testsupport::HeadlessStage h(400, 240);
    h.stage().setColor(0x707070);
    int i = 0;
    for (const auto& p : presets()) {
        auto tf = std::make_shared<starling::text::TextField>(
            190, 56, "名字测试", starling::text::TextFormat("msyh", 22, 0xF0D060));
        tf->setNativeFilters(&p.list);
        // Lays the labels out in two columns and four rows. For i = 5 that is column 1, row 2, so
        // x = 205 and y = 122. The last row ends at 181 + 56 = 237, just inside the stage height
        // of 240.
        tf->setPosition(5 + 200 * (i % 2), 4 + 59 * (i / 2));
        h.root()->addChild(tf);
        ++i;
    }
    EXPECT_TRUE(h.matchesReference("ui_filter_presets"));
}

}  // namespace

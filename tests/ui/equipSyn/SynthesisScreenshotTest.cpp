// Pictures of the synthesis window on the headless stage with the sample world's kit: the
// product grid of the third tab's first group, a detail view whose need is lacking, and the
// material grid with two pieces picked.
#include "ui/equipSyn/SynthesisFixture.h"

namespace synthesistest {
namespace {

using SynthesisScreenshot = SynthesisWindow;

TEST_F(SynthesisScreenshot, ProductGrid) {
    auto w = open();
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("synthesis_grid"));
}

TEST_F(SynthesisScreenshot, DetailWithALackingNeed) {
    carried(kSword40, 1);
    auto w = open();
    tap(products(*w)[1]);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("synthesis_lacking"));
}

TEST_F(SynthesisScreenshot, MaterialGridWithTwoPicks) {
    carried(kSword40, 1);
    carried(kHelmet45, 2);
    carried(kRing49, 3);
    auto w = open();
    tap(products(*w)[2]);
    tap(box(*w, 2));
    tap(box(*w, 0));
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("synthesis_picks"));
}

}  // namespace
}  // namespace synthesistest

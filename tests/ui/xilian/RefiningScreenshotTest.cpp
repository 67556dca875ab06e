// Pictures of the refining window's refine page on the headless stage with the sample world's
// kit: a ring with its current properties beside the pending result and its arrows, and smart
// mode with the automatic re-roll running and the page tabs covered.
#include "component/K3CheckBox.h"
#include "ui/xilian/XilianFixture.h"

namespace xiliantest {
namespace {

using RefiningScreenshot = RefiningWindow;

TEST_F(RefiningScreenshot, CurrentAndPendingPropertiesWithArrows) {
    auto ring = worn(kRing, 3, 6, {{3, 120}, {4, 80}});
    worn(kHelmet, 4, 0);
    auto w = picked(ring, "3=120-4=80-17=5-25=700", "3=130-4=90-17=3-22=4");
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("refine_pending"));
}

TEST_F(RefiningScreenshot, SmartModeRunningWithTheTabsCovered) {
    auto ring = worn(kRing, 3, 6, {{3, 120}, {4, 80}});
    auto w = picked(ring, "3=120-4=80-17=5-25=700");
    rt::Event e("triggered");
    w->onSmart(e);
    w->propsViewLeft->showViewLst[0]->setCheck(true);
    w->onAutoToggle(e);
    w->OnScriptMsg({"9+1+3=140-4=60-17=5-25=900"});
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("refine_smart"));
    w->onAutoToggle(e);
}

}  // namespace
}  // namespace xiliantest

// Pictures of the refining window on the headless stage with the sample world's kit: the refine
// page's ring with its current properties beside the pending result and its arrows, smart mode
// with the automatic re-roll running and the page tabs covered, the decompose page with four
// slots filled over a shown result, and the transfer page with its source, target and both views.
#include "component/K3Animation.h"
#include "component/K3CheckBox.h"
#include "component/K3Tab.h"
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

TEST_F(RefiningScreenshot, DecomposeSlotsOverAShownResult) {
    std::vector<std::shared_ptr<StructDefines::stItem>> shoes;
    for (uint32_t i = 0; i < 4; ++i) shoes.push_back(carried(i % 2 ? kWear100 : kWear90, 10 + i));
    carried(kRevive3, 20);
    auto w = open();
    w->getTab(XilianDialog::kTab)->setSelectIndex(1);
    stage.frames(2);
    w->OnScriptMsg({"2+10064-3+10065-1"});
    for (int i = 0; i < 200 && w->m_cAnimat->running(); ++i) stage.frame(16);
    for (const auto& s : shoes) w->setItemBaseMsg(s);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("refine_decompose"));
}

TEST_F(RefiningScreenshot, TransferSourceTargetAndBothViews) {
    auto ring = worn(kRing, 3, 6, {{3, 120}, {4, 80}});
    auto right = carried(kRightRing, 4);
    auto w = open();
    w->getTab(XilianDialog::kTab)->setSelectIndex(2);
    stage.frames(2);
    w->setItemBaseMsg(ring);
    w->OnScriptMsg({"7+3=120-4=80-17=2-25=700"});
    w->getTabButton(XilianDialog::kBagBtn)->onClick();
    w->setItemBaseMsg(right);
    w->ShiftR->XilianDecodeProt("3=120-4=80-17=2-25=700");
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("refine_transfer"));
}

}  // namespace
}  // namespace xiliantest

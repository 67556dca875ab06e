// A reward cell of the liveness bar: claims through "HuoYueDuSys"; the threshold reads
// "<n>" followed by ("system", 210).
#pragma once

#include "ui/active/AwardBarCell.h"

namespace ui::active {

class LivenessCell : public AwardBarCell {
public:
    static std::shared_ptr<LivenessCell> make(const std::shared_ptr<component::K3Component>& tpl);
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<LivenessCell>(); }

protected:
    const char* claimFunction() const override { return "HuoYueDuSys"; }
    const char* claimRoute() const override { return "activeDialog`1,"; }
    int thresholdText() const override { return 210; }
};

}  // namespace ui::active

// A reward cell of the recycle reward bar: claims through "meirihuishou"; the threshold reads
// "<n>" followed by ("system", 17).
#pragma once

#include "ui/active/AwardBarCell.h"

namespace ui::active {

class RecAwardCell : public AwardBarCell {
public:
    static std::shared_ptr<RecAwardCell> make(const std::shared_ptr<component::K3Component>& tpl);
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<RecAwardCell>(); }

protected:
    const char* claimFunction() const override { return "meirihuishou"; }
    const char* claimRoute() const override { return "activeDialog`2,"; }
    int thresholdText() const override { return 17; }
};

}  // namespace ui::active

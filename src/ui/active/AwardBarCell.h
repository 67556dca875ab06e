// A reward cell standing on one of the activity window's reward bars, a copy of the cell
// template (panel 31 of the layout "activeDialog"): the reward item in panel 32, the threshold
// in label 39 and the animation 104, shown and running only while the award can be claimed.
// Tapping the running animation claims the award, once until the server's answer brings the new
// states (or the claim times out); the cell changes nothing else itself. The liveness and the recycle reward cells differ only in the
// server function they call and the text after the threshold.
//
// An award definition is the array "<id>", "<threshold>", "<item>=<count>"; parts past its end
// read as the empty text, so a definition without its item part gives an empty box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "component/RequestLatch.h"
#include "rt/Event.h"

namespace component {
class K3Animation;
class K3Label;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::active {

class AwardBarCell : public component::K3Panel {
public:
    static constexpr int AWARD_STATE_CAN = 0;
    static constexpr int AWARD_STATE_NOT = 1;
    static constexpr int AWARD_STATE_GOT = 2;
    // Controls of the cell template.
    static constexpr int kAnimation = 104, kItemHolder = 32, kThreshold = 39;

    void setInfo(const std::vector<std::string>& serData);
    void setState(int state);
    void onGotAward(rt::Event& e);
    void dispose() override;

    // The award id, "" before setInfo.
    std::string awardId() const { return part(0); }

    std::vector<std::string> m_serData;
    std::shared_ptr<ui::item::itembox> m_cItem;
    std::shared_ptr<component::K3Animation> m_cAni;

protected:
    // The copy of the template; a template without the animation, the item holder or the
    // threshold label is an error naming the layout and the control.
    void build(const std::shared_ptr<component::K3Component>& tpl);
    // The server function of a claim and its route prefix ("activeDialog`1,").
    virtual const char* claimFunction() const = 0;
    virtual const char* claimRoute() const = 0;
    // The "system" text after the threshold.
    virtual int thresholdText() const = 0;

private:
    component::RequestLatch m_claim;
    std::string part(size_t i) const { return i < m_serData.size() ? m_serData[i] : std::string(); }
};

}  // namespace ui::active

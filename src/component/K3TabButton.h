// The latching button of tab bars: a completed tap leaves it "down" (selected) and dispatches
// "triggered" every time, also on the tab already selected; no throttle and no click hook.
// Only setSelected(false), a cancelled press or a state set by code leave "down".
#pragma once

#include "component/K3Button.h"
#include "component/interfaces/IK3TabableComponent.h"

namespace component {

class K3TabButton : public K3Button, public interfaces::IK3TabableComponent {
public:
    explicit K3TabButton(std::shared_ptr<K3ButtonParam> param = nullptr, std::string_view text = "",
                         std::string_view atlas = "atlas")
        : K3Button(std::move(param), text, atlas) {}

    int tabidx() const override { return _tabidx; }
    void setTabidx(int value) override { _tabidx = value; }
    // The tab's own selection: "down" or "up", without the button's freeze against touches.
    void setSelected(bool v) { setState(v ? ButtonState_DOWN : ButtonState_UP); }

    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3TabButton>(); }

protected:
    void onTouch(rt::Event& event) override;

    int _tabidx = -1;
};

}  // namespace component

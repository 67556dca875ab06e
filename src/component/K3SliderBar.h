// A horizontal or vertical slider: the bar is the component's own background, the knob a
// button child. A press centres the knob under the finger, a drag moves it by the finger's
// steps (the knob waits at an end until the finger comes back into range); each press and drag
// step dispatches "triggered" (not bubbling), and ratio answers the knob's place, 0 ... 1.
//
// L, the knob's travel, is the slider's length minus the knob's along the style's axis; with
// L <= 0 the knob stays at 0 and ratio is 0.
#pragma once

#include <memory>
#include <string_view>

#include "component/K3Button.h"
#include "component/K3Component.h"

namespace component {

class K3SliderBar : public K3Component {
public:
    static constexpr int K3SLIDERBAR_TYPE_HORIZONTAL = 0;
    static constexpr int K3SLIDERBAR_TYPE_VERTICAL = 1;

    K3SliderBar();

    double ratio() const { return m_fRatio; }
    // Clamped to 0 ... 1; the knob follows. No event.
    void setRatio(double fratio);
    int style() const { return mStyle; }
    void setStyle(int value) { mStyle = value; }
    // The knob's background.
    void setSliderBgImage(std::string_view url, std::string_view star);

    const std::shared_ptr<K3Button>& slider() const { return m_slider; }
    // 0 idle, 1 hovered, 2 pressed.
    int touchState() const { return mState; }
    void clone(const std::shared_ptr<K3Component>& tpl) override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3SliderBar>(); }

protected:
    void onTouch(rt::Event& event) override;
    bool isOwnPart(const K3Component& child) const override { return &child == m_slider.get(); }

private:
    double travel() const;
    // Puts the knob at v on the style's axis (clamped to 0 ... L) and takes the ratio from it.
    void placeKnob(double v);

    int mState = 0;
    int mStyle = K3SLIDERBAR_TYPE_HORIZONTAL;
    std::shared_ptr<K3Button> m_slider;
    double m_nowbtnX = 0;
    double m_nowbtnY = 0;
    double m_fRatio = 0;
};

}  // namespace component

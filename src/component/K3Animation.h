// A flip-book of textures from one atlas: the frames are the background names (setBgImage with
// a name and a frame list: "4" stands for "1,2,3,4", "1,3" names glow_1 and glow_3, "0" or ""
// the plain name). Each frame shows for at least delay ms; the animation loops, or with
// playOnce plays one pass, calls its completion function and ends stopped and hidden.
//
// It is driven by the stage timer service, or by its own "enterFrame" with
// UseNativeStageEnterFrame. Off the stage it pauses (both drivers detached) and resumes when
// added back, unless stop() ran meanwhile.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "component/K3Component.h"
#include "rt/Function.h"
#include "starling/display/Image.h"

namespace component {

class K3Animation : public K3Component {
public:
    // The most frames a plain count may ask for.
    static constexpr int kMaxFrames = 1024;

    K3Animation();

    void setBgImage(std::string_view bgname, std::string_view star = "", bool boautosize = false) override;
    // Starts a pass from the first frame (also while running).
    void start();
    void stop();
    // A given completion function replaces the stored one; none keeps it.
    void playOnce(bool v, const rt::Function& completeHandle = {});
    void restart() {}
    bool running() const { return _running; }
    int delay() const { return _delay; }
    void setDelay(int v) { _delay = v; }
    void setUseNativeStageEnterFrame(bool v);
    // The mask of the frame image, not of the component.
    void setMask(std::shared_ptr<starling::display::DisplayObject> mask);

    // The frame shown, "" when none.
    const std::string& nowFrameName() const { return m_sNowFrameName; }
    const std::shared_ptr<starling::display::Image>& image() const { return m_image; }

    void addtexture() override;
    void clone(const std::shared_ptr<K3Component>& tpl) override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3Animation>(); }
    void dispose() override;

private:
    void tick();
    void onAddedToStage();
    void onRemovedFromStage();
    // Attaches the driver the flag names and detaches the other.
    void attachDriver();
    void detachDrivers();
    void refill();

    bool _running = false;
    bool _UseNativeStageEnterFrame = false;
    int _delay = 0;
    bool _once = false;
    uint32_t m_nlasttime = 0;
    bool startTick_ = false;
    std::shared_ptr<starling::display::Image> m_image;
    rt::Function m_completeHandle;
    std::deque<std::string> m_nowframe;
    std::string m_sNowFrameName;
};

}  // namespace component

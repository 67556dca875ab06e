// The one notice label over the stage: a text on its background picture that fades in, floats
// upwards and fades out in 40 steps of 100 ms on the layer above the dialogs. A new notice
// replaces the shown one and starts the steps again. The texts given are also kept, newest
// last, for those who read what was announced.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Dialog.h"

namespace component {
class K3Label;
}
namespace starling::core {
class StageTimerData;
}
namespace starling::display {
class Image;
}

namespace ui::tipmsg {

class stagenoticelabel : public component::K3Dialog {
public:
    stagenoticelabel();

    // The label, made on first use and kept for the run.
    static const std::shared_ptr<stagenoticelabel>& getMe();

    static constexpr int kWidth = 346;
    static constexpr int kHeight = 33;
    static constexpr int kTop = 190;
    static constexpr int kSteps = 40;
    static constexpr int kStepMs = 100;
    static constexpr double kAlphaStep = 0.15;
    static constexpr const char* kTexture = "stag_label_1";

    // Shows the text (its names without their server tags) as the current notice.
    void setValue(const std::string& s);
    void setBgpng();
    void __onTimer(const std::shared_ptr<starling::core::StageTimerData>& e);
    static std::string getRealName(const std::string& name);

    std::shared_ptr<starling::display::Image> m_cImage;
    std::shared_ptr<component::K3Label> m_cText;
    double m_nAlpha = 0;

    // Each text given is noted on this trail channel (kept only while a test listens).
    static constexpr const char* kTrail = "notice";
};

}  // namespace ui::tipmsg

// A row of the main screen's buff list, made as a copy of the list's template panel: the buff's
// name, its description and, by the table row's "showtype", a count-down (1) or a number (2).
#pragma once

#include <memory>
#include <string>

#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Value.h"
#include "starling/utils/Countdown.h"

namespace ui {

class BuffListCell : public component::K3Panel {
public:
    static constexpr int RIGHT_GAP = 10;
    BuffListCell() = default;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<BuffListCell>(); }
    // Takes labels 394 (name), 395 (description) and 396 (time) once the row is a copy.
    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    // Shows the buff's table row: the name up to its first "_", the description as rich text,
    // and by "showtype" a count-down from seconds (1), value (2) or nothing; the time label is
    // visible for a "showtype" above 0.
    void setInfo(const rt::Value& config, double seconds, int value);
    // Stops the count-down, then disposes as every panel does.
    void dispose() override;
    // Hours (not limited to two digits), minutes and seconds, each at least two digits.
    static std::string formatTime(double seconds);

    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Label> m_cDesLabel;
    std::shared_ptr<component::K3Label> m_cTimeLabel;
    double m_residueTime = 0;
    starling::utils::Countdown m_countDown;

private:
    void showCountDown(double seconds);
    void onEnterFrame();
    void removeCountDown();
    // The time text, ending RIGHT_GAP pixels before the row's right edge.
    void setTimeOrResidue(const std::string& text);
};

}  // namespace ui

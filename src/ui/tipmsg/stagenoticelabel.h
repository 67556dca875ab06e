// The one notice label over the stage. Only its text is here so far: a new notice replaces the
// one shown. The label's picture, fading and floating join with the display of the dialogs;
// until then the notices shown are kept as data (text(), shown()).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Dialog.h"

namespace ui::tipmsg {

class stagenoticelabel : public component::K3Dialog {
public:
    stagenoticelabel() : K3Dialog("stagenoticelabel") {}
    std::string className() const override { return "ui.tipmsg::stagenoticelabel"; }

    // The single label, made on first use and never disposed.
    static std::shared_ptr<stagenoticelabel> getMe();

    // Shows s as the current notice.
    void setValue(const std::string& s);

    // The notice shown last ("" before the first).
    const std::string& text() const { return m_text; }
    // The latest notices, oldest first (at most kKept).
    const std::vector<std::string>& shown() const { return m_shown; }
    static constexpr size_t kKept = 64;

private:
    std::string m_text;
    std::vector<std::string> m_shown;
};

}  // namespace ui::tipmsg

// The alliance window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::alliance {

class allianceDialog : public component::SingletonDialog<allianceDialog> {
public:
    allianceDialog() : SingletonDialog("allianceDialog") {}
    // Whether the window shows its red dot (kept until the window's layout has one).
    void showRed(bool v) { m_boShowRed = v; }
    bool m_boShowRed = false;
};

}  // namespace ui::alliance

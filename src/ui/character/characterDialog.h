// The character panel. Only its existence and the redraw of its figure are here so far (the shell
// closes or hides it); its pages join with the character panel itself.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::character {

class characterDialog : public component::SingletonDialog<characterDialog> {
public:
    characterDialog() : SingletonDialog("hero") {}
    // Redraws the window's figure of the own character (the figure joins with the panel's
    // pages; the redraws are counted).
    void RefInsightImage() { ++m_nInsightRedraws; }
    int m_nInsightRedraws = 0;
};

}  // namespace ui::character

// The character panel. Only its existence, its skill page's slot and the redraw of its figure are
// here so far (the shell closes or hides it, the item messages refresh the page); its pages join
// with the character panel itself.
#pragma once

#include <memory>

#include "component/SingletonDialog.h"
#include "starling/utils/HashMap.h"
#include "ui/character/skillPanel.h"

namespace ui::character {

class characterDialog : public component::SingletonDialog<characterDialog> {
public:
    characterDialog() : SingletonDialog("hero") {}
    // Redraws the window's figure of the own character (the figure joins with the panel's
    // pages; the redraws are counted).
    void RefInsightImage() { ++m_nInsightRedraws; }
    int m_nInsightRedraws = 0;

    // The skill page, none until its tab is first built.
    std::shared_ptr<skillPanel> m_cSkillpanel;
    // The panel's skill map, emptied when the game is left.
    static inline const std::shared_ptr<starling::utils::HashMap> m_cMagicArr =
        std::make_shared<starling::utils::HashMap>();
};

}  // namespace ui::character

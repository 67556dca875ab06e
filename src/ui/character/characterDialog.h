// The character panel. Only its existence, its skill page's slot and the redraw of its figure are
// here so far (the shell closes or hides it, the item messages refresh the page); its pages join
// with the character panel itself.
#pragma once

#include <memory>

#include "MsgDefines/AvatarMsgs/AvatarBaseAbilityDecoder.h"
#include "StructDefines/stARpgAbility.h"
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

    // Stores the own character's attribute records for the window, whether or not it exists
    // (the window's attribute page reads them back in RefAbilityMsg).
    static void SetAbility(const std::shared_ptr<MsgDefines::AvatarMsgs::AvatarBaseAbilityDecoder>& baseability,
                           const std::shared_ptr<StructDefines::stARpgAbility>& ability) {
        m_baseability = baseability;
        m_ability = ability;
    }
    static inline std::shared_ptr<MsgDefines::AvatarMsgs::AvatarBaseAbilityDecoder> m_baseability;
    static inline std::shared_ptr<StructDefines::stARpgAbility> m_ability;
    // Redraws the attribute page from the stored records (the page joins with the panel's pages;
    // the redraws are counted).
    void RefAbilityMsg() { ++m_nAbilityRedraws; }
    int m_nAbilityRedraws = 0;

    // The skill page, none until its tab is first built.
    std::shared_ptr<skillPanel> m_cSkillpanel;
    // The panel's skill map, emptied when the game is left.
    static inline const std::shared_ptr<starling::utils::HashMap> m_cMagicArr =
        std::make_shared<starling::utils::HashMap>();
};

}  // namespace ui::character

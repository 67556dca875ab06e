// The character panel. Only its existence, its skill page's slot, the redraw of its figure and the
// player's skill model are here so far (the shell closes or hides it, the item messages refresh
// the page, the skill messages keep the model); its pages join with the character panel itself.
#pragma once

#include <memory>

#include "component/SingletonDialog.h"
#include "starling/utils/HashMap.h"
#include "ui/character/skillPanel.h"

namespace ui::skill::StructDef {
class stSkillLvl;
}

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

    // ---- the skill model ----
    // What lies on each row of the skill bar, by row: the player's skill record itself (the same
    // object as in m_cMagicArr) or an item's base record. Emptied when the game is left.
    static inline const std::shared_ptr<starling::utils::HashMap> m_cShortMagicArr =
        std::make_shared<starling::utils::HashMap>();
    // Adds a copy of the skill record to m_cMagicArr under its skill id (the received record
    // goes with its message); fromList is true for the whole list.
    static void addMagic(const std::shared_ptr<skill::StructDef::stSkillLvl>& skill, bool fromList);
    // Merges an added or changed skill: a skill the player has takes the received values in
    // its own record (which the skill bar and the auto-casting set share); a new one is added.
    static void alterMagic(const std::shared_ptr<skill::StructDef::stSkillLvl>& skill);
    // The player's record of a skill, or none.
    static std::shared_ptr<skill::StructDef::stSkillLvl> magicOf(int skillid);
};

}  // namespace ui::character

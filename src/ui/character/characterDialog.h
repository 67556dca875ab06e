// The character panel. Only its existence, its skill page's slot, the redraw of its figure and the
// player's skill model are here so far (the shell closes or hides it, the item messages refresh
// the page, the skill messages keep the model); its pages join with the character panel itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MsgDefines/AvatarMsgs/AvatarBaseAbilityDecoder.h"
#include "StructDefines/stARpgAbility.h"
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

    // ---- the own character's level and look ----
    // The level shown in the window's title (the title joins with the panel's pages).
    void setLevel(int level) { m_nShownLevel = level; }
    int m_nShownLevel = 0;
    // After a change of the character's look: the divine-equipment icon, the HP and MP lines,
    // the inner-power bar and the attribute page are redrawn, in that order (the pages join
    // with the panel; the redraws are listed by name).
    void showshenicon() {
        m_featureRedraws.clear();  // one look change's redraws are kept
        m_featureRedraws.push_back("showshenicon");
    }
    void changehpmp() { m_featureRedraws.push_back("changehpmp"); }
    void setNeigongBar() { m_featureRedraws.push_back("setNeigongBar"); }
    void initProterties() { m_featureRedraws.push_back("initProterties"); }
    std::vector<std::string> m_featureRedraws;
    // The worn equipment by slot and the property rows of the attribute page, emptied when the
    // game is left.
    static const std::shared_ptr<starling::utils::HashMap>& getEquipArr() { return m_cEquipArr; }
    static inline const std::shared_ptr<starling::utils::HashMap> m_cProperHashmap =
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

private:
    static inline const std::shared_ptr<starling::utils::HashMap> m_cEquipArr =
        std::make_shared<starling::utils::HashMap>();
};

}  // namespace ui::character

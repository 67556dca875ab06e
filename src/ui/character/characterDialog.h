// The character panel and, in its statics, the model of the own character: the worn equipment,
// the strengthen level of each body part, the attribute lines, the learned skills and the skill
// bar's rows, and the HP/MP figures the panel shows. The model lives as long as the process,
// whether or not the panel exists. Of the panel only its existence, its skill page's slot and the
// redraws the model asks for are here so far; its pages join with the character panel itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MsgDefines/AvatarMsgs/AvatarBaseAbilityDecoder.h"
#include "StructDefines/stARpgAbility.h"
#include "component/RecentList.h"
#include "component/SingletonDialog.h"
#include "starling/utils/HashMap.h"
#include "ui/character/skillPanel.h"
#include "ui/item/itemboxContainerPanel.h"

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

    // An attribute update: the records are kept for the panel (its attribute page reads them back
    // in RefAbilityMsg); while the panel is shown the attribute lines take the new values (made
    // first when there are none) and the page is rebuilt; in every case the HUD's fight figure
    // shows the attack of the main player's job.
    static void SetAbility(const std::shared_ptr<MsgDefines::AvatarMsgs::AvatarBaseAbilityDecoder>& baseability,
                           const std::shared_ptr<StructDefines::stARpgAbility>& ability);
    static inline std::shared_ptr<MsgDefines::AvatarMsgs::AvatarBaseAbilityDecoder> m_baseability;
    static inline std::shared_ptr<StructDefines::stARpgAbility> m_ability;
    // Sets the value of the attribute line of the name; a name that is no line is ignored.
    static void setAbMsg(const std::string& name, int value, int percentum = 0);
    // Redraws the attribute page from the stored records (the page joins with the panel's pages;
    // the redraws are counted).
    void RefAbilityMsg() { ++m_nAbilityRedraws; }
    int m_nAbilityRedraws = 0;

    // Selects the tab of that index and opens the skill page's short-cut setting (the tabs and
    // the setting join with the panel's pages; what was asked is kept).
    void setTabSelect(int index) { m_nTabSelected = index; }
    void quickSetOpen() { ++m_nQuickSetOpens; }
    int m_nTabSelected = -1;
    int m_nQuickSetOpens = 0;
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
    // The attribute lines by name (AbilityStruct), emptied when the game is left.
    static inline const std::shared_ptr<starling::utils::HashMap> m_cProperHashmap =
        std::make_shared<starling::utils::HashMap>();
    // The HP, highest HP, MP and highest MP as last given to the main screen.
    static inline int showhpValue = 0;
    static inline int showMaxhpValue = 0;
    static inline int showMpValue = 0;
    static inline int showMaxMpValue = 0;
    // The figure images of the paper doll.
    static constexpr int SHOW_WIDTH = 768;
    static constexpr int SHOW_HEIGHT = 512;
    static constexpr double SHOW_SCALE = 1.5;

    // ---- the worn equipment ----
    // Every worn item by its id text: the model's own copies. Emptied when the game is left.
    static inline const std::shared_ptr<item::itemboxContainerPanel> m_cEquipArr =
        std::make_shared<item::itemboxContainerPanel>(item::itemboxContainerPanel::TYPE_EQUIP);
    static const std::shared_ptr<item::itemboxContainerPanel>& getEquipArr() { return m_cEquipArr; }
    // Files a copy of the record (with an item base) and hands the record to the better-
    // equipment check of worn items; answers the copy, filed or not.
    static std::shared_ptr<StructDefines::stItem> addItem(const std::shared_ptr<StructDefines::stItem>& st);
    // Removes the worn item with the record's id (location is not read).
    static void delItem(const std::shared_ptr<StructDefines::stItem>& st, int location = -1);
    static std::shared_ptr<StructDefines::stItem> getstItem(const std::string& i64id);
    // The first worn item with an item base on the body part index, or none.
    static std::shared_ptr<StructDefines::stItem> getIndexstItem(int index);
    // The first worn item whose item base has the sub-type, or none.
    static std::shared_ptr<StructDefines::stItem> getEquipSuptype(int subtype);
    // Redraws the equipment box of the body part, or every box for -1 (recorded until the
    // boxes join with the panel).
    void RefEquip(int index) { component::keepRecent(m_equipRedraws, index); }
    std::vector<int> m_equipRedraws;

    // ---- strengthening ----
    // The strengthen level of each body part 0 to 9 (strengthstruct), made on the first set.
    static inline const std::shared_ptr<starling::utils::HashMap> m_cStrengthLvHm =
        std::make_shared<starling::utils::HashMap>();
    // The current strengthen property of each equipment sub-type, filled by the panel's replies.
    static inline const std::shared_ptr<starling::utils::HashMap> m_cNowStrengHashmap =
        std::make_shared<starling::utils::HashMap>();
    static const std::shared_ptr<starling::utils::HashMap>& getStrengthHashmap() { return m_cStrengthLvHm; }
    // Sets the level of a body part 0 to 9 (the ten parts are made at level 0 first when there
    // are none); other parts are ignored.
    static void setStrengthLevel(int part, int lv);

    // ---- the skill model ----
    // What lies on each row of the skill bar, by row: the player's skill record itself (the same
    // object as in m_cMagicArr) or an item's base record. Emptied when the game is left.
    static inline const std::shared_ptr<starling::utils::HashMap> m_cShortMagicArr =
        std::make_shared<starling::utils::HashMap>();
    // The full skill list: a copy of the record under its skill id (the received record goes
    // with its message), also in the main player's auto-cast set when it is cast continuously;
    // skill 2006 is ignored. fromList is not read.
    static void addMagic(const std::shared_ptr<skill::StructDef::stSkillLvl>& skill, bool fromList = false);
    // A learned or changed skill (2006, 1020, 2020 and 3020 are ignored): a skill the player has
    // takes the received values in its own record (which the skill bar and the auto-cast set
    // share); a new one is stored, announced on the HUD and put on the first row of the skill
    // bar no skill holds (the request is sent; with every row holding a skill it stays off the
    // bar). The HUD then rebuilds its skill buttons.
    static void alterMagic(const std::shared_ptr<skill::StructDef::stSkillLvl>& skill);
    // The player's record of a skill, or none.
    static std::shared_ptr<skill::StructDef::stSkillLvl> magicOf(int skillid);
};

}  // namespace ui::character

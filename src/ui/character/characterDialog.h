// The character panel and, in its statics, the model of the own character: the worn equipment,
// the strengthen level of each body part, the attribute lines, the learned skills and the skill
// bar's rows, and the HP/MP figures the panel shows. The model lives as long as the process,
// whether or not the panel exists. The panel (layout "hero") shows the 25 equipment boxes, the
// three-layer figure, the bars, the attribute list and the fight figure, and hosts the pages on
// its tab strip; the skill page is made on its tab's first selection, the other pages belong to
// their own windows. Server replies arrive at OnScriptMsg by reply number.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MsgDefines/AvatarMsgs/AvatarBaseAbilityDecoder.h"
#include "StructDefines/stARpgAbility.h"
#include "component/PendingReplies.h"
#include "component/RecentList.h"
#include "component/SingletonDialog.h"
#include "starling/utils/HashMap.h"
#include "ui/character/AbilityStruct.h"
#include "ui/character/lunhuiPanel.h"
#include "ui/character/neigongPanel.h"
#include "ui/character/revivepanel.h"
#include "ui/character/skillPanel.h"
#include "ui/character/wuhunpanel.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui::skill::StructDef {
class stSkillLvl;
}
namespace ui {
class InsightFigure;
}
namespace ui::item {
class itembox;
}
namespace starling::display {
class Sprite;
}
namespace component {
class K3Panel;
}

namespace ui::character {

class characterDialog : public component::SingletonDialog<characterDialog> {
public:
    // Built from the layout "hero" when it is there; without it (a session without screens) the
    // dialog stays an empty window and its redraws only count.
    characterDialog();

    // ---- the panel ----
    void LoadokInit() override;
    void setVisible(bool value) override;
    void onClose() override;
    void ClosethisDialog();
    void dispose() override;
    bool laidOut() const { return laidOut_; }

    // Redraws the figure from the main player's look (wing, dress, weapon); counted.
    void RefInsightImage();
    int m_nInsightRedraws = 0;
    // Places the figure's three images in panel 194.
    void Tempscan();
    std::shared_ptr<InsightFigure> m_figure;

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
    // Refreshes the shown values without rebuilding the list (counted).
    void RefAbilityMsg();
    int m_nAbilityRedraws = 0;
    // The list cell of the name shows the value in its text (child 2); no cell: nothing.
    void changeProterties(const std::string& name, const std::string& value);
    // The caption of an attribute line.
    static std::string setspWord(const std::string& str);
    // The attribute lines in their order (nIndex ascending, stable).
    static std::vector<std::shared_ptr<AbilityStruct>> sortedLines();
    int fightNumber = 0;
    void setFightImage();

    // ---- tabs and pages ----
    void setTabSelect(int index);
    void quickSetOpen();
    const std::shared_ptr<skillPanel>& getSkillPanel() const { return m_cSkillpanel; }
    int m_nTabSelected = -1;
    int m_nQuickSetOpens = 0;
    // The skill page, none until its tab is first built.
    std::shared_ptr<skillPanel> m_cSkillpanel;
    // The inner power page, none until its tab is first built.
    std::shared_ptr<neigongPanel> m_cNeigong;
    // The rebirth page, none until its tab is first built.
    std::shared_ptr<revivepanel> m_cRevive;
    // The reincarnation page, none until its tab is first built.
    std::shared_ptr<lunhuiPanel> m_cLunhuipanel;
    // The martial soul page, none until its tab is first built.
    std::shared_ptr<wuhunpanel> m_cWuhunpanel;
    // Stores one soul's figures (replies 21 to 24) and, once a soul has reported, refreshes the
    // page and asks for the red dots.
    void wuhunshow(int type, int lvl, double exp, double needexp, double totalexp);
    // A test may stand in for the martial soul page by setting hasWuhunPage (then its replies are
    // no longer held).
    bool hasWuhunPage = false;
    // Replays the held replies of the tab's page (oldest first).
    void replayHeld(int tabidx);
    // Replies held for the martial soul page (tab 5), at most one per reply number, in the order of
    // their last arrival; dropped when the panel closes.
    component::PendingReplies<std::vector<std::string>> MsgBuff;
    // The replies handed to the stand-in martial soul page, in order.
    std::vector<std::string> m_wuhunReplies;

    // ---- server replies and the quick-buy row ----
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void showMallitems();
    int coststr1 = 1;
    int coststr2 = 1;
    // The quick-buy cells of rows 29 and 30.
    std::vector<std::shared_ptr<item::itembox>> m_mallCells;
    // The panel's skill map, emptied when the game is left.
    static inline const std::shared_ptr<starling::utils::HashMap> m_cMagicArr =
        std::make_shared<starling::utils::HashMap>();

    // ---- the own character's level and look ----
    // Label 176: the main player's level and its unit (the argument is kept only).
    void setLevel(int level);
    int m_nShownLevel = 0;
    // After a change of the character's look: the divine-equipment icon, the HP and MP lines,
    // the inner-power bar and the attribute page are redrawn, in that order (the pages join
    // with the panel; the redraws are listed by name).
    void showshenicon();
    void changehpmp();
    void setNeigongBar();
    // Rebuilds the attribute list from the lines.
    void initProterties();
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
    // Shows every worn item in its box; a part other than -1 is first cleared to its placeholder.
    void RefEquip(int index = -1);
    std::vector<int> m_equipRedraws;
    void wearImage(const std::shared_ptr<StructDefines::stItem>& st);
    std::shared_ptr<item::itembox> getPartitembox(int index) const;
    // The 25 equipment boxes in creation order.
    std::vector<std::shared_ptr<item::itembox>> itemboxArr;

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

private:
    void onTabComponentCreated(rt::Event& e);
    void __onselect(rt::Event& e);
    void onZSInvalid(rt::Event& e);
    void onLHInvalid(rt::Event& e);
    void onWHInvalid(rt::Event& e);
    void onDown(rt::Event& e);
    void onAtlasLoaded(rt::Event& e);
    void onbuyone1(rt::Event& e);
    void onbuyone2(rt::Event& e);
    // Reply 99: the tab markers at once, and the martial soul part handed on or held.
    void markersOf(const std::vector<std::string>& codes);
    void hold(const std::vector<std::string>& arr, int number);
    bool laidOut_ = false;
    std::shared_ptr<starling::display::Sprite> m_cFightNumber;
    std::shared_ptr<component::K3Panel> shenIcon1;
    std::shared_ptr<component::K3Panel> shenIcon2;
};

}  // namespace ui::character

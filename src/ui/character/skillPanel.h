// The skill page of the character panel and its short-cut wheel: eight slots on an ellipse round
// the wheel's background; a picked skill or item lights the free slots, and a touch on a lit slot
// puts the pick there at once and asks the server to set that row. A refused change is put back
// from the confirmed rows (redrawSlot). Made from the page's layout panel; a page made without one
// (a session without screens) has no slots and only keeps what the messages asked of it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "rt/Object.h"
#include "ui/character/SkillCell.h"
#include "ui/character/SkillSetSlot.h"
#include "ui/character/item_itemcell.h"
#include "ui/character/skill_itemCell.h"

namespace magicsystem {
class stMagicBase;
}

namespace ui::character {

class skillPanel : public component::K3Panel {
public:
    static constexpr int CELL_HEIGHT = 112;
    static constexpr int SLOT_MAX = 8;
    static constexpr double SLOT_ANGLE = 45.0;
    static constexpr double SLOT_OFFSET = 22.5;
    static constexpr int TYPE_NORMAL = 1;
    static constexpr int TYPE_SET = 2;
    static constexpr int kCleanAllGapMs = 2000;

    skillPanel() = default;
    // The page over its layout panel (the skill tab's page).
    static std::shared_ptr<skillPanel> make(const std::shared_ptr<component::K3Panel>& templte);

    // Refreshes the item grid from the bag's counts, then the skill rows (counted).
    void freshItem();
    int m_nItemFreshes = 0;
    // Places and refreshes the skill rows and their icons; the detail shows the first row.
    void setSkillInfo();
    // Icon i shown exactly when row i is open at the player's level.
    void freshskill();
    void onSkillDetail(SkillCell& row);
    void setSkilldDetailed(int skillId, int level);
    // The next empty frame of the item grid (made when the pool is used up).
    std::shared_ptr<component::K3Panel> getItemBg();

    std::vector<std::shared_ptr<SkillCell>> m_skillCells;
    std::vector<std::shared_ptr<skill_itemCell>> m_skillitems;
    std::vector<std::shared_ptr<item_itemcell>> m_skillitemss;
    std::vector<std::string> itemLsts;
    std::vector<std::shared_ptr<component::K3Panel>> ibgs;
    size_t ibgindex = 0;
    SkillCell* m_cccskill = nullptr;
    std::shared_ptr<component::K3Component> m_cTouchSheet;
    std::shared_ptr<component::K3Component> m_cTouchSheet_item;
    std::shared_ptr<component::K3Component> m_cTouchSheet_skill;
    std::shared_ptr<component::K3Label> nowNamelabel, nowLvlabel, nowDislabel;
    std::shared_ptr<component::K3Label> nextNamelabel, nextLvlabel, nextDislabel;
    std::shared_ptr<component::K3Panel> m_cSkillTop;

    // Shows the key on the slot of a bar row, sending nothing (a row past the slots, an empty
    // key or one naming neither an item nor a skill: nothing). The keys asked for are also kept by row.
    void freshSlot(int row, const std::string& text);
    // Empties the slot of the row when it holds an item (sending the delete request).
    void delItem(int row);
    // Shows the row as the confirmed short-cut rows hold it, sending nothing.
    void redrawSlot(int row);
    std::map<int, std::string> m_slots;

    // ---- the set face ----
    void setQuickP();
    void __onUpData(rt::Event* e = nullptr);
    void __onClosesetpanel(rt::Event* e = nullptr);
    // A pick: the chosen skill icon or item cell.
    void onSkillCell(skill_itemCell& icon);
    void onSkillCell2(item_itemcell& cell);
    void restCurCell();
    void setSelAllSltos(bool b);
    void onSetSlot(SkillSetSlot& slot);
    void onSkillClean(rt::Event* e = nullptr);
    // Whether the item grid (not the skill icons) is shown.
    bool itempType = false;
    int m_iCurType = TYPE_NORMAL;
    double loop = -1e18;
    skill_itemCell* m_cCurSkillCell = nullptr;
    item_itemcell* m_itemSkillCell = nullptr;
    std::vector<std::shared_ptr<SkillSetSlot>> m_skillSlots;

    std::shared_ptr<component::K3Panel> templte;
    std::shared_ptr<component::K3Panel> m_cNormalPanel;
    std::shared_ptr<component::K3Panel> m_cSetpanel;
    std::shared_ptr<component::K3Panel> m_cTurntable;

    void dispose() override;

private:
    void init();
    void initSkillCells();
    void initSkillSlots();
    void resetSlot(const std::string& key);
    void onUpDataBtn(rt::Event& e) { __onUpData(&e); }
    void onBackBtn(rt::Event& e) { __onClosesetpanel(&e); }
    void onCleanBtn(rt::Event& e) { onSkillClean(&e); }
    void onSkillsTab(rt::Event& e);
    void onItemsTab(rt::Event& e);
    // The key a row holds in the confirmed short-cut rows ("" for none).
    static std::string confirmedKey(int row);
};

}  // namespace ui::character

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

namespace component {
class K3Label;
}
namespace starling::display {
class Image;
}
namespace StructDefines {
class stItemBase;
}

namespace ui::character {

// One short-cut row on the wheel.
class SkillSetSlot : public component::K3Panel {
public:
    // Made from the set face's slot template (panel 183) as slot n (1 to 8).
    static std::shared_ptr<SkillSetSlot> make(const std::shared_ptr<component::K3Component>& tpl, int n);

    double radiusX() const { return m_nRadiusX; }
    double radiusY() const { return m_nRadiusY; }
    // "skill_<id>" or "item_<id>".
    std::string getSkillId() const { return m_nSkillType + "_" + std::to_string(m_nSkillID); }
    // Shows the key's skill or item (another type: nothing), sending nothing.
    void setInfo(const std::string& key);
    void setTouchHandler(std::function<void(SkillSetSlot&)> f) { m_fTouchHandler = std::move(f); }
    void setHighlight(bool b);
    // Shows the key and asks the server to set the row.
    void setAddshort(const std::string& key);
    // Asks the server to delete the row's short-cut (what the slot holds), then empties the slot.
    void setDelshort();
    // Empties the slot without a request.
    void clearShown();

    std::shared_ptr<component::K3Panel> skillpanel;
    std::shared_ptr<component::K3Label> indexLabel;
    int m_nIndex = 1;
    int m_nSkillID = 0;
    std::string m_nSkillType = "skill";
    std::shared_ptr<StructDefines::stItemBase> m_cItem;
    std::shared_ptr<starling::display::Image> m_cItemIcon;
    double m_nRadiusX = 0;
    double m_nRadiusY = 0;
    bool m_bIsHigh = false;
    int cur_iconid = -100;

private:
    void __onTouch(rt::Event& e);
    std::function<void(SkillSetSlot&)> m_fTouchHandler;
};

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

    // Refreshes the page's item cells and their counts from the bag (counted).
    void freshItem() { ++m_nItemFreshes; }
    int m_nItemFreshes = 0;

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
    // A pick: the key of the chosen skill icon or item cell ("" drops it).
    void onSkillCell(const std::string& key);
    void onSkillCell2(const std::string& key);
    void restCurCell();
    void setSelAllSltos(bool b);
    void onSetSlot(SkillSetSlot& slot);
    void onSkillClean(rt::Event* e = nullptr);
    // Whether the item grid (not the skill icons) is shown.
    bool itempType = false;
    int m_iCurType = TYPE_NORMAL;
    double loop = -1e18;
    std::string m_curSkillKey;
    std::string m_curItemKey;
    std::vector<std::shared_ptr<SkillSetSlot>> m_skillSlots;

    std::shared_ptr<component::K3Panel> templte;
    std::shared_ptr<component::K3Panel> m_cNormalPanel;
    std::shared_ptr<component::K3Panel> m_cSetpanel;
    std::shared_ptr<component::K3Panel> m_cTurntable;

    void dispose() override;

private:
    void init();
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

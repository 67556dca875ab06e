// One reward row of the opening-celebration window's general pages: a copy of the row template
// (24) with the name (label 26 on panel 25), the items (panel 27, scaled 0.8, 78 apart), the
// claimed or bought stamp (panel 28), the claim or buy button (29) and the "cannot" label (40).
// States: 0 claimable or buyable, 1 stamped, 2 the label; any other value leaves the button
// untouchable and without text. A new row keeps the template's look until its first state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::active {

class YunCbGeneralCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0, STATE_GOT = 1, STATE_CANT = 2;
    static constexpr int SMALL_WIDTH = 244, CHANGE_GAP = 30, ITEM_WIDTH = 66, GAP_HORIZONTAL = 12;
    static constexpr double ITEM_SCALE = 0.8;
    static constexpr size_t AWARD_BEGIN = 4;
    // Ids inside the row template.
    static constexpr int kNamePanel = 25, kNameLabel = 26, kItemPanel = 27, kGotPanel = 28, kBtn = 29,
                         kCantLabel = 40;

    explicit YunCbGeneralCell(const std::shared_ptr<component::K3Component>& tpl);

    // The reward's 1-based place and its fields (key, kind, open day, name, items...).
    void setInfo(int index, const std::vector<std::string>& data);
    // Called with this row when its button is tapped.
    void setOnTouched(const rt::Function& onTouch) { m_fOnTouched = onTouch; }
    void setState(int state);
    int getState() const { return m_state; }
    int getIndex() const { return m_index; }
    std::string getKey() const;
    std::string getOpenDay() const;
    void onTouched(rt::Event& e);
    void dispose() override;

    int m_index = -1;
    int m_state = STATE_CANT;
    std::vector<std::string> m_data;
    std::shared_ptr<component::K3Button> m_cBtn;
    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Panel> m_cNamePanel;
    std::shared_ptr<component::K3Panel> m_cItemPanel;
    std::shared_ptr<component::K3Panel> m_cgotPanel;
    std::shared_ptr<component::K3Label> m_cCantLabel;
    std::vector<std::shared_ptr<item::itembox>> m_items;
    rt::Function m_fOnTouched;

private:
    bool m_filled = false;
    std::string field(size_t i) const { return i < m_data.size() ? m_data[i] : std::string(); }
    void setName();
    void initItems();
    void removeItems();
};

}  // namespace ui::active

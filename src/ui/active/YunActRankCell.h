// One place row of an event window's rank list, a copy of the window's row template: the place
// number, the place's award items, the holder's name and the same three states as a gift row.
// The name is the player's own text: it is escaped before it enters the label's rich text, so
// markup in a name shows as written; "null" (nobody holds the place) shows the text "system"
// 242. A tap on the claim button calls the window's claim handler with the row.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::active {

class YunActRankCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_CANT = 1;
    static constexpr int STATE_GOT = 2;
    static constexpr int ITEM_GAP = 22;
    static constexpr double kItemPitch = 105;
    // Ids inside the row template.
    struct ComTbl {
        int rank = 0;
        int name = 0;
        int panel = 0;
        int getBtn = 0;
        int gotLabel = 0;
        int cantLabel = 0;
    };

    explicit YunActRankCell(const std::shared_ptr<component::K3Component>& tpl);

    void setComTbl(const ComTbl& tbl);
    // The row text "<place>-<id>=<count>=<binding>-..." and the claim handler (may be empty).
    void setInfo(const std::string& data, const rt::Function& handler);
    void showInfo(const std::string& data);
    // "<x>=<state>=<name>" (the name is the rest, "=" included); no state part reads 0, no name
    // part gives an empty name.
    void setState(const std::string& text);
    int getIndex() const { return m_iIndex; }
    void onGet(rt::Event& e);
    void dispose() override;

    int m_iIndex = -1;
    std::shared_ptr<component::K3Button> m_cGetBtn;
    std::shared_ptr<component::K3Panel> m_cAwardPanel;
    std::shared_ptr<component::K3Label> m_cRank;
    std::shared_ptr<component::K3Label> m_cName;
    std::shared_ptr<component::K3Label> m_cGotLabel;
    std::shared_ptr<component::K3Label> m_cCantLabel;
    rt::Function m_fGetHandler;

private:
    // The row text whose items the award panel shows.
    std::string m_sShown;
};

}  // namespace ui::active

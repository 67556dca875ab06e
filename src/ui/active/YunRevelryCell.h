// One tier of the revelry page's score ladder: a copy of the tier template with the reward item,
// the tier's required score, a line on to the next tier (none on the last) and a cover over the
// cell. The cover is shown only while the tier is claimable; it then blinks (its alpha sweeps
// between 0 and 1 in steps of ALPHA_OFFSET, one step a frame, as a function of the stage timer
// service bound weakly to the cell) and a tap on it calls the window's handler with the cell.
// Hiding the cover or disposing the cell stops the blink.
//
// The tier text is "<required score>-<item id>=<count>=<binding>"; missing or non-numeric
// fields read as 0.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"

namespace component {
class K3Label;
}
namespace ui::item {
class itembox;
}

namespace ui::active {

class YunRevelryCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0, STATE_CANT = 1, STATE_GOT = 2;
    static constexpr double ALPHA_OFFSET = 0.08;
    // Ids inside the tier template.
    struct ComTbl {
        int item = 0;
        int cover = 0;
        int line = 0;
        int score = 0;
    };

    explicit YunRevelryCell(const std::shared_ptr<component::K3Component>& tpl = nullptr);
    ~YunRevelryCell() override;

    void setComTbl(const ComTbl& tbl, bool isLast = false);
    void setInfo(const std::string& info, int index, const rt::Function& getHandler);
    void setState(int state);
    int getScore() const { return m_iScore; }
    int getIndex() const { return m_iIndex; }
    void onGet(rt::Event& e);
    void onEnterFrame();
    void removeBtnFrame();
    // Whether the cover blinks now.
    bool blinking() const;
    void dispose() override;

    std::shared_ptr<component::K3Panel> m_cItemPanel;
    std::shared_ptr<component::K3Panel> m_cCoverPanel;
    std::shared_ptr<component::K3Panel> m_cLinePanel;
    std::shared_ptr<component::K3Label> m_cScoreLabel;
    rt::Function m_fGetHandler;
    int m_iScore = 0;
    int m_iIndex = -1;
    std::shared_ptr<item::itembox> m_cItem;
    double m_nAlpha = 0;
    bool m_isAdd = true;
};

}  // namespace ui::active

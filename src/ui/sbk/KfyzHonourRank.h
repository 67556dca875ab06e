// A row of the battle hall's honour ladder: a copy of the row template (rank button 145,
// separator line 104) showing one row of the honour-rank table. The rank image takes the row's
// `op` picture at its `width` x `height`, centred in the cell. Holding the image shows the
// rank's property text for the main player's job in the hall's pop-up; lifting the finger
// hides it.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Value.h"

namespace rt {
class Event;
}
namespace component {
class K3Button;
}

namespace ui::sbk {

class KfyzHonourRank : public component::K3Panel {
public:
    static constexpr int kRankBtn = 145;
    static constexpr int kLine = 104;

    explicit KfyzHonourRank(const std::shared_ptr<component::K3Component>& panel = nullptr);

    // Shows the row; a null row changes nothing.
    void setInfo(const rt::Value& tbl);
    void showLine(bool isShow);
    // The row's property text for the main player's job ("" without a row or column).
    std::string getPro() const;
    std::shared_ptr<component::K3Component> newInstance() const override;

    std::shared_ptr<component::K3Button> m_cBtn;
    std::shared_ptr<component::K3Panel> m_cLine;
    rt::Value m_tbl;

private:
    void _onTouch(rt::Event& event);
};

}  // namespace ui::sbk

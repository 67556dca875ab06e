// One prize rank of the open-server window's consume snatch page (places 1, 2, 3, 4-5, 6-10),
// made from the window's template: the rank badge, the winner's name (without its server tag;
// "null" shows the no-winner text, no name hides the label and centres the badge), the awards and
// the claim button or claimed mark. The claim asks "xiaofeipazmo_sys" with
// "yunOpenserDialog`9,<period>,<rank index>", the period being the one the open window shows; with
// no window open nothing is sent.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"

namespace rt {
class Event;
}
namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::active {

class YunConsumeSnatchCell : public component::K3Panel {
public:
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_CANT = 1;
    static constexpr int STATE_GOT = 2;
    static constexpr uint32_t COLOR_ENABLE = 0xffffcc;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    static constexpr int ITEM_GAP = 18;
    static constexpr int kAwardPitch = 101;
    // The badge text of each rank index.
    static const std::map<std::string, std::string>& RANK_TBL();

    explicit YunConsumeSnatchCell(const std::shared_ptr<component::K3Component>& panel);

    // "<rank index>-<item>-<item>...".
    void setInfo(const std::string& str);
    // "<rank index>=<state>[=<name>]"; another rank's text is ignored.
    void setState(const std::string& str);
    void initAwards(const std::vector<std::string>& info);
    void clearAwards();
    void onGotBtn(rt::Event& e);
    static std::string getRealName(const std::string& name);
    void dispose() override;

    int index() const { return m_iIndex; }
    const std::vector<std::shared_ptr<item::itembox>>& awards() const { return m_awardsItems; }

    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Panel> m_cAwardPanel;
    std::shared_ptr<component::K3Label> m_cGotLabel;
    std::shared_ptr<component::K3Button> m_cGotBtn;
    std::shared_ptr<component::K3Panel> m_cRankPanel;
    std::shared_ptr<component::K3Label> m_cRankLabel;
    double m_nRankY = 0;
    double m_nRankCenterY = 0;
    std::string m_sNoPeople;

private:
    std::vector<std::shared_ptr<item::itembox>> m_awardsItems;
    int m_iIndex = -1;
};

}  // namespace ui::active

// A member row of the battle hall's team view: a copy of the row template (name 55, job 56, fight
// value 57, ready state 58, button 59) showing one member of the battle team. Offline members are
// greyed; the ready state is green for a ready member online. The one button leaves the battle
// team on the player's own row and, on the master's screen, dismisses the member of every other
// row (0x2C0E with btType OUT_SELF or OUT_MASTER); it is refused with "kfsbk" 20 while the team
// matches. A row where neither applies has no button, also after an earlier fill gave it one.
//
// The row copies what it shows: it keeps no reference to the received record.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace rt {
class Event;
}
namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace ui::sbk::MsgDef {
class stSingleMinGuildMemberInfo;
}

namespace ui::sbk {

class KfyzTeamMember : public component::K3Panel {
public:
    static constexpr int STATE_READY = 1;
    static constexpr int STATE_NORMAL = 0;
    static constexpr uint32_t COLOR_ENABLE = 0xEADF9D;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    static constexpr uint32_t COLOR_GREEN = 0x74E60E;
    static constexpr int OUT_SELF = 0;
    static constexpr int OUT_MASTER = 1;

    // Controls of the row template.
    static constexpr int kName = 55;
    static constexpr int kJob = 56;
    static constexpr int kFight = 57;
    static constexpr int kState = 58;
    static constexpr int kBtn = 59;

    // A copy of the template, hidden, its button hidden.
    explicit KfyzTeamMember(const std::shared_ptr<component::K3Component>& panel = nullptr);

    // Fills the row from one member record (stSingleMinGuildMemberInfo) of the battle team whose
    // master is masterName; a null record changes nothing.
    void setInfo(const std::shared_ptr<MsgDef::stSingleMinGuildMemberInfo>& info, const std::string& masterName);
    // Empties the labels and the names, hides the button.
    void reset();
    bool isReady() const { return m_iState == STATE_READY; }
    const std::string& getName() const { return m_sCurName; }
    void onHandle(rt::Event& e);

    int m_iOut = OUT_SELF;
    int m_iState = STATE_NORMAL;
    std::shared_ptr<component::K3Label> m_cName;
    std::shared_ptr<component::K3Label> m_cJob;
    std::shared_ptr<component::K3Label> m_cFight;
    std::shared_ptr<component::K3Label> m_cStateL;
    std::shared_ptr<component::K3Button> m_cBtn;
    std::string m_sMasterName;
    std::string m_sCurName;
};

}  // namespace ui::sbk

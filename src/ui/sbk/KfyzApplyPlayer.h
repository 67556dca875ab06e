// One join request of the master's request window: a copy of the row template (name 19, job 20,
// fight value 21, refuse 22, agree 23). An answer goes out only while the battle hall knows its
// team's and master's names (0x2C08 with the request's index: 0 for a single answer, the row's
// place counted from 1 for refuse-all); the row itself changes only when the page comes again.
//
// The row copies what it shows: it keeps no reference to the received record. Names are plain
// label text.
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
class szAskJoinMinUserInfo;
}

namespace ui::sbk {

class KfyzApplyPlayer : public component::K3Panel {
public:
    // Controls of the row template.
    static constexpr int kName = 19;
    static constexpr int kJob = 20;
    static constexpr int kFight = 21;
    static constexpr int kRefuse = 22;
    static constexpr int kAgree = 23;

    // A copy of the template, hidden.
    explicit KfyzApplyPlayer(const std::shared_ptr<component::K3Component>& panel = nullptr);

    // Fills the row from one applicant; a null record changes nothing.
    void setInfo(const std::shared_ptr<MsgDef::szAskJoinMinUserInfo>& info);
    // Empties the labels and the name.
    void reset();
    // Agree (23) or refuse (22) this request alone.
    void onHandle(rt::Event& e);
    // Answers the request (0x2C08) with index as btIndex, when the hall knows its names.
    void handle(bool isAgree, int index);
    const std::string& getName() const { return m_sName; }

    std::shared_ptr<component::K3Label> m_cName;
    std::shared_ptr<component::K3Label> m_cJob;
    std::shared_ptr<component::K3Label> m_cFight;
    std::shared_ptr<component::K3Button> m_cRefuse;
    std::shared_ptr<component::K3Button> m_cAgree;
    std::string m_sName;
};

}  // namespace ui::sbk

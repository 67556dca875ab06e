// One battle team of the list window's page: a copy of the row template (name 15, masters 16,
// fight value 17, members 18, button 19). The button applies (STATE_NORMAL), withdraws the
// application (STATE_APPLIED) or, greyed and untouchable, tells a full team (STATE_FULL); it is
// hidden until the first setState. Each fill sets the state from the team's members: rows are
// reused from page to page, so a team that is not full returns a row that was full to normal.
//
// The row copies what it shows: it keeps no reference to the received record. Its names are
// plain label text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Function.h"

namespace rt {
class Event;
}
namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace ui::sbk::MsgDef {
class stSingleMinGuildinfo;
}

namespace ui::sbk {

class KfyzTeam : public component::K3Panel {
public:
    static constexpr uint32_t COLOR_ENABLE = 0xFFFFCC;
    static constexpr uint32_t COLOR_UNENABLE = 0x999999;
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_APPLIED = 1;
    static constexpr int STATE_FULL = 2;

    // Controls of the row template.
    static constexpr int kName = 15;
    static constexpr int kMaster = 16;
    static constexpr int kFight = 17;
    static constexpr int kPeoNum = 18;
    static constexpr int kBtn = 19;

    // A copy of the template, hidden, its button hidden.
    explicit KfyzTeam(const std::shared_ptr<component::K3Component>& panel = nullptr);

    // f is called with this row when its button is pressed.
    void setApplyHandle(rt::Function f) { m_fHandle = std::move(f); }
    void onApply(rt::Event& e);
    // Fills the row from one team record; a null record changes nothing. The button is left as
    // it is.
    void setInfo(const std::shared_ptr<MsgDef::stSingleMinGuildinfo>& info);
    // Shows the button for the state (a full row stays full).
    void setState(int state);
    int getState() const { return m_iState; }
    const std::string& getName() const { return m_sName; }
    // Empties the labels and the name; back to STATE_NORMAL.
    void reset();
    // Applies to the row's team with the main player's name, sex, job and level (0x2C06).
    void apply();
    // Withdraws the main player's application to the row's team (0x2C0B).
    void cancel();

    int m_iState = STATE_NORMAL;
    std::shared_ptr<component::K3Label> m_cName;
    std::shared_ptr<component::K3Label> m_cMaster;
    std::shared_ptr<component::K3Label> m_cFight;
    std::shared_ptr<component::K3Label> m_cPeoNum;
    std::shared_ptr<component::K3Button> m_cBtn;
    std::string m_sName;
    rt::Function m_fHandle;
};

}  // namespace ui::sbk

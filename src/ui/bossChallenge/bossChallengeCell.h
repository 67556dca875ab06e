// A row of the boss challenge window's boss list: the boss's name on a button. A world boss's
// row keeps the record it was filled with and the places where a boss of that name spawns (one
// row stands for every record of the same name); a tap hands the boss to the window's handler
// and leaves this row the only selected one of its container.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Value.h"

namespace component {
class K3Button;
}

namespace ui::bossChallenge {

class bossChallengeCell : public component::K3Panel {
public:
    // Events dispatched on the row container.
    static constexpr const char* kCloseAllSelected = "UIEVENT_CLOSEALLSELECTED";
    static constexpr const char* kAddBossFresh = "UIEVENT_BOSSCHALLENGEADDBOSSFRESH";

    explicit bossChallengeCell(const std::shared_ptr<component::K3Component>& tpl);

    // id: the monster id; record: a world-boss record (bid, bcd, bxx, data, blvl) or null.
    void setInfo(int id, const rt::Value& record);
    // Listens on the container; the row must be one of its children already.
    void addevents();
    void valueselect();
    void disselect();
    // The tap's handler call, without selecting anything.
    void getHandleCall();
    void onclicck(rt::Event& e);
    void addGotoBtn(rt::Event& e);
    // Adds the place of a world-boss record whose name (cut at its '_') is this row's.
    void addPlace(const std::string& name, int id, const rt::Value& record);
    void onfreshselevted(rt::Event& e);
    void dispose() override;

    // The boss's spawn place entries joined with ",".
    std::string places() const;
    bool selected() const;

    rt::Function handle;
    int pra_index = 0;
    int _id = 0;
    std::string _name;
    rt::Value _bossdata = rt::Value::null();
    int _cds = 0;
    int _twMapid = 0;
    std::vector<std::string> gotolst;
    std::shared_ptr<component::K3Button> m_cBtn;

private:
    void callHandle();
    std::weak_ptr<starling::display::DisplayObjectContainer> listenedOn_;
};

}  // namespace ui::bossChallenge

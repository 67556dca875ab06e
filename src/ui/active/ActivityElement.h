// One row of the activity window's daily or timed list, a copy of the row template (panel 45 of
// the layout "activeDialog"): the activity's icon (an item cell in panel 106), name (48), count
// left or time text (53), liveness (54), and either the join button (55) or a status text (105).
//
// A row works out its own state: open, level too low (character level, or rebirth level, with
// the VIP exception of the character level) or over (count used up, no start left today). The
// window sorts rows by that state. Joining enters the activity through the statics, which the
// activity tip window shares: walking to an NPC or a map point, or opening a window by name.
//
// A tap anywhere on the row but its icon holder or its join button opens the detail window for
// the row. Errors of that tap and of opening a window are caught and shown as the alert
// ("system", 213).
//
// Start times are "h:mm" texts separated by "#"; hours and minutes read as integers (a missing
// part reads 0). Clock times compare by hours, then minutes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "rt/Date.h"
#include "rt/Event.h"
#include "rt/Value.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::active {

class ActivityElement : public component::K3Panel {
public:
    static constexpr int TYPE_NONE = 0;
    static constexpr int TYPE_DAILY = 1;
    static constexpr int TYPE_TIME = 2;
    static constexpr int STATE_OVER = 1;
    static constexpr int STATE_LEVEL = 2;
    static constexpr int STATE_OPEN = 3;
    static constexpr int INVALID_RIGHT = 10;
    // Controls of the row template.
    static constexpr int kName = 48, kTime = 53, kLiveness = 54, kStatus = 105, kJoin = 55, kIconHolder = 106;
    static constexpr uint32_t kGrey = 0x999999, kGreen = 0x74E60E, kRed = 0xFF3300;

    ActivityElement() = default;
    // A row copied from the template, of kind type; a control missing from the template, or of
    // another kind, is an error naming the layout, the id and the kind.
    static std::shared_ptr<ActivityElement> make(const std::shared_ptr<component::K3Component>& panel, int type);
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<ActivityElement>(); }

    // The activity table record; an empty value changes nothing.
    void setTblData(const rt::Value& obj);
    const rt::Value& tblData() const { return m_data; }
    // How often the player has done the activity today.
    void setDailyTime(const std::string& nowTime);
    std::string dailyTime() const;
    int type() const { return m_nType; }
    int state() const { return m_nState; }
    void setState(int theState, const std::optional<rt::Date>& curDate = std::nullopt);
    // The next start at or after the clock time, else tomorrow's first; "" without starts.
    std::string getTimeNext(const rt::Date& curDate) const;
    // The start of the period under way; none before the first start, "" when not timed, without
    // starts or over.
    std::optional<std::string> getTimeStart(const rt::Date& curDate) const;
    void setcellbtnrecid(int rid);
    void dispose() override;

    void onJoin(rt::Event& e);
    void onElement(rt::Event& e);

    static void enterActivity(const rt::Value& tbl);
    static void enterNpcMap(const std::string& npclocal);
    // The travel command of a location "<map>#<npc>#<x>#<y>": "findpoint`<map>`<x>`<y>" for an
    // NPC id below 1, else "findnpc`<npc>`<x>`<y>"; none unless there are exactly four fields.
    static std::optional<std::string> npcCommand(const std::string& npclocal);
    static void enterDialog(const std::string& dialogName);

    // A field of a table record as text; missing fields read "".
    static std::string field(const rt::Value& row, const char* name);
    // "h:mm" as minutes of the day.
    static int clockMinutes(const std::string& hm);

    rt::Value m_data;
    int m_nType = TYPE_NONE;
    int m_nState = STATE_OVER;
    std::shared_ptr<ui::item::itembox> m_cItem;
    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Label> m_cTimeLabel;
    std::shared_ptr<component::K3Label> m_cLivenessLabel;
    std::shared_ptr<component::K3Label> m_cInvalidLabel;
    std::shared_ptr<component::K3Button> m_cJoinBtn;
    std::vector<std::string> m_startTimes;

private:
    void build(const std::shared_ptr<component::K3Component>& panel, int type);
    void checkLevel();
    void placeStatus();
};

}  // namespace ui::active

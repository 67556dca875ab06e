// One guild row of the alliance window: a copy of the window's row template 12 with the zone 13,
// the guild name 14, the master 15 and the member count 16. The row's type decides its button:
// ask for an alliance (18) in the list of guilds, dissolve the alliance (51) in the ally's row,
// agree (36) and refuse (37) in an application's row.
//
// A guild entry is one text of fields joined by "-": master name, master id, guild name, zone,
// then the member count (the fifth field; an application's is the sixth). Missing fields read
// as empty. The texts come from other players and are shown as plain text.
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

namespace ui::alliance {

class alliancecell : public component::K3Panel {
public:
    static constexpr int TYPE_ALLIANCE = 0;
    static constexpr int TYPE_ALLY = 1;
    static constexpr int TYPE_APPLY = 2;

    // Controls of the row template.
    static constexpr int kZone = 13;
    static constexpr int kGuild = 14;
    static constexpr int kMaster = 15;
    static constexpr int kNum = 16;
    static constexpr int kAllianceBtn = 18;
    static constexpr int kAgreeBtn = 36;
    static constexpr int kRefuseBtn = 37;
    static constexpr int kRelieveBtn = 51;

    // A copy of the template (none: an empty row) of that type.
    alliancecell(const std::shared_ptr<component::K3Component>& tpl, int type);

    // Shows the entry's fields; the master id goes into m_masterId.
    void setInfo(const std::string& entry);
    // Empties the four labels and the master id.
    void reset();

    // Button 18: asks the entry's guild for an alliance, unless the window's cool-down holds.
    void onAlliance(rt::Event& e);
    // Button 51: asks for a confirmation, then dissolves the alliance.
    void onRelieve(rt::Event& e);
    // Buttons 36 and 37: answers the application.
    void onAgree(rt::Event& e);
    void onRefuse(rt::Event& e);

    int m_iType = -1;
    std::shared_ptr<component::K3Label> m_cZone;
    std::shared_ptr<component::K3Label> m_cGuild;
    std::shared_ptr<component::K3Label> m_cMaster;
    std::shared_ptr<component::K3Label> m_cNum;
    std::shared_ptr<component::K3Button> m_cAllbtn;
    std::shared_ptr<component::K3Button> m_cRelieveBtn;
    std::shared_ptr<component::K3Button> m_cAgreeBtn;
    std::shared_ptr<component::K3Button> m_cRefuseBtn;
    std::string m_masterId;

    // Whether a text can travel as a field of a script call: a back-quote, a comma or a
    // parenthesis would change the call's fields or its reply route.
    static bool isSafeField(const std::string& text);

private:
    void respond(const char* answer);
    void releaseAlliance();
};

}  // namespace ui::alliance

// The team request prompt (layout "newTipDialog"): one pending application to join the player's
// team (type 0) or one invitation into another player's team (type 1), with the other player's
// name without its server tag over the request's text in label 6, centred vertically between
// Y_MIN and Y_MAX; button 7 accepts, button 8 closes without an answer.
#pragma once

#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace component {
class K3Label;
}

namespace ui::team {

class asktointvGroup : public component::SingletonDialog<asktointvGroup> {
public:
    static constexpr int Y_MIN = 38;
    static constexpr int Y_MAX = 212;

    asktointvGroup();

    void LoadokInit() override;
    // type 0 an application from name, 1 an invitation from name; the text is placed for any type.
    void showInfo(const std::string& name, int type = 0);
    void adjustTipPos();
    static std::string getRealName(const std::string& name);
    // The request prompts' text label (this one's and the friend request's, on the same layout):
    // wrapped, centred, line spacing 16, sized to its text; placed with its middle between Y_MIN
    // and Y_MAX.
    static void setUpTipText(component::K3Label& text);
    static void placeTipText(component::K3Label& text);
    void onsuretoAdd(rt::Event& e);
    void onClosewin(rt::Event& e);

    int s_type = 0;
    // The other player's name as received (with the server tag).
    std::string s_name;
    // Never assigned: the application's answer carries them empty and 0.
    std::string s_masteraName;
    int s_groupId = 0;

private:
    void closeThis();
};

}  // namespace ui::team

// The weekly quest window (layout "ui_weektaskdialog"), shown at the weekly quest's NPC to hand in
// a completed weekly quest: the NPC's name and the quest text (label 3), the reward cells (panel
// 4), the completed-quest animation (16) with the hand-in button (11), and close (10). Label 8
// stays hidden. The buttons follow the quest's status as it stands when the layout is built.
//
// It slides in from the left, is anchored at the weekly NPC's cell (the player's when that NPC is
// not on the map), and slides out and closes once the player is six cells away in x or in y, on
// close, and on the server's answer 2 to the hand-in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/NpcBoundDialog.h"
#include "questMsg/StructDef/stQuestInfo.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace rt {
class Event;
}

namespace ui::randomStar {

class weektaskdialog : public component::NpcBoundDialog<weektaskdialog> {
public:
    static constexpr const char* kHandIn = "weekquest_wanchengrenwu";
    static constexpr const char* kHandInArgs = "1,weektaskdialog`2";

    weektaskdialog();

    void LoadokInit() override;
    // The NPC's name and the quest text, and the reward cells; none does nothing. Before the
    // layout is built it does nothing either (the status decides what the built layout shows).
    void setTaskInfo(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info);
    // The buttons for the main screen's weekly status: the hand-in button and the animation for a
    // completed quest (with its record shown), nothing otherwise.
    void showbtns();
    // arr[0]: the hand-in's answer; a leading 2 slides the window out.
    void OnScriptMsg(const std::vector<std::string>& arr) override;

    std::shared_ptr<component::K3Button> closebtn, getrewardbtn;
    std::shared_ptr<component::K3Label> m_lab;

protected:
    int anchorNpcId() const override;

private:
    void onClosewin(rt::Event& e);
    void ongetrewards(rt::Event& e);
};

}  // namespace ui::randomStar

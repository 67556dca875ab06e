// The travel quest window (layout "ui_youlidialog"), shown at the travel quest's NPC: the NPC's
// name and the quest text (label 3), the reward cells (panel 4) and, for the quest's status as it
// stands when the layout is built, accept (6) for a quest on offer, walk on to the target (9) for
// one under way, or the two ways to hand in a completed one (11 and 7, with label 8 and the
// completed-quest animation 16); close (10).
//
// It slides in from the left, is anchored at the travel NPC's cell (the player's when that NPC is
// not on the map), and slides out and closes once the player is six cells away in x or in y, on
// close, on the walk to the target and on the server's answer 2 to a hand-in.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

class youlitaskdialog : public component::NpcBoundDialog<youlitaskdialog> {
public:
    static constexpr const char* kAccept = "youliquest_jieshourenwu";
    static constexpr const char* kHandIn = "youliquest_wanchengrenwu";

    youlitaskdialog();

    void LoadokInit() override;
    // Keeps a copy of the quest record (the message that carries it is cleared afterwards) and,
    // once the layout is built, shows the NPC's name, the quest text and the reward cells. None
    // does nothing.
    void setTaskInfo(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info);
    // The buttons for the main screen's travel status (see above); under way and completed show
    // the travel record's quest.
    void showbtns();
    // arr[0]: a hand-in's answer; a leading 2 slides the window out.
    void OnScriptMsg(const std::vector<std::string>& arr) override;

    // The link command of a target text: the text after its first "event:" up to the next "'";
    // none without "event:".
    static std::optional<std::string> targetCommand(std::string_view gotoText);

    // The quest last handed to setTaskInfo (a copy), or none.
    std::shared_ptr<questMsg::StructDef::stQuestInfo> m_taskInfo;
    std::shared_ptr<component::K3Button> closebtn, gettask, continuetask, getrewardbtn, getyuanrewbtn;
    std::shared_ptr<component::K3Label> m_lab;

protected:
    int anchorNpcId() const override;

private:
    void onClosewin(rt::Event& e);
    void onGettask(rt::Event& e);
    void onContinue(rt::Event& e);
    void ongetrewards(rt::Event& e);
    void ongetyuanrewards(rt::Event& e);
};

}  // namespace ui::randomStar

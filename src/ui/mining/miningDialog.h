// The mine's NPC window (layout "mining"), shown when the player talks to the mining NPC (99):
// the server's line (label 9), the quest's description for its state (label 11, texts 1 to 3 of
// the section "mining"), the rewards the player's job and sex can use (panel 12, four to a row,
// a second row after the fourth), and one of accept (13), go to the mine (6) or finish (7, with
// the completed animation 18); close (5) closes at once.
//
// It slides in from the left, is anchored at NPC 99's cell (the player's when that NPC is not on
// the map), and slides out and closes once the player is six cells away in x or in y, and on
// finish (before the finish call goes out).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/NpcBoundDialog.h"
#include "questMsg/StructDef/stQuestInfo.h"

namespace component {
class K3Animation;
class K3Button;
class K3Label;
}  // namespace component
namespace rt {
class Event;
}

namespace ui::mining {

class miningDialog : public component::NpcBoundDialog<miningDialog> {
public:
    static constexpr int NPC_ID = 99;
    static constexpr const char* kTextSection = "mining";
    static constexpr const char* kGoCommand = "findpoint`1202`22`17";
    static constexpr const char* kAccept = "jieshouwakuangrenwu";
    static constexpr const char* kFinish = "wakuan_wanchengrenwu";
    static constexpr int kRewardStep = 100;
    static constexpr int kRewardsInFirstRow = 4;

    miningDialog();

    void LoadokInit() override;
    // The quest tracker's update of the mining quest: the description emptied, then the buttons
    // and the description for the main screen's mining state (the record only passes through).
    void setquest(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info);
    // Answer 1: "1+<line>+<reward text>"; other numbers are ignored. An answer that comes before
    // the layout is built is shown once it is.
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // Replaces the reward cells by the reward text's items that the main player may use (see
    // questMsg/QuestRewards.h); unknown items are skipped. Malformed markup adds no cell and
    // writes a trace line.
    void setQuestjiangli(const std::string& xmlstr);

protected:
    int anchorNpcId() const override { return NPC_ID; }

private:
    void showState();
    void onClose(rt::Event& e);
    void onEnter(rt::Event& e);
    void onComplete(rt::Event& e);
    void onget(rt::Event& e);

    std::shared_ptr<component::K3Button> m_btnClose, m_btnGo, m_btnFinish, m_btnAccept;
    std::shared_ptr<component::K3Label> m_labLine, m_labDes;
    std::shared_ptr<component::K3Animation> m_doneMc;
};

}  // namespace ui::mining

// The sky tower's NPC window (layout "tartongtianDialog"): in town it describes the tower (labels
// 9, 20 and 3 from the "clientdb_activeNpc" row "157"), lists its rewards as item cells in panel 10,
// shows the count of the server's reply 2 (label 7) and offers to enter (6) and to claim a pending
// reward (21, one claim until its reply 3 or the time-out); on a floor it shows that floor's row ("5010" + floor, reply 1) and leads to the next
// floor (13) or, on floor 10, out (16). It slides in from the left, is anchored at the tower NPC's
// cell (the player's when that NPC is not on the map) and slides out and closes once the player is
// six cells away in x or in y.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/NpcBoundDialog.h"
#include "component/RequestLatch.h"
#include "rt/Value.h"

namespace rt {
class Event;
}
namespace component {
class K3Label;
}

namespace ui::tongtiantar {

class tongtianTarDialog : public component::NpcBoundDialog<tongtianTarDialog> {
public:
    static constexpr int NPC_ID = 157;
    static constexpr int STAR_Y = 230;
    static constexpr int END_Y = 556;
    // The reward cells' frame and their spacing.
    static constexpr const char* kCellFrame = "tark__tex_h";
    static constexpr int kCellStep = 88;

    tongtianTarDialog();

    void LoadokInit() override;
    // Both arguments are ignored: the town NPC's row is shown.
    void setshow(int type1, int type2);
    void RefShow();
    // Centres the label's text in the band STAR_Y..END_Y.
    void adjustDesLabeL(const std::shared_ptr<component::K3Label>& label);
    // arr[0]: the reply's fields joined by "+", field 0 the reply number.
    void OnScriptMsg(const std::vector<std::string>& arr) override;

    // The row shown (null when its key has no row).
    rt::Value curData;
    // The reward claim sent and not yet answered.
    component::RequestLatch m_claim;

protected:
    int anchorNpcId() const override { return NPC_ID; }

private:
    void onClick(rt::Event& e);
};

}  // namespace ui::tongtiantar

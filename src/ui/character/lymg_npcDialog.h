// The activity exchange window of its NPC (layout "ui_lymg_npc"): the first page (panel 3) with
// two descriptions and the buttons to enter the activity (7) and to open the exchange view of
// type 2 (8) or 1 (9); the exchange view (panel 2) shows what the server's replies 1 and 2 carry
// and offers three exchange options (15, 16, 17: options 3, 2, 1 of the current type). It slides
// in from the left, is anchored at its NPC's cell (the player's when that NPC is not on the map)
// and slides out and closes once the player is six cells away in x or in y.
#pragma once

#include <string>
#include <vector>

#include "component/NpcBoundDialog.h"

namespace rt {
class Event;
}

namespace ui::character {

class lymg_npcDialog : public component::NpcBoundDialog<lymg_npcDialog> {
public:
    lymg_npcDialog();

    void LoadokInit() override;
    // arr[0]: the reply's fields joined by "+", field 0 the reply number.
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // Asks for the exchange of that option of the current type.
    void getexcharge(int option);
    void onClosewin() { setVisible(false); }
    void setuiInfo() {}
    // The type id of the NPC the window belongs to (the route hands the talking NPC's; 0: the
    // player's own cell anchors it), taken when the window is next shown.
    void setAnchorNpc(int npcId) { anchorNpc_ = npcId; }

    // The exchange type whose view was opened last (1 or 2).
    int cur_type = 1;

protected:
    int anchorNpcId() const override { return anchorNpc_; }

private:
    void onClick(rt::Event& e);

    int anchorNpc_ = 0;
};

}  // namespace ui::character

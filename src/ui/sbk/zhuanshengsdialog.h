// The rebirth sanctuary's window at its NPC (layout "zhuanshengshandialog"): three descriptions
// of the activity-NPC row (labels 2, 3 and 6 from "des1", "des2" and "des3"; 3 and 6 stacked in
// panel 10, which is centred between STAR_Y and END_Y and starts above it when taller), the enter
// button 4 ("ZhuangshenShengdianjinru", the window staying) and the close button 5. It slides in
// from the left, is anchored at its NPC's cell (the player's when that NPC is not on the map),
// and slides out and closes once the player is six cells away in x or in y.
#pragma once

#include <memory>
#include <string>

#include "component/NpcBoundDialog.h"

namespace rt {
class Event;
}

namespace ui::sbk {

class zhuanshengsdialog : public component::NpcBoundDialog<zhuanshengsdialog> {
public:
    static constexpr int DES_GAP = 20;
    static constexpr int STAR_Y = 219;
    static constexpr int END_Y = 619;
    static constexpr int kDes1 = 2, kDes2 = 3, kEnterBtn = 4, kCloseBtn = 5, kDes3 = 6, kDesPanel = 10;
    static constexpr int kDesPanelX = 18;

    zhuanshengsdialog() : NpcBoundDialog("zhuanshengshandialog", kFromLayout, Slide::FromLeft) {}

    void LoadokInit() override;
    // The texts of the activity-NPC row of key (before the layout is built, once it is).
    void setuiinfo(const std::string& key);
    void adjustDes();
    void setVisible(bool value) override;
    void onCloseWin(rt::Event* e);
    void onClickbtn(rt::Event& e);

    // ---- fields ----
    int mLastShowX = 0;
    int mLastShowY = 0;
    int m_npcId = -1;

protected:
    int anchorNpcId() const override { return m_npcId > 0 ? m_npcId : 0; }

private:
    void fill(const std::string& key);
    void onCloseTap(rt::Event& e) { onCloseWin(&e); }
};

}  // namespace ui::sbk

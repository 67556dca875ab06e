// The castle siege window (layout "ui_sbkdailog"): tab 5 with the siege's information page (0)
// and its reward page (1). The information page shows the siege text (label 15, "sbk" 0), the
// holder guild (label 13, plain text) over its sign (panel 33: "sbk_guildBg" with a holder,
// "sbk_word2" without), the way to the castle (button 17, the travel call to map 1002 at (62, 57))
// and, while it is selected, panel 40, which opens the description panel 42 (label 44, "uidescript"
// 8); a touch on 42 or on 31, or any tab selection, closes it. The reward page, filled the first
// time it is selected, holds the three lists of "sbkreward" 0 ("<list>#<list>#<list>", each
// "<item id>=<count>" joined by "+") as item cells in two columns (panels 24, 23 and 25) and
// their claim buttons 20, 21 and 22 ("chengzhu_sys" 3, 2 and 4). Built, it asks for the holder
// ("gongchengzhan_huanghuiname" with the route "sbkdialog`1"); reply 1 carries the name in
// field 1, none, "" or the text "system" 182 meaning no holder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace rt {
class Event;
}

namespace ui::sbk {

class sbkdialog : public component::SingletonDialog<sbkdialog> {
public:
    static constexpr int MARGIN_LEFT = 44;
    static constexpr int MARGIN_TOP = 52;
    static constexpr int GAP_H = 108;
    static constexpr int GAP_V = 88;
    // Controls of the layout.
    static constexpr int kTab = 5, kCloseBtn = 10, kGuildName = 13, kSiegeText = 15, kGoBtn = 17, kHolderSign = 33,
                         kDescOpener = 40, kDescPanel = 42, kDescCloser = 31, kDescText = 44;
    static constexpr int kClaimBtns[3] = {20, 21, 22};
    // The panels of lists 1, 2 and 3.
    static constexpr int kListPanels[3] = {24, 23, 25};
    static constexpr const char* kTravelArgs = "1002~62~57~'findpoint`1002`62`57'";

    sbkdialog();

    bool hasCloseBtn() const override { return true; }
    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void setdescription(int type);
    void initSbkReword();
    void showitems();

private:
    void onTab(rt::Event& e);
    void onTabComponentCreated(rt::Event& e);
    void onshowdescription(rt::Event& e);
    void onhidedescription(rt::Event& e);
    void ongetReward(rt::Event& e);
    void onGototoSBK(rt::Event& e);
    void onCloseWin(rt::Event& e);
};

}  // namespace ui::sbk

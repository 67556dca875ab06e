// The VIP window (layout "vip"): the player's VIP level (panel 14), the points towards the next
// level (bar 16 with label 17, the missing points in label 15 of group 47 and the next level's
// number in panel 48), the three picture cards (25, 26, 27) and the reward strip (panel 12) of
// the shown level with its claim button (24) and arrows (19, 20), the privilege table on page 1
// of tab 1 (columns copied from template 33 into panel 39), the buff link (label 42) and the
// recharge button (18).
//
// The server decides levels, points and claims. "vip_dengjijianglilingqu" with "vipDialog`1,0"
// is answered with command 1: "1+level+points+needed+state1+...+state12"; a claim
// "vipDialog`2,<level>" that succeeded is answered with command 2; command 3 ends a wait of the
// arrows. A state is 0 (claimable), 1 (not yet) or 2 (claimed); an empty one changes nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "starling/geom/Point.h"

namespace component {
class K3Button;
class K3ProgressBar;
}  // namespace component

namespace ui::vip {

class vipDialog : public component::SingletonDialog<vipDialog> {
public:
    static constexpr double SCALE_SELECTED = 1;
    static constexpr double SCALE_UNSELECTED = 0.8;
    static constexpr int kMaxLevel = 12;

    // Layout ids.
    static constexpr int kTab = 1;
    static constexpr int kTabBtn1 = 2;
    static constexpr int kTabBtn2 = 3;
    static constexpr int kRewardStrip = 12;
    static constexpr int kOwnLevel = 14;
    static constexpr int kMissingLabel = 15;
    static constexpr int kBar = 16;
    static constexpr int kBarLabel = 17;
    static constexpr int kRechargeBtn = 18;
    static constexpr int kLeftBtn = 19;
    static constexpr int kRightBtn = 20;
    static constexpr int kShownLevel = 22;
    static constexpr int kClaimBtn = 24;
    static constexpr int kCards[] = {25, 26, 27};
    static constexpr int kColumnTemplate = 33;
    static constexpr int kColumns = 39;
    static constexpr int kBuffLink = 42;
    static constexpr int kMissingGroup = 47;
    static constexpr int kNextLevel = 48;
    static constexpr int kShownLevelFrame = 74;

    vipDialog();

    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& args) override;
    void onClose() override;
    void dispose() override;

    void initNowVip(int level, int missing);
    void setCurVipLv(int level);
    void setshowBtn(int level);
    void setpanel(int level);
    void setitem(int level);
    void setBtnshow();
    void setRewardBtn(int state);
    void setProgressbar(double value, double max);
    void addprivilege();
    void setTitle(int column, int level);
    void selectpanel(int id);
    void unSelectPanel(int id);

    void __onLclick(rt::Event& e);
    void __onRclick(rt::Event& e);
    void __onLingqu(rt::Event& e);
    void __onClickbuff(rt::Event& e);
    void __onShowtriggred(rt::Event& e);
    void onTabComponentCreated(rt::Event& e);
    void onCharge(rt::Event& e);

    int m_nShowVipLevel = 1;
    int m_nNowVipLevel = 0;
    int m_nNextVipLevel = 1;
    int m_cMaxLevel = 0;
    bool isWaitingLua = false;
    int m_cReword = 1;
    int m_iGetVipLv = -1;
    int m_curId = -1;
    std::shared_ptr<component::K3Button> m_cLbtn;
    std::shared_ptr<component::K3Button> m_cRbtn;
    std::shared_ptr<component::K3ProgressBar> m_cExp;
    std::shared_ptr<component::K3Button> m_cBtn;
    // Each card's place in the layout, by id.
    std::map<int, starling::geom::Point> m_pos;
    // The title labels of privilege columns 1 to 3 (element 0 is not a column).
    std::vector<int> m_lvlLabels{0, 56, 57, 59};
    // The reward state of level k at k - 1.
    std::vector<std::string> m_cBtnArr;

private:
    void sendState();
};

}  // namespace ui::vip

// The wings window, from the layout "godwingnew" (registered as "shenyiDialog", the name its
// reply route uses): the current wing stage and the next one side by side, each with its
// animated picture, name picture, title and property list, the experience bar, the material
// carried against the amount needed and the gold of the next step. Everything shown comes from
// the server's replies on the route "shenyiDialog"; the window shows nothing until the answer
// to its open request (reply 1) arrives.
//
// The pictures run on a 200 ms stage-timer entry that binds the window weakly and ends with
// dispose, however the window closes. Each stage's package
// "assets/<platform>/godwing/wingimg_<icon>.vmpk" is asked for on every tick until it is there
// (the asset manager keeps a package it could not get as bad, so nothing is fetched again);
// the path is built from the integer icon id only.
//
// Reply fields are read with the runtime's lenient integer parse (0 when missing or no number).
//
// The upgrade: button 30 asks for one step ("shuxingxitong_shengji" with "shenyiDialog`2,9,<buy>,0",
// at most one per press gap, ui/PressGap.h), button 36 switches the automatic upgrade on and off,
// and the auto-buy box 31 gives <buy> 1. The automatic upgrade sends "shenyiDialog`2,9,<buy>,1"
// at most once a second; the server's answers drive it (reply 2 with continue flag 1 makes the
// next step, any other flag, a stage change or reply 77 stop it). A step that comes too soon
// waits as long as has passed since the last automatic request (a one-shot timeout). At most one
// such step is pending: a new one replaces it, and stopping the automatic upgrade or closing the
// window cancels it, so nothing is sent after a stop. The timeout binds the window weakly, and a
// window that is no longer the shown instance sends nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "ui/PressGap.h"

namespace starling::core {
class StageTimerData;
}
namespace starling::display {
class Image;
}
namespace starling::utils {
class AssetManager;
}
namespace component {
class K3Button;
class K3CheckBox;
class K3Label;
class K3Panel;
class K3ProgressBar;
}  // namespace component

namespace ui::godwing {

class shenyiDialog : public component::SingletonDialog<shenyiDialog> {
public:
    // Control ids of the layout.
    static constexpr int kNowName = 9, kNextName = 10, kNextArea = 12, kNowText = 15, kNextPart = 16,
                         kExpBar = 20, kMaterial = 24, kGold = 26, kUpgradeBtn = 30, kAutoBuyBox = 31,
                         kExpLabel = 34, kAutoBtn = 36, kStageUpAni = 39, kTopSign = 41, kNextText = 42,
                         kNextPart2 = 47, kNowHolder = 50, kNextHolder = 51, kNowTitle = 58, kNextTitle = 59;
    static constexpr int kTickMs = 200;
    static constexpr int kFrames = 6;

    shenyiDialog();

    // ---- fields ----
    std::shared_ptr<component::K3ProgressBar> m_cExpbar;
    std::shared_ptr<component::K3Label> m_cNowLabel;
    std::shared_ptr<component::K3Label> m_cNextLabel;
    int NEEDPLUMEID = 51;
    int m_nNowwingID = 0;
    int m_nNextwingID = 0;
    bool m_bIsTop = false;
    // The upgrade button's press gap: its time, its gap ("system" 241) and its tip ("system" 240).
    PressGap m_pressGap;
    int buyCount = 0;
    bool m_bAutoG = false;
    // The runtime clock's time of the last automatic request, in 64 bits.
    int64_t lastSendtime = -999999;
    int m_nCount = 1;

    // ---- building and replies ----
    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void initgowwing(int nowid, int nextid, int consume, int nowexp, int allexp, int needGold);
    // The property text of stage item id, or none when its item or effect row is missing.
    static std::optional<std::string> setItemBaseMsg(int id);
    void setExp(int now, int all);
    void setXhym(int now, int next);
    void setNowWingName(int icon);
    void setNextWingName(int icon);
    void setNowWingj(int n);
    void setNextWingj(int n);
    void setNowImage(int icon) { m_nNowwingID = icon; }
    void setNextImage(int icon) { m_nNextwingID = icon; }
    void startTime();
    void stopTime();
    bool timing() const;
    void adjustTopLabel();
    void adjustPropY();
    // The package, atlas and frame texture of a wing picture.
    static std::string wingPackage(int icon);
    static std::string wingFrame(int icon, int frame);

    // ---- the upgrade buttons ----
    static constexpr const char* kUpgradeCall = "shuxingxitong_shengji";
    // The least time between two automatic requests.
    static constexpr int64_t kAutoGapMs = 1000;
    // The disabled look: not touchable, background "gw_btnh", caption 0x999999.
    static void setBtnInvalid(const std::shared_ptr<component::K3Button>& btn);
    // The idle look: touchable, background "gw_btn", caption 0xFFFFCC.
    static void setBtnValid(const std::shared_ptr<component::K3Button>& btn);
    // The argument text of an upgrade request: the auto-buy box's state and whether it is automatic.
    std::string upgradeArgs(bool automatic) const;
    // Button 30: one step, unless the press comes within the gap (the tip "system" 240).
    void __jingjie(rt::Event& e);
    // Button 36: the automatic upgrade on or off (no press gap).
    void __autojingjie(rt::Event& e);
    // The auto-buy box: ticked while the automatic upgrade runs, a step with the new flag.
    void onAutoBuy(rt::Event& e);
    void startAuto();
    // Back to the idle look, the pending step cancelled; m_bAutoG is its callers'.
    void stopAuto();
    // One automatic step: sent when a second has passed since the last one, else scheduled.
    void __onAutoUp();
    // Whether an automatic step waits for its time.
    bool autoPending() const { return autoTimer_ != 0; }

    // ---- closing ----
    void onClose() override;
    void dispose() override;

    // The picture tick (the stage timer calls it every 200 ms).
    void __onWingTime(const std::shared_ptr<starling::core::StageTimerData>& data);

private:
    // One side's picture: its holder, the image (made on first use) and the names of the
    // picture's package, atlas and frames, made again only when the picture changes.
    struct WingView {
        std::shared_ptr<component::K3Panel> holder;
        std::shared_ptr<starling::display::Image> image;
        int icon = 0;
        std::string package;
        std::string atlas;
        std::array<std::string, kFrames> frames;
    };
    // Shows frame m_nCount of the picture icon in the view's holder.
    void showWing(starling::utils::AssetManager& assets, WingView& view, int icon, bool forceLoad);
    // Initialise the glow filter of the captions and texts.
    void initNativeLabels();
    void cancelAutoStep();
    // Button 36's caption: text "btnText" n.
    void autoCaption(int n);
    WingView now_;
    WingView next_;
    // The pending automatic step's timeout, 0 for none.
    uint32_t autoTimer_ = 0;
    // startAuto gave the buttons the running look (stopAuto takes it back).
    bool autoLook_ = false;
    // The next side's picture area and name picture, shown or hidden on every tick.
    std::shared_ptr<component::K3Panel> nextArea_;
    std::shared_ptr<component::K3Panel> nextName_;
    // The upgrade's controls: buttons 30 and 36, the auto-buy box, the material and experience
    // labels.
    std::shared_ptr<component::K3Button> upBtn_;
    std::shared_ptr<component::K3Button> autoBtn_;
    std::shared_ptr<component::K3CheckBox> autoBuyBox_;
    std::shared_ptr<component::K3Label> materialLabel_;
    std::shared_ptr<component::K3Label> expLabel_;
};

}  // namespace ui::godwing

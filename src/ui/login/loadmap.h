// The map-loading screen (layout "loginmap"): a progress bar with its percentage text after a
// heading, a running character travelling along the bar (frames of the atlas
// "ui_control_addtex") and one loading tip drawn per screen. The login answer handler starts it,
// the map change and the map packages write the heading and the progress, the shell shows it while
// a map loads and stops it in the game.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"

namespace component {
class K3Label;
class K3Panel;
class K3ProgressBar;
}  // namespace component
namespace starling::core {
class StageTimerData;
}

namespace ui::login {

class loadmap : public component::SingletonDialog<loadmap> {
public:
    // The loading screen serves every login and map change of the run.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Process;
    static constexpr int FRAME_MAX = 11;
    static constexpr int kStepMs = 30;

    loadmap();

    void LoadokInit() override;

    // Shows the screen at 0 % and starts the animation.
    void startloading();
    // Shows 100 %, hides the screen, clears the stage background and stops the animation.
    void stoploading();
    // The heading written in front of the percentage.
    void setText(const std::string& str) { _headstr = str; }
    // The value that counts as 100 %; the shown percentage is recomputed.
    void setMaxValue(int n);
    // Shows the progress of n against the maximum: truncated to a percentage, above 99 shown as
    // 100, 0 for a maximum of 0. The text is str (or, when str is empty, the heading) followed
    // by the percentage and "%".
    void setValue(int n, const std::string& str = "");
    // Hiding also clears the heading and the value.
    void setVisible(bool b) override;

    void loadTexture();
    void startWeaponAni(const std::shared_ptr<component::K3Panel>& p);
    void stopWeaponAni();

    // Whether a load runs: from startloading to stoploading.
    bool loading() const { return m_loading; }
    int percent() const { return _value; }
    const std::string& heading() const { return _headstr; }
    // The percentage text as shown.
    const std::string& label() const { return m_label; }
    // The tip drawn for this screen.
    const std::string& tip() const { return m_tip; }

    std::shared_ptr<component::K3ProgressBar> m_cProgressbar;
    std::shared_ptr<component::K3Label> m_cTextLabel;
    std::shared_ptr<component::K3Label> _tipsStr;
    std::shared_ptr<component::K3Panel> m_cAnimationPanel;
    int weaponInterval = 1;

private:
    void step(const std::shared_ptr<starling::core::StageTimerData>& data);
    void onTextureProgress(double ratio);
    bool m_loading = false;
    int _maxValue = 0;
    int _value = 0;
    std::string _headstr;
    std::string m_label;
    std::string m_tip;
};

}  // namespace ui::login

// The flag capture of the cross-server team battle, in the gathering bar's layout "miningexp"
// (progress bar 2, caption 3 with "kfsbk" 26). Talking to the flag's NPC builds it hidden and asks
// the server whether the capture may start (start); the answer 1+0 shows the bar, which fills by
// 33.5 each frame (and at the latest after 3000 ms) while the player stays on the cell where it
// began: the first frame that finds it full reports the capture and closes the window. A step
// off that cell closes it with nothing sent; any other answer closes the hidden window unseen.
//
// The flag NPC is held weakly with its type id, taken when the NPC's talk sets it: both requests
// carry that id, so an NPC that left sight changes no request. The frame tick and the 3000 ms
// timer bind the window weakly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "creatures/BaseCreature.h"

namespace component {
class K3ProgressBar;
}

namespace ui::sbk {

class kfyzFlag : public component::SingletonDialog<kfyzFlag> {
public:
    // The flag is of the battle's map.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    static constexpr int STATE_CAN = 0;
    static constexpr int STATE_CANT = 1;
    static constexpr int TIME_MAX = 3000;
    static constexpr double kStep = 33.5;
    static constexpr const char* kCall = "KuaFuFIVE_ZHANLING";
    static constexpr int kCaptionText = 26;

    kfyzFlag();

    // The flag NPC the capture is at, and its type id (0: none was ever set).
    static inline std::weak_ptr<creatures::BaseCreature> m_cNpc;
    static inline int m_nNpcType = 0;
    static void setNpc(const std::shared_ptr<creatures::BaseCreature>& npc);

    void LoadokInit() override;
    // Asks the server whether the capture may start while the window is hidden; without a flag
    // NPC the window closes at once.
    void start();
    // Reply 1: "1+<state>"; other numbers are ignored.
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // State 0 shows the bar and starts the capture (a second one changes nothing; before the
    // layout is built, once it is); any other state closes the window.
    void showPro(int state);
    // One frame of a running capture.
    void onEnterFrame();
    void dispose() override;

    // The capture's value (the bar shows it rounded).
    double progress() const { return m_dValue; }
    bool running() const { return m_bRunning; }
    int m_iStartX = 0;
    int m_iStartY = 0;
    std::shared_ptr<component::K3ProgressBar> m_cProgressbar;

private:
    void onTimeFull();
    void setValue(double v);
    bool m_bRunning = false;
    double m_dValue = 0;
    uint32_t m_nTimer = 0;
};

}  // namespace ui::sbk

// The gathering bar (layout "miningexp"): a progress bar (2, to 3000) and a name label (3). The
// main player's gathering flag starts it (startColl) and stops it (stopColl), and the main
// screen's end-of-gathering reply stops it too. Started, it ticks every 16 ms on the stage timer
// service, 30 a tick; the tick after the bar is full stops it, which reports the gathering of the
// main player's target ("youliquest_caijikaishi" with its temporary id) and hides the window. A
// stop reports only while a bar runs, so the flag cleared after a full bar sends nothing again.
// Its end (dispose) clears the gathering flag and ends a running bar without a report.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"

namespace component {
class K3Label;
class K3ProgressBar;
}  // namespace component

namespace ui::mining {

class miningExpDialog : public component::SingletonDialog<miningExpDialog> {
public:
    // Of the session, not of the map: a map change only hides a shown bar, which runs on to its
    // end (its report or its stop) on the next map.
    static constexpr int kMax = 3000;
    static constexpr int kStep = 30;
    static constexpr int kTickMs = 16;
    static constexpr const char* kReport = "youliquest_caijikaishi";

    miningExpDialog();

    // Set while a gathering runs.
    static inline bool m_boIsRuning = false;

    void LoadokInit() override;
    // Label 3's text (kept for the layout when it is not built yet).
    void setName(const std::string& text);
    const std::string& getName() const { return m_strName; }
    void setProgressbar(int value);
    // The bar's value (0 before the layout is built).
    int progress() const;
    void startColl();
    void stopColl();
    // One tick of a running bar.
    void onTimeColl();
    void dispose() override;

    std::shared_ptr<component::K3ProgressBar> m_cProgressbar;
    std::shared_ptr<component::K3Label> m_cNamelabel;

private:
    void removeTick();
    std::string m_strName;
    int m_nProgress = 0;  // until the bar is built
};

}  // namespace ui::mining

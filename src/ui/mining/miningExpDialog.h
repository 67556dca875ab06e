// The gathering progress window: the main player's gathering flag opens and starts it, and
// stops it; its end (dispose) clears the flag. The progress bar joins with the gathering
// activity.
#pragma once

#include <string>

#include "component/SingletonDialog.h"

namespace ui::mining {

class miningExpDialog : public component::SingletonDialog<miningExpDialog> {
public:
    miningExpDialog() : SingletonDialog("miningExpDialog") {}

    // Set while a gathering runs.
    static inline bool m_boIsRuning = false;
    void setName(const std::string& text) { m_strName = text; }
    const std::string& getName() const { return m_strName; }
    void startColl();
    void stopColl() { m_boIsRuning = false; }
    // The progress bar's value (kept until the bar joins with the gathering activity).
    void setProgressbar(int value) { m_nProgress = value; }
    int m_nProgress = 0;
    void dispose() override;

private:
    std::string m_strName;
};

}  // namespace ui::mining

// An instance's progress panel. Only what the main screen calls is here so far: the calls
// are recorded until the panel joins with the instances.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::copy {

class FBInfoDialog : public component::SingletonDialog<FBInfoDialog> {
public:
    FBInfoDialog() : SingletonDialog("FBInfoDialog") {}
    // The end of the instance: shown with the seconds left (over true), or taken back.
    void setOverMsg(bool over, int seconds) {
        m_calls.push_back(std::string("setOverMsg ") + (over ? "true " : "false ") + std::to_string(seconds));
    }
    void setType(int type) { m_calls.push_back("setType " + std::to_string(type)); }
    void setInfo(const std::string& progress, double value) {
        m_calls.push_back("setInfo " + progress + " " + std::to_string(static_cast<long long>(value)));
    }
    void setAwards(const std::string& text, const std::string& kind) { m_calls.push_back("setAwards " + text + " " + kind); }
    // The calls above, oldest first: the member's name and its arguments, space-separated.
    std::vector<std::string> m_calls;
};

}  // namespace ui::copy

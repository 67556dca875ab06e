// An instance's progress panel. Only what the main screen's replies call is here so far: the calls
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
    // The calls above, oldest first: the member's name and its arguments, space-separated.
    std::vector<std::string> m_calls;
};

}  // namespace ui::copy

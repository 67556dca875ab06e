// The temple activity's side panel. Only what the main screen's replies call is here so far: the
// calls are recorded until the panel joins with its feature.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::jialanshengdian {

class jialanshendianPanel : public component::SingletonDialog<jialanshendianPanel> {
public:
    jialanshendianPanel() : SingletonDialog("jialanshendianPanel") {}
    // The seconds the activity still runs.
    void settime(int seconds) { m_calls.push_back("settime " + std::to_string(seconds)); }
    // The calls above, oldest first: the member's name and its arguments, space-separated.
    std::vector<std::string> m_calls;
};

}  // namespace ui::jialanshengdian

// The temple activity's dialog. Only what the main screen's replies call is here so far: the calls
// are recorded until the dialog joins with its feature.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::jialanshengdian {

class jlsdDialog : public component::SingletonDialog<jlsdDialog> {
public:
    jlsdDialog() : SingletonDialog("jlsdDialog") {}
    // The text of its label (none: the reply had no text).
    void setlab(const std::optional<std::string>& text) { m_calls.push_back("setlab " + text.value_or("null")); }
    // The calls above, oldest first: the member's name and its arguments, space-separated.
    std::vector<std::string> m_calls;
};

}  // namespace ui::jialanshengdian

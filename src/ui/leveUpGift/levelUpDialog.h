// The level-up gift dialog. Only what the main screen's replies call is here so far: the calls are
// recorded until the dialog joins with its feature.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::leveUpGift {

class levelUpDialog : public component::SingletonDialog<levelUpDialog> {
public:
    levelUpDialog() : SingletonDialog("levelUpDialog") {}
    // Fills the dialog from the server's text (none: the reply had no text).
    void setInfo(const std::optional<std::string>& text) { m_calls.push_back("setInfo " + text.value_or("null")); }
    // The calls above, oldest first: the member's name and its arguments, space-separated.
    std::vector<std::string> m_calls;
};

}  // namespace ui::leveUpGift

// The sea instance dialog. Only what the main screen's replies call is here so far: the calls are
// recorded until the dialog joins with its feature.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::seafantasy {

class CanghaiDialog : public component::SingletonDialog<CanghaiDialog> {
public:
    CanghaiDialog() : SingletonDialog("CanghaiDialog") {}
    // The reply's fields (all of them, field 0 included).
    void setOpenInfo(const std::vector<std::string>& fields) { record(__func__, fields); }
    void showCanghaiOver(const std::vector<std::string>& fields) { record(__func__, fields); }
    void setDoingInfo(const std::vector<std::string>& fields) { record(__func__, fields); }
    void record(const char* name, const std::vector<std::string>& fields) {
        std::string line = name;
        for (const auto& f : fields) line += " " + f;
        m_calls.push_back(std::move(line));
    }
    // The calls above, oldest first: the member's name and its arguments, space-separated.
    std::vector<std::string> m_calls;
};

}  // namespace ui::seafantasy

// The cross-server battle panel. Only what the main screen's replies call is here so far: the
// calls are recorded until the panel joins with the battle.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::sbk {

class KfyzFighting : public component::SingletonDialog<KfyzFighting> {
public:
    KfyzFighting() : SingletonDialog("KfyzFighting") {}
    // The reply's fields (all of them, field 0 included).
    void setScore(const std::vector<std::string>& fields) { record(__func__, fields); }
    void setKill(const std::vector<std::string>& fields) { record(__func__, fields); }
    void addKillAch(const std::vector<std::string>& fields) { record(__func__, fields); }
    void showOver(const std::vector<std::string>& fields) { record(__func__, fields); }
    void record(const char* name, const std::vector<std::string>& fields) {
        std::string line = name;
        for (const auto& f : fields) line += " " + f;
        m_calls.push_back(std::move(line));
    }
    // The calls above, oldest first: the member's name and its arguments, space-separated.
    std::vector<std::string> m_calls;
};

}  // namespace ui::sbk

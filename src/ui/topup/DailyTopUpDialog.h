// The daily top-up rewards window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>
#include "component/SingletonDialog.h"

namespace ui::topup {

class DailyTopUpDialog : public component::SingletonDialog<DailyTopUpDialog> {
public:
    DailyTopUpDialog() : SingletonDialog("DailyTopUpDialog") {}
    // The daily top-up reply's fields (kept until the window shows its rewards).
    static void setAwardsData(const std::vector<std::string>& fields) { m_awardsData = fields; }
    static inline std::vector<std::string> m_awardsData;
    // Whether a reward waits: some field after the number reads as a number above 0 after its
    // "=" (until the window's reward rows join, the fields' own flags).
    static bool hasAward(const std::vector<std::string>& fields) {
        for (size_t i = 1; i < fields.size(); ++i) {
            const size_t eq = fields[i].find('=');
            if (eq != std::string::npos && std::atoi(fields[i].c_str() + eq + 1) > 0) return true;
        }
        return false;
    }
};

}  // namespace ui::topup

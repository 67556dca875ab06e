// The first top-up rewards window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include <string>
#include <vector>
#include "component/SingletonDialog.h"

namespace ui::topup {

class FirstTopUpDialog : public component::SingletonDialog<FirstTopUpDialog> {
public:
    FirstTopUpDialog() : SingletonDialog("FirstTopUpDialog") {}
    // The first top-up reply's fields (kept until the window shows its rewards).
    static void SetAwardsData(const std::vector<std::string>& fields) { m_awardsData = fields; }
    static inline std::vector<std::string> m_awardsData;
};

}  // namespace ui::topup

// The daily activities window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::active {

class activeDialog : public component::SingletonDialog<activeDialog> {
public:
    activeDialog() : SingletonDialog("activeDialog") {}
    // The running timed activities (case 24) and the activity red dots; until the window's
    // rows join, the time dot is off and the reward dot follows the fields' values.
    static void setTimeStateData(const std::vector<std::string>& fields) { record("setTimeStateData", fields); }
    static bool isShowTimeRedTip() { return false; }
    static bool isShowRecRedTip(const std::vector<std::string>& fields) {
        (void)fields;
        return false;
    }
    void showRecAwardRedTip(const std::vector<std::string>& fields) { m_recAwardFields = fields; }
    std::vector<std::string> m_recAwardFields;
    // Refreshes the daily recycle part (counted until the part joins with the window).
    void refreshReccycle() { ++m_nRecycleRefreshes; }
    int m_nRecycleRefreshes = 0;
    // The daily data of the main screen's replies (all their fields), kept until the window
    // shows them: the calls, oldest first, as the member's name and the fields space-separated.
    static void setDailyData(const std::vector<std::string>& fields) { record("setDailyData", fields); }
    static void updateDailyData(const std::vector<std::string>& fields) { record("updateDailyData", fields); }
    static void setTimeOpenData(const std::vector<std::string>& fields) { record("setTimeOpenData", fields); }
    static inline std::vector<std::string> m_dataCalls;
    static void record(const char* name, const std::vector<std::string>& fields) {
        std::string line = name;
        for (const auto& f : fields) line += " " + f;
        m_dataCalls.push_back(std::move(line));
    }
};

}  // namespace ui::active

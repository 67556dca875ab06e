// The reward hall. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::active {

class YunRewardHallDialog : public component::SingletonDialog<YunRewardHallDialog> {
public:
    YunRewardHallDialog() : SingletonDialog("YunRewardHallDialog") {}
    // The main screen's summary for the window's own tabs (the fields kept until they join).
    void showRedTip(const std::vector<std::string>& fields) { m_redTipFields = fields; }
    std::vector<std::string> m_redTipFields;
    // The offline experience data of a main screen reply (all its fields), kept until the hall
    // shows it.
    static void setOutLineExpSerData(const std::vector<std::string>& fields) { m_outLineExpSerData = fields; }
    static inline std::vector<std::string> m_outLineExpSerData;
};

}  // namespace ui::active

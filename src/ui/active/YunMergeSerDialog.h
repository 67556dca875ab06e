// The server-merge events window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include <string>
#include <vector>
#include "component/SingletonDialog.h"

namespace ui::active {

class YunMergeSerDialog : public component::SingletonDialog<YunMergeSerDialog> {
public:
    YunMergeSerDialog() : SingletonDialog("YunMergeSerDialog") {}
    // The main screen's summary for the window's own tabs (the fields kept until they join).
    void showRedTip(const std::vector<std::string>& fields) { m_redTipFields = fields; }
    std::vector<std::string> m_redTipFields;
};

}  // namespace ui::active

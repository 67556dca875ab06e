// The server-opening events window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include <string>
#include <vector>
#include "component/SingletonDialog.h"

namespace ui::active {

class yunOpenserDialog : public component::SingletonDialog<yunOpenserDialog> {
public:
    yunOpenserDialog() : SingletonDialog("yunOpenserDialog") {}
    // The welfare reply's fields for the window's own red dots (kept until they join).
    void refreshRedTip(const std::vector<std::string>& fields) { m_redTipFields = fields; }
    std::vector<std::string> m_redTipFields;
};

}  // namespace ui::active

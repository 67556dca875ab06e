// The hero summoning window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::herosummon {

class herosummondialog : public component::SingletonDialog<herosummondialog> {
public:
    herosummondialog() : SingletonDialog("herosummondialog") {}
    // Shows the window for a pet slot (1 to 5: that hero pet is out; 0: none is).
    void showUseType(int type) { m_nUseType = type; }
    int m_nUseType = -1;
};

}  // namespace ui::herosummon

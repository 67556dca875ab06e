// The daily activities window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::active {

class activeDialog : public component::SingletonDialog<activeDialog> {
public:
    activeDialog() : SingletonDialog("activeDialog") {}
    // Refreshes the daily recycle part (counted until the part joins with the window).
    void refreshReccycle() { ++m_nRecycleRefreshes; }
    int m_nRecycleRefreshes = 0;
};

}  // namespace ui::active

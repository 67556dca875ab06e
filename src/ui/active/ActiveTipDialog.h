// The activity tip window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"
#include "rt/Value.h"

namespace ui::active {

class ActiveTipDialog : public component::SingletonDialog<ActiveTipDialog> {
public:
    ActiveTipDialog() : SingletonDialog("ActiveTipDialog") {}
    // The activity record the window shows (kept until the window's layout shows it).
    void setInfo(const rt::Value& record) { m_info = record; }
    rt::Value m_info;
};

}  // namespace ui::active

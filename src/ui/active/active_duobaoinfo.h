// An activity map's side panel. Only its existence and visibility are here so far; its content
// joins with the activities.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::active {

class active_duobaoinfo : public component::SingletonDialog<active_duobaoinfo> {
public:
    active_duobaoinfo() : SingletonDialog("active_duobaoinfo") {}
    // The panel's style (kept until its content joins).
    void setStyle(int style) { m_nStyle = style; }
    int m_nStyle = 0;
};

}  // namespace ui::active

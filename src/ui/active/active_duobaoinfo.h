// An activity map's side panel. Only its existence and visibility are here so far; its content
// joins with the activities.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::active {

class active_duobaoinfo : public component::SingletonDialog<active_duobaoinfo> {
public:
    active_duobaoinfo() : SingletonDialog("active_duobaoinfo") {}
};

}  // namespace ui::active

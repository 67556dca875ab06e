// An activity map's side panel (the carnival). Only its existence and visibility are here so
// far; its content joins with the activities.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::active {

class active_jianianhuainfo : public component::SingletonDialog<active_jianianhuainfo> {
public:
    active_jianianhuainfo() : SingletonDialog("active_jianianhuainfo") {}
};

}  // namespace ui::active

// An activity map's side panel. Only its existence and visibility are here so far; its content
// joins with the activities.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::active {

class active_zhengfenginfo : public component::SingletonDialog<active_zhengfenginfo> {
public:
    active_zhengfenginfo() : SingletonDialog("active_zhengfenginfo") {}
};

}  // namespace ui::active

// The VIP window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::vip {

class vipDialog : public component::SingletonDialog<vipDialog> {
public:
    vipDialog() : SingletonDialog("vipDialog") {}
};

}  // namespace ui::vip

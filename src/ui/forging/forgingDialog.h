// The forging window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::forging {

class forgingDialog : public component::SingletonDialog<forgingDialog> {
public:
    forgingDialog() : SingletonDialog("forgingDialog") {}
};

}  // namespace ui::forging

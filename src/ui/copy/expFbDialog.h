// The experience dungeon window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::copy {

class expFbDialog : public component::SingletonDialog<expFbDialog> {
public:
    expFbDialog() : SingletonDialog("expFbDialog") {}
};

}  // namespace ui::copy

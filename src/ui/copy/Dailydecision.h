// The daily dungeon window. Only its opening from the main screen is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::copy {

class Dailydecision : public component::SingletonDialog<Dailydecision> {
public:
    Dailydecision() : SingletonDialog("Dailydecision") {}
};

}  // namespace ui::copy

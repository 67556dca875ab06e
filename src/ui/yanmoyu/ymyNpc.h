// The demon realm's entry window at its NPC. Only its opening from an NPC's talk is here so far;
// its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::yanmoyu {

class ymyNpc : public component::SingletonDialog<ymyNpc> {
public:
    ymyNpc() : SingletonDialog("ymyNpc") {}
};

}  // namespace ui::yanmoyu

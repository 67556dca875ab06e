// The revive dialog, shown while the player's character is dead; touches on the map are dropped
// while it exists. Only its existence is here so far; its buttons join with the system dialogs.
#pragma once

#include "component/SingletonDialog.h"

namespace ui {

class reviveDialog : public component::SingletonDialog<reviveDialog> {
public:
    reviveDialog() : SingletonDialog("reviveDialog") {}
};

}  // namespace ui

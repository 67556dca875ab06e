// The game-master command dialog. Only what the item use needs is here so far: the singleton
// and its visibility; the command entry joins with the system dialogs.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"

namespace ui {

class GMDialog : public component::SingletonDialog<GMDialog> {
public:
    GMDialog() : SingletonDialog("GMDialog") {}

};

}  // namespace ui

// The character panel. Only its existence is here so far (the shell closes or hides it); its
// pages join with the character panel itself.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::character {

class characterDialog : public component::SingletonDialog<characterDialog> {
public:
    characterDialog() : SingletonDialog("hero") {}
};

}  // namespace ui::character

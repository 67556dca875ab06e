// The treasure window. Only its opening check is here so far; the window joins with the
// commerce dialogs.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"

namespace ui::treasure {

class treasuredialog : public component::SingletonDialog<treasuredialog> {
public:
    treasuredialog() : SingletonDialog("ui_treasure") {}

    // Opens the window when the function key "4" is open to the player (the main screen tells
    // the player otherwise, with text 257 of section "system"): runs "opendialog`ui_treasure"
    // through the server script bridge and answers true; else answers false.
    static bool checkOpen();

};

}  // namespace ui::treasure

// The second treasure window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::treasure {

class treasure2dialog : public component::SingletonDialog<treasure2dialog> {
public:
    treasure2dialog() : SingletonDialog("treasure2dialog") {}
    // Opens the window when the function key "4" is open to the player (the main screen tells
    // the player otherwise, with "exchange" 0, or "system" 91 when that is empty) and answers
    // true; else answers false. The window's content joins with its feature.
    static bool checkOpen();
};

}  // namespace ui::treasure

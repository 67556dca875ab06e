// The client's one message box. Only what the session layer uses so far is here: showing a text
// with up to two buttons, each with an action. A new message replaces the one shown.
//
// The widget library completes it with the dialog's display; until then the shown message is
// kept as data (current()) and its buttons are pressed through pressButton().
#pragma once

#include <optional>
#include <string>

#include "component/K3Dialog.h"
#include "rt/Function.h"

namespace ui {

class alertdialogmanager {
public:
    struct Alert {
        std::string title;
        std::string oneBtnName;
        rt::Function oneBtnFun;
        std::string twoBtnName;
        rt::Function twoBtnFun;
        double bottomAlpha = 1;
        double time = 0;
        std::string timeTip;
        bool outIsOk = true;
    };

    // Shows the message box with the text `title` and up to two buttons; a button's function
    // runs when it is pressed. No owner, empty names and no functions make a plain message with
    // the box's default button.
    static void setAlertDialog(const std::shared_ptr<component::K3Dialog>& owner,
                               const std::string& title, const std::string& oneBtnName = "",
                               const rt::Function& oneBtnFun = {},
                               const std::string& twoBtnName = "",
                               const rt::Function& twoBtnFun = {}, double bottomAlpha = 1,
                               double time = 0, const std::string& timeTip = "",
                               bool outIsOk = true);

    // The message shown now, or none.
    static const std::optional<Alert>& current();
    // Presses button 1 or 2 of the shown message: the box closes, then the button's function
    // (if any) runs. Nothing happens without a shown message.
    static void pressButton(int n = 1);
    // Closes the box without running a function.
    static void close();
};

}  // namespace ui

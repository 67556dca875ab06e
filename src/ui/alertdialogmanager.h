// The client's one message and confirmation box: a dimmed full-stage backdrop, a 573 x 422 box
// with an ornament, a word-wrapped rich-text message and one or two buttons. A button runs its
// function, then closes the box. An optional count-down shows the time left above the message
// and presses a button by itself when the time is up. While a box is shown, further requests
// are dropped.
//
// The box is a plain dialog "alertdialog" built in code with the atlas "ui_alert"; it appears
// once that atlas is in memory. current() reads the request shown, as data.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "component/K3Dialog.h"
#include "rt/Function.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui {

class alertdialogmanager {
public:
    alertdialogmanager() = delete;

    static constexpr int SHOW_WIDTH = 573;
    static constexpr int SHOW_HEIGTH = 422;
    static constexpr int BTN_WIDTH = 170;
    static constexpr int BTN_HEIGHT = 60;

    // The request shown, with the default texts filled in.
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

    // Shows the box unless one is shown. An empty title shows ("system", 29), an empty first
    // button name ("system", 8); the second button exists when twoBtnFun is given or
    // twoBtnName is not empty; time > 0 counts down that many seconds, then presses the first
    // button (outIsOk) or the second.
    static void setAlertDialog(const std::shared_ptr<component::K3Dialog>& owner,
                               const std::string& title, const std::string& oneBtnName = "",
                               const rt::Function& oneBtnFun = {},
                               const std::string& twoBtnName = "",
                               const rt::Function& twoBtnFun = {}, double bottomAlpha = 1,
                               double time = 0, const std::string& timeTip = "",
                               bool outIsOk = true);
    // Presses the second button (its function, when set) and closes the box.
    static void cancel();

    // The box shown, or null.
    static const std::shared_ptr<component::K3Dialog>& dialog();
    // The request shown, or none.
    static const std::optional<Alert>& current();
    // Button 1 or 2 of the box shown, or null.
    static std::shared_ptr<component::K3Button> button(int n);
    // The message label of the box shown, or null.
    static std::shared_ptr<component::K3Label> label();
    // Taps button n of the box shown (nothing without one).
    static void pressButton(int n = 1);
    // Closes the box without running a function.
    static void close();

    // The count-down text of a time in seconds: hours, minutes and seconds with their unit
    // words, parts equal to 0 left out.
    static std::string formatTime(double time);

    // One count-down step (the stage timer's function while a count-down runs).
    static void tickCountDown();

private:
    static void closedialog();
    static void __okPressed();
    static void __outPressed();
};

}  // namespace ui

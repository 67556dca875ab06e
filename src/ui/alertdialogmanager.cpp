#include "ui/alertdialogmanager.h"

#include "rt/Log.h"

namespace ui {

namespace {

std::optional<alertdialogmanager::Alert>& shown() {
    static std::optional<alertdialogmanager::Alert> a;
    return a;
}

}  // namespace

void alertdialogmanager::setAlertDialog(const std::shared_ptr<component::K3Dialog>& /*owner*/,
                                        const std::string& title, const std::string& oneBtnName,
                                        const rt::Function& oneBtnFun,
                                        const std::string& twoBtnName,
                                        const rt::Function& twoBtnFun, double bottomAlpha,
                                        double time, const std::string& timeTip, bool outIsOk) {
    shown() = Alert{title,       oneBtnName, oneBtnFun, twoBtnName, twoBtnFun,
                    bottomAlpha, time,       timeTip,   outIsOk};
    rt::trace("alert:", title);
}

const std::optional<alertdialogmanager::Alert>& alertdialogmanager::current() { return shown(); }

void alertdialogmanager::pressButton(int n) {
    if (!shown()) return;
    rt::Function f = n == 2 ? shown()->twoBtnFun : shown()->oneBtnFun;
    shown().reset();
    if (f) f();
}

void alertdialogmanager::close() { shown().reset(); }

}  // namespace ui

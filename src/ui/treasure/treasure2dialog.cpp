#include "ui/treasure/treasure2dialog.h"

#include "starling/utils/BdfManager.h"
#include "ui/control.h"

namespace ui::treasure {

bool treasure2dialog::checkOpen() {
    std::string msg = starling::utils::BdfManager::globalText("exchange", 0);
    if (msg.empty()) msg = starling::utils::BdfManager::globalText("system", 91);
    if (!ui::control::getme()->isCanOpen("4", msg)) return false;
    getme()->setVisible(true);
    return true;
}

}  // namespace ui::treasure

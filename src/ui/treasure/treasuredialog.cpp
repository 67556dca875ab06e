#include "ui/treasure/treasuredialog.h"

#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::treasure {

bool treasuredialog::checkOpen() {
    const std::string msg = starling::utils::BdfManager::globalText("system", 257);
    if (!ui::control::getme()->isCanOpen("4", msg)) return false;
    ui::lua::LuaScript::script("opendialog`ui_treasure");
    return true;
}

}  // namespace ui::treasure

#include "ui/treasure/treasuredialog.h"

#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::treasure {

namespace {

std::shared_ptr<treasuredialog>& slot() {
    static std::shared_ptr<treasuredialog> s;
    return s;
}

}  // namespace

std::shared_ptr<treasuredialog> treasuredialog::getme() {
    if (!slot()) slot() = std::make_shared<treasuredialog>();
    return slot();
}

std::shared_ptr<treasuredialog> treasuredialog::instance() { return slot(); }

void treasuredialog::onClose() {
    if (slot().get() == this) slot().reset();
}

bool treasuredialog::checkOpen() {
    const std::string msg =
        starling::utils::BdfManager::getGlobalString("system", 257).value_or("");
    if (!ui::control::getme()->isCanOpen("4", msg)) return false;
    ui::lua::LuaScript::script("opendialog`ui_treasure");
    return true;
}

}  // namespace ui::treasure

/*
 * Swaps the calling window for the recharge window, using the same script command the server would
 * send.
 */
#include "ui/topup/openRecharge.h"

#include <exception>

#include "component/K3Dialog.h"
#include "starling/utils/BdfManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::topup {

void openRecharge(const std::shared_ptr<component::K3Dialog>& from) {
    try {
        control::getme()->ClosethisDialog(from);
        lua::LuaScript::script("opendialog`ChongZhiDialog");
    } catch (const std::exception&) {
        // An exception from either step lands here, so the calling window may already be closed
        // when the alert appears.
        alertdialogmanager::setAlertDialog(nullptr, starling::utils::BdfManager::globalText("system", 213), "", {}, "",
                                           {}, 1, 0, "", true);
        control::getme()->setBGpanelVisible(false, 1);
    }
}

}  // namespace ui::topup

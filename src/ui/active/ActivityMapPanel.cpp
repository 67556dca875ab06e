/*
 * Holds the parts of the activity map panels that do not depend on the panel's type, so the class
 * template in the header can share them. describe fills in the text, travelTarget picks the
 * destination, and leave sends the player there and closes the panel.
 */
#include "ui/active/ActivityMapPanel.h"

#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::active::activitymap {

void describe(component::K3Dialog& panel, const ActivityMapLook& look) {
    const auto label = panel.getLabel(kDescriptionLabel);
    // A panel without the label is left as it is.
    if (!label) return;
    label->setHVAlign("topleft");
    label->setWordWrap(true);
    label->setSize(look.descriptionWidth, look.descriptionHeight);
    label->setHtmlText(starling::utils::BdfManager::globalText(look.description, 0));
    label->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
}

std::string travelTarget(const char* section, const std::string& fallback) {
    // A missing text and an empty one both give the fallback, so the caller's default target is
    // used in either case.
    const auto t = starling::utils::BdfManager::getGlobalString(section, 0);
    return t && !t->empty() ? *t : fallback;
}

void leave(component::K3Dialog& panel, const std::string& target) {
    const auto hud = control::getme();
    hud->special_mapUI_Fun(rt::Value(nullptr));
    lua::LuaScript::sendLuaPack("xfxmove", target, 1, false, false);
    // The map's row may have closed the panel already.
    hud->ClosethisDialog(panel.closed() ? nullptr : panel.sharedAs<component::K3Dialog>());
}

}  // namespace ui::active::activitymap

/*
 * Fills the explanation and wires both buttons when the layout loads. The worship button sends its
 * request and closes the window at once, without waiting for an answer, through the same
 * onCloseWin that the close button uses.
 */
#include "ui/sbk/sbkmobaiexp.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Event.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::sbk {

void sbkmobaiexp::LoadokInit() {
    K3Dialog::LoadokInit();
    requireControl<component::K3Button>(kCloseBtn, "button")->addActionListener(rt::fn(this, &sbkmobaiexp::onCloseTap), 0);
    requireControl<component::K3Button>(kWorshipBtn, "button")->addActionListener(rt::fn(this, &sbkmobaiexp::onyuanbao), 0);
    const auto l = requireControl<component::K3Label>(kText, "label");
    l->setHVAlign("topleft");
    l->setWordWrap(true);
    l->setSize(488, 120);
    l->setHtmlText(starling::utils::BdfManager::globalText("mobaiexpalertstr", 1));
}

void sbkmobaiexp::onCloseWin(rt::Event*) { control::getme()->ClosethisDialog(sharedAs<K3Dialog>()); }

void sbkmobaiexp::onyuanbao(rt::Event&) {
    lua::LuaScript::sendLuaPack("chengzhu_sys", "1,1", 1, false, false);
    // There is no close event to pass on here; null is fine because onCloseWin does not read its
    // argument.
    onCloseWin(nullptr);
}

}  // namespace ui::sbk

/*
 * Binds the close button when the layout loads; a tap runs through onCloseWin, which passes this
 * window to control for closing.
 */
#include "ui/sbk/sbkchengzhu.h"

#include "component/K3Button.h"
#include "rt/Event.h"
#include "ui/control.h"

namespace ui::sbk {

void sbkchengzhu::LoadokInit() {
    K3Dialog::LoadokInit();
    requireControl<component::K3Button>(kCloseBtn, "button")->addActionListener(rt::fn(this, &sbkchengzhu::onCloseTap), 0);
}

void sbkchengzhu::onCloseWin(rt::Event*) { control::getme()->ClosethisDialog(sharedAs<K3Dialog>()); }

}  // namespace ui::sbk

/*
 * Fills the preview window from the player's level as soon as its layout is ready. setui takes the
 * row from comingsoonManager and turns its feature number into picture names, or closes the window
 * if there is no row. The buttons and that early close share onclosewin.
 */
#include "ui/leveUpGift/comingsoondialog.h"

#include <string>

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "rt/Event.h"
#include "ui/control.h"
#include "ui/leveUpGift/comingsoonManager.h"

namespace ui::leveUpGift {

comingsoondialog::comingsoondialog() : SingletonDialog("commingsoondialog", kFromLayout) {}

void comingsoondialog::LoadokInit() {
    K3Dialog::LoadokInit();
    for (int id : kCloseButtons)
        requireControl<component::K3Button>(id, "button")->addActionListener(rt::fn(this, &comingsoondialog::onclosewin), 0);
    (void)requireControl<component::K3Label>(kLevelLabel, "label");
    for (int id : {kBody, kTitle, kPicture}) (void)requireControl<component::K3Panel>(id, "panel");
    // This comes last because setui writes to the controls checked above and may close the window
    // before LoadokInit returns.
    setui();
}

void comingsoondialog::setui() {
    const auto& player = Game::mainPlayer();
    // Without a main player the look-up uses level 0.
    const auto row = comingsoonManager::getLvData(player ? player->m_nLevel() : 0);
    if (!row) {
        // onclosewin takes an event by reference but does not read it, so a local one is enough.
        rt::Event e("triggered");
        onclosewin(e);
        return;
    }
    // An oc of 3 selects "coming_body_txt3" and its two companions.
    const std::string oc = row->get("oc").toString();
    if (const auto l = getLabel(kLevelLabel)) l->setText(row->get("clvl").toString());
    if (const auto p = getPanel(kBody)) p->setBgImage("coming_body_txt" + oc, "1", false);
    if (const auto p = getPanel(kTitle)) p->setBgImage("coming_tital_txt" + oc, "1", false);
    if (const auto p = getPanel(kPicture)) p->setBgImage("coming_pic_txt" + oc, "1", false);
}

void comingsoondialog::onclosewin(rt::Event&) {
    // The shared pointer keeps the window alive while it is being closed.
    const auto self = sharedAs<component::K3Dialog>();
    if (const auto hud = control::instance()) {
        hud->ClosethisDialog(self);
    } else {
        Close();
    }
}

}  // namespace ui::leveUpGift

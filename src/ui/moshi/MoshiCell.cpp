/*
 * Turns a touch into a category choice: a finished touch on button 7 runs valueselect, which
 * broadcasts the row's name, marks its own button and has the window swap the grid's contents. The
 * name doubles as the row's identity in the broadcast, so setinfo has to run before the row is
 * chosen.
 */
#include "ui/moshi/MoshiCell.h"

#include "component/K3Button.h"
#include "rt/Function.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "ui/moshi/Moshi.h"

namespace ui::moshi {

MoshiCell::MoshiCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    btn = getButton(7);
    if (btn) btn->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &MoshiCell::onTouched));
    eventDispatherProxy->addEventListener(kFreshSelected, rt::fn(this, &MoshiCell::onfreshselected));
}

std::shared_ptr<component::K3Component> MoshiCell::newInstance() const { return std::make_shared<MoshiCell>(nullptr); }

void MoshiCell::setinfo(const std::string& name) {
    index = name;
    if (btn) btn->setText(name);
}

void MoshiCell::onTouched(rt::Event& e) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&e);
    if (!te || !btn) return;
    const auto touch = te->getTouch(btn.get(), {}, -1);
    if (touch && touch->phase() == starling::events::TouchPhase::ENDED) valueselect();
}

void MoshiCell::valueselect() {
    // The broadcast reaches this row too, and onfreshselected leaves it alone because the names
    // match. Rows of equal name would not deselect each other.
    eventDispatherProxy->dispatchEvent(
        std::make_shared<starling::events::Event>(kFreshSelected, false, rt::Value(index)));
    if (btn) btn->setSelected(true);
    const auto window = Moshi::getme();
    window->Change(index);
    if (auto grid = window->getPanel(Moshi::kGrid)) grid->setVisible(true);
}

void MoshiCell::onfreshselected(rt::Event& e) {
    if (e.data.toString() != index && btn) btn->setSelected(false);
}

void MoshiCell::disselect() {
    if (btn) btn->setSelected(false);
}

void MoshiCell::dispose() {
    // The dispatcher is static and outlives the row, so the listener has to be taken off here.
    eventDispatherProxy->removeEventListener(kFreshSelected, rt::fn(this, &MoshiCell::onfreshselected));
    K3Panel::dispose();
}

}  // namespace ui::moshi

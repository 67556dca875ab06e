/*
 * Keeps one group's recipes and hands them to the open window when the row is chosen. The window
 * fills the row through setinfo and chooses the first one itself; later touches take the same
 * path. Selection is settled by an event on the shared dispatcher, so no row has to know the
 * others.
 */
#include "ui/equipSyn/equipsyn1cell.h"

#include "component/K3Button.h"
#include "rt/Function.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/K3Filter.h"
#include "ui/equipSyn/equipSynDialog.h"

namespace ui::equipSyn {

namespace {
std::string cellText(const mydb_gamecfg::Row& row, const char* column) {
    return row ? row->get(column).toString() : std::string();
}
}  // namespace

equipsyn1cell::equipsyn1cell(const std::shared_ptr<component::K3Component>& tmp) {
    // newInstance passes null, so a row can start without a copied layout and btn is tested
    // wherever it is used.
    if (tmp) clone(tmp);
    btn = getButton(kButton);
    if (btn) {
        btn->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
        btn->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &equipsyn1cell::onTouched));
    }
    eventDispatherProxy->addEventListener(kFreshSelected, rt::fn(this, &equipsyn1cell::onfreshselected));
}

std::shared_ptr<component::K3Component> equipsyn1cell::newInstance() const {
    return std::make_shared<equipsyn1cell>(nullptr);
}

void equipsyn1cell::setinfo(const mydb_gamecfg::Rows& lst, const std::string& value) {
    index = value;
    datalst = lst;
    // An empty group keeps the previous name, description and ftype.
    if (datalst.empty()) return;
    const auto& first = datalst.front();
    nametext = cellText(first, "fname");
    if (btn) btn->setText(nametext);
    dess = cellText(first, "dis");
    ftype = cellText(first, "ftype");
}

void equipsyn1cell::onTouched(rt::Event& e) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&e);
    if (!te || !btn) return;
    const auto touch = te->getTouch(btn.get(), {}, -1);
    if (touch && touch->phase() == starling::events::TouchPhase::ENDED) valueselect();
}

// With back set, the detail view is closed first: showequiplst returns early for the group already
// in the grid and would leave it open.
void equipsyn1cell::choose(bool back) {
    if (const auto window = equipSynDialog::instance()) {
        if (back) window->onbackMain(nullptr);
        window->showequiplst(datalst, dess, ftype, nametext);
    }
    // The row hears its own event too, but onfreshselected leaves a matching index alone.
    eventDispatherProxy->dispatchEvent(std::make_shared<starling::events::Event>(kFreshSelected, false, rt::Value(index)));
    if (btn) btn->setSelected(true);
}

void equipsyn1cell::valueselect() { choose(true); }

void equipsyn1cell::onClick(rt::Event&) { choose(false); }

void equipsyn1cell::onfreshselected(rt::Event& e) {
    if (e.data.toString() != index && btn) btn->setSelected(false);
}

void equipsyn1cell::disselect() {
    if (btn) btn->setSelected(false);
}

void equipsyn1cell::dispose() {
    // The dispatcher is static and outlives the row, so a listener left on it would still be
    // called after disposal.
    eventDispatherProxy->removeEventListener(kFreshSelected, rt::fn(this, &equipsyn1cell::onfreshselected));
    K3Panel::dispose();
}

}  // namespace ui::equipSyn

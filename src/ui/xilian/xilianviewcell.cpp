/*
 * Clones a template into one line and binds its four child parts by ID, after which a view drives
 * them through small setters. A part may be missing, so each method checks its pointer before use.
 * Shown arrow, box visibility and selection are not stored here but read back from the parts
 * themselves. setStr places the arrows from the label's current x, which setType changes, so a
 * caller that needs both calls setType first.
 */
#include "ui/xilian/xilianviewcell.h"

#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "starling/events/Event.h"
#include "starling/utils/K3Filter.h"

namespace ui::xilian {

xilianviewcell::xilianviewcell(const std::shared_ptr<component::K3Component>& tpl) {
    // The clone has to come before the lookups below, which search this object's own children.
    if (tpl) clone(tpl);
    check_m = getCheckbox(kCheck);
    lab_m = getLabel(kLabel);
    k3p_u = getPanel(kUp);
    k3p_d = getPanel(kDown);
    if (check_m) {
        check_m->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &xilianviewcell::onCheck));
        check_m->setVisible(false);
    }
    if (lab_m) {
        lab_m->setAutoSize("horizontal");
        lab_m->setHAlign("left");
        lab_m->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    }
    for (const auto& p : {k3p_u, k3p_d})
        if (p) p->setVisible(false);
    setType(false);
}

std::shared_ptr<component::K3Panel> xilianviewcell::plainTemplate() {
    auto tpl = std::make_shared<component::K3Panel>();
    tpl->setSize(290, 40);
    auto box = std::make_shared<component::K3CheckBox>();
    box->setID(kCheck);
    box->setSize(28, 28);
    tpl->addChild(box);
    auto label = std::make_shared<component::K3Label>();
    label->setID(kLabel);
    label->setSize(220, 32);
    tpl->addChild(label);
    for (int id : {kUp, kDown}) {
        auto p = std::make_shared<component::K3Panel>();
        p->setID(id);
        tpl->addChild(p);
    }
    return tpl;
}

std::shared_ptr<component::K3Component> xilianviewcell::newInstance() const {
    return std::make_shared<xilianviewcell>(nullptr);
}

void xilianviewcell::onCheck(rt::Event&) {
    if (callback && check_m) callback(index, check_m->selected());
}

void xilianviewcell::setStr(const std::string& html) {
    str_ = html;
    if (!lab_m) return;
    lab_m->setHtmlText(html);
    // The arrows start 6 past the end of the measured text: a label at 24 with text 100 wide puts
    // them at 130.
    const double x = lab_m->x() + lab_m->gettextBounds().width + 6;
    for (const auto& p : {k3p_d, k3p_u})
        if (p) p->setX(x);
}

void xilianviewcell::setPimg(int arrow) {
    // Both arrows are set from one value, so a valid call shows at most one of them.
    if (arrow < 0 || arrow > 2) return;
    if (k3p_d) k3p_d->setVisible(arrow == 1);
    if (k3p_u) k3p_u->setVisible(arrow == 2);
}

int xilianviewcell::arrow() const {
    if (k3p_u && k3p_u->visible()) return 2;
    if (k3p_d && k3p_d->visible()) return 1;
    return 0;
}

void xilianviewcell::showCheck(bool show) {
    if (check_m) check_m->setVisible(show);
}

bool xilianviewcell::checkShown() const { return check_m && check_m->visible(); }

void xilianviewcell::setCheck(bool on) {
    if (check_m) check_m->setSelected(on);
}

bool xilianviewcell::checked() const { return check_m && check_m->selected(); }

void xilianviewcell::setTouchable(bool on) {
    if (check_m) check_m->setTouchable(on);
}

void xilianviewcell::setType(bool withBox) {
    if (!lab_m) return;
    // The label overlaps the box's right edge by 4: a box at x 0 and 28 wide gives 24, the same
    // place as kLabelX.
    lab_m->setX(withBox && check_m ? check_m->x() + check_m->width() - 4 : kLabelX);
}

void xilianviewcell::dispose() {
    // Dropping the callback first means a tap that still arrives finds nothing to call in onCheck.
    callback = {};
    K3Panel::dispose();
}

}  // namespace ui::xilian

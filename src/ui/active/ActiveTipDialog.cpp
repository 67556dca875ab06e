/*
 * Shows one activity record in a small window and lets the player enter the activity from it.
 * LoadokInit checks the controls and sets the label formats, then setInfo stores the record in
 * m_tbl and rebuilds the award boxes from it. The enter button hands the stored record to
 * ActivityElement::enterActivity and closes the window. m_items keeps the boxes so that they can
 * be taken down before the next record and on disposal.
 */
#include "ui/active/ActiveTipDialog.h"

#include <algorithm>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/LabelFit.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "ui/active/ActivityElement.h"
#include "ui/control.h"
#include "ui/item/itembox.h"

namespace ui::active {

ActiveTipDialog::ActiveTipDialog() : SingletonDialog(kLayout, kFromLayout) {}

void ActiveTipDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    requireControl<component::K3Button>(kClose, "button")->addActionListener(rt::fn(this, &ActiveTipDialog::closeTip));
    requireControl<component::K3Button>(kEnter, "button")->addActionListener(rt::fn(this, &ActiveTipDialog::onEnter));
    requireControl<component::K3Panel>(kStrip, "panel");
    auto intro = requireControl<component::K3Label>(kIntro, "label");
    intro->setWordWrap(true);
    intro->setHVAlign("topleft");
    intro->setAutoSize("vertical");
    intro->m_TextField()->format().setLeading(6);
    auto name = requireControl<component::K3Label>(kName, "label");
    name->setHVAlign("left");
    name->setAutoSize("horizontal");
}

void ActiveTipDialog::setInfo(const rt::Value& tbl) {
    if (isDisposed() || !tbl.isObject()) return;
    m_tbl = tbl;
    getLabel(kName)->setText(ActivityElement::field(tbl, "name") + "：");
    getLabel(kIntro)->setHtmlText("\t" + ActivityElement::field(tbl, "introduce"));
    initAwards();
}

void ActiveTipDialog::initAwards() {
    // The boxes of an earlier record go first.
    clearAwards();
    const std::string award = ActivityElement::field(m_tbl, "award");
    if (award.empty()) return;
    auto strip = getPanel(kStrip);
    const auto pieces = rt::split(award, "#");
    // Ids past the limit get no box but leave a trace: 40 ids give 32 boxes and a line saying 8
    // were dropped.
    const size_t n = std::min(pieces.size(), kMaxAwards);
    if (pieces.size() > n) rt::trace("[ActiveTipDialog] awards past", kMaxAwards, "dropped:", pieces.size() - n);
    for (size_t i = 0; i < n; ++i) {
        auto box = std::make_shared<ui::item::itembox>();
        box->isShowOpera = false;
        box->setHideEffect(true);
        box->setBaseItiemMsg(rt::parseIntLenient(pieces[i]));
        box->setPosition(double(i) * (ITEM_WIDTH + ITEM_GAP), 0);
        strip->addChild(box);
        m_items.push_back(box);
    }
    // Gaps lie between boxes, so there is one fewer than there are boxes: three awards stand at x
    // 0, 94 and 188 and make a strip of 3 * 82 + 2 * 12 = 270. The width is set before the strip
    // is centred in its parent.
    strip->setWidth(double(n) * ITEM_WIDTH + double(n - 1) * ITEM_GAP);
    if (const auto* parent = dynamic_cast<const component::K3Component*>(strip->parent()))
        component::centreIn(*strip, parent->width());
}

void ActiveTipDialog::clearAwards() {
    if (m_items.empty()) return;
    for (const auto& box : m_items) {
        // Detached without disposing, because the next line disposes the box itself.
        box->removeFromParent(false);
        box->dispose();
    }
    m_items.clear();
}

void ActiveTipDialog::onEnter(rt::Event&) {
    // With no record set there is nothing to enter, and the window stays open.
    if (!m_tbl.isObject()) return;
    // A copy: entering may close windows, this one included.
    const rt::Value tbl = m_tbl;
    ActivityElement::enterActivity(tbl);
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<ActiveTipDialog>()));
}

void ActiveTipDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<ActiveTipDialog>()));
}

void ActiveTipDialog::dispose() {
    if (isDisposed()) return;
    m_tbl = rt::Value();
    clearAwards();
    SingletonDialog::dispose();
}

}  // namespace ui::active

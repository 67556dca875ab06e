/*
 * Fills one title row from a table entry and owns the item cell shown in it. clone prepares the
 * labels and hides the template parts this row does not use; setInfo can then be called repeatedly
 * and replaces the cell each time.
 */
#include "ui/achievement/achievementItemscell.h"

#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "starling/utils/K3Filter.h"
#include "ui/item/itembox.h"

namespace ui::achievement {

namespace {

constexpr int kIconPanel = 81;
constexpr int kName = 82;
constexpr int kGot = 129;

}  // namespace

void achievementItemscell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    const auto& glow = starling::utils::K3Filter::nameNativeFilterArr();
    m_cGotLabel = getLabel(kGot);
    if (m_cGotLabel) {
        m_cGotLabel->setVisible(false);
        m_cGotLabel->setNativeFilter(glow);
    }
    // The name grows to the right from a fixed point, so its length does not move its start.
    if (auto name = getLabel(kName)) {
        name->setPosition(112, 37);
        name->setHVAlign("topleft");
        name->setAutoSize("horizontal");
        name->setNativeFilter(glow);
    }
    // The shop's parts of the shared template.
    for (int id : {83, 84, 98, 99})
        if (auto p = getPanel(id)) p->setVisible(false);
    if (auto l = getLabel(85)) l->setVisible(false);
    if (auto b = getButton(86)) b->setVisible(false);
}

void achievementItemscell::setInfo(const rt::Value& obj, bool hasget) {
    cur_obj = obj;
    // The old cell is taken out and disposed before a new one is made, otherwise a second call
    // would stack two icons in the holder.
    if (icon) {
        icon->removeFromParent();
        icon->dispose();
    }
    icon = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    icon->setItemIdandCount(rt::parseIntLenient(obj.get("icon").toString(), 10), 0, 0, 0, 0);
    icon->isShowOpera = false;
    if (auto name = getLabel(kName)) {
        name->setText(obj.get("name").toString());
        // The name's colour comes from the icon's item, so the icon must be given its item id
        // before this. Without item data the label keeps its colour.
        const auto& st = icon->getStitem();
        if (st && st->ItemBase) name->setTextColor(st->ItemBase->namecolor);
    }
    if (auto holder = getPanel(kIconPanel)) holder->addChild(icon);
    if (m_cGotLabel) m_cGotLabel->setVisible(hasget);
}

void achievementItemscell::dispose() {
    if (isDisposed()) return;
    K3Panel::dispose();
    // The row holds its own reference to the cell, so it disposes the cell itself and then lets it
    // go.
    if (icon) icon->dispose();
    icon.reset();
}

}  // namespace ui::achievement

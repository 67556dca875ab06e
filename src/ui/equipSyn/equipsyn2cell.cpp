/*
 * Shows one product as an icon with its coloured name and opens its detail view when triggered.
 * The window keeps these cells in a pool, so setinfo can run many times on one cell and has to
 * replace what the last product left.
 */
#include "ui/equipSyn/equipsyn2cell.h"

#include "StructDefines/stItemBase.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "starling/events/Event.h"
#include "starling/utils/K3Filter.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui::equipSyn {

equipsyn2cell::equipsyn2cell(const std::shared_ptr<component::K3Component>& tmp) {
    if (tmp) clone(tmp);
    addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &equipsyn2cell::onshowequip));
    iconp = getPanel(kIcon);
    lab = getLabel(kName);
    if (lab) {
        lab->setHVAlign("center");
        lab->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
    }
}

std::shared_ptr<component::K3Component> equipsyn2cell::newInstance() const {
    return std::make_shared<equipsyn2cell>(nullptr);
}

void equipsyn2cell::setinfo(const mydb_gamecfg::Row& obj) {
    data = obj;
    // The icon box is made on the first call and reused afterwards, cleared of the last picture.
    if (ibo) {
        ibo->ClearImage();
    } else {
        ibo = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    }
    ibo->isShowTip = false;
    // A null row sets item id 0, and below it gets a white, empty name.
    ibo->setItemIdandCount(obj ? rt::parseIntLenient(obj->get("sid").toString(), 10) : 0, 1);
    if (iconp) iconp->addChild(ibo);
    const auto base = obj ? obj->get("itemBase").instanceAs<StructDefines::stItemBase>() : nullptr;
    if (lab) {
        lab->setTextColor(base ? base->namecolor : 0xFFFFFF);
        lab->setText(base ? base->showname() : std::string());
    }
}

void equipsyn2cell::onshowequip(rt::Event&) {
    // A cell not yet filled, or filled with a null row, ignores the tap.
    if (!data) return;
    if (const auto window = equipSynDialog::instance()) window->showselectonceEQ(data);
}

void equipsyn2cell::dispose() {
    ibo.reset();
    K3Panel::dispose();
}

}  // namespace ui::equipSyn

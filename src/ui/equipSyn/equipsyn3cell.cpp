/*
 * Shows one needed item in a cell cloned from a template: setinfo puts the item in, setcount,
 * showinput and shownoHave adjust what is shown, and cleaninfo or blank takes it away so that the
 * cell can serve again.
 */
#include "ui/equipSyn/equipsyn3cell.h"

#include "component/K3Label.h"
#include "rt/Convert.h"
#include "starling/utils/K3Filter.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

namespace ui::equipSyn {

equipsyn3cell::equipsyn3cell(const std::shared_ptr<component::K3Component>& tmp) {
    if (tmp) clone(tmp);
    ptlab = getLabel(kHint);
    nohavelab = getLabel(kLacking);
    if (ptlab) ptlab->setVisible(false);
    if (nohavelab) {
        nohavelab->setVisible(false);
        nohavelab->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
    }
}

std::shared_ptr<component::K3Component> equipsyn3cell::newInstance() const {
    return std::make_shared<equipsyn3cell>(nullptr);
}

void equipsyn3cell::setinfo(const std::string& ids, int count, const std::string& superdat) {
    // A reused icon still carries the last item's picture and grey tint, and the labels their last
    // state, so these go before the new item is set.
    if (ibo) {
        if (ptlab) ptlab->setVisible(false);
        if (nohavelab) nohavelab->setVisible(false);
        ibo->setIconGay(false);
        ibo->ClearImage();
    } else {
        ibo = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        ibo->isShowOpera = false;
        if (auto holder = getPanel(kIconPanel)) holder->addChild(ibo);
    }
    sperda = superdat;
    ibo->setVisible(true);
    ibo->setItemIdandCount(rt::parseIntLenient(ids, 10), count);
    hasinfo = true;
}

void equipsyn3cell::setcount(const std::string& str) {
    if (ibo) ibo->changeCount2(str);
}

void equipsyn3cell::showinput(bool value) {
    if (ptlab) ptlab->setVisible(value);
}

// Passing false hides the mark but leaves a grey icon grey until setinfo or blank clears it.
void equipsyn3cell::shownoHave(bool value) {
    if (nohavelab) nohavelab->setVisible(value);
    if (ibo && value) ibo->setIconGay(true);
}

// The icon is hidden, not dropped, so the next setinfo can reuse it.
void equipsyn3cell::cleaninfo() {
    sperda.clear();
    if (ibo) ibo->setVisible(false);
    hasinfo = false;
}

void equipsyn3cell::blank() {
    cleaninfo();
    if (ibo) {
        ibo->setIconGay(false);
        ibo->ClearImage();
    }
    showinput(false);
    if (nohavelab) nohavelab->setVisible(false);
}

void equipsyn3cell::dispose() {
    ibo.reset();
    K3Panel::dispose();
}

}  // namespace ui::equipSyn

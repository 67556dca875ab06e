/*
 * Fills the lottery's record rows and opens an item's details on a tap. Both row classes find
 * their labels once in the constructor, and setinfo then sets the texts and lays the labels out
 * from left to right by measured width. The tap listeners read _id when they fire, so a row can be
 * refilled without registering them again. showItemName and showItemDetail serve both classes.
 */
#include "ui/treasure/getiteminfocell.h"

#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "rt/Function.h"
#include "rt/RegExp.h"
#include "starling/events/Event.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/Markup.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/itemshowpanel.h"

namespace ui::treasure {

using component::K3Label;
using starling::events::Event;
using starling::utils::BdfManager;

namespace {

void styleLabel(const std::shared_ptr<K3Label>& l) {
    if (!l) return;
    l->setHAlign("left");
    l->setAutoSize("horizontal");
    l->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
}

// A missing label counts as width 0.
double textWidth(const std::shared_ptr<K3Label>& l) { return l ? l->gettextBounds().width : 0; }

}  // namespace

void showItemName(K3Label& label, int itemId) {
    const auto base = mydb_gamecfg::mydb_item_base_map_get(itemId);
    if (!base) {
        label.setText("");
        return;
    }
    using starling::utils::Markup;
    // Only the underline tags are joined in as markup; the item's name goes through Markup::text.
    label.setHtmlText(Markup::trusted("<u>") + Markup::text(base->name) + Markup::trusted("</u>"));
    label.setTextColor(base->namecolor);
}

void showItemDetail(int itemId) {
    // This cell is not added to any panel. It is made to build the item's record, and both are
    // handed to the detail panel.
    auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    cell->setItemIdandCount(itemId, 1);
    item::itemshowpanel::getme()->showitempanel(cell->getStitem(), item::itemboxContainerPanel::TYPE_RAPE, cell);
}

// ---- the whole server's row ----

getiteminfocell::getiteminfocell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    lmy = getLabel(95);
    lmyl = getLabel(96);
    llmy = getLabel(97);
    for (const auto& l : {lmy, lmyl, llmy}) styleLabel(l);
    if (llmy) llmy->addEventListener(Event::TRIGGERED, rt::fn(this, [this](rt::Event&) {
        if (_id != 0) showItemDetail(_id);
    }));
}

std::shared_ptr<component::K3Component> getiteminfocell::newInstance() const {
    // No template is passed, so the constructor skips clone and the new row starts without copied
    // content.
    return std::make_shared<getiteminfocell>(nullptr);
}

void getiteminfocell::setinfo(int itemId, int flag, const std::string& name) {
    // Stored ahead of the label check. An id of 0 also turns the tap off.
    _id = itemId;
    if (!lmy || !lmyl || !llmy) return;
    if (itemId == 0 || flag == 0 || name.empty()) {
        lmy->setText("");
        lmyl->setText("");
        llmy->setText("");
    } else {
        // Takes out a bracketed tag with or without digits, wherever it stands: "[12区]Ann" becomes
        // "Ann". Being static, the expression is built once for all rows.
        static const rt::RegExp serverTag("\\[\\d*区\\]", "gi");
        lmy->setText(rt::replace(name, serverTag, ""));
        lmyl->setText(BdfManager::globalText("system", 236) + "：");
        showItemName(*llmy, itemId);
    }
    // The positions depend on the texts just set. A name 60 wide puts the middle label at 64; if
    // that one is 30 wide, the item starts at 64 + 30 - 8 = 86.
    lmyl->setX(textWidth(lmy) + 4);
    llmy->setX(lmyl->x() + textWidth(lmyl) - 8);
}

// ---- the player's own row ----

mygetiteminfocell::mygetiteminfocell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    lmy = getLabel(90);
    lmyl = getLabel(92);
    for (const auto& l : {lmy, lmyl}) styleLabel(l);
    if (lmyl) lmyl->addEventListener(Event::TRIGGERED, rt::fn(this, [this](rt::Event&) {
        if (_id != 0) showItemDetail(_id);
    }));
}

std::shared_ptr<component::K3Component> mygetiteminfocell::newInstance() const {
    return std::make_shared<mygetiteminfocell>(nullptr);
}

void mygetiteminfocell::setinfo(int itemId, int count) {
    _id = itemId;
    if (!lmy || !lmyl) return;
    if (itemId != 0 && count != 0) {
        lmy->setText(BdfManager::globalText("system", 202));
        showItemName(*lmyl, itemId);
    } else {
        lmy->setText("");
        lmyl->setText("");
    }
    // Measured after the text is set: a first label 40 wide puts the item's name at 32.
    lmyl->setX(textWidth(lmy) - 8);
}

}  // namespace ui::treasure

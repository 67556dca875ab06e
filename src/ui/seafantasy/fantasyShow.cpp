/*
 * Turns one award record into a line of text followed by a touchable item name. The constructor
 * finds the two labels and makes an item cell that stays off the display; setInfo fills all three
 * from the record, and onNameTouch hands the cell's item to the detail panel. Since setInfo
 * empties everything first, a record it cannot use leaves a row whose name does nothing when
 * touched.
 */
#include "ui/seafantasy/fantasyShow.h"

#include <cstdio>

#include "StructDefines/stItem.h"
#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "starling/utils/Markup.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/seafantasy/SeaRows.h"

namespace ui::seafantasy {

namespace {

constexpr int kLine = 37;
constexpr int kItemName = 46;

// The mask drops bits above the 24 of the colour, so 0xFFFF0000 gives "ff0000". Six digits and the
// closing zero fit the buffer of 8.
std::string hexColour(uint32_t colour) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06x", static_cast<unsigned>(colour & 0xFFFFFFu));
    return buf;
}

}  // namespace

fantasyShow::fantasyShow(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    m_cLable = getLabel(kLine);
    m_cItemName = getLabel(kItemName);
    setUpRowLabel(m_cLable);
    setUpRowLabel(m_cItemName);
    if (m_cItemName) m_cItemName->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &fantasyShow::onNameTouch));
    m_cItem = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    m_cItem->isShowOpera = false;
}

void fantasyShow::setInfo(const std::string& record) {
    // A row taken again from the list's pool starts empty.
    if (m_cLable) m_cLable->setHtmlText("");
    if (m_cItemName) m_cItemName->setHtmlText("");
    if (m_cItem) m_cItem->setItemIdandCount(0, 0, 0, 0, 0);
    if (record.empty()) return;
    // "a=b=12" gives the texts "a" and "b" for the line and item id 12.
    const std::vector<std::string> parts = rt::split(record, "=");
    const int id = starling::utils::ReplyFields::read32(starling::utils::ReplyFields::at(parts, 2), starling::utils::ReplyFields::Rule::Leading);
    const auto base = mydb_gamecfg::mydb_item_base_map_get(id);
    if (!base) return;
    using starling::utils::Markup;
    using starling::utils::ReplyFields;
    // Only the table's own text is taken as markup; the record's parts go in as arguments.
    const auto format = [](int n) { return Markup::trusted(starling::utils::BdfManager::globalText("canghai", n)); };
    if (m_cLable) m_cLable->setHtmlText(Markup::format(format(3), {ReplyFields::at(parts, 0), ReplyFields::at(parts, 1)}));
    if (m_cItemName) {
        m_cItemName->setHtmlText(Markup::format(format(4), {hexColour(base->namecolor), base->name}));
        // Must follow the line's new text, since its width decides where the name starts: a line
        // at x 10 that is 120 wide puts the name at 130.
        if (m_cLable) m_cItemName->setX(m_cLable->x() + m_cLable->gettextBounds().width);
    }
    if (m_cItem) m_cItem->setItemIdandCount(id, 1, 0, 0, 0);
}

void fantasyShow::onNameTouch(rt::Event&) {
    if (!m_cItem) return;
    const auto st = m_cItem->getStitem();
    if (!st || !st->ItemBase) return;
    item::itemshowpanel::getme()->showitempanel(st, m_cItem->Type(), m_cItem, 0, std::nullopt, m_cItem->isShowOpera);
}

void fantasyShow::dispose() {
    if (isDisposed()) return;
    // The cell has no parent that would dispose it, so the row does it.
    if (m_cItem) m_cItem->dispose();
    m_cItem.reset();
    K3Panel::dispose();
}

}  // namespace ui::seafantasy

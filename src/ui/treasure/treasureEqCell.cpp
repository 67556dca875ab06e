/*
 * Fills the two kinds of row the exchange window lists: an item on offer and a record of someone's
 * exchange. A row copies a template panel, looks up its labels once in the constructor and is then
 * filled by setInfo or setinfo. Whether an offer can be paid is worked out from treasureData::myjf
 * and the bag at the moment of filling, so a row must be filled again after either changes.
 * onExchange only sends requests; the dialog handles the answers and redraws the list.
 */
#include "ui/treasure/treasureEqCell.h"

#include <cstdio>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/LabelFit.h"
#include "mydb_gamecfg.h"
#include "rt/Function.h"
#include "rt/RegExp.h"
#include "starling/events/Event.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/sprintf.h"
#include "starling/utils/Markup.h"
#include "ui/bag.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/treasure/getiteminfocell.h"
#include "ui/treasure/treasureData.h"

namespace ui::treasure {

using component::K3Label;
using starling::events::Event;
using starling::utils::BdfManager;

namespace {

component::K3Label::FilterList glow() { return {starling::utils::K3Filter::nameNativeFilter()}; }

std::string hexColour(uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", c);
    return buf;
}

// Whether the bag holds an item of that base id.
bool bagHolds(int base) {
    // One item with that id is enough; how many are held is not looked at.
    for (const auto& item : bag::m_cAllItemMap->items())
        if (item && item->ItemBase && item->ItemBase->id == base) return true;
    return false;
}

}  // namespace

// ---- the catalogue's row ----

treasureEqCell::treasureEqCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    for (int id : {27, 42, 28}) {
        if (auto l = getLabel(id)) {
            l->setHAlign("left");
            if (id != 28) l->setAutoSize("horizontal");
        }
    }
    for (int id : {27, 42, 28, 60})
        if (auto l = getLabel(id)) l->setNativeFilter(glow());
    btn = getButton(29);
    m_name = getLabel(27);
    m_cost = getLabel(42);
    m_cannot = getLabel(60);
    m_holder = getPanel(26);
    if (btn) {
        btn->setForcedSize();
        btn->addActionListener(rt::fn(this, &treasureEqCell::onExchange));
    }
}

std::shared_ptr<component::K3Component> treasureEqCell::newInstance() const {
    return std::make_shared<treasureEqCell>(nullptr);
}

void treasureEqCell::setInfo(int idid, int needid, int jf, int index) {
    // The entry's index, not the item id, is what onExchange sends.
    m_id = index;
    m_jf = jf;
    // Made on the first fill and reused afterwards, so filling a row again does not stack a second
    // cell in the holder.
    if (!m_itbox) {
        m_itbox = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        m_itbox->isShowOpera = false;
        if (m_holder) m_holder->addChild(m_itbox);
    }
    m_itbox->setItemIdandCount(idid, 1);
    if (m_name) {
        const auto& base = m_itbox->getStitem()->ItemBase;
        m_name->setText(base ? base->name : std::string());
        if (base) m_name->setTextColor(base->namecolor);
    }
    // Item 20017, or an id the table does not know, means that points alone are asked.
    const auto needed = needid == kNoNeededItem ? nullptr : mydb_gamecfg::mydb_item_base_map_get(needid);
    using starling::utils::Markup;
    const Markup points =
        Markup::font("#ffcc00", Markup::trusted(std::to_string(jf) + BdfManager::globalText("system", 207)));
    if (m_cost) {
        m_cost->setHtmlText(needed ? Markup::font("#" + hexColour(needed->namecolor), Markup::text(needed->name)) +
                                         Markup::trusted(" + ") + points
                                   : points);
    }
    // The points may equal the cost: 300 points pay for 300. The button and label 60 take opposite
    // values, so just one of them shows.
    const bool canPay = treasureData::myjf >= jf && (!needed || bagHolds(needed->id));
    if (btn) btn->setVisible(canPay);
    if (m_cannot) m_cannot->setVisible(!canPay);
}

void treasureEqCell::onExchange(rt::Event&) {
    // The exchange goes out before the request for the points, so the second answer can report
    // what is left.
    lua::LuaScript::sendLuaPack("cbg_jifen", std::to_string(m_id) + ",1,treasure2dialog`4,control`16", 1, false, false);
    lua::LuaScript::sendLuaPack("cbg_jifen", "0,0,treasure2dialog`3", 1, false, false);
}

// ---- the record row ----

getiteminfo2cell::getiteminfo2cell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    lmy = getLabel(45);
    lmyl = getLabel(46);
    llmy = getLabel(47);
    for (const auto& l : {lmy, lmyl, llmy}) {
        if (!l) continue;
        l->setHAlign("left");
        l->setAutoSize("horizontal");
        l->setNativeFilter(glow());
    }
    // Reads _id at the time of the tap, so it opens the item of the latest setinfo; 0 stands for a
    // row not yet filled.
    if (lmy) lmy->addEventListener(Event::TRIGGERED, rt::fn(this, [this](rt::Event&) {
        if (_id != 0) showItemDetail(_id);
    }));
}

std::shared_ptr<component::K3Component> getiteminfo2cell::newInstance() const {
    return std::make_shared<getiteminfo2cell>(nullptr);
}

void getiteminfo2cell::setinfo(int itemId, int, const std::string& name) {
    _id = itemId;
    if (!lmy || !lmyl || !llmy) return;
    // "[12区]hero" becomes "hero"; a "[区]" without digits goes too, and each tag in the name is
    // removed.
    static const rt::RegExp serverTag("\\[\\d*区\\]", "gi");
    llmy->setText(rt::replace(name, serverTag, ""));
    llmy->setX(0);
    lmyl->setText(starling::utils::sprintf(" %s：", BdfManager::globalText("system", 234)));
    // Each label starts where the text before it ends, so a text has to be set before its width is
    // read: widths of 60 and 50 put the item's name at x 110.
    lmyl->setX(llmy->gettextBounds().width);
    showItemName(*lmy, itemId);
    lmy->setX(lmyl->x() + lmyl->gettextBounds().width);
    component::fitToText(*lmy);
}

}  // namespace ui::treasure

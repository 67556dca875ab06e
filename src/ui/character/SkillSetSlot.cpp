/*
 * Shows one short-cut row and sends its changes to the server. setInfo only draws a key such as
 * "skill_12"; setAddshort draws it and then sends a set request, while setDelshort sends a delete
 * request and then empties the slot. Both requests are built from the type and id that the slot
 * holds, so those fields must be right before the message is filled.
 */
#include "ui/character/SkillSetSlot.h"

#include "StructDefines/stItemBase.h"
#include "StructDefines/stShortCuts.h"
#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "ui/character/pagePath.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BaseFunctions.h"
#include "ui/skill/MsgDef/AvatarDelSkillShortCutsEnDeCoder.h"
#include "ui/skill/MsgDef/AvatarSetSkillShortCutsEnDeCoder.h"

namespace ui::character {

using component::K3Component;
using component::K3Panel;
using starling::events::Event;

namespace {

// Every type other than "skill" counts as an item.
int kindOf(const std::string& type) {
    return type == "skill" ? StructDefines::stShortCuts::SHORTCUTS_MAGIC : StructDefines::stShortCuts::SHORTCUTS_ITEM;
}

}  // namespace

std::shared_ptr<SkillSetSlot> SkillSetSlot::make(const std::shared_ptr<K3Component>& tpl, int n) {
    auto slot = std::make_shared<SkillSetSlot>();
    if (tpl) slot->clone(tpl);
    slot->m_nIndex = n;
    slot->skillpanel = childAt<K3Panel>(slot, {184, 274});
    slot->indexLabel = childAt<component::K3Label>(slot, {185, 273});
    if (slot->indexLabel) slot->indexLabel->setText(std::to_string(n));
    slot->setVisible(true);
    slot->addEventListener(Event::TRIGGERED, rt::fn(slot.get(), &SkillSetSlot::__onTouch));
    if (const auto frame = childAt(slot, {184})) {
        slot->m_nRadiusX = frame->width() / 2;
        slot->m_nRadiusY = frame->height() / 2;
    }
    return slot;
}

void SkillSetSlot::__onTouch(rt::Event&) {
    // Taps are passed on only while the slot is lit by setHighlight.
    if (m_bIsHigh && m_fTouchHandler) m_fTouchHandler(*this);
}

void SkillSetSlot::setHighlight(bool b) {
    m_bIsHigh = b;
    setBgImage(b ? "hero_skillannui" : "", "1");
}

void SkillSetSlot::setInfo(const std::string& key) {
    const size_t cut = key.find('_');
    const std::string type = key.substr(0, cut);
    // Without an underscore the id is 0; the check is needed because npos + 1 wraps to 0 and would
    // parse the whole key.
    const int id = cut == std::string::npos ? 0 : rt::parseIntLenient(key.substr(cut + 1));
    if (type == "item") {
        m_nSkillType = "item";
        m_nSkillID = id;
        if (!m_cItem || m_cItem->id != id) m_cItem = mydb_gamecfg::mydb_item_base_map_get(id);
        // cur_iconid remembers the item picture on show, so the same icon is not fetched twice. An
        // id without a table row also leaves here, with the new id already stored but the old
        // picture kept.
        if (!m_cItem || cur_iconid == m_cItem->icon) return;
        if (!m_cItemIcon) {
            m_cItemIcon = std::make_shared<starling::display::Image>(nullptr);
            if (skillpanel) skillpanel->addChild(m_cItemIcon);
        }
        const auto assets = starling::utils::AssetManager::getme();
        auto tx = assets->getTextureInAtlas("itemicons", "itemicon_" + std::to_string(m_cItem->icon));
        if (!tx) tx = assets->getTextureInAtlas("itemicons", "itemicon_0");
        m_cItemIcon->setTexture(tx);
        cur_iconid = m_cItem->icon;
        m_cItemIcon->setVisible(true);
        if (skillpanel) skillpanel->setBgImage("", "1");
    } else if (type == "skill") {
        if (skillpanel) skillpanel->setBgImage("skill_skillq_" + std::to_string(id), "1");
        m_nSkillID = id;
        m_nSkillType = "skill";
        // Forgets the item icon, so that the same item set later passes the check above and its
        // hidden image is shown again.
        cur_iconid = -100;
        if (m_cItemIcon) m_cItemIcon->setVisible(false);
    }
}

void SkillSetSlot::setAddshort(const std::string& key) {
    setInfo(key);
    auto m = std::make_shared<skill::MsgDef::AvatarSetSkillShortCutsEnDeCoder>();
    m->shortcuts->setEmShortCuts(kindOf(m_nSkillType));
    m->shortcuts->setI64Id(starling::utils::BaseFunctions::IntToInt64(static_cast<uint32_t>(m_nSkillID)));
    m->shortcuts->setBtCol(0);
    // Slots count from 1 and the server's rows from 0: slot 8 is row 7.
    m->shortcuts->setBtRow(m_nIndex - 1);
    m->SetValue("oldrow", std::to_string(m_nIndex - 1));
    m->SetValue("oldcol", 0);
    m->send();
    m->Clear();
}

void SkillSetSlot::setDelshort() {
    auto m = std::make_shared<skill::MsgDef::AvatarDelSkillShortCutsEnDeCoder>();
    m->shortcuts->setI64Id(starling::utils::BaseFunctions::IntToInt64(static_cast<uint32_t>(m_nSkillID)));
    m->shortcuts->setEmShortCuts(kindOf(m_nSkillType));
    m->shortcuts->setBtRow(m_nIndex - 1);
    m->shortcuts->setBtCol(0);
    m->send();
    m->Clear();
    // Comes after the request, since it zeroes the id that the request needs. The type stays, so
    // getSkillId then gives "skill_0" or "item_0".
    clearShown();
}

void SkillSetSlot::clearShown() {
    if (skillpanel) skillpanel->setBgImage("", "1");
    m_nSkillID = 0;
    cur_iconid = -100;
    if (m_cItemIcon) m_cItemIcon->setVisible(false);
}

}  // namespace ui::character

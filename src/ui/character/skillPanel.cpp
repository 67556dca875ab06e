#include "ui/character/skillPanel.h"

#include <cmath>
#include <numbers>

#include "StructDefines/stItemBase.h"
#include "StructDefines/stShortCuts.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BaseFunctions.h"
#include "ui/character/characterDialog.h"
#include "ui/skill/MsgDef/AvatarDelSkillShortCutsEnDeCoder.h"
#include "ui/skill/MsgDef/AvatarSetSkillShortCutsEnDeCoder.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace ui::character {

using component::K3Component;
using component::K3Panel;
using starling::events::Event;

namespace {

// The component at the id path below the root (direct children at each step), or none.
template <class T = K3Component>
std::shared_ptr<T> at(const std::shared_ptr<K3Component>& root, std::initializer_list<int> path) {
    std::shared_ptr<K3Component> c = root;
    for (int id : path) {
        if (!c) return nullptr;
        c = c->getComponent(id);
    }
    return std::dynamic_pointer_cast<T>(c);
}

int kindOf(const std::string& type) {
    return type == "skill" ? StructDefines::stShortCuts::SHORTCUTS_MAGIC : StructDefines::stShortCuts::SHORTCUTS_ITEM;
}

}  // namespace

// ---- a slot ----

std::shared_ptr<SkillSetSlot> SkillSetSlot::make(const std::shared_ptr<K3Component>& tpl, int n) {
    auto slot = std::make_shared<SkillSetSlot>();
    if (tpl) slot->clone(tpl);
    slot->m_nIndex = n;
    slot->skillpanel = at<K3Panel>(slot, {184, 274});
    slot->indexLabel = at<component::K3Label>(slot, {185, 273});
    if (slot->indexLabel) slot->indexLabel->setText(std::to_string(n));
    slot->setVisible(true);
    slot->addEventListener(Event::TRIGGERED, rt::fn(slot.get(), &SkillSetSlot::__onTouch));
    if (const auto frame = at(slot, {184})) {
        slot->m_nRadiusX = frame->width() / 2;
        slot->m_nRadiusY = frame->height() / 2;
    }
    return slot;
}

void SkillSetSlot::__onTouch(rt::Event&) {
    if (m_bIsHigh && m_fTouchHandler) m_fTouchHandler(*this);
}

void SkillSetSlot::setHighlight(bool b) {
    m_bIsHigh = b;
    setBgImage(b ? "hero_skillannui" : "", "1");
}

void SkillSetSlot::setInfo(const std::string& key) {
    const size_t cut = key.find('_');
    const std::string type = key.substr(0, cut);
    const int id = cut == std::string::npos ? 0 : rt::parseIntLenient(key.substr(cut + 1));
    if (type == "item") {
        m_nSkillType = "item";
        m_nSkillID = id;
        if (!m_cItem || m_cItem->id != id) m_cItem = mydb_gamecfg::mydb_item_base_map_get(id);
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
    clearShown();
}

void SkillSetSlot::clearShown() {
    if (skillpanel) skillpanel->setBgImage("", "1");
    m_nSkillID = 0;
    cur_iconid = -100;
    if (m_cItemIcon) m_cItemIcon->setVisible(false);
}

// ---- the page ----

std::shared_ptr<skillPanel> skillPanel::make(const std::shared_ptr<K3Panel>& templte) {
    auto p = std::make_shared<skillPanel>();
    p->templte = templte;
    p->init();
    return p;
}

void skillPanel::init() {
    if (!templte) return;
    m_cNormalPanel = at<K3Panel>(templte, {133});
    m_cSetpanel = at<K3Panel>(templte, {179});
    if (m_cSetpanel) m_cSetpanel->setVisible(false);
    m_cTurntable = at<K3Panel>(templte, {179, 271});
    if (m_cTurntable && m_cSetpanel) {
        m_cTurntable->setTouchable(false);
        m_cTurntable->setPosition((m_cSetpanel->width() - m_cTurntable->width()) / 2,
                                  (m_cSetpanel->height() - m_cTurntable->height()) / 2);
    }
    if (auto b = at<component::K3Button>(templte, {133, 147})) b->addActionListener(rt::fn(this, &skillPanel::onUpDataBtn));
    if (auto b = at<component::K3Button>(templte, {179, 182})) b->addActionListener(rt::fn(this, &skillPanel::onBackBtn));
    if (auto b = at<component::K3Button>(templte, {179, 355})) b->addActionListener(rt::fn(this, &skillPanel::onCleanBtn));
    if (auto b = at<component::K3Button>(templte, {179, 351, 353})) b->addActionListener(rt::fn(this, &skillPanel::onSkillsTab));
    if (auto b = at<component::K3Button>(templte, {179, 351, 354})) b->addActionListener(rt::fn(this, &skillPanel::onItemsTab));
    if (auto s = at(templte, {179, 351, 360})) s->setVisible(false);
    if (auto s = at(templte, {179, 351, 356})) s->setVisible(true);
    initSkillSlots();
}

void skillPanel::initSkillSlots() {
    const auto tpl = at(templte, {179, 183});
    if (!tpl || !m_cTurntable || !m_cSetpanel) return;
    std::shared_ptr<rt::Object> places[SLOT_MAX];
    for (const auto& e : characterDialog::m_cShortMagicArr->sortkeys()) {
        if (!(e.id >= 0 && e.id < SLOT_MAX)) continue;
        const int id = static_cast<int>(e.id);
        if (id >= 0) places[id] = e.value.sharedObject();
    }
    const double w = m_cTurntable->width();
    const double h = m_cTurntable->height();
    const double cx = m_cTurntable->x() + w / 2;
    const double cy = m_cTurntable->y() + w / 2;
    const double rx = w / 2 - 16;
    const double ry = h / 2 - 18;
    for (int i = 0; i < SLOT_MAX; ++i) {
        const int n = i + 1;
        auto slot = SkillSetSlot::make(tpl, n);
        const double theta = (n * SLOT_ANGLE + SLOT_OFFSET) * std::numbers::pi / 180.0;
        slot->setPosition(cx - slot->radiusX() - rx * std::sin(theta), cy - slot->radiusY() + ry * std::cos(theta));
        slot->setTouchHandler([this](SkillSetSlot& s) { onSetSlot(s); });
        m_cSetpanel->addChild(slot);
        m_skillSlots.push_back(slot);
        if (auto skill = std::dynamic_pointer_cast<skill::StructDef::stSkillLvl>(places[i])) {
            slot->setInfo("skill_" + std::to_string(skill->skillid));
        } else if (auto item = std::dynamic_pointer_cast<StructDefines::stItemBase>(places[i])) {
            slot->setInfo("item_" + std::to_string(item->id));
        }
    }
}

std::string skillPanel::confirmedKey(int row) {
    const rt::Value v = characterDialog::m_cShortMagicArr->get(row);
    if (auto skill = v.instanceAs<skill::StructDef::stSkillLvl>()) return "skill_" + std::to_string(skill->skillid);
    if (auto item = v.instanceAs<StructDefines::stItemBase>()) return "item_" + std::to_string(item->id);
    return "";
}

void skillPanel::freshSlot(int row, const std::string& text) {
    if (text.empty() || (text.find("item") == std::string::npos && text.find("skill") == std::string::npos)) return;
    m_slots[row] = text;
    if (row >= 0 && row < static_cast<int>(m_skillSlots.size())) m_skillSlots[row]->setInfo(text);
}

void skillPanel::delItem(int row) {
    m_slots.erase(row);
    if (row < 0 || row >= static_cast<int>(m_skillSlots.size())) return;
    if (m_skillSlots[row]->m_nSkillType == "item") m_skillSlots[row]->setDelshort();
}

void skillPanel::redrawSlot(int row) {
    const std::string key = confirmedKey(row);
    if (key.empty()) {
        m_slots.erase(row);
    } else {
        m_slots[row] = key;
    }
    if (row < 0 || row >= static_cast<int>(m_skillSlots.size())) return;
    auto& slot = *m_skillSlots[row];
    if (key.empty()) {
        slot.clearShown();
    } else {
        slot.setInfo(key);
    }
}

// ---- the set face ----

void skillPanel::__onUpData(rt::Event*) {
    if (m_cSetpanel && m_cSetpanel->visible()) return;
    if (m_cSetpanel) m_cSetpanel->setVisible(true);
    if (m_cNormalPanel) m_cNormalPanel->setVisible(false);
    setSelAllSltos(false);
    restCurCell();
    m_iCurType = TYPE_SET;
}

void skillPanel::__onClosesetpanel(rt::Event*) {
    if (!m_cSetpanel || !m_cSetpanel->visible()) return;
    m_cSetpanel->setVisible(false);
    if (m_cNormalPanel) m_cNormalPanel->setVisible(true);
    m_iCurType = TYPE_NORMAL;
}

void skillPanel::setQuickP() {
    m_iCurType = TYPE_SET;
    __onUpData();
}

void skillPanel::onSkillsTab(rt::Event&) {
    if (!itempType) return;
    if (auto s = at(templte, {179, 351, 356})) s->setVisible(true);
    if (auto s = at(templte, {179, 351, 360})) s->setVisible(false);
    itempType = false;
}

void skillPanel::onItemsTab(rt::Event&) {
    if (itempType) return;
    if (auto s = at(templte, {179, 351, 356})) s->setVisible(false);
    if (auto s = at(templte, {179, 351, 360})) s->setVisible(true);
    freshItem();
    itempType = true;
}

void skillPanel::onSkillCell(const std::string& key) {
    if (key == m_curSkillKey) return;
    restCurCell();
    m_curSkillKey = key;
    setSelAllSltos(true);
}

void skillPanel::onSkillCell2(const std::string& key) {
    if (key == m_curItemKey) return;
    m_curItemKey = key;
    setSelAllSltos(true);
}

void skillPanel::restCurCell() {
    m_curSkillKey.clear();
    m_curItemKey.clear();
}

void skillPanel::setSelAllSltos(bool b) {
    for (const auto& slot : m_skillSlots) {
        slot->setHighlight(b);
        if (!b) continue;
        const std::string key = slot->getSkillId();
        if ((!m_curSkillKey.empty() && key == m_curSkillKey) || (!m_curItemKey.empty() && key == m_curItemKey))
            slot->setHighlight(false);
    }
}

void skillPanel::resetSlot(const std::string& key) {
    for (const auto& slot : m_skillSlots)
        if (slot->m_nSkillID != 0 && slot->getSkillId() == key) slot->setDelshort();
}

void skillPanel::onSetSlot(SkillSetSlot& slot) {
    const std::string key = itempType ? m_curItemKey : m_curSkillKey;
    if (key.empty()) return;
    resetSlot(key);
    slot.setAddshort(key);
    setSelAllSltos(false);
    restCurCell();
}

void skillPanel::onSkillClean(rt::Event*) {
    const double now = rt::getTimer();
    if (now - loop <= kCleanAllGapMs) return;
    for (const auto& slot : m_skillSlots) slot->setDelshort();
    loop = now;
}

void skillPanel::dispose() {
    for (const auto& slot : m_skillSlots) slot->dispose();
    m_skillSlots.clear();
    K3Panel::dispose();
}

}  // namespace ui::character

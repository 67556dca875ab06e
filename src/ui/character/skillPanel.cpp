/*
 * Runs the skill page: a normal face with skill rows and their detail text, and a set face where
 * skills and items are put on the short-cut wheel. init looks up the widgets by id path first,
 * because building the rows, icons, item cells and slots fills panels found earlier. Row i and
 * icon i stand for the same skill, so m_skillCells and m_skillitems must keep one order. A pick is
 * a raw pointer to a cell owned by those vectors, and onSetSlot turns it into a key for the
 * touched slot.
 */
#include "ui/character/skillPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Game.h"
#include "StructDefines/stItemBase.h"
#include "creatures/MainPlayer.h"
#include "magicsystem/stMagicBase.h"
#include "starling/utils/BdfManager.h"
#include "ui/bag.h"
#include "StructDefines/stShortCuts.h"
#include "component/K3Button.h"
#include "starling/utils/K3Filter.h"
#include "component/K3Label.h"
#include "component/K3TouchSheet.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "ui/character/pagePath.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BaseFunctions.h"
#include "ui/character/characterDialog.h"
#include "ui/skill/MsgDef/AvatarDelSkillShortCutsEnDeCoder.h"
#include "ui/skill/MsgDef/AvatarSetSkillShortCutsEnDeCoder.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace ui::character {

using component::K3Component;
using component::K3Label;
using component::K3Panel;
using starling::events::Event;

namespace {

std::string text(int n) { return starling::utils::BdfManager::globalText("system", n); }

// The detail text of a magic row: mana cost, cool-down and description.
std::string desc(const magicsystem::stMagicBase& r) {
    // coldtime is divided by 1000 before the unit text is added, so 3000 is shown as 3.
    return "<font color='#eadf9d'>" + text(78) + "<font color='#ffffcc'>" + std::to_string(r.decmagic) + "MP" +
           "<br><font color='#eadf9d'>" + text(79) + "<font color='#ffffcc'>" + rt::numberToString(r.coldtime / 1000) +
           text(25) + "<br></font>" + "<font color='#ffffcc'>" + r.des + "</font>";
}

// Keeps the part before the first underscore, so "Fire_2" gives "Fire"; without one, find returns
// npos and substr keeps the whole name.
std::string displayName(const magicsystem::stMagicBase& r) { return r.name.substr(0, r.name.find('_')); }

// Rows are keyed by id and level: skill 1001 at level 2 is looked up as "1001_2". Callers test the
// result for null before they use it.
std::shared_ptr<magicsystem::stMagicBase> magicRow(int id, int lv) {
    return mydb_gamecfg::mydb_magic_map_get(std::to_string(id) + "_" + std::to_string(lv));
}

}  // namespace

// ---- the page ----

std::shared_ptr<skillPanel> skillPanel::make(const std::shared_ptr<K3Panel>& templte) {
    auto p = std::make_shared<skillPanel>();
    p->templte = templte;
    p->init();
    return p;
}

void skillPanel::init() {
    if (!templte) return;
    m_cNormalPanel = childAt<K3Panel>(templte, {133});
    m_cSetpanel = childAt<K3Panel>(templte, {179});
    if (m_cSetpanel) m_cSetpanel->setVisible(false);
    m_cTurntable = childAt<K3Panel>(templte, {179, 271});
    if (m_cTurntable && m_cSetpanel) {
        // The slots are added to m_cSetpanel and not to the wheel, so switching off touch on the
        // wheel does not switch it off for them.
        m_cTurntable->setTouchable(false);
        m_cTurntable->setPosition((m_cSetpanel->width() - m_cTurntable->width()) / 2,
                                  (m_cSetpanel->height() - m_cTurntable->height()) / 2);
    }
    if (auto b = childAt<component::K3Button>(templte, {133, 147})) b->addActionListener(rt::fn(this, &skillPanel::onUpDataBtn));
    if (auto b = childAt<component::K3Button>(templte, {179, 182})) b->addActionListener(rt::fn(this, &skillPanel::onBackBtn));
    if (auto b = childAt<component::K3Button>(templte, {179, 355})) b->addActionListener(rt::fn(this, &skillPanel::onCleanBtn));
    if (auto b = childAt<component::K3Button>(templte, {179, 351, 353})) b->addActionListener(rt::fn(this, &skillPanel::onSkillsTab));
    if (auto b = childAt<component::K3Button>(templte, {179, 351, 354})) b->addActionListener(rt::fn(this, &skillPanel::onItemsTab));
    m_cTouchSheet = childAt(templte, {133, 248, 148});
    m_cTouchSheet_item = childAt(templte, {179, 351, 356});
    m_cTouchSheet_skill = childAt(templte, {179, 351, 360});
    // This start state must agree with itempType being false, or the first press on a tab would be
    // ignored by its guard. The sheet named for items holds the skill icons, and the one named for
    // skills holds the item cells.
    if (m_cTouchSheet_item) m_cTouchSheet_item->setVisible(true);
    if (m_cTouchSheet_skill) m_cTouchSheet_skill->setVisible(false);
    const K3Label::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    nowNamelabel = childAt<K3Label>(templte, {133, 264, 138});
    nowLvlabel = childAt<K3Label>(templte, {133, 264, 139});
    nextNamelabel = childAt<K3Label>(templte, {133, 265, 268, 140});
    nextLvlabel = childAt<K3Label>(templte, {133, 265, 268, 141});
    for (const auto& l : {nowNamelabel, nowLvlabel, nextNamelabel, nextLvlabel})
        if (l) l->setNativeFilter(glow);
    for (const auto& l : {nowLvlabel, nextLvlabel}) {
        if (!l) continue;
        l->setAutoSize("horizontal");
        l->setHVAlign("left");
    }
    nowDislabel = childAt<K3Label>(templte, {133, 142});
    nextDislabel = childAt<K3Label>(templte, {133, 143});
    for (const auto& l : {nowDislabel, nextDislabel}) {
        if (!l) continue;
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize("vertical");
    }
    m_cSkillTop = childAt<K3Panel>(templte, {133, 270});
    if (m_cSkillTop) m_cSkillTop->setVisible(false);
    const std::string list = starling::utils::BdfManager::globalText("quickItemstr", 0);
    if (!list.empty()) itemLsts = rt::split(list, "@");
    initSkillCells();
    const auto itemTpl = childAt(templte, {179, 361});
    // One cell is made per "@"-separated id and kept for the page's life; it joins the grid only
    // when freshItem finds a count above zero.
    for (const auto& entry : itemLsts) {
        auto cell = item_itemcell::make(itemTpl);
        cell->setSkillMsg(rt::toInt32(rt::stringToNumber(entry)), 0, 0);
        cell->setToucHander([this](item_itemcell& c) { onSkillCell2(c); });
        m_skillitemss.push_back(cell);
    }
    initSkillSlots();
}

void skillPanel::initSkillSlots() {
    const auto tpl = childAt(templte, {179, 183});
    if (!tpl || !m_cTurntable || !m_cSetpanel) return;
    std::shared_ptr<rt::Object> places[SLOT_MAX];
    for (const auto& e : characterDialog::m_cShortMagicArr->sortkeys()) {
        // places has SLOT_MAX entries, so the range is checked before the id is narrowed to int
        // and used as an index.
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
        // Slots sit 45 degrees apart, with the offset keeping them off the axes. Slot 1 is at 67.5
        // degrees, where sin is 0.92 and cos 0.38, so it lies left of and a little below (cx, cy);
        // slot 2, at 112.5, lies above it, and the rest follow clockwise.
        const double theta = (n * SLOT_ANGLE + SLOT_OFFSET) * std::numbers::pi / 180.0;
        slot->setPosition(cx - slot->radiusX() - rx * std::sin(theta), cy - slot->radiusY() + ry * std::cos(theta));
        slot->setTouchHandler([this](SkillSetSlot& s) { onSetSlot(s); });
        m_cSetpanel->addChild(slot);
        m_skillSlots.push_back(slot);
        // A row with no entry is a null pointer, which fails both casts and leaves the slot as it
        // was made.
        if (auto skill = std::dynamic_pointer_cast<skill::StructDef::stSkillLvl>(places[i])) {
            slot->setInfo("skill_" + std::to_string(skill->skillid));
        } else if (auto item = std::dynamic_pointer_cast<StructDefines::stItemBase>(places[i])) {
            slot->setInfo("item_" + std::to_string(item->id));
        }
    }
}

// Builds the same "skill_<id>" or "item_<id>" form that the picker cells return from getSkillId,
// so the keys can be compared as plain strings.
std::string skillPanel::confirmedKey(int row) {
    const rt::Value v = characterDialog::m_cShortMagicArr->get(row);
    if (auto skill = v.instanceAs<skill::StructDef::stSkillLvl>()) return "skill_" + std::to_string(skill->skillid);
    if (auto item = v.instanceAs<StructDefines::stItemBase>()) return "item_" + std::to_string(item->id);
    return "";
}

void skillPanel::freshSlot(int row, const std::string& text) {
    if (text.empty() || (text.find("item") == std::string::npos && text.find("skill") == std::string::npos)) return;
    // Stored before the range test, so the request is kept even when the wheel has no slot for
    // that row.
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
    // m_slots is brought back in line first, because a row beyond the wheel returns before
    // anything is drawn.
    if (key.empty()) {
        m_slots.erase(row);
    } else {
        m_slots[row] = key;
    }
    if (row < 0 || row >= static_cast<int>(m_skillSlots.size())) return;
    auto& slot = *m_skillSlots[row];
    if (key.empty()) {
        // clearShown and not setDelshort, which would send a delete request for a row that is only
        // being redrawn.
        slot.clearShown();
    } else {
        slot.setInfo(key);
    }
}

// ---- the set face ----

void skillPanel::__onUpData(rt::Event*) {
    // Opening an open face does nothing, so a pick in progress survives. Closing leaves the pick
    // in place, and it is dropped here on the next opening.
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
    // Set before the call because __onUpData returns early, without touching the type, when the
    // set face is already visible.
    m_iCurType = TYPE_SET;
    __onUpData();
}

void skillPanel::onSkillsTab(rt::Event&) {
    if (!itempType) return;
    if (m_cTouchSheet_item) m_cTouchSheet_item->setVisible(true);
    if (m_cTouchSheet_skill) m_cTouchSheet_skill->setVisible(false);
    // Icons are shown or hidden again on return, as the player's level may have changed while the
    // other tab was up.
    freshskill();
    itempType = false;
}

void skillPanel::onItemsTab(rt::Event&) {
    if (itempType) return;
    if (m_cTouchSheet_item) m_cTouchSheet_item->setVisible(false);
    if (m_cTouchSheet_skill) m_cTouchSheet_skill->setVisible(true);
    freshItem();
    itempType = true;
}

// ---- the lists ----

void skillPanel::initSkillCells() {
    const auto& p = Game::mainPlayer();
    const int job = p ? p->m_nJob : 0;
    // The end of each range is exclusive: job 1 covers 1001 to 1005. With no player or another job
    // the range stays empty and no rows are made.
    int first = 0, end = 0;
    if (job == 1) first = 1001, end = 1006;
    if (job == 2) first = 2001, end = 2009;
    if (job == 3) first = 3001, end = 3006;
    const auto tpl = childAt(templte, {133, 249});
    for (int id = first; id < end; ++id) {
        const auto row = magicRow(id, 1);
        if (!row) continue;
        auto cell = SkillCell::make(tpl);
        cell->setSkillMsg(row);
        cell->setToucHander([this](SkillCell& c) { onSkillDetail(c); });
        m_skillCells.push_back(cell);
    }
    // Skills of one opening level keep the table's order.
    std::stable_sort(m_skillCells.begin(), m_skillCells.end(),
                     [](const auto& a, const auto& b) { return a->Trainlvl < b->Trainlvl; });
    // Must follow the sort: icons are created here by row index, and reordering the rows
    // afterwards would pair them with the wrong skills.
    setSkillInfo();
}

void skillPanel::setSkillInfo() {
    const int level = playerLevel();
    const auto iconTpl = childAt(templte, {179, 357});
    for (size_t i = 0; i < m_skillCells.size(); ++i) {
        auto& row = m_skillCells[i];
        row->setXY(0, static_cast<double>(i) * CELL_HEIGHT);
        // The method runs again on each item refresh, so rows already on the sheet are only moved,
        // and icons are made only for indexes that have none.
        if (m_cTouchSheet && !row->parent()) m_cTouchSheet->addChild(row);
        const bool open = row->isOpen(level);
        if (i >= m_skillitems.size()) {
            auto icon = skill_itemCell::make(iconTpl);
            icon->setSkillMsg(row->skillid, row->Trainlvl, row->skillLV);
            icon->setPosition(static_cast<double>(i % 3) * 120 + 50, static_cast<double>(i / 3) * 120 + 50);
            icon->setToucHander([this](skill_itemCell& c) { onSkillCell(c); });
            if (m_cTouchSheet_item) m_cTouchSheet_item->addChild(icon);
            m_skillitems.push_back(icon);
        }
        m_skillitems[i]->setVisible(open);
        // A learned skill replaces the row's level 1 data with its own level and experience; the
        // others keep level 1.
        if (auto learned = characterDialog::magicOf(row->skillid)) {
            row->setSkillMsg(learned->magicbase());
            row->setTrain(learned->dwexp);
        }
    }
    // Done last so that the detail shows the learned level. It also moves the selection back to
    // the first row on every call.
    if (!m_skillCells.empty()) onSkillDetail(*m_skillCells.front());
}

void skillPanel::freshskill() {
    const int level = playerLevel();
    for (size_t i = 0; i < m_skillCells.size() && i < m_skillitems.size(); ++i)
        m_skillitems[i]->setVisible(m_skillCells[i]->isOpen(level));
}

void skillPanel::onSkillDetail(SkillCell& row) {
    // The old row is cleared only when it differs from the new one.
    if (&row != m_cccskill && m_cccskill) m_cccskill->setSelected(false);
    m_cccskill = &row;
    setSkilldDetailed(row.getSkillId(), row.getSkillLv());
    row.setSelected(true);
}

void skillPanel::setSkilldDetailed(int id, int lv) {
    const auto cur = magicRow(id, lv);
    if (nowDislabel) nowDislabel->setHtmlText(cur ? desc(*cur) : "");
    // Without a table row for this level the description is blanked, while the names, levels and
    // next-level labels stay as they were.
    if (!cur) return;
    // Both names start as the current one, so the next name still has a value when the next level
    // has no row.
    for (const auto& l : {nowNamelabel, nextNamelabel})
        if (l) l->setText(displayName(*cur));
    if (nowLvlabel) nowLvlabel->setText(text(77) + std::to_string(lv));
    const int n = lv + 1;
    // Level 3 is the last: lv 3 gives n = 4, which shows the top mark and no next description,
    // while lv 2 still looks up level 3.
    if (n > 3) {
        if (nextLvlabel) nextLvlabel->setText(text(81));
        if (nextDislabel) nextDislabel->setHtmlText("");
        if (m_cSkillTop) m_cSkillTop->setVisible(true);
        return;
    }
    if (nextLvlabel) nextLvlabel->setText(text(77) + std::to_string(n));
    if (m_cSkillTop) m_cSkillTop->setVisible(false);
    const auto next = magicRow(id, n);
    if (next) {
        if (nextNamelabel) nextNamelabel->setText(displayName(*next));
        if (nextDislabel) nextDislabel->setHtmlText(desc(*next));
    } else if (nextDislabel) {
        nextDislabel->setHtmlText("");
    }
}

void skillPanel::freshItem() {
    // Counted before the layout test, so a page without a layout counts its refreshes too.
    ++m_nItemFreshes;
    if (!templte) return;
    int k = 0;
    auto place = [](K3Component& c, int k) {
        // Four cells to a line, 92 across and 88 down: k = 5 lands at (112, 108).
        c.setPosition(static_cast<double>(k % 4) * 92 + 20, static_cast<double>(k / 4) * 88 + 20);
    };
    for (const auto& cell : m_skillitemss) {
        const int n = bag::getItemCount(cell->skillid, true);
        // Each cell is taken off first and added back only if the bag holds some, so owned items
        // close up without gaps.
        cell->removeFromParent();
        if (n <= 0) continue;
        cell->setCount(n);
        place(*cell, k);
        if (m_cTouchSheet_skill) m_cTouchSheet_skill->addChild(cell);
        ++k;
    }
    // Restarts the frame pool, so the frames of the last pass are reused to fill the places up to
    // 24.
    ibgindex = 0;
    for (; k < 24; ++k) {
        auto frame = getItemBg();
        place(*frame, k);
        if (!frame->parent() && m_cTouchSheet_skill) m_cTouchSheet_skill->addChild(frame);
    }
    setSkillInfo();
}

// ibgindex counts the frames handed out in this pass; both branches must advance it, or one frame
// would be given out twice.
std::shared_ptr<K3Panel> skillPanel::getItemBg() {
    if (ibgindex < ibgs.size()) return ibgs[ibgindex++];
    auto frame = std::make_shared<K3Panel>();
    frame->setBgImage("hero_item", "1");
    ibgs.push_back(frame);
    ++ibgindex;
    return frame;
}

void skillPanel::onSkillCell(skill_itemCell& icon) {
    if (&icon == m_cCurSkillCell) return;
    // Drops the skill and the item pick alike, then the new pick is stored before setSelAllSltos,
    // which reads it.
    restCurCell();
    m_cCurSkillCell = &icon;
    icon.setSelected(true);
    setSelAllSltos(true);
}

void skillPanel::onSkillCell2(item_itemcell& cell) {
    if (&cell == m_itemSkillCell) return;
    // Only the former item pick is dropped here, so a skill picked on the other tab stays set.
    if (m_itemSkillCell) m_itemSkillCell->setSelected(false);
    m_itemSkillCell = &cell;
    cell.setSelected(true);
    setSelAllSltos(true);
}

void skillPanel::restCurCell() {
    if (m_cCurSkillCell) m_cCurSkillCell->setSelected(false);
    if (m_itemSkillCell) m_itemSkillCell->setSelected(false);
    m_cCurSkillCell = nullptr;
    m_itemSkillCell = nullptr;
}

void skillPanel::setSelAllSltos(bool b) {
    const std::string skillKey = m_cCurSkillCell ? m_cCurSkillCell->getSkillId() : "";
    const std::string itemKey = m_itemSkillCell ? m_itemSkillCell->getSkillId() : "";
    for (const auto& slot : m_skillSlots) {
        slot->setHighlight(b);
        if (!b) continue;
        const std::string key = slot->getSkillId();
        // A slot already holding a pick stays unlit; other slots light up even when occupied. The
        // empty-key tests stop a missing pick from matching a slot.
        if ((!skillKey.empty() && key == skillKey) || (!itemKey.empty() && key == itemKey)) slot->setHighlight(false);
    }
}

void skillPanel::resetSlot(const std::string& key) {
    for (const auto& slot : m_skillSlots)
        if (slot->m_nSkillID != 0 && slot->getSkillId() == key) slot->setDelshort();
}

void skillPanel::onSetSlot(SkillSetSlot& slot) {
    // A skill and an item may both be picked, so the tab on show decides which one is placed.
    const std::string key = itempType ? (m_itemSkillCell ? m_itemSkillCell->getSkillId() : "")
                                      : (m_cCurSkillCell ? m_cCurSkillCell->getSkillId() : "");
    if (key.empty()) return;
    // The key is taken off any slot that holds it before it is added, so that it ends up on one
    // slot only. The pick is cleared last, since the key comes from it.
    resetSlot(key);
    slot.setAddshort(key);
    setSelAllSltos(false);
    restCurCell();
}

void skillPanel::onSkillClean(rt::Event*) {
    // On the 64-bit clock: the pause holds across getTimer()'s wrap.
    const double now = static_cast<double>(rt::nowMs64());
    // A gap of exactly 2000 ms is still refused. loop starts at -1e18, so the first press passes.
    if (now - loop <= kCleanAllGapMs) return;
    for (const auto& slot : m_skillSlots) slot->setDelshort();
    loop = now;
}

void skillPanel::dispose() {
    // These point into cells owned by the vectors, so they are nulled before the cells are
    // disposed and released.
    m_cccskill = nullptr;
    m_cCurSkillCell = nullptr;
    m_itemSkillCell = nullptr;
    for (const auto& c : m_skillCells) c->dispose();
    for (const auto& c : m_skillitems) c->dispose();
    for (const auto& c : m_skillitemss) c->dispose();
    m_skillCells.clear();
    m_skillitems.clear();
    m_skillitemss.clear();
    for (const auto& sheet : {m_cTouchSheet, m_cTouchSheet_item, m_cTouchSheet_skill})
        if (auto t = std::dynamic_pointer_cast<component::K3TouchSheet>(sheet)) t->Clear(true);
    for (const auto& slot : m_skillSlots) slot->dispose();
    m_skillSlots.clear();
    for (const auto& f : ibgs) f->dispose();
    ibgs.clear();
    // The base class goes last, after the page has let go of its own cells, slots and frames.
    K3Panel::dispose();
}

}  // namespace ui::character

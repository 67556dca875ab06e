/*
 * Runs a prize wheel inside three different windows, with the ids, answer numbers and texts of
 * each taken from its YunTurnRow. initTurntable wires the controls and makes the wheel,
 * showTurntable fills the page from the open answer, and onBet asks for a draw. setTurnRes stores
 * the drawn result in m_curBetData and starts the rotation; turntableStop later announces that
 * result, adds it to the win list and empties it. kChosen selects at compile time between windows
 * where the player types a number of draws and windows that draw once per press, and the two kinds
 * read different field positions.
 */
#include "ui/active/YunTurnPage.h"

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/events/Touch.h"
#include "starling/utils/Markup.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "ui/active/Turntable.h"
#include "ui/active/YunRecordCell.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/active/yunOpenserDialog.h"
#include "component/K3Edit.h"
#include "creatures/MainPlayer.h"
#include "ui/alertdialogmanager.h"
#include "ui/active/YunAwardCells.h"
#include "starling/utils/K3Filter.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::active {

using starling::utils::Markup;

namespace {

// A text missing from the table becomes an empty string, so callers need no check.
std::string text(const char* section, int n) {
    const auto t = starling::utils::BdfManager::getGlobalString(section, n);
    return t ? *t : std::string();
}

// Answers may be shorter than expected; a missing field reads as empty instead of indexing past
// the end.
std::string field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

int toInt(const std::string& s) { return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Leading); }

// Lower-case hex digits without a prefix, as the record text takes them: 0xffcc00 gives "ffcc00".
std::string hexColour(uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", c);
    return buf;
}

// The typed number of draws: its digits without leading zeros ("0" for none), and its value
// (saturating, never wrapped).
struct DrawCount {
    std::string digits;
    unsigned long long value = 0;
};

DrawCount drawCount(const std::string& typed) {
    DrawCount n;
    for (char c : typed) {
        // Reading ends at the first character that is no digit: "0050x7" gives digits "50" and
        // value 50.
        if (c < '0' || c > '9') break;
        if (n.digits.empty() && c == '0') continue;
        n.digits += c;
        // The test comes before the multiplication, because value * 10 + 9 must still fit. Once at
        // the maximum, the value stays there for further digits, while digits keeps the full typed
        // number for the messages.
        n.value = n.value > (~0ull - 9) / 10 ? ~0ull : n.value * 10 + unsigned(c - '0');
    }
    if (n.digits.empty()) n.digits = "0";
    return n;
}

// Empty while there is no main player, so record building works without one.
std::string ownName() {
    const auto me = Game::mainPlayer();
    return me ? me->m_szName() : std::string();
}

}  // namespace

// The table is built on the first call and shared from then on. The order of itemPanels matters:
// the prize entry at position i goes into the panel at position i.
const YunTurnRow& YunTurnRow::wonderful() {
    static const YunTurnRow r = [] {
        YunTurnRow r;
        r.fn = "Wonderful_zhuanpan_sys";
        r.openAnswer = 17;
        r.betAnswer = 18;
        r.pointer = 142;
        r.list = 119, r.rowTemplate = 133, r.rowLabel = 134, r.rowHeight = 30;
        r.betBtn = 128, r.chargeBtn = 125, r.fixedLabel = 126, r.untouchable = 143;
        r.desBtn = 120, r.desPanel = 144, r.desLabel = 145;
        r.flagPanel0 = 124, r.flagPanel1 = 127;
        r.countLabel = 131, r.formatLabel = 132;
        r.itemPanels = {118, 135, 136, 137, 138, 139, 140, 141};
        r.glowLabels = {116, 126, 129, 130, 131, 132, 145};
        r.pivotX = 17, r.pivotY = 68;
        return r;
    }();
    return r;
}

const YunTurnRow& YunTurnRow::festival() {
    static const YunTurnRow r = [] {
        YunTurnRow r;
        r.fn = "JieRi_zhuanpan_sys";
        r.openAnswer = 28;
        r.betAnswer = 29;
        r.pointer = 129;
        r.list = 131, r.rowTemplate = 146, r.rowLabel = 147, r.rowHeight = 30;
        r.betBtn = 141, r.chargeBtn = 137, r.fixedLabel = 138, r.untouchable = 149;
        r.desBtn = 132, r.desPanel = 150, r.desLabel = 151;
        r.flagPanel0 = 136, r.flagPanel1 = 140;
        r.countLabel = 144, r.formatLabel = 145;
        r.itemPanels = {121, 122, 123, 124, 125, 126, 127, 128};
        r.glowLabels = {119, 138, 142, 143, 144, 145, 151};
        r.pivotX = 17, r.pivotY = 68;
        return r;
    }();
    return r;
}

// Unlike the other two rows, this one names an input box and lists no item panels. It also takes
// its fixed and description texts from its own sections and sets the bet button's delay to 0.
const YunTurnRow& YunTurnRow::openSer() {
    static const YunTurnRow r = [] {
        YunTurnRow r;
        r.fn = "chaobazhuanpan_sys";
        r.openAnswer = 12;
        r.betAnswer = 13;
        r.pointer = 277;
        r.list = 305, r.rowTemplate = 296, r.rowLabel = 297, r.rowHeight = 26;
        r.betBtn = 302, r.chargeBtn = 279, r.fixedLabel = 278, r.untouchable = 421;
        r.desBtn = 420, r.desPanel = 423, r.desLabel = 295;
        r.flagPanel0 = 280, r.flagPanel1 = 298;
        r.countLabel = 304, r.formatLabel = 422;
        r.input = 301;
        r.glowLabels = {381, 299, 304, 278, 422};
        r.pivotX = 18, r.pivotY = 70;
        r.fixedSection = "openSer", r.fixedText = 10;
        r.desSection = "oepnSer", r.desText = 12;
        r.betDelay = 0;
        return r;
    }();
    return r;
}

template <class W>
YunTurnPage<W>::YunTurnPage(W& window, const YunTurnRow& row) : m_window(window), m_row(row) {
    // Read once here and reused by both the open answer and the draw answer of the windows without
    // typed draws.
    m_sTurnFormat = text("active", 7);
}

template <class W>
YunTurnPage<W>::~YunTurnPage() = default;

template <class W>
std::shared_ptr<component::K3ListBox> YunTurnPage<W>::list() const {
    return m_window.getListBox(m_row.list);
}

// ---- set-up ----

template <class W>
void YunTurnPage<W>::initTurntable() {
    // With typed draws the set-up runs whenever there is no wheel, so again after clearTurntable.
    // The other kind does it once, guarded by the flag, and later only gets a new wheel and new
    // prize cells.
    if (kChosen ? !m_cTurntable : !m_bTurnTInited) {
        m_bTurnTInited = true;
        if (const auto l = list()) {
            l->template setTemplateClass<YunRecordCell>(m_window.getComponent(m_row.rowTemplate));
            l->setRowHeight(m_row.rowHeight);
        }
        if (const auto b = m_window.getButton(m_row.chargeBtn)) b->addActionListener(rt::fn(this, &YunTurnPage::onCharge));
        if (const auto b = m_window.getButton(m_row.betBtn))
            b->addActionListener(rt::fn(this, &YunTurnPage::onBet), m_row.betDelay);
        if (const auto l = m_window.getLabel(m_row.fixedLabel)) {
            if (kChosen) l->setHVAlign("left");
            l->setHtmlText(text(m_row.fixedSection.c_str(), m_row.fixedText));
        }
        if (const auto p = m_window.getComponent(m_row.untouchable)) p->setTouchable(false);
        if (const auto l = m_window.getLabel(m_row.desLabel)) {
            l->setHVAlign("topleft");
            l->setWordWrap(true);
            l->setAutoSize("vertical");
            if (kChosen) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
            l->setHtmlText(text(m_row.desSection.c_str(), m_row.desText));
        }
        if (const auto in = m_window.getEdit(m_row.input)) {
            in->setTextAlign("center");
            in->setText("0");
            // Limits typing to digits; drawCount still parses the text itself and also copes with
            // an empty box.
            in->setRestrict("0-9");
        }
        if (const auto b = m_window.getButton(m_row.desBtn))
            b->addActionListener(rt::fn(this, &YunTurnPage::onShowTurnDes));
        // Listens on the whole window so that a tap elsewhere closes the description;
        // onHideTurnDes sorts out the button that opens it.
        m_window.addEventListener("triggered", rt::fn(this, &YunTurnPage::onHideTurnDes));
        m_window.initNativeLabels(m_row.glowLabels);
    }
    // Made again after the activity stopped once (clearTurntable let them go).
    if (!m_cTurntable)
        m_cTurntable = std::make_shared<Turntable>(m_window.getPanel(m_row.pointer), TURNTABLE_SCORES,
                                                   rt::fn(this, &YunTurnPage::turntableStop), m_row.pivotX,
                                                   m_row.pivotY);
    if constexpr (kChosen) return;  // the window's page switch sends the open call
    // Empty on the first call and again after clearTurnItems, so the prize cells are not doubled
    // when the page is merely opened again.
    if (m_turnItems.empty()) initTurnItems();
    lua::LuaScript::sendLuaPack(m_row.fn, W::route() + std::to_string(m_row.openAnswer) + ",0", 1, false, false);
}

template <class W>
void YunTurnPage<W>::initTurnItems() {
    for (int id : m_row.itemPanels) {
        auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        cell->isShowOpera = false;
        cell->setScaleX(kItemScale);
        cell->setScaleY(kItemScale);
        cell->setX(0);
        cell->setY(0);
        // The cell is stored even if its panel is missing, which keeps positions in m_turnItems in
        // step with the prize entries.
        if (const auto p = m_window.getPanel(id)) p->addChild(cell);
        m_turnItems.push_back(std::move(cell));
    }
}

template <class W>
void YunTurnPage<W>::clearTurnItems() {
    // The cells are disposed before the vector lets go of them; the emptied vector is what makes
    // initTurntable build new ones.
    for (const auto& cell : m_turnItems) cell->dispose();
    m_turnItems.clear();
}

// ---- the open answer ----

template <class W>
void YunTurnPage<W>::showTurntable(const Parts& res) {
    // Positions used with typed draws: 2 is the count that enables the bet button, 3 picks the
    // flag panel, 4 goes into the format label, and the win records start at 5. A missing field 3
    // is not "0", so it shows flagPanel1.
    if constexpr (kChosen) {
        m_window.showCountDown(res);
        const bool first = field(res, 3) == "0";
        if (const auto p = m_window.getComponent(m_row.flagPanel0)) p->setVisible(first);
        if (const auto p = m_window.getComponent(m_row.flagPanel1)) p->setVisible(!first);
        setTurnTimes(toInt(field(res, 2)));
        showTurnRecord(res);
        if (const auto l = m_window.getLabel(m_row.formatLabel))
            l->setHtmlText(Markup::format(Markup::trusted(text("openSer", 36)), {field(res, 4)}));
    } else {
        // A refused answer ends here, before any cell, label or record has changed.
        if (!m_window.setActData(res)) return;
        showTurnItems(res);
        const int flag = toInt(field(res, 5));
        // Each panel is tested for its own value, so a flag other than 0 or 1 hides both.
        if (const auto p = m_window.getComponent(m_row.flagPanel0)) p->setVisible(flag == 0);
        if (const auto p = m_window.getComponent(m_row.flagPanel1)) p->setVisible(flag == 1);
        if (const auto l = m_window.getLabel(m_row.countLabel)) l->setText(field(res, 2));
        if (const auto l = m_window.getLabel(m_row.formatLabel))
            l->setHtmlText(Markup::format(Markup::trusted(m_sTurnFormat), {field(res, 3), field(res, 4)}));
        showTurnRecord(res);
    }
}

// The prize cells come from the frame's stored award fields (the chosen-draws kind has none).
template <class W>
void YunTurnPage<W>::showTurnItems(const Parts& res) {
    if constexpr (!kChosen) {
        // Without award fields in the answer, or without a selected activity cell to look up, the
        // prize cells keep what they show.
        if (W::getAwardBegin(res) >= res.size() || !m_window.m_cCurCell) return;
        const auto stored = W::s_actDatas.find(m_window.m_cCurCell->getId());
        if (stored == W::s_actDatas.end()) return;
        std::string joined;
        // The stored fields are joined with commas before the split at "-". A single field
        // "7=1=0-8=5=1" makes two entries, and the second sets cell 1 to id 8, count 5 and last
        // argument 1.
        for (size_t i = 0; i < stored->second.size(); ++i) joined += (i ? "," : "") + stored->second[i];
        const auto entries = rt::split(joined, "-");
        for (size_t i = 0; i < m_turnItems.size() && i < entries.size(); ++i) {
            // An empty entry leaves its cell alone and does not shift the entries after it.
            if (entries[i].empty()) continue;
            const auto f = rt::split(entries[i], "=");
            m_turnItems[i]->setItemIdandCount(toInt(field(f, 0)), toInt(field(f, 1)), 0, 0, toInt(field(f, 2)));
        }
    }
}

template <class W>
void YunTurnPage<W>::showTurnRecord(const Parts& res) {
    // The answer carries the whole list, so the old rows go first; otherwise opening the page
    // again would repeat them.
    if (const auto l = list()) l->Clear(false);
    // With typed draws the records run to the end of the answer. Otherwise they stop where the
    // award fields begin: if getAwardBegin gives 9, fields 6, 7 and 8 are records.
    const size_t end = kChosen ? res.size() : size_t(W::getAwardBegin(res));
    for (size_t i = kChosen ? 5 : 6; i < end; ++i) addTurnRecord(res[i]);
}

// ---- the draw ----

template <class W>
void YunTurnPage<W>::onBet(rt::Event&) {
    // A second draw during a rotation would replace m_curBetData before turntableStop has
    // announced the first result.
    if (m_cTurntable && m_cTurntable->isRuning()) return;
    if constexpr (kChosen) {
        const auto in = m_window.getEdit(m_row.input);
        const DrawCount n = drawCount(in ? in->text() : std::string());
        const auto me = Game::mainPlayer();
        // The typed count is compared directly with the money, one unit per draw. Without a main
        // player the money is 0, so a positive count is turned down. A count too big for 64 bits
        // is compared as the largest value and does not wrap to a small one.
        const unsigned long long money = me ? me->m_dwMoney() : 0;
        // True for a missing or empty box as well as for zeros, since drawCount gives the value 0
        // for each.
        if (n.value < 1) {
            tipmsg::setServerGlobalStringMsg(text("openSer", 13), 6);
        } else if (n.value > money) {
            tipmsg::setServerGlobalStringMsg(starling::utils::sprintf(text("openSer", 16), n.digits), 6);
        } else {
            // Captured by value, because the confirm button calls back after onBet has returned;
            // the number sent is the one the dialog showed, even if the box has been edited since.
            const std::string count = n.digits;
            alertdialogmanager::setAlertDialog(nullptr, starling::utils::sprintf(text("openSer", 15), count),
                                               text("system", 8), rt::fn(this, [this, count] { sendBet(count); }),
                                               text("system", 9));
        }
        return;
    }
    // This kind has no input box and no confirmation: one press asks for one draw.
    lua::LuaScript::sendLuaPack(m_row.fn, W::route() + std::to_string(m_row.betAnswer) + ",1", 1, false, false);
}

template <class W>
void YunTurnPage<W>::sendBet(const std::string& n) {
    // Drops the result of an earlier draw, so it cannot be announced while the new answer is
    // awaited.
    m_curBetData.clear();
    lua::LuaScript::sendLuaPack(m_row.fn, W::route() + std::to_string(m_row.betAnswer) + "," + n, 1, false, false);
}

template <class W>
void YunTurnPage<W>::setTurnTimes(int time) {
    // The button shows its active look from one draw up and the grey one at zero or below.
    if (const auto b = m_window.getButton(m_row.betBtn))
        YunAwardCells::showButton(b, time >= 1, "yunOpen_btn", "yunOpen_btnGray");
    if (const auto l = m_window.getLabel(m_row.countLabel))
        l->setHtmlText(starling::utils::sprintf(text("openSer", 35), time));
}

template <class W>
void YunTurnPage<W>::setTurnRes(const Parts& res) {
    if constexpr (kChosen) {
        // For the fields {"13", "4", "120", "3", "50", "7"} the draw count becomes 4, the format
        // label gets "120" and the result is {"3", "50", "7"}. The wheel then rotates with 3,
        // while "50" and "7" wait for the tip and the record.
        setTurnTimes(toInt(field(res, 1)));
        if (const auto l = m_window.getLabel(m_row.formatLabel))
            l->setHtmlText(Markup::format(Markup::trusted(text("openSer", 36)), {field(res, 2)}));
        // The min keeps the start within the vector: an answer of two fields gives an empty
        // result, and the wheel does not start.
        m_curBetData.assign(res.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(3, res.size())), res.end());
        if (m_cTurntable && !m_curBetData.empty()) m_cTurntable->startRotate(toInt(m_curBetData[0]));
        return;
    }
    // One more label value than in the branch above, so the result begins at field 4 instead of 3.
    // Its first element again goes to the wheel, and the next two are the item id and the count.
    if (const auto l = m_window.getLabel(m_row.countLabel)) l->setText(field(res, 1));
    if (const auto l = m_window.getLabel(m_row.formatLabel))
        l->setHtmlText(Markup::format(Markup::trusted(m_sTurnFormat), {field(res, 2), field(res, 3)}));
    m_curBetData.assign(res.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(4, res.size())), res.end());
    if (m_cTurntable && !m_curBetData.empty()) m_cTurntable->startRotate(toInt(m_curBetData[0]));
}

template <class W>
void YunTurnPage<W>::turntableStop() {
    // Empty when there is no result left to announce, for example after clearTurntable.
    if (m_curBetData.empty()) return;
    if constexpr (kChosen) {
        showTurnTip();
        // The player's own win is built in the "name=value=value" form of the server's records, so
        // addTurnRecord handles both alike.
        addTurnRecord(W::getRealName(ownName()) + "=" + field(m_curBetData, 1) + "=" + field(m_curBetData, 2));
        W::scrollToListBoxEnd(list());
        // Cleared only after the tip and the record have read it. The empty result also keeps a
        // later clearTurntable from announcing the same win again.
        m_curBetData.clear();
        return;
    }
    showTurnTip();
    addTurnRecord(starling::utils::sprintf("%s=%s=%s", ownName(), field(m_curBetData, 1), field(m_curBetData, 2)));
    m_curBetData.clear();
    W::scrollToListBoxEnd(list());
}

template <class W>
void YunTurnPage<W>::showTurnTip() {
    if (m_curBetData.empty()) return;
    if constexpr (kChosen) {
        const rt::Value values[] = {field(m_curBetData, 1), field(m_curBetData, 2)};
        tipmsg::setServerGlobalStringMsg(text("openSer", 14), 6, nullptr, values);
        return;
    }
    // An item id the table does not know gives no tip.
    const auto row = mydb_gamecfg::mydb_item_base_map_get(toInt(field(m_curBetData, 1)));
    if (!row) return;
    const std::string format = text("active", 10);
    // Equipment is announced by name alone; other items have the count put straight before the
    // name.
    const std::string shown = row->type == item::itemboxContainerPanel::ITEMTYPE_EQUIP
                                  ? row->name
                                  : field(m_curBetData, 2) + row->name;
    const rt::Value values[] = {shown};
    tipmsg::setServerGlobalStringMsg(format, 6, nullptr, values);
}

// ---- the win list ----

template <class W>
std::string YunTurnPage<W>::recordText(const std::string& str) const {
    // In "name=12=3" the item windows read 12 as the item id and 3 as the count, while the
    // typed-draws window puts both values into its text unchanged.
    const auto f = rt::split(str, "=");
    // Every field is a player's name or a server value: all go in as text.
    const std::string name = W::getRealName(field(f, 0));
    if constexpr (kChosen) return Markup::format(Markup::trusted(text("openSer", 11)), {name, field(f, 1), field(f, 2)}).str();
    const auto row = mydb_gamecfg::mydb_item_base_map_get(toInt(field(f, 1)));
    // The empty text tells addTurnRecord to add no row for an unknown item.
    if (!row) return {};
    // Equipment lines carry the name colour and no count; other lines carry the count and no
    // colour.
    if (row->type == item::itemboxContainerPanel::ITEMTYPE_EQUIP)
        return Markup::format(Markup::trusted(text("active", 9)), {name, hexColour(row->namecolor), row->name}).str();
    return Markup::format(Markup::trusted(text("active", 8)), {name, field(f, 2), row->name}).str();
}

template <class W>
void YunTurnPage<W>::addTurnRecord(const std::string& str) {
    if (str.empty()) return;
    // Worked out before Addcom, so a record without text leaves no blank row in the list.
    const std::string content = recordText(str);
    const auto l = list();
    if (content.empty() || !l) return;
    const auto cell = std::dynamic_pointer_cast<YunRecordCell>(l->Addcom());
    if (!cell) return;
    cell->setComTbl({m_row.rowLabel});
    cell->setX(0);
    cell->setContent(content);
}

// ---- the description and the recharge jump ----

template <class W>
void YunTurnPage<W>::onShowTurnDes(rt::Event&) {
    if (const auto p = m_window.getComponent(m_row.desPanel)) p->setVisible(true);
}

template <class W>
void YunTurnPage<W>::onHideTurnDes(rt::Event& e) {
    // The press that opens the description also reaches this listener. Without the two tests
    // below, which compare the event's target and the touch's target with the button, that press
    // could hide the panel again at once. If the window has no such button, any trigger hides the
    // panel.
    const auto btn = m_window.getButton(m_row.desBtn);
    const auto* des = btn ? static_cast<rt::Object*>(btn.get()) : nullptr;
    if (des && e.targetPtr() == des) return;
    if (const auto touch = e.data.instanceAs<starling::events::Touch>())
        if (des && touch->target().get() == des) return;
    if (const auto p = m_window.getComponent(m_row.desPanel)) p->setVisible(false);
}

template <class W>
void YunTurnPage<W>::onCharge(rt::Event& e) {
    m_window.onCharge(e);
}

// ---- clearing ----

template <class W>
void YunTurnPage<W>::clearTurntable() {
    // Can run in the middle of a rotation. The stop callback will then not deliver the result, so
    // the tip is shown from here; after a finished draw m_curBetData is already empty and nothing
    // is shown.
    clearTurnItems();
    if (m_cTurntable) {
        m_cTurntable->clear();
        m_cTurntable = nullptr;
    }
    // Announced once: the wheel is gone, so no line follows.
    showTurnTip();
    m_curBetData.clear();
}

// The member bodies are in this source file and not in the header, so each window type that uses
// the page needs its own instantiation here or it will not link.
template class YunTurnPage<YunWonderfulDailog>;
template class YunTurnPage<YunFestivalDialog>;
template class YunTurnPage<yunOpenserDialog>;

}  // namespace ui::active

// The festival window's lucky box and whole-people purchase pages.
#include <algorithm>

#include "Game.h"
#include "StructDefines/stItemBase.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/Markup.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunRecordCell.h"
#include "ui/item/itembox.h"

namespace ui::active {

using F = YunFestivalDialog;
using starling::utils::Markup;

namespace {

// A state field as a number; one that is none reads as 0.
int stateOf(const std::string& s) { return rt::toInt32(rt::stringToNumber(s)); }

// Gives an empty string when the lookup finds nothing, so callers use the result without a null
// test.
std::string text(const char* section, int n) {
    const auto t = starling::utils::BdfManager::getGlobalString(section, n);
    return t ? *t : std::string();
}

// Empty while there is no main player, in which case the record line is still built, with an empty
// name.
std::string ownName() {
    const auto me = Game::mainPlayer();
    return me ? me->m_szName() : std::string();
}

// A record's name as its line shows it: without its server tag, escaped.
Markup shownName(const std::string& name) { return Markup::text(F::getRealName(name)); }

// The line of a record of the shown name through the record format; empty when the item has no
// table row.
std::string recordLine(const std::string& format, const Markup& shown, const std::string& itemId,
                       const std::string& count) {
    // The id is parsed leniently, and the table row decides whether there is a line at all: both
    // record paths take an empty result as "add no row".
    const auto row = mydb_gamecfg::mydb_item_base_map_get(rt::parseIntLenient(itemId));
    if (!row) return {};
    // The arguments go in as shown name, item name, count, so the format text has to use them in
    // that order.
    return Markup::format(Markup::trusted(format), {shown, row->name, count}).str();
}

}  // namespace

// ---- the lucky box ----

void F::initLuckyBox() {
    // The page can be opened again and again; the cell, the listeners and the list set-up are made
    // only while the flag is down, whereas the request at the end goes out at every opening.
    if (!m_bLuckyInited) {
        m_bLuckyInited = true;
        // The cell starts without an item; showLuckyOpen puts one in when the answer arrives.
        m_cLuckyItem = YunAwardCells::make("");
        if (const auto p = getPanel(LUCKY_ITEM)) p->addChild(m_cLuckyItem);
        const rt::Function buy = rt::fn(this, &F::onLuckyBuy);
        // Both buttons share one handler. What tells them apart is the buy value that
        // setLuckuyBuyBtn stores on each.
        for (int id : {LUCKY_BTN1, LUCKY_BTN2})
            if (const auto btn = getButton(id)) btn->addActionListener(buy, 0);
        if (const auto list = getListBox(LUCKY_LIST)) {
            list->setTemplateClass<YunRecordCell>(getComponent(LUCKY_TEMPLATE));
            list->setRowHeight(LUCKY_ROW_HEIGHT);
            // The list keeps the newest kMaxRows records.
            list->setMaxComCount(static_cast<int>(kMaxRows) - 1);
            list->setCross(false);
        }
        initNativeLabels({LUCKY_PRICE1, LUCKY_PRICE2, 192, LUCKY_STATUS, 194});
    }
    // The closing 0 asks for the page's contents. onLuckyBuy sends the same command with a
    // button's buy value in that place, and showLuckyBox tells the two answers apart by field 1.
    send("JieRi_LuckyBox_dakai", route() + "16,0");
}

void F::onLuckyBuy(rt::Event& e) {
    const auto btn = e.targetAs<component::K3Button>();
    if (!btn) return;
    // Before the page's answer a button has no buy value: nothing to ask for.
    const rt::Value& value = btn->getExtendData();
    // The order of the two tests matters: without a value begin() is not reached. Had it run with
    // nothing sent, no buy answer would come to call end() in showLuckyBuy, and later taps would
    // be dropped.
    if (value.isNullish() || !m_luckyBuy.begin()) return;
    send("JieRi_LuckyBox_dakai", route() + "16," + value.toString());
}

// Field 1 of "0" marks the answer to an opening, which rebuilds the whole page; other values are
// taken as a purchase, which only changes the status and appends its results.
void F::showLuckyBox(const Parts& parts) {
    if (starling::utils::ReplyFields::at(parts, 1) == "0")
        showLuckyOpen(parts);
    else
        showLuckyBuy(parts);
}

// Fields 2 and 3 describe the two buttons, 4 is the status text, 5 the box's item, and the records
// start at 6, where showLuckyList picks them up.
void F::showLuckyOpen(const Parts& parts) {
    setLuckuyBuyBtn(LUCKY_BTN1, LUCKY_PRICE1, starling::utils::ReplyFields::at(parts, 2));
    setLuckuyBuyBtn(LUCKY_BTN2, LUCKY_PRICE2, starling::utils::ReplyFields::at(parts, 3));
    if (const auto l = getLabel(LUCKY_STATUS)) l->setText(starling::utils::ReplyFields::at(parts, 4));
    if (m_cLuckyItem) YunAwardCells::setItem(*m_cLuckyItem, starling::utils::ReplyFields::at(parts, 5));
    showLuckyList(parts);
}

void F::showLuckyBuy(const Parts& parts) {
    // Ends the pending purchase before anything else, so the buttons work again even when the list
    // is absent or no result gives a line.
    m_luckyBuy.end();
    if (const auto l = getLabel(LUCKY_STATUS)) l->setText(starling::utils::ReplyFields::at(parts, 2));
    // Results start at field 3. If kMaxRows were 50, an answer of 60 fields would be read from
    // field 10 on, while one of 20 fields would be read from 3.
    const auto list = getListBox(LUCKY_LIST);
    // Only the newest kMaxRows results can stay in the list.
    const size_t from = std::max<size_t>(3, parts.size() > kMaxRows ? parts.size() - kMaxRows : 0);
    // Every result is the own character's: its name is made once.
    const Markup me = shownName(ownName());
    const std::string format = text("active", 16);
    for (size_t i = from; i < parts.size() && list; ++i) {
        const std::string& result = parts[i];
        // A result is "<item id>=<count>", with an optional further part that is ignored. For
        // "1005=2=1", eq is 4 and end is 6, which gives id "1005" and count "2". Without a second
        // "=" the length passed to substr is huge and is cut at the end of the text; without any
        // "=" the whole text is the id and the count is empty.
        const size_t eq = result.find('=');
        const size_t end = eq == std::string::npos ? eq : result.find('=', eq + 1);
        const std::string line = recordLine(format, me, result.substr(0, eq),
                                            eq == std::string::npos ? std::string() : result.substr(eq + 1, end - eq - 1));
        // Tested before Addcom, so an item without a table row leaves no blank line in the list.
        if (line.empty()) continue;
        const auto cell = std::dynamic_pointer_cast<YunRecordCell>(list->Addcom());
        if (!cell) break;
        cell->setX(0);
        cell->setComTbl({LUCKY_ROW_LABEL});
        cell->setContent(line);
    }
    // New results are appended at the bottom, so the list is scrolled there to bring them into
    // view.
    scrollToListBoxEnd(list);
}

// The info text is "<buy value>-<state>-<price>-<caption>". "5-<state>-100-Buy" stores "5" on the
// button, captions it "Buy" and puts 100 into the price label's format. A caption cannot hold a
// "-" of its own, as the split would cut it there.
void F::setLuckuyBuyBtn(int buttonId, int labelId, const std::string& info) {
    const auto btn = getButton(buttonId);
    const auto label = getLabel(labelId);
    if (!btn || !label) return;
    const auto f = rt::split(info, "-");
    // Replaced by each opening answer, so a tap asks for the value that belongs to the price on
    // show.
    btn->setExtendData(rt::Value(starling::utils::ReplyFields::at(f, 0)));
    btn->setText(starling::utils::ReplyFields::at(f, 3));
    YunAwardCells::showButton(btn, stateOf(starling::utils::ReplyFields::at(f, 1)) == LUCKY_STATE_CAN, "festival_btn", "festival_btnGray");
    label->setText(starling::utils::sprintf(text("active", 14), starling::utils::ReplyFields::at(f, 2)));
}

void F::showLuckyList(const Parts& parts) {
    const auto list = getListBox(LUCKY_LIST);
    if (!list) return;
    // An opening answer carries the record list itself, so the old rows go first; otherwise
    // reopening the page would show the records twice.
    list->Clear(true);
    const size_t from = std::max<size_t>(6, parts.size() > kMaxRows ? parts.size() - kMaxRows : 0);
    // Records start at field 6, so from - 6 is the number skipped. With a kMaxRows of 50 and 60
    // fields, from is 10 and four records are dropped.
    if (parts.size() > from && from > 6) rt::trace("[YunFestivalDialog] records past", kMaxRows, "dropped:", from - 6);
    for (size_t i = from; i < parts.size(); ++i) addLuckyRecord(parts[i]);
}

// The item id and the count are the record's last two fields: a name may hold "=" of its own.
std::string F::luckyRecordText(const std::string& record) {
    // Searching from the end keeps the name whole: "S1=Bob=1005=2" has countAt 11 and idAt 6,
    // giving the name "S1=Bob", id "1005" and count "2".
    const size_t countAt = record.rfind('=');
    // With countAt 0, countAt - 1 would wrap round and rfind would find the same "=" again. Such a
    // record is therefore read as two fields with an empty name.
    const size_t idAt = countAt == std::string::npos || countAt == 0 ? std::string::npos : record.rfind('=', countAt - 1);
    // Without any "=" there is no item id to look up, and the empty result makes addLuckyRecord
    // skip the record.
    if (countAt == std::string::npos) return {};
    const std::string format = text("active", 16);
    // Two fields: a name and an item id without a count.
    if (idAt == std::string::npos)
        return recordLine(format, shownName(record.substr(0, countAt)), record.substr(countAt + 1), {});
    return recordLine(format, shownName(record.substr(0, idAt)), record.substr(idAt + 1, countAt - idAt - 1),
                      record.substr(countAt + 1));
}

void F::addLuckyRecord(const std::string& record) {
    if (record.empty()) return;
    // The text is made before a row is added, so a record that gives none leaves the list
    // untouched.
    const std::string line = luckyRecordText(record);
    const auto list = getListBox(LUCKY_LIST);
    if (line.empty() || !list) return;
    const auto cell = std::dynamic_pointer_cast<YunRecordCell>(list->Addcom());
    if (!cell) return;
    cell->setX(0);
    cell->setComTbl({LUCKY_ROW_LABEL});
    cell->setContent(line);
}

void F::clearLuckyBox() {
    // Once the pointer is null, showLuckyOpen passes over the item until initLuckyBox has made a
    // new cell.
    if (m_cLuckyItem) {
        m_cLuckyItem->removeFromParent(true);
        m_cLuckyItem = nullptr;
    }
    // The next opening makes the item cell again.
    m_bLuckyInited = false;
}

// ---- the whole-people purchase ----

void F::initPeoPurchase() {
    if (const auto btn = getButton(PEO_BTN)) {
        const rt::Function buy = rt::fn(this, &F::onPeoPurchase);
        // The listener itself serves as the "already set up" mark: later openings find it and skip
        // the labels too.
        if (!btn->hasEventListener(starling::events::Event::TRIGGERED, buy)) {
            btn->addActionListener(buy, 0);
            initNativeLabels({PEO_PRICE, 177, 178, 179, 180, PEO_STATUS1, PEO_STATUS2, PEO_STATUS3});
        }
    }
    // Made again after the activity stopped and came back.
    if (!m_cPeoItem) {
        m_cPeoItem = YunAwardCells::make("");
        if (const auto p = getPanel(PEO_ITEM)) p->addChild(m_cPeoItem);
    }
    // The closing 0 asks for the page's state; onPeoCellGet sends the same command with a cell's
    // index there.
    send("Whole_qianggou_dakai", route() + "15,0");
}

// The purchase has a command of its own and adds no further field after the activity number.
void F::onPeoPurchase(rt::Event&) { send("Whole_qianggou_buy", route() + "15"); }

void F::onPeoCellGet(const std::shared_ptr<YunPeoPurchaseCell>& cell) {
    if (cell) send("Whole_qianggou_dakai", route() + "15," + std::to_string(cell->getIndex()));
}

void F::showPeoPurchase(const Parts& parts) {
    // An answer that setActData turns down changes nothing on the page.
    if (!setActData(parts)) return;
    // The cells' states run from PEO_STATE_START up to begin, and the descriptions follow from
    // begin on.
    const size_t begin = getAwardBegin(parts);
    if (const auto l = getLabel(PEO_PRICE)) l->setText(starling::utils::sprintf(text("active", 14), starling::utils::ReplyFields::at(parts, 2)));
    YunAwardCells::showButton(getButton(PEO_BTN), stateOf(starling::utils::ReplyFields::at(parts, 1)) == PEO_STATE_CAN, "festival_btn2",
                              "festival_btnGray2");
    if (m_cPeoItem) YunAwardCells::setItem(*m_cPeoItem, starling::utils::ReplyFields::at(parts, 3));
    const int labels[] = {PEO_STATUS1, PEO_STATUS2, PEO_STATUS3};
    for (size_t i = 0; i < 3; ++i)
        if (const auto l = getLabel(labels[i])) l->setText(starling::utils::ReplyFields::at(parts, 4 + i));
    // Signed, because begin can lie below PEO_STATE_START and there may be more cells than states;
    // addPeoCells ignores a result below 1. With begin three past the start and one cell present,
    // two are added. Surplus cells stay.
    const long long want = static_cast<long long>(std::min(begin, PEO_STATE_START + kMaxRows)) - PEO_STATE_START;
    addPeoCells(static_cast<int>(want - static_cast<long long>(m_cPeoCells.size())));
    // Runs after addPeoCells, since descriptions go only into cells that exist. An answer without
    // descriptions still fills the cells from the stored data while m_bPeoNotShow is set.
    if (begin < parts.size() || m_bPeoNotShow) setPeoCellsInfo();
    setPeoCellsState(parts, begin);
}

void F::addPeoCells(int count) {
    if (count < 1) return;
    // Caps the total at kMaxRows whatever count is passed; the test avoids an unsigned wrap.
    const size_t room = kMaxRows > m_cPeoCells.size() ? kMaxRows - m_cPeoCells.size() : 0;
    const size_t n = std::min(static_cast<size_t>(count), room);
    const std::vector<std::string> xs = rt::split(text("active", 15), ",");
    const auto tpl = getComponent(PEO_TEMPLATE);
    const auto panel = getPanel(PEO_PANEL);
    const rt::Function get = rt::fn(this, &F::onPeoCellGet);
    for (size_t i = 0; i < n; ++i) {
        auto cell = std::make_shared<YunPeoPurchaseCell>(tpl);
        cell->setComTbl(PEO_TBL, get);
        const size_t at = m_cPeoCells.size();
        // The position goes by the cell's place in the whole row, not by the loop counter: with
        // two cells present, the next one reads xs[2]. Cells beyond the list of positions stand at
        // 0.
        cell->setX(at < xs.size() ? rt::parseIntLenient(xs[at]) : 0);
        if (panel) panel->addChild(cell);
        m_cPeoCells.push_back(std::move(cell));
    }
}

void F::setPeoCellsState(const Parts& parts, size_t count) {
    // The two limits keep both indexes in range: this one for parts, the loop's second condition
    // for the cells.
    count = std::min(count, parts.size());
    for (size_t i = PEO_STATE_START; i < count && i - PEO_STATE_START < m_cPeoCells.size(); ++i)
        m_cPeoCells[i - PEO_STATE_START]->setState(stateOf(parts[i]));
}

void F::setPeoCellsInfo() {
    // Everything is hidden first and only cells with a text are shown again, so one whose text
    // became empty does not keep its old contents on screen.
    hidePeoCells();
    const Parts* data = storedFestivalData();
    if (!data) return;
    // Cleared only once stored data is found, so that without any the next answer tries again.
    m_bPeoNotShow = false;
    for (size_t i = 0; i < data->size() && i < m_cPeoCells.size(); ++i) {
        // An empty entry is skipped but keeps its index, so the later texts stay with their own
        // cells.
        if ((*data)[i].empty()) continue;
        m_cPeoCells[i]->setInfo((*data)[i]);
        m_cPeoCells[i]->setVisible(true);
    }
}

void F::hidePeoCells() {
    for (const auto& c : m_cPeoCells) c->setVisible(false);
}

void F::clearPeoPurchase() {
    if (m_cPeoItem) {
        m_cPeoItem->removeFromParent(true);
        m_cPeoItem = nullptr;
    }
    // The cells leave the panel before the vector is emptied, as the loop needs the vector to
    // reach them.
    for (const auto& c : m_cPeoCells) c->removeFromParent(true);
    m_cPeoCells.clear();
    // New cells get their descriptions from the stored data again.
    m_bPeoNotShow = true;
}

}  // namespace ui::active

/*
 * Lets the player choose a bag item, ask its recast price, send the recast and see what came out.
 * LoadokInit builds the cells once; afterwards they are only filled or emptied until dispose. A
 * choice runs from addRecastItem through answer 1 to showAdd, a recast from onRecast through
 * answer 2 to showRecast and then hideGot. m_sTempId carries the chosen item's id across the first
 * wait, and m_recast blocks a second recast during the other. The slot's cell is the only record
 * of which item a recast uses.
 */
#include "ui/active/YunMerchantDialog.h"

#include <algorithm>

#include "Game.h"
#include "Kelb_Main.h"
#include "StructDefines/stItem.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/display/Canvas.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/events/TouchEvent.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/StringProcess.h"
#include "starling/utils/sprintf.h"
#include "starling/utils/Markup.h"
#include "ui/active/YunRecordCell.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::active {

using starling::utils::BdfManager;
using Box = item::itemboxContainerPanel;

namespace {

int toInt(const std::string& s) { return starling::utils::ReplyFields::read32(s); }

std::string text(int n) { return BdfManager::globalText("merchant", n); }

std::shared_ptr<item::itembox> displayCell() {
    auto cell = std::make_shared<item::itembox>(Box::TYPE_RAPE);
    cell->isShowOpera = false;
    return cell;
}

// A cell showing the entry "id=count=binding".
void showEntry(item::itembox& cell, const std::string& entry) {
    const auto f = rt::split(entry, "=");
    // The binding is the fifth argument, after two zeros: "2001=3=1" becomes the call (2001, 3, 0,
    // 0, 1).
    cell.setItemIdandCount(toInt(starling::utils::ReplyFields::at(f, 0)), toInt(starling::utils::ReplyFields::at(f, 1)), 0, 0, toInt(starling::utils::ReplyFields::at(f, 2)));
}

// Works from the lowest four bits upwards and puts each digit in front of the last, so 0xff8000
// gives "ff8000". There is no prefix and no padding: 0x00ff00 gives "ff00".
std::string hex(uint32_t v) {
    static const char* const kDigits = "0123456789abcdef";
    std::string out;
    // The body runs before the test, so 0 gives "0" and not an empty text.
    do {
        out.insert(out.begin(), kDigits[v & 15]);
        v >>= 4;
    } while (v != 0);
    return out;
}

}  // namespace

YunMerchantDialog::YunMerchantDialog() : SingletonDialog("merchant", kFromLayout) {}

void YunMerchantDialog::send(const std::string& args) const {
    lua::LuaScript::sendLuaPack(FN, route() + args, 1, false, false);
}

void YunMerchantDialog::notice(int n) const { tipmsg::setServerGlobalStringMsg(text(n), 6); }

// ---- building ----

void YunMerchantDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    m_cCurItem = displayCell();
    // The cell exists even when the layout lacks the panel, so later code has to test the cell and
    // not the panel.
    if (const auto p = getPanel(kCurPanel)) p->addChild(m_cCurItem);
    m_getItem = displayCell();
    m_getItem->setTouchable(false);
    if (const auto p = getPanel(kGetPanel)) p->addChild(m_getItem);
    if (const auto sheet = getTouchSheet(kBagSheet)) sheet->setCross(false);
    if (const auto b = getButton(kRecastBtn)) b->addActionListener(rt::fn(this, &YunMerchantDialog::onRecast), 0);
    if (const auto list = getListBox(kRecordList)) {
        list->setTemplateClass<YunRecordCell>(getComponent(kRecordTemplate));
        list->setRowHeight(kRecordRowHeight);
        list->setCross(false);
        // showList cuts one answer to this number itself, but showRecast adds rows one at a time,
        // so the list is given the limit too.
        list->setMaxComCount(static_cast<int>(kMaxRecords));
    }
    if (const auto l = getLabel(kDesLabel)) {
        l->setHVAlign("topleft");
        l->setAutoSize("vertical");
        l->setWordWrap(true);
        l->setHtmlText(text(5));
    }
    if (const auto b = getButton(kDesBtn)) b->addActionListener(rt::fn(this, &YunMerchantDialog::onRecastDes), 0);
    // This listens on the window itself, so triggers that bubble up from buttons inside it arrive
    // as well. The handler therefore has to tell the description button from the others.
    addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &YunMerchantDialog::onHideRecastDes));
    for (int id : {kRecordTemplate, kGotPanel, kDesPanel})
        if (const auto c = getComponent(id)) c->setVisible(false);
    // The grid cells must exist before refreshBag, which returns at once while m_items is empty.
    initBag();
    refreshBag();
    initMayItems();
    resetRecastItem();
    initCanvas();
    initNativeLabels({18, 19, 22, 24, 30, 36});
}

void YunMerchantDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty() || isDisposed()) return;
    const Parts res = rt::split(args[0], "+");
    // A first field that yields no number drops the message. Otherwise the handler gets all the
    // parts with the number still at index 0, so the payload starts at res[1].
    const auto n = starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(res, 0), starling::utils::ReplyFields::Rule::Leading);
    if (!n) return;
    switch (*n) {
    case 0:
        showList(res);
        return;
    case 1:
        showAdd(res);
        return;
    case 2:
        showRecast(res);
        return;
    default:
        return;
    }
}

// ---- the bag grid ----

void YunMerchantDialog::initBag() {
    const auto sheet = getTouchSheet(kBagSheet);
    // A negative COUNT_MAX counts as 0: no cells are made and refreshBag then has nothing to fill.
    const int count = std::max(bag::COUNT_MAX, 0);
    for (int i = 0; i < count; ++i) {
        auto panel = std::make_shared<component::K3Panel>();
        panel->setSize(ITEM_WIDTH, ITEM_HEIGHT);
        panel->setBgImage(CELL_IMAGE, "1", false);
        // Cell 6 lands in column 6 % 4 = 2 and row 6 / 4 = 1, so at x 2 * 109 = 218 and y 109.
        panel->setPosition((i % ROW_MAX) * (ITEM_WIDTH + ITEM_GAP), (i / ROW_MAX) * (ITEM_HEIGHT + ITEM_GAP));
        auto cell = std::make_shared<item::itembox>(Box::TYPE_MERCHANT);
        cell->isShowOpera = false;
        cell->setPosition(4, 4);
        panel->addChild(cell);
        // m_items keeps the cells while the sheet keeps the panels around them, so clearBag has to
        // empty both.
        m_items.push_back(std::move(cell));
        if (sheet) sheet->addChild(panel);
    }
}

// Empties the cells and removes their marks but keeps them in the grid, unlike clearBag, after
// which there are no cells to fill.
void YunMerchantDialog::resetBag() {
    for (const auto& cell : m_items) {
        if (cell->hasItem()) cell->setitem(nullptr);
        cell->clearSelectImage();
    }
}

// The null test has to come first because the next four tests read the base row. The sub type is
// compared as decimal text, so 12 matches a listed "12" but not "012".
bool YunMerchantDialog::qualifies(const StructDefines::stItem& item) {
    const auto& base = item.ItemBase;
    if (!base || base->type != Box::ITEMTYPE_EQUIP) return false;
    if (base->m_nReviveLv <= 0) return false;
    if (base->quality == 2) return false;
    if (!isOrnaments(std::to_string(base->subtype))) return false;
    return item.btStrengCount == 0 && item.btSoulCount == 0;
}

void YunMerchantDialog::refreshBag() {
    // Counted before the guard, so a call that finds no cells or a disposed window raises it too.
    ++m_nBagRefreshes;
    if (m_items.empty() || isDisposed()) return;
    std::vector<std::shared_ptr<StructDefines::stItem>> shown;
    for (const auto& record : bag::m_cAllItemMap->items()) {
        // Qualifying items beyond the number of cells are not listed; the first ones in the map's
        // order win.
        if (shown.size() >= m_items.size()) break;
        if (record && qualifies(*record)) shown.push_back(record);
    }
    // As resetBag and then the qualifying items from the first cell on: a cell that gets an item
    // takes it over the old one, an empty one is left as it is.
    for (size_t k = 0; k < m_items.size(); ++k) {
        const auto& cell = m_items[k];
        // m_cClickItem stays as it is. It refers to a cell and not to an item, and after this
        // listing that cell may hold something else.
        cell->clearSelectImage();
        if (k < shown.size())
            cell->setitem(shown[k]);
        else if (cell->hasItem())
            cell->setitem(nullptr);
    }
}

void YunMerchantDialog::clearBag() {
    for (const auto& cell : m_items) cell->dispose();
    m_items.clear();
    if (const auto sheet = getTouchSheet(kBagSheet)) sheet->Clear(true);
}

bool YunMerchantDialog::isOrnaments(const std::string& subType) {
    // The list is split on first use and kept for the life of this window, so a later change of
    // the text is not noticed here.
    if (!m_subKeys) m_subKeys = rt::split(text(0), ",");
    return std::find(m_subKeys->begin(), m_subKeys->end(), subType) != m_subKeys->end();
}

// ---- the recast slot ----

void YunMerchantDialog::addRecastItem(const std::shared_ptr<item::itembox>& cell) {
    if (!cell || isDisposed()) return;
    const auto& record = cell->getStitem();
    if (!record || !record->ItemBase) return;
    const std::string id = record->getItemId();
    // The item already in the slot is not asked for again.
    if (m_cCurItem) {
        const auto& shown = m_cCurItem->getStitem();
        if (shown && shown->ItemBase && shown->getItemId() == id) return;
    }
    // Two ids are in use: getItemId finds the item in the bag again when the answer arrives,
    // getItemId2 is what the request carries. The slot itself does not change until showAdd runs.
    m_sTempId = id;
    send("1,1," + record->getItemId2());
}

// Empties the slot, the possible results, the price and the mark. m_sTempId is left alone, so an
// answer still on its way fills the slot afterwards.
void YunMerchantDialog::resetRecastItem() {
    if (m_cCurItem) m_cCurItem->setitem(nullptr);
    resetMayItems();
    if (const auto l = getLabel(kPrice)) l->setText("0");
    if (const auto c = m_cClickItem.lock()) c->clearSelectImage();
    m_cClickItem.reset();
}

void YunMerchantDialog::onRecast(rt::Event&) {
    const auto& record = m_cCurItem ? m_cCurItem->getStitem() : nullptr;
    if (!record || !record->ItemBase) {
        notice(1);
        return;
    }
    const auto l = getLabel(kPrice);
    // The label is the only place that holds the price: resetRecastItem writes "0", showAdd writes
    // the answer's field, and it is read back here. Adding a unit or separators to the label would
    // change this check.
    const uint32_t price = rt::toUint32(rt::stringToNumber(l ? l->text() : std::string()));
    const auto& player = Game::mainPlayer();
    // Money equal to the price is enough: 1500 against 1500 goes on.
    if (!player || player->m_dwMoney() < price) {
        notice(2);
        return;
    }
    // Taken after both checks, so a tap that ends in a notice does not occupy the latch.
    // showRecast releases it.
    if (!m_recast.begin()) return;
    send("2,2," + record->getItemId2());
}

// ---- the possible results ----

void YunMerchantDialog::initMayItems() {
    // The order of the ids is the order in which showAdd fills the cells. An empty id or one
    // without a panel gets no cell and the following ones move up: "14,,15" gives at most two
    // cells.
    for (const std::string& id : rt::split(text(3), ",")) {
        if (id.empty()) continue;
        const auto panel = getPanel(toInt(id));
        if (!panel) continue;
        auto cell = displayCell();
        panel->addChild(cell);
        m_mayItems.push_back(std::move(cell));
    }
}

void YunMerchantDialog::resetMayItems() {
    for (const auto& cell : m_mayItems) cell->setitem(nullptr);
}

void YunMerchantDialog::clearMayItems() {
    for (const auto& cell : m_mayItems) cell->dispose();
    m_mayItems.clear();
}

// ---- the result ----

void YunMerchantDialog::initCanvas() {
    m_cCoverCanvas = std::make_shared<starling::display::Canvas>();
    // Alpha 0 keeps the rectangle invisible, yet it gives the canvas an area that touches can hit.
    m_cCoverCanvas->beginFill(0x000000, 0);
    m_cCoverCanvas->drawRectangle(0, 0, Kelb_Main::StageWidth, Kelb_Main::StageHeight);
    m_cCoverCanvas->endFill();
    // The canvas is a child of the window, so the window's offset has to be cancelled: a window at
    // 200, 80 puts it at -200, -80.
    m_cCoverCanvas->setPosition(-x(), -y());
    m_cCoverCanvas->setVisible(false);
    m_cCoverCanvas->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &YunMerchantDialog::onCanvas));
    addChild(m_cCoverCanvas);
}

void YunMerchantDialog::onCanvas(rt::Event& e) {
    const auto* te = dynamic_cast<const starling::events::TouchEvent*>(&e);
    // Only the end of a touch counts, so the result closes on release and not on the press.
    const auto t = te && m_cCoverCanvas ? te->getTouch(m_cCoverCanvas.get(), starling::events::TouchPhase::ENDED) : nullptr;
    if (t) hideGot();
}

void YunMerchantDialog::hideGot() {
    // Both the timer and a touch lead here. A touch does not stop the timer, and the gotShown test
    // makes its later call do nothing; otherwise it would throw a newly chosen item out of the
    // slot.
    if (isDisposed() || !gotShown()) return;
    m_cCoverCanvas->setVisible(false);
    if (const auto p = getComponent(kGotPanel)) p->setVisible(false);
    resetRecastItem();
}

bool YunMerchantDialog::gotShown() const { return m_cCoverCanvas && m_cCoverCanvas->visible(); }

// ---- the description ----

void YunMerchantDialog::onRecastDes(rt::Event&) {
    if (const auto p = getComponent(kDesPanel)) p->setVisible(!p->visible());
}

void YunMerchantDialog::onHideRecastDes(rt::Event& e) {
    // A tap on the description button can arrive here as well as in onRecastDes. Without the two
    // early returns, the tap that opens the panel could also close it.
    const auto btn = getButton(kDesBtn);
    if (const auto* te = dynamic_cast<const starling::events::TouchEvent*>(&e)) {
        const auto& touches = te->touches();
        if (!touches.empty() && touches.front() && touches.front()->target().get() == btn.get()) return;
    }
    // The target is tested first because a missing button is null too, and two nulls would compare
    // equal.
    if (e.target() && e.target().get() == btn.get()) return;
    if (const auto p = getComponent(kDesPanel)) p->setVisible(false);
}

// ---- answers and records ----

void YunMerchantDialog::showList(const Parts& res) {
    if (const auto list = getListBox(kRecordList)) list->Clear(true);
    // One more than the cap, because field 0 is the answer number. With 300 records res has 301
    // fields, end is 257, fields 1 to 256 are shown and 44 are reported as dropped.
    const size_t end = std::min(res.size(), kMaxRecords + 1);
    if (res.size() > end)
        rt::trace("[YunMerchantDialog] records past " + std::to_string(kMaxRecords) + " dropped:", int(res.size() - end));
    for (size_t j = 1; j < end; ++j) addRecord(res[j]);
}

void YunMerchantDialog::showAdd(const Parts& res) {
    if (m_sTempId) {
        const std::string id = *m_sTempId;
        m_sTempId.reset();
        // The old mark goes before the search, so it disappears even when the item has left the
        // bag and no cell is marked anew.
        if (const auto c = m_cClickItem.lock()) c->clearSelectImage();
        m_cClickItem.reset();
        // The item of the id that was sent, wherever the grid holds it now; none when it left.
        const auto record = bag::getstItem(id);
        if (m_cCurItem) m_cCurItem->setitem(record);
        for (const auto& cell : m_items) {
            const auto& shown = cell->getStitem();
            if (!record || !shown || !shown->ItemBase || shown->getItemId() != id) continue;
            cell->setSelectImage();
            m_cClickItem = cell;
            break;
        }
    }
    if (const auto l = getLabel(kPrice)) l->setText(starling::utils::ReplyFields::at(res, 1));
    // Field 2 belongs to the first cell, field 3 to the second. With three cells and seven fields,
    // fields 2 to 4 are used and the rest ignored. An empty field leaves its cell unchanged.
    if (m_mayItems.empty() || res.size() <= 2) return;
    for (size_t j = 2; j < res.size() && j - 2 < m_mayItems.size(); ++j)
        if (!res[j].empty()) showEntry(*m_mayItems[j - 2], res[j]);
}

void YunMerchantDialog::showRecast(const Parts& res) {
    m_recast.end();
    if (m_getItem) showEntry(*m_getItem, starling::utils::ReplyFields::at(res, 1));
    if (m_cCoverCanvas) {
        // From the stage's origin, wherever the window stands now.
        m_cCoverCanvas->setPosition(-x(), -y());
        m_cCoverCanvas->setVisible(true);
        // Over everything else of the window.
        addChild(m_cCoverCanvas);
    }
    if (const auto p = getComponent(kGotPanel)) p->setVisible(true);
    // A timer left from an earlier result would cut this one short: started three seconds before,
    // it would hide the new result after two.
    rt::clearTimeout(m_nGotTimer);
    m_nGotTimer = rt::setTimeout(rt::fn(this, &YunMerchantDialog::hideGot), kShowMs);
    const auto& player = Game::mainPlayer();
    const std::string name = player ? player->m_szName() : std::string();
    // The player's own recast is listed from here, in the same "name=id" form as the records of
    // answer 0: "2001=1=0" won by Ann becomes "Ann=2001".
    addRecord(starling::utils::sprintf("%s=%s", name, starling::utils::ReplyFields::at(rt::split(starling::utils::ReplyFields::at(res, 1), "="), 0)));
    scrollToListBoxEnd(getListBox(kRecordList));
}

void YunMerchantDialog::addRecord(const std::string& str) {
    if (str.empty()) return;
    const auto list = getListBox(kRecordList);
    if (!list) return;
    const auto row = std::dynamic_pointer_cast<YunRecordCell>(list->Addcom());
    if (!row) return;
    row->setComTbl({kRecordLabel});
    row->setX(0);
    const auto f = rt::split(str, "=");
    // The row is already in the list at this point, so an unknown item id means taking it out
    // again and disposing of it.
    const auto base = mydb_gamecfg::mydb_item_base_map_get(toInt(starling::utils::ReplyFields::at(f, 1)));
    if (!base) {
        list->Removecom(row);
        row->removeFromParent(true);
        return;
    }
    using starling::utils::Markup;
    // The values must stay in the order text 4 expects: player name, colour digits, item name.
    row->setContent(Markup::format(Markup::trusted(text(4)),
                                   {getRealName(starling::utils::ReplyFields::at(f, 0)), hex(base->namecolor), base->name})
                        .str());
}

void YunMerchantDialog::scrollToListBoxEnd(const std::shared_ptr<component::K3ListBox>& list) {
    if (!list) return;
    // A height of 300 with 14 rows of 30 gives 300 - 420 = -120, so the contents move up by 120.
    // With 5 rows the result is 150, everything fits and nothing moves.
    const int offset = static_cast<int>(list->height() - list->comCount() * list->rowHeight());
    if (offset > 0) return;
    component::K3ListBox* l = list.get();
    // The lambda captures the bare pointer; a shared one would keep the list alive for as long as
    // the callback is held.
    list->getContents()->moveto(0, offset, 250, rt::fn(l, [l](rt::Value) { l->refreshview(); }));
}

std::string YunMerchantDialog::getRealName(const std::string& name) { return starling::utils::StringProcess::getRealName(name); }

// ---- closing ----

void YunMerchantDialog::onClose() {
    // Keeps the window alive to the end of this call, even if closing releases the last other
    // reference.
    const auto hold = sharedAs<YunMerchantDialog>();
    control::getme()->ClosethisDialog(hold);
}

void YunMerchantDialog::dispose() {
    if (isDisposed()) return;
    // The timer goes first so that hideGot is not called on a window being taken down. The base
    // class goes last, since clearBag still looks up the touch sheet.
    rt::clearTimeout(m_nGotTimer);
    m_nGotTimer = 0;
    if (m_cCurItem) m_cCurItem->dispose();
    m_cCurItem = nullptr;
    if (m_cCoverCanvas) {
        m_cCoverCanvas->removeEventListeners();
        m_cCoverCanvas->dispose();
    }
    m_cCoverCanvas = nullptr;
    if (m_getItem) m_getItem->dispose();
    m_getItem = nullptr;
    clearMayItems();
    clearBag();
    m_cClickItem.reset();
    m_sTempId.reset();
    SingletonDialog::dispose();
}

}  // namespace ui::active

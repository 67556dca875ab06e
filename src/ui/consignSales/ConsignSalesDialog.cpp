/*
 * Runs the market window's three pages: buying offers, selling an item from the bag and paging
 * through the shelf. The buy page is set up when the layout is loaded, the other two when the tab
 * reports that their page was created. Requests go out as messages; the answers enter through
 * showBuyCells and showShelfCells, which refill a fixed set of cells and store the page that the
 * page buttons count from. On the sell page m_salesRecord, the duration button and the two inputs
 * carry the player's choice from the tap to the sale message.
 */
#include "ui/consignSales/ConsignSalesDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "Game.h"
#include "StructDefines/stItem.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "starling/utils/Markup.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/consignSales/ConsignSalesBuyCell.h"
#include "ui/consignSales/ConsignSalesShelfCell.h"
#include "ui/consignSales/MsgDef/stConsignChangePage.h"
#include "ui/consignSales/MsgDef/stConsignSearch.h"
#include "ui/consignSales/MsgDef/stConsignSellItem.h"
#include "ui/consignSales/StructDef/stConsignItem.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::consignSales {

using component::K3Button;
using component::K3Label;
using starling::events::Event;
using starling::utils::BdfManager;

namespace {

std::string text(int n) { return BdfManager::globalText("consign", n); }

void tip(int n) { tipmsg::setServerGlobalStringMsg(text(n), 6, nullptr); }

// The entries of a "+"-separated list of ","-separated numbers with at least `fields` fields;
// an entry that is too short or holds a field that is no number is left out.
std::vector<std::vector<std::string>> entries(const std::string& list, size_t fields) {
    std::vector<std::vector<std::string>> out;
    for (const auto& entry : rt::split(list, "+")) {
        auto parts = rt::split(entry, ",");
        if (parts.size() < fields) continue;
        // Extra fields are cut before the number check, so they cannot spoil an entry. With two
        // fields wanted, "5,30+6+7,x,1" gives one entry, 5 and 30: "6" is too short, and "7,x"
        // holds a field that is no number.
        parts.resize(fields);
        const bool numbers = std::all_of(parts.begin(), parts.end(), [](const std::string& p) {
            return !std::isnan(rt::parseInt(p, 10));
        });
        if (numbers) out.push_back(std::move(parts));
    }
    return out;
}

int idOf(const std::string& field) { return rt::parseIntLenient(field, 10); }

// The text of an input as an int; empty or no digits count as 0.
int64_t numberOf(const std::shared_ptr<component::K3Edit>& edit) {
    if (!edit) return 0;
    // A number too large for 64 bits is held at the limit instead of overflowing.
    return rt::toInt64Saturated(rt::parseInt(edit->text(), 10));
}

// The page counted from 1 of an answer's page counted from 0, held within the int range.
int pageOf(MsgDef::stConsignSearchRet& ret) {
    // Widened before 1 is added, because the largest int plus 1 would overflow. changePage does
    // the reverse on the way out.
    return static_cast<int>(std::clamp<int64_t>(int64_t{ret.GetValue("nCurPage").toInt()} + 1, INT32_MIN, INT32_MAX));
}

// The number of pages of an answer (five offers a page).
int64_t pagesOf(MsgDef::stConsignSearchRet& ret) {
    const int64_t total = ret.GetValue("nTotalSize").toInt();
    // Rounds up, so a last page that is not full still counts: 11 offers give (11 + 4) / 5 = 3
    // pages, 10 give 2. A total of 0 or less gives no page, which turns the next button off.
    return total <= 0 ? 0 : (total + ConsignSalesDialog::CELL_MAX - 1) / ConsignSalesDialog::CELL_MAX;
}

// A record's id text; none for a record without id bytes.
std::optional<std::string> idOf(const std::shared_ptr<StructDefines::stItem>& item) {
    if (!item) return std::nullopt;
    try {
        return item->getItemId();
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

// Whether two item records are the same item (by their ids; a record without id is none).
bool sameItem(const std::shared_ptr<StructDefines::stItem>& a, const std::shared_ptr<StructDefines::stItem>& b) {
    const auto x = idOf(a);
    // x is tested first, because two empty optionals compare equal and two records without an id
    // would pass as the same item.
    return x && x == idOf(b);
}

// Whether the event's target or its touch's target is the object.
bool aimedAt(rt::Event& e, const rt::Object* o) {
    if (!o) return false;
    if (e.targetPtr() == o) return true;
    // The event's own target can differ from the object that was touched, so the touch in its data
    // is asked as well.
    if (const auto touch = e.data.instanceAs<starling::events::Touch>()) return touch->target().get() == o;
    return false;
}

}  // namespace

ConsignSalesDialog::ConsignSalesDialog() : SingletonDialog("consignSales", kFromLayout) {}

void ConsignSalesDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto tab = getTab(kTab)) {
        // The tab's listeners are added before initTabBtn runs, so an event raised by that call
        // would already be heard.
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &ConsignSalesDialog::onTabComponentCreated));
        tab->addEventListener(Event::TABSELECTED, rt::fn(this, &ConsignSalesDialog::onTab));
    }
    // The buy page is set up here because onTabComponentCreated handles only the pages 1 and 2.
    initBuy();
    initTabBtn({2, 3, 4}, 6, 0);
}

void ConsignSalesDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<K3Dialog>(shared_from_this()));
}

void ConsignSalesDialog::dispose() {
    if (isDisposed()) return;
    // The cells are taken down while the panels that hold them still exist; the base class follows
    // last.
    clearBuy();
    clearSales();
    clearGoodsShelf();
    // The wallet listener sits on the main control and not on this window, so it would stay there
    // after the window is gone. It exists only if initSales ran, which walletListened_ records.
    if (walletListened_)
        if (const auto hud = control::instance())
            hud->removeEventListener(mall::GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &ConsignSalesDialog::onRefWallet));
    walletListened_ = false;
    mSavedMsg.reset();
    SingletonDialog::dispose();
}

void ConsignSalesDialog::onTabComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::K3Panel>(e.data.sharedObject());
    if (!page) return;
    // The sell and shelf controls are looked up only now, when their page has been created.
    if (page->tabidx() == 1) initSales();
    if (page->tabidx() == 2) initGoodsShelf();
}

void ConsignSalesDialog::onTab(rt::Event&) {
    const auto tab = getTab(kTab);
    if (!tab) return;
    // Coming back to the buy page repeats the search with the current filters. The shelf starts at
    // its first page, and its answer may arrive before the page exists, which showShelfCells
    // allows for.
    if (tab->selectindex() == 0) sendSearch();
    if (tab->selectindex() == 2) changePage(1, 1);
}

// ---- the buy page ----

void ConsignSalesDialog::initBuy() {
    // Listens on the window itself, so a tap elsewhere in it can close the help text.
    addEventListener(Event::TRIGGERED, rt::fn(this, &ConsignSalesDialog::onHideBuyDes));
    if (auto p = getPanel(kLevelHead)) p->addEventListener(Event::TRIGGERED, rt::fn(this, &ConsignSalesDialog::onShowLevel));
    const std::pair<int, void (ConsignSalesDialog::*)(rt::Event&)> buttons[] = {
        {kBuyHelpBtn, &ConsignSalesDialog::onBuyDes}, {kCloseSearchBtn, &ConsignSalesDialog::onCloseSearch},
        {kSearchBtn, &ConsignSalesDialog::onSearch},  {kRefreshBtn, &ConsignSalesDialog::onRefresh},
        {kBuyBtn, &ConsignSalesDialog::onBuy},        {kPrevBtn, &ConsignSalesDialog::onBuyPage},
        {kNextBtn, &ConsignSalesDialog::onBuyPage},
    };
    for (const auto& [id, handler] : buttons)
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, handler));
    if (auto l = getLabel(kBuyHelpText)) {
        l->setHAlign("left");
        l->setVAlign("top");
        l->setAutoSize("vertical");
        l->setWordWrap(true);
        l->setHtmlText(text(14));
    }
    if (auto edit = getEdit(kSearchEdit)) edit->setMaxChar(9);
    initBuyCells();
    initLevelScreen();
    initTypeScreen();
    // Comes after the level and type filters are set up, because the search reads their defaults.
    sendSearch();
    initNativeLabels({9, 24, 25, 26, 27, 35, 41, 42, 43, 44, 115});
}

void ConsignSalesDialog::clearBuy() { clearBuyCells(); }

void ConsignSalesDialog::onShowLevel(rt::Event&) {
    const auto list = getPanel(kLevelList);
    if (!list) return;
    list->setVisible(!list->isVisible());
    // Asks the list after the toggle, so the arrow shows the new state.
    if (auto arrow = getPanel(kLevelArrow)) arrow->setBgImage(list->isVisible() ? "consign_up" : "consign_down", "1");
}

void ConsignSalesDialog::initLevelScreen() {
    for (const auto& entry : entries(text(9), 5)) {
        const auto label = getLabel(idOf(entry[0]));
        if (!label) continue;
        auto data = rt::Value::newArray();
        // All five fields are kept under their own index. Field 0 is the label's id, so the four
        // limits are at 1 to 4, where sendSearch reads them.
        for (size_t i = 0; i < entry.size(); ++i) data.set(static_cast<int32_t>(i), rt::Value(entry[i]));
        label->setExtendData(data);
        label->addEventListener(Event::TRIGGERED, rt::fn(this, &ConsignSalesDialog::onLevelList));
        // The default range is the last entry's.
        m_cCurLevelLabel = label;
    }
}

void ConsignSalesDialog::onLevelList(rt::Event& e) {
    const auto label = e.currentTargetAs<K3Label>();
    if (!label) return;
    if (auto list = getPanel(kLevelList)) list->setVisible(false);
    if (auto arrow = getPanel(kLevelArrow)) arrow->setBgImage("consign_down", "1");
    // Picking the range already in force closes the list without a new search.
    if (label == m_cCurLevelLabel) return;
    m_cCurLevelLabel = label;
    if (auto shown = getLabel(kLevelText)) shown->setText(label->text());
    sendSearch();
}

// An entry holds a button's id and the type it searches for. The first entry whose button exists
// becomes the default; one without a button is passed over and leaves the default to the next.
void ConsignSalesDialog::initTypeScreen() {
    bool first = true;
    for (const auto& entry : entries(text(10), 2)) {
        const auto button = getButton(idOf(entry[0]));
        if (!button) continue;
        button->setExtendData(rt::Value(entry[1]));
        button->addActionListener(rt::fn(this, &ConsignSalesDialog::onTypeBtn));
        if (first) {
            m_cCurTypeBtn = button;
            button->setSelected(true);
            first = false;
        }
    }
}

void ConsignSalesDialog::onTypeBtn(rt::Event& e) {
    const auto button = e.currentTargetAs<K3Button>();
    if (!button) return;
    // The old button is cleared before the new one is set. In the other order a tap on the current
    // button would leave it unselected.
    if (m_cCurTypeBtn) m_cCurTypeBtn->setSelected(false);
    m_cCurTypeBtn = button;
    button->setSelected(true);
    sendSearch();
}

void ConsignSalesDialog::initBuyCells() {
    const auto tpl = getPanel(kBuyTemplate);
    const auto holder = getPanel(kBuyCells);
    if (!tpl || !holder) return;
    // The window owns the cells and the cells own this handler. A strong pointer here would close
    // a circle that keeps all of them alive.
    std::weak_ptr<ConsignSalesDialog> self = std::static_pointer_cast<ConsignSalesDialog>(shared_from_this());
    for (int i = 0; i < CELL_MAX; ++i) {
        auto cell = ConsignSalesBuyCell::make(tpl, [self](ConsignSalesBuyCell& c) {
            if (const auto d = self.lock()) d->onBuyCell(c);
        });
        cell->setPosition(0, i * (CELL_HEIGHT + CELL_GAP));
        // A cell stays hidden until an answer gives it an offer.
        cell->setVisible(false);
        holder->addChild(cell);
        m_buyCells.push_back(cell);
    }
}

void ConsignSalesDialog::clearBuyCells() {
    // The list is emptied before the cells are disposed, so code that runs during their disposal
    // finds no half-disposed cells in it.
    auto cells = std::move(m_buyCells);
    m_buyCells.clear();
    for (const auto& c : cells) c->dispose();
    m_cCurBuyCell.reset();
}

void ConsignSalesDialog::onBuyCell(ConsignSalesBuyCell& cell) {
    const auto current = m_cCurBuyCell.lock();
    // A second tap on the chosen cell keeps it chosen.
    if (current.get() == &cell) return;
    if (current) current->setSelected(false);
    m_cCurBuyCell = std::static_pointer_cast<ConsignSalesBuyCell>(cell.shared_from_this());
    cell.setSelected(true);
}

// Drops the selection together with the offers. The same cells are filled again with other offers,
// and a selection left standing would point the buy button at one the player did not pick.
void ConsignSalesDialog::hideBuyCells() {
    for (const auto& c : m_buyCells) c->setVisible(false);
    if (const auto current = m_cCurBuyCell.lock()) current->setSelected(false);
    m_cCurBuyCell.reset();
}

void ConsignSalesDialog::setPageButton(int id, bool active, const char* picture) {
    const auto b = getButton(id);
    if (!b) return;
    b->setTouchable(active);
    // The inactive picture has the same name with a G at its end, such as consign_nextPageG, so
    // both pictures must exist for a name passed here.
    b->setBgImage(std::string(picture) + (active ? "" : "G"), "1");
}

// Hides all cells first and then shows those with an offer, so a short last page leaves no old
// offers below it. Offers beyond the number of cells are ignored, and an empty entry leaves its
// row hidden.
void ConsignSalesDialog::showBuyCells(const std::shared_ptr<MsgDef::stConsignSearchRet>& ret) {
    if (!ret) return;
    hideBuyCells();
    m_iBuyPage = pageOf(*ret);
    if (auto l = getLabel(kPageLabel)) l->setText(std::to_string(m_iBuyPage));
    setPageButton(kPrevBtn, m_iBuyPage > 1, "consign_prevPage");
    // With 11 offers there are 3 pages: the next button works on page 2 and is off on page 3.
    setPageButton(kNextBtn, m_iBuyPage < pagesOf(*ret), "consign_nextPage");
    for (size_t i = 0; i < ret->consignItems.size() && i < m_buyCells.size(); ++i) {
        if (!ret->consignItems[i]) continue;
        m_buyCells[i]->setInfo(*ret->consignItems[i]);
        m_buyCells[i]->setVisible(true);
    }
}

// Builds the search from the window's present state: the name, the type button and the level
// label. It sets no page; other pages are asked for through changePage.
void ConsignSalesDialog::sendSearch() {
    auto m = std::make_shared<MsgDef::stConsignSearch>();
    // The name counts only after onSearch has accepted it. Text that is merely typed does not
    // narrow a refresh or a change of filter.
    if (m_bSearching)
        if (auto edit = getEdit(kSearchEdit)) m->SetValue("szName", edit->text());
    if (m_cCurTypeBtn) m->SetValue("wType", rt::parseIntLenient(m_cCurTypeBtn->getExtendData().toString(), 10));
    if (m_cCurLevelLabel) {
        const rt::Value& entry = m_cCurLevelLabel->getExtendData();
        const char* fields[] = {"dwMinWearLevel", "dwMaxWearLevel", "dwMinZhuanShenLevel", "dwMaxZhuanShenLevel"};
        // Shifted by one, because index 0 of the label's data is the label's own id.
        for (int i = 0; i < 4; ++i) m->SetValue(fields[i], rt::parseIntLenient(entry.get(i + 1).toString(), 10));
    }
    m->SetValue("btSearchType", 1);
    m->SetValue("btBlur", 1);
    m->send();
    m->Clear();
}

void ConsignSalesDialog::onBuyPage(rt::Event& e) {
    const auto button = e.currentTargetAs<K3Button>();
    if (!button) return;
    // The page counts from the last answer shown, so two quick taps before the next answer ask for
    // the same page.
    if (button->ID() == kNextBtn) changePage(m_iBuyPage + 1, 0);
    if (button->ID() == kPrevBtn) changePage(m_iBuyPage - 1, 0);
}

// Takes a page counted from 1 and sends it counted from 0: page 1 goes out as 0. The type tells
// the lists apart, 0 for the buy page and 1 for the shelf.
void ConsignSalesDialog::changePage(int page, int type) {
    auto m = std::make_shared<MsgDef::stConsignChangePage>();
    m->SetValue("nPage", page - 1);
    m->SetValue("btType", type);
    m->send();
    m->Clear();
}

void ConsignSalesDialog::onCloseSearch(rt::Event&) {
    if (auto edit = getEdit(kSearchEdit)) edit->setText("");
    // The list is asked for again only if a name was narrowing it; otherwise clearing the input is
    // enough.
    if (!m_bSearching) return;
    m_bSearching = false;
    sendSearch();
}

void ConsignSalesDialog::onSearch(rt::Event&) {
    const auto edit = getEdit(kSearchEdit);
    if (!edit || edit->text().empty()) {
        tip(11);
        return;
    }
    m_bSearching = true;
    sendSearch();
}

void ConsignSalesDialog::onRefresh(rt::Event&) { sendSearch(); }

void ConsignSalesDialog::onBuy(rt::Event&) {
    // Empty when nothing has been picked since the last answer, because hideBuyCells drops the
    // selection.
    const auto cell = m_cCurBuyCell.lock();
    if (cell && cell->selected()) {
        cell->buy();
    } else {
        tip(13);
    }
}

void ConsignSalesDialog::onBuyDes(rt::Event&) {
    if (auto p = getPanel(kBuyHelp)) p->setVisible(!p->isVisible());
}

void ConsignSalesDialog::onHideBuyDes(rt::Event& e) {
    // A tap on the help button is left to onBuyDes. Without this test the same tap could open the
    // text there and close it again here.
    if (aimedAt(e, getButton(kBuyHelpBtn).get())) return;
    if (auto p = getPanel(kBuyHelp)) p->setVisible(false);
}

// ---- the sell page ----

void ConsignSalesDialog::writeWallet() {
    const auto& player = Game::mainPlayer();
    // Without a player the labels keep their text.
    if (!player) return;
    if (auto l = getLabel(kGoldLabel)) l->setText(std::to_string(player->m_dwGold()));
    if (auto l = getLabel(kMoneyLabel)) l->setText(std::to_string(player->m_dwMoney()));
}

void ConsignSalesDialog::onRefWallet(rt::Event&) {
    if (!isDisposed()) writeWallet();
}

void ConsignSalesDialog::initSales() {
    writeWallet();
    control::getme()->addEventListener(mall::GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &ConsignSalesDialog::onRefWallet));
    // Tells dispose that there is a listener to remove.
    walletListened_ = true;
    m_cSalesItem = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    m_cSalesItem->isShowOpera = false;
    if (auto p = getPanel(kSalesItemPanel)) p->addChild(m_cSalesItem);
    if (auto l = getLabel(kSellHelpText)) {
        l->setHAlign("left");
        l->setVAlign("top");
        l->setAutoSize("vertical");
        l->setWordWrap(true);
        l->setHtmlText(text(15));
    }
    // The two inputs take digits only, up to eight for the price and four for the count. Every
    // edit runs changeSalesTotal, so the total follows the typing.
    for (const auto& [id, chars] : {std::pair{kPriceEdit, 8}, std::pair{kCountEdit, 4}}) {
        const auto edit = getEdit(id);
        if (!edit) continue;
        edit->setRestrict("0-9");
        edit->setMaxChar(chars);
        edit->setTextAlign("center");
        edit->setIsTextChange(true);
        edit->addEventListener(Event::CHANGE, rt::fn(this, &ConsignSalesDialog::changeSalesTotal));
    }
    if (auto b = getButton(kSellBtn)) b->addActionListener(rt::fn(this, &ConsignSalesDialog::onSales));
    if (auto b = getButton(kResetBtn))
        b->addActionListener(rt::fn(this, [this](rt::Event& e) { resetScalesItem(&e); }));
    if (auto b = getButton(kSellHelpBtn)) b->addActionListener(rt::fn(this, &ConsignSalesDialog::onSalesDes));
    addEventListener(Event::TRIGGERED, rt::fn(this, &ConsignSalesDialog::onHideSalesDes));
    // The order matters: refreshBag fills the cells that initBag makes, and with no item chosen it
    // resets the form, which clicks the first duration set by initTimeTab.
    initBag();
    initTimeTab();
    refreshBag();
    initNativeLabels({59, 61, 62, 65, 72, 74, 76, 78, 86, 89, 117});
}

void ConsignSalesDialog::clearSales() {
    clearBag();
    if (m_cSalesItem) m_cSalesItem->dispose();
    m_cSalesItem.reset();
    m_salesRecord.reset();
}

void ConsignSalesDialog::initTimeTab() {
    m_cFirstTimeTab.reset();
    // An entry holds a button's id, the duration and the fee. Entries whose button is missing are
    // skipped, so the first duration is that of the first button found.
    for (const auto& entry : entries(text(5), 3)) {
        const auto button = getButton(idOf(entry[0]));
        if (!button) continue;
        button->addActionListener(rt::fn(this, &ConsignSalesDialog::onTimeTab));
        auto data = rt::Value::newObject();
        data.set("time", rt::Value(entry[1]));
        data.set("money", rt::Value(entry[2]));
        button->setExtendData(data);
        button->setText(starling::utils::sprintf(text(4), entry[1]));
        if (!m_cFirstTimeTab) m_cFirstTimeTab = button;
    }
    // Clicking the button takes the same way as a tap, so onTimeTab marks it and writes its fee.
    if (m_cFirstTimeTab) m_cFirstTimeTab->onClick();
}

void ConsignSalesDialog::onTimeTab(rt::Event& e) {
    const auto button = e.currentTargetAs<K3Button>();
    // A tap on the chosen duration changes nothing; this also makes the click in resetScalesItem
    // harmless when the first duration is already chosen.
    if (!button || button == m_cCurTiemTab) return;
    if (m_cCurTiemTab) m_cCurTiemTab->setSelected(false);
    m_cCurTiemTab = button;
    button->setSelected(true);
    if (auto l = getLabel(kFeeLabel)) l->setText(button->getExtendData().get("money").toString());
}

void ConsignSalesDialog::initBag() {
    const auto sheet = getTouchSheet(kBagSheet);
    if (!sheet) return;
    for (int i = 0; i < bag::COUNT_MAX; ++i) {
        auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_CONSIGN);
        cell->setdefaultbg();
        cell->isShowOpera = false;
        // The cells fill rows of ROW_MAX from the left: the remainder gives the column and the
        // quotient the row, so cell ROW_MAX starts the second row.
        cell->setPosition((i % ROW_MAX) * kItemPitch, (i / ROW_MAX) * kItemPitch);
        m_items.push_back(cell);
        sheet->addChild(cell);
    }
}

// Empties each cell completely, picture and selection mark, because refreshBag fills only as many
// as there are items to list.
void ConsignSalesDialog::resetBag() {
    for (const auto& cell : m_items) {
        cell->ClearImage();
        cell->setdefaultbg();
        cell->clearSelectImage();
    }
}

void ConsignSalesDialog::refreshBag() {
    // Without cells the sell page has not been set up yet, and there is nothing to refresh.
    if (m_items.empty()) return;
    resetBag();
    // Held in a local, as addSalesItem replaces m_salesRecord during the loop.
    const auto chosen = m_salesRecord;
    bool found = false;
    size_t placed = 0;
    // More unbound items than cells: the first ones in bag order are listed.
    for (const auto& record : bag::m_cAllItemMap->items()) {
        if (placed >= m_items.size()) break;
        // Bound items are left out and take up no cell, so the listed ones stand without gaps.
        if (!record || record->btBinding != 0) continue;
        const auto& cell = m_items[placed++];
        cell->setitem(record);
        // After a refresh the chosen item may sit in another cell. Choosing it again there moves
        // the mark, and addSalesItem keeps the typed price and count because the item is the same.
        if (chosen && chosen->ItemBase && sameItem(chosen, record)) {
            found = true;
            addSalesItem(cell);
        }
    }
    // The chosen item is no longer listed, or none was chosen, so the form goes back to its empty
    // state.
    if (!found) resetScalesItem();
}

void ConsignSalesDialog::clearBag() {
    auto cells = std::move(m_items);
    m_items.clear();
    for (const auto& c : cells) c->dispose();
    if (auto sheet = getTouchSheet(kBagSheet)) sheet->Clear(true);
    m_cClickItem.reset();
}

// Makes the cell's item the one to sell. An empty cell, or an item without a base, leaves the
// present choice as it is.
void ConsignSalesDialog::addSalesItem(const std::shared_ptr<item::itembox>& cell) {
    if (!cell || !m_cSalesItem) return;
    const auto& record = cell->m_cItem();
    if (!record || !record->ItemBase) return;
    // Cleared before the new mark is set, so choosing the same cell again leaves it marked.
    if (const auto old = m_cClickItem.lock()) old->clearSelectImage();
    m_cClickItem = cell;
    cell->setSelectImage();
    // The cell shows its own copy of the bag's record: the bag's record is found by its id.
    const auto id = idOf(record);
    auto bagRecord = id ? bag::getstItem(*id) : nullptr;
    // Falls back on the cell's record when the bag no longer finds the id or there is none.
    if (!bagRecord) bagRecord = record;
    // Compared before m_salesRecord is replaced. For the same item the record and picture are
    // still renewed, so isCanSales checks against the present count, but the inputs are left
    // alone.
    const bool same = m_salesRecord && sameItem(m_salesRecord, bagRecord);
    m_salesRecord = bagRecord;
    m_cSalesItem->setitem(bagRecord);
    if (same) return;
    if (auto l = getLabel(kSalesName)) {
        l->setText(bagRecord->ItemBase->name);
        l->setTextColor(bagRecord->ItemBase->namecolor);
    }
    if (auto price = getEdit(kPriceEdit)) {
        price->setTouchable(true);
        // The price starts at 0, which isCanSales refuses, so the player has to enter one.
        price->setText("0");
    }
    if (auto count = getEdit(kCountEdit)) {
        // Offers the whole stack at first. Equipment keeps that count, as its input takes no
        // touch.
        count->setText(std::to_string(bagRecord->count()));
        count->setTouchable(bagRecord->ItemBase->type != item::itemboxContainerPanel::ITEMTYPE_EQUIP);
    }
    rt::Event none{std::string(Event::CHANGE)};
    // Brings the total up to date whether or not setting the texts raised a change event. The
    // handler does not look at the event, so an empty one will do.
    changeSalesTotal(none);
}

// Counted in 64 bits, because the longest inputs, 99999999 and 9999, give 999899990001, far beyond
// 32 bits. An empty input counts as 0 and makes the total 0.
int64_t ConsignSalesDialog::salesTotal() const {
    return numberOf(getEdit(kPriceEdit)) * numberOf(getEdit(kCountEdit));
}

void ConsignSalesDialog::changeSalesTotal(rt::Event&) {
    if (auto l = getLabel(kTotalLabel)) l->setText(std::to_string(salesTotal()));
}

// Brings the sell form back to its state without an item. The event is not used, so refreshBag can
// call this without one.
void ConsignSalesDialog::resetScalesItem(rt::Event*) {
    if (m_cSalesItem) m_cSalesItem->ClearImage();
    m_salesRecord.reset();
    if (auto l = getLabel(kSalesName)) l->setText("");
    for (int id : {kPriceEdit, kCountEdit})
        if (auto edit = getEdit(id)) edit->setText("0");
    if (auto l = getLabel(kTotalLabel)) l->setText("0");
    // Goes back to the first duration and its fee.
    if (m_cFirstTimeTab) m_cFirstTimeTab->onClick();
    // The inputs stay locked until addSalesItem chooses an item.
    for (int id : {kPriceEdit, kCountEdit})
        if (auto edit = getEdit(id)) edit->setTouchable(false);
    if (const auto old = m_cClickItem.lock()) old->clearSelectImage();
    m_cClickItem.reset();
}

// Checks the form in a fixed order and shows one tip, that of the first failure: no item, no
// price, no count, more than the stack holds, too little gold for the fee. On true, the record and
// its base are present, which onSales relies on.
bool ConsignSalesDialog::isCanSales() {
    const auto& record = m_salesRecord;
    if (!record || !record->ItemBase) {
        tip(0);
        return false;
    }
    const int64_t price = numberOf(getEdit(kPriceEdit));
    const int64_t count = numberOf(getEdit(kCountEdit));
    if (price == 0) {
        tip(1);
        return false;
    }
    if (count == 0) {
        tip(2);
        return false;
    }
    // Equal counts pass, so the whole stack can be sold.
    if (record->count() < count) {
        tip(6);
        return false;
    }
    const auto fee = getLabel(kFeeLabel);
    // The fee is read back from the label that onTimeTab wrote. Without the label it counts as 0.
    const uint32_t money = fee ? rt::Value(fee->text()).toUint() : 0;
    const auto& player = Game::mainPlayer();
    // Without a player the gold counts as 0, so any fee is refused while a fee of 0 passes.
    if (money > (player ? player->m_dwGold() : 0)) {
        tip(7);
        return false;
    }
    return true;
}

void ConsignSalesDialog::onSales(rt::Event&) {
    if (!m_cCurTiemTab) {
        // A sale needs a duration, and the texts offer none.
        rt::trace("consignSales: no duration to sell for");
        return;
    }
    if (!isCanSales()) return;
    const auto total = getLabel(kTotalLabel);
    const auto count = getEdit(kCountEdit);
    using starling::utils::Markup;
    // The order of the values must match the placeholders of the text: count, name colour in
    // hexadecimal, name, total, duration.
    const std::string question =
        Markup::format(Markup::trusted(text(3)), {count ? count->text() : std::string(),
                                                  rt::toStringRadix(m_salesRecord->ItemBase->namecolor, 16), m_salesRecord->name(),
                                                  total ? total->text() : std::string(),
                                                  m_cCurTiemTab->getExtendData().get("time").toString()})
            .str();
    alertdialogmanager::setAlertDialog(nullptr, question, BdfManager::globalText("system", 8),
                                       rt::fn(this, &ConsignSalesDialog::sendSales),
                                       BdfManager::globalText("system", 9));
}

void ConsignSalesDialog::sendSales() {
    // The answer comes later than the question. A refresh of the bag or the closing of the page
    // may have dropped the record in between, and then nothing is sent.
    if (!m_salesRecord || !m_cCurTiemTab) return;
    auto m = std::make_shared<MsgDef::stConsignSellItem>();
    m->SetValue("i64Id", rt::Value(m_salesRecord->i64ItemID()));
    m->SetValue("dwCount", numberOf(getEdit(kCountEdit)));
    // The duration is kept in hours and sent in minutes: 24 goes out as 1440.
    m->SetValue("Minute", rt::parseIntLenient(m_cCurTiemTab->getExtendData().get("time").toString(), 10) * 60);
    m->SetValue("dwPrice", numberOf(getEdit(kPriceEdit)));
    m->send();
    m->Clear();
}

void ConsignSalesDialog::onSalesDes(rt::Event&) {
    if (auto p = getPanel(kSellHelp)) p->setVisible(!p->isVisible());
}

void ConsignSalesDialog::onHideSalesDes(rt::Event& e) {
    // Leaves the help button's own tap to onSalesDes, which toggles the text.
    if (aimedAt(e, getButton(kSellHelpBtn).get())) return;
    if (auto p = getPanel(kSellHelp)) p->setVisible(false);
}

// ---- the shelf page ----

void ConsignSalesDialog::initGoodsShelf() {
    initShelfCells();
    for (int id : {kShelfPrevBtn, kShelfNextBtn})
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &ConsignSalesDialog::onShelfPage));
    initNativeLabels({93, 94, 95, 96, 97, 105});
    // Set before the saved list is shown, since showShelfCells would otherwise only store it
    // again.
    m_boinitGoodsSelf = true;
    if (mSavedMsg) {
        const auto saved = std::move(mSavedMsg);
        mSavedMsg.reset();
        showShelfCells(saved);
    }
}

void ConsignSalesDialog::clearGoodsShelf() { clearShelfCells(); }

void ConsignSalesDialog::initShelfCells() {
    const auto tpl = getPanel(kShelfTemplate);
    const auto holder = getPanel(kShelfCells);
    // Without the template or its holder no cells are made, and a list that arrives later shows no
    // offers.
    if (!tpl || !holder) return;
    for (int i = 0; i < CELL_MAX; ++i) {
        auto cell = ConsignSalesShelfCell::make(tpl);
        cell->setPosition(0, i * (CELL_HEIGHT + CELL_GAP));
        cell->setVisible(false);
        holder->addChild(cell);
        m_shelfCells.push_back(cell);
    }
}

void ConsignSalesDialog::clearShelfCells() {
    auto cells = std::move(m_shelfCells);
    m_shelfCells.clear();
    for (const auto& c : cells) c->dispose();
}

void ConsignSalesDialog::hideShelfCells() {
    for (const auto& c : m_shelfCells) c->setVisible(false);
}

// Shows a shelf answer, or keeps it until the page is set up. Once shown, the message is cleared,
// so the caller must not read it afterwards.
void ConsignSalesDialog::showShelfCells(const std::shared_ptr<MsgDef::stConsignSearchRet>& ret) {
    if (!ret) return;
    if (!m_boinitGoodsSelf) {
        // Only the latest list waits for the page.
        if (mSavedMsg && mSavedMsg != ret) mSavedMsg->Clear();
        mSavedMsg = ret;
        return;
    }
    hideShelfCells();
    m_iShelfPage = pageOf(*ret);
    if (auto l = getLabel(kShelfPageLabel)) l->setText(std::to_string(m_iShelfPage));
    setPageButton(kShelfPrevBtn, m_iShelfPage > 1, "consign_prevPage");
    setPageButton(kShelfNextBtn, m_iShelfPage < pagesOf(*ret), "consign_nextPage");
    for (size_t i = 0; i < ret->consignItems.size() && i < m_shelfCells.size(); ++i) {
        if (!ret->consignItems[i]) continue;
        m_shelfCells[i]->setInfo(*ret->consignItems[i]);
        m_shelfCells[i]->setVisible(true);
    }
    ret->Clear();
}

void ConsignSalesDialog::onShelfPage(rt::Event& e) {
    const auto button = e.currentTargetAs<K3Button>();
    if (!button) return;
    // Asks with type 1, so the shelf is turned and not the buy list; the page counts from the last
    // shelf answer shown.
    if (button->ID() == kShelfNextBtn) changePage(m_iShelfPage + 1, 1);
    if (button->ID() == kShelfPrevBtn) changePage(m_iShelfPage - 1, 1);
}

}  // namespace ui::consignSales

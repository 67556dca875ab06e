/*
 * Keeps a static store of item copies and draws it into a grid of cells that is built from server
 * replies. Loading asks for the cell status, and OnScriptMsg sends each reply on by its leading
 * number: build the grid, ask the player to confirm, or grow the grid. A record's location index
 * ties the store to the grid, being the position in m_itemboxs_ where it is drawn. The store can
 * hold records while no cells exist, so the cells must be built before the redraw. A one-second
 * tick counts the arrange cool-down and gives the button back at zero.
 */
#include "ui/warehouseDialog.h"

#include <algorithm>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "component/SessionScope.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/Log.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "ui/StrongEqManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/bagsystem/MsgDef/SHItemArrangeEncoder.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui {

using item::itemboxContainerPanel;
using starling::utils::BdfManager;
using StructDefines::stItem;

namespace {

constexpr int kArrangeBtn = 10;
constexpr int kCapacityLabel = 5;
constexpr int kSheet = 11;
constexpr int kLockerTemplate = 15;
constexpr int kScrollMs = 150;
// Each tick takes 1 off m_cTimeCD, so this step is what makes that field a number of seconds.
constexpr int kStepMs = 1000;

// A reply with too few pieces reads as empty text here instead of running past the end.
std::string field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }
int intField(const std::vector<std::string>& f, size_t i) { return starling::utils::ReplyFields::read32(field(f, i)); }

// The number after the backtick in a route matches the OnScriptMsg case that handles the reply.
void ask(const char* function, const char* route) { lua::LuaScript::sendLuaPack(function, route, 1, false, false); }

}  // namespace

// ---- the store ----

std::shared_ptr<stItem> warehouseDialog::addItem(const std::shared_ptr<stItem>& item) {
    if (!item) return nullptr;
    auto copy = std::make_shared<stItem>();
    copy->cloneitem(*item);
    // This only files the record; an open window shows it after Refresh with its id.
    if (copy->ItemBase) m_cWareItemMap->setItem(copy);
    return copy;
}

std::shared_ptr<stItem> warehouseDialog::getstItem(const std::string& id) { return m_cWareItemMap->getItem(id); }

// The cell is found through the passed item's own location, so that must still hold the index
// where the record was drawn.
void warehouseDialog::delItem(const std::shared_ptr<stItem>& item) {
    if (!item || !item->ItemBase) return;
    m_cWareItemMap->removeItem(item->getItemId());
    const auto w = instance();
    if (!w || !item->location) return;
    const int index = item->location->btIndex;
    // The index comes with the item data and may lie outside the cells built so far.
    if (index < 0 || static_cast<size_t>(index) >= w->m_itemboxs_.size()) return;
    auto& cell = *w->m_itemboxs_[static_cast<size_t>(index)];
    cell.ClearImage();
    cell.setitem(nullptr);
}

// Draws nothing itself; an open window needs a Refresh("") afterwards.
void warehouseDialog::clearAllItem() { m_cWareItemMap->clearAndReleaseItems(); }

// ---- the window ----

warehouseDialog::warehouseDialog() : SingletonDialog("warehouse", kFromLayout) {}

void warehouseDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    cdBtn_ = getButton(kArrangeBtn);
    // __onArrange is overloaded, so the lambda settles which version the button calls.
    if (cdBtn_) cdBtn_->addActionListener(rt::fn(this, [this](rt::Event& e) { __onArrange(e); }), 0);
    if (const auto l = getLabel(kCapacityLabel)) {
        l->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
        l->setHVAlign("topleft");
        l->setAutoSize("vertical");
        l->setWordWrap(true);
    }
    // The window has no cells until the reply to this request reaches initWarehouse.
    ask("GetStorageCellStatus", "warehouseDialog`0");
}

// Only the first string counts, split at "+". For example "0+8+40+4" builds 8 open cells, shows a
// maximum of 40 and adds 4 locked cells.
void warehouseDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    const std::vector<std::string> parts = rt::split(arr[0], "+");
    switch (rt::parseIntLenient(field(parts, 0), 10)) {
    case 0:
        initWarehouse(parts);
        break;
    case 1:
        alertOpenLockers(field(parts, 1), field(parts, 2));
        break;
    case 2:
        showOpenLockers(parts);
        break;
    default:
        break;
    }
}

void warehouseDialog::showCapacity() {
    if (const auto l = getLabel(kCapacityLabel))
        l->setHtmlText(starling::utils::sprintf(BdfManager::globalText("warehouse", 1), m_iGridMax, m_iGridCur));
}

// Expects a window without cells, because addItems gets the full open count here and not a
// difference.
void warehouseDialog::initWarehouse(const std::vector<std::string>& parts) {
    m_iGridMax = intField(parts, 2);
    m_iGridCur = intField(parts, 1);
    m_iLockerCount = intField(parts, 3);
    addItems(m_iGridCur);
    // Draws the records that were stored before the cells existed, so it has to follow addItems.
    Refresh("");
    buttonCD(false);
    // Locked cells are placed behind the open ones, so the open cells must all be there by now.
    initLockers();
    showCapacity();
}

void warehouseDialog::showOpenLockers(const std::vector<std::string>& parts) {
    m_iGridMax = intField(parts, 2);
    m_iGridCur = intField(parts, 1);
    m_iLockerCount = intField(parts, 3);
    // Only the missing cells are added and the present ones keep their items: with 8 cells and a
    // reply of 9, one is added. A difference of zero or less adds none.
    addItems(m_iGridCur - static_cast<int>(m_itemboxs_.size()));
    initLockers();
    if (const auto sheet = getTouchSheet(kSheet)) {
        const auto& content = sheet->getContents();
        if (content) {
            // Scrolls to the bottom so that the new cell comes into view. A sheet of 400 with
            // content of 606 gives -194; content that fits would give a positive value, which is
            // capped at 0.
            const double y = std::min(0.0, sheet->height() - content->height() + 12);
            content->moveto(static_cast<int>(content->x()), static_cast<int>(y), kScrollMs, {});
        }
    }
    showCapacity();
}

void warehouseDialog::addItems(int count) {
    const auto sheet = getTouchSheet(kSheet);
    if (!sheet) return;
    // The server's count of open cells is capped at what one window can hold.
    count = std::min(count, static_cast<int>(kMaxCells) - static_cast<int>(m_itemboxs_.size()));
    for (int i = 0; i < count; ++i) {
        // Read again on each pass, since the list grows below. Cell 5 falls in column 1 of row 1,
        // at x 99 and y 101.
        const int k = static_cast<int>(m_itemboxs_.size());
        auto holder = std::make_shared<component::K3Panel>();
        holder->setSize(kCellSize, kCellSize);
        holder->setPosition(cellX(k), cellY(k));
        holder->setBgImage("bag_itemBg", "1", false);
        auto cell = std::make_shared<item::itembox>(itemboxContainerPanel::TYPE_STORE);
        holder->addChild(cell);
        sheet->addChild(holder);
        // The pointer is moved away here, so this has to stay the last use of the cell.
        m_itemboxs_.push_back(std::move(cell));
    }
}

void warehouseDialog::initLockers() {
    // Lockers are rebuilt from nothing on each call; without this the old ones would remain under
    // newly opened cells.
    removeLockers();
    const auto sheet = getTouchSheet(kSheet);
    const auto tpl = getPanel(kLockerTemplate);
    if (!sheet || !tpl) return;
    const int open = static_cast<int>(m_itemboxs_.size());
    const int count = std::min(m_iLockerCount, static_cast<int>(kMaxCells));
    for (int i = 0; i < count; ++i) {
        auto locker = std::make_shared<component::K3Panel>();
        locker->clone(tpl);
        locker->setSize(kCellSize, kCellSize);
        locker->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &warehouseDialog::onLocker));
        locker->setVisible(true);
        // Numbering goes on from the open cells: with 9 open, the first locker is cell 9, in
        // column 1 of row 2.
        locker->setPosition(cellX(open + i), cellY(open + i));
        sheet->addChild(locker);
        m_lockers_.push_back(std::move(locker));
    }
}

void warehouseDialog::removeLockers() {
    if (const auto sheet = getTouchSheet(kSheet)) {
        for (const auto& l : m_lockers_)
            if (l->parent()) sheet->removeContentsChild(l, true);
    }
    m_lockers_.clear();
}

// Used on teardown: it disposes the panels directly, and dispose clears the sheet afterwards.
void warehouseDialog::disposeLockers() {
    for (const auto& l : m_lockers_) l->dispose();
    m_lockers_.clear();
}

// Only the item boxes are disposed here; their holder panels are left to the clearing of the sheet
// in dispose.
void warehouseDialog::disposeItems() {
    for (const auto& c : m_itemboxs_) c->dispose();
    m_itemboxs_.clear();
}

// A tap opens nothing by itself. It asks for the terms, reply 1 raises the question, and the
// player's yes sends the request whose reply 2 grows the grid.
void warehouseDialog::onLocker(rt::Event&) { ask("Getaddstoragecellinfo", "warehouseDialog`1"); }

// Both values go into the question as the text the server sent. The confirm handler captures
// nothing, so it does not depend on this window still existing.
void warehouseDialog::alertOpenLockers(const std::string& a, const std::string& b) {
    alertdialogmanager::setAlertDialog(
        nullptr, starling::utils::sprintf(BdfManager::globalText("warehouse", 0), a, b), BdfManager::globalText("system", 8),
        rt::fn([] { ask("AddStorageCell", "warehouseDialog`2"); }), BdfManager::globalText("system", 9), {}, 1, 0, "", true);
}

void warehouseDialog::Refresh(const std::string& key) {
    rt::trace("warehouse refresh");
    if (!key.empty()) {
        setItem(getstItem(key));
        return;
    }
    // The loop over the records reaches only occupied cells, so pictures and marks must be wiped
    // from all cells first.
    for (const auto& cell : m_itemboxs_) {
        cell->ClearImage();
        cell->setStronger(false);
        cell->setableDress(false);
    }
    for (const auto& record : m_cWareItemMap->items()) setItem(record);
}

void warehouseDialog::setItem(const std::shared_ptr<stItem>& item) {
    if (!item || !item->location) return;
    const int index = item->location->btIndex;
    // A record whose cell is not built is skipped but stays in the store for a later redraw.
    if (index < 0 || static_cast<size_t>(index) >= m_itemboxs_.size()) return;
    auto& cell = *m_itemboxs_[static_cast<size_t>(index)];
    cell.ClearImage();
    cell.setitem(item);
    if (item->ItemBase && item->ItemBase->type == itemboxContainerPanel::ITEMTYPE_EQUIP)
        StrongEqManager::Instance()->markCell(cell, item, true);
}

// The result counts from 0 in the same way as btIndex; -1 also covers a window without cells.
int warehouseDialog::NowNullIndex() const {
    for (size_t i = 0; i < m_itemboxs_.size(); ++i)
        if (!m_itemboxs_[i]->hasItem()) return static_cast<int>(i);
    return -1;
}

void warehouseDialog::__onArrange(rt::Event&) { __onArrange(); }

// Sends the request only; the cool-down begins when setSortCD is called.
void warehouseDialog::__onArrange() {
    auto m = std::make_shared<bagsystem::MsgDef::SHItemArrangeEncoder>();
    m->SetValue("btTabId", 0);
    m->send();
    m->Clear();
}

void warehouseDialog::setSortCD(int seconds) {
    if (seconds <= 0) return;
    // A new call overwrites the seconds that were left.
    m_cTimeCD = seconds;
    startTime();
}

void warehouseDialog::startTime() {
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &warehouseDialog::__onSortCDTime), kStepMs, -1);
    buttonCD(true);
}

// Unlocks the button as well as ending the ticks, so it serves as the single end of a cool-down.
void warehouseDialog::stopTime() {
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &warehouseDialog::__onSortCDTime));
    buttonCD(false);
    m_cTimeCD = 0;
}

// The flag means that the cool-down is running, hence the reversed value for touch.
void warehouseDialog::buttonCD(bool on) {
    if (cdBtn_) cdBtn_->setTouchable(!on);
}

void warehouseDialog::__onSortCDTime(const std::shared_ptr<starling::core::StageTimerData>&) {
    // A tick that still arrives after dispose must not change the window.
    if (isDisposed()) return;
    --m_cTimeCD;
    // With 2 seconds set, the first tick leaves 1 and the second reaches 0 and stops the count.
    if (m_cTimeCD <= 0) stopTime();
}

void warehouseDialog::setVisible(bool value) {
    // The remaining seconds are passed back in, so showing the window does not lengthen the wait.
    if (value && m_cTimeCD > 0) setSortCD(m_cTimeCD);
    K3Dialog::setVisible(value);
}

void warehouseDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<K3Dialog>(shared_from_this()));
    // The bag closes together with the warehouse, but only if it exists and is showing.
    if (const auto b = bag::instance(); b && b->isVisible()) b->Close();
}

// The tick goes first so that none meets a half-dismantled window, and the base goes last because
// the sheet is still looked up before it. The store is left alone.
void warehouseDialog::dispose() {
    if (isDisposed()) return;
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &warehouseDialog::__onSortCDTime));
    disposeItems();
    disposeLockers();
    if (const auto sheet = getTouchSheet(kSheet)) sheet->Clear(true);
    K3Dialog::dispose();
}

namespace {

// The role's warehouse.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::warehouseDialog store", [] {
        // Closing the window leaves the static store filled, so emptying it is tied to the session
        // instead. kJoined exists only to make the join happen during static initialisation.
        warehouseDialog::clearAllItem();
    });

}  // namespace

}  // namespace ui

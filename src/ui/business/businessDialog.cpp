/*
 * Turns the player's taps into trade messages and applies the server's messages to the window.
 * LoadokInit builds the cells, marks and labels that the other methods work on. An item the player
 * offers is placed in its cell and sent at once, so the server's echo does not place it again.
 * m_bReceived is cleared when an offer goes out and set in processAddItem; until then the lock
 * button does nothing. The lock marks' visibility is itself the lock state: processLock sets it,
 * and adding and confirming test it. The player's close sends a cancel, while a completed trade
 * closes without one.
 */
#include "ui/business/businessDialog.h"

#include <algorithm>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "rt/Convert.h"
#include "starling/display/Canvas.h"
#include "starling/events/Event.h"
#include "starling/utils/Markup.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "ui/StrongEqManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/business/MsgDef/TradeCancelEnDecoder.h"
#include "ui/business/MsgDef/TradeCompleteDecoder.h"
#include "ui/business/MsgDef/TradeConfirmEnDecoder.h"
#include "ui/business/MsgDef/TradeItemAddedEnDecoder.h"
#include "ui/business/MsgDef/TradeRequestEnDecoder.h"
#include "ui/business/MsgDef/TradeResponseEncoder.h"
#include "ui/business/MsgDef/TradeStartDecoder.h"
#include "ui/business/MsgDef/stBreakTrade.h"
#include "ui/business/MsgDef/stLockTrade.h"
#include "ui/business/MsgDef/stRemoveTradeItem.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::business {

using namespace MsgDef;
using component::K3Label;
using component::K3Panel;
using item::itembox;
using item::itemboxContainerPanel;
using starling::utils::BdfManager;

namespace {

constexpr int kTitle = 9;
constexpr int kOtherName = 12;
constexpr int kLockBtn = 18;
constexpr int kConfirmBtn = 19;
// The first of kOfferCells consecutive panels for each side: 21 to 25 here and 27 to 31 for
// kOtherCells. LoadokInit adds the cell's index to these numbers, so neither run may have a gap.
constexpr int kMyCells = 21;
constexpr int kOtherCells = 27;
constexpr int kGrid = 32;
constexpr int kOtherGold = 34;
constexpr int kOtherMoney = 35;
constexpr int kOtherLock = 37;
constexpr int kInputPanel = 38;
constexpr int kMyGold = 40;
constexpr int kMyMoney = 41;
constexpr int kMoneyPrompt = 42;
constexpr int kGoldPrompt = 43;
constexpr int kInputOk = 45;
constexpr int kInputCancel = 46;
constexpr int kAmountEdit = 47;
constexpr int kMyLock = 48;

// A step is larger than a cell, which leaves a gap of 10 between columns (92 - 82) and 5 between
// rows (87 - 82).
constexpr int kGridCell = 82;
constexpr int kGridStepX = 92;
constexpr int kGridStepY = 87;
constexpr int kGridMargin = 10;
// The longest amounts the input takes: up to 9999999 gold and 99999 money.
constexpr int kGoldDigits = 7;
constexpr int kMoneyDigits = 5;
// dwGold of an offer that leaves the gold as it is.
constexpr uint32_t kGoldUnchanged = 0xFFFFFFFFu;

// A text of the text table as the floating notice.
void notice(std::string_view section, int n, std::span<const rt::Value> values = {}) {
    tipmsg::setServerGlobalStringMsg(BdfManager::globalText(section, n), 0, nullptr, values);
}

// The main player must exist when any of these own-id helpers is called, as they use it without a
// check.
const std::string& ownTmpText() { return Game::mainPlayer()->szTmpID(); }
uint32_t ownTmpId() { return creatures::BaseCreature::tmpIdOf(ownTmpText()); }
// The player's temporary id as the number the offers carry.
int ownTmpNumber() { return rt::parseIntLenient(ownTmpText(), 10); }

// Creatures are looked up by the text form of their id. The result is tested by each caller, since
// the creature may not be found.
std::shared_ptr<creatures::BaseCreature> creatureOf(uint32_t id) {
    return CreatureManager::Get(creatures::BaseCreature::tmpIdText(id));
}

// Sends either answer to a trade request: from the two buttons of the question, and directly from
// processTradeRequest when the player's settings refuse trades.
void respond(bool agree) {
    auto m = std::make_shared<TradeResponseEncoder>();
    m->SetValue("boAgree", agree);
    m->send();
    m->Clear();
}

// The typed or shown amount as the game reads it: a lenient parse cut to int.
int64_t amountOf(const std::string& text) { return rt::parseIntLenient(text, 10); }

// An empty text stands for no item as well as for an item whose id is 0, so callers that search by
// id must rule it out first.
std::string idOf(const std::shared_ptr<StructDefines::stItem>& item) {
    return item && item->i64ItemID() ? item->getItemId() : std::string();
}

// Accepts a null panel, because the lock marks are null until LoadokInit has fetched them; shown()
// then reports them as hidden, which means unlocked.
void show(const std::shared_ptr<K3Panel>& p, bool v) {
    if (p) p->setVisible(v);
}

bool shown(const std::shared_ptr<K3Panel>& p) { return p && p->visible(); }

}  // namespace

businessDialog::businessDialog() : SingletonDialog("business", kFromLayout) {}

// The order matters: initbag makes the cells that Clearitem and RefBagEquip go through, and
// initCanvas makes the cover that showInput(TYPE_NONE) then hides.
void businessDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    if (const auto l = getLabel(kTitle)) l->setText(BdfManager::globalText("system", 39));
    m_cTouchSheet = requireControl<component::K3TouchSheet>(kGrid, "touchsheet");
    m_cTouchSheet->setStyle(component::K3TouchSheet::TOUCH_STYLE_VERTICAL);
    initbag();
    requireControl<component::K3Button>(kLockBtn, "button")
        ->addActionListener(rt::fn(this, [this](rt::Event&) { __onLock(); }));
    requireControl<component::K3Button>(kConfirmBtn, "button")
        ->addActionListener(rt::fn(this, [this](rt::Event&) { __onArgee(); }));
    Clearitem();
    RefBagEquip();
    m_cTouchSheet->freshLocal();
    // Cell i of each side goes into its own panel, so i = 2 uses panels 23 and 29. The vectors
    // keep this order, and offers therefore fill the panels from the lowest number up.
    for (int i = 0; i < kOfferCells; ++i) {
        auto mine = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BUSINESSING);
        requireControl<K3Panel>(kMyCells + i, "panel")->addChild(mine);
        m_cMyItem.push_back(std::move(mine));
        auto theirs = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BUSINESSOTHER);
        requireControl<K3Panel>(kOtherCells + i, "panel")->addChild(theirs);
        m_cOherItem.push_back(std::move(theirs));
    }
    m_cMyLock = requireControl<K3Panel>(kMyLock, "panel");
    m_cOtherLock = requireControl<K3Panel>(kOtherLock, "panel");
    // Hidden marks mean that neither side has locked, which is how a trade starts.
    m_cMyLock->setVisible(false);
    m_cOtherLock->setVisible(false);
    m_cAddGoldLabel = requireControl<K3Label>(kMyGold, "label");
    m_cAddMoneyLabel = requireControl<K3Label>(kMyMoney, "label");
    m_cAddGoldLabel->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &businessDialog::onInput));
    m_cAddMoneyLabel->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &businessDialog::onInput));
    requireControl<component::K3Button>(kInputOk, "button")
        ->addActionListener(rt::fn(this, [this](rt::Event&) { onInputOk(); }));
    requireControl<component::K3Button>(kInputCancel, "button")
        ->addActionListener(rt::fn(this, [this](rt::Event&) { onInputCancel(); }));
    // Digits only, so no minus sign can be typed and the wallet checks need an upper bound alone.
    requireControl<component::K3Edit>(kAmountEdit, "edit")->setRestrict("0-9");
    initCanvas();
    showInput(TYPE_NONE);
    initNativeLabels({kMoneyPrompt, kGoldPrompt});
}

// ---- the bag grid ----

void businessDialog::initbag() {
    // Makes 12 x 5 = 60 cells row by row. The cell in row 1, column 2 (counted from 0) lands at x
    // = 10 + 92 * 2 = 194, y = 10 + 87 * 1 = 97 and is number 1 * 5 + 2 = 7 in m_bagCells_.
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            auto holder = std::make_shared<K3Panel>();
            holder->setBgImage("business_item", "1", false);
            holder->setSize(kGridCell, kGridCell);
            holder->setPosition(kGridMargin + kGridStepX * c, kGridMargin + kGridStepY * r);
            auto cell = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BUSINESS);
            holder->addChild(cell);
            m_cTouchSheet->addChild(holder);
            m_bagCells_.push_back(std::move(cell));
        }
    }
}

void businessDialog::Clearitem() {
    for (const auto& cell : m_bagCells_) cell->ClearImage();
}

void businessDialog::RefBagEquip() {
    for (const auto& cell : m_bagCells_)
        if (auto* holder = cell->parent()) holder->setVisible(true);
    // Counts filled cells, not bag records, so skipped records leave no gaps: a bound item
    // followed by two unbound ones fills cells 0 and 1.
    size_t next = 0;
    for (const auto& record : bag::m_cAllItemMap->items()) {
        if (next >= m_bagCells_.size()) break;
        if (!record || record->btBinding != 0) continue;
        auto& cell = *m_bagCells_[next++];
        cell.setitem(record);
        markEquipment(cell, record);
    }
}

void businessDialog::markEquipment(itembox& cell, const Item& item) const {
    // The base record is tested first because an item can lack one; such an item simply gets no
    // equipment marks.
    if (item && item->ItemBase && item->ItemBase->type == itemboxContainerPanel::ITEMTYPE_EQUIP)
        StrongEqManager::Instance()->markCell(cell, item, false);
}

void businessDialog::setItemboxSelect(const Item& item, bool selected) {
    const std::string id = idOf(item);
    // Without this return, an item with no id would match each cell whose item has no id either.
    if (id.empty()) return;
    for (const auto& cell : m_bagCells_) {
        if (!cell->hasItem() || idOf(cell->m_cItem()) != id) continue;
        if (selected) {
            cell->setSelectImage();
        } else {
            cell->clearSelectImage();
        }
    }
}

// ---- the player's offers ----

void businessDialog::AddbusinessItem(const Item& item) {
    if (!item || !item->ItemBase) return;
    // Tested before the withdrawal below, so a locked player can neither add nor take back an item
    // by tapping.
    if (shown(m_cMyLock)) {
        notice("system", 40);
        return;
    }
    // A second tap on an offered item withdraws it. This comes before the search for a free cell,
    // so it also works when all five cells are taken.
    if (DelbusinessItem(item)) return;
    for (const auto& cell : m_cMyItem) {
        if (cell->hasItem()) continue;
        // The item is shown and marked in the bag without waiting for the server; processAddItem
        // skips the item in the player's own echo for this reason.
        cell->setitem(item);
        setItemboxSelect(item, true);
        sendseverItem(item);
        markEquipment(*cell, item);
        return;
    }
    // Reached only when no offer cell is free.
    notice("system", 41);
}

// Matches by id, not by pointer, so another record object of the same item is found too. Each
// cleared cell also loses its bag selection and its equipment marks, and sends one removal
// message.
bool businessDialog::DelbusinessItem(const Item& item) {
    const std::string id = idOf(item);
    if (id.empty()) return false;
    bool found = false;
    for (const auto& cell : m_cMyItem) {
        if (!cell->hasItem() || idOf(cell->m_cItem()) != id) continue;
        found = true;
        cell->ClearImage();
        cell->setitem(nullptr);
        setItemboxSelect(item, false);
        cell->setStronger(false);
        cell->setableDress(false);
        sendseverdelItem(item);
    }
    return found;
}

void businessDialog::sendseverItem(const Item& item) {
    auto m = std::make_shared<TradeItemAddedEnDecoder>();
    m->SetValue("dwAddPlayerId", ownTmpNumber());
    m->SetValue("nNum", item->count());
    // An item offer must not disturb the gold already offered: processAddItem leaves the gold
    // label alone when it reads this value.
    m->SetValue("dwGold", kGoldUnchanged);
    m->Item->cloneitem(*item);
    // Packs the copy's values into the message's record.
    (void)m->Item->data();
    m->send();
    m->Clear();
    // Holds back __onLock until processAddItem sets the flag again, so the player cannot lock
    // while this offer is still on its way.
    m_bReceived = false;
}

void businessDialog::sendseverdelItem(const Item& item) {
    auto m = std::make_shared<stRemoveTradeItem>();
    m->SetValue("dwAddPlayerId", ownTmpNumber());
    m->SetValue("i64ItemID", rt::Value(item->i64ItemID()));
    m->send();
    m->Clear();
}

// ---- the other side's offers ----

void businessDialog::AddOtherItem(const Item& item) {
    // Fills the first free cell. With all five taken, the item is not shown and nothing is
    // reported.
    for (const auto& cell : m_cOherItem) {
        if (cell->hasItem()) continue;
        cell->setitem(item);
        markEquipment(*cell, item);
        return;
    }
}

// The id must have the same text form as getItemId(), since the two are compared as strings;
// processDelItem converts the message's 64-bit value for this. An id that is not offered changes
// nothing.
void businessDialog::DelOtherItem(const std::string& id) {
    for (const auto& cell : m_cOherItem) {
        if (!cell->hasItem() || idOf(cell->m_cItem()) != id) continue;
        cell->ClearImage();
        cell->setitem(nullptr);
        cell->setStronger(false);
        cell->setableDress(false);
    }
}

// ---- lock and confirm ----

void businessDialog::__onLock() {
    // Ignored while an offer awaits its echo or when the player's side is already locked. The mark
    // is not shown here; it appears when processLock handles the server's report.
    if (!m_bReceived || shown(m_cMyLock)) return;
    auto m = std::make_shared<stLockTrade>();
    m->send();
    m->Clear();
}

void businessDialog::__onArgee() {
    // The player's own lock is tested first, so with neither side locked the notice is number 197,
    // not 198. Passing both tests only sends the confirmation; the window stays open until the
    // server reports the outcome.
    if (!shown(m_cMyLock)) {
        notice("trade", 197);
        return;
    }
    if (!shown(m_cOtherLock)) {
        notice("trade", 198);
        return;
    }
    auto m = std::make_shared<TradeConfirmEnDecoder>();
    m->SetValue("dwTmpId", ownTmpNumber());
    m->SetValue("szName", Game::mainPlayer()->m_szName());
    m->send();
    m->Clear();
}

// ---- the request ----

void businessDialog::onControlDeal() {
    // The player is remembered by processTradeRequest; without one there is nothing to ask.
    if (!m_cOtherPlayer) return;
    const std::string name = m_cOtherPlayer->m_szName();
    if (name.empty()) {
        notice("system", 248);
        control::getme()->showDeal(false);
        return;
    }
    // The question is rich text: the other player's name goes in as text.
    using starling::utils::Markup;
    const std::string question = Markup::format(Markup::trusted(BdfManager::globalText("trade", 101)), {name}).str();
    // Nothing is sent while the question is open: the first button answers through
    // setResponseTrue, the second through onresevemsg.
    alertdialogmanager::setAlertDialog(control::getme(), question, "接 受", rt::fn(this, &businessDialog::setResponseTrue),
                                       "拒 绝", rt::fn(this, &businessDialog::onresevemsg));
}

// Accepting does not open the window; that happens in processTradeStart, once the server has
// started the trade.
void businessDialog::setResponseTrue() {
    respond(true);
    control::getme()->showDeal(false);
}

void businessDialog::onresevemsg() {
    respond(false);
    control::getme()->showDeal(false);
}

// ---- the server's messages ----

void businessDialog::processTradeRequest(const Bytes& bytes) {
    TradeRequestEnDecoder m(bytes);
    // The same message serves both sides, and the asker's id tells them apart: the player's own id
    // means a request that went out, another id one that came in. If the creature looked up is not
    // found, nothing is shown or answered.
    const uint32_t asker = m.GetUint("dwMeID");
    if (asker == ownTmpId()) {
        // The server confirms the player's own request.
        if (auto target = creatureOf(m.GetUint("dwTargetID"))) {
            const rt::Value name[] = {target->m_szName()};
            notice("trade", 100, name);
        }
    } else if (auto other = creatureOf(asker)) {
        // Players who turned trading off refuse at once, without the trade icon appearing.
        if (setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boNoTrade()) {
            respond(false);
        } else {
            control::getme()->showDeal(true);
            // A later request replaces the remembered one, so the question names the latest asker.
            m_cOtherPlayer = other;
        }
    }
    m.Clear();
}

void businessDialog::processTradeStart(const Bytes& bytes) {
    TradeStartDecoder m(bytes);
    // Finds which party the player is, so that the other one is named. With asker 7 and answerer
    // 10, player 10 gets true and reads dwAskerID, 7; player 7 gets false and reads dwAnswerID,
    // 10.
    const bool answered = m.GetUint("dwAnswerID") == ownTmpId();
    setOtherName(m.GetUint(answered ? "dwAskerID" : "dwAnswerID"),
                 m.GetValue(answered ? "dwAskerLevel" : "dwAnswerLevel").toInt());
    m.Clear();
    if (const auto map = gamemap::getme()) map->clearUIvisible();
    // openBusinessDialog takes an event, so one is made here to open the window without a press.
    rt::Event open(starling::events::Event::TRIGGERED);
    control::getme()->openBusinessDialog(open);
}

void businessDialog::setOtherName(uint32_t id, int level) {
    (void)level;
    const auto other = creatureOf(id);
    const auto label = getLabel(kOtherName);
    if (other && label) label->setText(other->m_szName() + BdfManager::globalText("system", 42));
}

void businessDialog::processAddItem(const Bytes& bytes) {
    TradeItemAddedEnDecoder m(bytes);
    // Chooses the side whose labels change: the player's own echo updates 40 and 41, the other
    // side's offer 34 and 35.
    const bool own = m.GetUint("dwAddPlayerId") == ownTmpId();
    if (m.GetUint("dwGold") != kGoldUnchanged) {
        if (const auto l = getLabel(own ? kMyGold : kOtherGold)) l->setText(std::to_string(m.GetUint("dwGold")));
    }
    if (const auto l = getLabel(own ? kMyMoney : kOtherMoney)) l->setText(std::to_string(m.GetUint("dwRmbGold")));
    // The player's own item already sits in its cell, so only the other side's is added. A base id
    // of 0 means the message carries no item, as when only an amount is offered.
    if (!own && m.Item && m.Item->dwBaseID >= 1) {
        // The cell gets a copy of its own, because the message is cleared at the end of this
        // method.
        auto copy = std::make_shared<StructDefines::stItem>();
        copy->cloneitem(*m.Item);
        AddOtherItem(copy);
    }
    // Lets __onLock work again.
    m_bReceived = true;
    m.Clear();
}

void businessDialog::processDelItem(const Bytes& bytes) {
    stRemoveTradeItem m(bytes);
    // The player's own removal needs no action here, as DelbusinessItem emptied the cell before
    // sending it.
    if (m.GetUint("dwAddPlayerId") != ownTmpId())
        DelOtherItem(starling::utils::BaseFunctions::ReadInt64Str(m.GetValue("i64ItemID").asBytes()));
    m.Clear();
}

void businessDialog::processTradeConfirm(const Bytes& bytes) {
    TradeConfirmEnDecoder m(bytes);
    // Only the other side's confirmation is announced; the trade itself ends in
    // processTradeComplete.
    if (m.GetUint("dwTmpId") != ownTmpId()) notice("trade", 105);
    m.Clear();
}

void businessDialog::processLock(const Bytes& bytes) {
    stLockTrade m(bytes);
    // The id picks the mark and boLock sets it either way, so the same message also unlocks a side
    // and lets the player change offers again.
    show(m.GetUint("dwTmpID") == ownTmpId() ? m_cMyLock : m_cOtherLock, m.GetValue("boLock").toBoolean());
    m.Clear();
}

void businessDialog::processCancelTrade(const Bytes& bytes) {
    TradeCancelEnDecoder m(bytes);
    // The type in the message is used directly as the text number in its section, so a type of 3
    // shows text 3.
    notice("businesssystem", m.GetValue("btType").toInt());
    m.Clear();
    if (isVisible()) {
        // Goes through the same path as the close button, so a cancel message is sent from here
        // too.
        onClose();
    } else {
        // A refused or withdrawn request ends a trade never shown: its window and its icon go, so
        // the next trade starts from the bag as it is then.
        if (const auto hud = control::instance()) hud->showDeal(false);
        Close();
    }
}

void businessDialog::processTradeComplete(const Bytes& bytes) {
    TradeCompleteDecoder m(bytes);
    m.Clear();
    // The server has completed the trade: the window closes without cancelling it.
    if (isVisible()) closeWindow();
    // Shown even when the window was not visible.
    notice("trade", 199);
}

void businessDialog::processTradeError(const Bytes& bytes) {
    stBreakTrade m(bytes);
    // The reason is the text number within "trade". The window and the offers stay as they are.
    notice("trade", m.GetValue("btType").toInt());
    m.Clear();
}

// ---- the amount input ----

void businessDialog::initCanvas() {
    m_cCoverCanvas = std::make_shared<starling::display::Canvas>();
    // Fully transparent: the cover blocks touches on the window without being seen.
    m_cCoverCanvas->beginFill(0x000000, 0);
    m_cCoverCanvas->drawRectangle(0, 0, Kelb_Main::StageWidth, Kelb_Main::StageHeight);
    m_cCoverCanvas->endFill();
    // Moves the cover from the window's origin back to the stage's corner, given a centred window.
    // With a stage 1000 wide and a window 600 wide, x is -(1000 - 600) / 2 = -200.
    m_cCoverCanvas->setPosition(-(Kelb_Main::StageWidth - width()) / 2, -(Kelb_Main::StageHeight - height()) / 2);
    addChild(m_cCoverCanvas);
    // Added after the cover so that it lies above it; underneath, the input could not be touched.
    if (const auto input = getPanel(kInputPanel)) addChild(input);
}

void businessDialog::onInput(rt::Event& e) {
    const auto label = e.currentTargetAs<K3Label>();
    if (!label) return;
    // Both amount labels share this listener, and the label that was touched decides which amount
    // is edited.
    if (label == m_cAddGoldLabel) {
        showInput(TYPE_GOLD);
    } else if (label == m_cAddMoneyLabel) {
        showInput(TYPE_MONEY);
    }
}

// Opens the input for gold or money and closes it for any other type. m_cCurType keeps the choice
// for setInputValue. On opening, the edit starts from the amount its label shows; on closing, it
// is emptied.
void businessDialog::showInput(int type) {
    m_cCurType = type;
    const bool open = type == TYPE_GOLD || type == TYPE_MONEY;
    if (m_cCoverCanvas) m_cCoverCanvas->setVisible(open);
    show(getPanel(kInputPanel), open);
    if (const auto edit = getEdit(kAmountEdit)) {
        // The limit is set before the text, so the amount put in falls under the limit of its own
        // kind.
        edit->setMaxChar(type == TYPE_GOLD ? kGoldDigits : kMoneyDigits);
        const auto& label = type == TYPE_GOLD ? m_cAddGoldLabel : m_cAddMoneyLabel;
        edit->setText(open && label ? label->text() : std::string());
    }
    if (const auto l = getLabel(kMoneyPrompt)) l->setVisible(type == TYPE_MONEY);
    if (const auto l = getLabel(kGoldPrompt)) l->setVisible(type == TYPE_GOLD);
}

void businessDialog::onInputCancel() { showInput(TYPE_NONE); }

void businessDialog::onInputOk() {
    // Must run before showInput(TYPE_NONE), which resets m_cCurType and empties the edit that this
    // call reads. The input closes even when the amount is refused, but then nothing is sent.
    const bool ok = setInputValue();
    showInput(TYPE_NONE);
    if (!ok) return;
    // Both labels are read whichever one was edited, because the message carries the full amounts
    // and not a change. With 500 gold offered earlier and 20 money typed now, it sends 500 and 20.
    const int gold = static_cast<int>(amountOf(m_cAddGoldLabel ? m_cAddGoldLabel->text() : ""));
    const int money = static_cast<int>(amountOf(m_cAddMoneyLabel ? m_cAddMoneyLabel->text() : ""));
    if (gold <= 0 && money <= 0) return;
    auto m = std::make_shared<TradeItemAddedEnDecoder>();
    m->SetValue("dwAddPlayerId", ownTmpNumber());
    m->SetValue("dwGold", gold);
    m->SetValue("dwRmbGold", money);
    m->send();
    m->Clear();
    // As with an item offer, locking waits for the echo.
    m_bReceived = false;
}

bool businessDialog::setInputValue() {
    const auto edit = getEdit(kAmountEdit);
    const std::string typed = edit ? edit->text() : std::string();
    // Going through a number drops leading zeros, so a typed "007" is shown as "7".
    const std::string value = std::to_string(amountOf(typed));
    if (m_cCurType == TYPE_GOLD) {
        // The label is written only after this check, so a refused amount leaves the earlier offer
        // in place.
        if (!isGoldEnough()) {
            notice("system", 258);
            return false;
        }
        if (m_cAddGoldLabel) m_cAddGoldLabel->setText(value);
    } else if (m_cCurType == TYPE_MONEY) {
        if (!isMoneyEnough()) {
            notice("system", 259);
            return false;
        }
        if (m_cAddMoneyLabel) m_cAddMoneyLabel->setText(value);
    }
    return true;
}

// The wallets are unsigned: the typed amount is compared with them in 64 bits.
bool businessDialog::isGoldEnough() {
    const auto edit = getEdit(kAmountEdit);
    // The whole wallet may be offered: 500 passes with 500 held. Cut to int, a wallet of
    // 3000000000 would turn into -1294967296 and refuse every amount.
    return amountOf(edit ? edit->text() : "") <= int64_t{Game::mainPlayer()->m_dwGold()};
}

// The same check against the other wallet; an amount equal to it passes.
bool businessDialog::isMoneyEnough() {
    const auto edit = getEdit(kAmountEdit);
    return amountOf(edit ? edit->text() : "") <= int64_t{Game::mainPlayer()->m_dwMoney()};
}

// ---- ending ----

void businessDialog::onClose() {
    // The cancel goes out before the window closes. Code that must close without cancelling calls
    // closeWindow instead, as processTradeComplete does.
    auto m = std::make_shared<TradeCancelEnDecoder>();
    m->SetValue("btType", 1);
    m->SetValue("szName", Game::mainPlayer()->m_szName());
    m->send();
    m->Clear();
    closeWindow();
}

void businessDialog::closeWindow() {
    // Hiding the marks resets the lock state; a mark left visible would make AddbusinessItem and
    // __onLock refuse.
    show(m_cMyLock, false);
    show(m_cOtherLock, false);
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(strongRef()));
}

void businessDialog::dispose() {
    // A repeated call does nothing. The cover and the cell lists are released before the base
    // class disposes of the dialog.
    if (isDisposed()) return;
    if (m_cCoverCanvas) m_cCoverCanvas->dispose();
    m_cMyItem.clear();
    m_cOherItem.clear();
    m_bagCells_.clear();
    K3Dialog::dispose();
}

}  // namespace ui::business

/*
 * Keeps the items the player carries and draws them in a grid window. Items are filed through
 * fileCopy and taken out through delItem, which work without a window, keep the main player's drug
 * list and full flag in step and tell the windows that mirror the bag. Cell i of the grid shows
 * the record whose location index is i; changes made while the window is hidden are caught up by
 * the full redraw in setVisible. The grid is built once from COUNT_W and COUNT_H, so the capacity
 * has to be known before LoadokInit runs. Beside the bag there is room for one neighbour: the
 * portable shop, the warehouse or the equipment recovery window.
 */
#include "ui/bag.h"

#include <algorithm>

#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "questMsg/EquipRecoveryDialog.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "ui/bagsystem/MsgDef/BagItemArrangeEncoder.h"
#include "ui/bagsystem/MsgDef/BagItemListDecoder.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/shoppanel.h"
#include "starling/utils/BdfManager.h"
#include "ui/StrongEqManager.h"
#include "ui/active/YunMerchantDialog.h"
#include "ui/character/characterDialog.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/warehouseDialog.h"

namespace ui {

using item::itemboxContainerPanel;
using starling::utils::BdfManager;
using StructDefines::stItem;

namespace {

// Below this level new equipment is offered to the better-equipment prompt: text 1 of
// "eqstrongerlvl" as an integer, 70 when that text is empty.
int strongerLevelLimit() {
    const std::string text = BdfManager::globalText("eqstrongerlvl", 1);
    return text.empty() ? 70 : rt::toInt32(rt::stringToNumber(text));
}

bool usedOnArrival(int baseId) { return baseId == 86 || baseId == 298 || baseId == 299; }

// Counted by getItemCount and getitemOnlyids.
bool counts(const stItem& item, int id, bool all) {
    // With all false, a record with a btStrengCount or btSoulCount above zero is left out: one
    // with btStrengCount 2 counts only when all is true.
    return item.dwBaseID == id && (all || (item.btStrengCount <= 0 && item.btSoulCount <= 0));
}

using starling::utils::AssetManager;

constexpr int kSheet = 14;
constexpr int kCloseBtn = 12;
constexpr int kShopBtn = 13;
constexpr int kShopCloseBtn = 25;
constexpr int kArrangeBtn = 33;
constexpr int kShopPanel = 21;
constexpr int kShopList = 26;
constexpr int kShopRowTemplate = 27;
constexpr int kShopRowHeight = 112;
constexpr int kCellPitchX = 104;
constexpr int kCellPitchY = 100;
constexpr int kCellLeft = 16;
constexpr int kCellTop = 12;
// Smaller than the pitch, which leaves 13 between holders across (104 - 91) and 9 down (100 - 91).
constexpr int kHolderSize = 91;

// Cuts towards zero, so 612.9 becomes 612 and -0.5 becomes 0.
int truncInt(double v) { return static_cast<int>(v); }

// The frame of a cell holding an item of that colour type (6 is drawn as 1).
std::string frameName(int colourType) { return "bag_item_di" + std::to_string(colourType == 6 ? 1 : colourType) + "_1"; }

void setFrame(item::itembox& cell, const std::string& name) {
    cell.bagSetIconBg(AssetManager::getme()->getTexture(name), {-4, -4});
}

// The open bag dialog, or none.
std::shared_ptr<bag> shownBag() {
    // The item functions also run while no window exists, so callers must test the result.
    auto b = bag::instance();
    return b && b->visible() ? b : nullptr;
}

}  // namespace

void bag::fullTest(bool notice) {
    // The lower bound matters for the cast: a negative COUNT_MAX would turn into a huge size_t and
    // the bag would not count as full. With 90 cells, 89 records are not full and 90 are.
    const bool full = m_cAllItemMap->size() >= static_cast<size_t>(std::max(COUNT_MAX, 0));
    // Written both ways, so a removal clears the flag again; notice governs only the message.
    if (const auto& player = Game::_mainPlayer()) player->m_boAutoPickError = full;
    if (full && notice) tipmsg::setServerGlobalStringMsg(BdfManager::globalText("bossTreasure", 0), 6);
}

// Files a copy, so the caller's record stays its own and later changes to it do not reach the map.
void bag::addItem(const std::shared_ptr<stItem>& item) {
    if (!item) return;
    auto copy = std::make_shared<stItem>();
    copy->cloneitem(*item);
    fileCopy(std::move(copy), item);
}

void bag::adoptItem(std::shared_ptr<stItem> item) {
    if (!item) return;
    // fileCopy turns away a record without ItemBase, so the base is looked up before filing. The
    // record itself goes into the map when its item is new there, so the caller shares it from
    // then on.
    item->getbase();
    fileCopy(item, item);
}

void bag::setCapacity(int64_t cells) {
    // Sets the numbers only; the cells are built from them in LoadokInit.
    COUNT_MAX = starling::utils::clampToInt32(starling::utils::clampTo(cells, 0, kMaxCells));
    // Whole rows: the smallest number of rows that holds every cell.
    COUNT_H = COUNT_W > 0 ? (COUNT_MAX + COUNT_W - 1) / COUNT_W : 0;
}

void bag::fileCopy(std::shared_ptr<stItem> copy, const std::shared_ptr<stItem>& item) {
    // Without a base there is no type or id to act on below, so nothing is filed and just the full
    // flag is brought up to date.
    if (!copy->ItemBase) {
        fullTest(true);
        return;
    }
    if (m_cAllItemMap->size() > static_cast<size_t>(std::max(COUNT_MAX, 0))) {
        tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", 31), 6);
        return;
    }
    if (const auto stored = m_cAllItemMap->getItemOf(*copy)) {
        // A known item is refilled in place: whoever holds the stored pointer, such as a cell,
        // keeps a valid record, and the player's drug list gets no second entry.
        stored->cloneitem(*copy);
    } else {
        m_cAllItemMap->setItem(copy);
        if (const auto& player = Game::_mainPlayer()) player->AddDrug(copy);
    }
    bagItemChange();
    // Comes after the filing because Refresh looks the record up in the map by its id. A hidden
    // bag is skipped here and redrawn when it is shown.
    if (const auto b = shownBag()) b->Refresh(copy->getItemId());
    const auto& player = Game::_mainPlayer();
    if (player && copy->ItemBase->type == itemboxContainerPanel::ITEMTYPE_EQUIP &&
        player->m_nLevel() < strongerLevelLimit()) {
        // The prompt receives the caller's record, which after addItem is not the copy that was
        // filed. With the limit at 70, a player of level 69 gets the prompt and one of level 70
        // does not.
        StrongEqManager::Instance()->AddNewitem(item);
    }
    // Used after filing, so the item is already in the map at that moment; the full test comes
    // last to see the outcome.
    if (usedOnArrival(copy->ItemBase->id)) copy->useItem();
    fullTest(true);
}

// Removes by item id and returns the map's own record, or null when the item is null, has no base
// or is not in the bag. The cell to empty is taken from the record passed in, so call this before
// giving that record a new location.
std::shared_ptr<stItem> bag::delItem(const std::shared_ptr<stItem>& item) {
    if (!item || !item->ItemBase) {
        fullTest(false);
        return nullptr;
    }
    auto removed = m_cAllItemMap->removeItem(item->getItemId());
    bagItemChange();
    if (!removed) return nullptr;
    if (const auto& player = Game::_mainPlayer()) player->deleteDrug(removed);
    // Works on a hidden window too, unlike the drawing in fileCopy.
    if (const auto b = instance(); b && item->location) b->emptyCell(item->location->btIndex);
    fullTest(false);
    return removed;
}

std::shared_ptr<stItem> bag::getstItem(const std::string& id) { return m_cAllItemMap->getItem(id); }

std::shared_ptr<stItem> bag::getIndexstItem(int index) { return m_cAllItemMap->getIndexItem(index); }

std::shared_ptr<stItem> bag::getbasestItem(int id) {
    for (const auto& item : m_cAllItemMap->items()) {
        // Several stacks can share a base id; the first in the map's order is returned.
        if (item->dwBaseID == id) return item;
    }
    return nullptr;
}

int bag::getItemCount(int id, bool all) {
    int64_t n = 0;
    for (const auto& item : m_cAllItemMap->items()) {
        // Summed in 64 bits and capped at each step, so the total stops at 2147483647 instead of
        // wrapping to a negative number. A negative stack count adds nothing.
        if (counts(*item, id, all)) n = std::min<int64_t>(n + std::max(item->count(), 0), INT32_MAX);
    }
    return static_cast<int>(n);
}

std::vector<std::string> bag::getitemOnlyids(int id, bool all) {
    std::vector<std::string> out;
    for (const auto& item : m_cAllItemMap->items()) {
        // These are getItemId2 texts, not the getItemId keys by which the map and the cells are
        // searched.
        if (counts(*item, id, all)) out.push_back(item->getItemId2());
    }
    return out;
}

bool bag::isBagFull() { return m_cAllItemMap->size() >= static_cast<size_t>(std::max(COUNT_MAX, 0)); }

void bag::bagItemChange() {
    if (const auto c = consignSales::ConsignSalesDialog::instance()) c->refreshBag();
    if (const auto y = active::YunMerchantDialog::instance()) y->refreshBag();
}

bool bag::isWarehouse() {
    const auto b = instance();
    const auto w = warehouseDialog::instance();
    return b && w && b->isVisible() && w->isVisible();
}

// Moves a record between the bag and the worn equipment or the warehouse. The direction decides
// which container is searched for the id; a pair not handled here, such as bag to bag, or an
// unknown id leaves everything as it was. In each direction the record leaves its old container
// first, then takes the new location, then enters the new container, because removal still needs
// the old place.
void bag::setMouseItemToContainer(const std::string& id, StructDefines::stItemLocation& dest,
                                  StructDefines::stItemLocation& src) {
    using character::characterDialog;
    const int to = dest.btLocation();
    const int from = src.btLocation();
    std::shared_ptr<stItem> record;
    if (to == itemboxContainerPanel::TYPE_EQUIP || to == itemboxContainerPanel::TYPE_STORE) {
        record = getstItem(id);
    } else if (to == itemboxContainerPanel::TYPE_BAG && from == itemboxContainerPanel::TYPE_EQUIP) {
        record = characterDialog::getstItem(id);
    } else if (to == itemboxContainerPanel::TYPE_BAG && from == itemboxContainerPanel::TYPE_STORE) {
        record = warehouseDialog::getstItem(id);
    }
    if (!record || !record->location) return;
    // Kept now, since takeDest overwrites the location and the equipment window needs the slot
    // that was left.
    const int oldIndex = record->location->btIndex;
    auto takeDest = [&] {
        record->location->btLocation = dest.btLocation();
        record->location->btTableID = dest.btTableID();
        record->location->btIndex = dest.btIndex();
    };
    bool fromBag = false;
    if (to == itemboxContainerPanel::TYPE_EQUIP || to == itemboxContainerPanel::TYPE_STORE) {
        if (record->location->btLocation == itemboxContainerPanel::TYPE_BAG) {
            // Must precede takeDest: delItem empties the cell named by the record's location,
            // which would otherwise already be the index in the other container.
            delItem(record);
            fromBag = true;
        }
        takeDest();
        if (to == itemboxContainerPanel::TYPE_EQUIP) {
            characterDialog::addItem(record);
            if (const auto hero = characterDialog::instance()) hero->RefEquip(-1);
        } else {
            warehouseDialog::addItem(record);
            if (const auto w = warehouseDialog::instance(); w && w->isVisible()) w->setItem(record);
        }
        if (fromBag) {
            // The empty key redraws the whole grid rather than a single cell.
            if (const auto b = shownBag()) b->Refresh("");
        }
        return;
    }
    if (from == itemboxContainerPanel::TYPE_EQUIP) {
        characterDialog::delItem(record, oldIndex);
        if (const auto hero = characterDialog::instance(); hero && hero->visible()) hero->RefEquip(oldIndex);
    } else {
        warehouseDialog::delItem(record);
    }
    // Has to stand between removal and filing. Taking slot 3 off into cell 10 removes with index
    // 3, sets the location to 10, and then addItem files the record as it stands.
    takeDest();
    addItem(record);
}


// ---- the dialog ----

bag::bag() : SingletonDialog("bag", kFromLayout) {
    // Each layer holds one kind of part for the whole grid: frames, pictures, number labels, and
    // the cells themselves. LoadokInit adds them in this order, so later ones lie above earlier
    // ones.
    m_items_bottompanel = std::make_shared<component::K3Panel>();
    m_items_picpanel = std::make_shared<component::K3Panel>();
    m_items_countpanel = std::make_shared<component::K3Panel>();
    m_items_mcpanel = std::make_shared<component::K3Panel>();
}

void bag::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    const int rows = std::max(COUNT_H, 0);
    const int cols = std::max(COUNT_W, 0);
    if (const auto sheet = getTouchSheet(kSheet)) {
        for (const auto& layer : {m_items_bottompanel, m_items_picpanel, m_items_countpanel, m_items_mcpanel})
            sheet->addChild(layer);
        // The two layers get the grid's full extent: 6 columns and 15 rows give 6 * 104 + 16 = 640
        // by 15 * 100 + 12 = 1512.
        for (const auto& layer : {m_items_picpanel, m_items_mcpanel})
            layer->setSize(cols * kCellPitchX + kCellLeft, rows * kCellPitchY + kCellTop);
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            auto cell = std::make_shared<item::itembox>(itemboxContainerPanel::TYPE_BAG);
            // With 6 columns, the cell in row 2, column 3 lies at x = 3 * 104 + 16 = 328 and y = 2
            // * 100 + 12 = 212.
            const int x = col * kCellPitchX + kCellLeft;
            const int y = row * kCellPitchY + kCellTop;
            // Makes a holder at this cell's place in the given layer, so the parts of one cell
            // line up across the four layers.
            auto holder = [&](const std::shared_ptr<component::K3Panel>& layer) {
                auto h = std::make_shared<component::K3Panel>();
                h->setSize(kHolderSize, kHolderSize);
                h->setPosition(x, y);
                layer->addChild(h);
                return h;
            };
            const auto bg = holder(m_items_bottompanel);
            bg->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &bag::__onItemTouch));
            bg->addChild(cell->colorbg());
            holder(m_items_picpanel)->addChild(cell->image());
            const auto counts = holder(m_items_countpanel);
            for (const auto& l : {cell->countlabel(), cell->Zlcountlabel(), cell->Qhcountlabel()})
                if (l) counts->addChild(l);
            holder(m_items_mcpanel)->addChild(cell);
            // Row by row, so a cell's position in the vector is row * COUNT_W + column. Refresh
            // and emptyCell use a record's btIndex as exactly this position, so the loop order
            // must not change. The move comes last because the lines above still use the cell.
            m_itemboxs_.push_back(std::move(cell));
        }
    }
    m_cClosebtn = getButton(kCloseBtn);
    m_cssbtn = getButton(kShopBtn);
    if (m_cssbtn) m_cssbtn->addActionListener(rt::fn(this, &bag::__onSSClick), 0);
    if (const auto b = getButton(kArrangeBtn)) b->addActionListener(rt::fn(this, &bag::__onRefBag), 0);
    // Registered on the main screen, so dispose has to take it off again with the same object and
    // method.
    control::getme()->addEventListener(mall::GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &bag::onRefGolds));
    m_cBangGoldLabel = getLabel(47);
    m_cGoldLabel = getLabel(49);
    m_cBangMoneyLabel = getLabel(50);
    m_cMoneyLabel = getLabel(48);
    fillWallets();
    m_cShoppanel_ = getPanel(kShopPanel);
    m_cshoplistbox_ = getListBox(kShopList);
    if (m_cshoplistbox_) {
        m_cshoplistbox_->setTemplateClass<shoppanel>(getPanel(kShopRowTemplate));
        m_cshoplistbox_->setRowHeight(kShopRowHeight);
    }
    if (const auto b = getButton(kShopCloseBtn)) {
        // The handler takes a pointer because the code also calls it without an event; null is
        // passed here as well.
        b->addActionListener(rt::fn(this, [this](rt::Event&) { __onCloseshop(nullptr); }), 0);
    }
    initNativeLabels({47, 48, 49, 50});
}

void bag::showNumber(const std::shared_ptr<component::K3Label>& label, uint32_t v) {
    if (label) label->setText(std::to_string(v));
}

void bag::fillWallets() {
    const auto& p = Game::_mainPlayer();
    // Without a main player the labels keep what they showed.
    if (!p) return;
    // By control number, 47 shows m_dwGold, 49 m_dwBindGold, 50 m_dwBindMoney and 48 m_dwMoney.
    showNumber(m_cBangGoldLabel, p->m_dwGold());
    showNumber(m_cGoldLabel, p->m_dwBindGold());
    showNumber(m_cBangMoneyLabel, p->m_dwBindMoney());
    showNumber(m_cMoneyLabel, p->m_dwMoney());
}

void bag::onRefGolds(rt::Event&) {
    if (instance() && m_cBangGoldLabel) fillWallets();
}

void bag::drawCell(item::itembox& cell, const std::shared_ptr<stItem>& record) {
    cell.setitem(record);
    // A record without a base keeps the frame the caller has set, which is why Refresh puts the
    // empty frame on first.
    if (!record->ItemBase) return;
    setFrame(cell, frameName(record->ItemBase->namecolortype));
    if (record->ItemBase->type == itemboxContainerPanel::ITEMTYPE_EQUIP)
        StrongEqManager::Instance()->markCell(cell, record, true);
}

// An empty key redraws every cell from the map. Any other key draws one item at its present index,
// leaving other cells alone, so a cell the item has left must be emptied separately.
void bag::Refresh(const std::string& key) {
    if (key.empty()) {
        // Each cell is drawn once: a cell that gets an item takes it over its old one (its record
        // refilled, its frame and marks set to the new item's); only cells left without an item
        // are cleared.
        std::vector<std::shared_ptr<stItem>> drawn(m_itemboxs_.size());
        for (const auto& record : m_cAllItemMap->items()) {
            if (!record->location) continue;
            const int index = record->location->btIndex;
            // An index outside the grid is skipped: with 90 cells, -1 and 90 are dropped and 89 is
            // the last one drawn. If two records name the same cell, the later one in the map's
            // order is shown.
            if (index < 0 || static_cast<size_t>(index) >= m_itemboxs_.size()) continue;
            drawn[static_cast<size_t>(index)] = record;
        }
        for (size_t i = 0; i < m_itemboxs_.size(); ++i) {
            auto& cell = *m_itemboxs_[i];
            const auto& record = drawn[i];
            if (!record) {
                cell.ClearImage();
                setFrame(cell, kEmptyFrame);
                cell.setStronger(false);
                cell.setableDress(false);
                continue;
            }
            const auto& base = record->ItemBase;
            const std::string frame = base ? frameName(base->namecolortype) : std::string(kEmptyFrame);
            // An item without a frame of its own shows the cell's default background where the
            // frames lie, as over a cleared cell.
            if (!AssetManager::getme()->getTexture(frame)) setFrame(cell, kEmptyFrame);
            // The cell does not go through ClearImage on this path, so the selection left from its
            // old item is removed here.
            cell.clearSelectImage();
            cell.setitem(record);
            setFrame(cell, frame);
            // Items that are not equipment get default marks, which are still written below so
            // that marks of the cell's previous item do not stay on.
            const auto marks = base && base->type == itemboxContainerPanel::ITEMTYPE_EQUIP
                                   ? StrongEqManager::Instance()->marksOf(record)
                                   : StrongEqManager::CellMarks{};
            cell.setStronger(marks.stronger);
            cell.setableDress(marks.cannotWear);
        }
        return;
    }
    const auto record = getstItem(key);
    if (!record || !record->location) return;
    const int index = record->location->btIndex;
    if (index < 0 || static_cast<size_t>(index) >= m_itemboxs_.size()) return;
    auto& cell = *m_itemboxs_[static_cast<size_t>(index)];
    setFrame(cell, kEmptyFrame);
    drawCell(cell, record);
}

void bag::emptyCell(int index) {
    // The index comes from a record's location, not from the grid, so it is checked before use.
    if (index < 0 || static_cast<size_t>(index) >= m_itemboxs_.size()) return;
    auto& cell = *m_itemboxs_[static_cast<size_t>(index)];
    cell.ClearImage();
    cell.setitem(nullptr);
    setFrame(cell, kEmptyFrame);
}

int bag::NowNullIndex() const {
    // Asks the cells, not the item map, so the answer is as current as the last drawing. Returns
    // -1 when each cell holds an item or the grid is not built.
    for (size_t i = 0; i < m_itemboxs_.size(); ++i)
        if (!m_itemboxs_[i]->hasItem()) return static_cast<int>(i);
    return -1;
}

int bag::NowSelectIndex(const std::string& key) const {
    for (size_t i = 0; i < m_itemboxs_.size(); ++i) {
        const auto& cell = m_itemboxs_[i];
        // hasItem is tested first because an empty cell has no record to take an id from.
        if (cell->hasItem() && cell->getStitem()->getItemId() == key) return static_cast<int>(i);
    }
    return -1;
}

void bag::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    // Reply 1 brings the shop's goods in the second field, 2 shows a message, and 3 plays the
    // arranging sound if boEfMusic is on. Other numbers do nothing.
    switch (rt::parseIntLenient(arr[0], 10)) {
    case 1:
        showBuyList(arr);
        break;
    case 2:
        tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", 32), 6);
        break;
    case 3:
        if (setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boEfMusic())
            AssetManager::getme()->PlayEffectSound("sound_sys_arrangebag", 0, std::nullopt, false);
        break;
    default:
        break;
    }
}

void bag::__onRefBag(rt::Event&) {
    auto m = std::make_shared<bagsystem::MsgDef::BagItemArrangeEncoder>();
    // This only sends the request; the map and the cells are not reordered here.
    m->send();
    m->Clear();
}

void bag::onClose() {
    lua::LuaScript::sendLuaPack("shuxingxitong_huoqukeshengji", "control`13", 1, false, false);
    const auto hud = control::getme();
    hud->ClosethisDialog(std::static_pointer_cast<K3Dialog>(shared_from_this()));
    // The main screen's buy-drug state ends with this window.
    if (hud->getBuyDrug()) hud->setBuyDrug(false);
}

void bag::setVisible(bool value) {
    K3Dialog::setVisible(value);
    // While the bag was hidden, fileCopy drew nothing, so the grid is rebuilt from the map each
    // time it is shown.
    if (value) Refresh("");
}

void bag::dispose() {
    // A second call returns here, so the neighbours are closed and the base class is disposed
    // once.
    if (isDisposed()) return;
    if (const auto sheet = getTouchSheet(kSheet)) {
        while (sheet->getContentNumChild() > 0) {
            // A removal that fails leaves the child count unchanged, so without this break the
            // loop would not end.
            if (!sheet->removeContentsChildAt(0, true)) break;
        }
    }
    m_itemboxs_.clear();
    // Uses instance() and tests it, as the main screen may already be gone at this point.
    if (const auto hud = control::instance())
        hud->removeEventListener(mall::GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &bag::onRefGolds));
    if (const auto r = questMsg::EquipRecoveryDialog::instance()) r->Close();
    if (const auto w = warehouseDialog::instance()) w->Close();
    // The base class goes last, since the steps above still look up the bag's own controls.
    K3Dialog::dispose();
}

// ---- the portable shop and the neighbour ----

void bag::placePair(double neighbourWidth, int& x, int& y) {
    x = truncInt(Kelb_Main::StageWidth * 0.5 - (width() + neighbourWidth + GAP) * 0.5);
    y = truncInt(Kelb_Main::StageHeight * 0.5 - height() * 0.5);
    getme()->setPosition(x, y);
}

void bag::__onSSClick(rt::Event&) {
    // The same button closes the shop when it is open.
    if (m_cShoppanel_ && m_cShoppanel_->visible()) {
        __onCloseshop(nullptr);
        return;
    }
    // The neighbours are hidden, not closed, so their instances remain for __onCloseshop to bring
    // back.
    if (const auto r = questMsg::EquipRecoveryDialog::instance(); r && r->isVisible()) r->setVisible(false);
    if (const auto w = warehouseDialog::instance(); w && w->isVisible()) w->setVisible(false);
    if (m_cShoppanel_) m_cShoppanel_->setVisible(true);
    lua::LuaScript::sendLuaPack("SuiShengShangDian", "", 1, false, false);
    int x = 0, y = 0;
    placePair(m_cShoppanel_ ? m_cShoppanel_->width() : 0, x, y);
}

void bag::__onCloseshop(rt::Event*) {
    if (m_cShoppanel_) m_cShoppanel_->setVisible(false);
    // The recovery window has precedence over the warehouse if both exist. With neither, the bag
    // stands alone and returns to the middle: a width of 600 on a stage of 1280 gives x = 340.
    if (const auto r = questMsg::EquipRecoveryDialog::instance()) {
        r->setVisible(true);
    } else if (const auto w = warehouseDialog::instance()) {
        w->setVisible(true);
    } else {
        getme()->setPosition(truncInt(Kelb_Main::StageWidth * 0.5 - width() * 0.5),
                             truncInt(Kelb_Main::StageHeight * 0.5 - height() * 0.5));
    }
}

// Fits the number of list rows to the goods and then fills them in order, reusing rows that are
// already there.
void bag::showBuyList(const std::vector<std::string>& args) {
    if (!m_cshoplistbox_) return;
    const std::string goods = args.size() > 1 ? args[1] : "";
    const std::vector<std::string> parts = rt::split(goods, ",");
    if (parts.empty()) {
        m_cshoplistbox_->Clear(true);
        return;
    }
    const int n = static_cast<int>(parts.size());
    const int rows = m_cshoplistbox_->comCount();
    if (n > rows) {
        // addBuyCom takes the number of rows to add, while removeBuyCom takes the number to keep.
        // For "12,15,18", one existing row leads to addBuyCom(2) and five lead to removeBuyCom(3).
        addBuyCom(n - rows);
    } else if (n < rows) {
        removeBuyCom(n);
    }
    for (int i = 0; i < n; ++i) {
        const auto row = std::dynamic_pointer_cast<shoppanel>(m_cshoplistbox_->getcom(i));
        const int id = rt::toInt32(rt::stringToNumber(parts[static_cast<size_t>(i)]));
        // An entry that does not give a positive id leaves its row as it is.
        if (row && id > 0) row->setItemID(id);
    }
}

void bag::addBuyCom(int count) {
    if (!m_cshoplistbox_) return;
    for (int i = 0; i < count; ++i) {
        if (const auto row = std::dynamic_pointer_cast<shoppanel>(m_cshoplistbox_->Addcom(std::nullopt))) row->setX(0);
    }
}

void bag::removeBuyCom(int count) {
    if (!m_cshoplistbox_) return;
    // Shrinks from the end down to count rows, so the rows that stay keep their order; a negative
    // count empties the list.
    while (m_cshoplistbox_->comCount() > std::max(count, 0)) {
        const auto row = m_cshoplistbox_->getcom(m_cshoplistbox_->comCount() - 1);
        if (!row) break;
        m_cshoplistbox_->Removecom(row);
        // The row is taken out of the list before it is disposed, so the list does not hold a
        // disposed row.
        row->dispose();
    }
}

int bag::getAllwidth() const {
    // The shop panel's width is included even while the panel is hidden.
    return truncInt(width() + (m_cShoppanel_ ? m_cShoppanel_->width() : 0));
}

void bag::openWarehouse() {
    auto m = std::make_shared<bagsystem::MsgDef::BagItemListDecoder>();
    // Asks the server for the items of the store container; the windows are placed without waiting
    // for the answer.
    m->SetValue("btPosition", itemboxContainerPanel::TYPE_STORE);
    m->send();
    m->Clear();
    const auto w = warehouseDialog::getme();
    int x = 0, y = 0;
    // Fills x and y, which the warehouse's position below is worked out from.
    placePair(w->width(), x, y);
    if (m_cShoppanel_) m_cShoppanel_->setVisible(false);
    w->setPosition(truncInt(x + width() + GAP), y);
    // Showing the bag also redraws its grid through setVisible.
    getme()->setVisible(true);
}

// Places the pair in the same way as openWarehouse, but sends no request.
void bag::EquipRecoverytoBag() {
    const auto r = questMsg::EquipRecoveryDialog::getme();
    int x = 0, y = 0;
    placePair(r->width(), x, y);
    if (m_cShoppanel_) m_cShoppanel_->setVisible(false);
    r->setPosition(truncInt(x + width() + GAP), y);
    getme()->setVisible(true);
}

namespace {

// The cells the server granted the role; the items go with the main player's data.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::bag capacity", [] {
        // Set directly rather than through setCapacity, so the three must agree: 6 columns by 15
        // rows are the 90 cells. Without this reset, the next session would start with the
        // previous role's capacity.
        bag::COUNT_W = 6;
        bag::COUNT_H = 15;
        bag::COUNT_MAX = 90;
    });

}  // namespace

}  // namespace ui

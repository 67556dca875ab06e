// The guild window's storage, red-packet, boss and bonfire pages.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Game.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TouchSheet.h"
#include "component/LabelFit.h"
#include "creatures/MainPlayer.h"
#include "rt/ByteArray.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "rt/Trail.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "ui/SheetChildren.h"
#include "ui/StrongEqManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/guild/MsgDef/stBeginDonateEquip.h"
#include "ui/guild/MsgDef/stGuildDonateItemLog.h"
#include "ui/guild/MsgDef/stViewGuildPackage.h"
#include "ui/guild/MsgDef/stWantGetGuildPackageItem.h"
#include "ui/guild/StructDef/stDonateLog.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildHBinfocell.h"
#include "ui/guild/guildlogcell.h"
#include "ui/guild/myguildTemData.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::guild {

using component::K3Button;
using component::K3Label;
using component::K3Panel;
using starling::events::Event;
using StructDefines::stItem;

namespace {

constexpr int kTab = 88;
// Prefix of the script-call arguments that name this window, with a number after it: the
// red-packet status call sends "guildDialog`1", the double drink "guildDialog`6,2".
constexpr const char* kRoute = "guildDialog`";
// The storage page.
constexpr int kDonationGrid = 136;
constexpr int kStorageGrid = 137;
constexpr int kGridsView = 121;
constexpr int kLogView = 89;
constexpr int kLogSheet = 95;
constexpr int kLogTemplate = 115;
constexpr int kLogFrame = 150;
constexpr int kAffordableOff = 132;
constexpr int kAffordableOn = 133;
constexpr int kJobOff = 134;
constexpr int kJobOn = 135;
constexpr int kLogLink = 258;
constexpr int kStoragePoints = 320;
// Distance between the left edges of neighbouring cells in the donation and storage grids. place()
// turns a running index into a position with these pitches and kGridColumns, so the two grids
// share one geometry.
constexpr int kCellPitchX = 102;
constexpr int kCellPitchY = 100;
constexpr int kGridColumns = 5;
constexpr int kDonationPlaces = 60;
constexpr int kStoragePlaces = 65;
constexpr int kLogRows = 20;
constexpr int kLogPitch = 61;
constexpr const char* kCellBackground = "guild_tex_h";
// The red-packet page.
constexpr int kRedPacketTab = 4;
constexpr int kRecords = 200;
constexpr int kRecordTemplate = 201;
constexpr int kAmount = 181;
constexpr int kCount = 180;
constexpr int kAmountOpener = 103;
constexpr int kCountOpener = 236;
constexpr int kDropDown = 405;
constexpr int kChoiceTemplate = 406;
constexpr int kChoiceLabel = 407;
constexpr int kChoices = 408;
constexpr int kGive = 182;
constexpr int kGrab = 188;
constexpr int kLeft = 185;
constexpr int kCountDown = 187;
constexpr int kRedPacketDescription = 242;
constexpr int kRedPacketCover = 418;
constexpr int kChoicePitch = 42;
// 24 hours in milliseconds. The count-down runs from a packet's time to the end of this span.
constexpr double kWindowMs = 86'400'000;
// The boss and bonfire pages.
constexpr int kBossButton = 282;
constexpr int kBossText = 351;
constexpr int kBossPicture = 276;
constexpr int kBossAnimation = 409;
constexpr int kDrops = 354;
constexpr double kDropPitchX = 105.5;
constexpr double kDropPitchY = 95;
constexpr int kFireTerritory = 266;
constexpr int kDoubleDrink = 273;
constexpr int kFireText = 272;
constexpr int kFirePicture = 264;
constexpr uint32_t kEnabledColour = 0xFFFFCC;
constexpr uint32_t kDisabledColour = 0x999999;

// Fetches the player anew on every call, so no reference to it is kept in the window between
// events.
creatures::MainPlayer& me() { return rt::deref(Game::_mainPlayer()); }

std::string text(std::string_view section, int n) { return starling::utils::BdfManager::globalText(section, n); }

void call(const std::string& name, const std::string& args) { lua::LuaScript::sendLuaPack(name, args, 1, false, false); }

int intOf(const std::string& s) { return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Lenient); }

// Piece i read as an int; a piece the answer lacks reads 0.
int pieceInt(const std::vector<std::string>& pieces, size_t i) { return i < pieces.size() ? intOf(pieces[i]) : 0; }

bool listHas(const std::vector<std::string>& list, const std::string& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Posts 3 and 2 count alike here. showGuildBoss and onBossButton both ask this, so the button's
// text and what a tap sends follow the same rule.
bool officer() {
    const int post = me().m_nGuildMaster;
    return post == 3 || post == 2;
}

// Removes and disposes the widgets a panel holds, not its own background.
void clearWidgets(K3Panel& panel) {
    // The widgets are gathered first and removed afterwards: removing while counting through the
    // children would shift the indices and skip some. The shared pointers also keep each widget
    // alive between removeChild and dispose.
    std::vector<std::shared_ptr<starling::display::DisplayObject>> widgets;
    for (int i = 0; i < panel.numChildren(); ++i)
        if (const auto c = panel.getChildAt(i); std::dynamic_pointer_cast<component::K3Component>(c)) widgets.push_back(c);
    for (const auto& w : widgets) {
        panel.removeChild(w);
        w->dispose();
    }
}

// Fills rows from the left, five to a row, k counted from 0. For k = 7 the column is 2 and the row
// 1, which gives x = 204 and y = 100.
void place(starling::display::DisplayObject& o, int k) {
    o.setPosition((k % kGridColumns) * kCellPitchX, (k / kGridColumns) * kCellPitchY);
}


// The better and cannot-wear marks of equipment.
void markEquipment(item::itembox& cell, const std::shared_ptr<stItem>& item) {
    // The item itself must not be null, which both callers ensure; one without a table row, or
    // that is no equipment, gets no mark. Marks are only switched on here, so a reused cell relies
    // on poolGrid having blanked it.
    if (!item->ItemBase || item->ItemBase->type != item::itemboxContainerPanel::ITEMTYPE_EQUIP) return;
    const auto& strong = StrongEqManager::Instance();
    const int wear = strong->testWearingEq(item);
    if (wear == 0) cell.setStronger(true);
    if (wear == 3 || wear == 4) cell.setableDress(true);
    if (strong->testWearingLvl(item) == 2) cell.setableDress(true);
}


// What showMybaglst offers for donation. The lower wear level is included and the upper one is
// not: 60 and 89 pass, 90 does not. Subtypes from EQUIP_DOULI to EQUIP_ZHANGU, both ends included,
// are refused.
bool donatable(const stItem& item) {
    const auto& base = item.ItemBase;
    if (!base || base->type != item::itemboxContainerPanel::ITEMTYPE_EQUIP) return false;
    if (base->wearlvl < 60 || base->wearlvl >= 90) return false;
    return base->subtype < stItem::EQUIP_DOULI || base->subtype > stItem::EQUIP_ZHANGU;
}

// The 8 id bytes of a tip event's data, rewound; none when the event carries no id.
std::shared_ptr<rt::ByteArray> idOf(const rt::Event& e) {
    // The array returned is the one the event carries, not a copy, so rewinding it moves the
    // position for every other holder too. Data of another kind, or fewer than 8 bytes, gives
    // null, and the tip handlers then send nothing.
    if (!e.data.isObject()) return nullptr;
    const rt::Value id = e.data.get("64id");
    if (!id.isBytes()) return nullptr;
    const auto& bytes = id.asBytes();
    if (!bytes || bytes->length() < 8) return nullptr;
    bytes->setPosition(0);
    return bytes;
}

}  // namespace

// ---- the storage page ----

void guildDialog::poolGrid(component::K3TouchSheet& sheet) {
    // Both grids feed the same two pools, so a cell that showed a bag item may next show a storage
    // item. Children that are neither cells nor panels are not kept.
    for (const auto& child : takeSheetChildren(sheet)) {
        if (auto cell = std::dynamic_pointer_cast<item::itembox>(child)) {
            // Blank, its marks off.
            cell->ClearImage();
            m_cellPool.push_back(std::move(cell));
        } else if (auto slot = std::dynamic_pointer_cast<K3Panel>(child)) {
            m_slotPool.push_back(std::move(slot));
        }
    }
    // Runs after the loop, when the pools already own the widgets that will be used again.
    sheet.Clear(true);
}

// Takes a cell from the pool before making a new one. The caller owns the numbering: k must be the
// next free place, since nothing here checks whether another cell already stands there.
void guildDialog::addItemCell(component::K3TouchSheet& sheet, int k, const std::shared_ptr<stItem>& item, bool opera,
                              int tips) {
    std::shared_ptr<item::itembox> cell;
    if (!m_cellPool.empty()) {
        cell = std::move(m_cellPool.back());
        m_cellPool.pop_back();
    } else {
        cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
        cell->setBgImage(kCellBackground, "1", false);
    }
    cell->setitem(item);
    // Both settings are written on every use because a pooled cell may come from the other grid:
    // the donation grid passes true and 1, the storage grid false and 0.
    cell->isShowOpera = opera;
    cell->guidlsptips = tips;
    markEquipment(*cell, item);
    place(*cell, k);
    sheet.addChild(cell);
}

// The counterpart of addItemCell for places without an item. Size and background are set when a
// slot is made; a pooled one only needs its new position.
void guildDialog::addEmptySlot(component::K3TouchSheet& sheet, int k) {
    std::shared_ptr<K3Panel> slot;
    if (!m_slotPool.empty()) {
        slot = std::move(m_slotPool.back());
        m_slotPool.pop_back();
    } else {
        slot = std::make_shared<K3Panel>();
        slot->setSize(item::itembox::kCellSize, item::itembox::kCellSize);
        slot->setBgImage(kCellBackground, "1", false);
    }
    place(*slot, k);
    sheet.addChild(slot);
}

void guildDialog::addtipsevent() {
    addEventListener(kTipsEvent1, rt::fn(this, &guildDialog::onTipsGuild1));
    addEventListener(kTipsEvent2, rt::fn(this, &guildDialog::onTipsGuild2));
}

void guildDialog::initGuildStorage() {
    for (int id : {kAffordableOff, kAffordableOn, kJobOff, kJobOn})
        if (auto p = getPanel(id)) p->addEventListener(Event::TOUCH, rt::fn(this, &guildDialog::onStorageFilter));
    // The "off" panels start hidden because isCanBuy and ismyJob start true. Panels and flags have
    // to agree from the start, as onStorageFilter ignores a tap that would not change its flag.
    for (int id : {kAffordableOff, kJobOff})
        if (auto p = getPanel(id)) p->setVisible(false);
    if (auto link = getLabel(kLogLink)) {
        link->addEventListener(Event::TRIGGERED, rt::fn(this, &guildDialog::onLogLink));
        link->setHtmlText("<u>" + text("system", 124) + "</u>");
    }
    if (auto points = getLabel(kStoragePoints)) {
        points->setHAlign("left");
        points->setAutoSize("horizontal");
        points->setText(std::to_string(me().m_GuildJF));
    }
}

// Shows the bag at once but the storage as 60 empty places until the server's listing comes. The
// count guildbagVp stays 0 meanwhile, and the first part of the listing pools these places again
// before it adds items.
void guildDialog::showStorageTab() {
    showMybaglst();
    if (const auto sheet = getTouchSheet(kStorageGrid)) {
        poolGrid(*sheet);
        guildbagVp = 0;
        for (int k = 0; k < kDonationPlaces; ++k) addEmptySlot(*sheet, k);
    }
    onGetGuildPackLst();
    if (auto p = getPanel(kGridsView)) p->setVisible(true);
    if (auto p = getPanel(kLogView)) p->setVisible(false);
}

void guildDialog::onStorageTab(rt::Event&) {
    // Returns from the log to the grids. With the grids already visible it does nothing, and it
    // asks the server for nothing, so the grids appear as they were left.
    const auto grids = getPanel(kGridsView);
    if (!grids || grids->visible()) return;
    grids->setVisible(true);
    if (auto p = getPanel(kLogView)) p->setVisible(false);
}

void guildDialog::onLogLink(rt::Event&) {
    if (auto p = getPanel(kLogView)) p->setVisible(true);
    if (auto p = getPanel(kGridsView)) p->setVisible(false);
    // The log is asked for on each opening; its rows are replaced when setGuildLog gets the
    // answer, and until then the former ones stay.
    onGetGuildBagLog();
    if (auto p = getPanel(kLogFrame)) p->setBgImage("", "", false);
}

void guildDialog::onStorageFilter(rt::Event& e) {
    const auto panel = e.currentTargetAs<K3Panel>();
    const auto* te = dynamic_cast<starling::events::TouchEvent*>(&e);
    // A touch event is raised for other phases as well; acting on the ended phase alone makes one
    // tap count once.
    const auto t = te && panel ? te->getTouch(panel.get(), starling::events::TouchPhase::ENDED) : nullptr;
    if (!t) return;
    const int id = panel->ID();
    const bool affordable = id == kAffordableOff || id == kAffordableOn;
    // Tapping the panel of the "off" state switches the filter on, and the other way round. A tap
    // on 132 sets isCanBuy to true, shows 133 and hides 132.
    const bool on = id == kAffordableOff || id == kJobOff;
    bool& flag = affordable ? isCanBuy : ismyJob;
    if (flag == on) return;
    flag = on;
    if (auto p = getPanel(affordable ? kAffordableOn : kJobOn)) p->setVisible(on);
    if (auto p = getPanel(affordable ? kAffordableOff : kJobOff)) p->setVisible(!on);
    // Items a filter rejects are not kept anywhere, so a changed filter needs the whole listing
    // again; setGuildPackLst applies the new flags when it arrives.
    onGetGuildPackLst();
}

void guildDialog::onGetGuildPackLst() {
    rt::trail::note(kTrail, "onGetGuildPackLst");
    MsgDef::stViewGuildPackage m;
    m.SetValue("dwStoreId", 0);
    m.send();
    m.Clear();
}

void guildDialog::onGetGuildBagLog() {
    MsgDef::stGuildDonateItemLog m;
    m.send();
    m.Clear();
}

void guildDialog::onGetbeginEquip(const std::shared_ptr<rt::ByteArray>& id, int store) {
    if (!id) return;
    // Rewound here too, as the method is public and a caller other than onTipsGuild2 may hand over
    // an array that has been read.
    id->setPosition(0);
    MsgDef::stBeginDonateEquip m;
    m.SetValue("i64ItemId", rt::Value(id));
    m.SetValue("dwStoreId", store);
    m.send();
    m.Clear();
}

void guildDialog::onWantGetGuildPackItem(const std::shared_ptr<rt::ByteArray>& id) {
    if (!id) return;
    id->setPosition(0);
    MsgDef::stWantGetGuildPackageItem m;
    m.SetValue("i64ItemId", rt::Value(id));
    m.send();
    m.Clear();
}

void guildDialog::onTipsGuild1(rt::Event& e) {
    if (m_bHaveExchange) return;
    const auto id = idOf(e);
    if (!id) return;
    onWantGetGuildPackItem(id);
    // Set after the request has gone out, so an event without a usable id does not block the next
    // one. Further take events are ignored until setHaveExchange(false) is called.
    m_bHaveExchange = true;
}

void guildDialog::onTipsGuild2(rt::Event& e) {
    if (m_bHaveDonate) return;
    const auto id = idOf(e);
    if (!id) return;
    onGetbeginEquip(id, 0);
    // The same lock for donating, held separately: a waiting donation does not stop a taking.
    // setHaveDonate(false) opens it again.
    m_bHaveDonate = true;
}

void guildDialog::showMybaglst() {
    rt::trail::note(kTrail, "showMybaglst");
    const auto sheet = getTouchSheet(kDonationGrid);
    if (!sheet) return;
    // The grid is rebuilt from the whole bag each time. Donatable items are packed without gaps
    // from place 0, and more than 60 of them simply go on below, with no empty place added.
    poolGrid(*sheet);
    int k = 0;
    for (const auto& item : bag::m_cAllItemMap->items())
        if (item && donatable(*item)) addItemCell(*sheet, k++, item, true, 1);
    for (; k < kDonationPlaces; ++k) addEmptySlot(*sheet, k);
}

void guildDialog::setGuildPackLst(const std::vector<std::shared_ptr<stItem>>& items, int mode) {
    if (rt::trail::listening(kTrail))
        rt::trail::note(kTrail, "setGuildPackLst(" + std::to_string(items.size()) + "," + std::to_string(mode) + ")");
    const auto sheet = getTouchSheet(kStorageGrid);
    if (!sheet) return;
    // Only a first or sole part empties the grid. Parts 1 and 2 go on from guildbagVp, which is
    // why that count is a member and not a local: it must survive from one answer to the next.
    if (mode == 0 || mode == 3) {
        poolGrid(*sheet);
        guildbagVp = 0;
    }
    const int job = me().nJob();
    const auto points = static_cast<int64_t>(me().m_GuildJF);
    for (const auto& item : items) {
        if (!item) continue;
        const auto& base = item->ItemBase;
        // A filter needs the item's row: an item the table does not know passes none.
        if (ismyJob && (!base || base->job != job)) continue;
        if (isCanBuy && (!base || base->devotevalue > points)) continue;
        addItemCell(*sheet, guildbagVp++, item, false, 0);
    }
    if (mode == 2 || mode == 3) {
        // Adds one empty place before it tests, so a listing that ends on a full row gets a whole
        // empty row. With 7 items it fills places 7 to 9 and the loop below goes on to 65; with 70
        // items it fills 70 to 74 and the loop below adds none.
        do {
            addEmptySlot(*sheet, guildbagVp++);
        } while (guildbagVp % kGridColumns != 0);
        while (guildbagVp < kStoragePlaces) addEmptySlot(*sheet, guildbagVp++);
    }
}

void guildDialog::setGuildLog(const std::vector<std::shared_ptr<StructDef::stDonateLog>>& logs) {
    if (rt::trail::listening(kTrail)) rt::trail::note(kTrail, "setGuildLog(" + std::to_string(logs.size()) + ")");
    const auto sheet = getTouchSheet(kLogSheet);
    const auto tpl = getPanel(kLogTemplate);
    if (!sheet || !tpl) return;
    sheet->Clear(true);
    loglst = std::make_shared<K3Panel>();
    // With 25 entries this is 5, so entries 5 to 24 are shown. Testing the size first matters
    // because the subtraction is unsigned and would wrap for a shorter log.
    const size_t first = logs.size() > kLogRows ? logs.size() - kLogRows : 0;
    for (size_t i = first; i < logs.size(); ++i) {
        auto row = std::make_shared<guildlogcell>();
        row->clone(tpl);
        row->setinfo(logs[i], static_cast<int>(i % 2));
        // Counted from the first shown entry, so the rows start at the top whatever was skipped:
        // entry 7 of 25 stands at y = 122. The 0 or 1 given to setinfo follows the entry's own
        // index instead.
        row->setPosition(0, static_cast<double>(kLogPitch * (i - first)));
        loglst->addChild(row);
    }
    sheet->addChild(loglst);
}

// ---- the red-packet page ----

void guildDialog::initGuildRedPacket() {
    // A second run would add every listener again, and one tap on the give button would then send
    // several calls.
    if (mboInitRedPacket) return;
    mboInitRedPacket = true;
    if (auto b = getButton(kRedPacketDescription)) b->addActionListener(rt::fn(this, &guildDialog::onShowDescription));
    if (auto list = getListBox(kRecords)) {
        list->setTemplateClass<guildHBinfocell>(getPanel(kRecordTemplate));
        list->setRowHeight(32);
    }
    if (auto b = getButton(kGive)) b->addActionListener(rt::fn(this, &guildDialog::onGiveRedPacket));
    if (auto b = getButton(kGrab)) b->addActionListener(rt::fn(this, &guildDialog::onGrabRedPacket));
    if (auto p = getPanel(kAmountOpener)) p->addEventListener(Event::TRIGGERED, rt::fn(this, &guildDialog::onAmountChoices));
    if (auto p = getPanel(kCountOpener)) p->addEventListener(Event::TRIGGERED, rt::fn(this, &guildDialog::onCountChoices));
    // The labels' data holds the 1-based number of the choice, not its text. Starting at 1 makes
    // the give button send the first amount and first count when the player has chosen nothing.
    for (int id : {kCount, kAmount})
        if (auto l = getLabel(id)) l->data = rt::Value(1);
    if (auto p = getPanel(kDropDown)) p->setVisible(false);
    for (int id : {kCount, kAmount, kLeft, kCountDown})
        if (auto l = getLabel(id)) {
            l->setHAlign("left");
            l->setAutoSize("horizontal");
        }
    // An untouchable object is passed over in hit testing, so taps reach what lies beneath it.
    if (auto p = getPanel(kRedPacketCover)) p->setTouchable(false);
    // The choices: amounts joined by "+", a "#", the counts joined by "+"; a missing part is no
    // list (its drop-down stays hidden).
    redbagdata = std::make_unique<RedBagData>();
    const std::string choices = text("guildredbag", 0);
    if (!choices.empty()) {
        const auto parts = rt::split(choices, "#");
        redbagdata->arr0 = rt::split(parts[0], "+");
        if (parts.size() > 1) redbagdata->arr1 = rt::split(parts[1], "+");
    }
    // The count-down's clock: every turn, bound weakly, idle off the tab.
    const auto stage = starling::core::Starling::current();
    if (stage && !m_redPacketClock) {
        m_redPacketClock = rt::fn(this, &guildDialog::onupdata);
        stage->addStageEnterFrameListener(m_redPacketClock, 0, -1);
    }
}

void guildDialog::onRedPacketShortcut(rt::Event&) {
    // Does the page's work itself after selecting the tab: the status is asked for, and the
    // records already in the cache are drawn without waiting for the answer. The chosen member is
    // forgotten as well.
    if (auto tab = getTab(kTab)) tab->setSelectIndex(kRedPacketTab, false);
    hideMemberSelected();
    cur_guildMembername.clear();
    cur_guildMemberPower = 0;
    askRedPacketStatus({});
    showinfohbInfos();
    setdescription(10);
}

// The pieces are not read; the question is the same whichever way it is reached.
// showRedPacketStatus reads the answer.
void guildDialog::askRedPacketStatus(const std::vector<std::string>&) {
    call("hanghuihongbao_dakai", std::string(kRoute) + "1");
}

void guildDialog::onAmountChoices(rt::Event&) { showHBList(true, 170, 74); }

void guildDialog::onCountChoices(rt::Event&) { showHBList(false, 170, 124); }

void guildDialog::showHBList(bool amounts, double x, double y) {
    const auto dropDown = getPanel(kDropDown);
    const auto box = getPanel(kChoices);
    const auto tpl = getPanel(kChoiceTemplate);
    if (!dropDown || !box || !tpl) return;
    // Both openers share one drop-down. While it is open, a tap on either only closes it; changing
    // from amounts to counts therefore takes two taps.
    if (dropDown->visible()) {
        dropDown->setVisible(false);
        return;
    }
    dropDown->setVisible(true);
    clearWidgets(*box);
    dropDown->setPosition(x, y);
    // onChoice looks at this flag, not at the row, to decide which label gets the value, so it
    // must match the list that is on show.
    m_choosingAmount = amounts;
    const std::vector<std::string>* list = nullptr;
    if (redbagdata) list = amounts ? &redbagdata->arr0 : &redbagdata->arr1;
    if (!list || list->empty()) {
        dropDown->setVisible(false);
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        auto row = std::make_shared<K3Panel>();
        row->clone(tpl);
        auto data = rt::DynamicObject::make();
        data->set("value", rt::Value((*list)[i]));
        // 1-based, as the give call expects it. The third row carries 3 and stands at y = 84.
        data->set("index", rt::Value(static_cast<int>(i + 1)));
        row->data = rt::Value(data);
        row->addEventListener(Event::TRIGGERED, rt::fn(this, &guildDialog::onChoice));
        row->setPosition(0, static_cast<double>(i * kChoicePitch));
        if (auto l = row->getLabel(kChoiceLabel)) {
            l->setHAlign("left");
            l->setText((*list)[i]);
        }
        box->addChild(row);
    }
}

void guildDialog::onChoice(rt::Event& e) {
    const auto row = e.currentTargetAs<K3Panel>();
    if (!row || !row->data.isObject()) return;
    if (auto p = getPanel(kDropDown)) p->setVisible(false);
    if (auto l = getLabel(m_choosingAmount ? kAmount : kCount)) {
        l->setText(row->data.get("value").toString());
        l->data = row->data.get("index");
    }
}

void guildDialog::onGiveRedPacket(rt::Event&) {
    const auto amount = getLabel(kAmount);
    const auto count = getLabel(kCount);
    if (!amount || !count) return;
    // Sends the numbers of the choices, not their texts: the third amount with the first count
    // goes out as "3,1".
    call("HangHuiGuanLi_QiFu", std::to_string(amount->data.toInt()) + "," + std::to_string(count->data.toInt()));
}

void guildDialog::onGrabRedPacket(rt::Event&) { call("hongbao_lingqu", ""); }

// From piece 1 on, odd pieces list the player's own packets and even ones all packets. A packet is
// compared as the text "key=time", so both kinds must use the same form. What is open and not
// owned gives the number in label 185.
void guildDialog::showRedPacketStatus(const std::vector<std::string>& pieces) {
    std::vector<std::string> owned;
    std::vector<std::string> all;
    std::vector<std::string> open;
    int openCount = 0;
    int ownedCount = 0;
    // A fresh array replaces the former one. The records that showinfohbInfos draws are in
    // another, myguildHBGetinfos, which this answer does not change.
    myguildTemData::myguildHBinfos = std::make_shared<rt::Array>();
    for (size_t i = 1; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        if (piece.empty()) continue;
        if (i % 2 == 1) {
            const auto parts = rt::split(piece, "+");
            ownedCount = static_cast<int>(parts.size());
            owned.insert(owned.end(), parts.begin(), parts.end());
            continue;
        }
        for (const auto& entry : rt::split(piece, ":")) {
            const auto kv = rt::split(entry, "=");
            // An entry without its values names no packet.
            if (kv.size() < 2) continue;
            // An entry "5=100+|200+3" names two packets, "5=100" and "5=200". Both go into the
            // full list, but only the second is open, since the part after the first one's "+" is
            // empty. A value with no "+" at all counts as open.
            for (const auto& value : rt::split(kv[1], "|")) {
                const auto vp = rt::split(value, "+");
                const std::string packet = kv[0] + "=" + vp[0];
                all.push_back(packet);
                if (vp.size() < 2 || vp[1] != "") open.push_back(packet);
            }
        }
        for (const auto& packet : open)
            if (!listHas(owned, packet)) ++openCount;
    }
    if (auto l = getLabel(kLeft)) l->setText(openCount < 1 ? "0" : std::to_string(openCount));
    // Cleared first, so a time from an earlier answer cannot keep the count-down going. At 0,
    // showtime computes no remaining time.
    myguildTemData::mycangetHBtime = 0;
    if (openCount == ownedCount) return;
    for (const auto& packet : all) {
        if (listHas(owned, packet)) continue;
        // The text after "=" is the packet's time in seconds: "5=200" gives 200. The latest time
        // among packets the player does not own wins.
        const double t = rt::parseFloat(packet.substr(packet.find('=') + 1));
        // A time that is no number is passed over.
        if (std::isnan(t)) continue;
        myguildTemData::mycangetHBtime = std::max(myguildTemData::mycangetHBtime, t);
    }
    showtime();
    showinfohbInfos();
}

// 3725 seconds give "01:02:05". Hours are not reduced to days, so 100 hours or more take three
// digits. The seconds must not be negative.
std::string guildDialog::formatTime(int seconds) {
    const auto two = [](int v) {
        std::string s = std::to_string(v);
        return s.size() < 2 ? "0" + s : s;
    };
    return two(seconds / 3600) + ":" + two((seconds % 3600) / 60) + ":" + two(seconds % 60);
}

void guildDialog::onupdata() { showtime(); }

void guildDialog::showtime() {
    const auto tab = getTab(kTab);
    if (!tab || tab->selectindex() != kRedPacketTab) return;
    const auto label = getLabel(kCountDown);
    if (!label) return;
    if (myguildTemData::mycangetHBtime > 0) {
        // The time is in seconds and the clock in milliseconds, hence the factor. A packet one
        // hour old leaves 82,800,000 ms, shown as "23:00:00". Once nothing is left, the label
        // keeps its last text unless the check below resets it.
        const double left = kWindowMs - (rt::wallClockMs() - myguildTemData::mycangetHBtime * 1000);
        if (left > 0) {
            // A time far in the future could give more seconds than an int holds, and converting
            // such a double is undefined; the limit prevents that.
            const double s = std::min(std::floor(left / 1000), static_cast<double>(std::numeric_limits<int>::max()));
            label->setText(formatTime(static_cast<int>(s)));
        }
    }
    // Comes last so that it overrides the computed time: with no packet left to grab the label
    // reads zero, whatever time is stored.
    if (const auto l = getLabel(kLeft); l && l->text() == "0") label->setText("00:00:00");
}

void guildDialog::showinfohbInfos() {
    rt::trail::note(kTrail, "showinfohbInfos");
    const auto list = getListBox(kRecords);
    if (!list) return;
    const auto& records = myguildTemData::myguildHBGetinfos;
    const int n = records ? static_cast<int>(records->length()) : 0;
    if (n == 0) {
        list->Clear(true);
        return;
    }
    // Existing rows are reused and only the difference is added or removed. If a row cannot be
    // made, the count would not grow and the loop would not end, so the method gives up and leaves
    // the rows as they are.
    while (list->comCount() < n)
        if (!list->Addcom()) return;
    while (list->comCount() > n) {
        const auto last = list->getcom(list->comCount() - 1);
        list->Removecom(last);
        if (last) last->dispose();
    }
    for (int i = 0; i < n; ++i)
        if (const auto row = std::dynamic_pointer_cast<guildHBinfocell>(list->getcom(i)))
            row->setinfo(records->get(static_cast<uint32_t>(i)));
}

// ---- the boss and bonfire pages ----

namespace {

// The width stays as laid out, while wrapping and vertical sizing let the label grow downwards
// with its text. A missing label is passed over.
void explanation(const std::shared_ptr<K3Label>& l, const std::string& html) {
    if (!l) return;
    l->setHVAlign("topleft");
    l->setWordWrap(true);
    l->setAutoSize("vertical");
    l->setHtmlText(html);
}

}  // namespace

void guildDialog::initGuildBoss() {
    if (auto b = getButton(kBossButton)) b->addActionListener(rt::fn(this, &guildDialog::onBossButton));
    explanation(getLabel(kBossText), text("guild", 8));
    const auto picture = getPanel(kBossPicture);
    if (picture && picture->parent()) component::centreIn(*picture, picture->parent()->width());
    if (auto a = getAnimation(kBossAnimation)) {
        a->setTouchable(false);
        // Size is read before scaling, because a display object's width and height include its
        // scale. Half of the growth is then taken off the position to keep the centre: at a width
        // of 100 the animation moves 15 to the left.
        const double w = a->width();
        const double h = a->height();
        a->setScale(1.3);
        a->setPosition(a->x() + (w - w * 1.3) / 2, a->y() + (h - h * 1.3) / 2);
    }
    if (picture) {
        m_cBossOp = std::make_shared<starling::display::Image>();
        // Index 0 puts the picture behind the panel's other children. The image is added empty,
        // and loadJpgOp gives it the texture.
        picture->addChildAt(m_cBossOp, 0);
        loadJpgOp(m_cBossOp, "guild_op1", kPictureFolder);
    }
}

void guildDialog::showBossTab() {
    const auto entries = rt::split(text("guildbosslst", 1), "+");
    // Level 2 uses entry 0 and level 5 entry 3; levels below 2 also use entry 0, as a negative
    // number would turn into a huge index. A level beyond the last entry leaves the drops as they
    // are.
    const size_t at = static_cast<size_t>(std::max(myguildTemData::myguildlvl - 2, 0));
    if (at < entries.size()) initBossFall(rt::split(entries[at], "="));
    call("huanghuiboss_mianbandakai", "");
}

void guildDialog::initBossFall(const std::vector<std::string>& list) {
    const auto grid = getPanel(kDrops);
    if (list.size() < 2 || !grid) return;
    clearWidgets(*grid);
    for (size_t i = 1; i < list.size(); ++i) {
        auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        cell->isShowOpera = false;
        cell->setBaseItiemMsg(intOf(list[i]));
        // The list's first element is the key, so item i takes place i - 1. The fifth item has k =
        // 4 and stands in column 1 of row 1.
        const auto k = static_cast<int>(i - 1);
        cell->setX((k % FALL_ROW_MAX) * (item::itembox::ITEM_WIDTH + FALL_H_GAP));
        cell->setY((k / FALL_ROW_MAX) * (item::itembox::ITEM_HEIGHT + FALL_V_GAP));
        grid->addChild(cell);
    }
}

void guildDialog::showGuildBoss(const std::vector<std::string>& pieces) {
    const int summons = pieceInt(pieces, 3);
    const int boss = pieceInt(pieces, 4);
    const bool master = officer();
    const int label = master && boss <= 0 ? 133 : 222;
    // With pieces 3 and 4 reading 2 and 0, posts 2 and 3 see text 133 on an active button, while
    // other members see text 222 on an inactive one. With a boss present everyone gets text 222,
    // active.
    const bool enabled = boss > 0 || (master && summons > 0);
    // Kept for onBossButton, which runs later without the pieces and must choose the call that
    // suits the text shown.
    m_bHaveBoss = boss > 0;
    if (auto b = getButton(kBossButton)) {
        b->setText(text("system", label));
        b->setTouchable(enabled);
        b->setTextColor(enabled ? kEnabledColour : kDisabledColour);
    }
}

void guildDialog::onBossButton(rt::Event&) {
    // Summons only when an officer taps and no boss was reported; in every other case the tap
    // enters the territory.
    call(officer() && !m_bHaveBoss ? "hanghuiboss_zhaohuan" : "hanghuizhudi_enter", "");
}

void guildDialog::initGuildFire() {
    if (auto b = getButton(kFireTerritory)) b->addActionListener(rt::fn(this, &guildDialog::onEnterTerritory));
    if (auto b = getButton(kDoubleDrink)) b->addActionListener(rt::fn(this, &guildDialog::onDoubleDrink));
    explanation(getLabel(kFireText), text("guild", 4));
    const auto picture = getPanel(kFirePicture);
    if (picture && picture->parent()) component::centreIn(*picture, picture->parent()->width());
    if (picture) {
        m_cFireOp = std::make_shared<starling::display::Image>();
        picture->addChildAt(m_cFireOp, 0);
        loadJpgOp(m_cFireOp, "guild_op2", kPictureFolder);
    }
}

void guildDialog::showFireState(const std::vector<std::string>& pieces) {
    m_fireState1 = pieceInt(pieces, 1);
    // State 2 makes onDoubleDrink show a message instead of asking. An answer too short to hold
    // the piece reads 0, which lets the question appear.
    m_doubuleFireState = pieceInt(pieces, 2);
}

void guildDialog::onDoubleDrink(rt::Event&) {
    if (m_doubuleFireState == 2) {
        ui::tipmsg::setServerGlobalStringMsg(text("guild", 6), 6, nullptr);
        return;
    }
    // Nothing is sent from here directly: the drink call is in the callback handed to the dialog.
    alertdialogmanager::setAlertDialog(nullptr, text("system", 132), text("system", 8),
                                       rt::fn(this, [] { call("hanghui_drinkwine", std::string(kRoute) + "6,2"); }),
                                       text("system", 9));
}

}  // namespace ui::guild

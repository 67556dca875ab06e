/*
 * Runs the forge window: an equipment list beside four tabs for strengthening, strength transfer,
 * soul infusion and soul recycling. setItembaseMsg hands an item to the tab named by m_nType; the
 * tab's button sends a script request and keeps an item id in m_dwI64ID; OnScriptMsg takes the
 * answer, finds the item again by that id and redraws the tab. The strengthening controls are
 * wired in LoadokInit, those of the other tabs in onTabCreated, so code that can run earlier has
 * to cope with missing controls.
 */
#include "ui/forging/forgingDialog.h"

#include <algorithm>

#include "Game.h"
#include "StructDefines/stItemBase.h"
#include "StructDefines/stItemEffect.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/LabelFit.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "network/FieldName.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/text/TextField.h"
#include "starling/text/TextFormat.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::forging {

using starling::events::Event;
using starling::utils::BdfManager;
using StructDefines::stItem;
using strengthenMsg::lvstrengstruct;
using strengthenMsg::strengthenItemStruct;
using C = item::itemboxContainerPanel;

namespace {

constexpr const char* kValueColor = "#74e60e";

std::string text(const char* section, int n) { return BdfManager::globalText(section, n); }

// A missing field reads as 0, so an empty reply gets kind 0, for which OnScriptMsg has no case.
int field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? starling::utils::ReplyFields::read32(f[i], starling::utils::ReplyFields::Rule::Leading) : 0; }

// Without a loaded table the result is a static default row. Callers can therefore read costs and
// rates without a check, and setProp can keep the row's address.
const lvstrengstruct& strengthRow(int job, int part, int level) {
    static const lvstrengstruct none;
    const auto& t = strengthenItemStruct::m_cForStruct;
    return t ? t->getstruct(job, part, level) : none;
}

const lvstrengstruct& soulRow(int job, int part, int level) {
    static const lvstrengstruct none;
    const auto& t = strengthenItemStruct::m_cSoulStruct;
    return t ? t->getstruct(job, part, level) : none;
}

// The worn and carried equipment of the list: 60 cells, 28 in the worn view, type 10.
EquipList::Shape listShape() {
    // wornFilter stays empty, so in the worn view a cell's index is its equipment slot.
    EquipList::Shape s;
    s.cells = 60;
    s.columns = 4;
    s.stepX = item::itembox::ITEM_WIDTH + forgingDialog::ITEM_H_GAP;
    s.stepY = item::itembox::ITEM_HEIGHT + forgingDialog::ITEM_V_GAP;
    s.top = forgingDialog::ITEM_V_GAP;
    s.wornCells = forgingDialog::HERO_COUNT;
    s.skippedSlot = stItem::EQUIP_WING;
    s.background = "forging_itemiconMc5";
    s.cellType = C::TYPE_FORGING;
    return s;
}

// A property text's label: laid out from its top left, sized to its text.
void propertyLabel(component::K3Label& l) {
    l.setHVAlign("topleft");
    l.setAutoSize("bothDirections");
    l.m_TextField()->format().setLeading(4);
}

// A soul bar back at 0 of the highest count.
void emptyBar(component::K3ProgressBar* bar) {
    // A bar is null until the page of its tab has been wired.
    if (!bar) return;
    bar->setMaxValue(forgingDialog::kMaxLevel);
    bar->setValue(0);
}

// The digit right after forgingDialog in args matches the OnScriptMsg case for the answer: 1
// strengthening, 3 transfer, 4 infusion, 5 recycling, 6 the request of onAddKong, 7 the soul
// amount. A new request needs its own digit and case.
void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

}  // namespace

// The item cells are made with the window, before the layout's controls are fetched, so the clear
// and place methods can use them without a null check. Wiring later adds them to their panels.
forgingDialog::forgingDialog()
    : SingletonDialog("forging", kFromLayout),
      m_cList(listShape()),
      m_cEquipItembox(std::make_shared<item::itembox>(C::TYPE_RAPE)),
      m_czhuLItembox(std::make_shared<item::itembox>(C::TYPE_FORGING)),
      m_cshouLItembox(std::make_shared<item::itembox>(C::TYPE_FORGING)),
      m_cZyItembox1(std::make_shared<item::itembox>(C::TYPE_RAPE)),
      m_cZyItembox2(std::make_shared<item::itembox>(C::TYPE_RAPE)),
      m_cZyItembox3(std::make_shared<item::itembox>(C::TYPE_RAPE)) {
    m_cEquipItembox->isShowTip = false;
}

std::shared_ptr<forgingDialog> forgingDialog::self() {
    return std::static_pointer_cast<forgingDialog>(shared_from_this());
}

// A control that is not there is passed over, which lets the clear methods run before a tab's page
// has been created.
void forgingDialog::show(int id, bool shown) const {
    if (auto c = getComponent(id)) c->setVisible(shown);
}

// ---- building ----

void forgingDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    // The controls of tabs 1 to 3 are wired when the tab reports their page as created; the
    // selection handler switches what an item is used for.
    if (auto tab = getTab(kTab)) {
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &forgingDialog::onTabCreated));
        tab->addEventListener(Event::TABSELECTED, rt::fn(this, &forgingDialog::onTabSelected));
    }
    if (auto b = getButton(kDescBtn)) b->addEventListener(Event::TRIGGERED, rt::fn(this, &forgingDialog::onDescription));
    // The window itself listens for presses so that one elsewhere hides the description;
    // onHideDescription leaves out the button that toggles it.
    addEventListener(Event::TRIGGERED, rt::fn(this, &forgingDialog::onHideDescription));
    if (auto sheet = getTouchSheet(kList)) {
        sheet->setStyle(2);
        sheet->setM_isCross(false);
        m_cList.build(sheet);
    }
    for (int id : {kWornBtn, kBagBtn})
        if (auto b = getTabButton(id)) b->addEventListener(Event::TRIGGERED, rt::fn(this, &forgingDialog::onListView));
    // The list cells and the press handler are in place by now, so this press opens the window on
    // the worn view.
    if (auto worn = getTabButton(kWornBtn)) worn->onClick();
    // The strengthening tab's controls belong to the window.
    if (auto box = getCheckbox(kUseMoney))
        box->addEventListener(Event::TRIGGERED, rt::fn(this, &forgingDialog::__onSelectUseMoney));
    if (auto b = getButton(kStrengthenBtn)) {
        b->setRecordID(25);
        b->addActionListener(rt::fn(this, &forgingDialog::onIntensify));
    }
    if (auto p = getPanel(kCellPanel)) p->addChild(m_cEquipItembox);
    m_cEhlabelL = getLabel(kLabelL);
    m_cEhlabelR = getLabel(kLabelR);
    for (const auto& l : {m_cEhlabelL, m_cEhlabelR})
        if (l) propertyLabel(*l);
    // Entry k stands for star k + 1, so kStars has to be in star order. Stars absent from the
    // layout make the array shorter, which setStarAnimation checks.
    m_cStarArr.clear();
    for (int id : kStars)
        if (auto p = getPanel(id)) m_cStarArr.push_back(p);
    // Starts the first tab empty. This comes after the labels and stars are fetched, because the
    // clearing writes to them.
    changePanel(0);
    setMaxStarValue(0);
    m_cAnimat = getAnimation(kResult);
    m_cStarAnimat = getAnimation(kStarFlash);
    // Both effects play once per start and stay hidden until their first use.
    for (const auto& a : {m_cAnimat, m_cStarAnimat}) {
        if (!a) continue;
        a->setVisible(false);
        a->playOnce(true);
    }
    for (int id : {2, 3, 4, 5, kWornBtn, kBagBtn}) {
        if (auto b = getTabButton(id)) {
            // Ids 2 to 5 are the tab buttons and the rest are the two list buttons; their captions
            // need different offsets.
            const bool tab = id <= 5;
            b->setTextFieldXY(tab ? 6 : 0, tab ? 0 : 5);
            b->readjustSize(true);
        }
    }
    static const starling::utils::K3Filter::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    for (int id : {73, 74, 153, 154, 59, 61, 135, 133, 134, 145, 147, 76, 77, 62, 65, 63, 67, 158, 79, 91, 81, 90, 116,
                   118, 100, 102, 106, 108, 125})
        if (auto l = getLabel(id)) l->setNativeFilter(glow);
    for (const auto& box : {m_cZyItembox1, m_cZyItembox2, m_cZyItembox3}) box->isShowOpera = false;
    showmoney();
}

// Wires a page once it exists and puts the item cells made in the constructor into it. An event
// that carries no page is ignored.
void forgingDialog::onTabCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::K3Panel>(e.data.sharedObject());
    if (!page) return;
    switch (page->tabidx()) {
    case 1:
        wireTransferTab();
        break;
    case 2:
        wireSoulTab();
        break;
    case 3:
        wireRecycleTab();
        break;
    default:
        // The strengthening controls belong to the window.
        break;
    }
}

// m_nType has to be set here, since setItembaseMsg goes by it both for a new item and for the
// redraw after an answer. The tab entered starts without an item, so the list's highlight goes
// too.
void forgingDialog::onTabSelected(rt::Event&) {
    show(kDescPanel, false);
    const auto tab = getTab(kTab);
    m_nType = tab ? tab->selectindex() : 0;
    changePanel(m_nType);
    m_cList.clearItembox();
}

// Forgets the item of the last request and empties the tab being entered. The two soul tabs also
// ask for the soul amount, which arrives later through showSoulAmount.
void forgingDialog::changePanel(int tab) {
    m_dwI64ID.clear();
    switch (tab) {
    case 0:
        ClearStreng();
        setdescription(0);
        break;
    case 1:
        ClearzyStreng();
        setdescription(1);
        break;
    case 2:
        ClearSoul();
        askSoulAmount();
        setdescription(2);
        break;
    case 3:
        ClearsouSoul();
        setdescription(3);
        askSoulAmount();
        break;
    default:
        break;
    }
}

void forgingDialog::onListView(rt::Event& e) {
    const auto* pressed = dynamic_cast<const component::K3Component*>(e.targetPtr());
    if (!pressed) return;
    // Each view starts from emptied cells.
    const auto worn = getTabButton(kWornBtn);
    const auto carried = getTabButton(kBagBtn);
    const auto sheet = getTouchSheet(kList);
    // The two buttons exclude each other by hand: the pressed one is set selected and the other
    // cleared. The sheet is refreshed after the cells change, because the views differ in how many
    // cells they hold.
    if (pressed->ID() == kWornBtn) {
        m_cList.showWorn();
        if (sheet) sheet->freshLocal();
        if (carried) carried->setSelected(false);
        if (worn) worn->setSelected(true);
    } else if (pressed->ID() == kBagBtn) {
        m_cList.showBag();
        if (sheet) sheet->freshLocal();
        if (worn) worn->setSelected(false);
        if (carried) carried->setSelected(true);
    }
    // Comes last, since refilling replaces what the cells showed; the highlighted item gets its
    // frame back if the new view holds it.
    m_cList.showSelectedItem();
}

// ---- the description ----

void forgingDialog::setdescription(int tab) {
    const auto label = getLabel(kDescLabel);
    if (!label) return;
    label->setHVAlign("topleft");
    label->setAutoSize(starling::text::AutoSize::VERTICAL);
    label->setWordWrap(true);
    label->setHtmlText(text("uidescript", tab));
    // The panel takes the text's height plus the label's top margin twice: a label at y 10 with
    // text 200 high gives 220.
    if (auto panel = getPanel(kDescPanel)) panel->setHeight(label->y() * 2 + label->gettextBounds().height);
}

void forgingDialog::onDescription(rt::Event&) {
    if (auto panel = getPanel(kDescPanel)) panel->setVisible(!panel->visible());
}

// A press on the description button also reaches this handler. Without the two checks, which
// compare the button with the event's target and the touch's target, the panel that onDescription
// has just opened would be hidden again at once.
void forgingDialog::onHideDescription(rt::Event& e) {
    const auto btn = getButton(kDescBtn);
    const auto* desc = btn ? static_cast<rt::Object*>(btn.get()) : nullptr;
    if (desc && e.targetPtr() == desc) return;
    if (const auto touch = e.data.instanceAs<starling::events::Touch>())
        if (desc && touch->target().get() == desc) return;
    show(kDescPanel, false);
}

// ---- items ----

std::shared_ptr<stItem> forgingDialog::findEquip(const std::string& id) {
    // The bag comes first; the worn equipment is asked only when the bag has no such item.
    if (auto it = bag::getstItem(id)) return it;
    return character::characterDialog::getstItem(id);
}

// Puts an item into the current tab; the reply handlers also call it to redraw the item they
// looked up, and a null result of that search is ignored. The highlight at the end is reached only
// when the tab took the item, so a refused one leaves the list as it was.
void forgingDialog::setItembaseMsg(const std::shared_ptr<stItem>& item) {
    if (!item) return;
    const int soulMaximum = item->ItemBase ? item->ItemBase->m_nInjectsoul : 0;
    switch (m_nType) {
    case 0:
        m_cEquipItembox->setitem(item);
        setStrengMsg(*item);
        break;
    case 1:
        if (!placeTransfer(item)) return;
        break;
    case 2:
    case 3: {
        // Only equipment that can hold soul goes in.
        const bool infusion = m_nType == 2;
        // An item whose soul maximum is 0 is refused before the cell changes, with message 98 for
        // infusion and 99 for recycling.
        if (soulMaximum <= 0) {
            tipmsg::setServerGlobalStringMsg(text("system", infusion ? 98 : 99), 6, nullptr);
            return;
        }
        (infusion ? m_czhuLItembox : m_cshouLItembox)->setitem(item);
        if (infusion) {
            setEnterSoulMsg(*item);
        } else {
            setshouSoulMsg(*item);
        }
        show(infusion ? kSoulInfo : kRecycleInfo, true);
        break;
    }
    default:
        return;
    }
    m_cList.setItemboxSelect(*item);
}

void forgingDialog::RefeqItem_single(stItem& item) {
    // The list gets the shared record found by id in the bag or the worn equipment, not the
    // reference passed in.
    if (auto it = findEquip(item.getItemId())) m_cList.RefeqItem_single(it);
}

void forgingDialog::RefbagItem_single(stItem& item) {
    if (auto it = findEquip(item.getItemId())) m_cList.RefbagItem_single(it);
}

// ---- replies ----

void forgingDialog::OnScriptMsg(const std::vector<std::string>& args) {
    // A reply is a text such as 1+2, with the kind in field 0 and the result in field 1; this one
    // is a failed strengthening.
    const std::vector<std::string> f = args.empty() ? std::vector<std::string>{} : rt::split(args[0], "+");
    const int result = field(f, 1);
    switch (field(f, 0)) {
    case 1: {
        startAnimation(result, 1);
        // Result 0 leaves the item as shown. Otherwise it is looked up again so that the tab shows
        // its present level, and on result 1 the star of that level flashes.
        if (result == 0) break;
        const auto it = findEquip(m_dwI64ID);
        setItembaseMsg(it);
        if (result == 1 && it) setStarAnimation(it->btStrengCount);
        playResultSound(result == 1);
        if (m_cEquipItembox->hasItem()) testshows(*m_cEquipItembox->getStitem());
        break;
    }
    // These two kinds play no effect of their own; the item is only drawn again.
    case 2:
    case 6:
        if (result != 0) setItembaseMsg(findEquip(m_dwI64ID));
        break;
    case 3:
        onTransferReply(f);
        break;
    case 4:
    case 5:
        onSoulReply(field(f, 0), result);
        break;
    case 7:
        showSoulAmount(result);
        break;
    default:
        break;
    }
    // Shown again whatever the kind, as the request may have cost something.
    showmoney();
}

void forgingDialog::playResultSound(bool success) {
    const auto& settings = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    // Nothing plays without settings or with effect sounds switched off.
    if (!settings || !settings->boEfMusic()) return;
    starling::utils::AssetManager::getme()->PlayEffectSound(success ? "sound_sys_startsuccess" : "sound_sys_startfail",
                                                            0, std::nullopt, false);
}

void forgingDialog::startAnimation(int result, int kind) {
    struct Play {
        int kind, result;
        const char* image;
        const char* frames;
        int x, y;
    };
    static constexpr const char* kTen = "1,2,3,4,5,6,7,8,9,10";
    static constexpr Play kPlays[] = {
        {1, 1, "forging_suc", kTen, 95, 225},    {1, 2, "forging_sb", "1,2,3,4,5,6,7,8", 100, 260},
        {3, 1, "forging3_suc", kTen, 90, 272},   {4, 1, "forging1_suc", kTen, 98, 272},
        {5, 1, "forging2_suc", kTen, 92, 272},
    };
    if (!m_cAnimat) return;
    // A pair that is not in the table plays nothing. Kind 1 has pictures for results 1 and 2, the
    // other kinds for 1 alone, so a failed infusion (kind 4, result 2) is heard through
    // playResultSound but shows no picture.
    for (const Play& p : kPlays) {
        if (p.kind != kind || p.result != result) continue;
        m_cAnimat->setBgImage(p.image, p.frames, false);
        m_cAnimat->setPosition(p.x, p.y);
        m_cAnimat->setVisible(true);
        m_cAnimat->start();
        return;
    }
}

void forgingDialog::showmoney() {
    const auto l = getLabel(kMoney);
    if (!l) return;
    const auto& p = Game::mainPlayer();
    // Without a player both amounts read 0.
    l->setText(std::to_string(p ? p->m_dwMoney() : 0));
    if (auto b = getLabel(kBindMoney)) b->setText(std::to_string(p ? p->m_dwBindMoney() : 0));
}

int64_t forgingDialog::gold() {
    const auto& p = Game::mainPlayer();
    // Free and bound gold count together, added in 64 bits so that the sum does not wrap at 32.
    // The money method leaves the bound part out.
    return p ? int64_t{p->m_dwGold()} + p->m_dwBindGold() : 0;
}

int64_t forgingDialog::money() {
    const auto& p = Game::mainPlayer();
    return p ? int64_t{p->m_dwMoney()} : 0;
}

void forgingDialog::adjustPropLabel(component::K3Label& label) {
    // Sizes the label to its text and then centres it: text 120 wide in a parent 200 wide starts
    // at x 40. It has to run after the text is set, since the bounds come from that text.
    const auto bounds = label.gettextBounds();
    label.setSize(int(bounds.width), int(bounds.height));
    if (const auto* parent = label.parent())
        label.setPosition(int((parent->width() - bounds.width) * 0.5), int((parent->height() - bounds.height) * 0.5));
}

// ---- the strengthening tab ----

std::string forgingDialog::setProp(stItem& item, int strengLevel, int soulLevel) {
    // Builds the property text for the levels passed in, not for the item's own, which lets
    // callers show the next level beside the present one.
    const auto& base = item.ItemBase;
    if (!base) return {};
    // For this subtype the text comes wholly from the strength and soul tables, so with both
    // levels below 1 there is nothing to show.
    if (base->subtype == stItem::EQUIP_SOUL) {
        if (strengLevel < 1 && soulLevel < 1) return {};
        return strengthenItemStruct::getAddProp(strengthRow(base->job, base->subtype, strengLevel),
                                                soulRow(base->job, base->subtype, soulLevel), "74e60e");
    }
    const auto& effect = item.ItemEffectBase;
    if (!effect) return {};
    // A null pointer tells addedRange that there is no bonus of that kind; at level 0 the tables
    // are not read.
    const lvstrengstruct* strong = strengLevel > 0 ? &strengthRow(base->job, base->subtype, strengLevel) : nullptr;
    const lvstrengstruct* soul = soulLevel > 0 ? &soulRow(base->job, base->subtype, soulLevel) : nullptr;
    std::string out;
    int shown = 0;
    for (int i = 1; i <= 22 && shown < MAX_SHOW_COUNT; ++i) {
        const int min = effect->getminvalue(i), max = effect->getmaxvalue(i);
        // A property is listed when either of its bounds is at least 1. The loop stops once
        // MAX_SHOW_COUNT of them are listed, so later ones drop out.
        if (!(min >= 1 || max >= 1)) continue;
        ++shown;
        out += "<font color='#ffffcc'>" + text("itemshowpanel", i + 10);
        // Properties 1 to 5 are printed as ranges, and in this text they alone include the bonuses
        // of the levels.
        if (i <= 5) {
            const auto [tMin, tMax] = strengthenMsg::addedRange(i, min, max, strong, soul);
            out += std::string(" <font color='") + kValueColor + "'>" + std::to_string(tMin) + " - " +
                   std::to_string(tMax) + "</font><br>";
        } else if (max > 0) {
            // Properties 6, 7, 8 and 13 are printed as they stand. The others are held as
            // hundredths of a percent, so 250 becomes 2.50%.
            const bool plain = i == 6 || i == 7 || i == 8 || i == 13;
            out += std::string(" <font color='") + kValueColor + "'>" +
                   (plain ? std::to_string(max) : rt::toFixed(max / 100.0, 2) + "%") + "</font><br>";
        }
    }
    return out;
}

void forgingDialog::setStrengMsg(stItem& item) {
    const auto& base = item.ItemBase;
    if (!base) return;
    const int level = item.btStrengCount;
    // The right label, the costs and the odds belong to the next level, the left label to the
    // present one. At kMaxLevel the next level is the present one, so no row beyond the highest is
    // asked for.
    const int next = std::min(level + 1, kMaxLevel);
    if (m_cEhlabelL) {
        m_cEhlabelL->setHtmlText(setProp(item, level, item.btSoulCount));
        adjustPropLabel(*m_cEhlabelL);
    }
    if (m_cEhlabelR) {
        m_cEhlabelR->setHtmlText(setProp(item, next, item.btSoulCount));
        adjustPropLabel(*m_cEhlabelR);
    }
    const auto& row = strengthRow(base->job, base->subtype, next);
    setLabelTre(kCost, row.getneedgold(), row.getneedgold() < gold());
    const std::string price = std::string(row.getperfacemoney() <= money() ? "<font color='#ffcc00'>"
                                                                           : "<font color='#ff3300'>") +
                              std::to_string(row.getperfacemoney()) + "</font>";
    if (auto l = getLabel(kPrice)) l->setHtmlText(starling::utils::sprintf(text("system", 233), price));
    const auto box = getCheckbox(kUseMoney);
    // Paying with money makes the odds 100, so that choice is offered only while the row's own
    // rate is below 100.
    setIntensifyOdds(box && box->selected() ? 100 : row.getsuccess());
    const bool option = row.getsuccess() < 100;
    if (box) box->setVisible(option);
    show(kPrice, option);
    setStarValue(level);
    // Locked stars are left out of the row: a maximum of 12 with 2 locked shows 10.
    setMaxStarValue(base->m_nMaxstrengcount - item.btStrengKongCount0);
    // Comes last, because for an item at its cap it overwrites the cost set above.
    testshows(item);
}

void forgingDialog::setMaxStarValue(int n) {
    for (size_t k = 0; k < m_cStarArr.size(); ++k) m_cStarArr[k]->setVisible(int(k) < n);
    const auto row = getPanel(kStarRow);
    const auto cell = getPanel(kCellPanel);
    if (!row || !cell) return;
    // A row of 4 stars takes 4 widths and 3 gaps, and is then centred on the item cell.
    row->setWidth(n * STAR_WIDTH + (n - 1) * STAR_GAP);
    row->setX(cell->x() + (cell->width() - row->width()) * 0.5);
}

void forgingDialog::setStarValue(int n) {
    // Stars below the level get the lit picture, so level 3 lights entries 0 to 2.
    for (size_t k = 0; k < m_cStarArr.size(); ++k)
        m_cStarArr[k]->setBgImage(int(k) < n ? "forging_starm" : "forging_star", "1", false);
}

void forgingDialog::setStarAnimation(int n) {
    // Star n sits at index n - 1, so a level of 0 or one beyond the stars found has no star to
    // flash.
    if (n <= 0 || n > int(m_cStarArr.size()) || !m_cStarAnimat) return;
    const auto& star = m_cStarArr[size_t(n - 1)];
    m_cStarAnimat->setPosition(int(star->x() + (star->width() - m_cStarAnimat->width()) * 0.5 + 3),
                               int(star->y() + (star->height() - m_cStarAnimat->height()) * 0.5 + 3));
    m_cStarAnimat->setVisible(true);
    m_cStarAnimat->start();
}

void forgingDialog::setLabelTre(int labelId, int value, bool enough) {
    const auto l = getLabel(labelId);
    if (!l) return;
    l->setText(std::to_string(value));
    l->setTextColor(enough ? kYellow : kRed);
}

void forgingDialog::setIntensifyOdds(int n) {
    if (auto l = getLabel(kOdds)) l->setHtmlText(starling::utils::sprintf(text("system", 232), std::to_string(n)));
}

void forgingDialog::testshows(stItem& item) {
    const auto& base = item.ItemBase;
    if (!base) return;
    const int locked = item.btStrengKongCount0;
    // The cap is the maximum less the locked stars, which gives three states. With a maximum of 12
    // and 2 locked, level 9 is ordinary and level 10 switches the button to onAddKong; with none
    // locked, level 12 is shown as full.
    const bool atCap = item.btStrengCount == base->m_nMaxstrengcount - locked;
    if (atCap) {
        isaddstar(locked != 0, locked != 0 ? &item : nullptr);
    } else {
        isaddstar(false, nullptr);
    }
    show(kNextPart, !atCap);
    show(kFullPanel, false);
    // Puts back what a full item may have changed: its panel was centred and its caption and arrow
    // hidden.
    if (auto p = getPanel(kNowPart)) p->setX(0);
    show(kNowCaption, true);
    show(kArrow, true);
    if (atCap && locked == 0) {
        // A full item has no next level to compare, so the panel of the present one moves to the
        // middle and the cost reads 0.
        if (auto p = getPanel(kNowPart); p && p->parent()) component::centreIn(*p, p->parent()->width());
        show(kNowCaption, false);
        show(kArrow, false);
        show(kFullPanel, true);
        setLabelTre(kCost, 0, true);
    }
}

// Switches the strengthening button between its two uses. m_nIsNeedAdd carries the choice to
// onIntensify, which calls onAddKong while it is set.
void forgingDialog::isaddstar(bool flag, stItem* item) {
    const auto btn = getButton(kStrengthenBtn);
    const auto caption = getLabel(kCostCaption);
    if (!flag) {
        if (btn) btn->setText(text("btnText", 18));
        m_nIsNeedAdd = false;
        if (caption) caption->setText(text("system", 97));
        return;
    }
    m_nIsNeedAdd = true;
    if (btn) btn->setText(text("btnText", 19));
    if (!item || !item->ItemBase) return;
    const auto& row = strengthRow(item->ItemBase->job, item->ItemBase->subtype, item->btStrengCount);
    // The price is in gold below level 8 and in money from level 8 on; amount, colour check and
    // caption have to change together.
    if (item->btStrengCount < 8) {
        setLabelTre(kCost, row.getincreasegold(), row.getincreasegold() < gold());
        if (caption) caption->setText(text("system", 97));
    } else {
        setLabelTre(kCost, row.getincreasemoney(), row.getincreasemoney() < money());
        if (caption) caption->setText(text("system", 96));
    }
}

// Returns the tab to its look without an item. It also runs while the window is being built,
// through changePanel.
void forgingDialog::ClearStreng() {
    m_cEquipItembox->ClearImage();
    setMaxStarValue(0);
    if (m_cEhlabelL) m_cEhlabelL->setHtmlText("");
    if (m_cEhlabelR) m_cEhlabelR->setHtmlText("");
    show(kNextPart, false);
    if (auto l = getLabel(kCostCaption)) l->setText(text("system", 97));
    show(kFullPanel, false);
    setLabelTre(kCost, 0, true);
}

// Ticking the box shows odds of 100. Unticking goes back to the rate of the item's next level,
// with the same limit as in setStrengMsg, and hides the option if that rate is already 100.
void forgingDialog::__onSelectUseMoney(rt::Event&) {
    const auto box = getCheckbox(kUseMoney);
    if (!box) return;
    bool option = true;
    if (box->selected()) {
        setIntensifyOdds(100);
    } else if (m_cEquipItembox->hasItem()) {
        const auto& it = m_cEquipItembox->getStitem();
        if (it->ItemBase) {
            const auto& row = strengthRow(it->ItemBase->job, it->ItemBase->subtype,
                                          std::min(it->btStrengCount + 1, kMaxLevel));
            setIntensifyOdds(row.getsuccess());
            option = row.getsuccess() < 100;
        }
    } else {
        // Nothing to preview: the option and the odds stay as shown.
        return;
    }
    box->setVisible(option);
    show(kPrice, option);
}

void forgingDialog::onIntensify(rt::Event&) {
    if (!m_cEquipItembox->hasItem()) {
        tipmsg::setServerGlobalStringMsg(text("system", 101), 6, nullptr);
        return;
    }
    // Asked after the item check, so a press without an item does not use up the gap between
    // presses.
    if (!m_pressGap.press()) return;
    const auto& it = m_cEquipItembox->getStitem();
    // OnScriptMsg reads no item id from the answer, so the id is kept here for its search.
    m_dwI64ID = it->getItemId();
    if (m_nIsNeedAdd) {
        onAddKong();
        return;
    }
    const auto box = getCheckbox(kUseMoney);
    // The leading number carries the way of paying: 3 with the money option ticked, 2 without.
    send("zhuangbeiqianghua", std::string(box && box->selected() ? "3," : "2,") + it->getItemId2() + ",forgingDialog`1");
}

void forgingDialog::onAddKong() {
    if (!m_cEquipItembox->hasItem()) return;
    const auto& it = m_cEquipItembox->getStitem();
    m_dwI64ID = it->getItemId();
    send("qianghua_qingchushibai", "," + it->getItemId2() + ",forgingDialog`6");
}

// ---- the strength transfer tab ----

void forgingDialog::wireTransferTab() {
    if (auto b = getButton(kTransferBtn)) {
        b->setRecordID(26);
        b->addActionListener(rt::fn(this, &forgingDialog::onTransfer));
    }
    // Cell 3 holds the preview, cell 1 the source and cell 2 the target. They exist before this
    // page does, so they are only attached here.
    if (auto p = getPanel(kPreviewPanel)) p->addChild(m_cZyItembox3);
    m_cZyItembox1->setPosition(42, 41);
    if (auto p = getPanel(kSourcePanel)) p->addChild(m_cZyItembox1);
    m_cZyItembox2->setPosition(42, 41);
    if (auto p = getPanel(kTargetPanel)) p->addChild(m_cZyItembox2);
}

bool forgingDialog::fitsTarget(const stItem& source, const stItem& target) {
    const int maximum = target.ItemBase ? target.ItemBase->m_nMaxstrengcount : 0;
    // The locked stars count against the target's maximum, because they move along with the level.
    // For a target maximum of 12 and 2 locked stars, a source at level 10 fits and one at 11 does
    // not. A target without a base record has maximum 0.
    return source.btStrengCount <= maximum - source.btStrengKongCount0;
}

bool forgingDialog::placeTransfer(const std::shared_ptr<stItem>& item) {
    const auto refuse = [] {
        tipmsg::setServerGlobalStringMsg(text("system", 100), 6, nullptr);
        return false;
    };
    // The level decides the role: above 0 the item becomes the source, at 0 the target. If the
    // other cell is filled the pair has to fit, and a refusal returns before a cell has changed.
    if (item->btStrengCount > 0) {
        if (!m_cZyItembox2->hasItem()) {
            // Without a partner the old preview no longer stands for a pair.
            m_cZyItembox3->ClearImage();
        } else if (!fitsTarget(*item, *m_cZyItembox2->getStitem())) {
            return refuse();
        }
        m_cZyItembox1->setitem(item);
    } else {
        if (!m_cZyItembox1->hasItem()) {
            m_cZyItembox3->ClearImage();
        } else if (!fitsTarget(*m_cZyItembox1->getStitem(), *item)) {
            return refuse();
        }
        m_cZyItembox2->setitem(item);
    }
    if (!m_cZyItembox1->hasItem() || !m_cZyItembox2->hasItem()) return true;
    const auto& source = m_cZyItembox1->getStitem();
    const auto& target = m_cZyItembox2->getStitem();
    // Asks for the price of this pair. The closing 1 sets the request apart from the transfer
    // itself, which onTransfer sends with 2.
    send("zhuangbeiqianghuazhuanyi", "forgingDialog`3," + source->getItemId2() + "," + target->getItemId2() + ",1");
    // The preview is the cell's own copy: the bag's record stays as it is.
    auto preview = std::make_shared<stItem>();
    preview->cloneitem(*target);
    // The copy takes the source's levels twice, in its members and by field name, so that both
    // agree. The member btStrengKongCount0 goes with the field named btStrengKongCount.
    preview->btStrengCount = source->btStrengCount;
    preview->btStrengKongCount0 = source->btStrengKongCount0;
    static const network::FieldName kLevel("btStrengCount"), kLocked("btStrengKongCount");
    preview->SetValue(kLevel, rt::Value(std::to_string(source->btStrengCount)));
    preview->SetValue(kLocked, rt::Value(std::to_string(source->btStrengKongCount0)));
    m_cZyItembox3->setitem(preview);
    return true;
}

void forgingDialog::onTransfer(rt::Event&) {
    const bool source = m_cZyItembox1->hasItem(), target = m_cZyItembox2->hasItem();
    if (source && target) {
        send("zhuangbeiqianghuazhuanyi", "forgingDialog`3," + m_cZyItembox1->getStitem()->getItemId2() + "," +
                                             m_cZyItembox2->getStitem()->getItemId2() + ",2");
        // The ids have to be read before the cells are emptied, since the items are reached
        // through the cells.
        m_dwI64ID = m_cZyItembox2->getStitem()->getItemId();
        for (const auto& box : {m_cZyItembox1, m_cZyItembox2, m_cZyItembox3}) box->ClearImage();
        return;
    }
    // With both cells empty both messages appear.
    if (!source) tipmsg::setServerGlobalStringMsg(text("system", 102), 6, nullptr);
    if (!target) tipmsg::setServerGlobalStringMsg(text("system", 103), 6, nullptr);
}

void forgingDialog::onTransferReply(const std::vector<std::string>& f) {
    const int result = field(f, 1);
    // Result 2 plays the success picture of the transfer. Result 1 brings a price in the third
    // field, so a shorter answer is dropped.
    if (result == 2) {
        startAnimation(1, 3);
        return;
    }
    if (result != 1 || f.size() < 3) return;
    // The cost is the integer after the first "="; without one the quote is ignored, as it is
    // while the source cell is empty (the currency follows the source's level).
    const size_t eq = f[2].find('=');
    if (eq == std::string::npos) return;
    const std::string after = f[2].substr(eq + 1);
    // One sign at most may stand before the digits: 1500 and -5 pass, while --5, abc and a lone
    // sign are ignored and leave the price as shown.
    const size_t digit = after.find_first_not_of("+-");
    if (after.empty() || digit > 1 || digit >= after.size() || after[digit] < '0' || after[digit] > '9') return;
    if (!m_cZyItembox1->hasItem()) return;
    const int cost = rt::parseIntLenient(after, 10);
    // A source at level 8 pays in gold, one at level 9 in money; caption and balance follow the
    // same choice.
    const bool withMoney = m_cZyItembox1->getStitem()->btStrengCount >= 9;
    if (auto l = getLabel(kTransferCaption)) l->setText(text("system", withMoney ? 96 : 97));
    setLabelTre(kTransferCost, cost, (withMoney ? money() : gold()) > cost);
    playResultSound(true);
}

// Works whether or not the page has been wired: the cells belong to the window, and missing labels
// are passed over.
void forgingDialog::ClearzyStreng() {
    for (const auto& box : {m_cZyItembox1, m_cZyItembox2, m_cZyItembox3}) box->ClearImage();
    if (auto l = getLabel(kTransferCaption)) l->setText(text("system", 97));
    setLabelTre(kTransferCost, 0, true);
}

// ---- the soul infusion and recycle tabs ----

void forgingDialog::askSoulAmount() { send("zhuangbeizhuling", "3,0,forgingDialog`7"); }

void forgingDialog::wireSoulTab() {
    if (auto b = getButton(kSoulBtn)) {
        b->setRecordID(27);
        b->addActionListener(rt::fn(this, &forgingDialog::onSoul));
    }
    // The clip rectangle limits what is drawn of this panel to 1079 by 659.
    if (auto p = getPanel(kSoulClip)) p->setClipRect(starling::geom::Rectangle(0, 0, 1079, 659));
    if (auto p = getPanel(kSoulCellPanel)) p->addChild(m_czhuLItembox);
    m_cShlabelL = getLabel(kSoulLabelL);
    m_cShlabelR = getLabel(kSoulLabelR);
    for (const auto& l : {m_cShlabelL, m_cShlabelR})
        if (l) propertyLabel(*l);
    m_cEnterSoulBar = getProgressbar(kSoulBar);
    emptyBar(m_cEnterSoulBar.get());
    if (m_cEnterSoulBar) m_cEnterSoulBar->setShowtext(false);
    m_cHavesoullabel = getLabel(kHaveSoul);
    m_cNeedsoullabel = getLabel(kNeedSoul);
    // An amount received before this page was wired is waiting in m_nSoleNum. It can be shown only
    // now that the labels are fetched.
    showSoulAmount(m_nSoleNum);
    m_cMoveBtn = getButton(kMoveBtn);
    if (m_cMoveBtn) m_cMoveBtn->addActionListener(rt::fn(this, &forgingDialog::__onMove));
    m_cBuyPanel = getPanel(kBuyPanel);
    for (int id : {kBuyPrice1, kBuyPrice2}) {
        if (auto l = getLabel(id)) {
            l->setAutoSize(starling::text::AutoSize::HORIZONTAL);
            l->setHVAlign("topleft");
        }
    }
    if (auto p = getPanel(kBuyCover)) p->setTouchable(false);
    if (auto b = getButton(kChargeBtn)) b->addActionListener(rt::fn(this, &forgingDialog::onCharge));
    // Belongs in the wiring and not in a refresh, because a call adds cells and button handlers.
    showbuyItems();
    if (m_cMoveBtn) {
        m_cMoveBtn->setTextFieldXY(0, 4);
        m_cMoveBtn->readjustSize(true);
    }
    showmoney();
}

void forgingDialog::wireRecycleTab() {
    // showSoulAmount keeps the amount even while this label does not exist, so the page starts
    // with the last known figure.
    if (auto l = getLabel(kRecycleHave)) l->setText(std::to_string(m_nSoleNum));
    if (auto b = getButton(kRecycleBtn)) {
        b->setRecordID(31);
        b->addActionListener(rt::fn(this, &forgingDialog::onRecycle));
    }
    if (auto p = getPanel(kRecycleCellPanel)) p->addChild(m_cshouLItembox);
    m_cshouSoulBar = getProgressbar(kRecycleBar);
    emptyBar(m_cshouSoulBar.get());
    if (m_cshouSoulBar) m_cshouSoulBar->setShowtext(false);
    m_cRecoverysoullabel = getLabel(kRecoverySoul);
}

void forgingDialog::setEnterSoulMsg(stItem& item) {
    const auto& base = item.ItemBase;
    if (!base) return;
    const int soul = item.btSoulCount, maximum = base->m_nInjectsoul;
    // The right label and the soul needed both belong to this next level, limited to the highest
    // one as for strengthening.
    const int next = std::min(soul + 1, kMaxLevel);
    for (const auto& [label, count] : {std::pair{m_cShlabelL, soul}, std::pair{m_cShlabelR, next}}) {
        if (!label) continue;
        label->setHtmlText(setProp(item, item.btStrengCount, count));
        adjustPropLabel(*label);
    }
    if (m_cEnterSoulBar) {
        m_cEnterSoulBar->setMaxValue(maximum);
        m_cEnterSoulBar->setValue(soul);
    }
    if (auto l = getLabel(kSoulBarText)) l->setText(std::to_string(soul) + "/" + std::to_string(maximum));
    const int need = soulRow(base->job, base->subtype, next).getusesoul();
    if (m_cNeedsoullabel) m_cNeedsoullabel->setText(std::to_string(need));
    // The amount held is read back from the label that showSoulAmount fills; without the label it
    // counts as 0.
    const int held = m_cHavesoullabel ? rt::parseIntLenient(m_cHavesoullabel->text(), 10) : 0;
    setLabelTre(kHaveSoul, held, need < held);
    // At the item's own maximum the next-level part and the arrow go, and the present part is
    // centred: 180 wide in a parent of 400 starts at 110. The need is set to 0 after the table's
    // figure was written, so it replaces that figure.
    const bool full = soul == maximum;
    show(kSoulFull, full);
    show(kSoulNext, !full);
    show(kSoulArrow, !full);
    if (auto p = getPanel(kSoulNow)) p->setX(full && p->parent() ? (p->parent()->width() - p->width()) * 0.5 : 0);
    if (full && m_cNeedsoullabel) m_cNeedsoullabel->setText("0");
}

void forgingDialog::setshouSoulMsg(stItem& item) {
    const auto& base = item.ItemBase;
    if (!base) return;
    const int soul = item.btSoulCount, maximum = base->m_nInjectsoul;
    if (m_cshouSoulBar) {
        m_cshouSoulBar->setMaxValue(maximum);
        m_cshouSoulBar->setValue(soul);
    }
    if (auto l = getLabel(kRecycleBarText)) l->setText(std::to_string(soul) + "/" + std::to_string(maximum));
    // Recycling goes by the row of the present level, not the next. At level 0 there is nothing to
    // give back and no row is read.
    if (m_cRecoverysoullabel)
        m_cRecoverysoullabel->setText(
            std::to_string(soul == 0 ? 0 : soulRow(base->job, base->subtype, soul).getrecoverysoul()));
}

void forgingDialog::onSoul(rt::Event&) {
    if (!m_czhuLItembox->hasItem()) {
        tipmsg::setServerGlobalStringMsg(text("system", 104), 6, nullptr);
        return;
    }
    // As in onIntensify, the item is checked first, so that an empty press does not count.
    if (!m_pressGap.press()) return;
    const auto& it = m_czhuLItembox->getStitem();
    send("zhuangbeizhuling", "2," + it->getItemId2() + ",forgingDialog`4");
    m_dwI64ID = it->getItemId();
}

void forgingDialog::onRecycle(rt::Event&) {
    if (!m_cshouLItembox->hasItem()) {
        tipmsg::setServerGlobalStringMsg(text("system", 105), 6, nullptr);
        return;
    }
    const auto& it = m_cshouLItembox->getStitem();
    send("zhulinghuishou", "2," + it->getItemId2() + ",forgingDialog`5");
    // Kept for onSoulReply, which finds the item by this id.
    m_dwI64ID = it->getItemId();
}

void forgingDialog::onSoulReply(int reply, int result) {
    // Reply 4 belongs to infusion, and 5, the other kind passed in, to recycling. Both redraw the
    // item unless the result is 0 and ask for the soul amount again whatever the result; a sound
    // is played for infusion only.
    if (reply == 4) {
        startAnimation(result, 4);
        if (result != 0) {
            setItembaseMsg(findEquip(m_dwI64ID));
            playResultSound(result == 1);
        }
        askSoulAmount();
        return;
    }
    if (result != 0) setItembaseMsg(findEquip(m_dwI64ID));
    askSoulAmount();
    startAnimation(result, 5);
}

void forgingDialog::showSoulAmount(int amount) {
    // Stored first and without a condition, so that a soul page wired later can start with it.
    m_nSoleNum = amount;
    if (m_cHavesoullabel) m_cHavesoullabel->setText(std::to_string(amount));
    if (auto l = getLabel(kRecycleHave)) l->setText(std::to_string(amount));
    // The need is read back from its label, so a new amount gets the right colour without the item
    // being chosen again.
    if (m_cNeedsoullabel)
        setLabelTre(kHaveSoul, m_nSoleNum, rt::parseIntLenient(m_cNeedsoullabel->text(), 10) < m_nSoleNum);
}

// The amount held stays on show, as it does not depend on the item. The bar and the labels may
// still be null here.
void forgingDialog::ClearSoul() {
    m_czhuLItembox->ClearImage();
    emptyBar(m_cEnterSoulBar.get());
    show(kSoulInfo, false);
    show(kSoulFull, false);
    if (m_cShlabelL) m_cShlabelL->setHtmlText("");
    if (m_cShlabelR) m_cShlabelR->setHtmlText("");
    if (m_cNeedsoullabel) m_cNeedsoullabel->setText("0");
}

void forgingDialog::ClearsouSoul() {
    m_cshouLItembox->ClearImage();
    emptyBar(m_cshouSoulBar.get());
    show(kRecycleInfo, false);
    if (m_cRecoverysoullabel) m_cRecoverysoullabel->setText("0");
}

// ---- the quick-buy panel ----

void forgingDialog::showbuyItems() {
    // Ties an item id to the labels and the panel that show it, so both materials run through the
    // same loop.
    struct Material {
        int item, nameLabel, priceLabel, cellPanel;
    };
    static constexpr Material kMaterials[] = {{kMaterial1, kBuyName1, kBuyPrice1, kBuyCell1},
                                              {kMaterial2, kBuyName2, kBuyPrice2, kBuyCell2}};
    for (const Material& m : kMaterials) {
        const rt::Value found =
            mall::MallAllDatas::getItemLst(rt::Value::newArray({rt::Value(static_cast<uint32_t>(m.item))}));
        found.asArray()->forEach([&](uint32_t, const rt::Value& entry) {
            // The name and its colour come from the item table, the price from the mall entry. An
            // id without a table record leaves the name label as it is, but its cell and price are
            // still filled.
            if (const auto base = mydb_gamecfg::mydb_item_base_map_get(m.item)) {
                if (auto l = getLabel(m.nameLabel)) {
                    l->setAutoSize(starling::text::AutoSize::HORIZONTAL);
                    l->setText(base->name);
                    l->setTextColor(base->namecolor);
                }
            }
            auto cell = std::make_shared<item::itembox>(C::TYPE_RAPE);
            cell->isShowOpera = false;
            cell->setItemIdandCount(static_cast<int>(entry.get("dwItemid").toUint()), 1);
            if (auto p = getPanel(m.cellPanel)) p->addChild(cell);
            m_buyCells.push_back(cell);
            if (auto l = getLabel(m.priceLabel)) l->setText(std::to_string(entry.get("dwPrices").toUint()));
        });
    }
    for (int id : {kBuyBtn1, kBuyBtn2})
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &forgingDialog::__onBuyitem));
    showmoney();
}

void forgingDialog::__onBuyitem(rt::Event& e) {
    const auto* pressed = dynamic_cast<const component::K3Component*>(e.targetPtr());
    // Both buttons share this handler; a source other than the first button sends the second
    // request.
    send(pressed && pressed->ID() == kBuyBtn1 ? "goumai_sys,681" : "goumai_sys,691", "");
    showmoney();
}

void forgingDialog::__onMove(rt::Event&) {
    // A press sends the button and the panel to the other of their two positions over the same
    // time, so they travel together. The flag flips at once, so a press during the slide turns
    // both around.
    if (m_isBuyShow) {
        if (m_cMoveBtn) m_cMoveBtn->moveto(kMoveBtnX, kMoveBtnOutY, kSlideMs);
        if (m_cBuyPanel) m_cBuyPanel->moveto(kBuyPanelX, kBuyPanelInY, kSlideMs);
    } else {
        if (m_cMoveBtn) m_cMoveBtn->moveto(kMoveBtnX, kMoveBtnInY, kSlideMs);
        if (m_cBuyPanel) m_cBuyPanel->moveto(kBuyPanelX, kBuyPanelOutY, kSlideMs);
    }
    m_isBuyShow = !m_isBuyShow;
}

void forgingDialog::onCharge(rt::Event&) {
    const auto hud = control::getme();
    const auto window = self();
    // The handle in window keeps this object alive while it closes itself. Both locals are
    // captured by reference, so guardedOpen has to run the function before it returns.
    hud->guardedOpen([&hud, &window] {
        hud->ClosethisDialog(window);
        lua::LuaScript::script("opendialog`ChongZhiDialog");
    });
}

// ---- closing ----

void forgingDialog::onClose() {
    // The item detail panel is separate from this window and would stay on the screen, so it is
    // hidden first.
    if (const auto detail = item::itemshowpanel::instance(); detail && detail->isVisible()) detail->setVisible(false);
    control::getme()->ClosethisDialog(self());
}

void forgingDialog::dispose() {
    m_cStarArr.clear();
    // The list goes before the window's controls: it disposes the cells it holds aside and lets go
    // of the sheet.
    m_cList.dispose();
    K3Dialog::dispose();
    // A cell whose page was never wired has no parent to dispose it, so it is done here; one
    // already disposed together with its page is passed over.
    for (const auto& box : {m_cEquipItembox, m_czhuLItembox, m_cshouLItembox, m_cZyItembox1, m_cZyItembox2, m_cZyItembox3})
        if (box && !box->isDisposed()) box->dispose();
    m_buyCells.clear();
}

}  // namespace ui::forging

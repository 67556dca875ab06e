// The refining window's refine page (page 0): the pick, the re-roll, the save, smart mode with
// its automatic re-roll, the maximum values and the replies 3, 4, 5, 8 and 9.
#include <algorithm>

#include "StructDefines/cNpProperty.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "ui/XilianDialog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/xilian/XilianprotView.h"

namespace ui {

using starling::events::Event;
using StructDefines::stItem;

namespace {

// Each request under this name starts its arguments with "XilianDialog`<n>", and <n> is the number
// onRefineReply later switches on: the re-roll sends 4 and is answered by case 4.
constexpr const char* kRefine = "ZhuangbeiXiLian";

void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// A field the reply leaves out reads as empty, so a short reply acts like one without properties
// and no index runs past the end.
std::string field(const std::vector<std::string>& m, size_t i) { return i < m.size() ? m[i] : std::string(); }

// From now on the item counts as refined.
void markRefined(stItem& item) {
    // The rest of this page only tests whether XL_Nonpareils is empty, so one entry is enough to
    // mark the item. A list that already has entries keeps the first and loses the others.
    if (item.XL_Nonpareils.empty()) {
        item.XL_Nonpareils.push_back(std::make_shared<StructDefines::cNpProperty>());
    } else {
        item.XL_Nonpareils.resize(1);
    }
}

}  // namespace

// The commas on both sides are part of the value, because callers put it straight between the item
// id and the next argument. Without the m_cStars box the answer is 172.
std::string XilianDialog::material() const { return m_cStars && m_cStars->selected() ? ",173," : ",172,"; }

// refinePick lowers m_bItemHasOpen when it asks for an item and reply 3 raises it again. Until
// then re-roll, save and smart mode stop here with a tip, so none of them acts on an item whose
// properties have not arrived.
bool XilianDialog::itemReady() {
    if (m_bItemHasOpen) return true;
    tip("system", 240);
    return false;
}

// Returns true only when the item is taken. A refusal, either because the last pick was less than
// kPickMs ago or because the item is not refinable, leaves the item picked before in place.
bool XilianDialog::refinePick(const std::shared_ptr<stItem>& item) {
    BB = false;
    if (xlIn) {
        tip("xilian_str", 4);
        return false;
    }
    if (!refinable(*item)) {
        tip("xilian_str", 5);
        return false;
    }
    // ST is created once and refilled on later picks, until refineDrop lets it go.
    if (!ST) ST = std::make_shared<stItem>();
    ST->cloneitem(*item);
    // Smart mode needs an item that is already refined, the same test onSmart makes. A refined
    // pick may stay in smart mode, an unrefined one has to leave it.
    if (ST->XL_Nonpareils.empty()) leaveSmart();
    show(kMaxBtn, true);
    m_cwash->setitem(ST);
    propsViewLeft->cleanInfo();
    if (checkBox) propsViewLeft->showAllcheck(true);
    propsViewRight->cleanInfo();
    send(kRefine, "XilianDialog`3," + ST->getItemId2() + ",172,0,");
    if (m_cJPYL) m_cJPYL->addActionListener(rt::fn(this, &XilianDialog::onMaxValues), kTickMs);
    addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onHideMax));
    xlIn = true;
    rt::setTimeout(rt::fn(this, &XilianDialog::onPickTimer), kPickMs);
    // Closes the itemReady gate until reply 3 brings this item's properties.
    m_bItemHasOpen = false;
    return true;
}

void XilianDialog::onPickTimer() { xlIn = false; }

// Reads what the two views have decoded, so both must hold their new text before this is called.
void XilianDialog::compare() {
    for (const auto& a : xilian::compareProps(propsViewLeft->deOBj, propsViewRight->deOBj))
        propsViewRight->showArrow(a.code, a.arrow);
}

// The field positions differ by reply: the kept properties are field 2 in reply 3 but field 1 in
// reply 5. In reply 4, field 1 tells whether a roll was made, field 2 is its text and field 3
// tells whether the item took it at once.
void XilianDialog::onRefineReply(int reply, const std::vector<std::string>& m) {
    switch (reply) {
    case 3:
        propsViewLeft->cleanInfo();
        propsViewRight->cleanInfo();
        propsViewLeft->XilianDecodeProt(field(m, 2));
        // Remembers that the item came without kept properties, so that the next reply 4 fills the
        // left view as well.
        m_cbool = field(m, 2).empty();
        // CleraR holds the roll that is not saved yet. While it has text, onSmart refuses to
        // start.
        CleraR = field(m, 3);
        propsViewRight->XilianDecodeProt(CleraR);
        if (BB) propsViewLeft->showAllcheck(true);
        if (checkBox) propsViewLeft->showAllcheck(true);
        compare();
        m_bItemHasOpen = true;
        propsViewLeft->resetChecks();
        break;
    case 4:
        // First roll of a plain item, with fields 1 = "1", 2 = text, 3 = "1": the left view takes
        // the text, the right view shows it and is then cleaned below, the item is marked refined
        // and CleraR ends empty, so nothing waits to be saved.
        if (m_cbool) {
            propsViewLeft->XilianDecodeProt(field(m, 2));
            m_cbool = false;
        }
        if (field(m, 1) == "1") {
            startAni(1);
            CleraR = field(m, 2);
            propsViewRight->XilianDecodeProt(CleraR);
        }
        if (checkBox) propsViewLeft->showAllcheck(true);
        if (field(m, 3) == "1") {
            if (ST) markRefined(*ST);
            propsViewRight->cleanInfo();
            BB = false;
            CleraR.clear();
        } else {
            compare();
        }
        break;
    // The save went through: the kept text moves to the left view, and the right view and CleraR
    // are emptied together so that no pending roll remains.
    case 5:
        propsViewLeft->XilianDecodeProt(field(m, 1));
        propsViewRight->cleanInfo();
        CleraR.clear();
        if (ST) markRefined(*ST);
        BB = false;
        break;
    case 8:
        m_cYLpan->XilianDecodeProt(field(m, 1));
        break;
    case 9:
        // Cleared before any of the exits below, which lets the next onTick send again if the run
        // goes on.
        m_autoAsked = false;
        // Nothing left to re-roll: the automatic run ends.
        if (propsViewLeft->m_bIsEmptry) {
            propsViewRight->cleanInfo();
            stopAuto();
            break;
        }
        if (field(m, 1) == "0") {
            stopAuto();
            break;
        }
        // In smart mode the result appears in both views and CleraR stays untouched, so there is
        // no save step between two rolls.
        if (checkBox) {
            propsViewLeft->XilianDecodeProt(field(m, 2));
            propsViewLeft->showAllcheck(true);
        }
        propsViewRight->cleanInfo();
        propsViewRight->XilianDecodeProt(field(m, 2));
        break;
    default:
        break;
    }
}

// ---- buttons ----

void XilianDialog::onReroll(rt::Event&) {
    if (!ST) {
        tip("xilian_str", 0);
        return;
    }
    if (!itemReady()) return;
    // With m_cStars ticked the arguments read "XilianDialog`4,<item id>,173,1,<selection>,0".
    send(kRefine, "XilianDialog`4," + ST->getItemId2() + material() + "1," + propsViewLeft->getdisSelc(true) + ",0");
}

void XilianDialog::onSave(rt::Event&) {
    if (!ST) {
        tip("xilian_str", 0);
        return;
    }
    if (!itemReady()) return;
    // Unlike the re-roll, the save sends 172 whatever m_cStars says.
    send(kRefine, "XilianDialog`5," + ST->getItemId2() + ",172,2,");
}

// The checks run in a fixed order, each with its own tip: an item is picked, its properties have
// arrived, it is already refined, and no roll is waiting in CleraR.
void XilianDialog::onSmart(rt::Event&) {
    if (!ST) {
        tip("xilian_str", 0);
        return;
    }
    if (!itemReady() || BB) return;
    if (ST->XL_Nonpareils.empty()) {
        tip("xilian_str", 1);
        return;
    }
    if (!CleraR.empty()) {
        tip("xilian_str", 2);
        return;
    }
    // PanDuan lets the leave button work. startAuto lowers it and stopAuto raises it, so smart
    // mode cannot be left by that button during a run.
    PanDuan = true;
    checkBox = true;
    propsViewLeft->showAllcheck(true);
    propsViewLeft->setType(xilian::XilianprotView::TYPE_AUTO);
    propsViewLeft->resetChecks();
    for (int id : {kLeaveBtn, kSmartLabel1, kSmartLabel2, kShopOption, kAutoBtn}) show(id, true);
    for (int id : {kSmartBtn, kSaveBtn, kRerollBtn}) show(id, false);
    for (const auto& box : {m_cBlack, m_cStars})
        if (box) box->setY(kOptionSmartY);
}

void XilianDialog::onLeaveSmart(rt::Event&) {
    if (PanDuan) leaveSmart();
}

// refinePick and refineReset call this too, when smart mode may not be on. It therefore sets each
// state outright instead of toggling it, and ends a running automatic re-roll first.
void XilianDialog::leaveSmart() {
    stopAuto();
    ZNhuangzhuangBei = false;
    propsViewLeft->showAllcheck(false);
    propsViewLeft->setType(xilian::XilianprotView::TYEP_NOR);
    propsViewLeft->resetChecks();
    show(kLeaveBtn, false);
    BB = false;
    checkBox = false;
    for (int id : {kAutoBtn, kSmartLabel1, kSmartLabel2, kShopOption}) show(id, false);
    if (m_cShop) m_cShop->setSelected(false);
    for (int id : {kSmartBtn, kSaveBtn, kRerollBtn}) show(id, true);
    propsViewRight->cleanInfo();
    for (const auto& box : {m_cBlack, m_cStars})
        if (box) box->setY(kOptionY);
}

// ---- the automatic re-roll ----

void XilianDialog::onAutoToggle(rt::Event&) {
    if (isAUTO) {
        stopAuto();
    } else {
        startAuto();
    }
}

// A run needs at least one selected property. Without one the state is put back to stopped and
// only a tip appears.
void XilianDialog::startAuto() {
    if (propsViewLeft->getdisSelc(false).empty()) {
        stopAuto();
        tip("xilian_str", 11);
        return;
    }
    isAUTO = true;
    if (auto b = getButton(kAutoBtn)) b->setText(starling::utils::BdfManager::globalText("btnText", 22));
    if (m_cFH) m_cFH->setBgImage("xilian_bbtt1", "1");
    PanDuan = false;
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &XilianDialog::onTick), kTickMs, -1);
    updateCovers();
}

// The counterpart of startAuto, also reached from leaveSmart when no run is on. Clearing
// m_autoAsked matters here: left set, it would keep the next run from sending its first request.
void XilianDialog::stopAuto() {
    isAUTO = false;
    m_autoAsked = false;
    PanDuan = true;
    if (auto b = getButton(kAutoBtn)) b->setText(starling::utils::BdfManager::globalText("btnText", 21));
    if (m_cFH) m_cFH->setBgImage("xilian_bbtt", "1");
    ZNhuangzhuangBei = false;
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &XilianDialog::onTick));
    updateCovers();
}

// During a run the left view takes no touches, because onTick reads the selection from it again
// for each request.
void XilianDialog::updateCovers() {
    for (int id : {kCover1, kCover2}) show(id, isAUTO);
    propsViewLeft->setTouchable(!isAUTO);
}

void XilianDialog::onTick() {
    // Each paid re-roll waits for the answer to the last; without an item the run ends.
    if (!ST) {
        stopAuto();
        return;
    }
    if (m_autoAsked) return;
    ZNhuangzhuangBei = true;
    // Reply 9 clears this flag. If no answer comes, the ticks go on without sending until the run
    // is stopped.
    m_autoAsked = true;
    // With m_cStars off and m_cShop on this gives "XilianDialog`9,<item id>,172,3,<selection>,1".
    send(kRefine, "XilianDialog`9," + ST->getItemId2() + (m_cStars && m_cStars->selected() ? ",173,3," : ",172,3,") +
                      propsViewLeft->getdisSelc(false) + (m_cShop && m_cShop->selected() ? ",1" : ",0"));
}

// ---- options ----

void XilianDialog::onOptionA(rt::Event&) {
    if (!m_cBlack || !m_cStars) return;
    if (m_cBlack->selected()) {
        m_cStars->setSelected(false);
    } else {
        m_cStars->setSelected(true);
        if (m_cShop) m_cShop->setSelected(false);
    }
}

void XilianDialog::onOptionB(rt::Event&) {
    if (!m_cBlack || !m_cStars) return;
    if (m_cStars->selected()) {
        m_cBlack->setSelected(false);
        if (m_cShop) m_cShop->setSelected(false);
    } else {
        m_cBlack->setSelected(true);
    }
}

// Ticking m_cShop forces the m_cBlack side of the pair, while unticking it changes nothing else.
void XilianDialog::onShopOption(rt::Event&) {
    if (!m_cShop || !m_cShop->selected()) return;
    if (m_cStars) m_cStars->setSelected(false);
    if (m_cBlack) m_cBlack->setSelected(true);
}

// ---- maximum values, refresh and reset ----

void XilianDialog::onMaxValues(rt::Event&) {
    // The panel is toggled without waiting for the answer; reply 8 fills m_cYLpan when it arrives.
    if (!m_cwash->hasItem()) return;
    send("GetZhuangBeiXilianMaxValue", "XilianDialog`8," + m_cwash->getStitem()->getItemId2());
    if (auto p = getPanel(kMaxPanel)) p->setVisible(!p->visible());
}

// Updates for items other than the one in the cell are ignored. The right view is left alone, so a
// roll on show there stays.
void XilianDialog::refineRefresh(const std::shared_ptr<stItem>& item) {
    if (!m_cwash->hasItem() || m_cwash->getStitem()->getItemId2() != item->getItemId2()) return;
    m_cwash->setitem(item);
    propsViewLeft->XilianDecodeProt(propsText(*item));
}

void XilianDialog::refineReset() {
    BB = false;
    show(kMaxBtn, false);
    if (m_cShop) m_cShop->setSelected(false);
    leaveSmart();
    m_cwash->ClearImage();
    propsViewLeft->cleanInfo();
    propsViewRight->cleanInfo();
}

// Dropping ST is also what ends a running automatic re-roll: the next onTick finds no item and
// calls stopAuto.
void XilianDialog::refineDrop() {
    BB = true;
    ST.reset();
    checkBox = false;
}

}  // namespace ui

// The refining window's decompose page (1) and transfer page (2): their wiring when the tab
// builds them, the candidate test of the bag view, the picks, the slot taps, the buttons, the
// replies 2, 6 and 7 and the decomposition result with its timer.
#include <algorithm>
#include <charconv>

#include "StructDefines/stItemBase.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "ui/XilianDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/xilian/XilianprotView.h"

namespace ui {

using starling::events::Event;
using StructDefines::stItem;
using C = item::itemboxContainerPanel;

namespace {

constexpr const char* kDecompose = "ZhuangbeiFenjie";
constexpr const char* kMove = "ZhuangbeiXilianshuxingZhuanYi";

void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

std::string field(const std::vector<std::string>& m, size_t i) { return i < m.size() ? m[i] : std::string(); }

// "<base>-<count>": both whole decimal numbers, else none.
bool readMaterial(const std::string& f, int& base, int& count) {
    // The split is at the first dash, so "501-3" gives base 501 and count 3. "-3" and "501-" fail
    // here, before any number is parsed.
    const size_t dash = f.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= f.size()) return false;
    const char* end = f.data() + f.size();
    const auto a = std::from_chars(f.data(), f.data() + dash, base);
    // from_chars stops quietly at the first character that is not a digit, so the end pointer has
    // to be checked too: "50x-3" stops at the x and is refused. The same test on the second part
    // refuses "501-3-4". A refusal may still have written base or count, so callers use them only
    // after true.
    if (a.ec != std::errc() || a.ptr != f.data() + dash) return false;
    const auto b = std::from_chars(f.data() + dash + 1, end, count);
    return b.ec == std::errc() && b.ptr == end;
}

void helpText(const std::shared_ptr<component::K3Label>& l, const std::string& text) {
    if (!l) return;
    l->setHVAlign("topleft");
    l->setWordWrap(true);
    // Vertical sizing keeps the label's width and lets its height follow the wrapped text.
    l->setAutoSize(starling::text::AutoSize::VERTICAL);
    l->setHtmlText(text);
}

}  // namespace

// ---- the candidate tests ----

bool XilianDialog::decomposable(const stItem& it) {
    if (!it.ItemBase) return false;
    const auto& b = *it.ItemBase;
    // Any soul, a strengthening count of 9 or more, or any refined record keeps the item out of
    // the candidates.
    if (it.btSoulCount != 0 || it.btStrengCount >= 9 || !it.XL_Nonpareils.empty()) return false;
    // A revive level of 3 or more passes at any wear level; below that, only wear levels 90 to 100
    // pass. With revive level 0, an item of level 95 passes and one of level 105 does not.
    if (!(b.m_nReviveLv > 2 || (b.wearlvl >= 90 && b.wearlvl <= 100))) return false;
    // Both bounds are excluded themselves: a subtype equal to EQUIP_DOULI or EQUIP_ZHANGU fails,
    // like those between them.
    return b.subtype < stItem::EQUIP_DOULI || b.subtype > stItem::EQUIP_ZHANGU;
}

bool XilianDialog::decomposePickable(const stItem& it) {
    if (!it.ItemBase) return false;
    const auto& b = *it.ItemBase;
    // Compared with decomposable, an item of revive level 0 and wear level 105 passes here,
    // because only levels below 90 are refused.
    return it.btSoulCount == 0 && it.btStrengCount <= 8 && !(b.m_nReviveLv < 3 && b.wearlvl < 90) &&
           it.XL_Nonpareils.empty();
}

int XilianDialog::kindOf(const stItem& it) {
    // An item without base data gets kind -1. The folding below is what lets a left ring's
    // properties go to a right ring in transferPick.
    const int sub = it.ItemBase ? it.ItemBase->subtype : -1;
    if (sub == stItem::EQUIP_RING_RIGHT) return stItem::EQUIP_RING_LEFT;
    if (sub == stItem::EQUIP_BRACELET_RIGHT) return stItem::EQUIP_BRACELET_LEFT;
    return sub;
}

// ---- wiring ----

void XilianDialog::wireDecompose() {
    if (auto b = getButton(kDecomposeBtn)) b->addActionListener(rt::fn(this, &XilianDialog::onDecompose), kDecomposeGapMs);
    m_cPan = getPanel(kDecomposeResult);
    if (m_cPan) m_cPan->setVisible(false);
    m_fjShowitemPos = getPanel(kResultCells);
    for (size_t i = 0; i < FJ_showIcons.size(); ++i) {
        const auto& slot = FJ_showIcons[i];
        slot->isShowTip = false;
        // The slot carries its own index as text. onSlotTouch reads it back to find the matching
        // entry of FJ_showlst, so icons, ids and kDecomposeSlots must keep the same order.
        slot->setExtendData(rt::Value(std::to_string(i)));
        if (auto p = getPanel(kDecomposeSlots[i])) p->addChild(slot);
        slot->addEventListener(Event::TOUCH, rt::fn(this, &XilianDialog::onSlotTouch));
    }
    helpText(getLabel(kDecomposeHelpLabel), starling::utils::BdfManager::globalText("xilian_ZBFJ", 4));
    if (auto b = getButton(kDecomposeHelpBtn))
        b->addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onDecomposeHelp));
    addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onHideDecomposeHelp));
}

void XilianDialog::wireTransfer() {
    if (auto b = getButton(kTransferBtn)) b->addActionListener(rt::fn(this, &XilianDialog::onTransfer));
    if (auto p = getPanel(kShiftLPanel)) p->addChild(ShiftL);
    if (auto p = getPanel(kShiftRPanel)) p->addChild(ShiftR);
    helpText(getLabel(kTransferHelpLabel), starling::utils::BdfManager::globalText("xilian_ZBZY", 3));
    if (auto b = getButton(kTransferHelpBtn))
        b->addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onTransferHelp));
    addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onHideTransferHelp));
    for (const auto& [panel, slot] : {std::pair{kSourcePanel, m_cYS}, std::pair{kTargetPanel, m_cMB}}) {
        slot->isShowTip = false;
        if (auto p = getPanel(panel)) p->addChild(slot);
    }
}

// ---- resets ----

void XilianDialog::decomposeReset() {
    for (size_t i = 0; i < FJ_showlst.size(); ++i) {
        // The id and the picture of a slot are cleared together; an id left behind would still be
        // sent by onDecompose although its slot looks free.
        FJ_showlst[i].clear();
        FJ_showIcons[i]->ClearImage();
    }
}

void XilianDialog::transferReset() {
    m_cYS->ClearImage();
    m_cMB->ClearImage();
    if (ShiftL) ShiftL->cleanInfo();
    if (ShiftR) ShiftR->cleanInfo();
}

// ---- the decompose page ----

bool XilianDialog::decomposePick(const std::shared_ptr<stItem>& item) {
    if (!decomposePickable(*item)) {
        tip("xilian_str", 6);
        return false;
    }
    // The lowest free slot is taken. With ids A, none, C, none, a pick of D lands in the second
    // slot, while a pick of A again returns true and changes nothing. With all four taken, every
    // pick returns false, even a repeated one.
    const auto free = std::find_if(FJ_showlst.begin(), FJ_showlst.end(), [](const std::string& s) { return s.empty(); });
    if (free == FJ_showlst.end()) return false;
    const std::string& id = item->szI64IDstr();
    if (std::find(FJ_showlst.begin(), FJ_showlst.end(), id) != FJ_showlst.end()) return true;
    *free = id;
    FJ_showIcons[size_t(free - FJ_showlst.begin())]->setitem(item);
    return true;
}

void XilianDialog::onSlotTouch(rt::Event& e) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&e);
    auto* slot = dynamic_cast<item::itembox*>(e.currentTargetPtr());
    if (!te || !slot) return;
    // Only the end of a touch on this slot counts, so pressing or moving leaves the item in place.
    const auto touch = te->getTouch(slot, starling::events::TouchPhase::ENDED, -1);
    if (!touch) return;
    // The range test that follows keeps an unexpected index text from reaching outside FJ_showlst.
    const int i = rt::parseIntLenient(slot->getExtendData().toString(), 10);
    if (i < 0 || size_t(i) >= FJ_showlst.size()) return;
    FJ_showlst[size_t(i)].clear();
    slot->ClearImage();
}

void XilianDialog::onDecompose(rt::Event&) {
    std::string ids;
    // Free slots are skipped and leave no empty field: ids 12, none, 34, none become "12+34". The
    // slots stay filled after sending; showDecomposeResult frees them once the result is shown.
    for (const auto& s : FJ_showlst)
        if (!s.empty()) ids += (ids.empty() ? "" : "+") + s;
    if (ids.empty()) {
        tip("xilian_str", 10);
        return;
    }
    send(kDecompose, "XilianDialog`2," + ids);
}

void XilianDialog::clearResultCells() {
    if (m_fjShowitemPos) m_fjShowitemPos->removeChildren(0, -1, true);
}

void XilianDialog::showDecomposeResult() {
    // An animation can end with no decomposition waiting, for example the one reply 6 starts; then
    // nothing here may change.
    if (decompose_res.empty()) return;
    // Cells of an earlier result must go first, since placeMaterials starts again at x 0 and would
    // lay the new ones over them.
    clearResultCells();
    if (m_cPan) m_cPan->setVisible(true);
    m_cList.showBag();
    if (auto sheet = getTouchSheet(kList)) sheet->freshLocal();
    if (m_fjShowitemPos) placeMaterials(*m_fjShowitemPos, decompose_res);
    decomposeReset();
    // A newer result's timer replaces the older one, so that one never hides these cells.
    if (m_resultTimer) rt::clearTimeout(m_resultTimer);
    m_resultTimer = rt::setTimeout(rt::fn(this, &XilianDialog::onResultTimer), kResultMs);
    // Emptying the fields marks the result as shown, so the next animation end does not show it
    // again.
    decompose_res.clear();
}

int XilianDialog::placeMaterials(component::K3Panel& holder, const std::vector<std::string>& fields) {
    int placed = 0;
    // Field 0 is the reply number. From "2", "501-3", "x", "502-1" come two cells at x 0 and 106
    // and the return value 2: placed counts only readable fields, so a skipped one leaves no gap.
    for (size_t i = 1; i < fields.size(); ++i) {
        int base = 0, count = 0;
        if (!readMaterial(fields[i], base, count)) continue;
        auto cell = std::make_shared<item::itembox>(C::TYPE_RAPE);
        cell->setItemIdandCount(base, count, 0, 0, 0);
        cell->setPosition(double(placed++) * kResultStep, 0);
        holder.addChild(cell);
    }
    return placed;
}

void XilianDialog::onResultTimer() {
    // The timer has fired, so its id is dropped; showDecomposeResult would otherwise try to cancel
    // a timer that no longer exists.
    m_resultTimer = 0;
    if (m_cPan) m_cPan->setVisible(false);
    clearResultCells();
}

// ---- the transfer page ----

bool XilianDialog::transferPick(const std::shared_ptr<stItem>& item) {
    addEventListener(Event::TRIGGERED, rt::fn(this, &XilianDialog::onHideTransferHelp));
    // The refined records decide the role: an item that has some always becomes the source, even
    // when a source is already set, and one without can only be a target.
    if (!item->XL_Nonpareils.empty()) {
        STYS = item;
        LEFT = kindOf(*item);
        Job1 = item->ItemBase ? item->ItemBase->job : 0;
        m_cYS->setitem(item);
        // The old target was matched against the previous source's kind and job, so it cannot stay
        // with a new source.
        STMB.reset();
        m_cMB->ClearImage();
        ShiftR->cleanInfo();
        send(kMove, "XilianDialog`7," + item->getItemId2() + ", ,0");
        return true;
    }
    // Job1 doubles as the mark for a missing source. It holds kNoJob until a source is picked and
    // again after each transfer request, so a target is refused until then.
    if (Job1 == kNoJob) {
        tip("xilian_str", 7);
        m_cYS->ClearImage();
        m_cMB->ClearImage();
        ShiftL->cleanInfo();
        ShiftR->cleanInfo();
        return false;
    }
    if (!item->ItemBase || item->ItemBase->quality != 2) {
        tip("xilian_str", 8);
        return false;
    }
    RIGHT = kindOf(*item);
    Job2 = item->ItemBase->job;
    // Both sides went through kindOf, so left and right pieces match. On a mismatch only the tip
    // appears, and a target accepted earlier stays in STMB and its slot.
    if (RIGHT == LEFT && Job2 == Job1) {
        STMB = item;
        m_cMB->setitem(item);
    } else {
        tip("xilian_str", 8);
    }
    return true;
}

void XilianDialog::onTransfer(rt::Event&) {
    if (!STYS) {
        tip("xilian_str", 7);
        return;
    }
    if (!STMB) {
        tip("xilian_str", 9);
        return;
    }
    // The ids come from the items in the slots, which transferRefresh replaces when newer data
    // arrives.
    send(kMove, "XilianDialog`6," + m_cYS->getStitem()->getItemId2() + "," + m_cMB->getStitem()->getItemId2() + ",1");
    Job1 = kNoJob;
}

void XilianDialog::transferRefresh(const std::shared_ptr<stItem>& item) {
    const std::string id = item->getItemId2();
    // Only a slot already showing this item takes the new data; an empty slot is passed over
    // before its item is read.
    for (const auto& slot : {m_cYS, m_cMB})
        if (slot->hasItem() && slot->getStitem()->getItemId2() == id) slot->setitem(item);
}

// ---- replies ----

void XilianDialog::onPageReply(int reply, const std::vector<std::string>& m) {
    // Replies 6 and 7 write into both property views without further tests, while reply 2 needs
    // neither and may pass.
    if (reply != 2 && (!ShiftL || !ShiftR)) return;
    switch (reply) {
    case 2:
        startAni(3);
        // An empty list of materials still counts as a result: the fields hold the number.
        decompose_res = m.empty() ? std::vector<std::string>{"2"} : m;
        break;
    case 6:
        startAni(2);
        ShiftL->cleanInfo();
        m_cList.showBag();
        if (auto sheet = getTouchSheet(kList)) sheet->freshLocal();
        // With the target dropped, another press of the transfer button gets a tip instead of
        // repeating the request.
        STMB.reset();
        Job1 = kNoJob;
        ShiftR->XilianDecodeProt(field(m, 1));
        break;
    case 7:
        ShiftL->XilianDecodeProt(field(m, 1));
        break;
    default:
        break;
    }
}

}  // namespace ui

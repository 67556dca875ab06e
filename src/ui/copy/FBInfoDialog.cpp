/*
 * Drives the side panel of a solo dungeon through its states: running, won with awards to claim,
 * and claimed. setType picks the panels for a state and stops timer turns, while setInfo and
 * setOverMsg start them. The count-down and the pulse are two turns of the same stage timer
 * service, each added only if it isn't there yet. Claiming and leaving read the dungeon type from
 * the main screen at the moment of the call and look it up in one table. A claim holds m_claim
 * from sendGet until OnScriptMsg gets the answer.
 */
#include "ui/copy/FBInfoDialog.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "component/FoldPanel.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/TimeText.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace ui::copy {

namespace {

// These are control ids of the layout "fbInfo", so they have to change together with it.
constexpr int kBody = 1;
constexpr int kContent = 2;
constexpr int kToggle = 5;
constexpr int kMonsterLabel = 8;
constexpr int kAwardStrip = 11;
constexpr int kClockLabel = 14;
constexpr int kRunningPanel = 15;
constexpr int kDoingExit = 16;
constexpr int kClaimPanel = 17;
constexpr int kHighlight = 20;
constexpr int kGet = 21;
constexpr int kDoubleGet = 22;
constexpr int kOverExit = 23;
constexpr int kCostLabel = 24;
constexpr int kEndPanel = 25;
constexpr int kLeavePanel = 26;
constexpr int kSlidOutTab = 27;
// The slide and the check at its end both use this one description, so they agree on which
// controls move and what counts as slid out.
constexpr auto kFold = component::FoldLook::tab(kBody, kToggle, kSlidOutTab, kContent, FBInfoDialog::kSlideMs);

// A cell of the strip: 60 of the cell's 83 pixels.
constexpr double kCellScale = 60.0 / 83.0;

// One row holds all that differs between dungeon types here. Types 31 and 35 share their claim and
// leave calls and differ only in the end of the route, "2,1" against "2,2".
struct CopyKind {
    int type;
    const char* claim;
    const char* route;  // after the multiple; the daily dungeon puts its id first
    const char* leave;
};

// The dungeon types the panel knows, with their claim and leave calls (the level dungeon's two
// spellings are the server's).
constexpr CopyKind kKinds[] = {
    {1, "richangfuben_tongguanjianglilingqu", ",FBInfoDialog`1", "richangfuben_likaifuben"},
    {2, "wujingchiyan_tongguanjianglilingqu", "", "wujingchiyan_likaifuben"},
    {31, "jingyanfuben_tongguanjianglilingqu", ",FBInfoDialog`2,1", "jingyanfuben_likaifuben"},
    {32, "shengjifuben_tongguanjianglilingqu", ",FBInfoDialog`3", "shengjiafuben_likaifuben"},
    {33, "chongxingfuben_tongguanjianglilingqu", ",FBInfoDialog`4", "chongxingfuben_likaifuben"},
    {34, "qianghuafuben_tongguanjianglilingqu", ",FBInfoDialog`5", "qianghuafuben_likaifuben"},
    {35, "jingyanfuben_tongguanjianglilingqu", ",FBInfoDialog`2,2", "jingyanfuben_likaifuben"},
};

// Gives null for a type that isn't in the table; the callers turn that into empty text or send
// nothing. The row lives as long as the program, so the pointer may be kept.
const CopyKind* kindOf(int type) {
    for (const auto& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

void send(const std::string& function, const std::string& args) { lua::LuaScript::sendLuaPack(function, args, 1, false, false); }

// A field past the end reads as empty text, so a short server reply can't index out of range.
std::string at(const std::vector<std::string>& a, size_t i) { return i < a.size() ? a[i] : std::string(); }

// Null covers both a missing Starling instance and a missing timer service, so callers need one
// check. Without the service no turn is added, and the rest of the caller's work still happens.
starling::core::Starling* timers() {
    auto* s = starling::core::Starling::current();
    return s && s->stageTimerService() ? s : nullptr;
}

}  // namespace

FBInfoDialog::FBInfoDialog() : SingletonDialog("fbInfo", kFromLayout) {}

std::string FBInfoDialog::claimCall(int copyType) {
    const auto* k = kindOf(copyType);
    return k ? k->claim : "";
}

// With DailyCopyID 7 and multiple "2", type 1 gives "7,2,FBInfoDialog`1"; type 31 with multiple
// "1" gives "1,FBInfoDialog`2,1". Type 2 sends no arguments, whatever the multiple.
std::string FBInfoDialog::claimArgs(int copyType, const std::string& multiple) {
    const auto* k = kindOf(copyType);
    if (!k) return "";
    if (copyType == 2) return "";
    if (copyType == 1) return std::to_string(control::DailyCopyID) + "," + multiple + k->route;
    return multiple + k->route;
}

std::string FBInfoDialog::leaveCall(int copyType) {
    const auto* k = kindOf(copyType);
    return k ? k->leave : "";
}

void FBInfoDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    requireControl<component::K3Button>(kDoingExit, "button")->addActionListener(rt::fn(this, &FBInfoDialog::onDoingExit), 0);
    requireControl<component::K3Button>(kGet, "button")->addActionListener(rt::fn(this, &FBInfoDialog::onGet), 0);
    requireControl<component::K3Button>(kDoubleGet, "button")->addActionListener(rt::fn(this, &FBInfoDialog::onDoubleGet), 0);
    requireControl<component::K3Button>(kOverExit, "button")->addActionListener(rt::fn(this, &FBInfoDialog::onOverExit), 0);
    requireControl<component::K3Button>(kToggle, "button")->addActionListener(rt::fn(this, &FBInfoDialog::onMoveTap), 0);
    requireControl<component::K3Panel>(kSlidOutTab, "panel")
        ->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &FBInfoDialog::onMoveTap));
    // Nothing is kept from these two loops: the controls are only required to be in the layout,
    // and later code fetches them by id each time.
    for (int id : {kBody, kContent, kAwardStrip, kHighlight, kEndPanel}) (void)requireControl<component::K3Panel>(id, "panel");
    for (int id : {kMonsterLabel, kClockLabel, kCostLabel}) (void)requireControl<component::K3Label>(id, "label");
    // The three state panels start hidden, and setType brings up the one that fits the state.
    for (int id : {kRunningPanel, kClaimPanel, kLeavePanel}) requireControl<component::K3Panel>(id, "panel")->setVisible(false);
    initBtn({kDoingExit, kGet, kDoubleGet, kOverExit});
    initNativeLabels({4, 6, 7, 8, 10, 13, 14, 24, 28});
}

void FBInfoDialog::initBtn(const std::vector<int>& ids) {
    for (int id : ids) {
        const auto b = getButton(id);
        if (!b) continue;
        b->setTextFieldXY(0, 2);
        b->readjustSize(true);
        b->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
    }
}

void FBInfoDialog::show(int panel, bool on) {
    if (const auto p = getPanel(panel)) p->setVisible(on);
}

// Each case sets all four panels, so the result doesn't depend on the state before it. A new state
// must do the same, and must also decide which of the two timer turns it stops.
void FBInfoDialog::setType(int type) {
    if (isDisposed()) return;  // a closed panel has no controls
    switch (type) {
    case TYPE_DOING:
        show(kRunningPanel, true);
        show(kClaimPanel, false);
        show(kLeavePanel, false);
        show(kEndPanel, false);
        removeBtnFrame();
        break;
    // The pulse isn't stopped here, because it belongs to this state; setOverMsg adds it right
    // after calling setType.
    case TYPE_AWARD:
        show(kRunningPanel, false);
        show(kClaimPanel, true);
        show(kLeavePanel, false);
        show(kEndPanel, true);
        removeCountDown();
        break;
    case TYPE_OVER:
        show(kRunningPanel, false);
        show(kClaimPanel, false);
        show(kLeavePanel, true);
        show(kEndPanel, true);
        removeCountDown();
        removeBtnFrame();
        break;
    default:
        show(kRunningPanel, false);
        show(kClaimPanel, false);
        show(kLeavePanel, false);
        show(kEndPanel, true);
        removeCountDown();
        removeBtnFrame();
        break;
    }
}

// ---- the count-down ----

void FBInfoDialog::setInfo(double time, const std::string& monstr) {
    if (isDisposed()) return;
    if (const auto l = getLabel(kMonsterLabel)) l->setText(monstr);
    m_residueTime = time;
    m_countDown.start(starling::utils::TimeText::wholeSeconds(time));
    const rt::Function turn = rt::fn(this, &FBInfoDialog::onCountDownFrame);
    // setInfo can come again during a run. That restarts the count-down with the new time but must
    // not add a second turn. The function object is built anew for each add, check and removal,
    // which works because two made from the same panel and method compare equal.
    if (auto* s = timers(); s && !s->hasStageEnterFrameListener(turn)) s->addStageEnterFrameListener(turn, 0, -1);
}

void FBInfoDialog::onCountDownFrame() {
    if (isDisposed()) return;
    // The time left is asked of m_countDown rather than counted down per turn, so the frame rate
    // doesn't affect it.
    const int64_t left = m_countDown.left();
    // Not above 0 (a time that was no number counts 0): the count-down ends with the last text shown.
    if (left <= 0) {
        removeCountDown();
        return;
    }
    const std::string text = starling::utils::TimeText::clock(left);
    // Drawn again only when the second changes.
    if (const auto l = getLabel(kClockLabel); l && l->text() != text) l->setText(text);
}

// May be called when no count-down runs. The time is cleared even if there is no timer service to
// take the turn from.
void FBInfoDialog::removeCountDown() {
    m_residueTime = 0;
    m_countDown.stop();
    if (auto* s = timers()) {
        const rt::Function turn = rt::fn(this, &FBInfoDialog::onCountDownFrame);
        if (s->hasStageEnterFrameListener(turn)) s->removeStageEnterFrameListener(turn);
    }
}

bool FBInfoDialog::countingDown() const {
    auto* s = timers();
    // The cast only serves to build the function object for the lookup; the method isn't called
    // through it.
    return s && s->hasStageEnterFrameListener(rt::fn(const_cast<FBInfoDialog*>(this), &FBInfoDialog::onCountDownFrame));
}

// ---- the award strip ----

void FBInfoDialog::setAwards(const std::string& str, const std::string& type) {
    if (isDisposed()) return;
    const auto strip = getPanel(kAwardStrip);
    if (!strip) return;
    // Clearing comes before the check for empty text, so an empty string empties the strip. The
    // last argument also disposes the removed cells.
    strip->removeChildren(0, -1, true);
    if (str.empty()) return;
    const std::vector<std::string> entries = rt::split(str, "-");
    for (size_t i = 0; i < entries.size(); ++i) {
        auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        cell->isShowOpera = false;
        if (type == AWARDS_XML) {
            cell->setNonpareilByXml(entries[i]);
        } else if (type == AWARDS_STR) {
            // An entry is "id,count": "12,3-15,1" gives 3 of item 12 in the first cell and 1 of
            // item 15 in the second.
            const std::vector<std::string> parts = rt::split(entries[i], ",");
            cell->setItemIdandCount(rt::parseIntLenient(at(parts, 0), 10), rt::parseIntLenient(at(parts, 1), 10), 0, 0, 0);
        }
        cell->setScaleX(kCellScale);
        cell->setScaleY(kCellScale);
        // Cells start every 70 pixels (60 + 10), at 0, 70, 140 and so on. This fits only because
        // the cells are scaled from 83 down to 60 pixels.
        cell->setX(static_cast<double>(i) * (ITEM_WITH + ITEM_GAP));
        cell->setY(0);
        strip->addChild(cell);
    }
}

// ---- the end of the run and the pulse ----

void FBInfoDialog::setOverMsg(bool isWin, int consume) {
    // A lost run is handled before the disposed check because leaveCopy makes that check itself.
    if (!isWin) {
        leaveCopy();
        return;
    }
    if (isDisposed()) return;
    setType(TYPE_AWARD);
    const rt::Function turn = rt::fn(this, &FBInfoDialog::onBtnFrame);
    if (auto* s = timers(); s && !s->hasStageEnterFrameListener(turn)) s->addStageEnterFrameListener(turn, 0, -1);
    if (const auto l = getLabel(kCostLabel))
        l->setText(std::to_string(consume) + starling::utils::BdfManager::globalText("system", 22));
}

// Each turn draws the present alpha and then steps it. Rising from 0 by 0.03, it is 0.99 after 33
// turns and 1.02 after 34; the next turn only flips m_isAdd, and the fall begins on the turn
// after.
void FBInfoDialog::onBtnFrame() {
    if (isDisposed()) return;
    if (const auto p = getPanel(kHighlight)) p->setAlpha(m_nAlpha);
    if (m_isAdd) {
        if (m_nAlpha >= 1)
            m_isAdd = false;
        else
            m_nAlpha += ALPHA_OFFSET;
    } else {
        if (m_nAlpha <= 0)
            m_isAdd = true;
        else
            m_nAlpha -= ALPHA_OFFSET;
    }
}

// m_nAlpha and m_isAdd are kept, so a pulse added again goes on from where it stopped.
void FBInfoDialog::removeBtnFrame() {
    if (auto* s = timers()) {
        const rt::Function turn = rt::fn(this, &FBInfoDialog::onBtnFrame);
        if (s->hasStageEnterFrameListener(turn)) s->removeStageEnterFrameListener(turn);
    }
}

bool FBInfoDialog::pulsing() const {
    auto* s = timers();
    return s && s->hasStageEnterFrameListener(rt::fn(const_cast<FBInfoDialog*>(this), &FBInfoDialog::onBtnFrame));
}

// ---- claiming and leaving ----

void FBInfoDialog::onGet(rt::Event&) { sendGet("1"); }

void FBInfoDialog::onDoubleGet(rt::Event&) { sendGet("2"); }

void FBInfoDialog::sendGet(const std::string& multiple) {
    const int type = control::getme()->Cur_CopyType;
    // The type is checked first because begin() takes the latch. If an unknown type took it, no
    // call would go out and no answer would come to free it.
    if (!kindOf(type) || !m_claim.begin()) return;
    send(claimCall(type), claimArgs(type, multiple));
}

void FBInfoDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    // The latch is freed whatever the answer says, so a claim that was turned down can be sent
    // again.
    m_claim.end();
    const std::vector<std::string> f = rt::split(at(arr, 0), "+");
    const int n = rt::parseIntLenient(at(f, 0), 10);
    if (n >= 1 && n <= 5) setType(TYPE_OVER);
}

void FBInfoDialog::onDoingExit(rt::Event&) {
    using starling::utils::BdfManager;
    // Only the first answer is bound to leaveCopy. The second gets an empty function, so declining
    // changes nothing in the panel.
    alertdialogmanager::setAlertDialog(nullptr, BdfManager::globalText("system", 212), BdfManager::globalText("system", 8),
                                       rt::fn(this, &FBInfoDialog::leaveCopy), BdfManager::globalText("system", 9), {}, 1, 0, "",
                                       true);
}

void FBInfoDialog::onOverExit(rt::Event&) { leaveCopy(); }

void FBInfoDialog::leaveCopy() {
    // Left already (the question answered after the run ended): nothing is sent twice.
    if (isDisposed()) return;
    const auto hud = control::getme();
    // A type without a leave call sends nothing, but the main screen is still reset and the panel
    // still closes.
    if (const std::string leave = leaveCall(hud->Cur_CopyType); !leave.empty()) send(leave, "");
    hud->isCopy = false;
    hud->special_mapUI_Fun(rt::Value::null());
    // The instance's own map row may have put the panel up again: the player has left it.
    hud->isCopy = false;
    Close();
}

// ---- the slide ----

void FBInfoDialog::onMoveTap(rt::Event&) { onFBMove(); }

void FBInfoDialog::onFBMove() {
    if (!isDisposed()) component::fold(*this, kFold, rt::fn(this, &FBInfoDialog::onMoveEnd));
}

// m_bShow is read from where the body ended up, not toggled, so further taps during a slide can't
// put it out of step.
void FBInfoDialog::onMoveEnd() { m_bShow = !component::folded(*this, kFold); }

void FBInfoDialog::dispose() {
    if (isDisposed()) return;
    // Both turns come off before the base class disposes the panel, and the check above makes a
    // second dispose do nothing.
    removeCountDown();
    removeBtnFrame();
    SingletonDialog::dispose();
}

}  // namespace ui::copy

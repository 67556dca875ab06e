/*
 * Runs the ring quest window, whose quest data may arrive before or after its layout is built.
 * LoadokInit fetches the controls and wires the buttons; a record given to setTaskInfo earlier
 * waits in m_taskInfo and is shown at the end of it, while setResidue and showContinue wait
 * through whenLaidOut. Control visibility doubles as the window's state: showResidue derives one
 * control's visibility from another's and ends in showContinue when the continue button is on
 * show. The pulse runs from LoadokInit until showResidue finds nothing left to refresh or the
 * window is disposed.
 */
#include "ui/randomStar/randomStarDialog.h"

#include <algorithm>
#include <cctype>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/SessionScope.h"
#include "gamemap.h"
#include "questMsg/npcdialog.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "rt/Value.h"
#include "starling/core/Starling.h"
#include "starling/display/DisplayObjectContainer.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace ui::randomStar {

namespace {

constexpr const char* kRouteMarker = "xfxmove`";
constexpr const char* kRewardMark = "co='";
constexpr int kRingsLeftText = 219;
constexpr int kNoRingsText = 176;
// The keys of the two calls held before the layout.
constexpr int kResidueCall = 1;
constexpr int kContinueCall = 2;

void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

std::string ringsLeftText(int rings) {
    return starling::utils::sprintf(starling::utils::BdfManager::globalText("system", kRingsLeftText), rt::Value(std::to_string(rings)));
}

// A whole decimal number and nothing else (no sign, no spaces, at most nine digits).
std::optional<int> wholeNumber(std::string_view s) {
    // Nine digits give at most 999,999,999, which fits a 32-bit int; ten digits might not.
    if (s.empty() || s.size() > 9) return std::nullopt;
    // The cast is needed where char is signed: a byte above 127, such as part of a UTF-8
    // character, would reach isdigit as a negative number, for which its behaviour is undefined.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return rt::parseIntLenient(s, 10);
}

}  // namespace

// Map 3 with x 120 and y 45 gives "findpoint`3`120`45".
std::string randomStarDialog::Route::command() const {
    return "findpoint`" + std::to_string(map) + "`" + std::to_string(x) + "`" + std::to_string(y);
}

randomStarDialog::randomStarDialog() : NpcBoundDialog("randomStarTask", kFromLayout, Slide::FromLeft) {}

int randomStarDialog::anchorNpcId() const { return questMsg::npcdialog::m_huanTaskNpc.npcId; }

void randomStarDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    const auto left = requireControl<component::K3Label>(30, "label");
    left->setHVAlign("left");
    left->setAutoSize("horizontal");
    requireControl<component::K3Label>(31, "label")->setVisible(false);
    // setTaskInfo takes a non-null m_lab2 as the sign that the layout is built and then writes to
    // m_lab3, m_lab4 and the stars too, so it must not be called between this line and the filling
    // of starLst.
    m_lab2 = requireControl<component::K3Label>(8, "label");
    m_lab2->setWordWrap(true);
    m_lab2->m_TextField()->format().setLeading(6);
    m_lab2->setHVAlign("topleft");
    m_lab2->setAutoSize("vertical");
    m_lab3 = requireControl<component::K3Label>(12, "label");
    m_lab4 = requireControl<component::K3Label>(13, "label");
    for (const auto& l : {m_lab3, m_lab4}) {
        l->setHVAlign("topleft");
        l->setAutoSize("horizontal");
    }
    m_btn1 = requireControl<component::K3Button>(29, "button");
    // Drawn above the pulsing highlight and its other siblings.
    if (auto* p = m_btn1->parent()) p->addChild(m_btn1);
    m_btn2 = requireControl<component::K3Button>(27, "button");
    m_btn3 = requireControl<component::K3Button>(43, "button");
    m_btn4 = requireControl<component::K3Button>(33, "button");
    m_manstarMc = requireControl<component::K3Animation>(37, "animation");
    m_manstarMc->setVisible(false);
    m_manstarMc->playOnce(true);
    // Emptied first so that a second run would not append ten more panels behind the old ones.
    // Entry i stands for star i + 1, in the order of kStarPanels, which is not the numeric order
    // of the ids.
    starLst.clear();
    for (int id : kStarPanels) starLst.push_back(requireControl<component::K3Panel>(id, "panel"));
    // The results are dropped here because later code fetches these controls again by id: 36, 48
    // and 26 in showResidue, 49 in the pulse.
    for (int id : {36, 48}) (void)requireControl<component::K3Label>(id, "label");
    for (int id : {26, 49}) (void)requireControl<component::K3Panel>(id, "panel");
    m_btn1->addActionListener(rt::fn(this, &randomStarDialog::onStarFresh), 0);
    m_btn2->addActionListener(rt::fn(this, &randomStarDialog::ongetTask), 0);
    m_btn3->addActionListener(rt::fn(this, &randomStarDialog::onClosewin), 0);
    m_btn4->addActionListener(rt::fn(this, &randomStarDialog::oncontinueTask), 0);
    requireControl<component::K3Button>(42, "button")->addActionListener(rt::fn(this, &randomStarDialog::onAddcount), 0);
    const auto hud = ui::control::instance();
    // Until setResidue runs, the text shows the ring count kept by the main screen, or 0 without
    // one.
    left->setText(ringsLeftText(hud ? hud->randomcount_store : 0));
    // m_bPulsing is set only when the listener has really been added, so it tells removeEnterFrame
    // whether there is something to remove.
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService()) {
        s->addStageEnterFrameListener(rt::fn(this, &randomStarDialog::onEnterFrame), 0, -1);
        m_bPulsing = true;
    }
    if (m_taskInfo) showTaskInfo();
}

// Moves the highlight's alpha up and down in steps of ALPHA_OFFSET. From 0, 34 turns bring it to
// about 1.02; the next turn only switches the direction, and it then falls until it is at or just
// below 0, where another turn switches it back. The panel gets the value before the step, so what
// is drawn lags the field by one turn.
void randomStarDialog::onEnterFrame() {
    if (const auto p = getPanel(49)) p->setAlpha(m_nAlpha);
    if (m_isAdd) {
        if (m_nAlpha >= 1) {
            m_isAdd = false;
        } else {
            m_nAlpha += ALPHA_OFFSET;
        }
    } else if (m_nAlpha <= 0) {
        m_isAdd = true;
    } else {
        m_nAlpha -= ALPHA_OFFSET;
    }
}

// Both showResidue and dispose call this, so the flag makes the second call do nothing. It is
// cleared even when the stage or its timer service is already gone.
void randomStarDialog::removeEnterFrame() {
    if (!m_bPulsing) return;
    m_bPulsing = false;
    if (auto* s = starling::core::Starling::current(); s && s->stageTimerService())
        s->removeStageEnterFrameListener(rt::fn(this, &randomStarDialog::onEnterFrame));
}

// Before the layout is built this has no effect, as the list is empty and the animation null. The
// loop visits all the panels, not just the lit ones, so that a lower rating also puts out stars
// lit before: with Num 3, entries 0 to 2 get m_sskinstar and the other seven m_sskinstar2.
void randomStarDialog::setStar(int Num) {
    const int n = std::clamp(Num, 0, kStars);
    if (n == kStars && m_manstarMc) m_manstarMc->start();
    for (int i = 0; i < static_cast<int>(starLst.size()); ++i) starLst[i]->setBgImage(i < n ? m_sskinstar : m_sskinstar2, "1");
}

// The result has exactly two entries whatever the text holds, so callers may read 0 and 1
// unchecked. "a co='500' b co='20'" gives "500" and "20"; a third count is ignored.
std::vector<std::string> randomStarDialog::rewardCounts(std::string_view jiangli) {
    std::vector<std::string> out(2);
    const std::vector<std::string> pieces = rt::split(jiangli, kRewardMark);
    // Piece 0 is the text before the first mark and holds no count, hence the start at 1. Without
    // a closing quote, find returns npos and the whole piece is taken.
    for (size_t i = 1; i < pieces.size() && i <= out.size(); ++i) out[i - 1] = pieces[i].substr(0, pieces[i].find('\''));
    return out;
}

void randomStarDialog::setTaskInfo(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info) {
    if (!info) return;
    // The window's own copy, made once and refilled.
    if (!m_taskInfo || m_taskInfo == info) m_taskInfo = std::make_shared<questMsg::StructDef::stQuestInfo>();
    m_taskInfo->cloneValue(*info);
    if (m_lab2) showTaskInfo();  // else once laid out
}

// Needs both the layout and m_taskInfo; its two callers check for whichever may be absent.
void randomStarDialog::showTaskInfo() {
    const std::string& name = questMsg::npcdialog::m_huanTaskNpc.npcName;
    // An unknown NPC name drops the line break with it, so the text does not start with a blank
    // line.
    m_lab2->setHtmlText((name.empty() ? std::string() : name + "<br>") + m_taskInfo->dis);
    setStar(m_taskInfo->star());
    const std::vector<std::string> counts = rewardCounts(m_taskInfo->jiangli);
    m_lab3->setText(counts[0]);
    m_lab4->setText(counts[1]);
    // showResidue decides on this button anew, so a record set after setResidue leaves it hidden
    // until the next setResidue.
    requireControl<component::K3Button>(42, "button")->setVisible(false);
}

void randomStarDialog::setResidue(int rTaskTime, int rBuyTime) {
    // The key differs from showContinue's, so when both calls wait for the layout neither takes
    // the other's place.
    whenLaidOut([this, rTaskTime, rBuyTime] { showResidue(rTaskTime, rBuyTime); }, component::Keep::Last, kResidueCall);
}

// Three cases follow from the arguments. With 3 rings left, the quest area and the accept button
// show while the notice and the buy button hide. With 0 rings and 2 purchases it is the other way
// round. With 0 and 0, the refresh button and label 36 hide as well, the pulse stops, and the
// notice says that no rings are left.
void randomStarDialog::showResidue(int rTaskTime, int rBuyTime) {
    const auto area = requireControl<component::K3Panel>(26, "panel");
    const auto notice = requireControl<component::K3Label>(48, "label");
    const auto buy = requireControl<component::K3Button>(42, "button");
    area->setVisible(rTaskTime > 0);
    // From here each visibility is read back from a control set just before, so these lines cannot
    // be reordered freely.
    notice->setVisible(!area->visible());
    buy->setVisible(notice->visible());
    requireControl<component::K3Label>(30, "label")->setText(ringsLeftText(rTaskTime));
    m_btn2->setVisible(!buy->visible());
    // With rings left but no purchases, m_btn2 is visible, so label 36 and the refresh button
    // stay.
    if (rBuyTime <= 0) {
        requireControl<component::K3Label>(36, "label")->setVisible(m_btn2->visible());
        m_btn1->setVisible(m_btn2->visible());
        if (!m_btn1->visible()) removeEnterFrame();
        buy->setTouchable(false);
        notice->setText(starling::utils::BdfManager::globalText("system", kNoRingsText));
    }
    // A visible continue button marks a ring under way. This has to come last, because
    // showContinue overrides the visibility given above to the area, the notice, the buy button
    // and the accept button.
    if (m_btn4->visible()) {
        m_btn4->setVisible(false);
        showContinue();
    }
}

void randomStarDialog::showContinue() {
    whenLaidOut(
        [this] {
            requireControl<component::K3Panel>(26, "panel")->setVisible(true);
            requireControl<component::K3Label>(48, "label")->setVisible(false);
            requireControl<component::K3Button>(42, "button")->setVisible(false);
            m_btn2->setVisible(false);
            m_btn4->setVisible(true);
        },
        component::Keep::Last, kContinueCall);
}

void randomStarDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    const std::string first = arr.empty() ? std::string() : arr[0];
    // "4`10" is cut to "4"; without a back-quote the whole text is parsed.
    const int n = rt::parseIntLenient(std::string_view(first).substr(0, first.find('`')), 10);
    if (n != 4) return;
    const auto& settings = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    if (settings && settings->boEfMusic())
        starling::utils::AssetManager::getme()->PlayEffectSound(kRefreshSound, 0, std::nullopt, false);
}

// "xfxmove`3,120,45'" gives map 3, x 120, y 45. Fields after the third are ignored, but a sign, a
// space or a letter in one of the first three yields none, so no command is built from a damaged
// text.
std::optional<randomStarDialog::Route> randomStarDialog::routeOf(std::string_view gotoText) {
    const size_t at = gotoText.find(kRouteMarker);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = gotoText.substr(at + std::string_view(kRouteMarker).size());
    rest = rest.substr(0, rest.find('\''));
    const std::vector<std::string> f = rt::split(rest, ",");
    if (f.size() < 3) return std::nullopt;
    const auto map = wholeNumber(f[0]), x = wholeNumber(f[1]), y = wholeNumber(f[2]);
    if (!map || !x || !y) return std::nullopt;
    return Route{*map, *x, *y};
}

// Only asks for new stars; the panels change with the next setTaskInfo or setStar.
void randomStarDialog::onStarFresh(rt::Event&) { send("huanrenwu_shuaxingxingji", ""); }

void randomStarDialog::ongetTask(rt::Event&) { send("huanrenwu_jieshourenwu", ""); }

void randomStarDialog::onClosewin(rt::Event&) { setVisible(false); }

void randomStarDialog::oncontinueTask(rt::Event&) {
    const auto hud = ui::control::instance();
    if (!hud) return;
    // The route comes from the main screen's ring record, not from m_taskInfo. Without a usable
    // one the window stays open.
    const auto route = routeOf(hud->cur_HuanTaskInfo.goto_);
    if (!route) return;
    // On the target map already, or without a map object, no travel command runs and the window
    // just closes.
    if (const auto& m = gamemap::getme(); m && m->m_nMapID != route->map) {
        lua::LuaScript::excuteScript(route->command(), false);
        m->ClearMapRoadPoint();
    }
    setVisible(false);
    hud->ClosethisDialog(sharedAs<K3Dialog>());
}

void randomStarDialog::onAddcount(rt::Event&) {
    // The two requests after the purchase do not wait for its answer; the order puts the purchase
    // ahead of the question for the ring count.
    send("huanrenwu_goumai", "randomStarDialog`3");
    send("huanrenwu_dakaimianban", "");
    send("huanrenwu_huoquhuanshu", "control`4");
}

void randomStarDialog::dispose() {
    if (isDisposed()) return;
    // Must precede the base class's dispose, since the listener is bound to this object and would
    // otherwise go on being called for a disposed window.
    removeEnterFrame();
    NpcBoundDialog::dispose();
}

namespace {

// The role's ring-quest targeting.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::randomStar::randomStarDialog targeting", [] {
        // The flag is static and so outlives each window; disposing one does not clear it.
        randomStarDialog::m_boAutoTarget = false;
    });

}  // namespace

}  // namespace ui::randomStar

/*
 * Shows the current wing beside the next one and drives the upgrades, by single presses or as an
 * automatic run. OnScriptMsg takes the server's replies: a full one goes through initgowwing,
 * which fills both sides and the costs, while a plain step updates only the experience. The
 * automatic run loops through the server: startAuto sends a request by way of __onAutoUp, and the
 * reply either calls startAuto again or ends the run with stopAuto. m_bAutoG says whether a run is
 * on, autoLook_ whether the buttons show it. Apart from this, a stage timer steps both wing
 * pictures through their frames.
 */
#include "ui/godwing/shenyiDialog.h"

#include <algorithm>
#include <cmath>

#include "StructDefines/stItemBase.h"
#include "StructDefines/stItemEffect.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Clock.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/core/StageTimerData.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/text/TextField.h"
#include "starling/text/TextFormat.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/SystemUtil.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::godwing {

using starling::utils::BdfManager;

namespace {

constexpr const char* kValueOpen = "<font color='#74e60e'>";
constexpr const char* kValueClose = "</font><br>";
constexpr int kProperties = 22;
// Properties 1 to 5 have a minimum and a maximum; 6 to 22 are read by their maximum alone.
constexpr int kRangedProperties = 5;
// Subtracted from a picture id to get its title's number in the "godwing" texts: 100003 gives text
// 3.
constexpr int kTitleBase = 100000;

std::string godwingText(int n) { return BdfManager::globalText("godwing", n); }

// The title number of a picture id, with the runtime's 32-bit wrap.
int titleOf(int icon) { return static_cast<int32_t>(static_cast<int64_t>(icon) - kTitleBase); }

// Reads a reply field by its leading digits; a field beyond the end of the reply counts as 0, so
// short replies need no length check here.
int field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? starling::utils::ReplyFields::read32(f[i], starling::utils::ReplyFields::Rule::Leading) : 0; }

void showPanel(const shenyiDialog& d, int id, bool shown) {
    if (auto p = d.getPanel(id)) p->setVisible(shown);
}

// A label's text (rich or plain), left alone when it shows that text already: the automatic
// upgrade sets the same texts on every step.
void showText(component::K3Label& l, const std::string& text, bool html) {
    if (l.text() == text) return;
    if (html) {
        l.setHtmlText(text);
    } else {
        l.setText(text);
    }
}

}  // namespace

shenyiDialog::shenyiDialog() : SingletonDialog("godwingnew", kFromLayout) {}

// ---- building ----

void shenyiDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    // The controls every upgrade step touches, found once.
    upBtn_ = getButton(kUpgradeBtn);
    autoBtn_ = getButton(kAutoBtn);
    autoBuyBox_ = getCheckbox(kAutoBuyBox);
    materialLabel_ = getLabel(kMaterial);
    expLabel_ = getLabel(kExpLabel);
    if (upBtn_) upBtn_->addActionListener(rt::fn(this, &shenyiDialog::__jingjie));
    if (autoBtn_) autoBtn_->addActionListener(rt::fn(this, &shenyiDialog::__autojingjie));
    m_bAutoG = false;
    m_cExpbar = getProgressbar(kExpBar);
    if (m_cExpbar) {
        m_cExpbar->setMaxValue(100);
        m_cExpbar->setValue(0);
    }
    m_cNowLabel = getLabel(kNowText);
    m_cNextLabel = getLabel(kNextText);
    for (const auto& l : {m_cNowLabel, m_cNextLabel}) {
        if (!l) continue;
        l->setHVAlign("topleft");
        l->m_TextField()->format().setLeading(4);
        l->setAutoSize("bothDirections");
    }
    if (auto a = getAnimation(kStageUpAni)) {
        a->playOnce(true);
        a->setVisible(false);
    }
    for (int id : {kNowTitle, kNextTitle}) {
        if (auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->m_TextField()->format().setLeading(-2);
            l->setAutoSize("vertical");
        }
    }
    if (autoBuyBox_)
        autoBuyBox_->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &shenyiDialog::onAutoBuy));
    initNativeLabels();
    now_.holder = getPanel(kNowHolder);
    next_.holder = getPanel(kNextHolder);
    nextArea_ = getPanel(kNextArea);
    nextName_ = getPanel(kNextName);
    // Started last, when the holders and next-side panels that the tick draws into have been
    // looked up.
    startTime();
}

void shenyiDialog::initNativeLabels() {
    static const starling::utils::K3Filter::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    for (int id : {22, 54, 24, 55, 26, 61, 60, 34, 19, 58, 59, 48, 15, 42})
        if (auto l = getLabel(id)) l->setNativeFilter(glow);
}

// ---- replies ----

void shenyiDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    const std::vector<std::string> res = rt::split(arr[0], "+");
    // Field 6: the gold and the material of the next step, "<gold>-<consume>".
    auto initFromReply = [&] {
        const std::string costs = res.size() > 6 ? res[6] : "";
        // With "3000-5" the gold is 3000 and the material 5. Without a dash the whole field is the
        // gold and the material need is 0.
        const size_t dash = costs.find('-');
        const int gold = rt::parseIntLenient(costs.substr(0, dash), 10);
        const int consume = dash == std::string::npos ? 0 : rt::parseIntLenient(costs.substr(dash + 1), 10);
        initgowwing(field(res, 2), field(res, 3), consume, field(res, 4), field(res, 5), gold);
    };
    switch (field(res, 0)) {
    case 1:
        initFromReply();
        break;
    case 2:
        // Field 1 at 0 means the wing stayed at its stage and only the experience moved. Any other
        // value is a new stage, which ends the run and redraws both sides.
        if (field(res, 1) == 0) {
            setExp(field(res, 2), field(res, 3));
            // Field 4 at 1 lets a run go on, but only while m_bAutoG is still set, so a reply
            // arriving after the user stopped the run does not restart it. A reply of four fields
            // or fewer leaves the run state as it is.
            if (res.size() > 4) {
                if (field(res, 4) == 1 && m_bAutoG) {
                    startAuto();
                } else {
                    stopAuto();
                    m_bAutoG = false;
                }
            }
        } else {
            if (auto a = getAnimation(kStageUpAni)) a->start();
            // Has to precede initFromReply: stopAuto makes the upgrade button usable again, and
            // initgowwing disables it when there is no next wing. In the other order the button
            // would stay usable at the top stage.
            stopAuto();
            m_bAutoG = false;
            initFromReply();
            lua::LuaScript::sendLuaPack("shifouyoujianglingqu", "control`21,1", 1, false, false);
            if (res.size() > 7 && res[1] == res[7]) {
                showPanel(*this, kNextArea, false);
                showPanel(*this, kNextName, false);
            }
        }
        break;
    case 77:
        stopAuto();
        m_bAutoG = false;
        break;
    default:
        break;
    }
}

// Fills both sides from item ids. A nowid below 1 leaves the current side as it was, and an
// unknown one returns before anything is changed. A nextid of 0 means the top stage: the upgrade
// controls are hidden or disabled, and the current id then stands in for the next.
void shenyiDialog::initgowwing(int nowid, int nextid, int consume, int nowexp, int allexp, int needGold) {
    if (nowid >= 1) {
        const auto row = mydb_gamecfg::mydb_item_base_map_get(nowid);
        if (!row) return;
        setNowWingName(row->icon);
        setNowImage(row->icon);
        setNowWingj(titleOf(row->icon));
        if (m_cNowLabel) m_cNowLabel->setHtmlText(setItemBaseMsg(nowid).value_or(""));
    }
    if (nextid == 0) {
        // Set before setExp runs below, which reads it to show "0" as the experience text.
        m_bIsTop = true;
        showPanel(*this, kTopSign, true);
        showPanel(*this, kNextPart, false);
        if (m_cNextLabel) m_cNextLabel->setVisible(false);
        showPanel(*this, kNextPart2, false);
        if (auto box = getCheckbox(kAutoBuyBox)) box->setVisible(false);
        setBtnInvalid(getButton(kUpgradeBtn));
        setBtnInvalid(getButton(kAutoBtn));
        // Measures the current label, so it must follow the setHtmlText call above.
        adjustTopLabel();
        nextid = nowid;
    } else if (nextid > 0) {
        if (m_cNextLabel) m_cNextLabel->setHtmlText(setItemBaseMsg(nextid).value_or(""));
    }
    if (const auto row = mydb_gamecfg::mydb_item_base_map_get(nextid)) {
        setNextImage(row->icon);
        setNextWingName(row->icon);
        setNextWingj(titleOf(row->icon));
    }
    setExp(nowexp, allexp);
    if (auto l = getLabel(kGold)) l->setText(std::to_string(needGold));
    setXhym(bag::getItemCount(NEEDPLUMEID, true), consume);
    adjustPropY();
}

// Builds one line for each property with a minimum or maximum above 0. Property 1 with 120 and 180
// gives "godwing" text 21 followed by "120 - 180"; property 8 with 30 gives text 28 followed by
// "30". Without an item or effect record the result is nullopt, which initgowwing turns into an
// empty label.
std::optional<std::string> shenyiDialog::setItemBaseMsg(int id) {
    if (!mydb_gamecfg::mydb_item_base_map_get(id)) return std::nullopt;
    const auto effect = mydb_gamecfg::mydb_effect_base_map_get(id);
    if (!effect) return std::nullopt;
    std::string out;
    for (int i = 1; i <= kProperties; ++i) {
        const int min = i <= kRangedProperties ? effect->getminvalue(i) : 0;
        const int max = effect->getmaxvalue(i);
        if (min <= 0 && max <= 0) continue;
        out += godwingText(i + 20);
        out += kValueOpen;
        if (i <= kRangedProperties) out += std::to_string(min) + " - ";
        out += std::to_string(max);
        out += kValueClose;
    }
    return out;
}

void shenyiDialog::setExp(int now, int all) {
    if (m_cExpbar) {
        m_cExpbar->setMaxValue(all);
        m_cExpbar->setValue(now);
    }
    // At the top stage the text is "0" whatever the reply says, while the bar above still takes
    // the reply's values.
    if (expLabel_) showText(*expLabel_, m_bIsTop ? "0" : std::to_string(now), false);
}

// Shows owned against needed material, in red only when short: 4/5 is red, 5/5 is not.
void shenyiDialog::setXhym(int now, int next) {
    const char* colour = now < next ? "#ff3300" : "#ffcc00";
    if (materialLabel_)
        showText(*materialLabel_, std::string("<font color='") + colour + "'>" + std::to_string(now) + "/" + std::to_string(next) + "</font>",
                 true);
    // Kept so that the upgrade requests can refresh the label with a new bag count before the next
    // full reply brings a new need.
    buyCount = next;
}

void shenyiDialog::setNowWingName(int icon) {
    if (auto p = getPanel(kNowName)) p->setBgImage("gw_wingword_" + std::to_string(icon), "1", false);
}

void shenyiDialog::setNextWingName(int icon) {
    if (auto p = getPanel(kNextName)) p->setBgImage("gw_wingword_" + std::to_string(icon), "1", false);
}

void shenyiDialog::setNowWingj(int n) {
    if (auto l = getLabel(kNowTitle)) l->setHtmlText(godwingText(n));
}

void shenyiDialog::setNextWingj(int n) {
    if (auto l = getLabel(kNextTitle)) l->setHtmlText(godwingText(n));
}

// Shrinks the current label to its text and centres it in its parent, now that it stands alone.
// The cast drops the fraction: a text 181 wide in a parent of 300 starts at 59.
void shenyiDialog::adjustTopLabel() {
    if (!m_cNowLabel) return;
    const auto b = m_cNowLabel->gettextBounds();
    m_cNowLabel->setWidth(b.width);
    m_cNowLabel->setHeight(b.height);
    if (const auto* parent = m_cNowLabel->parent()) {
        m_cNowLabel->setX(static_cast<int>((parent->width() - b.width) * 0.5));
        m_cNowLabel->setY(static_cast<int>((parent->height() - b.height) * 0.5));
    }
}

// Gives both property labels one common top, the higher of their two centred positions, so their
// lines start level. In parents 200 high, texts of 90 and 121 would start at 55 and 39, and both
// get 39. With the next label hidden it does nothing, which keeps the placing done by
// adjustTopLabel.
void shenyiDialog::adjustPropY() {
    if (!m_cNowLabel || !m_cNextLabel || !m_cNextLabel->visible()) return;
    double y = 0;
    bool first = true;
    for (const auto& l : {m_cNowLabel, m_cNextLabel}) {
        const auto b = l->gettextBounds();
        l->setWidth(b.width);
        l->setHeight(b.height);
        const double parentHeight = l->parent() ? l->parent()->height() : 0;
        const double top = std::trunc((parentHeight - b.height) * 0.5);
        y = first ? top : std::min(y, top);
        first = false;
    }
    m_cNowLabel->setY(y);
    m_cNextLabel->setY(y);
}

// ---- the pictures ----

std::string shenyiDialog::wingPackage(int icon) {
    return "assets/" + starling::utils::SystemUtil::platDir() + "/godwing/wingimg_" + std::to_string(icon) + ".vmpk";
}

std::string shenyiDialog::wingFrame(int icon, int frame) {
    return "wingimg_" + std::to_string(icon) + "_" + std::to_string(frame) + "_1";
}

void shenyiDialog::startTime() {
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &shenyiDialog::__onWingTime), kTickMs, -1);
}

// The listener is found by the object and method it binds, so this rt::fn must name the same pair
// as the one in startTime.
void shenyiDialog::stopTime() {
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &shenyiDialog::__onWingTime));
}

bool shenyiDialog::timing() const {
    const auto* s = starling::core::Starling::current();
    return s && s->hasStageEnterFrameListener(rt::fn(const_cast<shenyiDialog*>(this), &shenyiDialog::__onWingTime));
}

// Draws one animation step. Both wings share m_nCount and so stay in step; it passes kFrames after
// the last frame and goes back to 1 on the following tick. A next picture id of 0 hides the next
// side, while a negative one draws nothing new.
void shenyiDialog::__onWingTime(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (isDisposed()) return;
    if (m_nCount > kFrames) m_nCount = 1;
    auto showNext = [&](bool shown) {
        for (component::K3Panel* p : {nextArea_.get(), nextName_.get()})
            if (p) p->setVisible(shown);
    };
    showNext(true);
    starling::utils::AssetManager& assets = *starling::utils::AssetManager::getme();
    if (m_nNowwingID >= 1) showWing(assets, now_, m_nNowwingID, true);
    if (m_nNextwingID >= 1) {
        showWing(assets, next_, m_nNextwingID, false);
    } else if (m_nNextwingID == 0) {
        showNext(false);
    }
    ++m_nCount;
}

// Puts the current frame of one wing into its holder. The package, atlas and frame names are built
// only when the icon changes, so an ordinary tick makes no new strings; the test for an empty
// package covers the first call.
void shenyiDialog::showWing(starling::utils::AssetManager& assets, WingView& view, int icon, bool forceLoad) {
    if (view.icon != icon || view.package.empty()) {
        view.icon = icon;
        view.package = wingPackage(icon);
        view.atlas = "wingimg_" + std::to_string(icon);
        for (int f = 1; f <= kFrames; ++f) view.frames[static_cast<size_t>(f - 1)] = wingFrame(icon, f);
    }
    // The tick keeps m_nCount within 1 to kFrames; a count set outside asks for its own name.
    std::string other;
    const bool kept = m_nCount >= 1 && m_nCount <= kFrames;
    if (!kept) other = wingFrame(icon, m_nCount);
    const std::string& frame = kept ? view.frames[static_cast<size_t>(m_nCount - 1)] : other;
    auto tex = assets.loadSyncTexture(view.package, view.atlas, frame, forceLoad, false, true, false);
    // Without a texture the previous picture stays in place until a later tick gets one.
    if (!tex || !view.holder) return;
    // Centred in the holder.
    const double x = view.holder->width() * 0.5 - tex->frameWidth() * 0.5;
    const double y = view.holder->height() * 0.5 - tex->frameHeight() * 0.5;
    if (!view.image) {
        view.image = std::make_shared<starling::display::Image>(std::move(tex));
        view.holder->addChild(view.image);
    } else {
        view.image->setTexture(std::move(tex));
    }
    view.image->setX(x);
    view.image->setY(y);
}

// ---- the upgrade buttons ----

void shenyiDialog::setBtnInvalid(const std::shared_ptr<component::K3Button>& btn) {
    // Returns early when the button already has this state in full, so repeated calls set nothing
    // again. The mask compares only the 24 colour bits and ignores any alpha.
    if (!btn || (!btn->touchable() && btn->m_BgName == "gw_btnh" && (btn->textColor() & 0xFFFFFF) == 0x999999)) return;
    btn->setTouchable(false);
    btn->setBgImage("gw_btnh", "1", false);
    btn->setTextColor(0x999999);
}

void shenyiDialog::setBtnValid(const std::shared_ptr<component::K3Button>& btn) {
    if (!btn || (btn->touchable() && btn->m_BgName == "gw_btn" && (btn->textColor() & 0xFFFFFF) == 0xFFFFCC)) return;
    btn->setTouchable(true);
    btn->setBgImage("gw_btn", "1", false);
    btn->setTextColor(0xFFFFCC);
}

// The flags at the end are auto-buy, then automatic: an automatic step with the box ticked sends
// "shenyiDialog`2,9,1,1". The box is read at each request, so a change during a run counts from
// the next step.
std::string shenyiDialog::upgradeArgs(bool automatic) const {
    const bool buy = autoBuyBox_ && autoBuyBox_->selected();
    return std::string("shenyiDialog`2,9,") + (buy ? "1" : "0") + (automatic ? ",1" : ",0");
}

void shenyiDialog::__jingjie(rt::Event&) {
    if (!m_pressGap.press(nullptr)) return;
    lua::LuaScript::sendLuaPack(kUpgradeCall, upgradeArgs(false), 1, false, false);
    setXhym(bag::getItemCount(NEEDPLUMEID, true), buyCount);
}

// Toggles the run. The flag has to be set for the loop to continue, since OnScriptMsg checks it
// before starting another step.
void shenyiDialog::__autojingjie(rt::Event&) {
    if (m_bAutoG) {
        stopAuto();
    } else {
        startAuto();
    }
    m_bAutoG = !m_bAutoG;
}

void shenyiDialog::onAutoBuy(rt::Event&) {
    // Ticking the box during a run asks for a step at once instead of waiting for a reply;
    // __onAutoUp drops any pending timer first, so the steps do not double up.
    if (autoBuyBox_ && autoBuyBox_->selected() && m_bAutoG) startAuto();
}

void shenyiDialog::startAuto() {
    // The look changes once per run: every answer of a run starts the next step.
    if (!autoLook_) {
        setBtnInvalid(upBtn_);
        autoCaption(17);
        autoLook_ = true;
    }
    __onAutoUp();
}

// Cancels the timer as well as the look, so no request that was still waiting goes out after a
// stop.
void shenyiDialog::stopAuto() {
    cancelAutoStep();
    setBtnValid(upBtn_);
    autoCaption(16);
    autoLook_ = false;
}

void shenyiDialog::autoCaption(int n) {
    if (!autoBtn_) return;
    const std::string caption = BdfManager::globalText("btnText", n);
    if (autoBtn_->text() != caption) autoBtn_->setText(caption);
}

void shenyiDialog::cancelAutoStep() {
    if (autoTimer_ != 0) rt::clearTimeout(autoTimer_);
    // An id of 0 means that no step is pending.
    autoTimer_ = 0;
}

void shenyiDialog::__onAutoUp() {
    // This call is the pending step, or replaces it.
    cancelAutoStep();
    // A timer can fire after the window was disposed, hidden or replaced by another instance.
    // Nothing is sent then and no new timer is set, so the chain of steps ends here.
    if (isDisposed() || instance().get() != this || !isVisible()) return;
    // Counted from the last automatic request; a single upgrade press does not change
    // lastSendtime.
    const int64_t elapsed = rt::nowMs64() - lastSendtime;
    if (elapsed < kAutoGapMs) {
        autoTimer_ = rt::setTimeout(rt::fn(this, &shenyiDialog::__onAutoUp), static_cast<double>(elapsed));
        return;
    }
    lua::LuaScript::sendLuaPack(kUpgradeCall, upgradeArgs(true), 1, false, false);
    lastSendtime = rt::nowMs64();
    setXhym(bag::getItemCount(NEEDPLUMEID, true), buyCount);
}

// ---- closing ----

void shenyiDialog::onClose() { control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this())); }

void shenyiDialog::dispose() {
    if (isDisposed()) return;
    stopTime();
    // Must run while upBtn_ and autoBtn_ are still held, because it resets their look; it also
    // clears the timer that would call back into this window.
    stopAuto();
    m_bAutoG = false;
    for (WingView* view : {&now_, &next_}) {
        // Taken out of the holder before both references are dropped, and before the base class
        // disposes of the window.
        if (view->image) view->image->removeFromParent(true);
        view->image.reset();
        view->holder.reset();
    }
    nextArea_.reset();
    nextName_.reset();
    upBtn_.reset();
    autoBtn_.reset();
    autoBuyBox_.reset();
    materialLabel_.reset();
    expLabel_.reset();
    K3Dialog::dispose();
}

}  // namespace ui::godwing

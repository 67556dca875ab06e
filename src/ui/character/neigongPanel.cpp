/*
 * Shows a level with its experience bar and drives repeated upgrades from a frame listener. onMsg
 * takes a server answer and either sets the bar at once or starts a fill through startExp.
 * __onTime then moves the bar frame by frame until it stands at the experience owned or is full,
 * and a full bar sends the upgrade request whose answer comes back to onMsg. m_boIsUp chooses
 * between the two displays, m_upAsked marks a request still unanswered, and the recorded
 * experience figures link answers, presses and frames.
 */
#include "ui/character/neigongPanel.h"

#include <algorithm>
#include <cmath>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "rt/Convert.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/SystemUtil.h"
#include "ui/character/pagePath.h"
#include "ui/lua/LuaScript.h"

namespace ui::character {

using component::K3Label;
using component::K3Panel;
using starling::events::Event;

namespace {

// Outside figures that are no number count as 0.
double finite(double v) { return std::isfinite(v) ? v : 0; }

}  // namespace

neigongPanel::neigongPanel(const std::shared_ptr<K3Panel>& t) : templte(t) {}

std::shared_ptr<neigongPanel> neigongPanel::make(const std::shared_ptr<K3Panel>& templte) {
    auto p = std::make_shared<neigongPanel>(templte);
    p->init();
    return p;
}

void neigongPanel::init() {
    if (templte) {
        const K3Label::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
        m_cNeiGongLabel = childAt<K3Label>(templte, {57, 230, 62});
        m_cSubHitLabel = childAt<K3Label>(templte, {57, 230, 63});
        for (const auto& l : {m_cNeiGongLabel, m_cSubHitLabel}) {
            if (!l) continue;
            l->setHVAlign("left");
            l->setAutoSize("horizontal");
            l->setNativeFilter(glow);
        }
        for (int id : {70, 71, 72})
            if (auto l = childAt<K3Label>(templte, {57, id})) l->setHVAlign("left");
        for (const auto& l : {childAt<K3Label>(templte, {57, 230, 236}), childAt<K3Label>(templte, {57, 230, 237}),
                              childAt<K3Label>(templte, {227, 228}), childAt<K3Label>(templte, {229, 231})})
            if (l) l->setNativeFilter(glow);
        m_cUpButton = childAt<component::K3Button>(templte, {57, 230, 75});
        if (m_cUpButton) m_cUpButton->addActionListener(rt::fn(this, &neigongPanel::onUpButton));
        m_cBgMagic = childAt<component::K3Animation>(templte, {225, 58, 196});
        m_Anim = childAt<component::K3Animation>(templte, {225, 58, 207});
        if (m_Anim) m_Anim->setUseNativeStageEnterFrame(true);
        m_cExp = childAt<component::K3ProgressBar>(templte, {225, 58, 67, 66});
        m_cExpLebl = childAt<K3Label>(templte, {225, 58, 67, 172});
        m_cLevelLabel = childAt<K3Label>(templte, {225, 58, 67, 226});
        for (const auto& l : {m_cExpLebl, m_cLevelLabel})
            if (l) l->setNativeFilter(glow);
        m_cExpArea = childAt<K3Panel>(templte, {225, 58, 67});
        m_cTopNotice = childAt<K3Panel>(templte, {225, 58, 206});
    }
    // Later code uses the bar without testing it, so a layout without one gets a bar that stands
    // on no page.
    if (!m_cExp) m_cExp = std::make_shared<component::K3ProgressBar>();
    m_cExp->setMaxValue(100);
    m_cExp->setValue(0);
    loadMagicTexs();
}

// ---- the effects ----

void neigongPanel::loadMagicTexs() {
    const auto assets = starling::utils::AssetManager::getme();
    if (assets->getTextureAtlas(kMagicAtlas)) {
        initMagic();
        return;
    }
    if (!starling::core::Starling::current()) return;  // no display to load it on
    assets->enqueue(std::string("assets/") + starling::utils::SystemUtil::platDir() + "/uishow/" + kMagicAtlas + ".vmpk");
    assets->loadQueue(rt::fn(this, [this](double progress) {
        // Progress below 1 is ignored. The load may finish after the page is gone, so disposed_
        // keeps initMagic off its controls.
        if (progress == 1 && !disposed_) initMagic();
    }));
}

void neigongPanel::initMagic() {
    if (m_Anim) {
        m_Anim->setVisible(false);
        m_Anim->setTouchable(false);
        m_Anim->playOnce(true, {});
    }
    if (m_cBgMagic) {
        m_cBgMagic->setTouchable(false);
        m_cBgMagic->needSetSuperAltes = false;
        m_cBgMagic->setAtlas(kMagicAtlas);
        m_cBgMagic->setBgImage("neigong_bgmgc", "10");
    }
    m_bMagicReady = true;
}

void neigongPanel::lvlupanim() {
    if (m_Anim && !m_Anim->running()) m_Anim->start();
}

// ---- answers ----

void neigongPanel::setLevel(int level) {
    if (!m_cLevelLabel) return;
    m_cLevelLabel->setText(starling::utils::BdfManager::globalText("system", 15) + "：" + std::to_string(level));
}

void neigongPanel::showExpText(double now, double max) {
    // The step of a fill may be a fraction, 1.5 for a maximum of 150, so the running figure is
    // shown without decimals.
    if (m_cExpLebl) m_cExpLebl->setText(rt::toFixed(now, 0) + "/" + rt::numberToString(max));
}

void neigongPanel::onMsg(int lvnumber, double nowexp, double maxexp, int nowshuxi, int neigongzhi, int maxlvl) {
    double now = finite(nowexp);
    double max = finite(maxexp);
    if (m_cNeiGongLabel) m_cNeiGongLabel->setText(std::to_string(neigongzhi));
    // Ten-thousandths become whole percent with the rest cut off: 1250 gives 12.5 and shows 12%.
    if (m_cSubHitLabel)
        m_cSubHitLabel->setHtmlText(std::to_string(static_cast<long long>(nowshuxi / 10000.0 * 100)) + "%");
    // A needed amount of 0 is replaced by the amount owned, so 50 of 0 shows as 50/50.
    if (max == 0) max = now;
    // The answer to an upgrade request that left the level where it was (a refusal), or that
    // reached the highest level, ends the upgrades: its full bar is shown, not filled again, as
    // filling it would ask for the next upgrade without a press.
    const bool asked = m_upAsked;
    m_upAsked = false;
    // Asked at level 5, an answer of level 5 with 120 of 100 ends the run, while level 6, if below
    // the highest, leaves it on. An answer short of its maximum needs no stop here, because its
    // fill ends without a request.
    const bool upgradesEnd = asked && (lvnumber <= m_askedLevel || lvnumber >= maxlvl) && now >= max;
    if (upgradesEnd) m_boIsUp = false;
    m_clv = lvnumber;
    // A bar without a positive maximum has nothing to fill: filling it would send an upgrade
    // request on every answer.
    if (m_boIsUp && max > 0) {
        nRecordNowExp = now;
        startExp(max, 0);
        setLevel(lvnumber);
    } else {
        // Both figures are recorded for the next press, which decides from them whether an upgrade
        // can start.
        m_cExp->setMaxValue(max);
        nRecordNowExp = now;
        nRecordMaxExp = max;
        m_cExp->setValue(std::min(max, now));
        setLevel(lvnumber);
        showExpText(now, max);
    }
    const bool below = lvnumber < maxlvl;
    if (m_cExpArea) m_cExpArea->setVisible(below);
    if (m_cTopNotice) m_cTopNotice->setVisible(!below);
}

// ---- the upgrade and the fill ----

starling::display::DisplayObject& neigongPanel::frameSource() {
    if (templte) return *templte;
    return *this;
}

bool neigongPanel::animating() const {
    // frameSource is not const, hence the cast; nothing is changed. The callback is built anew for
    // the lookup, so this depends on rt::fn comparing equal for the same object and method, as the
    // removal does.
    auto& self = const_cast<neigongPanel&>(*this);
    return self.frameSource().hasEventListener(Event::ENTER_FRAME, rt::fn(&self, &neigongPanel::__onTime));
}

void neigongPanel::__onClick() {
    // A press while the bar fills, or while an upgrade waits for its answer, does nothing.
    if (animating() || m_upAsked) return;
    // With too little experience this starts nothing, but m_boIsUp is still set below, so the next
    // answer is shown as a fill.
    expupdata(nRecordNowExp, nRecordMaxExp);
    m_boIsUp = true;
}

void neigongPanel::expupdata(double now, double max) {
    // Before the first answer both figures are 0; the second test keeps that from counting as a
    // full bar.
    if (now >= max && max != 0) {
        startExp(max, now);
        m_bClickLevelUp = true;
    }
}

void neigongPanel::startExp(double a, double b) {
    frameSource().addEventListener(Event::ENTER_FRAME, rt::fn(this, &neigongPanel::__onTime));
    // With b at or above a the counter starts full, so the next frame goes straight to the upgrade
    // request.
    if (b >= a) nRecordcurrExp = a;
    nRecordMaxExp = a;
}

void neigongPanel::stopExp() {
    frameSource().removeEventListener(Event::ENTER_FRAME, rt::fn(this, &neigongPanel::__onTime));
    m_boIsUp = true;
}

void neigongPanel::__onTime(rt::Event&) {
    const double now = nRecordNowExp;
    const double max = nRecordMaxExp;
    // The counter has caught up with the amount owned, so the fill ends without a request, as at
    // 30 of 200. An amount equal to the maximum is left to the branch below, which sends one.
    if (nRecordcurrExp >= now && now != max) {
        m_cExp->setMaxValue(max);
        m_cExp->setValue(now);
        frameSource().removeEventListener(Event::ENTER_FRAME, rt::fn(this, &neigongPanel::__onTime));
        showExpText(now, max);
        m_boIsUp = false;
        return;
    }
    if (nRecordcurrExp >= max) {
        m_cExp->setValue(0);
        // The listener goes before the request is sent, and m_upAsked then blocks further presses
        // until onMsg clears it. The level is kept to tell a refusal from an upgrade.
        stopExp();
        m_upAsked = true;
        m_askedLevel = m_clv;
        askServer("shuxingxitong_shengji", "characterDialog`33,5");
        if (m_cExpLebl) m_cExpLebl->setText("0/" + rt::numberToString(max));
        return;
    }
    m_cExp->setMaxValue(max);
    m_cExp->setValue(nRecordcurrExp);
    nRecordcurrExp += max / 100;
    showExpText(nRecordcurrExp, max);
}

void neigongPanel::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // The listener sits on the layout panel, which others may hold as well, so it has to be
    // removed here and not left to the panel's end.
    stopExp();
    const auto assets = starling::utils::AssetManager::getme();
    if (assets->getTextureAtlas(kMagicAtlas)) assets->removeTextureAtlas(kMagicAtlas, true);
    // Set once a press has started an upgrade; the two calls are then sent a single time as the
    // page closes.
    if (m_bClickLevelUp) {
        m_bClickLevelUp = false;
        askServer("neigong_onekey", "characterDialog`33,5");
        askServer("shuxingxitong_huoqukeshengji", "control`13");
    }
    K3Panel::dispose();
}

}  // namespace ui::character

/*
 * A row is first cloned from the template, which binds its three labels, and then filled by
 * setInfo as often as needed. A count-down row listens to the stage's frames, rewriting its time
 * until none is left. Refilling, running out and disposal all end in removeCountDown, which undoes
 * the listener.
 */
#include "ui/BuffListCell.h"

#include <cmath>

#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Function.h"
#include "starling/core/Starling.h"
#include "starling/utils/TimeText.h"

namespace ui {

void BuffListCell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    m_cNameLabel = getLabel(394);
    m_cDesLabel = getLabel(395);
    m_cTimeLabel = getLabel(396);
    // The other methods use the labels without testing each one, so a template lacking any of them
    // fails here.
    if (!m_cNameLabel || !m_cDesLabel || !m_cTimeLabel) rt::throwNullReference();
    m_cNameLabel->setHVAlign("left");
    m_cNameLabel->setAutoSize("horizontal");
    m_cDesLabel->setHVAlign("left");
    m_cTimeLabel->setHVAlign("left");
    m_cTimeLabel->setAutoSize("horizontal");
}

std::string BuffListCell::formatTime(double t) {
    return starling::utils::TimeText::clock(starling::utils::TimeText::wholeSeconds(t));
}

void BuffListCell::setInfo(const rt::Value& config, double seconds, int value) {
    if (isDisposed() || !m_cNameLabel) return;
    const std::string name = config.get("buffname").toString();
    // Without an underscore find answers npos and the whole name is kept; "Shield_2" becomes
    // "Shield".
    m_cNameLabel->setText(name.substr(0, name.find('_')));
    m_cDesLabel->setHtmlText(config.get("bufftips").toString());
    // A refilled row may still be counting; without this, the old count-down would overwrite the
    // new number.
    removeCountDown();
    const int showtype = config.get("showtype").toInt();
    if (showtype == 2) setTimeOrResidue(std::to_string(value));
    else if (showtype == 1) showCountDown(seconds);
    m_cTimeLabel->setVisible(showtype > 0);
}

void BuffListCell::showCountDown(double seconds) {
    m_residueTime = seconds;
    m_countDown.start(starling::utils::TimeText::wholeSeconds(seconds));
    if (auto* s = starling::core::Starling::current()) s->addStageEnterFrameListener(rt::fn(this, &BuffListCell::onEnterFrame), 0, -1);
}

void BuffListCell::onEnterFrame() {
    const int64_t left = m_countDown.left();
    if (left > 0) setTimeOrResidue(formatTime(static_cast<double>(left)));
    else removeCountDown();
}

void BuffListCell::removeCountDown() {
    m_residueTime = 0;
    m_countDown.stop();
    if (auto* s = starling::core::Starling::current()) s->removeStageEnterFrameListener(rt::fn(this, &BuffListCell::onEnterFrame));
}

void BuffListCell::setTimeOrResidue(const std::string& text) {
    // A text redrawn only when it changes.
    if (m_cTimeLabel->text() != text) m_cTimeLabel->setText(text);
    // Placed after the text is set, since the position depends on its measured width: a 200 wide
    // row with a 50 wide text gives x = 140.
    m_cTimeLabel->setX(width() - m_cTimeLabel->gettextBounds().width - RIGHT_GAP);
}

void BuffListCell::dispose() {
    if (isDisposed()) return;
    // The listener goes first, so that no frame reaches a disposed row.
    removeCountDown();
    K3Panel::dispose();
}

}  // namespace ui

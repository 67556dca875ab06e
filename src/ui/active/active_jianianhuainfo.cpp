/*
 * Shows the carnival panel's description and reward cells when it is built, then runs a count-down
 * started by a server reply. OnScriptMsg passes the minutes to shwoCountDown, which starts
 * m_countDown and has onEnterFrame rewrite the minutes label as time passes. The end of the count
 * and dispose both go through removeEvent, which stops the ticking.
 */
#include "ui/active/active_jianianhuainfo.h"

#include <cmath>

#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "ui/item/itembox.h"

namespace ui::active {

namespace {

// A field read as a number: a missing one is not a number.
double number(const std::vector<std::string>& f, size_t i) {
    return i < f.size() ? rt::stringToNumber(f[i]) : std::nan("");
}

int asInt(const std::string& s) { return starling::utils::ReplyFields::read32(s); }

}  // namespace

const ActivityMapLook active_jianianhuainfo::kLook{
    "ui_yuanbaojianianhuaDialog", 3, 4, 6, 224, "main_rbtn2", "main_lbtn2", "ybjnhinfo", 250, 154};

void active_jianianhuainfo::LoadokInit() {
    ActivityMapPanel::LoadokInit();
    (void)requireControl<component::K3Panel>(kRewardPanel, "panel");
    const auto minutes = requireControl<component::K3Label>(kMinutesLabel, "label");
    minutes->setHVAlign("left");
    minutes->setAutoSize("horizontal");
    showinfo();
}

void active_jianianhuainfo::OnScriptMsg(const std::vector<std::string>& args) {
    // A first argument of "1+25" gives code 1 and 25 minutes, so a count of 1500 seconds starts.
    // If the minutes field is missing, number() yields NaN, which onEnterFrame treats as already
    // over.
    const auto parts = rt::split(starling::utils::ReplyFields::at(args, 0), "+");
    if (rt::parseIntLenient(starling::utils::ReplyFields::at(parts, 0), 10) == 1) shwoCountDown(number(parts, 1));
}

void active_jianianhuainfo::shwoCountDown(double minutes) {
    m_residueTime = minutes * 60;
    m_countDown.start(starling::utils::TimeText::wholeSeconds(m_residueTime));
    m_countDown.tickEachFrame(rt::fn(this, &active_jianianhuainfo::onEnterFrame));
}

void active_jianianhuainfo::onEnterFrame() {
    if (isDisposed()) return;
    // A time that is no number ends the count-down at once.
    const int64_t left = std::isnan(m_residueTime) ? -1 : m_countDown.left();
    if (left >= 0) {
        const std::string text = formatTime(static_cast<double>(left));
        // The text changes about once a minute while this runs each frame, so the label is set
        // only when the text differs.
        if (const auto l = getLabel(kMinutesLabel); l && l->text() != text) l->setText(text);
    } else {
        removeEvent();
    }
}

void active_jianianhuainfo::removeEvent() {
    m_countDown.stop();
    m_residueTime = 0;
}

std::string active_jianianhuainfo::formatTime(double seconds) {
    // Whole hours are dropped before rounding up: 3725 seconds leave 125, or 2.08 minutes, shown
    // as "03".
    const double m = std::ceil(rt::fmodRt(seconds, 3600) / 60);
    std::string text = rt::numberToString(m);
    if (text.size() < 2) text = "0" + text;
    return text + starling::utils::BdfManager::globalText("system", 26);
}

void active_jianianhuainfo::showinfo() {
    describe();
    showRewards();
}

void active_jianianhuainfo::showRewards() {
    const auto panel = getPanel(kRewardPanel);
    if (!panel) return;
    // Without the text there is nothing to show.
    const auto text = starling::utils::BdfManager::getGlobalString("ybjnhinfo", 1);
    if (!text) return;
    const auto elements = rt::split(*text, "+");
    for (size_t i = 0; i < elements.size(); ++i) {
        // An element "7#3" becomes a cell for item 7 with count 3; the third element sits at x
        // 192.
        const auto parts = rt::split(elements[i], "#");
        auto cell = std::make_shared<item::itembox>(-999);
        cell->isShowOpera = false;
        cell->setItemIdandCount(asInt(starling::utils::ReplyFields::at(parts, 0)), asInt(starling::utils::ReplyFields::at(parts, 1)), 0, 0, 0);
        cell->setX(static_cast<double>(i) * kCellStep);
        panel->addChild(cell);
    }
}

void active_jianianhuainfo::dispose() {
    if (isDisposed()) return;
    // Stops the ticking before the base class tears the panel down, so no frame callback works on
    // controls being disposed.
    removeEvent();
    ActivityMapPanel::dispose();
}

}  // namespace ui::active

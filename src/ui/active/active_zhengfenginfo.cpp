/*
 * Runs a side panel with a one-second clock, a player count and reward cells read from the
 * activity configuration. LoadokInit registers the tick, and settime gives the count-down its
 * seconds; each Update then reads the time left and writes it to the label. setStyle swaps two
 * groups of labels, and showinfo refreshes the texts and rewards. dispose empties the reward panel
 * and stops the clock before the base class finishes.
 */
#include "ui/active/active_zhengfenginfo.h"

#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "ui/item/itembox.h"

namespace ui::active {

const ActivityMapLook active_zhengfenginfo::kLook{"ui_zhengfengDialog", 4, 5, 8, 216, "tarinfo_rBtn", "tarinfo_lBtn", "syzfinfo", 250, 250};

void active_zhengfenginfo::LoadokInit() {
    ActivityMapPanel::LoadokInit();
    (void)requireControl<component::K3Panel>(kRewardPanel, "panel");
    for (int id : {kTimeLabel, 20, 21, 23, kCountLabel}) (void)requireControl<component::K3Label>(id, "label");
    countdown.tickEachSecond(rt::fn(this, &active_zhengfenginfo::Update));
    showinfo();
    setStyle(1);
}

void active_zhengfenginfo::Update() { settimeinfo(starling::utils::clampToInt32(countdown.left())); }

std::string active_zhengfenginfo::timeText(int seconds) { return starling::utils::TimeText::minutesClock(seconds); }

void active_zhengfenginfo::settimeinfo(int seconds) {
    if (isDisposed()) return;
    if (const auto l = getLabel(kTimeLabel)) l->setText(timeText(seconds));
}

void active_zhengfenginfo::settime(int seconds) {
    timerem = seconds;
    countdown.start(seconds);
}

void active_zhengfenginfo::setStyle(int type) {
    if (isDisposed()) return;
    const auto show = [this](int id, bool on) {
        if (const auto l = getLabel(id)) l->setVisible(on);
    };
    // Type 1 shows labels 20 and 21 and hides 23 and the player count; every other value does the
    // reverse.
    const bool first = type == 1;
    show(20, first);
    show(21, first);
    show(23, !first);
    show(kCountLabel, !first);
}

void active_zhengfenginfo::showPlayerCount(const std::string& text) {
    if (isDisposed()) return;
    if (const auto l = getLabel(kCountLabel)) l->setText(text);
}

void active_zhengfenginfo::showinfo() {
    describe();
    outStr = activitymap::travelTarget("zhengfengstr", outStr);
    showRewards();
}

void active_zhengfenginfo::showRewards() {
    const auto panel = getPanel(kRewardPanel);
    if (!panel) return;
    while (panel->numChildren() > 0) panel->removeChildAt(0, true);
    // The old cells are already gone here, so a missing row or an empty award leaves the panel
    // empty, and calling this again does not double the rewards.
    const rt::Value row = mydb_gamecfg::mydb_time_activity_get(kRewardActivity);
    if (row.isNullish()) return;
    const rt::Value award = row.get("award");
    const std::string ids = award.isNullish() ? std::string() : award.toString();
    if (ids.empty()) return;
    // An award of "101#102" yields two cells, each with a count of 1, as the field carries ids
    // only.
    for (const auto& id : rt::split(ids, "#")) {
        auto cell = std::make_shared<item::itembox>(-999);
        cell->setBgImage("main_item", "1", false);
        cell->isShowOpera = false;
        cell->setItemIdandCount(rt::toInt32(rt::stringToNumber(id)), 1, 0, 0, 0);
        cell->setX(0);
        panel->addChild(cell);
    }
}

void active_zhengfenginfo::dispose() {
    if (isDisposed()) return;
    if (const auto panel = getPanel(kRewardPanel))
        while (panel->numChildren() > 0) panel->removeChildAt(0, true);
    countdown.stop();
    ActivityMapPanel::dispose();
}

}  // namespace ui::active

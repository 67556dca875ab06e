// The event windows and the activities: the reward hall, the wonderful days, the open-server
// and festival windows, the lottery, the daily activities and the offline hang-up.
#include "steps/Steps.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "Context.h"
#include "Game.h"
#include "component/K3Button.h"
#include "component/K3TouchSheet.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "creatures/NPC.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/NavigateToURL.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "steps/IconOpening.h"
#include "steps/Shared.h"
#include "ui/active/ActivityElement.h"
#include "ui/active/AwardBarCell.h"
#include "ui/active/Turntable.h"
#include "ui/active/YunCalendarCell.h"
#include "ui/active/YunCelebrationDialog.h"
#include "ui/active/YunConsumeSnatchCell.h"
#include "ui/active/YunContestLstCell.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunFestivalGiftCell.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/active/YunMergeSerDialog.h"
#include "ui/active/YunOpenSerCell.h"
#include "ui/active/YunRewardHallCell.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/YunRewardHallLoginCell.h"
#include "ui/active/YunRewardHallOnLineCell.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/active/activeDialog.h"
#include "ui/active/downloadfullpackage.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/offline/offlinedialog.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureData.h"
#include "ui/treasure/treasureEqCell.h"
#include "ui/treasure/treasuredialog.h"

// The main screen's function icons of the event windows and the activity window.
template <>
inline constexpr int kIconOf<ui::active::YunRewardHallDialog> = 16;
template <>
inline constexpr int kIconOf<ui::active::YunWonderfulDailog> = 31;
template <>
inline constexpr int kIconOf<ui::active::YunFestivalDialog> = 30;
template <>
inline constexpr int kIconOf<ui::active::YunHundredSerDialog> = 34;
template <>
inline constexpr int kIconOf<ui::active::yunOpenserDialog> = 17;
template <>
inline constexpr int kIconOf<ui::active::activeDialog> = 6;

namespace {

// A tab tapped as a player does, its tab list dragged to it first when it lies outside the
// list's view.
template <class W>
void pressTab(Context& ctx, const W& d, const std::shared_ptr<component::K3Button>& tab) {
    if constexpr (requires { W::kTabSheet; }) ctx.scrollThenTap(tab, d.getTouchSheet(W::kTabSheet), "the tab");
    else ctx.scrollThenTap(tab, d.getListBox(W::kTabList), "the tab");
}

// The reward hall's list of pages.
constexpr int kRewardHallList = 130;

// The sample daily table's mine activity, whose NPC stands on map 102.
constexpr const char* kMineActivity = "2";

// Where the activity window's liveness cells begin, from its top.
constexpr int kLivenessCellsTop = 440;

// The sign-in page: the sample server's today (2024-02-14), and the page's controls compared in
// its picture: the sign-in and claim buttons, the award tabs, the month's and the count's digits
// (the award cells shine and stay out).
constexpr int kSignInToday = 14;
constexpr int kSignInControls[] = {47, 48, 40, 41, 42, 43, 44, 63, 62};

// An event window's row step: the window opened by name, the activity's tab selected, the first
// row's button of its page pressed once the server's rows are there and it is usable; once the
// server's answer has spent the row, "check: <step> row 1 <spent>", then a few frames later the
// page's and the tabs' picture (the count-down between them runs on the server's clock); closed.
template <class W>
class EventRowStep final : public Step {
public:
    using Button = std::shared_ptr<component::K3Button> (*)(const W&);
    // tab: the activity's tab; button: the first row's button; page: the page's control in the
    // picture; spent: how the spent row is printed.
    EventRowStep(const char* tab, Button button, int page, const char* spent)
        : tab_(tab), button_(button), page_(page), spent_(spent) {}
    void poll(Context& ctx) override;

private:
    const char* tab_;
    Button button_;
    int page_;
    const char* spent_;
    IconOpening<W> opening_;
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

template <class W>
void EventRowStep<W>::poll(Context& ctx) {
    constexpr int64_t kShotMs = 300;
    const std::string step = ctx.stepName();
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail(step + " (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = W::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail(step + " (the window went)");
    const auto btn = d ? button_(*d) : nullptr;
    switch (windowPhase_) {
    case 0:
        if (kIconOf<W> > 0) {
            if (!opening_.poll(ctx)) return;
        } else {
            // No icon for it in the sample's list: the icon's command.
            ui::lua::LuaScript::script("opendialog`" + W::shortName());
            if (!W::instance()) return ctx.fail(step + " (not opened)");
        }
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto cell = d->m_cells.find(tab_);
        if (!d->parent() || cell == d->m_cells.end()) return;
        if (d->m_cCurCell != cell->second) {
            pressTab(ctx, *d, cell->second->m_cBtn);
            return;
        }
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        // A list puts its rows on the stage a little after it filled them.
        if (!btn || !btn->parent() || !btn->stage()) return;
        if (!btn->touchable()) return ctx.fail(step + " (row 1 is not usable)");
        if (!ctx.tapAt(*btn, "row 1's button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    case 3:
        if (!btn || btn->touchable()) return;
        std::cout << "check: " << step << " row 1 " << spent_ << "\n" << std::flush;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    default:
        // A few frames for the button's new look to be drawn, and the selected tab shown at rest
        // where the player sees it (an answer may fill the tab list again, and a list places its
        // new rows a little later).
        if (now - windowAt_ < kShotMs) return;
        if (!d->m_cCurCell || !d->m_cCurCell->m_cBtn || !reachable(*d->m_cCurCell->m_cBtn)) return;
        {
            // The time left counts from the server's start: the picture leaves it out.
            std::shared_ptr<component::K3Label> left;
            if constexpr (requires { W::kTimeLabel; }) left = d->getLabel(W::kTimeLabel);
            const bool shown = left && left->visible();
            if (left) left->setVisible(false);
            const bool written = ctx.eventPageShot(*d, {page_, W::kTabList});
            if (left) left->setVisible(shown);
            if (!written) return;
        }
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

class RewardHallStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::YunRewardHallDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void RewardHallStep::poll(Context& ctx) {
    using ui::active::YunRewardHallDialog;
    using ui::active::YunRewardHallLoginCell;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("reward hall (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunRewardHallDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("reward hall (the window went)");
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        if (!ui::control::showBGPanel) return ctx.fail("reward hall (no cover)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // The server's six pages and their dots, then the login page.
        if (!d->nComplete || d->m_cells.size() != 6 || !d->m_cells.contains(3)) return;
        int lit = 0;
        for (const auto& [key, cell] : d->m_cells) lit += cell->m_cRed && cell->m_cRed->visible() ? 1 : 0;
        if (lit != 3) return;
        ctx.scrollThenTap(d->m_cells.at(3)->m_cBtn, d->getTouchSheet(kRewardHallList), "the login page's entry");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        // Day 3 with its awards and its picture.
        if (!d->m_cCruLoginCell || d->m_cCruLoginCell->getIndex() != 3 || d->getComponent(22)->numChildren() == 0 ||
            !d->m_loadedOps.contains(3))
            return;
        // The page list, the day cells, the picture and the claim button (the award cells shine
        // and the main screen's figures behind change from run to run).
        for (int id : {130, 16, 17, 24}) {
            const auto r = d->getComponent(id)->getBounds(d->stage());
            std::cout << "check: reward hall control " << id << " at " << static_cast<int>(r.x) << ","
                      << static_cast<int>(r.y) << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height)
                      << "\n";
        }
        if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("reward hall (no picture written)");
        if (!ctx.tapAt(*d->getButton(24), "the claim button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default:
        if (d->m_loginCells.size() < 3 || d->m_loginCells[2]->state() != YunRewardHallLoginCell::STATE_GOT) return;
        std::cout << "check: reward hall day 3 claimed\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

class WonderfulDaysStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::YunWonderfulDailog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void WonderfulDaysStep::poll(Context& ctx) {
    using ui::active::YunWonderfulDailog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("wonderful days (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = YunWonderfulDailog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("wonderful days (the window went)");
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // The server's list as tabs, the first selected; then the second tab.
        const auto list = d->getListBox(YunWonderfulDailog::kTabList);
        if (!d->parent() || !list || list->comCount() < 2 || !d->m_cCurCell) return;
        const auto second = std::dynamic_pointer_cast<ui::active::YunActTabCell>(list->getAllChild()[1]);
        if (!second || !second->m_cBtn) return ctx.fail("wonderful days (no second tab)");
        // The list puts its rows on the stage a little after it filled them.
        if (!second->m_cBtn->stage()) return;
        d->getLabel(YunWonderfulDailog::kTimeLabel)->setText("");
        if (!ctx.tapAt(*second->m_cBtn, "the second tab")) return;
        windowPhase_ = 10;
        windowAt_ = now;
        return;
    }
    case 10: {
        const auto list = d->getListBox(YunWonderfulDailog::kTabList);
        if (!list || list->comCount() < 2 || d->m_cCurCell != list->getAllChild()[1])
            return ctx.fail("wonderful days (the second tab is not selected)");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        const std::string left = d->getLabel(YunWonderfulDailog::kTimeLabel)->text();
        if (left.empty() || !d->getComponent(YunWonderfulDailog::kTimePanel)->visible()) return;
        std::cout << "check: wonderful days count-down " << left << " of tab " << d->m_cCurCell->getId() << "\n"
                  << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

class ActivitiesStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::activeDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void ActivitiesStep::poll(Context& ctx) {
    using ui::active::activeDialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("activities (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto hud = ui::control::instance();
    if (!hud) return;
    const auto d = activeDialog::instance();
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        if (!ui::control::showBGPanel) return ctx.fail("activities (no cover)");
        ui::lua::LuaScript::flynpc.clear();
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // The server's counts shown: the mine's row open with all five left.
        if (!d) return ctx.fail("activities (the window went)");
        const auto mine = d->m_dailyElementsMap.find(kMineActivity);
        const auto row = mine == d->m_dailyElementsMap.end() ? nullptr : mine->second.lock();
        if (!d->parent() || !row || row->dailyTime() != "5/5" || !row->stage()) return;
        // Above the reward cells, whose claimable one animates.
        if (!ctx.windowShot(*d, 0, kLivenessCellsTop)) return ctx.fail("activities (no picture written)");
        // A list puts its rows on the stage a little after it filled them.
        if (!row->m_cJoinBtn->stage()) return;
        if (!ctx.tapAt(*row->m_cJoinBtn, "the row's join button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        if (d) return ctx.fail("activities (the join left the window open)");
        // The travel request: to the mine NPC, whose placement is on map 102.
        const std::string& travel = ui::lua::LuaScript::flynpc;
        if (travel.empty()) return;
        const auto f = rt::split(travel, "`");
        const auto& placements = mydb_gamecfg::mydb_npcgen_tbl_map_byid;
        const auto npc = f.size() == 4 && f[0] == "findnpc" && placements
                             ? placements->get(rt::parseIntLenient(f[1])).instanceAs<map::stNpcGen>()
                             : nullptr;
        if (!npc || npc->mapid != kMineMap) return ctx.fail("activities (travel \"" + travel + "\")");
        std::cout << "check: activities travel " << travel << " to map " << npc->mapid << "\n";
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
    }
}

// The open-server window: the server's list gives its tabs; the second tab's page request is
// answered by the server, whose answer asks for the dots that light that tab (boss kills, key 3);
// closing asks for the main screen's dots, whose answer marks the online gift (cleared first).
class OpenServerStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::yunOpenserDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void OpenServerStep::poll(Context& ctx) {
    using ui::active::yunOpenserDialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("open server (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    auto d = yunOpenserDialog::instance();
    if (windowPhase_ > 0 && windowPhase_ < 3 && !d) return ctx.fail("open server (the window went)");
    const auto hud = ui::control::getme();
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        if (!ui::control::showBGPanel) return ctx.fail("open server (no cover)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // The server's list: the second tab is the one in the second slot.
        if (d->cellCount() < 2 || !d->curCell()) return;
        std::shared_ptr<ui::active::YunOpenSerCell> second;
        for (int id = 1; id <= 12 && !second; ++id)
            if (auto c = d->cellOf(std::to_string(id)); c && c->y() == yunOpenserDialog::CELL_HEIGHT) second = c;
        if (!second) return ctx.fail("open server (no second tab)");
        if (!ctx.tapAt(*second->m_cBtn, "the second tab")) return;
        windowPhase_ = 10;
        windowAt_ = now;
        return;
    }
    case 10:
        if (!d->curCell() || d->curCell()->y() != yunOpenserDialog::CELL_HEIGHT)
            return ctx.fail("open server (the second tab is not selected)");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2:
        if (!d->curCell()->redTipShown()) return;
        std::cout << "check: open server tab " << d->curCell()->getId() << " of " << d->cellCount() << "\n" << std::flush;
        hud->ishasonlinegift = false;
        if (!ctx.closeWindow(d)) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default:
        if (!hud->ishasonlinegift) return;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

class TreasureStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The wins cached before the lottery's draw.
    size_t treasureWins_ = 0;
};

void TreasureStep::poll(Context& ctx) {
    using ui::treasure::treasuredialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return ctx.fail("treasure (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = treasuredialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("treasure (the window went)");
    switch (windowPhase_) {
    case 0:
        // Open to the player: the server lists the lottery's function.
        if (!treasuredialog::checkOpen()) return ctx.fail("treasure (the function is not open)");
        treasureWins_ = ui::treasure::treasureData::getme()->getLst().size();
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d->nComplete) return;
        if (!ctx.tapAt(*d->getButton(treasuredialog::kDraw1Btn), "the draw button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    default:
        // The draw's answer: the win in the cache and the points on the label.
        if (ui::treasure::treasureData::getme()->getLst().size() != treasureWins_ + 1) return;
        std::cout << "check: treasure points " << d->getLabel(treasuredialog::kPointsLabel)->text() << "\n" << std::flush;
        windowPhase_ = 0;
        // The window hides the common close button and has its own.
        ctx.closeThenPass(d, "the treasure window", d->getButton(treasuredialog::kCloseBtn).get());
        return;
    }
}

class OnlineRewardStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::YunRewardHallDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void OnlineRewardStep::poll(Context& ctx) {
    using ui::active::YunRewardHallDialog;
    using Cell = ui::active::YunRewardHallOnLineCell;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("online reward (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunRewardHallDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("online reward (the window went)");
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d->nComplete || !d->m_cells.contains(2)) return;
        ctx.scrollThenTap(d->m_cells.at(2)->m_cBtn, d->getTouchSheet(kRewardHallList), "the online page's entry");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2: {
        // The server's awards: the first claimed, the second claimable, the others counting.
        if (d->m_onLineCells.size() != 4 || d->m_onLineCells[1]->state() != Cell::STATE_CAN ||
            d->m_onLineCells[3]->m_cTimeLabel->text().empty() || !d->getButton(92)->touchable())
            return;
        const auto at = [&](const std::string& id, const std::shared_ptr<starling::display::DisplayObject>& o) {
            const auto r = o->getBounds(d->stage());
            std::cout << "check: online reward control " << id << " at " << static_cast<int>(r.x) << ","
                      << static_cast<int>(r.y) << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height)
                      << "\n";
        };
        for (int id : {130, 139, 140, 92, 94}) at(std::to_string(id), d->getComponent(id));
        at("cell1", d->m_onLineCells[0]);
        if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("online reward (no picture written)");
        if (!ctx.tapAt(*d->getButton(92), "the claim button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default:
        if (d->m_onLineCells.size() != 4 || d->m_onLineCells[1]->state() != Cell::STATE_GOT) return;
        std::cout << "check: online reward 2 claimed\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The open-server contest: the window opens on activity 3's contest list; its claimable row is
// claimed, and the server's answer, which changes a row only when the server took the claim,
// shows it claimed; then the window closes.
class OpenServerContestStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::yunOpenserDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The key of the contest row the open-server contest step claimed.
    std::string contestRow_;
};

void OpenServerContestStep::poll(Context& ctx) {
    using ui::active::YunContestLstCell;
    using ui::active::yunOpenserDialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("open server contest (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    auto d = yunOpenserDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("open server contest (the window went)");
    auto rowOf = [&](const std::function<bool(const YunContestLstCell&)>& match) -> std::shared_ptr<YunContestLstCell> {
        const auto list = d->getListBox(yunOpenserDialog::kContestList);
        if (!list) return nullptr;
        for (const auto& r : list->getAllChild())
            if (auto row = std::dynamic_pointer_cast<YunContestLstCell>(r); row && match(*row)) return row;
        return nullptr;
    };
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto tab = d->cellOf("3");
        if (!tab) return;
        if (d->curCell() != tab) {
            pressTab(ctx, *d, tab->m_cBtn);
            return;
        }
        if (d->curType() != 5) return;
        const auto row = rowOf([](const YunContestLstCell& r) { return r.data().status == 0; });
        if (!row) return ctx.fail("open server contest (no claimable row)");
        contestRow_ = row->getIndex();
        // A list puts its rows on the stage a little after it filled them.
        if (!row->m_suregetBtn->stage()) return;
        if (!ctx.tapAt(*row->m_suregetBtn, "the row's claim button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        const auto row = rowOf([&](const YunContestLstCell& r) { return r.getIndex() == contestRow_; });
        if (!row) return ctx.fail("open server contest (the claimed row went)");
        if (row->data().status != 1) return;
        std::cout << "check: open server contest row " << contestRow_ << " claimed\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

class WonderfulGiftsStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::YunWonderfulDailog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void WonderfulGiftsStep::poll(Context& ctx) {
    using ui::active::YunWonderfulDailog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("wonderful gifts (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = YunWonderfulDailog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("wonderful gifts (the window went)");
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // Activity 1's tiers from the server, row 1 claimable: its claim.
        if (!d->parent() || !d->m_cCurCell || d->m_cCurCell->getId() != "1" || d->m_sCurGiftKey != "1") return;
        if (d->m_giftCells.empty() || !d->m_giftCells[0]->parent()) return;
        const auto& row = d->m_giftCells[0];
        if (!row->m_cGetBtn || !row->m_cGetBtn->visible()) return ctx.fail("wonderful gifts (row 1 is not claimable)");
        // A list puts its rows on the stage a little after it filled them.
        if (!row->m_cGetBtn->stage()) return;
        if (!ctx.tapAt(*row->m_cGetBtn, "the row's get button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        const auto& row = d->m_giftCells[0];
        if (!row->m_cGotLabel || !row->m_cGotLabel->visible()) return;
        std::cout << "check: wonderful gifts row 1 claimed\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

class SignInStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::YunRewardHallDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void SignInStep::poll(Context& ctx) {
    using ui::active::YunCalendarCell;
    using ui::active::YunRewardHallDialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("sign in (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunRewardHallDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("sign in (the window went)");
    if (ctx.releasing()) return;
    if (windowPhase_ == 0) {
        // The hall opens on its first page, the sign-in page.
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    // The server's month with today marked and the due award's tab pressed.
    const auto today = d->m_dDate ? d->getDateCell(kSignInToday) : nullptr;
    if (!d->nComplete || !today || !today->m_cTodayIcon || !today->m_cTodayIcon->visible() || !d->m_cCurAwardTab ||
        d->m_calendarCells.size() != 6 || d->m_calendarCells.front().empty() || d->m_calendarCells.back().empty())
        return;
    // The day cells on the stage (their list lays them out a moment after they are made).
    if (!d->m_calendarCells.front().front()->stage() || !d->m_calendarCells.back().back()->stage()) return;
    // The picture three frames later, once the cells' texts are drawn.
    if (windowPhase_ < 4) {
        ++windowPhase_;
        return;
    }
    if (windowPhase_ == 4) {
        // The day cells as one rectangle (their template's id), then the controls.
        starling::geom::Rectangle cells = d->m_calendarCells.front().front()->getBounds(d->stage());
        const auto last = d->m_calendarCells.back().back()->getBounds(d->stage());
        cells.width = last.x + last.width - cells.x;
        cells.height = last.y + last.height - cells.y;
        const auto print = [](int id, const starling::geom::Rectangle& r) {
            std::cout << "check: sign in control " << id << " at " << static_cast<int>(r.x) << "," << static_cast<int>(r.y)
                      << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height) << "\n";
        };
        print(49, cells);
        for (int id : kSignInControls) {
            const auto c = d->getComponent(id);
            if (!c) return ctx.fail("sign in (no control " + std::to_string(id) + ")");
            print(id, c->getBounds(d->stage()));
        }
        if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("sign in (no picture written)");
        const auto button = d->getButton(47);
        if (!button) return ctx.fail("sign in (no sign-in button)");
        if (!ctx.tapAt(*button, "the sign-in button")) return;
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    }
    // The server's answer marks today.
    if (today->state() != YunCalendarCell::STATE_HAVE) return;
    std::cout << "check: sign in day " << kSignInToday << " signed\n" << std::flush;
    windowPhase_ = 0;
    ctx.closeThenPass(d);
}

class ExchangeStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The points before the exchange.
    int exchangePoints_ = 0;
};

void ExchangeStep::poll(Context& ctx) {
    using ui::treasure::treasure2dialog;
    using ui::treasure::treasuredialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return ctx.fail("exchange (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        if (!treasuredialog::checkOpen()) return ctx.fail("exchange (the lottery is not open)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // From the lottery's exchange button.
        const auto lottery = treasuredialog::instance();
        if (!lottery || !lottery->nComplete) return;
        if (!ctx.tapAt(*lottery->getButton(treasuredialog::kExchangeBtn), "the exchange button")) return;
        windowPhase_ = 10;
        windowAt_ = now;
        return;
    }
    case 10:
        if (treasuredialog::instance()) return ctx.fail("exchange (the lottery stays)");
        if (!treasure2dialog::instance()) return ctx.fail("exchange (no exchange window)");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2: {
        // The catalogue: the cheapest entry the player can pay on the first type.
        const auto d = treasure2dialog::instance();
        if (!d) return ctx.fail("exchange (the window went)");
        const auto list = d->getListBox(treasure2dialog::kCatalogue);
        if (!list || list->comCount() == 0) return;
        std::shared_ptr<ui::treasure::treasureEqCell> cheapest;
        int cost = 0;
        for (const auto& r : list->getAllChild()) {
            const auto row = std::dynamic_pointer_cast<ui::treasure::treasureEqCell>(r);
            if (!row || !row->btn || !row->btn->visible()) continue;
            if (!cheapest || row->m_jf < cost) cheapest = row, cost = row->m_jf;
        }
        if (!cheapest) return ctx.fail("exchange (no entry the player can pay)");
        exchangePoints_ = ui::treasure::treasureData::myjf;
        std::cout << "check: exchange entry " << cheapest->m_id << "\n" << std::flush;
        // A list puts its rows on the stage a little after it filled them.
        if (!cheapest->btn->stage()) return;
        if (!ctx.tapAt(*cheapest->btn, "the cheapest offer's button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default: {
        // The server's command 4: fewer points.
        const auto d = treasure2dialog::instance();
        if (!d) return ctx.fail("exchange (the window went)");
        if (ui::treasure::treasureData::myjf >= exchangePoints_) return;
        std::cout << "check: exchange points " << ui::treasure::treasureData::myjf << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

class MysteryShopStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::YunWonderfulDailog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void MysteryShopStep::poll(Context& ctx) {
    using ui::active::YunWonderfulDailog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("mystery shop (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = YunWonderfulDailog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("mystery shop (the window went)");
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d->parent() || !d->m_cCurCell) return;
        const auto tab = d->m_cells.find("15");
        if (tab == d->m_cells.end() || !tab->second->m_cBtn) return ctx.fail("mystery shop (no tab of activity 15)");
        pressTab(ctx, *d, tab->second->m_cBtn);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        // The server's goods, then the count-down's first turn.
        if (d->m_shopCells.size() < 2 || !d->m_shopCells[0]->parent() || d->getLabel(105)->text().empty()) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    case 3: {
        // Drawn for a few frames: the first good buyable; the two goods' names, prices and
        // buttons, the refresh button and the description pictured (not the count-down, which
        // moves, nor the item cells, which shine).
        if (now - windowAt_ < 300) return;
        const auto& btn = d->m_shopCells[0]->m_cBuyBtn;
        if (!btn || !btn->touchable()) return ctx.fail("mystery shop (good 1 is not buyable)");
        std::vector<std::pair<int, std::shared_ptr<component::K3Component>>> parts;
        for (size_t i = 0; i < 2; ++i) {
            const auto& c = d->m_shopCells[i];
            parts.insert(parts.end(), {{110, c->m_cNameLabel}, {113, c->m_cMoneyLabel}, {114, c->m_cBuyBtn}});
        }
        for (int id : {107, 108}) parts.emplace_back(id, d->getComponent(id));
        for (const auto& [id, part] : parts) {
            if (!part) return ctx.fail("mystery shop (no control " + std::to_string(id) + ")");
            const auto r = part->getBounds(d->stage());
            std::cout << "check: mystery shop control " << id << " at " << static_cast<int>(r.x) << ","
                      << static_cast<int>(r.y) << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height)
                      << "\n";
        }
        if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("mystery shop (no picture written)");
        if (!ctx.tapAt(*btn, "row 1's button")) return;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    default: {
        // Only the server's answer greys it.
        if (d->m_shopCells.empty() || d->m_shopCells[0]->m_cBuyBtn->touchable()) return;
        std::cout << "check: mystery shop good 1 taken\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

// The wonderful-days window's wheel: its tab shows the prizes and the server's wins; a bet spins
// the pointer onto the server's sector, then the own win line is added and the list scrolls to it.
class WheelStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::YunWonderfulDailog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int wheelLines_ = 0;  // the wheel's win lines before the draw
    int64_t windowAt_ = 0;
};

void WheelStep::poll(Context& ctx) {
    if (ctx.releasing()) return;
    using ui::active::YunWonderfulDailog;
    const int64_t now = ctx.stepClock();
    const auto d = YunWonderfulDailog::instance();
    const auto list = d ? d->getListBox(YunWonderfulDailog::TURN_LIST) : nullptr;
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("wheel (phase " + std::to_string(windowPhase_) + " timed out" +
                    (list ? ", " + std::to_string(list->comCount()) + " lines at " + std::to_string(list->getContents()->y()) : "") +
                    (d && d->m_turnPage->m_cTurntable && d->m_turnPage->m_cTurntable->isRuning() ? ", spinning" : "") +
                    ")");
    if (windowPhase_ > 0 && !d) return ctx.fail("wheel (the window went)");
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto tab = d->m_cells.find("17");
        if (!d->parent() || tab == d->m_cells.end() || !tab->second->m_cBtn) return;
        pressTab(ctx, *d, tab->second->m_cBtn);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        // The open answer drawn: the prizes and the server's wins.
        const auto& page = *d->m_turnPage;
        if (page.m_turnItems.empty() || page.m_turnItems[0]->m_nItemId == 0 || !list || list->comCount() == 0) return;
        wheelLines_ = list->comCount();
        if (!ctx.tapAt(*d->getButton(YunWonderfulDailog::TURN_BET), "the bet button")) return;
        // The spin alone takes up to 130 turns of the stage timer.
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3:
        if (d->m_turnPage->m_cTurntable && d->m_turnPage->m_cTurntable->isRuning()) windowPhase_ = 4;
        return;
    default: {
        // Four more turns a frame, so that the spin's fixed number of turns stays within the
        // step's time on a slow build; where it stops does not change.
        const auto& wheel = d->m_turnPage->m_cTurntable;
        for (int i = 0; i < 4 && wheel->isRuning(); ++i) wheel->onEnterFrame();
        if (wheel->isRuning() || list->comCount() != wheelLines_ + 1) return;
        const int end = std::min(0, static_cast<int>(list->height() - list->comCount() * list->rowHeight()));
        if (static_cast<int>(list->getContents()->y()) != end) return;
        std::cout << "check: wheel own line " << list->comCount() << " after " << now - windowAt_ << " ms\n" << std::flush;
        // The pointer at rest on the drawn sector, inside its turned bounds (the prize cells
        // around it glint as time goes).
        if (!ctx.windowShot(*d->getComponent(YunWonderfulDailog::TURN_POINTER), 10)) return ctx.fail("wheel (no picture written)");
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

// The wonderful-days window's monster party: its tab's button closes the window and asks the
// server to take the player into the event (the sample server only records the call).
class EventEntryStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::YunWonderfulDailog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void EventEntryStep::poll(Context& ctx) {
    using ui::active::YunWonderfulDailog;
    const int64_t now = ctx.stepClock();
    const auto d = YunWonderfulDailog::instance();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("event entry (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d) return ctx.fail("event entry (the window went)");
        const auto tab = d->m_cells.find("14");
        if (!d->parent() || tab == d->m_cells.end() || !tab->second->m_cBtn) return;
        pressTab(ctx, *d, tab->second->m_cBtn);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        if (!d) return ctx.fail("event entry (the window went)");
        const auto button = d->getButton(102);
        if (!button || !button->stage() || !button->hasEventListener(starling::events::Event::TRIGGERED)) return;
        // The page with its count-down, then the tap.
        if (d->getLabel(YunWonderfulDailog::kTimeLabel)->text().empty()) return;
        if (!ctx.windowShot(*d->getPanel(35), 4)) return ctx.fail("event entry (no picture written)");
        if (!ctx.tapAt(*button, "the button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default:
        if (YunWonderfulDailog::instance()) return ctx.fail("event entry (the window stayed open)");
        std::cout << "check: event entry window closed\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// The open-server window's wheel: tab 11, one draw typed and confirmed; the server's draw spins the
// pointer, and the own line follows at the list's end.
class OpenServerWheelStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::yunOpenserDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int openSerWheelLines_ = 0;  // the open-server wheel's win lines before the draw
    int64_t windowAt_ = 0;
};

void OpenServerWheelStep::poll(Context& ctx) {
    using ui::active::yunOpenserDialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("open server wheel (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    auto d = yunOpenserDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("open server wheel (the window went)");
    const auto list = d ? d->getListBox(305) : nullptr;
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto tab = d->cellOf("11");
        if (!tab) return;
        pressTab(ctx, *d, tab->m_cBtn);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        // The open answer drawn: the server's wins and draws left.
        const auto bet = d->getButton(302);
        if (!list || list->comCount() == 0 || !bet || !bet->touchable() || !d->m_turnPage) return;
        if (Game::mainPlayer()->m_dwMoney() < 1) return ctx.fail("open server wheel (no money)");
        openSerWheelLines_ = list->comCount();
        if (const auto input = d->getEdit(301)) input->setText("1");
        if (!ctx.tapAt(*bet, "the bet button")) return;
        windowPhase_ = 10;
        windowAt_ = now;
        return;
    }
    case 10:
        if (!ui::alertdialogmanager::current()) return ctx.fail("open server wheel (no confirmation)");
        if (const auto yes = questionConfirm(); !yes || !ctx.tapAt(*yes, "the question's confirm button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    case 3:
        if (d->m_turnPage->m_cTurntable && d->m_turnPage->m_cTurntable->isRuning()) windowPhase_ = 4;
        return;
    default: {
        // Four more turns a frame, as the other wheel's step does.
        const auto& wheel = d->m_turnPage->m_cTurntable;
        for (int i = 0; i < 4 && wheel->isRuning(); ++i) wheel->onEnterFrame();
        if (wheel->isRuning() || list->comCount() != openSerWheelLines_ + 1) return;
        std::cout << "check: open server wheel own line " << list->comCount() << "\n" << std::flush;
        // The pointer at rest on the drawn sector, inside its turned bounds.
        if (const auto pointer = d->getComponent(277); !pointer || !ctx.windowShot(*pointer, 4))
            return ctx.fail("open server wheel (no picture written)");
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

// The full-package gift: the daily service's dev call pushes the script that shows the window;
// its picture, then its action button (on the desktop the download page), then the server's
// reply 51 hides it.
class DownloadGiftStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void DownloadGiftStep::poll(Context& ctx) {
    using ui::active::downloadfullpackage;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("download gift (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = downloadfullpackage::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("download gift (the window went)");
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        rt::clearNavigationRecords();
        ui::lua::LuaScript::sendLuaPack("dailyservice_downloadgift");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d || !d->visible() || !d->stage() || !d->getButton(downloadfullpackage::kActionBtn) || !shownToStage(d.get()))
            return;
        windowPhase_ = 2;
        return;
    case 2:
    case 3:
    case 4:
        // The picture three frames later, once the cells and the caption are drawn.
        ++windowPhase_;
        return;
    case 5:
        if (!ctx.windowShot(*d, 4)) return ctx.fail("download gift (no picture written)");
        if (!ctx.tapAt(*d->getButton(downloadfullpackage::kActionBtn), "the action button")) return;
        windowPhase_ = 10;
        windowAt_ = now;
        return;
    case 10:
        if (d->statBut == 0) {
            const auto opened = rt::navigationRecords();
            if (opened.empty()) return ctx.fail("download gift (the download page was not opened)");
            std::cout << "check: download gift opens " << opened.back().url << "\n" << std::flush;
        } else {
            std::cout << "check: download gift claimed\n" << std::flush;
        }
        ui::lua::LuaScript::sendLuaPack("dailyservice_hidegift");
        windowPhase_ = 6;
        windowAt_ = now;
        return;
    default:
        if (d->visible()) return;
        std::cout << "check: download gift hidden\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// The open-server gift bags: the window opens on activity 1; bag 1 is bought, and only the
// server's answer greys the buy button; then the window closes.
class OpenServerGiftsStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::yunOpenserDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void OpenServerGiftsStep::poll(Context& ctx) {
    using ui::active::yunOpenserDialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("open server gifts (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    auto d = yunOpenserDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("open server gifts (the window went)");
    const auto buy = d ? d->getButton(yunOpenserDialog::kGiftBuyBtn) : nullptr;
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto tab = d->cellOf("1");
        if (!tab) return;
        if (d->curCell() != tab) {
            pressTab(ctx, *d, tab->m_cBtn);
            return;
        }
        // The bags' answer drawn: the grids built, bag 1 buyable.
        if (!d->showed || !buy) return;
        if (d->cur_active1type != 1 || !buy->touchable()) return ctx.fail("open server gifts (bag 1 cannot be bought)");
        if (!ctx.tapAt(*buy, "the buy button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        if (!buy || buy->touchable()) return;
        std::cout << "check: open server gifts bag 1 bought\n" << std::flush;
        // The picture on the next frame, the grey button drawn.
        windowPhase_ = 3;
        return;
    default:
        if (!ctx.windowShot(*d, 4)) return ctx.fail("open server gifts (no picture written)");
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The consume snatch: the window opens on activity 8, which follows the server's running period 2;
// the won rank 1 is claimed, and only the server's answer shows it got; then the window closes.
class ConsumeSnatchStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::yunOpenserDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void ConsumeSnatchStep::poll(Context& ctx) {
    using ui::active::yunOpenserDialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("consume snatch (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    auto d = yunOpenserDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("consume snatch (the window went)");
    const auto first = d && !d->m_snatchCells.empty() ? d->m_snatchCells[0] : nullptr;
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto tab = d->cellOf("8");
        if (!tab) return;
        if (d->curCell() != tab) {
            pressTab(ctx, *d, tab->m_cBtn);
            return;
        }
        // Period 2's answer drawn, rank 1 claimable.
        if (d->getSnatchPeriod() != 2 || d->m_snatchCells.size() != 5 || first->awards().empty()) return;
        if (!first->m_cGotBtn->visible() || !first->m_cGotBtn->touchable()) return;
        // A list puts its rows on the stage a little after it filled them.
        if (!first->m_cGotBtn->stage()) return;
        if (!ctx.tapAt(*first->m_cGotBtn, "the first row's get button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        if (!first || !first->m_cGotLabel->visible()) return;
        std::cout << "check: consume snatch period " << d->getSnatchPeriod() << " rank 1 got\n" << std::flush;
        windowPhase_ = 3;
        return;
    default:
        // The running count-down's text and the award cells (their quality marks animate) left
        // out of the picture.
        if (const auto time = d->getLabel(yunOpenserDialog::kSnatchTime)) time->setVisible(false);
        for (const auto& row : d->m_snatchCells)
            if (row->m_cAwardPanel) row->m_cAwardPanel->setVisible(false);
        // The window's own height: the rows' sheet reaches below it.
        if (!ctx.windowShot(*d, 4, static_cast<int>(d->height()))) return ctx.fail("consume snatch (no picture written)");
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The liveness bar: the server opens the activity window on its cue; its reply 1 shows 35 of 100
// with award 1 claimable, claimed by a tap on its animation; the server answers the claim with
// the states that stop the animation.
class LivenessStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void LivenessStep::poll(Context& ctx) {
    using ui::active::activeDialog;
    const int64_t now = ctx.stepClock();
    const auto d = activeDialog::instance();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) {
        // What the window stood at, to tell a window that never came from a bar without figures.
        std::string at = !d ? "no window" : !d->parent() ? "not shown" : !d->nComplete ? "loading"
                         : !d->m_cLivenessLabel ? "no bar" : "bar '" + d->m_cLivenessLabel->text() + "'";
        return ctx.fail("liveness (phase " + std::to_string(windowPhase_) + " timed out: " + at + ")");
    }
    if (windowPhase_ == 2 && !d) return ctx.fail("liveness (the window went)");
    if (ctx.releasing()) return;
    const auto cell = [&](const char* id) -> std::shared_ptr<ui::active::AwardBarCell> {
        if (!d) return nullptr;
        const auto c = d->m_livenessCells.find(id);
        return c == d->m_livenessCells.end() ? nullptr : c->second;
    };
    const auto animating = [](const std::shared_ptr<ui::active::AwardBarCell>& c) {
        return c && c->m_cAni && c->m_cAni->visible() && c->m_cAni->running();
    };
    switch (windowPhase_) {
    case 0:
        // The activity window still open from before is closed as a player closes it.
        if (d && d->stage() && shownToStage(d.get())) {
            ctx.closeWindow(d, "the activity window");
            return;
        }
        ui::lua::LuaScript::sendLuaPack("dailyservice_activities");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // nComplete, not isloading(): a window shown once its atlas came keeps its wait flag until it is hidden.
        if (!d || !d->parent() || !d->nComplete || !d->m_cLivenessLabel || d->m_cLivenessLabel->text() != "35/100") return;
        const auto one = cell("1"), two = cell("2");
        if (!animating(one) || !two || animating(two)) return;
        // The still parts: the bar, its figures, cell 2 and cell 1's threshold.
        const auto rect = [&](int id, const starling::display::DisplayObject* o) {
            const auto r = o->getBounds(d->stage());
            std::cout << "check: liveness control " << id << " at " << static_cast<int>(r.x) << "," << static_cast<int>(r.y)
                      << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height) << "\n";
        };
        rect(activeDialog::kLivenessBar, d->m_cLivenessBar.get());
        rect(activeDialog::kLivenessLabel, d->m_cLivenessLabel.get());
        rect(2, two.get());
        rect(ui::active::AwardBarCell::kThreshold, one->getLabel(ui::active::AwardBarCell::kThreshold).get());
        if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("liveness (no picture written)");
        if (!ctx.tapAt(*one->m_cAni, "award 1's animation")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        if (animating(cell("1"))) return;
        if (!cell("1")) return ctx.fail("liveness (the cells went)");
        std::cout << "check: liveness claim 1 answered\n" << std::flush;
        if (!ctx.closeWindow(d)) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default:
        if (d || ui::control::showBGPanel) return;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// The lucky box (activity 16, page 47): the first buy button once the server's records are there;
// the step passes on the own line of the server's result, the list at its end.
class LuckyBoxStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::YunFestivalDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int luckyLines_ = 0;  // the lucky box's lines before the buy
    int64_t windowAt_ = 0;
};

void LuckyBoxStep::poll(Context& ctx) {
    using ui::active::YunFestivalDialog;
    constexpr int64_t kShotMs = 300;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("lucky box (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = YunFestivalDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("lucky box (the window went)");
    const auto list = d ? d->getListBox(YunFestivalDialog::LUCKY_LIST) : nullptr;
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto cell = d->m_cells.find("16");
        if (!d->parent() || cell == d->m_cells.end()) return;
        pressTab(ctx, *d, cell->second->m_cBtn);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto btn = d->getButton(YunFestivalDialog::LUCKY_BTN1);
        if (!list || list->comCount() == 0 || !btn || btn->getExtendData().isNullish()) return;
        if (!btn->touchable()) return ctx.fail("lucky box (the first button is not usable)");
        luckyLines_ = list->comCount();
        if (!ctx.tapAt(*btn, "row 1's button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        if (list->comCount() != luckyLines_ + 1) return;
        const int end = std::min(0, static_cast<int>(list->height() - list->comCount() * list->rowHeight()));
        if (static_cast<int>(list->getContents()->y()) != end) return;
        std::cout << "check: lucky box own line " << list->comCount() << "\n" << std::flush;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    default:
        // A few frames for the new line to be drawn; the box's item cell is left out (its
        // quality mark glints as time goes).
        if (now - windowAt_ < kShotMs) return;
        if (!ctx.eventPageShot(*d, {200, YunFestivalDialog::LUCKY_BTN1, YunFestivalDialog::LUCKY_BTN2,
                                YunFestivalDialog::LUCKY_PRICE1, YunFestivalDialog::LUCKY_PRICE2,
                                YunFestivalDialog::LUCKY_STATUS}))
            return;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The offline hang-up from the main screen's button: the server's idle state, the first map
// started, a line of the battle log, the stop, and the server's idle state again.
class OfflineHangUpStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void OfflineHangUpStep::poll(Context& ctx) {
    using ui::offline::offlinedialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("offline hang-up (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = offlinedialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("offline hang-up (the window went)");
    const auto shown = [&d](int id) { return d && d->getComponent(id) && d->getComponent(id)->visible(); };
    switch (windowPhase_) {
    case 0: {
        const auto hud = ui::control::instance();
        if (!hud) return ctx.fail("offline hang-up (no main screen)");
        // The button of the main screen's top icon row; the window comes with the tap's release.
        const auto button = hud->getButton(ui::control::kHangUpBtn);
        if (!button || !shownToStage(button.get())) return ctx.fail("offline hang-up (no button shown)");
        ctx.tapAt(*button);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        // The state answer shows one of the VIP controls, which the layout hides.
        if (!d || !d->nComplete || !d->visible() || !shownToStage(d.get())) return;
        if (!shown(offlinedialog::kVipBonusButton) && !shown(offlinedialog::kBecomeVipButton) && !shown(offlinedialog::kVipNote))
            return;
        if (!shown(offlinedialog::kStartPanel) || !d->cur_gjData) return ctx.fail("offline hang-up (not idle with a map)");
        if (!ctx.windowShot(*d)) return ctx.fail("offline hang-up (no picture written)");
        if (!ctx.tapAt(*d->getButton(offlinedialog::kStartButton), "the start button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        if (!d->cur_status || d->msglst.empty()) return;
        std::cout << "check: offline hang-up log " << d->msglst.size() << " line\n" << std::flush;
        if (!ctx.tapAt(*d->getButton(offlinedialog::kStopButton), "the stop button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default: {
        // Answer 3 stops the run; only the state answer it asks for shows the start panel again.
        if (d->cur_status || d->openTime != -1 || d->Gj_param_type != 0 || !shown(offlinedialog::kStartPanel)) return;
        std::cout << "check: offline hang-up idle again\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

// The revelry (activity 11, page 44): the first claimable tier claimed with a tap on its cover;
// the step passes once the server's answer hid the cover and its blink stopped.
class RevelryStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::YunFestivalDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int revelryTier_ = 0;  // the revelry's tier claimed
    int64_t windowAt_ = 0;
};

void RevelryStep::poll(Context& ctx) {
    using ui::active::YunFestivalDialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("revelry (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = YunFestivalDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("revelry (the window went)");
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto cell = d->m_cells.find("11");
        if (!d->parent() || cell == d->m_cells.end()) return;
        pressTab(ctx, *d, cell->second->m_cBtn);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto& cells = d->m_revelryPage->m_revelryCells;
        if (cells.empty() || cells.back()->getScore() == 0) return;
        revelryTier_ = 0;
        for (const auto& c : cells)
            if (c->m_cCoverPanel && c->m_cCoverPanel->visible()) {
                // The cover blinks: tapped while it shows.
                if (!reachable(*c->m_cCoverPanel)) return;
                revelryTier_ = c->getIndex();
                if (!ctx.tapAt(*c->m_cCoverPanel, "the claimable tier")) return;
                break;
            }
        if (revelryTier_ == 0) return ctx.fail("revelry (no claimable tier)");
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        const auto& cell = d->m_revelryPage->m_revelryCells.at(size_t(revelryTier_ - 1));
        if (cell->m_cCoverPanel->visible() || cell->blinking()) return;
        std::cout << "check: revelry tier " << revelryTier_ << " claimed\n" << std::flush;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    default:
        if (!d->nComplete || now - windowAt_ < 300) return;
        if (!ctx.eventPageShot(*d, {153, 157, 159, 154})) return;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The hundred-server window's charge gift (activity 1, page 190): tier 1 claimed; the step passes
// once the server's answer greyed its button.
class HundredServersStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    IconOpening<ui::active::YunHundredSerDialog> opening_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void HundredServersStep::poll(Context& ctx) {
    using ui::active::YunHundredSerDialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("hundred servers (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = YunHundredSerDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("hundred servers (the window went)");
    const auto btn = d ? d->getButton(YunHundredSerDialog::CHARGE_TBL[0].btn) : nullptr;
    switch (windowPhase_) {
    case 0:
        if (!opening_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto cell = d->m_cells.find("1");
        if (!d->parent() || cell == d->m_cells.end()) return;
        pressTab(ctx, *d, cell->second->m_cBtn);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        // The tiers drawn from the server's answer, tier 1 selected and claimable.
        if (!btn || !d->m_cCurChargeTab || btn->getExtendData().isNullish()) return;
        if (btn->getExtendData().toInt() != YunHundredSerDialog::CHARGE_STATE_CAN)
            return ctx.fail("hundred servers (tier 1 is not claimable)");
        if (!ctx.tapAt(*btn, "row 1's button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    case 3:
        if (btn->getExtendData().toInt() != YunHundredSerDialog::CHARGE_STATE_GOT) return;
        std::cout << "check: hundred servers tier 1 claimed\n" << std::flush;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    default:
        if (!d->nComplete || now - windowAt_ < 300) return;
        if (!ctx.eventPageShot(*d, {204, 205, YunHundredSerDialog::CHARGE_BAR, YunHundredSerDialog::CHARGE_TBL[0].btn})) return;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

}  // namespace

namespace steps {

std::unique_ptr<Step> rewardHall() { return std::make_unique<RewardHallStep>(); }
std::unique_ptr<Step> wonderfulDays() { return std::make_unique<WonderfulDaysStep>(); }
std::unique_ptr<Step> activities() { return std::make_unique<ActivitiesStep>(); }
std::unique_ptr<Step> openServer() { return std::make_unique<OpenServerStep>(); }
std::unique_ptr<Step> treasure() { return std::make_unique<TreasureStep>(); }
std::unique_ptr<Step> onlineReward() { return std::make_unique<OnlineRewardStep>(); }
std::unique_ptr<Step> openServerContest() { return std::make_unique<OpenServerContestStep>(); }
std::unique_ptr<Step> wonderfulGifts() { return std::make_unique<WonderfulGiftsStep>(); }
std::unique_ptr<Step> signIn() { return std::make_unique<SignInStep>(); }
std::unique_ptr<Step> exchange() { return std::make_unique<ExchangeStep>(); }

// The rush purchase's row 1 bought (activity 7, page 40).
std::unique_ptr<Step> wonderfulPurchase() {
    using ui::active::YunWonderfulDailog;
    return std::make_unique<EventRowStep<YunWonderfulDailog>>(
        "7",
        +[](const YunWonderfulDailog& d) {
            return d.m_rushPurchaseCells.empty() ? nullptr : d.m_rushPurchaseCells[0]->m_cBuyBtn;
        },
        40, "grey");
}

std::unique_ptr<Step> mysteryShop() { return std::make_unique<MysteryShopStep>(); }
std::unique_ptr<Step> wheel() { return std::make_unique<WheelStep>(); }
std::unique_ptr<Step> eventEntry() { return std::make_unique<EventEntryStep>(); }
std::unique_ptr<Step> openServerWheel() { return std::make_unique<OpenServerWheelStep>(); }

// The exchange's row 1 exchanged (activity 5, page 34).
std::unique_ptr<Step> festival() {
    using ui::active::YunFestivalDialog;
    return std::make_unique<EventRowStep<YunFestivalDialog>>(
        "5",
        +[](const YunFestivalDialog& d) { return d.m_exchangeCells.empty() ? nullptr : d.m_exchangeCells[0]->m_cGetBtn; },
        34, "exchanged");
}

std::unique_ptr<Step> downloadGift() { return std::make_unique<DownloadGiftStep>(); }

// The festival gift list's first gift claimed (activity 17, page 48): the sample server's first
// gift is claimable.
std::unique_ptr<Step> festivalGifts() {
    using ui::active::YunFestivalDialog;
    return std::make_unique<EventRowStep<YunFestivalDialog>>(
        "17",
        +[](const YunFestivalDialog& d) -> std::shared_ptr<component::K3Button> {
            const auto list = d.getListBox(YunFestivalDialog::FESTIVAL_LIST);
            const auto row = list ? std::dynamic_pointer_cast<ui::active::YunFestivalGiftCell>(list->getcom(0)) : nullptr;
            return row ? row->m_cGetBtn : nullptr;
        },
        48, "claimed");
}

std::unique_ptr<Step> openServerGifts() { return std::make_unique<OpenServerGiftsStep>(); }
std::unique_ptr<Step> consumeSnatch() { return std::make_unique<ConsumeSnatchStep>(); }
std::unique_ptr<Step> liveness() { return std::make_unique<LivenessStep>(); }
std::unique_ptr<Step> luckyBox() { return std::make_unique<LuckyBoxStep>(); }
std::unique_ptr<Step> offlineHangUp() { return std::make_unique<OfflineHangUpStep>(); }

// The opening celebration's first claimable reward claimed (act 2, page 31): the sample server's
// third reward of act 2 (203), stamped by the server's answer.
std::unique_ptr<Step> celebration() {
    using ui::active::YunCelebrationDialog;
    return std::make_unique<EventRowStep<YunCelebrationDialog>>(
        "2",
        +[](const YunCelebrationDialog& d) -> std::shared_ptr<component::K3Button> {
            const auto rows = d.m_generalArrayCells.find("2");
            if (rows == d.m_generalArrayCells.end() || rows->second.size() < 3) return nullptr;
            return rows->second[2]->m_cBtn;
        },
        31, "stamped");
}

std::unique_ptr<Step> revelry() { return std::make_unique<RevelryStep>(); }
std::unique_ptr<Step> hundredServers() { return std::make_unique<HundredServersStep>(); }

// The merged-server window's time-limited purchase (act 5, page 73): goods 1 bought, its button
// spent by the server's answer.
std::unique_ptr<Step> mergedServers() {
    using ui::active::YunMergeSerDialog;
    return std::make_unique<EventRowStep<YunMergeSerDialog>>(
        "5", +[](const YunMergeSerDialog& d) { return d.getButton(47); }, 73, "bought");
}

}  // namespace steps

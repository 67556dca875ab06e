// The quests: the quest tracker, the new-player guide, the new functions, and the quest chains
// and their NPCs.
#include "steps/Steps.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "Context.h"
#include "Game.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/NpcBoundDialog.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "steps/Shared.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/exploitDialog.h"
#include "ui/godwing/godwingSp.h"
#include "ui/godwing/shenyiDialog.h"
#include "ui/guide/guildManager.h"
#include "ui/guide/guildPluge.h"
#include "ui/lua/LuaScript.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/youlitaskdialog.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"

namespace {

// The quest tracker: the server's quests (sent on the tracker's dev call) show as the main and
// the branch row; button 157 slides the tracker out and back.
class QuestTrackerStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void QuestTrackerStep::poll(Context& ctx) {
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("quest tracker (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    const auto tracker = hud ? hud->m_cQuestPanel : nullptr;
    const auto panel = hud ? hud->getPanel(70) : nullptr;
    const auto tab = hud ? hud->getTab(71) : nullptr;
    const auto button = hud ? hud->getButton(157) : nullptr;
    if (!tracker || !panel || !tab || !button) return ctx.fail("quest tracker (no panel 70, tab 71 or button 157)");
    const auto kinds = [&] {
        std::string out;
        for (const auto& vo : tracker->taskShowLst) out += (out.empty() ? "" : ",") + std::to_string(vo->_type);
        return out;
    };
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("questtracker_login");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // The rows laid out and on the display (the list lays them out a moment after a change).
        const auto list = tracker->list();
        if (kinds() != "0,4" || list->comCount() != 2 || list->refreshTime() != 0) return;
        for (const auto& row : list->getAllChild())
            if (!row->stage()) return;
        std::cout << "check: quest tracker rows " << kinds() << "\n" << std::flush;
        windowPhase_ = 2;
        return;
    }
    case 2:
    case 3:
    case 4:
        // The picture three frames after the rows, once their texts are drawn.
        ++windowPhase_;
        return;
    case 5: {
        // The selection frame blinks at a pace of its own: the picture leaves it out.
        const auto frame = tracker->selectMcpanel;
        const bool shown = frame && frame->visible();
        if (frame) frame->setVisible(false);
        // The panel's rounded edge lets the map show through where it may or may not be drawn yet.
        const bool written = ctx.windowShot(*panel, 4);
        if (frame) frame->setVisible(shown);
        if (!written) return ctx.fail("quest tracker (no picture written)");
        if (!ctx.tapAt(*button, "the tracker's button")) return;
        windowPhase_ = 10;
        windowAt_ = now;
        return;
    }
    case 10:
        if (tab->visible()) return ctx.fail("quest tracker (tab 71 stays)");
        windowPhase_ = 6;
        windowAt_ = now;
        return;
    case 6:
        if (panel->x() > -panel->width()) return;
        if (!ctx.tapAt(*button, "the tracker's button")) return;
        windowPhase_ = 7;
        windowAt_ = now;
        return;
    default:
        if (panel->x() < 0 || !tab->visible()) return;
        std::cout << "check: quest tracker slid out and back\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// The new-player guide: the server gives the second main quest on the quest tracker's creation
// call, and the guide points with its arrow at the main screen's function icon 11. The check
// taps what the arrow points at; the step completes, the icon's window is closed again, and the
// bag, opened from its menu button a second time (opened and closed before the quest, its
// pictures kept), takes the next step, its arrow at the close button (the picture). Closing the bag
// from the main screen ends the guide, with the tracker not resumed. Then the third main quest's
// forced step darkens the stage around the icon, and the Escape key leaves its mask.
class GuideStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void GuideStep::poll(Context& ctx) {
    using ui::guildManager;
    using ui::guildPluge;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("guide (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto hud = ui::control::instance();
    if (!hud) return ctx.fail("guide (no main screen)");
    const auto g = guildManager::self();
    const auto arrow = guildPluge::self();
    const auto bag = ui::bag::instance();
    switch (windowPhase_) {
    case 0: {
        if (g && g->cur_Guild && !g->cur_Guild->empty()) return ctx.fail("guide (a guide runs already)");
        // The bag opened and closed first: its pictures stay for the guide's opening of it.
        const auto button = hud->getButton(17);
        if (!button || !button->stage()) return ctx.fail("guide (no button 17 on the main screen)");
        ctx.tapAt(*button);
        windowPhase_ = 11;
        windowAt_ = now;
        return;
    }
    case 11:
        if (!bag || !bag->nComplete || !bag->stage()) return;
        if (!ctx.closeWindow(bag, "the bag")) return;
        windowPhase_ = 12;
        return;
    case 12:
        if (ui::bag::instance()) return ctx.fail("guide (the bag stayed open)");
        ui::lua::LuaScript::sendLuaPack("questtracker_create", "2");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto icon = hud->getIcon(11);
        if (!g || !g->cur_Guild || g->cur_Guild->size() != 2 || !icon || !arrow) return;
        if (g->comp.lock() != icon || arrow->parent() != icon.get() || !arrow->stage()) return;
        std::cout << "check: guide arrow " << arrow->Degree() << " at icon 11\n" << std::flush;
        ctx.tapAt(*icon);
        windowPhase_ = 2;
        return;
    }
    case 2: {
        // The step done; the icon's window (the wings, after its loading window) closed again.
        if (!g->cur_Guild || g->cur_Guild->size() != 1 || !g->Cur_GuideDialog.empty()) return;
        if (arrow && arrow->parent()) return ctx.fail("guide (the arrow stayed after the press)");
        const auto wings = ui::godwing::shenyiDialog::instance();
        if (ui::godwing::godwingSp::instance() || !wings || !wings->nComplete) return;
        const auto close = wings->getCloseBtn();
        if (!close) return ctx.fail("guide (the icon's window has no close button)");
        if (!ctx.tapAt(*close, "the wings window's close button")) return;
        windowPhase_ = 20;
        windowAt_ = now;
        return;
    }
    case 20: {
        if (ui::godwing::shenyiDialog::instance() || ui::control::showBGPanel) return;
        std::cout << "check: guide step 1 done\n" << std::flush;
        const auto button = hud->getButton(17);
        if (!button || !button->stage()) return ctx.fail("guide (no button 17 on the main screen)");
        ctx.tapAt(*button);
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        if (!bag || !bag->nComplete || !bag->stage() || !arrow || !arrow->stage()) return;
        const auto close = bag->getCloseBtn();
        if (!close || arrow->parent() != close.get() || g->Cur_GuideDialog != "bag") return;
        // The wait for the arrow's place at rest has its own time from here.
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    case 4:
    case 5:
    case 6:
        // The picture three frames after the arrow came, once the bag's cells are drawn.
        ++windowPhase_;
        return;
    case 7: {
        // The arrow bobs at a pace of its own: the picture waits for its place at rest (frame 0,
        // passed on the way up and on the way down alike) and leaves the glow, whose alpha follows
        // the bobbing, out.
        if (!arrow || !bag) return ctx.fail("guide (the bag or its arrow went)");
        if (arrow->moveframe != 0) return;
        const bool glow = arrow->_mv && arrow->_mv->visible();
        if (arrow->_mv) arrow->_mv->setVisible(false);
        // The picture over the bag and its guide tip: the folded shop panel beside the bag,
        // through which the main screen's icons and their animations show, stays out.
        const auto shop = bag->m_cShoppanel();
        const int width = shop && !shop->visible() ? static_cast<int>(shop->x() * bag->scaleX()) : 0;
        const bool written = ctx.windowShot(*bag, 4, 540, nullptr, width);
        if (arrow->_mv) arrow->_mv->setVisible(glow);
        if (!written) return ctx.fail("guide (no picture written)");
        std::cout << "check: guide arrow " << arrow->Degree() << " at the bag's close button\n" << std::flush;
        const bool autoQuest = Game::mainPlayer()->m_boAutoQuest;
        hud->ClosethisDialog(bag);
        if (ui::bag::instance() || guildManager::isGuiding || !g->cur_Guild->empty())
            return ctx.fail("guide (closing the bag did not end the guide)");
        if (Game::mainPlayer()->m_boAutoQuest != autoQuest)
            return ctx.fail("guide (the tracker resumed after the guide was closed)");
        std::cout << "check: guide ended with the bag\n" << std::flush;
        ui::lua::LuaScript::sendLuaPack("questtracker_create", "3");
        windowPhase_ = 8;
        windowAt_ = now;
        return;
    }
    case 8: {
        // The forced step's mask over the stage; the Escape key goes down and up.
        const auto game = Game::getme();
        if (!game || !game->GuideLayer || !game->GuideLayer->visible() || !g->cur_Guild || g->cur_Guild->size() != 3)
            return;
        std::cout << "check: guide mask up\n" << std::flush;
        pushKey(SDLK_ESCAPE);
        windowPhase_ = 9;
        windowAt_ = now;
        return;
    }
    case 9: {
        const auto game = Game::getme();
        if (game->GuideLayer->visible() || guildManager::isGuiding || !g->cur_Guild->empty()) return;
        if (!hud->visible()) return ctx.fail("guide (the Escape key hid the main screen)");
        std::cout << "check: guide mask left by the Escape key\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
    default:
        return ctx.fail("guide (phase " + std::to_string(windowPhase_) + ")");
    }
}

// The new-function display of the fourth main quest (the guide table's "openfun_1" step): the
// function icon 29 shown large on the darkened stage once the display's pictures came from the
// content server, then, on a touch of the stage, its flight to its place beside icon 11.
class NewFunctionStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void NewFunctionStep::poll(Context& ctx) {
    using ui::guildManager;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("new function (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto hud = ui::control::instance();
    const auto game = Game::getme();
    if (!hud || !game || !game->GuideLayer) return ctx.fail("new function (no main screen)");
    const auto g = guildManager::self();
    const auto icon = hud->getIcon(29);
    switch (windowPhase_) {
    case 0:
        if (!icon) return ctx.fail("new function (no icon 29)");
        ui::lua::LuaScript::sendLuaPack("questtracker_create", "4");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!g || !g->isOpenFun || !g->icon_p || !g->icon_click || !g->icon_des || !g->icon_mv || !g->icon_di) return;
        if (!g->icon_pic || !g->icon_pic->stage() || !game->GuideLayer->visible()) return;
        if (icon->visible()) return ctx.fail("new function (the function's button stays shown)");
        std::cout << "check: new function shown\n" << std::flush;
        ctx.tapAt(*game->GuideLayer);
        windowPhase_ = 2;
        return;
    case 2:
        if (!g->isflying) return;
        std::cout << "check: new function flying\n" << std::flush;
        windowPhase_ = 3;
        return;
    default: {
        if (g->isflying || !g->cur_Guild || !g->cur_Guild->empty()) return;
        if (!icon->visible() || game->GuideLayer->visible()) return ctx.fail("new function (the landing left the display)");
        const auto at = icon->parent()->localToGlobal(starling::geom::Point(icon->x(), icon->y()));
        std::cout << "check: new function landed at " << static_cast<int>(at.x) << "," << static_cast<int>(at.y) << "\n"
                  << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
    }
}

// The ring quest at its NPC: the hero walks within five cells of it when it is not in view that
// near (its window closes six cells away) and taps it; the window slid in with the server's count
// of rings left, accept pressed, and the ring under way once the tracker's update has slid the
// window out.
class RingQuestStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The walk to the NPC and the tap on it (assets/creatures/world.txt: on (49, 40)).
    NpcTap approach_{703, 49, 40, component::kNpcDialogCells - 1, "the ring NPC"};
};

void RingQuestStep::poll(Context& ctx) {
    using ui::randomStar::randomStarDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("ring quest (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return ctx.fail("ring quest (no main screen)");
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        // The server's ring on offer has reached the tracker with its count; the clock of the walk
        // runs from here.
        if (hud->cur_HuanTaskInfo.totalcircle == 0) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!approach_.poll(ctx)) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2: {
        const auto d = randomStarDialog::instance();
        if (!d || !d->nComplete || !d->visible() || d->x() != 0 || !shownToStage(d.get())) return;
        // The count's answer has arranged the window.
        const std::string left = starling::utils::sprintf(starling::utils::BdfManager::globalText("system", 219),
                                                          rt::Value(std::to_string(hud->randomcount_store)));
        if (hud->randomcount_store <= 0 || d->getLabel(30)->text() != left) return;
        if (!d->getButton(27)->visible()) return ctx.fail("ring quest (no accept button: the ring is not on offer)");
        // The picture over the rings left, the accept button, the first and last star and the
        // stars' caption: the pulsing highlight behind the refresh button is left out.
        if (!ctx.eventPageShot(*d, {30, 27, 15, 23, 36})) return;
        if (!ctx.tapAt(*d->getButton(27), "the accept button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default: {
        if (randomStarDialog::instance() || hud->cur_HuanTaskStatus != 1) return;
        std::cout << "check: ring quest accepted " << hud->randomcount_store << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
    }
}

// The travel quest at its NPC: offered by the server's dev call, the NPC tapped within five cells
// of it (its window closes six cells away), accepted in a window with accept alone, closed, shown
// again by a second tap with continue, which sends the character on to the target.
class TravelQuestStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The walk to the NPC and the tap on it (assets/creatures/world.txt: on (51, 40)).
    NpcTap approach_{704, 51, 40, component::kNpcDialogCells - 1, "the travel NPC"};
};

void TravelQuestStep::poll(Context& ctx) {
    using ui::randomStar::youlitaskdialog;
    // The link of the quest's target: NPC 88 on the hunting map 1008.
    static constexpr const char* kTarget = "findnpc`88`0`0`";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("travel quest (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    const auto map = gamemap::getme();
    if (!hud || !map) return ctx.fail("travel quest (no main screen)");
    const auto shown = [](const std::shared_ptr<youlitaskdialog>& d) {
        return d && d->nComplete && d->visible() && d->x() == 0 && !d->isclosing && shownToStage(d.get());
    };
    const auto next = [&](int phase) {
        windowPhase_ = phase;
        windowAt_ = now;
    };
    const auto d = youlitaskdialog::instance();
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("questchain_offer", "youliquest");
        return next(1);
    case 1:
        // The quest on offer has reached the tracker with its count.
        if (!hud->cur_YLTaskInfo.rtaskinfo || hud->cur_YLTaskInfo.totalcircle == 0 || hud->cur_YLTaskStatus != 0) return;
        return next(2);
    case 2:
        // The walk within reach and the tap, on the clock of their own phase.
        if (!approach_.poll(ctx)) return;
        return next(3);
    case 3:
        if (!shown(d)) return;
        if (!d->gettask->visible() || d->continuetask->visible()) return ctx.fail("travel quest (not on offer: no accept alone)");
        if (!ctx.eventPageShot(*d, {6, 10})) return;
        if (!ctx.tapAt(*d->gettask, "the accept button")) return;
        return next(4);
    case 4:
        // Under way once the server's update reached the tracker; the window then closed.
        if (hud->cur_YLTaskStatus != 1) return;
        if (d && !d->isclosing && !ctx.tapAt(*d->closebtn, "the close button")) return;
        return next(5);
    case 5:
        if (d) return;
        if (const auto& hero = Game::_mainPlayer()) hero->m_boAutoQuest = false;
        map->ClearMapRoadPoint();
        return next(6);
    case 6:
        if (!approach_.poll(ctx)) return;
        return next(7);
    case 7:
        if (!shown(d)) return;
        if (!d->continuetask->visible()) return ctx.fail("travel quest (the window was not built anew under way)");
        if (!ctx.tapAt(*d->continuetask, "the continue button")) return;
        return next(8);
    default:
        // The window slid out and the travel to NPC 88 on its map went out.
        if (d || ui::lua::LuaScript::flynpc.find(kTarget) == std::string::npos) return;
        std::cout << "check: travel quest travels " << kTarget << "\n" << std::flush;
        if (const auto& hero = Game::_mainPlayer()) hero->m_boAutoQuest = false;
        map->ClearMapRoadPoint();
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// The forging menu's feats button.
constexpr int kFeatsBtn = 223;

// The feats window as a player opens it, from the main screen: the forging menu (the sword over
// the anvil), then its feats button; the sample server's rank with the points of one rank-up (its
// dev call), rank-up tapped, and the server's refreshed data.
class FeatsStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kFeatsBtn, "the feats button"};
};

void FeatsStep::poll(Context& ctx) {
    using ui::exploitDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ != 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("feats (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto hud = ui::control::instance();
    if (!hud) return ctx.fail("feats (no main screen)");
    const auto d = exploitDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("feats (the window went)");
    const auto points = [&] {
        const auto l = d ? d->getLabel(exploitDialog::kPoints) : nullptr;
        return l ? l->text() : std::string();
    };
    switch (windowPhase_) {
    case 0: {
        // The function is open for the check, as the function-opening steps of the guide open it.
        auto& open = hud->openBtnindexLst;
        if (std::find(open.begin(), open.end(), "25") == open.end()) open.push_back("25");
        ui::lua::LuaScript::sendLuaPack("featsservice_points", "400");
        windowPhase_ = -1;
        windowAt_ = now;
        return;
    }
    case -1:
        if (!open_.poll(ctx)) return;
        windowPhase_ = -2;
        return;
    case -2:
        if (!d || !ui::control::showBGPanel) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || points() != "520/500") return;
        std::cout << "check: feats points " << points() << "\n" << std::flush;
        windowPhase_ = 2;
        return;
    case 2:
    case 3:
        // The picture two frames later, once the texts are drawn.
        ++windowPhase_;
        return;
    case 4: {
        if (!ctx.windowShot(*d, 12)) return ctx.fail("feats (no picture written)");
        const auto upgrade = d->getButton(exploitDialog::kUpgradeBtn);
        if (!upgrade || !shownToStage(upgrade.get())) return ctx.fail("feats (no rank-up button)");
        ctx.tapAt(*upgrade);
        windowPhase_ = 5;
        return;
    }
    default:
        if (points() != "20/700") return;
        std::cout << "check: feats rank up " << points() << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The activity NPC 87 in town: the hero walks within four cells of it when it is not in view
// that near (its window closes six cells away), taps it, presses the button of its window, whose
// call the server prints, and closes the window by its close button.
class ActivityNpcStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The walk to the NPC and the tap on it (assets/creatures/world.txt: on (42, 37)).
    NpcTap approach_{87, 42, 37, 4, "the activity NPC"};
};

void ActivityNpcStep::poll(Context& ctx) {
    using ui::tongtiantar::activenpcNormalDialog;
    const int64_t now = rt::nowMs64();
    const auto& hero = Game::_mainPlayer();
    if (!hero) return ctx.fail("activity npc (no hero)");
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("activity npc (phase " + std::to_string(windowPhase_) + " timed out, the hero on " +
                    std::to_string(hero->m_nMapX) + "," + std::to_string(hero->m_nMapY) + " in state " +
                    std::to_string(static_cast<int>(hero->nState())) + (hero->m_boLock ? ", locked)" : ")"));
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        // The clock runs from here: a hero that never stands still fails the step by its state.
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!approach_.poll(ctx)) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2: {
        const auto d = activenpcNormalDialog::instance();
        if (!d || !d->nComplete || !d->visible() || d->x() != 0 || d->buttons().size() != 1 || !shownToStage(d.get())) return;
        if (!ctx.eventPageShot(*d, {activenpcNormalDialog::kUpper, activenpcNormalDialog::kLower, activenpcNormalDialog::kButtons})) return;
        if (!ctx.tapAt(*d->buttons()[0], "the window's button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default: {
        const auto d = activenpcNormalDialog::instance();
        if (!d) return ctx.fail("activity npc (the window went)");
        std::cout << "check: activity npc sent huodong_test(1,2,3)\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d, "the activity NPC window", d->getButton(activenpcNormalDialog::kCloseBtn).get());
        return;
    }
    }
}

}  // namespace

namespace steps {

std::unique_ptr<Step> questTracker() { return std::make_unique<QuestTrackerStep>(); }
std::unique_ptr<Step> guide() { return std::make_unique<GuideStep>(); }
std::unique_ptr<Step> newFunction() { return std::make_unique<NewFunctionStep>(); }
std::unique_ptr<Step> ringQuest() { return std::make_unique<RingQuestStep>(); }
std::unique_ptr<Step> travelQuest() { return std::make_unique<TravelQuestStep>(); }
std::unique_ptr<Step> feats() { return std::make_unique<FeatsStep>(); }
std::unique_ptr<Step> activityNpc() { return std::make_unique<ActivityNpcStep>(); }

}  // namespace steps

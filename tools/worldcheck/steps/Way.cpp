// The way in and about the town: the log-in, the map and its creatures, the taps and walks, the
// hit, the fight, the gate to the mine and the log-in again, and the main screen's own windows.
#include "steps/Steps.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "Context.h"
#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "StructDefines/stHealthChange.h"
#include "component/K3Edit.h"
#include "component/K3Tab.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "map/stMapGate.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "steps/Shared.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/selectrole.h"
#include "ui/lua/LuaScript.h"
#include "ui/reviveDialog.h"
#include "ui/setting/auxiliaryDialog.h"

namespace {

constexpr int kSampleMap = 101;

// Cells ten cells away (|dx| + |dy|) that the stage shows around the character, tried in order.
constexpr std::pair<int, int> kTapOffsets[] = {{-6, 4}, {-6, -4}, {6, 4}, {6, -4}, {-8, 2}, {-8, -2},
                                               {8, 2},  {8, -2},  {-5, 5}, {5, 5}};

// How long the map touch may take to give a path.
constexpr int64_t kTapMs = 3000;

// How far from every creature the character walks to see them go, how long a walk there or back
// may take, and how long they may take to be shown again (one that the world sends away for a
// while comes back within a round).
constexpr int kAwayCells = 20;
constexpr int64_t kAwayWalkMs = 30000;
constexpr int64_t kFindAgainMs = 8000;

// The time of the gate step (to the mine and back) and of the log-in again (out to the login
// screen, in, and the town's creatures shown).
constexpr int64_t kGateMs = 5000;
constexpr int64_t kLogInAgainMs = 5000;

// The question the back key asks on the main screen once no window is left to close.
constexpr const char* kBackToLoginQuestion = "是否返回登录界面";

// How long the walk beside the monster and the answer to a tap may take, and the taps allowed
// (the monster may step away meanwhile).
constexpr int64_t kBesideMs = 10000;
constexpr int kMaxTaps = 4;

// The middle of the stage coordinates that map to the cell along one axis, or -1.
int stageCoordinate(const gamemap& map, int cell, int extent, bool column) {
    int first = -1, last = -1;
    for (int v = 0; v < extent; ++v) {
        const auto p = column ? map.GetPosMouseToTile(v, 0) : map.GetPosMouseToTile(0, v);
        if (static_cast<int>(column ? p.x : p.y) != cell) continue;
        if (first < 0) first = v;
        last = v;
    }
    return first < 0 ? -1 : (first + last) / 2;
}

// Whether the stage point hits a control of the main screen (a tap there does not reach the map).
bool onHud(double x, double y) {
    const auto hud = ui::control::instance();
    const starling::core::Starling* s = starling::core::Starling::current();
    if (!hud || !s) return false;
    const auto hit = s->stage()->hitTest({x, y});
    return hit && (hit == hud || hud->contains(hit.get()));
}

// Empty when the main screen shows as the step asks, else what is wrong.
std::string hudFault() {
    const auto hud = ui::control::instance();
    const auto root = component::K3UIManager::UIRoot();
    if (!hud) return "no main screen";
    if (!root || root->numChildren() == 0 || root->getChildAt(0) != hud) return "the main screen is not the UI root's child 0";
    if (!shownToStage(hud.get()) || !hud->stage()) return "the main screen is not shown";
    const starling::core::Starling* s = starling::core::Starling::current();
    const auto stage = s->stage();
    for (int id : {8, 14, 17, 44, 86, 274, 21}) {
        const auto c = hud->getComponent(id);
        const std::string name = "control " + std::to_string(id);
        if (!c) return name + " is missing";
        if (!shownToStage(c.get())) return name + " is hidden";
        const auto r = c->getBounds(stage.get());
        // The chat strip hangs a few pixels below the stage's edge by design: its centre counts.
        const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        if (r.width <= 0 || r.height <= 0 || cx < 0 || cy < 0 || cx >= stage->stageWidth() || cy >= stage->stageHeight())
            return name + " is not inside the stage";
        const auto hit = stage->hitTest({cx, cy});
        if (!hit || (hit != c && !c->contains(hit.get()))) return name + " is not found at its centre";
    }
    return "";
}

// Chooses the tap's cell and its window point; false when there is none.
bool tapTarget(Context& ctx) {
    const auto map = gamemap::ins();
    const auto& player = Game::_mainPlayer();
    const starling::core::Starling* s = starling::core::Starling::current();
    if (!map || !player || !s) return false;
    const double sw = s->stage()->stageWidth(), sh = s->stage()->stageHeight();
    const auto& vp = s->viewPort();
    for (const auto& [dx, dy] : kTapOffsets) {
        const int x = player->m_nMapX + dx, y = player->m_nMapY + dy;
        if (!map->selectmapdatapoint(x, y) || CreatureManager::GetPlayerXY(x, y)) continue;
        const int sx = stageCoordinate(*map, x, static_cast<int>(sw), true);
        const int sy = stageCoordinate(*map, y, static_cast<int>(sh), false);
        if (sx < 0 || sy < 0 || onHud(sx, sy)) continue;
        ctx.tx = x;
        ctx.ty = y;
        ctx.wx = static_cast<int>(vp.x + sx * vp.width / sw);
        ctx.wy = static_cast<int>(vp.y + sy * vp.height / sh);
        return true;
    }
    return false;
}

class LogInStep final : public Step {
public:
    void poll(Context& ctx) override;
};

void LogInStep::poll(Context& ctx) {
    if (Kelb_Main::g_gameProc < Kelb_Main::PROG_SELCHAR) return;
    ctx.pass();
}

class EnterMapStep final : public Step {
public:
    void poll(Context& ctx) override;
};

void EnterMapStep::poll(Context& ctx) {
    const auto map = gamemap::ins();
    if (Kelb_Main::g_gameProc != Kelb_Main::PROG_GAME || !map || map->m_nMapID != kSampleMap ||
        !map->boIsReadyToDraw || gamemap::boIsChangeMap || !MsgDefines::AvaterStageReadyEncoder::boisready ||
        !ctx.pictureTaken(Kelb_Main::PROG_GAME))
        return;
    ctx.pass();
}

class HudStep final : public Step {
public:
    void poll(Context& ctx) override;
};

void HudStep::poll(Context& ctx) {
    // The screen's atlas loads with it; its controls are checked once it is there.
    const auto hud = ui::control::instance();
    if (hud && !hud->nComplete) return;
    // The server's start-up reply, replayed by the script bridge after the map change.
    if (hud && !ui::control::isluaReady) return;
    if (const std::string fault = hudFault(); !fault.empty()) return ctx.fail("hud (" + fault + ")");
    // The own portrait comes a moment after the map: the picture waits for it.
    if (const auto face = hud->getPanel(44); !face || face->numChildren() < 2) return;
    // Where the checked controls lie, for the comparison of the step's picture; the chat
    // strip (274) is left out, its lines come from the server at times of their own.
    for (int id : {8, 14, 17, 44, 86, 21}) {
        const auto r = hud->getComponent(id)->getBounds(hud->stage());
        std::cout << "check: hud control " << id << " at " << static_cast<int>(r.x) << "," << static_cast<int>(r.y)
                  << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height) << "\n";
    }
    if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("hud (no picture written)");
    ctx.pass();
}

class CreaturesMoveStep final : public Step {
public:
    void poll(Context& ctx) override;
};

void CreaturesMoveStep::poll(Context& ctx) {
    if (!ctx.moved) return;
    ctx.pass();
}

class ComesBackStep final : public Step {
public:
    void poll(Context& ctx) override;
};

void ComesBackStep::poll(Context& ctx) {
    const auto& player = Game::_mainPlayer();
    if (!ctx.cameBack || !player) return;
    // The creatures in sight from the start cell, to be found there again after the walks.
    ctx.town = ctx.present;
    ctx.home = {player->m_nMapX, player->m_nMapY};
    ctx.pass();
}

class TapStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // When the tap was made.
    int64_t tappedAt_ = 0;
};

void TapStep::poll(Context& ctx) {
    const auto& player = Game::_mainPlayer();
    const auto map = gamemap::ins();
    if (ctx.releaseIn < 0) {
        // Tap while the character stands still.
        if (!player || player->m_boLock || player->nState() != creatures::enumCreature::STATE_STAND) return;
        if (!tapTarget(ctx)) return ctx.fail("tap (no walkable cell ten cells away on the stage)");
        ctx.acceptedBefore = player->m_nStepsAccepted;
        ctx.refusedBefore = player->m_nStepsRefused;
        tappedAt_ = rt::nowMs64();
        std::cout << "check: tapping " << ctx.tx << "," << ctx.ty << " from " << player->m_nMapX << ","
                  << player->m_nMapY << "\n" << std::flush;
        pushButton(SDL_MOUSEBUTTONDOWN, ctx.wx, ctx.wy);
        ctx.releaseIn = 2;
        return;
    }
    if (ctx.releaseIn > 0 && --ctx.releaseIn == 0) pushButton(SDL_MOUSEBUTTONUP, ctx.wx, ctx.wy);
    if (map && map->m_nPathDestX == ctx.tx && map->m_nPathDestY == ctx.ty && map->m_APathList() &&
        !map->m_APathList()->empty()) {
        ctx.pathSteps = map->m_APathList()->size() - 1;
        ctx.pass();
        return;
    }
    if (rt::nowMs64() - tappedAt_ > kTapMs) return ctx.fail("tap (no path to the tapped cell)");
}

class WalkStep final : public Step {
public:
    void poll(Context& ctx) override;
};

void WalkStep::poll(Context& ctx) {
    const auto& player = Game::_mainPlayer();
    if (!player) return;
    if (player->m_nStepsRefused != ctx.refusedBefore) return ctx.fail("walk (the server refused a step)");
    if (player->m_nMapX != ctx.tx || player->m_nMapY != ctx.ty || player->m_boLock ||
        player->nState() != creatures::enumCreature::STATE_STAND ||
        static_cast<size_t>(player->m_nStepsAccepted - ctx.acceptedBefore) < ctx.pathSteps)
        return;
    ctx.pass();
}

class BagStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void BagStep::poll(Context& ctx) {
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return ctx.fail("bag (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = ui::bag::instance();
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0: {
        const auto hud = ui::control::instance();
        const auto button = hud ? hud->getButton(17) : nullptr;
        if (!button || !button->stage()) return ctx.fail("bag (no button 17 on the main screen)");
        ctx.tapAt(*button);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!d || !d->nComplete || !d->stage() || !ui::control::showBGPanel) return;
        // Every item of the store drawn in its cell.
        if (ui::bag::m_cAllItemMap->size() == 0) return;
        const int cells = static_cast<int>(d->m_itemboxs().size());
        for (const auto& item : ui::bag::m_cAllItemMap->items()) {
            if (!item->location || item->location->btIndex >= cells) continue;
            if (d->NowSelectIndex(item->getItemId()) != item->location->btIndex) return;
        }
        // The bag's bounds reach over its item tip and the main screen's equipment prompt beside
        // it, which come and go by their own timing: the frame alone is compared.
        if (!ctx.windowShot(*d, 0, static_cast<int>(d->height()), nullptr, static_cast<int>(d->width())))
            return ctx.fail("bag (no picture written)");
        const auto close = d->getCloseBtn();
        if (!close || !close->stage()) return ctx.fail("bag (no close button)");
        ctx.tapAt(*close);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default:
        if (d || ui::control::showBGPanel) return;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// The settings window from the main screen's settings button, framed with its pages (the
// picture), closed by the Escape key, opened again and closed by its close button.
class SettingsStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void SettingsStep::poll(Context& ctx) {
    using ui::setting::auxiliaryDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("settings (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = auxiliaryDialog::instance();
    const bool shown = d && d->stage() && shownToStage(d.get());
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
    case 3: {
        const auto hud = ui::control::instance();
        const auto button = hud ? hud->getButton(129) : nullptr;
        if (!button || !button->stage()) return ctx.fail("settings (no button 129 on the main screen)");
        ctx.tapAt(*button);
        windowPhase_ = windowPhase_ == 0 ? 1 : 4;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!shown || !d->nComplete) return;
        // The first page chosen, with its sliders, slots and sentences; the other pages built
        // with it (their boxes hold the settings) but not shown.
        const auto tab = d->getTab(1);
        if (!tab || tab->getTabIndex() != 0) return ctx.fail("settings (the protection page is not chosen)");
        auto onStage = [&](int id) {
            const auto c = d->getComponent(id);
            return c && c->stage() && shownToStage(c.get());
        };
        for (int id : {13, 15, 16, 151, 23, 25, 19, 144, 31, 33, 27, 145, 300})
            if (!onStage(id)) return ctx.fail("settings (control " + std::to_string(id) + " not shown)");
        for (int id : {64, 70, 48, 164})
            if (!d->getComponent(id) || onStage(id)) return ctx.fail("settings (control " + std::to_string(id) + " of another page shown)");
        if (d->getLabel(151)->text().empty()) return ctx.fail("settings (no sentence by the life slider)");
        // The system page by its tab.
        const auto systemTab = d->getButton(58);
        if (!systemTab || !onStage(58)) return ctx.fail("settings (no system tab)");
        ctx.tapAt(*systemTab);
        windowPhase_ = 6;
        windowAt_ = now;
        return;
    }
    case 6: {
        if (!shown) return ctx.fail("settings (the window went)");
        const auto tab = d->getTab(1);
        if (!tab || tab->getTabIndex() != 2) return;
        for (int id : {64, 66, 67, 68, 69, 70, 71, 72, 73, 171, 177, 180, 222, 74})
            if (!d->getComponent(id) || !d->getComponent(id)->stage()) return ctx.fail("settings (control " + std::to_string(id) + " not on the system page)");
        if (d->getComponent(13)->stage()) return ctx.fail("settings (the protection page stayed)");
        if (!ctx.windowShot(*d)) return ctx.fail("settings (no picture written)");
        // Escape closes the window, as its close button does.
        pushKey(SDLK_ESCAPE);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        if (shown || ui::control::showBGPanel) return;
        if (ui::alertdialogmanager::dialog() && ui::alertdialogmanager::dialog()->stage())
            return ctx.fail("settings (Escape asked to leave the game)");
        windowPhase_ = 3;
        return;
    case 4: {
        if (!shown) return;
        const auto close = d->getCloseBtn();
        if (!close || !close->stage()) return ctx.fail("settings (no close button)");
        ctx.tapAt(*close);
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    }
    default:
        if (shown || ui::control::showBGPanel) return;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

class AwayAndBackStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // Away and back: the phase (0 to leave, 1 going, 2 coming back, 3 looking for them), the
    // creatures to find again, the cells, when the phase began.
    int awayPhase_ = 0;
    std::pair<int, int> far_;
    // When the phase began.
    int64_t phaseAt_ = 0;
};

void AwayAndBackStep::poll(Context& ctx) {
    const auto& player = Game::_mainPlayer();
    if (!player) return;
    const int64_t now = rt::nowMs64();
    switch (awayPhase_) {
    case 0: {
        if (!ctx.standsOn(player->m_nMapX, player->m_nMapY)) return;
        if (ctx.town.empty()) return ctx.fail("away and back (no creature in sight at the start)");
        // West or east of where the town's creatures were first seen.
        int west = 1 << 30, east = -(1 << 30);
        for (const auto& id : ctx.town) {
            const auto it = ctx.firstCell.find(id);
            if (it == ctx.firstCell.end()) continue;
            west = std::min(west, it->second.first);
            east = std::max(east, it->second.first);
        }
        if (west > east) return ctx.fail("away and back (the town's creatures were not seen)");
        for (const int dy : {0, 1, -1, 2, -2, 3, -3}) {
            for (const int x : {west - kAwayCells, east + kAwayCells}) {
                if (awayPhase_ == 0 && ctx.walkAlongPath(x, ctx.home.second + dy)) {
                    far_ = {x, ctx.home.second + dy};
                    awayPhase_ = 1;
                }
            }
        }
        if (awayPhase_ == 0) return ctx.fail("away and back (no path to a cell twenty cells from the creatures)");
        phaseAt_ = now;
        std::cout << "check: walking to " << far_.first << "," << far_.second << " and back, away from "
                  << ctx.town.size() << " creatures\n" << std::flush;
        return;
    }
    case 1:
    case 2: {
        const auto& [x, y] = awayPhase_ == 1 ? far_ : ctx.home;
        if (!ctx.standsOn(x, y)) {
            if (now - phaseAt_ > kAwayWalkMs) ctx.fail(std::string("away and back (no arrival ") + (awayPhase_ == 1 ? "there)" : "back)"));
            return;
        }
        if (awayPhase_ == 2) {
            ++awayPhase_;
        } else if (!ctx.walkAlongPath(ctx.home.first, ctx.home.second)) {
            return ctx.fail("away and back (no path back)");
        } else {
            awayPhase_ = 2;
        }
        phaseAt_ = now;
        return;
    }
    default: {
        std::string missing;
        for (const auto& id : ctx.town)
            if (!ctx.present.count(id)) missing += " " + id;
        if (missing.empty()) return ctx.pass();
        if (now - phaseAt_ > kFindAgainMs) ctx.fail("away and back (not shown again:" + missing + ")");
        return;
    }
    }
}

class HitStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // When the phase began.
    int64_t phaseAt_ = 0;
    // The hit: the monster, the cell beside it, the phase (0 choose, 1 going, 2 tapped), the
    // taps made.
    std::string monster_;
    std::pair<int, int> beside_;
    int hitPhase_ = 0;
    int taps_ = 0;
};

void HitStep::poll(Context& ctx) {
    const auto& player = Game::_mainPlayer();
    const auto map = gamemap::ins();
    if (!player || !map) return;
    const int64_t now = rt::nowMs64();
    auto monster = CreatureManager::registered(monster_);
    if (hitPhase_ == 0) {
        if (!ctx.standsOn(player->m_nMapX, player->m_nMapY)) return;
        // The nearest living monster, and the free cell beside it nearest to the character.
        int best = 1 << 30;
        for (const auto& c : CreatureManager::values()) {
            if (!c || !c->isMonster() || c->isDead() || c->isDisposed()) continue;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const int x = c->m_nMapX + dx, y = c->m_nMapY + dy;
                    if ((dx == 0 && dy == 0) || !map->selectmapdatapoint(x, y) || CreatureManager::GetPlayerXY(x, y))
                        continue;
                    const int d = std::abs(x - player->m_nMapX) + std::abs(y - player->m_nMapY);
                    if (d >= best) continue;
                    best = d;
                    monster_ = c->szTmpID();
                    beside_ = {x, y};
                }
            }
        }
        if (monster_.empty()) return ctx.fail("hit (no monster in sight)");
        if (!ctx.standsOn(beside_.first, beside_.second) && !ctx.walkAlongPath(beside_.first, beside_.second))
            return ctx.fail("hit (no path beside monster " + monster_ + ")");
        hitPhase_ = 1;
        phaseAt_ = now;
        return;
    }
    if (!monster || monster->isDisposed()) return ctx.fail("hit (monster " + monster_ + " went out of sight)");
    if (hitPhase_ == 1) {
        if (!ctx.standsOn(beside_.first, beside_.second)) {
            if (now - phaseAt_ > kBesideMs) ctx.fail("hit (no arrival beside monster " + monster_ + ")");
            return;
        }
        if (taps_ >= kMaxTaps) return ctx.fail("hit (" + std::to_string(taps_) + " taps on monster " + monster_ + " unanswered)");
        // The monster may have stepped away meanwhile: a tap then walks towards it, as a player's
        // does, and the next one hits.
        const auto body = monster->m_DressImage ? monster->m_DressImage->getBounds(nullptr) : monster->getBounds(nullptr);
        // The drawn part of the body's frame (its picture is trimmed to what is drawn).
        double top = 0, height = 1;
        if (const auto& t = monster->m_DressImage ? monster->m_DressImage->texture() : nullptr; t && t->frame() && t->frameHeight() > 0) {
            top = -t->frame()->y / t->frameHeight();
            height = t->height() / t->frameHeight();
        }
        // On the upper body, off its centre, where a player's finger lands on a figure.
        const auto [x, y] = ctx.windowPoint(body.x + body.width * 0.55, body.y + body.height * (top + height * 0.4));
        std::cout << "check: tapping monster " << monster_ << " on " << monster->m_nMapX << "," << monster->m_nMapY
                  << " from " << player->m_nMapX << "," << player->m_nMapY << "\n" << std::flush;
        pushButton(SDL_MOUSEBUTTONDOWN, x, y);
        ctx.wx = x;
        ctx.wy = y;
        ctx.releaseIn = 2;
        ++taps_;
        hitPhase_ = 2;
        phaseAt_ = now;
        return;
    }
    if (ctx.releaseIn > 0 && --ctx.releaseIn == 0) pushButton(SDL_MOUSEBUTTONUP, ctx.wx, ctx.wy);
    for (const auto& n : monster->m_HealthShowArray) {
        if (n && n->health() && n->health()->parent()) {
            std::cout << "check: monster " << monster_ << " shows the hit's damage\n" << std::flush;
            return ctx.pass();
        }
    }
    if (now - phaseAt_ > kAnswerMs && ctx.releaseIn <= 0) {
        // No answer yet: stand again beside where the monster is now and tap once more.
        beside_ = {player->m_nMapX, player->m_nMapY};
        if (!player->TargetIsInRange(monster, 1)) {
            hitPhase_ = 0;
            monster_.clear();
            return;
        }
        hitPhase_ = 1;
        phaseAt_ = now;
    }
}

// The town's creatures in sight, each drawn with its plates over its own head and the target
// mark under the one tapped only (the picture, with the map).
class CrowdedTownStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    int64_t windowAt_ = 0;
};

void CrowdedTownStep::poll(Context& ctx) {
    const int64_t now = rt::nowMs64();
    if (windowAt_ == 0) windowAt_ = now;
    const bool late = now - windowAt_ > kWindowMs;
    const auto target = ui::control::Target();
    if (!target || !target->isMonster()) return ctx.fail("crowded town (the hit left no monster as the target)");
    // Every creature in sight drawn from its package, its plates placed over its head; the
    // target mark under the target alone.
    int drawn = 0;
    for (const std::string& id : ctx.present) {
        const auto c = CreatureManager::Get(id);
        if (!c || !c->parent()) continue;
        if (!c->m_DressImage || !c->m_DressImage->texture() || !c->bodyTop()) {
            if (late) return ctx.fail("crowded town (" + c->m_szName() + " is not drawn)");
            return;
        }
        // A creature moves its ring at its next drawing (every 70 ms), so a target just changed
        // shows the mark under the old one for a moment.
        if ((c->m_SelectImage->parent() != nullptr) != (c == target)) {
            if (late) return ctx.fail("crowded town (the target mark under " + c->m_szName() + ")");
            return;
        }
        ++drawn;
    }
    if (drawn < 10) {
        if (late) return ctx.fail("crowded town (only " + std::to_string(drawn) + " creatures drawn)");
        return;
    }
    std::cout << "check: crowded town " << drawn << " creatures, the target " << target->m_szName() << "\n" << std::flush;
    if (ctx.worldPicture && !ctx.worldPicture(ctx.stepName())) return ctx.fail("crowded town (no picture written)");
    windowAt_ = 0;
    ctx.pass();
}

// Auto-fight started by the main screen's auto-fight button, its indicator shown (the picture),
// and stopped by the button again.
class AutoFightStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void AutoFightStep::poll(Context& ctx) {
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("auto fight (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    const auto& player = Game::_mainPlayer();
    if (!hud || !player) return;
    if (ctx.releasing()) return;
    const auto button = hud->getButton(33);
    switch (windowPhase_) {
    case 0:
        if (!button || !button->stage() || !shownToStage(button.get()))
            return ctx.fail("auto fight (no auto-fight button on the main screen)");
        if (player->m_boAutoHoot()) return ctx.fail("auto fight (already on)");
        ctx.tapAt(*button);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // On, with the main screen's indicator.
        const auto indicator = hud->getAnimation(343);
        if (!player->m_boAutoHoot() || !indicator || !shownToStage(indicator.get())) return;
        std::cout << "check: auto fight on\n" << std::flush;
        if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("auto fight (no picture written)");
        ctx.tapAt(*button);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default:
        if (player->m_boAutoHoot()) return;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// The character panel as a player opens it: a tap on the main screen's button 14 through the
// window's mouse events shows it with the worn items in their boxes and the server's attributes
// in the list; a tap on its close button hides it and the cover goes.
class CharacterPanelStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void CharacterPanelStep::poll(Context& ctx) {
    using ui::character::characterDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("character panel (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = characterDialog::instance();
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0: {
        const auto hud = ui::control::instance();
        const auto button = hud ? hud->getButton(14) : nullptr;
        if (!button || !button->stage()) return ctx.fail("character panel (no button 14 on the main screen)");
        ctx.tapAt(*button);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1:
    case 2:
    case 3:
    case 4: {
        if (!d || !d->nComplete || !d->stage() || !d->visible() || !ui::control::showBGPanel) return;
        // Every worn item drawn in its box, and the attribute list made from the server's values.
        for (const auto& item : characterDialog::m_cEquipArr->items()) {
            if (!item->location || !item->ItemBase) continue;
            const auto box = d->getPartitembox(item->location->btIndex);
            if (box && !box->hasItem()) return;
        }
        if (characterDialog::m_cProperHashmap->isEmpty()) return;
        // The picture three frames after the one the panel was ready on.
        if (windowPhase_++ < 4) return;
        std::cout << "check: character panel worn " << characterDialog::m_cEquipArr->items().size() << " fight "
                  << d->fightNumber << "\n" << std::flush;
        const bool mapShown = gamemap::getme()->visible();
        gamemap::getme()->setVisible(false);
        const bool written = ctx.windowShot(*d);
        gamemap::getme()->setVisible(mapShown);
        if (!written) return ctx.fail("character panel (no picture written)");
        // The skills tab.
        const auto skills = d->getButton(4);
        if (!skills || !skills->stage()) return ctx.fail("character panel (no skills tab)");
        ctx.tapAt(*skills);
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    }
    case 5:
    case 6:
    case 7:
    case 8: {
        // The role's skills listed, each with its learned level.
        const auto& panel = d ? d->getSkillPanel() : nullptr;
        const auto page = d ? d->getPanel(10) : nullptr;
        if (!panel || !page || !page->stage() || panel->m_skillCells.empty()) return;
        if (characterDialog::m_cMagicArr->isEmpty()) return ctx.fail("character panel (the server sent no skills)");
        if (windowPhase_++ < 8) return;
        std::cout << "check: character skills " << panel->m_skillCells.size() << " listed, "
                  << characterDialog::m_cMagicArr->size() << " learned\n" << std::flush;
        const bool mapShown = gamemap::getme()->visible();
        gamemap::getme()->setVisible(false);
        const bool written = ctx.windowShot(*d, 0, 0, "character skills");
        gamemap::getme()->setVisible(mapShown);
        if (!written) return ctx.fail("character panel (no skills picture written)");
        // The skill bar's short-cut page by its button.
        const auto set = d->getButton(147);
        if (!set || !set->stage()) return ctx.fail("character panel (no short-cut button)");
        ctx.tapAt(*set);
        windowPhase_ = 9;
        windowAt_ = now;
        return;
    }
    case 9:
    case 10:
    case 11: {
        // The wheel with the role's four short-cuts in their slots.
        const auto page = d ? d->getPanel(179) : nullptr;
        if (!page || !page->stage()) return;
        if (windowPhase_++ < 11) return;
        const bool mapShown = gamemap::getme()->visible();
        gamemap::getme()->setVisible(false);
        const bool written = ctx.windowShot(*d, 0, 0, "skill short-cuts");
        gamemap::getme()->setVisible(mapShown);
        if (!written) return ctx.fail("character panel (no short-cut picture written)");
        const auto close = d->getCloseBtn();
        if (!close || !close->stage()) return ctx.fail("character panel (no close button)");
        ctx.tapAt(*close);
        windowPhase_ = 12;
        windowAt_ = now;
        return;
    }
    default:
        if ((d && d->visible()) || ui::control::showBGPanel) return;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// The hero's death and revival: the revive service's dev call has the server kill the hero;
// the revive window's picture while its count still shows the server's seconds, then the town
// button; the step passes when the server's command 2 has taken the window away and the hero,
// alive again, stands.
class ReviveStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void ReviveStep::poll(Context& ctx) {
    using ui::reviveDialog;
    // The test server's seconds until the automatic revive (devserver/ReviveService.h).
    constexpr int kSeconds = 10;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("revive (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto w = reviveDialog::instance();
    const auto& player = Game::_mainPlayer();
    if (!player) return ctx.fail("revive (no hero)");
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("reviveservice_kill");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!w || !w->nComplete || !w->visible() || !w->stage() || !player->isDead()) return;
        windowPhase_ = 2;
        return;
    case 2:
    case 3:
        // The picture two frames later, once the message is drawn.
        if (!w) return ctx.fail("revive (the window went)");
        ++windowPhase_;
        return;
    case 4: {
        if (!w) return ctx.fail("revive (the window went)");
        if (w->m_nCount != kSeconds) return ctx.fail("revive (the count dropped to " + std::to_string(w->m_nCount) + ")");
        if (!w->m_cCoverCanvas) return ctx.fail("revive (no cover)");
        if (!ctx.coveredShot(*w, *w->m_cCoverCanvas, 12)) return ctx.fail("revive (no picture written)");
        if (!ctx.tapAt(*w->getButton(6), "the revive button")) return;
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    }
    default:
        if ((w && w->visible()) || player->isDead() || player->nState() != creatures::enumCreature::STATE_STAND) return;
        std::cout << "check: revive hero stands at " << player->m_nMapX << "," << player->m_nMapY << " after "
                  << now - windowAt_ << " ms\n"
                  << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// The gate between the town and the mine, from the game's gate table: the character walks beside
// the town's gate and onto it, the server's stage takes it to the mine, where it steps off the
// gate back and onto it again, and the stage brings it back to the town's gate.
class GateStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The gate step: the gate's cell on each side and the cell beside it walked to.
    std::pair<int, int> gateCell_;
    std::pair<int, int> gateBack_;
    std::pair<int, int> offGate_;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void GateStep::poll(Context& ctx) {
    const int64_t now = rt::nowMs64();
    const auto map = gamemap::ins();
    const auto& player = Game::_mainPlayer();
    if (!map || !player) return;
    if (windowPhase_ == 1 && now - windowAt_ > kAwayWalkMs) return ctx.fail("gate (no arrival beside the town's gate)");
    if (windowPhase_ > 1 && now - windowAt_ > kGateMs)
        return ctx.fail("gate (phase " + std::to_string(windowPhase_) + " timed out on map " + std::to_string(map->m_nMapID) +
                    " at " + std::to_string(player->m_nMapX) + "," + std::to_string(player->m_nMapY) + ")");
    const auto entered = [&](int id) {
        return map->m_nMapID == id && map->boIsReadyToDraw && !gamemap::boIsChangeMap &&
               MsgDefines::AvaterStageReadyEncoder::boisready;
    };
    // A walk to a free walkable cell beside a cell.
    const auto walkBeside = [&](std::pair<int, int> cell) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
            const int x = cell.first + dx, y = cell.second + dy;
            if (!map->selectmapdatapoint(x, y) || CreatureManager::GetPlayerXY(x, y) ||
                (!ctx.standsOn(x, y) && !ctx.walkAlongPath(x, y)))
                continue;
            offGate_ = {x, y};
            return true;
        }
        return false;
    };
    switch (windowPhase_) {
    case 0: {
        if (!ctx.standsOn(player->m_nMapX, player->m_nMapY)) return;
        std::shared_ptr<map::stMapGate> out, back;
        mydb_gamecfg::mapgate_map->eachValue([&](const rt::Value& v) {
            const auto g = v.instanceAs<map::stMapGate>();
            if (g && g->srcmapid == kSampleMap && g->dstmapid == kMineMap) out = g;
            if (g && g->srcmapid == kMineMap && g->dstmapid == kSampleMap) back = g;
        });
        if (!out || !back) return ctx.fail("gate (no gate between the town and the mine in the gate table)");
        gateCell_ = {out->sx, out->sy};
        gateBack_ = {back->sx, back->sy};
        if (!walkBeside(gateCell_)) return ctx.fail("gate (no path beside the town's gate)");
        std::cout << "check: walking to the gate at " << out->sx << "," << out->sy << " to " << out->dstname << "\n"
                  << std::flush;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1:
        // Beside the gate: onto it, and the five seconds from here.
        if (!ctx.standsOn(offGate_.first, offGate_.second)) return;
        if (!ctx.walkAlongPath(gateCell_.first, gateCell_.second)) return ctx.fail("gate (no path onto the town's gate)");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2:
        // The mine, on its gate back: off it, and onto it again.
        if (!entered(kMineMap) || !ctx.standsOn(gateBack_.first, gateBack_.second)) return;
        if (!walkBeside(gateBack_)) return ctx.fail("gate (no free cell beside the mine's gate)");
        windowPhase_ = 3;
        return;
    case 3:
        if (!ctx.standsOn(offGate_.first, offGate_.second)) return;
        if (!ctx.walkAlongPath(gateBack_.first, gateBack_.second)) return ctx.fail("gate (no path onto the mine's gate)");
        windowPhase_ = 4;
        return;
    default:
        if (!entered(kSampleMap) || !ctx.standsOn(gateCell_.first, gateCell_.second)) return;
        std::cout << "check: gate to " << kMineMap << " and back to " << map->m_nMapID << " after " << now - windowAt_
                  << " ms\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// Out to the login screen and in again: the desktop's back key closes the open windows, a press
// each, and then asks whether to go back to the login screen; the confirmation returns there, the
// test login panel logs the demo account in (the password typed as at the first login), the role
// screen's Enter takes the role in, and the step passes on the town's map once every creature
// seen from the start cell is shown again.
class LogInAgainStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The log-in again: when the back key went last.
    int64_t backKeyAt_ = 0;
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void LogInAgainStep::poll(Context& ctx) {
    using ui::alertdialogmanager;
    using ui::login::NewselectserverDialog;
    static constexpr int64_t kKeyPauseMs = 100;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kLogInAgainMs)
        return ctx.fail("log in again (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        windowPhase_ = 1;
        windowAt_ = now;
        [[fallthrough]];
    case 1: {
        const auto& alert = alertdialogmanager::current();
        const auto yes = alertdialogmanager::button(1);
        if (alert && alert->title == kBackToLoginQuestion && yes && yes->stage()) {
            ctx.tapAt(*yes);
            windowPhase_ = 2;
            return;
        }
        if (now - backKeyAt_ < kKeyPauseMs) return;
        pushKey(SDLK_ESCAPE);
        backKeyAt_ = now;
        return;
    }
    case 2: {
        if (Kelb_Main::g_gameProc != Kelb_Main::PROG_LOGIN) return;
        const auto login = NewselectserverDialog::instance();
        const auto panel = login ? login->getPanel(4) : nullptr;
        const auto button = login ? login->getButton(2) : nullptr;
        if (!login || !login->visible() || !panel || !shownToStage(panel.get()) || !button || !login->m_cPasswordEdit ||
            !login->m_cAccountEdit || login->m_cAccountEdit->text().empty())
            return;
        const char* password = std::getenv("VOMIRA_PASSWORD");
        login->m_cPasswordEdit->setText(password ? password : "");
        ctx.tapAt(*button);
        windowPhase_ = 3;
        return;
    }
    case 3: {
        const auto roles = ui::login::selectrole::instance();
        // The screen at rest, centred, with a role chosen.
        if (Kelb_Main::g_gameProc != Kelb_Main::PROG_SELCHAR || !roles || !roles->visible() || !roles->nComplete ||
            roles->isEmpty() || roles->m_nSelectID < 0 ||
            static_cast<int>(roles->x()) != static_cast<int>((Kelb_Main::StageWidth - roles->width()) * 0.5))
            return;
        const auto enter = roles->getButton(1);
        if (!enter || !shownToStage(enter.get())) return ctx.fail("log in again (no Enter on the role screen)");
        ctx.tapAt(*enter);
        windowPhase_ = 4;
        return;
    }
    default: {
        const auto map = gamemap::ins();
        if (Kelb_Main::g_gameProc != Kelb_Main::PROG_GAME || !map || map->m_nMapID != kSampleMap ||
            !map->boIsReadyToDraw || gamemap::boIsChangeMap || !MsgDefines::AvaterStageReadyEncoder::boisready)
            return;
        for (const auto& id : ctx.town)
            if (!ctx.present.count(id)) return;
        std::cout << "check: log in again finds " << ctx.town.size() << " creatures after " << now - windowAt_ << " ms\n"
                  << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
    }
}

}  // namespace

namespace steps {

std::unique_ptr<Step> logIn() { return std::make_unique<LogInStep>(); }
std::unique_ptr<Step> enterMap() { return std::make_unique<EnterMapStep>(); }
std::unique_ptr<Step> hud() { return std::make_unique<HudStep>(); }
std::unique_ptr<Step> creaturesMove() { return std::make_unique<CreaturesMoveStep>(); }
std::unique_ptr<Step> comesBack() { return std::make_unique<ComesBackStep>(); }
std::unique_ptr<Step> tap() { return std::make_unique<TapStep>(); }
std::unique_ptr<Step> walk() { return std::make_unique<WalkStep>(); }
std::unique_ptr<Step> bag() { return std::make_unique<BagStep>(); }
std::unique_ptr<Step> settings() { return std::make_unique<SettingsStep>(); }
std::unique_ptr<Step> awayAndBack() { return std::make_unique<AwayAndBackStep>(); }
std::unique_ptr<Step> hit() { return std::make_unique<HitStep>(); }
std::unique_ptr<Step> crowdedTown() { return std::make_unique<CrowdedTownStep>(); }
std::unique_ptr<Step> autoFight() { return std::make_unique<AutoFightStep>(); }
std::unique_ptr<Step> characterPanel() { return std::make_unique<CharacterPanelStep>(); }
std::unique_ptr<Step> revive() { return std::make_unique<ReviveStep>(); }
std::unique_ptr<Step> gate() { return std::make_unique<GateStep>(); }
std::unique_ptr<Step> logInAgain() { return std::make_unique<LogInAgainStep>(); }

}  // namespace steps

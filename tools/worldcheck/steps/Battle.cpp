// Battles and bosses: the battle hall, the battle team, the bosses, the tower, the dungeon and the
// battle maps and realms.
#include "steps/Steps.h"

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
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "component/K3TabButton.h"
#include "component/NpcBoundDialog.h"
#include "creatures/NPC.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "steps/Shared.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/active/active_jianianhuainfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/alertdialogmanager.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/bossChallenge/bossgotocell.h"
#include "ui/bossTreasure/BossTGotDialog.h"
#include "ui/bossTreasure/BossTreasureDialog.h"
#include "ui/control.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/copy/expFbDialog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/KfyzApplyListDialog.h"
#include "ui/sbk/KfyzApplyPlayer.h"
#include "ui/sbk/KfyzFighting.h"
#include "ui/sbk/KfyzTeamMember.h"
#include "ui/sbk/kf_sbkdialog.h"
#include "ui/sbk/kfyzFlag.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/seafantasy/SeafantasyDialog.h"
#include "ui/tongtiantar/TongGetDialog.h"
#include "ui/tongtiantar/tongtianTarDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"
#include "ui/yanmoyu/YanmoYu.h"
#include "ui/yanmoyu/ymyNpc.h"

namespace {

// The boss challenge window: the boss button's command opens it on the live bosses, which the
// server lists; the mine boss's place row closes it and hands on the way to map 102.
class BossChallengeStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void BossChallengeStep::poll(Context& ctx) {
    using ui::bossChallenge::bossChallengeDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("boss challenge (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = bossChallengeDialog::instance();
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::flynpc.clear();
        // The sample shows no control for it (onBossChallenge unbound; the activity row opens its private page).
        ui::lua::LuaScript::script("opendialog`bossChallengeDialog");
        if (!bossChallengeDialog::instance()) return ctx.fail("boss challenge (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d) return ctx.fail("boss challenge (the window went)");
        // The server's list chose a boss whose places include the mine's.
        const auto places = d->getPanel(bossChallengeDialog::kPlacesPanel);
        if (!d->parent() || !places) return;
        std::shared_ptr<ui::bossChallenge::bossgotocell> mine;
        for (int i = 0; i < places->numChildren() && !mine; ++i)
            if (auto r = std::dynamic_pointer_cast<ui::bossChallenge::bossgotocell>(places->getChildAt(i));
                r && r->gotoboss.rfind("findpoint`" + std::to_string(kMineMap) + "`", 0) == 0)
                mine = r;
        if (!mine) return;
        if (!ctx.tapAt(*mine->m_cBtn, "the mine's place button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        if (d) return ctx.fail("boss challenge (the place row left the window open)");
        const auto f = rt::split(ui::lua::LuaScript::flynpc, "`");
        if (f.size() < 2 || f[0] != "findpoint" || rt::parseIntLenient(f[1]) != kMineMap)
            return ctx.fail("boss challenge (travel \"" + ui::lua::LuaScript::flynpc + "\")");
        std::cout << "check: boss challenge travel " << ui::lua::LuaScript::flynpc << "\n";
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
    }
}

// The battle hall as the server opens it, through the bridge: the hall asks for the
// registration state, which the server's battle source answers and label 12 shows.
class BattleHallStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void BattleHallStep::poll(Context& ctx) {
    using ui::sbk::kf_sbkdialog;
    // The sample battle source's state text before registering.
    static constexpr const char* kState = "未报名";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("battle hall (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = kf_sbkdialog::instance();
    if (windowPhase_ == 0) {
        // The sample shows no control for the battle hall (no icon, button or NPC): the server's command.
        ui::lua::LuaScript::script("opendialog`kuafubossWarDailog");
        if (!kf_sbkdialog::instance() || !ui::control::showBGPanel) return ctx.fail("battle hall (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    if (!d) return ctx.fail("battle hall (the window went)");
    const auto state = d->getLabel(kf_sbkdialog::kStateLabel);
    if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || !state || state->text().find(kState) == std::string::npos)
        return;
    // The picture three frames after the one the window came on.
    if (windowPhase_ < 4) {
        ++windowPhase_;
        return;
    }
    std::cout << "check: battle hall state " << state->text() << "\n" << std::flush;
    // Inside its frame: around it the stage behind shows, drawn or not yet drawn.
    if (!ctx.windowShot(*d, 12)) return ctx.fail("battle hall (no picture written)");
    windowPhase_ = 0;
    ctx.closeThenPass(d, "the hall", d->getButton(kf_sbkdialog::kCloseBtn).get());
}

// The battle hall's honour rank tab: the hall opened by the server's command, tab 17 selected;
// the cards show the sample server's rank and label 93 its honour and need.
class HonourStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void HonourStep::poll(Context& ctx) {
    using ui::sbk::kf_sbkdialog;
    // The sample battle source's rank, honour and the rank's need.
    static constexpr int kRank = 2;
    static constexpr const char* kHonour = "120/500";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("honour (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = kf_sbkdialog::instance();
    if (windowPhase_ == 0) {
        // The sample shows no control for the battle hall (no icon, button or NPC): the server's command.
        ui::lua::LuaScript::script("opendialog`kuafubossWarDailog");
        if (!kf_sbkdialog::instance() || !ui::control::showBGPanel) return ctx.fail("honour (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    if (!d) return ctx.fail("honour (the window went)");
    if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
    if (windowPhase_ == 1) {
        const auto tab = d->getTabButton(kf_sbkdialog::kTabRank);
        if (!tab) return ctx.fail("honour (no tab 17)");
        if (!ctx.tapAt(*tab, "the tab")) return;
        windowPhase_ = 2;
        return;
    }
    const auto label = d->getLabel(kf_sbkdialog::kHonLabel);
    const auto card = d->getPanel(kf_sbkdialog::kCurCard);
    if (!label || !card || d->m_iCurLevel != kRank || !card->visible() || label->text() != kHonour) return;
    // The ladder lays its rows out a little after the page filled it: its first row on the stage.
    const auto ladder = d->getListBox(kf_sbkdialog::kLadder);
    const auto first = ladder ? ladder->getcom(0) : nullptr;
    if (!first || !first->stage()) return;
    // The picture three frames after the one the answer came on.
    if (windowPhase_ < 5) {
        ++windowPhase_;
        return;
    }
    std::cout << "check: honour rank " << d->m_iCurLevel << " honour " << label->text() << "\n" << std::flush;
    // The window's own height: the rank goods panel waits below it, clipped.
    if (!ctx.windowShot(*d, 12, 700)) return ctx.fail("honour (no picture written)");
    windowPhase_ = 0;
    ctx.closeThenPass(d, "the hall", d->getButton(kf_sbkdialog::kCloseBtn).get());
}

// The battle hall's team battle tab: the hall opened by the server's command, tab 16 and the team
// button; the server's battle team 77 of the hero shows with the hero first, and team match
// brings the server's matching notice, which swaps buttons 70 and 72. The match is cancelled
// again before the hall closes.
class TeamBattleStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void TeamBattleStep::poll(Context& ctx) {
    using ui::sbk::kf_sbkdialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("team battle (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = kf_sbkdialog::instance();
    if (windowPhase_ == 0) {
        // The sample shows no control for the battle hall (no icon, button or NPC): the server's command.
        ui::lua::LuaScript::script("opendialog`kuafubossWarDailog");
        if (!kf_sbkdialog::instance() || !ui::control::showBGPanel) return ctx.fail("team battle (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    if (!d) return ctx.fail("team battle (the window went)");
    if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
    // The tab's page, and with it buttons 70 and 72, is built when the tab is first selected.
    const auto match = d->getButton(kf_sbkdialog::kMatchBtn);
    const auto cancel = d->getButton(kf_sbkdialog::kCancelBtn);
    if (windowPhase_ > 2 && (!match || !cancel)) return ctx.fail("team battle (no buttons 70 and 72)");
    switch (windowPhase_) {
    case 1: {
        const auto tab = d->getTabButton(kf_sbkdialog::kTabBattle);
        if (!tab) return ctx.fail("team battle (no tab 16)");
        if (!ctx.tapAt(*tab, "the tab")) return;
        windowPhase_ = 2;
        return;
    }
    case 2: {
        // The server names the hero's battle team in its feature with the tab's info.
        const auto& hero = Game::mainPlayer();
        if (!hero || hero->m_nMinGuildId < 1) return;
        const auto team = d->getButton(kf_sbkdialog::kTeamBtn);
        if (!team) return ctx.fail("team battle (no team button)");
        if (!ctx.tapAt(*team, "the team button")) return;
        windowPhase_ = 3;
        return;
    }
    case 3:
    case 4:
    case 5:
    case 6: {
        if (d->m_iMemCount < 1 || !d->m_bIsAllReady || d->m_members.empty() || !d->isMaster()) return;
        // The picture three frames after the one the answer came on.
        if (windowPhase_ < 6) {
            ++windowPhase_;
            return;
        }
        std::string names;
        for (const auto& row : d->m_members)
            if (row && row->visible()) names += (names.empty() ? "" : "+") + row->getName();
        std::cout << "check: team battle members " << names << "\n" << std::flush;
        if (!ctx.windowShot(*d, 12)) return ctx.fail("team battle (no picture written)");
        if (!ctx.tapAt(*match, "the match button")) return;
        windowPhase_ = 7;
        return;
    }
    case 7:
        if (!kf_sbkdialog::s_bTIsMatching || match->visible() || !cancel->visible()) return;
        std::cout << "check: team battle matching\n" << std::flush;
        if (!ctx.tapAt(*cancel, "the cancel button")) return;
        windowPhase_ = 8;
        return;
    default:
        if (kf_sbkdialog::s_bTIsMatching) return;
        windowPhase_ = 0;
        ctx.closeThenPass(d, "the hall", d->getButton(kf_sbkdialog::kCloseBtn).get());
        return;
    }
}

// The sky tower from its NPC in town: the hero walks within five cells of it when it is not in
// view that near (its window closes six cells away) and taps it.
class SkyTowerStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The walk to the NPC and the tap on it (assets/creatures/world.txt: on (49, 44)).
    NpcTap approach_{ui::tongtiantar::tongtianTarDialog::NPC_ID, 49, 44, component::kNpcDialogCells - 1, "the tower NPC"};
};

void SkyTowerStep::poll(Context& ctx) {
    using ui::tongtiantar::TongGetDialog;
    using ui::tongtiantar::tongtianinfoDailog;
    using ui::tongtiantar::tongtianTarDialog;
    static constexpr int kTowerMap = 1311;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("sky tower (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto map = gamemap::getme();
    switch (windowPhase_) {
    case 0:
        // The clock of the walk runs from here. The revive left the hero on the town's revive point,
        // which the test server's steps do not know: its first step puts the hero back on (40, 40).
        windowPhase_ = 10;
        windowAt_ = now;
        return;
    case 10:
        if (!approach_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto d = tongtianTarDialog::instance();
        if (!d || !d->nComplete || !d->visible() || d->x() != 0 || !shownToStage(d.get())) return;
        if (const auto count = d->getLabel(7); !count || count->text().empty()) return;
        if (!ctx.windowShot(*d, 24)) return ctx.fail("sky tower (no picture written)");
        if (!ctx.tapAt(*d->getButton(6), "button 6")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto p = tongtianinfoDailog::instance();
        if (map->m_nMapID != kTowerMap || gamemap::boIsChangeMap || !p || !p->visible() || tongtianTarDialog::instance()) return;
        const auto clock = p->getLabel(12);
        if (!clock || clock->text().empty() || clock->text() == "00:00") return;
        std::cout << "check: sky tower panel " << p->getLabel(29)->text() << " " << clock->text() << "\n" << std::flush;
        if (!ctx.tapAt(*p->getButton(13), "button 13")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        const auto w = TongGetDialog::instance();
        if (!w || !w->visible()) return;
        if (!ctx.tapAt(*w->getButton(TongGetDialog::kChoiceButtons[0]), "the first choice button")) return;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    default: {
        if (map->m_nMapID == kTowerMap || gamemap::boIsChangeMap || tongtianinfoDailog::instance() || TongGetDialog::instance()) return;
        const auto hud = ui::control::instance();
        if (!hud || !hud->getPanel(ui::control::kTaskPanel) || !hud->getPanel(ui::control::kTaskPanel)->visible())
            return ctx.fail("sky tower (the quest tracker did not come back)");
        std::cout << "check: sky tower back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
    }
}

// The boss points: the server opens the boss window on its cue; the points tab shows the server's
// page, and the next point tapped is lit by the server's reply 5.
class BossPointsStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The boss point the boss points step lights.
    int bossPoint_ = 0;
};

void BossPointsStep::poll(Context& ctx) {
    using ui::bossChallenge::bossChallengeDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("boss points (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = bossChallengeDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("boss points (the window went)");
    const auto cellOf = [&](int point) -> std::shared_ptr<component::K3Panel> {
        for (const auto& c : d->pointCells())
            if (rt::parseIntLenient(c->getExtendData().get("id").toString()) == point) return c;
        return nullptr;
    };
    switch (windowPhase_) {
    case 0: {
        const auto hud = ui::control::instance();
        if (!hud) return ctx.fail("boss points (no main screen)");
        // The sample world's open functions do not list the boss points yet.
        if (std::find(hud->openBtnindexLst.begin(), hud->openBtnindexLst.end(), "9") == hud->openBtnindexLst.end())
            hud->openBtnindexLst.push_back("9");
        // The window still open from before is closed as a player closes it.
        if (d && d->stage() && shownToStage(d.get())) {
            ctx.closeWindow(d, "the boss window");
            return;
        }
        ui::lua::LuaScript::sendLuaPack("bossservice_open");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!d || !d->parent()) return;
        const auto tab = d->getTabButton(9);
        if (!tab || !tab->visible()) return ctx.fail("boss points (tab 9 not shown)");
        if (!ctx.tapAt(*tab, "the tab")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto next = d->cur_canUpdataLV > 0 ? cellOf(d->cur_canUpdataLV) : nullptr;
        if (!next) return;
        if (!reachable(*next)) return;
        bossPoint_ = d->cur_canUpdataLV;
        if (!ctx.tapAt(*next, "the next point")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default: {
        // Closed once its figures have come, as a player would see them.
        if (d->cur_canUpdataLV != bossPoint_ + 1 || ui::bossChallenge::BossStandAtlas::loading()) return;
        const auto lit = cellOf(bossPoint_);
        const auto glow = lit && lit->numChildren() > 0
                              ? std::dynamic_pointer_cast<component::K3Animation>(lit->getChildAt(lit->numChildren() - 1))
                              : nullptr;
        if (!glow || glow->nowFrameName().rfind("boss_mc_", 0) != 0) return ctx.fail("boss points (the point is not lit)");
        std::cout << "check: boss points lit " << bossPoint_ << "\n" << std::flush;
        // The picture over the still parts: the page's name, the points and the exchange values.
        if (!ctx.eventPageShot(*d, {77, 95, 96, 142, 160})) return;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

// The solo dungeons from the main screen's dungeon button: the window with the server's entries,
// the first experience dungeon entered, its panel with the server's progress on the instance map,
// and the way out, confirmed, back to town.
class DungeonStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void DungeonStep::poll(Context& ctx) {
    using ui::copy::expFbDialog;
    using ui::copy::FBInfoDialog;
    static constexpr int kInstanceMap = 1411;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("dungeon (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto map = gamemap::getme();
    switch (windowPhase_) {
    case 0: {
        const auto hud = ui::control::instance();
        if (!hud) return ctx.fail("dungeon (no main screen)");
        // The button of the main screen's top icon row; the window comes with the tap's release.
        const auto button = hud->getButton(ui::control::kDungeonBtn);
        if (!button || !shownToStage(button.get())) return ctx.fail("dungeon (no button shown)");
        ctx.tapAt(*button);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        const auto d = expFbDialog::instance();
        if (!d || !d->nComplete || !d->visible() || !shownToStage(d.get())) return;
        if (!d->countLab || d->countLab->text().empty() || d->getPanel(94)->numChildren() == 0) return;
        if (!ctx.windowShot(*d, 12)) return ctx.fail("dungeon (no picture written)");
        if (!ctx.tapAt(*d->enterBtn, "the enter button")) return;
        windowPhase_ = 10;
        windowAt_ = now;
        return;
    }
    case 10:
        if (const auto d = expFbDialog::instance(); d && !ctx.closeWindow(d)) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 11:
        // The question with the tap's release, confirmed by its button once it shows.
        if (const auto yes = questionConfirm(); !yes || !ctx.tapAt(*yes, "the question's confirm button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    case 2: {
        const auto p = FBInfoDialog::instance();
        if (map->m_nMapID != kInstanceMap || gamemap::boIsChangeMap || !p || !p->nComplete || !p->visible()) return;
        const auto kills = p->getLabel(8);
        const auto clock = p->getLabel(14);
        if (!kills || kills->text().empty() || !clock || clock->text().empty()) return;
        std::cout << "check: dungeon panel " << kills->text() << " " << clock->text() << "\n" << std::flush;
        if (!ctx.tapAt(*p->getButton(16), "button 16")) return;
        windowPhase_ = 11;
        windowAt_ = now;
        return;
    }
    default: {
        if (map->m_nMapID == kInstanceMap || gamemap::boIsChangeMap || FBInfoDialog::instance()) return;
        const auto hud = ui::control::instance();
        if (hud && hud->isCopy) return ctx.fail("dungeon (still marked as in a dungeon)");
        std::cout << "check: dungeon back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
    }
}

// The battle team's join requests: the hero, master of team 77, makes room by dismissing the
// offline member, opens the requests and agrees to the first applicant, who then shows in the
// team view.
class BattleTeamStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The battle team step: the members to wait below after the dismissal, the applicant agreed to.
    int battleMembers_ = 0;
    std::string battleApplicant_;
};

void BattleTeamStep::poll(Context& ctx) {
    using ui::sbk::KfyzApplyListDialog;
    using ui::sbk::kf_sbkdialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("battle team (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = kf_sbkdialog::instance();
    if (windowPhase_ == 0) {
        // The sample shows no control for the battle hall (no icon, button or NPC): the server's command.
        ui::lua::LuaScript::script("opendialog`kuafubossWarDailog");
        if (!kf_sbkdialog::instance()) return ctx.fail("battle team (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    if (!d) return ctx.fail("battle team (the window went)");
    if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
    const auto rowNamed = [&](const std::string& name) -> std::shared_ptr<ui::sbk::KfyzTeamMember> {
        for (const auto& r : d->m_members)
            if (r && r->visible() && r->getName() == name) return r;
        return nullptr;
    };
    const auto requests = KfyzApplyListDialog::instance();
    switch (windowPhase_) {
    case 1: {
        const auto tab = d->getTabButton(kf_sbkdialog::kTabBattle);
        if (!tab) return ctx.fail("battle team (no tab 16)");
        if (!ctx.tapAt(*tab, "the tab")) return;
        windowPhase_ = 2;
        return;
    }
    case 2: {
        const auto& hero = Game::mainPlayer();
        if (!hero || hero->m_nMinGuildId < 1) return;
        const auto team = d->getButton(kf_sbkdialog::kTeamBtn);
        if (!team) return ctx.fail("battle team (no team button)");
        if (!ctx.tapAt(*team, "the team button")) return;
        windowPhase_ = 3;
        return;
    }
    case 3: {
        if (d->m_iMemCount < 1 || !d->isMaster()) return;
        // A full team takes no one: the offline member makes room.
        if (d->m_iMemCount >= kf_sbkdialog::MEMBER_MAX) {
            std::shared_ptr<ui::sbk::KfyzTeamMember> offline;
            for (const auto& r : d->m_members)
                if (r && r->visible() && r->m_cName && r->m_cName->textColor() == ui::sbk::KfyzTeamMember::COLOR_UNENABLE)
                    offline = r;
            if (!offline || !offline->m_cBtn || !offline->m_cBtn->visible())
                return ctx.fail("battle team (a full team without an offline member to dismiss)");
            battleMembers_ = d->m_iMemCount;
            if (!ctx.tapAt(*offline->m_cBtn, "the offline member's button")) return;
            windowPhase_ = 4;
            return;
        }
        battleMembers_ = d->m_iMemCount + 1;
        windowPhase_ = 5;
        return;
    }
    case 4:
        if (d->m_iMemCount >= battleMembers_) return;
        windowPhase_ = 5;
        return;
    case 5: {
        const auto apply = d->getButton(kf_sbkdialog::kApplyBtn);
        if (!apply || !apply->visible()) return ctx.fail("battle team (no join requests button)");
        if (!ctx.tapAt(*apply, "the apply button")) return;
        windowPhase_ = 6;
        return;
    }
    case 6:
    case 7:
    case 8:
    case 9: {
        if (!requests || !requests->stage() || requests->m_players.empty() || !requests->m_players[0]->visible()) return;
        // The picture three frames after the one the page came on.
        if (windowPhase_ < 9) {
            ++windowPhase_;
            return;
        }
        const auto rows = requests->getPanel(KfyzApplyListDialog::kRows);
        if (!rows) return ctx.fail("battle team (no rows panel 10)");
        if (!ctx.windowShot(*rows, 2)) return ctx.fail("battle team (no picture written)");
        battleApplicant_ = requests->m_players[0]->getName();
        if (!ctx.tapAt(*requests->m_players[0]->m_cAgree, "the first request's agree button")) return;
        windowPhase_ = 10;
        return;
    }
    default:
        if (!rowNamed(battleApplicant_)) return;
        std::cout << "check: battle team member " << battleApplicant_ << "\n" << std::flush;
        // The requests window first, then the team window.
        if (requests && requests->stage()) {
            ctx.closeWindow(requests, "the requests window");
            return;
        }
        windowPhase_ = 0;
        ctx.closeThenPass(d, "the hall", d->getButton(kf_sbkdialog::kCloseBtn).get());
        return;
    }
}

// The boss treasure: the server's reply 35 on its cue lights the main screen's treasure tip icon,
// and a tap on its button opens the window; a dig is answered by the server's find, shown in the
// find window.
class BossTreasureStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void BossTreasureStep::poll(Context& ctx) {
    using ui::bossTreasure::BossTGotDialog;
    using ui::bossTreasure::BossTreasureDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("boss treasure (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto hud = ui::control::instance();
    if (!hud) return ctx.fail("boss treasure (no main screen)");
    switch (windowPhase_) {
    case 0:
        // The window still open from before is closed as a player closes it.
        if (const auto open = BossTreasureDialog::instance(); open && open->stage() && shownToStage(open.get())) {
            ctx.closeWindow(open, "the boss treasure window");
            return;
        }
        ui::lua::LuaScript::sendLuaPack("bossservice_treasure");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto icon = hud->getPanel(377);
        if (!icon || !icon->visible() || !icon->stage()) return;
        const auto button = hud->getButton(354);
        if (!button || button->parent() != icon.get()) return ctx.fail("boss treasure (no treasure button in the tip icon)");
        ctx.tapAt(*button);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        // The window comes with the tap's release.
        const auto d = BossTreasureDialog::instance();
        if (!d) return;
        if (!d->parent() || !d->nComplete || ui::bossChallenge::BossStandAtlas::loading() || d->m_items.empty()) return;
        if (!ctx.tapAt(*d->getButton(4), "button 4")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        const auto got = BossTGotDialog::instance();
        if (!got || !got->nComplete || !got->parent() || !got->m_cItem) return;
        if (BossTreasureDialog::instance()) return ctx.fail("boss treasure (the find left the window open)");
        // The picture on a later frame, once the find has been drawn.
        windowPhase_ = 4;
        return;
    }
    default: {
        const auto got = BossTGotDialog::instance();
        if (!got || !got->m_cItem) return ctx.fail("boss treasure (the find went)");
        std::cout << "check: boss treasure found " << got->m_cItem->m_nItemId << "\n" << std::flush;
        // The picture over the still parts: the item, its text and the boss's name.
        if (!ctx.eventPageShot(*got, {3, 4, 7})) return;
        windowPhase_ = 0;
        ctx.closeThenPass(got, "the find window", got->getButton(2).get());  // its own close button
        return;
    }
    }
}

// The activity arena: staged by the test server, its contest panel with the server's time, and
// the contest's back button out of it, back to town with every side panel gone.
class ActivityMapStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void ActivityMapStep::poll(Context& ctx) {
    using ui::active::active_duobaoinfo;
    using ui::active::active_jianianhuainfo;
    using ui::active::active_zhengfenginfo;
    using ui::active::ActRankInfoDialog;
    static constexpr int kArenaMap = 103;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("activity map (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto map = gamemap::getme();
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("activitymap_enter");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto p = active_zhengfenginfo::instance();
        if (map->m_nMapID != kArenaMap || gamemap::boIsChangeMap || !p || !p->nComplete || !p->visible() || !shownToStage(p.get()))
            return;
        // The server's first time, counted down by the panel.
        if (p->timerem == 60 || p->getLabel(7)->text().empty()) return;
        const auto back = p->getButton(4);
        std::cout << "check: activity map contest " << p->getLabel(7)->text() << "\n" << std::flush;
        // The other side panels and the rank window stand in the same place, in an order of
        // arrival: the picture shows the contest panel alone.
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{active_duobaoinfo::instance(), active_jianianhuainfo::instance(),
                                                                               ActRankInfoDialog::instance()})
            if (d) d->setVisible(false);
        if (!ctx.windowShot(*back)) return ctx.fail("activity map (no picture written)");
        if (!ctx.tapAt(*back, "the back button")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        if (map->m_nMapID == kArenaMap || gamemap::boIsChangeMap) return;
        if (active_zhengfenginfo::instance() || active_duobaoinfo::instance() || active_jianianhuainfo::instance() ||
            ActRankInfoDialog::instance())
            return;
        std::cout << "check: activity map back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
    }
}

// The battle map: the server's stage and scores on the board, the flag's capture reported, and
// the board closed back in town.
class BattleMapStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
};

void BattleMapStep::poll(Context& ctx) {
    using ui::sbk::KfyzFighting;
    using ui::sbk::kfyzFlag;
    static constexpr int kBattleMap = 3060;
    static constexpr int kFlagType = 718;  // assets/tables/mydb_npcgen_tbl.csv, on (15, 15)
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("battle map (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto map = gamemap::getme();
    const auto& hero = Game::_mainPlayer();
    if (!hero) return ctx.fail("battle map (no hero)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("battlemap_enter");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto d = KfyzFighting::instance();
        if (map->m_nMapID != kBattleMap || gamemap::boIsChangeMap || !d || !d->nComplete || !d->visible() || !shownToStage(d.get()))
            return;
        if (d->getLabel(14)->text() != "35" || d->getLabel(18)->text() != "20") return;
        std::cout << "check: battle map scores 35 20\n" << std::flush;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        // The scores drawn: the picture is of a frame after the one that set them.
        static constexpr int64_t kDrawnMs = 200;
        const auto d = KfyzFighting::instance();
        if (!d) return ctx.fail("battle map (the board went)");
        const auto flag = std::dynamic_pointer_cast<creatures::NPC>(CreatureManager::GetNpcByID(kFlagType));
        if (now - windowAt_ < kDrawnMs || !flag || hero->m_boLock || hero->nState() != creatures::enumCreature::STATE_STAND)
            return;
        if (!ctx.eventPageShot(*d, {13, 17, 14})) return;
        if (!ctx.tapCreature(*flag, "the flag")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        const auto f = kfyzFlag::instance();
        if (!f || !f->running()) return;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    case 4:
        if (kfyzFlag::instance()) return;
        std::cout << "check: battle map flag taken\n" << std::flush;
        ui::lua::LuaScript::sendLuaPack("battlemap_leave");
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    default:
        if (map->m_nMapID == kBattleMap || gamemap::boIsChangeMap || KfyzFighting::instance()) return;
        std::cout << "check: battle map back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// The sea realm at its NPC: the NPC, east of the town's wall, tapped across it (the hero walks
// within nine cells of it, where the client holds it, when it is not in view that near); the
// entry window with the server's records and the stages, the first stage entered, the realm
// panel's progress and count-down, and back in town after leaving.
class SeaRealmStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The walk to the NPC and the tap on it (assets/creatures/world.txt: on (54, 38)).
    NpcTap approach_{160, 54, 38, 9, "the realm NPC"};
};

void SeaRealmStep::poll(Context& ctx) {
    using ui::seafantasy::CanghaiDialog;
    using ui::seafantasy::SeafantasyDialog;
    static constexpr int kRealmMap = 201;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("sea realm (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto map = gamemap::getme();
    if (!map) return ctx.fail("sea realm (no map)");
    const auto next = [&](int phase) {
        windowPhase_ = phase;
        windowAt_ = now;
    };
    switch (windowPhase_) {
    case 0:
        // The clock of the walk runs from here.
        return next(10);
    case 10:
        if (!approach_.poll(ctx)) return;
        return next(1);
    case 1: {
        const auto d = SeafantasyDialog::instance();
        if (!d || !d->nComplete || !d->visible() || !shownToStage(d.get())) return;
        const auto records = d->getListBox(SeafantasyDialog::kRecordList);
        const auto stages = d->getListBox(SeafantasyDialog::kStageList);
        if (!records || !stages || records->comCount() != 2 || stages->comCount() != 3) return;
        // The lists lay their rows out on a later turn: the picture waits for them.
        for (const auto& list : {records, stages})
            if (list->getAllChild().empty() || !list->getAllChild().front()->stage()) return;
        std::cout << "check: sea realm records " << records->comCount() << " stages " << stages->comCount() << "\n" << std::flush;
        return next(11);
    }
    case 11: {
        // The rows' texts drawn a few frames on; the picture over the stage list and the buttons
        // (the records' texts showed or not by timing).
        const auto d = SeafantasyDialog::instance();
        if (!d) return ctx.fail("sea realm (the window went)");
        if (now - windowAt_ < 300) return;
        if (!ctx.eventPageShot(*d, {SeafantasyDialog::kStageList, 4, SeafantasyDialog::kShopButton})) return;
        if (!ctx.tapAt(*d->getButton(4), "button 4")) return;
        return next(12);
    }
    case 12:
        if (const auto d = SeafantasyDialog::instance(); d && !ctx.closeWindow(d)) return;
        return next(2);
    case 13:
        // The question with the tap's release, confirmed by its button once it shows.
        if (const auto yes = questionConfirm(); !yes || !ctx.tapAt(*yes, "the question's confirm button")) return;
        return next(3);
    case 2: {
        const auto p = CanghaiDialog::instance();
        if (map->m_nMapID != kRealmMap || gamemap::boIsChangeMap || !p || !p->nComplete || !p->visible()) return;
        const auto progress = p->getLabel(8);
        const auto clock = p->getLabel(10);
        if (!progress || progress->text().empty() || !clock || clock->text().empty()) return;
        std::cout << "check: sea realm panel " << progress->text() << " " << clock->text() << "\n" << std::flush;
        if (!ctx.tapAt(*p->getButton(20), "button 20")) return;
        return next(13);
    }
    default:
        if (map->m_nMapID == kRealmMap || gamemap::boIsChangeMap || CanghaiDialog::instance()) return;
        std::cout << "check: sea realm back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
}

// The flame-demon realm from its NPC in town, tapped within four cells of it: the NPC window with
// the server's opening, enter, floor 1's panel with its goal, the claim and the way down; it
// passes once the server has sent floor 2 and the panel shows its goals, and the main screen's
// leave button has taken the hero back to town, the panel gone.
class FlameDemonRealmStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The walk to the NPC and the tap on it (assets/creatures/world.txt: on (44, 47)).
    NpcTap approach_{717, 44, 47, 4, "the realm NPC"};
};

void FlameDemonRealmStep::poll(Context& ctx) {
    using ui::yanmoyu::YanmoYu;
    using ui::yanmoyu::ymyNpc;
    static constexpr int kFirstFloor = 3065, kSecondFloor = 3066;
    static constexpr int kLeaveBtn = 236;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("flame-demon realm (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto map = gamemap::getme();
    const auto tap = [&](const std::shared_ptr<component::K3Button>& b, const char* what) {
        return b && ctx.tapAt(*b, what);
    };
    const auto panel = [&](int mapId) -> std::shared_ptr<YanmoYu> {
        const auto p = YanmoYu::instance();
        if (map->m_nMapID != mapId || gamemap::boIsChangeMap || !p || !p->nComplete || !p->visible()) return nullptr;
        const auto progress = p->getLabel(7);
        return progress && !progress->text().empty() ? p : nullptr;
    };
    switch (windowPhase_) {
    case 0:
        // The clock of the walk runs from here.
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!approach_.poll(ctx)) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2: {
        const auto d = ymyNpc::instance();
        if (!d || !d->nComplete || !d->visible() || !shownToStage(d.get())) return;
        const auto opening = d->getLabel(8);
        if (!opening || opening->text().empty()) return;
        std::cout << "check: flame-demon realm opens " << opening->text() << "\n" << std::flush;
        if (!tap(d->getButton(7), "button 7")) return;
        windowPhase_ = 20;
        windowAt_ = now;
        return;
    }
    case 20: {
        const auto d = ymyNpc::instance();
        if (!d) return ctx.fail("flame-demon realm (the window went)");
        if (!ctx.tapAt(*d->getButton(2), "button 2")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        const auto p = panel(kFirstFloor);
        if (!p) return;
        std::cout << "check: flame-demon realm floor 1 " << p->getLabel(6)->text() << " " << p->getLabel(7)->text() << "\n"
                  << std::flush;
        if (!tap(p->getButton(14), "the reward button")) return;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    case 4: {
        // Down a floor once the reward is taken and the button's click delay has passed.
        const auto p = panel(kFirstFloor);
        if (!p || p->getButton(14)->text() != "进入下层" || now - windowAt_ <= YanmoYu::kClickDelayMs + 100) return;
        if (!tap(p->getButton(14), "the next floor button")) return;
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    }
    case 5: {
        const auto p = panel(kSecondFloor);
        if (!p || p->getButton(14)->text() != "领取奖励" || !shownToStage(p.get())) return;
        std::cout << "check: flame-demon realm floor 2 " << p->getLabel(6)->text() << " " << p->getLabel(7)->text() << "\n"
                  << std::flush;
        if (!ctx.windowShot(*p->getButton(14))) return ctx.fail("flame-demon realm (no picture written)");
        windowPhase_ = 6;
        windowAt_ = now;
        return;
    }
    case 6: {
        // Out of the realm by the main screen's leave button, which the realm's floors show.
        const auto hud = ui::control::instance();
        const auto leave = hud ? hud->getButton(kLeaveBtn) : nullptr;
        if (!leave || !reachable(*leave)) return;
        if (!tap(leave, "the leave button")) return;
        windowPhase_ = 7;
        windowAt_ = now;
        return;
    }
    default: {
        if (map->m_nMapID == kFirstFloor || map->m_nMapID == kSecondFloor || gamemap::boIsChangeMap || YanmoYu::instance()) return;
        std::cout << "check: flame-demon realm back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.pass();
        return;
    }
    }
}

}  // namespace

namespace steps {

std::unique_ptr<Step> bossChallenge() { return std::make_unique<BossChallengeStep>(); }
std::unique_ptr<Step> battleHall() { return std::make_unique<BattleHallStep>(); }
std::unique_ptr<Step> honour() { return std::make_unique<HonourStep>(); }
std::unique_ptr<Step> teamBattle() { return std::make_unique<TeamBattleStep>(); }
std::unique_ptr<Step> skyTower() { return std::make_unique<SkyTowerStep>(); }
std::unique_ptr<Step> bossPoints() { return std::make_unique<BossPointsStep>(); }
std::unique_ptr<Step> dungeon() { return std::make_unique<DungeonStep>(); }
std::unique_ptr<Step> battleTeam() { return std::make_unique<BattleTeamStep>(); }
std::unique_ptr<Step> bossTreasure() { return std::make_unique<BossTreasureStep>(); }
std::unique_ptr<Step> activityMap() { return std::make_unique<ActivityMapStep>(); }
std::unique_ptr<Step> battleMap() { return std::make_unique<BattleMapStep>(); }
std::unique_ptr<Step> seaRealm() { return std::make_unique<SeaRealmStep>(); }
std::unique_ptr<Step> flameDemonRealm() { return std::make_unique<FlameDemonRealmStep>(); }

}  // namespace steps

// The guild: the plates' guild names, the guild window, its members, list and storage, and the
// alliance.
#include "steps/Steps.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "Context.h"
#include "CreatureManager.h"
#include "Game.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "component/K3Edit.h"
#include "component/K3TabButton.h"
#include "creatures/Player.h"
#include "rt/Clock.h"
#include "steps/Shared.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/alliance/alliancecell.h"
#include "ui/control.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildMembercell.h"
#include "ui/guild/guildinfocell.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"

namespace {

// The passer-by of the sample town, in the sample guild 7, and how long its plate may take to
// show the guild once the table is there.
constexpr const char* kPasserBy = "路人";
constexpr const char* kSampleGuildName = "铁血盟";
constexpr int64_t kGuildNameMs = 5000;
// The social menu's guild button and the forging menu's alliance button.
constexpr int kGuildBtn = 120;
constexpr int kAllianceBtn = 437;

class GuildNamesStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    int64_t guildStepAt_ = 0;
};

void GuildNamesStep::poll(Context& ctx) {
    const int64_t now = rt::nowMs64();
    if (guildStepAt_ == 0) guildStepAt_ = now;
    for (const auto& c : CreatureManager::values()) {
        const auto p = std::dynamic_pointer_cast<creatures::Player>(c);
        if (!p || p->m_szName() != kPasserBy) continue;
        if (p->hasGuildNameTF() && p->m_GuildNameTF()->parent() && p->m_GuildNameTF()->text() == kSampleGuildName) {
            ctx.pass();
            return;
        }
    }
    if (ctx.guildTableAt != 0 && now - std::max(ctx.guildTableAt, guildStepAt_) > kGuildNameMs)
        ctx.fail(std::string("guild names (no plate of ") + kPasserBy + " shows " + kSampleGuildName + ")");
}

// The guild window: the guild service's dev call puts the hero, who starts without a guild, into
// the sample guild 7 as its master (a feature change); the window, opened by the social menu's
// guild button, shows the server's name and level of the guild (the picture); one unit of gold
// typed and donated, which the server records ("guild HangHuiJuanXIan(10000)").
class GuildWindowStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kGuildBtn, "the guild button", kSocialMenu};
};

void GuildWindowStep::poll(Context& ctx) {
    using ui::guild::guildDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("guild window (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto& player = Game::_mainPlayer();
    if (!player) return ctx.fail("guild window (no hero)");
    if (ctx.releasing()) return;
    const auto d = guildDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("guild window (the window went)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("guildservice_join", "7,3");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (player->m_nGuildID != static_cast<int>(kSampleGuild) || player->m_nGuildMaster != 3) return;
        if (!open_.poll(ctx)) return;
        windowPhase_ = 2;
        return;
    case 2: {
        if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
        const auto name = d->getLabel(149);
        const auto level = d->getLabel(52);
        const auto funds = d->getLabel(297);
        if (!name || !level || !funds || name->text().empty() || level->text() == "0" || funds->text().ends_with("/0"))
            return;
        std::cout << "check: guild window " << name->text() << " level " << level->text() << " funds "
                  << funds->text() << "\n"
                  << std::flush;
        windowPhase_ = 3;
        return;
    }
    case 3:
    case 4:
        // The picture two frames later, once the texts are drawn.
        ++windowPhase_;
        return;
    default: {
        if (!ctx.windowShot(*d, 12)) return ctx.fail("guild window (no picture written)");
        const auto gold = d->getEdit(154);
        const auto donate = d->getButton(155);
        if (!gold || !donate) return ctx.fail("guild window (no gold input or donate button)");
        gold->setText("1");
        if (!ctx.tapAt(*donate, "the donate button")) return;
        windowPhase_ = 10;
        return;
    }
    case 10:
        std::cout << "check: guild window donated 1\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The guild window's members tab (the window opened by the social menu's guild button): the
// server's twelve members of the sample guild, the menu of the first member other than the hero
// (the picture, a master's menu), whose friend button the server records ("friend request
// <name>").
class GuildMembersStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kGuildBtn, "the guild button", kSocialMenu};
};

void GuildMembersStep::poll(Context& ctx) {
    using ui::guild::guildDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("guild members (phase " + std::to_string(windowPhase_) + " timed out)");
    if (ctx.releasing()) return;
    const auto d = guildDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("guild members (the window went)");
    switch (windowPhase_) {
    case 0:
        if (!open_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
        const auto members = d->getTabButton(3);
        if (!members) return ctx.fail("guild members (no members tab)");
        if (!ctx.tapAt(*members, "the members tab")) return;
        windowPhase_ = 2;
        return;
    }
    case 2: {
        const auto rows = d->cells(guildDialog::TYPE_MEMBER);
        if (!rows || rows->empty() || !(*rows)[0]->visible()) return;
        const std::string hero = Game::_mainPlayer() ? Game::_mainPlayer()->m_szName() : "";
        std::shared_ptr<ui::guild::guildMembercell> other;
        for (const auto& row : *rows) {
            const auto member = std::dynamic_pointer_cast<ui::guild::guildMembercell>(row);
            if (!member || member->mbName.empty() || member->mbName == hero) continue;
            other = member;
            break;
        }
        if (!other) return ctx.fail("guild members (no other member shown)");
        if (!reachable(*other)) return;
        if (!ctx.tapAt(*other, "the first other member")) return;
        windowPhase_ = 10;
        return;
    }
    case 10: {
        if (d->cur_guildMembername.empty()) return ctx.fail("guild members (no other member shown)");
        std::cout << "check: guild members " << d->pageInfo(guildDialog::TYPE_MEMBER)->max << " pages, menu for "
                  << d->cur_guildMembername << "\n"
                  << std::flush;
        windowPhase_ = 3;
        return;
    }
    case 3:
    case 4:
        ++windowPhase_;
        return;
    default: {
        if (!ctx.windowShot(*d, 12)) return ctx.fail("guild members (no picture written)");
        const auto add = d->getButton(193);
        if (!add || !add->visible()) return ctx.fail("guild members (no friend button in the menu)");
        if (!ctx.tapAt(*add, "the menu's friend button")) return;
        windowPhase_ = 11;
        return;
    }
    case 11: {
        std::cout << "check: guild members friend " << d->cur_guildMembername << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

// The guild list of a player without a guild: the guild service's dev call takes the hero out of
// its guild (a feature change); the list, opened by the social menu's guild button, shows page 1 of
// the server's thirteen guilds with the one applied to marked (the picture), and its next button
// asks for page 2, which the second list answer shows.
class GuildListStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kGuildBtn, "the guild button", kSocialMenu};
};

void GuildListStep::poll(Context& ctx) {
    using ui::guild::guild2Dialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("guild list (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto& player = Game::_mainPlayer();
    if (!player) return ctx.fail("guild list (no hero)");
    if (ctx.releasing()) return;
    const auto d = guild2Dialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("guild list (the window went)");
    const auto applied = [&] {
        std::string names;
        for (const auto& row : d->m_cells)
            if (!row->isEmpty() && !row->isshenqing) names += (names.empty() ? "" : ",") + row->cur_name;
        return names;
    };
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("guildservice_join", "0,0");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (player->m_nGuildID != 0) return;
        if (!open_.poll(ctx)) return;
        windowPhase_ = 2;
        return;
    case 2:
        // The first list answer and the applications.
        if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
        if (d->isWaiting || !d->m_joinList || d->m_cells.empty() || d->m_cells[0]->isEmpty()) return;
        std::cout << "check: guild list page " << d->m_curPage << " of " << d->m_maxPage << " applied " << applied()
                  << "\n"
                  << std::flush;
        windowPhase_ = 3;
        return;
    case 3:
    case 4:
        ++windowPhase_;
        return;
    case 5: {
        if (!ctx.windowShot(*d, 12)) return ctx.fail("guild list (no picture written)");
        const auto next = d->getButton(50);
        if (!next || !next->touchable()) return ctx.fail("guild list (no next page)");
        if (!ctx.tapAt(*next, "the next page button")) return;
        windowPhase_ = 6;
        return;
    }
    default:
        // The second list answer.
        if (d->isWaiting || d->m_curPage != 2) return;
        std::cout << "check: guild list page 2 first " << d->m_cells[0]->cur_name << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The guild window's storage tab: the server's listing of seven, a take of the first item (a tap
// on it, then on its tip's take button) and the refreshed grids after its answer.
class GuildStorageStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The stored items the guild storage step saw before its take, and the item taken.
    int storageListed_ = 0;
    std::string takenId_;
    int takenBase_ = 0;
    MenuTap open_{kGuildBtn, "the guild button", kSocialMenu};
};

void GuildStorageStep::poll(Context& ctx) {
    using ui::guild::guildDialog;
    const int64_t now = ctx.stepClock();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("guild storage (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto& player = Game::_mainPlayer();
    if (!player) return ctx.fail("guild storage (no hero)");
    if (ctx.releasing()) return;
    const auto d = guildDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("guild storage (the window went)");
    // The item cells of a grid.
    const auto cellsOf = [&](int sheetId) {
        std::vector<std::shared_ptr<ui::item::itembox>> out;
        const auto sheet = d ? d->getTouchSheet(sheetId) : nullptr;
        for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(sheet->getContentChild(i)); c && c->hasItem())
                out.push_back(c);
        return out;
    };
    switch (windowPhase_) {
    case 0:
        // After the guild list the hero has no guild: the sample guild again.
        ui::lua::LuaScript::sendLuaPack("guildservice_join", "7,3");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (player->m_nGuildID != static_cast<int>(kSampleGuild) || player->m_nGuildMaster != 3) return;
        if (!open_.poll(ctx)) return;
        windowPhase_ = 2;
        return;
    case 2: {
        if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
        const auto storage = d->getTabButton(5);
        if (!storage) return ctx.fail("guild storage (no storage tab)");
        // The sample role's job and points vary: every stored item listed.
        d->ismyJob = false;
        d->isCanBuy = false;
        if (!ctx.tapAt(*storage, "the storage tab")) return;
        windowPhase_ = 3;
        return;
    }
    case 3: {
        const auto stored = cellsOf(137);
        if (stored.empty()) return;
        storageListed_ = static_cast<int>(stored.size());
        std::cout << "check: guild storage listed " << storageListed_ << " donatable " << cellsOf(136).size() << "\n"
                  << std::flush;
        windowPhase_ = 4;
        return;
    }
    case 4:
    case 5:
        ++windowPhase_;
        return;
    case 6: {
        if (!ctx.windowShot(*d, 12)) return ctx.fail("guild storage (no picture written)");
        const auto first = cellsOf(137).front();
        takenId_ = first->m_cItem()->szI64IDstr();
        takenBase_ = first->m_cItem()->dwBaseID;
        ctx.scrollThenTap(first, d->getTouchSheet(137), "the first stored item");
        windowPhase_ = 7;
        windowAt_ = now;
        return;
    }
    case 7: {
        // The item's tip, with the take button of a stored item.
        const auto tip = ui::item::itemshowpanel::instance();
        const auto take = tip && tip->visible() && tip->getItem() && tip->getItem()->szI64IDstr() == takenId_
                              ? tip->getButton(ui::item::itemshowpanel::kGuildTakeBtn)
                              : nullptr;
        if (!take || !reachable(*take)) return;
        if (!ctx.tapAt(*take, "the tip's take button")) return;
        std::cout << "check: guild storage took " << takenBase_ << "\n" << std::flush;
        windowPhase_ = 8;
        return;
    }
    default: {
        // The answer frees the take and the listing asked again comes without the item.
        if (d->m_bHaveExchange || static_cast<int>(cellsOf(137).size()) != storageListed_ - 1) return;
        std::cout << "check: guild storage left " << cellsOf(137).size() << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

// The alliance window from the main screen: the server's list of guilds on the first page (the
// picture), the first row's request pressed, and the window closed again.
class AllianceStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // Whether the step put the hero into the sample guild (and takes it out again at the end).
    bool joined_ = false;
    MenuTap open_{kAllianceBtn, "the alliance button"};
};

void AllianceStep::poll(Context& ctx) {
    using ui::alliance::allianceDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("alliance (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return ctx.fail("alliance (no main screen)");
    const auto d = allianceDialog::instance();
    if (windowPhase_ > 0 && windowPhase_ < 10 && !d) return ctx.fail("alliance (the window went)");
    if (ctx.releasing()) return;
    const auto& player = Game::_mainPlayer();
    if (!player) return ctx.fail("alliance (no hero)");
    switch (windowPhase_) {
    case 0:
        // The town shows the alliance button to a guild's member, as its main screen was set on
        // entering the map: a hero without a guild joins the sample guild (the guild service's
        // dev call), and the town's screen is set again as a map entry sets it.
        joined_ = player->m_nGuildID == 0;
        if (joined_) ui::lua::LuaScript::sendLuaPack("guildservice_join", "7,3");
        windowPhase_ = 12;
        windowAt_ = now;
        return;
    case 12: {
        if (player->m_nGuildID != static_cast<int>(kSampleGuild)) return;
        const auto button = hud->getButton(kAllianceBtn);
        if (button && !button->visible())
            hud->special_mapUI_Fun(mydb_gamecfg::mydb_getmapui_config_get(gamemap::getme()->m_nMapID));
        windowPhase_ = 13;
        windowAt_ = now;
        return;
    }
    case 13:
        // The forging menu's alliance button, which the town shows to a guild's member.
        if (!open_.poll(ctx)) return;
        windowPhase_ = 11;
        windowAt_ = now;
        return;
    case 11:
        if (!allianceDialog::instance() || !ui::control::showBGPanel) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
        if (d->m_allGuilds.empty() || !d->m_allGuilds[0]->visible() || !d->m_allGuilds[0]->m_cGuild) return;
        std::cout << "check: alliance list " << d->m_allDatas.size() << " " << d->m_allGuilds[0]->m_cGuild->text() << "\n"
                  << std::flush;
        windowPhase_ = 2;
        return;
    }
    case 2:
    case 3:
        // The picture two frames later, once the texts are drawn.
        ++windowPhase_;
        return;
    case 4: {
        if (!ctx.windowShot(*d, 12)) return ctx.fail("alliance (no picture written)");
        const auto& first = d->m_allGuilds[0];
        if (!first->m_cAllbtn || !first->m_cAllbtn->visible()) return ctx.fail("alliance (no request button)");
        if (!ctx.tapAt(*first->m_cAllbtn, "the first guild's request button")) return;
        windowPhase_ = 5;
        return;
    }
    default: {
        std::cout << "check: alliance request " << d->m_allGuilds[0]->m_masterId << "\n" << std::flush;
        // The hero leaves the guild the step put it into.
        if (joined_) ui::lua::LuaScript::sendLuaPack("guildservice_join", "0,0");
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
    }
}

}  // namespace

namespace steps {

std::unique_ptr<Step> guildNames() { return std::make_unique<GuildNamesStep>(); }
std::unique_ptr<Step> guildWindow() { return std::make_unique<GuildWindowStep>(); }
std::unique_ptr<Step> guildMembers() { return std::make_unique<GuildMembersStep>(); }
std::unique_ptr<Step> guildList() { return std::make_unique<GuildListStep>(); }
std::unique_ptr<Step> guildStorage() { return std::make_unique<GuildStorageStep>(); }
std::unique_ptr<Step> alliance() { return std::make_unique<AllianceStep>(); }

}  // namespace steps

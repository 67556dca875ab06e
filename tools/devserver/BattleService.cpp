/*
 * Serves a battle hall, its teams and a battle map from settings read out of a source text.
 * parseBattle() fills the settings, the constructor answers the hall's script calls, serveTeams()
 * adds the binary team messages and serveMap() the stage, the flag and a timed feed. They share
 * one State: handlers reach it by weak pointer, change it under its mutex, and send their replies
 * after unlocking. A feeder thread plays the map's timed lines; a generation number tells an old
 * feeder to stop when the map is entered again or left.
 */
#include "devserver/BattleService.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "devserver/RequestAlerts.h"
#include "devserver/ScriptService.h"
#include "devserver/SourceWords.h"

namespace devserver {

namespace {

// The words after the verb again as one text.
std::string joined(const std::vector<std::string>& words, size_t from = 0) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
    return out;
}

std::string noticeCommand(const std::string& fields) { return "opendialog`control`63+" + fields; }

// Reply 12: the rank, two unread fields, the need of the rank and the honour.
std::string rankReply(const BattleSource& s) {
    // A rank without a need entry shows 0. Rank 1 with a need of 100 and 50 points gives
    // 12+1+0+0+100+50.
    const auto need = s.needs.find(s.rank);
    return "12+" + std::to_string(s.rank) + "+0+0+" + std::to_string(need == s.needs.end() ? 0 : need->second) + "+" +
           std::to_string(s.points);
}

}  // namespace

// Tells the client which team a player belongs to and whether the player leads it; a team id of 0
// goes out when the hero is in no team. The two values follow in the order of their mask bits, 16
// and 17: four bytes of id, then one byte for the master, which makes a body of 18 bytes.
Bytes makeBattleTeamFeature(std::uint32_t tmpId, std::uint32_t teamId, bool master) {
    Bytes body;
    appendLE32(body, tmpId);
    body.push_back(1);                          // a player
    appendLE32(body, (1u << 16) | (1u << 17));  // dwMinGuildId, btMinGuildMaster
    appendLE32(body, 2);
    appendLE32(body, teamId);
    body.push_back(master ? 1 : 0);
    return makeMessage(0x023F, body);
}

// The order the client is shown: the master is taken out and put back as the third entry, or last
// when there are fewer than two others. A roster of M, A, B, C with master M gives A, B, M, C, and
// M, A gives A, M. If the master's name is not in the roster, the order stays as it is. The caller
// must hold the lock, as for the three methods below.
std::vector<BattleTeamMember> BattleService::State::listed() const {
    std::vector<BattleTeamMember> out;
    const auto m = std::find_if(roster.begin(), roster.end(), [&](const BattleTeamMember& r) { return r.name == master; });
    for (auto it = roster.begin(); it != roster.end(); ++it)
        if (it != m) out.push_back(*it);
    if (m != roster.end()) out.insert(out.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(2, out.size())), *m);
    return out;
}

// The names joined by +, the master's first and the rest in listed() order: M, A, B, C gives
// M+A+B+C. A match request has to carry this same text, so a change of order here would make such
// requests fail.
std::string BattleService::State::names() const {
    std::string out;
    for (const auto& r : roster)
        if (r.name == master) out = r.name;
    for (const auto& r : listed())
        if (r.name != master) out += (out.empty() ? "" : "+") + r.name;
    return out;
}

// The empty test is needed because all_of is true for an empty roster.
bool BattleService::State::allReady() const {
    return !roster.empty() && std::all_of(roster.begin(), roster.end(), [](const BattleTeamMember& r) { return r.ready; });
}

// Builds the team's list entry from the roster, so the member count and the total fight follow the
// current members; two members of 11200 and 9650 give 20850.
BattleTeam BattleService::State::record() const {
    BattleTeam t{team.id, team.name, 5, static_cast<std::uint32_t>(roster.size()), master, team.wins, team.losses, 0};
    for (const auto& r : roster) t.fight += r.fight;
    return t;
}

Bytes makeBattleCampFeature(std::uint32_t tmpId, std::uint8_t camp) {
    Bytes body;
    appendLE32(body, tmpId);
    body.push_back(1);          // a player
    appendLE32(body, 1u << 5);  // btBattleCamp
    appendLE32(body, 1);
    body.push_back(camp);
    return makeMessage(0x023F, body);
}

// Reads the settings line by line. The single-value verbs and a repeated need or goods key
// overwrite what an earlier line set, while cue, invite and feed lines are appended in their order
// in the text.
BattleSource parseBattle(std::string_view source) {
    BattleSource out;
    eachSourceLine(source, "battle", [&](const SourceWords& l) {
        const auto number = [&](size_t i) {
            if (i >= l.words.size() || !plainNumber(l.words[i])) l.fail(l.verb + " needs a number");
            return std::stoi(l.words[i]);
        };
        if (l.verb == "state") {
            out.state = joined(l.words);
        } else if (l.verb == "registered") {
            out.registered = joined(l.words);
        } else if (l.verb == "honour") {
            if (l.words.size() != 2) l.fail("honour needs two numbers");
            out.week = number(0);
            out.total = number(1);
        } else if (l.verb == "points") {
            if (l.words.size() != 1) l.fail("points needs one number");
            out.points = number(0);
        } else if (l.verb == "rank") {
            if (l.words.size() != 1) l.fail("rank needs one number");
            out.rank = number(0);
        } else if (l.verb == "need") {
            if (l.words.size() != 2) l.fail("need needs a rank and an honour");
            out.needs[number(0)] = number(1);
        } else if (l.verb == "goods") {
            if (l.words.size() != 2) l.fail("goods needs a key and a price");
            out.goods[l.words[0]] = number(1);
        } else if (l.verb == "cue") {
            // The find test comes before back(), which needs a non-empty word. The word is later
            // compared with the whole call, as in FiveVSFive_Match_Personal(1), so its arguments
            // must be written just as the client sends them.
            if (l.words.size() != 2 || l.words[0].find('(') == std::string::npos || l.words[0].back() != ')')
                l.fail("cue needs <function>(<args>) and the notice's fields");
            out.cues.push_back({l.words[0], l.words[1]});
        } else if (l.verb == "invite") {
            if (l.words.size() != 3 || l.words[0].find('(') == std::string::npos || l.words[0].back() != ')')
                l.fail("invite needs <function>(<args>), the inviter and the team");
            out.invitations.push_back({l.words[0], l.words[1], l.words[2]});
        } else if (l.verb == "battlemap") {
            if (l.words.size() != 5) l.fail("battlemap needs a map, a file, x, y and a camp");
            out.battleMap.mapId = number(0);
            out.battleMap.fileId = static_cast<std::uint32_t>(number(1));
            out.battleMap.x = static_cast<std::uint16_t>(number(2));
            out.battleMap.y = static_cast<std::uint16_t>(number(3));
            out.camp = number(4);
        } else if (l.verb == "flag") {
            if (l.words.size() != 5) l.fail("flag needs an id, a type id, x, y and a name");
            const std::string& id = l.words[0];
            // number() goes through int and cannot give ids above 2147483647, so the id is read
            // apart. The limit of ten digits keeps stoull from overflowing, and the last test then
            // refuses what does not fit 32 bits: 4294967295 passes, 4294967296 does not.
            if (id.empty() || id.size() > 10 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                std::stoull(id) > 0xFFFFFFFFull)
                l.fail("flag needs an id of 32 bits");
            out.flag.id = static_cast<std::uint32_t>(std::stoull(id));
            out.flag.typeId = number(1);
            out.flag.x = static_cast<std::uint16_t>(number(2));
            out.flag.y = static_cast<std::uint16_t>(number(3));
            out.flag.name = l.words[4];
        } else if (l.verb == "feed") {
            if (l.words.size() < 2) l.fail("feed needs a time and the reply's fields");
            out.feeds.push_back({number(0), joined(l.words, 1)});
        } else {
            l.fail("unknown verb " + l.verb);
        }
    });
    return out;
}

BattleService::BattleService(ScriptService& scripts, BattleSource source)
    : scripts_(scripts), state_(std::make_shared<State>()) {
    state_->source = std::move(source);
    std::weak_ptr<State> weak = state_;
    // Runs through one chain of function names under the lock and collects what to send. routed
    // means the call names the hall's own reply route; a call that fits no branch falls through
    // without a built-in reply, though the cue and invitation lines below are still tried for it.
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        std::vector<std::string> replies;
        std::vector<std::string> notices;
        std::vector<Bytes> messages;
        std::vector<std::string> teamReplies;
        {
            std::lock_guard lock(s->mutex);
            const bool routed = call.routeDialog == kRoute;
            const std::string route = std::string(kRoute) + "`" + call.routeNumber;
            if (call.function == "KuaFuWar_Baoming" && routed) {
                if (call.args == route + ",0" && call.routeNumber == "1") {
                    s->records.push_back("state");
                    replies.push_back("1+" + (s->registered ? s->source.registered : s->source.state));
                } else if (call.args == route + ",1" && call.routeNumber == "2") {
                    s->registered = true;
                    s->records.push_back("register");
                    replies.push_back("2");
                } else if (call.args == route + ",2" && call.routeNumber == "3") {
                    s->records.push_back("npc");
                }
            } else if (call.function == "KuaFu_GetInfo" && routed && call.routeNumber == "3") {
                s->records.push_back("info");
                replies.push_back("3+" + std::to_string(s->source.week) + "+" + std::to_string(s->source.total));
                // The hero's battle team as the server keeps it, with each info of the team tab.
                if (s->teams) {
                    // The master's name can stay the hero's after the hero has left, so membership
                    // is looked up in the roster, and both the team id and the master mark are
                    // cleared without it.
                    const bool in = std::any_of(s->roster.begin(), s->roster.end(),
                                                [&](const BattleTeamMember& r) { return r.name == s->team.hero; });
                    messages.push_back(makeBattleTeamFeature(s->team.heroTmpId, in ? s->team.id : 0,
                                                             in && s->master == s->team.hero));
                }
            } else if (call.function == "KuaFu_PlaysRongYu" && routed && call.routeNumber == "4") {
                s->records.push_back("points");
                replies.push_back("4+" + std::to_string(s->source.points));
            } else if (call.function == "shuxingxitong_minabandakai" && routed && call.args == route + ",12" &&
                       call.routeNumber == "12") {
                s->records.push_back("rank");
                replies.push_back(rankReply(s->source));
            } else if (call.function == "shuxingxitong_shengji" && routed && call.args == route + ",12" &&
                       call.routeNumber == "12") {
                auto& src = s->source;
                // The need is a threshold and is not deducted: with rank 1, a need of 100 and 150
                // points the rank becomes 2 and the points stay 150. A rank without a need entry
                // cannot rise. The reply goes out in both cases, so a refused request is answered
                // with the unchanged rank.
                const auto need = src.needs.find(src.rank);
                if (need != src.needs.end() && src.points >= need->second) {
                    ++src.rank;
                    s->records.push_back("rankup " + std::to_string(src.rank));
                } else {
                    s->records.push_back("rankup refused");
                }
                replies.push_back(rankReply(src));
            } else if (call.function.rfind("goumai_sys,", 0) == 0 && call.args.empty() && !call.bare) {
                // The key is part of the function name here: 11 is the length of the prefix
                // "goumai_sys," with its comma. A purchase deducts the price, so 50 points and a
                // price of 30 leave 20; the outcome is recorded and no reply is built.
                const std::string key = call.function.substr(11);
                const auto price = s->source.goods.find(key);
                if (price != s->source.goods.end() && s->source.points >= price->second) {
                    s->source.points -= price->second;
                    s->records.push_back("buy " + key);
                } else {
                    s->records.push_back("buy " + key + " refused");
                }
            } else if (call.function == "FiveVSFive_Match_Personal" && (call.args == "0" || call.args == "1")) {
                // Its notices are the source's cue lines.
                s->records.push_back("personal " + call.args);
            } else if (call.function == "FiveVSFive_Match") {
                const auto f = splitFields(call.args, ',');
                const bool type = f.size() == 3 && (f[1] == "0" || f[1] == "1");
                // Accepted when the client's view of the team equals the server's: the names in
                // names() order, a type of 0 or 1 and the summed fight, with the whole roster
                // ready. For members A and B with 100 and 200, A leading, the text A+B,0,300
                // passes and leads to the notice fields 0+1.
                if (type && s->teams && f[0] == s->names() && s->allReady() &&
                    f[2] == std::to_string(s->record().fight)) {
                    s->records.push_back("match " + f[1]);
                    notices.push_back(f[1] + "+1");
                } else {
                    s->records.push_back("match refused");
                }
            } else if (call.function == "isCanCreateClan" && call.routeDialog == "KfyzTeamDialog" &&
                       (call.args == "KfyzTeamDialog`1,0" || call.args == "KfyzTeamDialog`2,1")) {
                const bool create = call.routeNumber == "1";
                s->records.push_back(create ? "may create" : "may join");
                const bool may = create ? s->team.mayCreate : s->team.mayJoin;
                // Not on the hall's route: sent as it is below.
                teamReplies.push_back("opendialog`KfyzTeamDialog`" + call.routeNumber + "+" + (may ? "1" : "0"));
            } else if (call.function == "FiveVSFive_Match_Ret") {
                s->records.push_back("team " + call.args);
            } else if (call.function == "FiveVSFive_Match_PERSON_Ret") {
                s->records.push_back("person " + call.args);
            }
            // The hall's prefix goes on before anything else is appended, because the notices,
            // cues and team replies added below are complete commands already.
            for (auto& r : replies) r = std::string("opendialog`") + kRoute + "`" + r;
            for (const auto& n : notices) replies.push_back(noticeCommand(n));
            // Tried whatever the chain above decided, so a refused match can still set off a cue.
            // The text is compared whole: a cue for F(1) does not answer F(1,0).
            for (const auto& cue : s->source.cues)
                if (cue.call == call.function + "(" + call.args + ")") replies.push_back(noticeCommand(cue.fields));
            for (const auto& r : teamReplies) replies.push_back(r);
            for (const auto& inv : s->source.invitations)
                if (inv.call == call.function + "(" + call.args + ")")
                    messages.push_back(makeBattleTeamInvitation(inv.inviter, inv.team));
        }
        for (const auto& m : messages) conn.sendMessage(m);
        for (const auto& r : replies) conn.sendMessage(makeScriptCommand(r));
    });
}

void BattleService::openWindow() { scripts_.push({"opendialog`kuafubossWarDailog"}); }

void BattleService::notice(const std::string& fields) { scripts_.push({noticeCommand(fields)}); }

std::vector<std::string> BattleService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

bool BattleService::registered() const {
    std::lock_guard lock(state_->mutex);
    return state_->registered;
}

// Gives the spendable points that the rank and goods tests use, not the week and total numbers of
// the honour line; setHonour() writes the same field.
int BattleService::honour() const {
    std::lock_guard lock(state_->mutex);
    return state_->source.points;
}

void BattleService::setHonour(int honour) {
    std::lock_guard lock(state_->mutex);
    state_->source.points = honour;
}

// Sets up a fresh team, list and applicants and then installs the binary message handlers. Calling
// it again throws away the teams and applications made so far, but keeps the records and the
// hall's registration. The server is stored as a plain pointer and used by invite(), so it has to
// stay alive.
void BattleService::serveTeams(GameServer& server, const BattleTeamSetup& setup) {
    {
        std::lock_guard lock(state_->mutex);
        auto& s = *state_;
        s.teams = true;
        s.team = setup;
        s.server = &server;
        s.roster.clear();
        s.master.clear();
        if (setup.id != 0) {
            const BattleTeamMember hero{setup.hero, setup.heroJob, 40, setup.heroFight, true, setup.heroMaster};
            const std::vector<BattleTeamMember> others = {{"铁山", 2, 41, 11200, true, true},
                                                          {"流云", 3, 38, 9650, true, true},
                                                          {"寒星", 1, 36, 8800, true, true},
                                                          {"孤鸿", 2, 35, 7400, false, true}};
            s.roster.assign(others.begin(), others.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(setup.others, 4)));
            // The master sits at the front. If the hero leads or is alone, the hero goes there;
            // otherwise the hero goes second, so front() on the next line is the first of the
            // others. With two others and a hero who does not lead, the order is first, hero,
            // second. The limit of four others above keeps the team at five.
            s.roster.insert(s.roster.begin() + (setup.heroMaster || s.roster.empty() ? 0 : 1), hero);
            s.master = setup.heroMaster ? setup.hero : s.roster.front().name;
        }
        s.list = {{201, "青龙", 5, 3, "青龙王", 8, 2, 31000}, {202, "白虎", 5, 5, "白虎王", 20, 4, 52000},
                  {203, "朱雀", 5, 2, "朱雀王", 3, 3, 18000}, {204, "玄武", 5, 4, "玄武王", 11, 6, 40000},
                  {205, "白鹤", 5, 1, "白鹤王", 0, 0, 9000},  {206, "凤凰", 5, 3, "凤凰王", 6, 1, 27000},
                  {207, "苍狼", 5, 2, "苍狼王", 2, 5, 15000}, {208, "猛虎", 5, 4, "猛虎王", 9, 9, 36000},
                  {209, "飞鹰", 5, 1, "飞鹰王", 1, 0, 7000}};
        s.applied = {"朱雀"};
        s.applicants = {{"小雨", 2, 30, 6100}, {"阿飞", 1, 31, 6400}, {"青衣", 3, 29, 5800}, {"墨白", 1, 33, 7000},
                        {"紫烟", 2, 28, 5300}, {"石头", 1, 27, 5000}, {"长风", 3, 32, 6900}};
    }
    std::weak_ptr<State> weak = state_;
    // Runs under the caller's lock. An id other than the hero's own team, or that team without
    // members, is answered with a blank team carrying the asked id, so a request for details gets
    // a reply either way.
    const auto info = [](State& s, std::uint32_t id) {
        const bool ours = id == s.team.id && !s.roster.empty();
        return makeBattleTeamInfo(0, ours ? s.record() : BattleTeam{id, "", 5, 0, "", 0, 0, 0},
                                  ours ? s.listed() : std::vector<BattleTeamMember>{});
    };
    server.onMessage(0x2C09, [weak, info](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s || m.body().size() < 5) return;
        Bytes reply;
        {
            std::lock_guard lock(s->mutex);
            const std::uint32_t id = readLE32(m.body(), 1);
            s->records.push_back("members " + std::to_string(id));
            reply = info(*s, id);
        }
        c.sendMessage(reply);
    });
    server.onMessage(0x2C1B, [weak, info](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s || m.body().empty()) return;
        Bytes reply;
        {
            std::lock_guard lock(s->mutex);
            const bool ready = m.body()[0] != 0;
            for (auto& r : s->roster)
                if (r.name == s->team.hero) r.ready = ready;
            s->records.push_back(std::string("ready ") + (ready ? "1" : "0"));
            reply = info(*s, s->team.id);
        }
        c.sendMessage(reply);
    });
    server.onMessage(0x2C0E, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s || m.body().size() < 97) return;
        std::vector<Bytes> replies;
        {
            std::lock_guard lock(s->mutex);
            const int type = m.body()[0];
            const std::string name = nameField(m.body(), 1);
            const std::string master = nameField(m.body(), 49);
            const auto it = std::find_if(s->roster.begin(), s->roster.end(),
                                         [&](const BattleTeamMember& r) { return r.name == name; });
            const std::string& hero = s->team.hero;
            // Type 0 lets the hero leave, type 1 lets the hero as master take out another member.
            // For a dismissal the request's master field has to agree with the stored one as well.
            // After a leave the feature message with id 0 clears the hero's team on the client.
            if (type == 0 && name == hero && it != s->roster.end()) {
                s->roster.erase(it);
                s->records.push_back("leave " + name);
                replies.push_back(makeBattleTeamCode(0x2C18, 0));
                replies.push_back(makeBattleTeamFeature(s->team.heroTmpId, 0, false));
            } else if (type == 1 && master == hero && s->master == hero && name != hero && it != s->roster.end()) {
                s->roster.erase(it);
                s->records.push_back("dismiss " + name);
                replies.push_back(makeBattleTeamCode(0x2C18, 1));
            } else {
                s->records.push_back("member refused");
            }
        }
        for (const auto& r : replies) c.sendMessage(r);
    });
    server.onMessage(0x2C03, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s || m.body().size() < 5) return;
        Bytes reply;
        {
            std::lock_guard lock(s->mutex);
            // Pages count from 1 and hold up to four teams. Nine teams give (9 + 3) / 4 = 3 pages;
            // asking for page 7 gives page 3, which starts at 8 and holds one team. An empty list
            // reports 0 pages but is still answered as page 1. The record keeps the number asked
            // for.
            const std::uint32_t pages = static_cast<std::uint32_t>((s->list.size() + 3) / 4);
            const std::uint32_t asked = readLE32(m.body(), 1);
            const std::uint32_t page = std::clamp<std::uint32_t>(asked, 1, std::max<std::uint32_t>(pages, 1));
            s->records.push_back("list " + std::to_string(asked));
            const size_t from = std::min<size_t>((page - 1) * 4, s->list.size());
            const std::vector<BattleTeam> teams(s->list.begin() + static_cast<std::ptrdiff_t>(from),
                                                s->list.begin() + static_cast<std::ptrdiff_t>(std::min(from + 4, s->list.size())));
            reply = makeBattleTeamPage(pages, page, teams);
        }
        c.sendMessage(reply);
    });
    const auto appliedTeams = [](const State& s) {
        std::vector<BattleTeam> out;
        for (const auto& t : s.list)
            if (std::find(s.applied.begin(), s.applied.end(), t.name) != s.applied.end()) out.push_back(t);
        return out;
    };
    server.onMessage(0x2C0C, [weak, appliedTeams](GameConnection& c, const ReceivedMessage&) {
        auto s = weak.lock();
        if (!s) return;
        Bytes reply;
        {
            std::lock_guard lock(s->mutex);
            s->records.push_back("applied");
            reply = makeBattleTeamsAppliedTo(appliedTeams(*s));
        }
        c.sendMessage(reply);
    });
    server.onMessage(0x2C06, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s || m.body().size() < 103) return;
        std::int8_t code = 1;
        {
            std::lock_guard lock(s->mutex);
            const std::string team = nameField(m.body(), 55);
            const auto t = std::find_if(s->list.begin(), s->list.end(), [&](const BattleTeam& x) { return x.name == team; });
            const bool already = std::find(s->applied.begin(), s->applied.end(), team) != s->applied.end();
            // Code 2 means a full team and is tested first, so it is also the answer to a second
            // application there. An unknown team, a repeated application or a name that is not the
            // hero's keeps code 1.
            if (t != s->list.end() && t->members >= t->capacity) {
                code = 2;
            } else if (t != s->list.end() && !already && nameField(m.body(), 0) == s->team.hero) {
                s->applied.push_back(team);
                code = 0;
            }
            s->records.push_back("apply " + team + (code == 0 ? "" : " refused"));
        }
        c.sendMessage(makeBattleTeamCode(0x2C07, code));
    });
    server.onMessage(0x2C0B, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s || m.body().size() < 96) return;
        std::int8_t code = 1;
        {
            std::lock_guard lock(s->mutex);
            const std::string team = nameField(m.body(), 48);
            const auto it = std::find(s->applied.begin(), s->applied.end(), team);
            if (it != s->applied.end() && nameField(m.body(), 0) == s->team.hero) {
                s->applied.erase(it);
                code = 0;
            }
            s->records.push_back("withdraw " + team + (code == 0 ? "" : " refused"));
        }
        c.sendMessage(makeBattleTeamCode(0x2C16, code));
    });
    server.onMessage(0x2C01, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s || m.body().size() < 49) return;
        std::vector<Bytes> replies;
        {
            std::lock_guard lock(s->mutex);
            const std::string name = nameField(m.body(), 1);
            // The team the hero has at setup is not put in the list, so its name is checked apart;
            // once its roster is empty, this test no longer reserves the name.
            const bool taken = name == s->team.name && !s->roster.empty();
            const bool listed = std::any_of(s->list.begin(), s->list.end(), [&](const BattleTeam& t) { return t.name == name; });
            const bool inTeam = std::any_of(s->roster.begin(), s->roster.end(),
                                            [&](const BattleTeamMember& r) { return r.name == s->team.hero; });
            if (m.body()[0] != 0 || name.empty() || taken || listed || inTeam) {
                s->records.push_back("create " + name + " refused");
                replies.push_back(makeBattleTeamCreated(static_cast<std::int8_t>(m.body()[0]), 0, inTeam ? 1 : 3));
            } else {
                // Ids follow the list's length: nine teams give 310, and as entries are not taken
                // out, the next one is 311. The team, roster and master are set before record() is
                // called, since it builds the list entry from them.
                const std::uint32_t id = 301 + static_cast<std::uint32_t>(s->list.size());
                s->team.id = id;
                s->team.name = name;
                s->team.wins = 0;
                s->team.losses = 0;
                s->roster = {{s->team.hero, s->team.heroJob, 40, s->team.heroFight, true, true}};
                s->master = s->team.hero;
                s->list.push_back(s->record());
                s->records.push_back("create " + name);
                replies.push_back(makeBattleTeamCreated(0, id, 0));
                replies.push_back(makeBattleTeamFeature(s->team.heroTmpId, id, true));
            }
        }
        for (const auto& r : replies) c.sendMessage(r);
    });
    server.onMessage(0x2C0F, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s || m.body().size() < 4) return;
        Bytes reply;
        {
            std::lock_guard lock(s->mutex);
            const std::int32_t asked = static_cast<std::int32_t>(readLE32(m.body(), 0));
            // Pages of five with at least one page, unlike the team list's count: seven applicants
            // give (7 + 4) / 5 = 2 pages, and page 2 starts at 5 and holds two. The asked number
            // is signed, so -1 becomes page 1.
            const std::int32_t pages = std::max<std::int32_t>(1, static_cast<std::int32_t>((s->applicants.size() + 4) / 5));
            const std::int32_t page = std::clamp<std::int32_t>(asked, 1, pages);
            s->records.push_back("applicants " + std::to_string(asked));
            const size_t from = std::min<size_t>(static_cast<size_t>(page - 1) * 5, s->applicants.size());
            const std::vector<BattleTeamApplicant> players(
                s->applicants.begin() + static_cast<std::ptrdiff_t>(from),
                s->applicants.begin() + static_cast<std::ptrdiff_t>(std::min(from + 5, s->applicants.size())));
            reply = makeBattleTeamApplicants(page, pages, players);
        }
        c.sendMessage(reply);
    });
    server.onMessage(0x2C08, [weak](GameConnection& c, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s || m.body().size() < 146) return;
        std::vector<Bytes> replies;
        {
            std::lock_guard lock(s->mutex);
            const std::string join = nameField(m.body(), 0);
            const std::string master = nameField(m.body(), 48);
            const std::string team = nameField(m.body(), 96);
            const bool allow = m.body()[144] != 0;
            const std::uint8_t index = m.body()[145];
            const auto it = std::find_if(s->applicants.begin(), s->applicants.end(),
                                         [&](const BattleTeamApplicant& a) { return a.name == join; });
            const bool ours = master == s->master && master == s->team.hero && team == s->team.name && !s->roster.empty();
            // The hero must be the master of the named team and the player must have applied. The
            // size test matters just for an agreement, so a full team can still turn someone down.
            if (!ours || it == s->applicants.end() || (allow && s->roster.size() >= 5)) {
                s->records.push_back("answer " + join + " refused");
                replies.push_back(makeBattleTeamAnswered(1, index));
            } else {
                if (allow) s->roster.push_back({it->name, it->job, it->level, it->fight, true, false});
                s->records.push_back((allow ? "agree " : "refuse ") + join);
                s->applicants.erase(it);
                replies.push_back(makeBattleTeamAnswered(0, index));
                if (allow) replies.push_back(makeBattleTeamCode(0x2C18, 1));
            }
        }
        for (const auto& r : replies) c.sendMessage(r);
    });
    server.onMessage(0x2C19, [weak](GameConnection&, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s || m.body().size() < 48) return;
        std::lock_guard lock(s->mutex);
        s->records.push_back("invite " + nameField(m.body(), 0));
    });
    server.onMessage(0x2C1A, [weak](GameConnection&, const ReceivedMessage& m) {
        auto s = weak.lock();
        if (!s || m.body().size() < 97) return;
        std::lock_guard lock(s->mutex);
        const bool agree = m.body()[0] == 1;
        const std::string team = nameField(m.body(), 49);
        s->records.push_back(std::string("invitation ") + (agree ? "1 " : "0 ") + team);
        const auto t = std::find_if(s->list.begin(), s->list.end(), [&](const BattleTeam& x) { return x.name == team; });
        // Accepting raises the member count of the listed team, up to its capacity; the hero's own
        // roster is not touched.
        if (agree && t != s->list.end() && t->members < t->capacity) ++t->members;
    });
}

std::vector<BattleTeam> BattleService::listedTeams() const {
    std::lock_guard lock(state_->mutex);
    return state_->list;
}

// Makes the 0x2C06 handler refuse further applications to that team with code 2.
void BattleService::fillTeam(const std::string& name) {
    std::lock_guard lock(state_->mutex);
    for (auto& t : state_->list)
        if (t.name == name) t.members = t.capacity;
}

std::vector<std::string> BattleService::applications() const {
    std::lock_guard lock(state_->mutex);
    return state_->applied;
}

std::vector<BattleTeamApplicant> BattleService::applicants() const {
    std::lock_guard lock(state_->mutex);
    return state_->applicants;
}

void BattleService::invite(const std::string& inviter, const std::string& team) {
    GameServer* server = nullptr;
    {
        std::lock_guard lock(state_->mutex);
        server = state_->server;
    }
    if (!server) return;
    for (auto& c : server->connections())
        if (c.isOpen()) c.sendMessage(makeBattleTeamInvitation(inviter, team));
}

void BattleService::setReady(const std::string& name, bool ready) {
    std::lock_guard lock(state_->mutex);
    for (auto& r : state_->roster)
        if (r.name == name) r.ready = ready;
}

std::vector<BattleTeamMember> BattleService::members() const {
    std::lock_guard lock(state_->mutex);
    return state_->listed();
}

std::string BattleService::master() const {
    std::lock_guard lock(state_->mutex);
    return state_->master;
}

int BattleService::rank() const {
    std::lock_guard lock(state_->mutex);
    return state_->source.rank;
}

}  // namespace devserver

namespace devserver {

namespace {

// The stage-ready reports the server has received so far.
size_t readyReports(const GameServer& server) {
    // A count, not a flag, so that enterMap() can note it before a stage and feed() can tell a
    // newer report by a higher number.
    size_t n = 0;
    for (const auto& m : server.received()) n += m.id == kStageReadyId ? 1 : 0;
    return n;
}

}  // namespace

// The join happens without the lock, because the feeder needs it to leave its wait. stopping also
// makes a later enterMap() return before it starts a new thread. The feeder works on a plain State
// pointer, so it has to end before the state is released.
BattleService::~BattleService() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        ++state_->generation;
    }
    state_->wake.notify_all();
    if (state_->feeder.joinable()) state_->feeder.join();
}

// Stores what the map needs and adds a further call handler for entering, leaving and the flag.
// Entering does nothing until this has run with both callbacks set. The server and the script
// service are kept as plain pointers that the feeder uses, so they must outlive it.
void BattleService::serveMap(GameServer& server, SendStage sendStage, Send send, const StageEntry& town,
                             std::uint32_t heroTmpId) {
    {
        std::lock_guard lock(state_->mutex);
        state_->mapServer = &server;
        state_->sendStage = std::move(sendStage);
        state_->send = std::move(send);
        state_->town = town;
        state_->heroTmpId = heroTmpId;
        state_->scripts = &scripts_;
    }
    std::weak_ptr<State> weak = state_;
    scripts_.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        if (call.function == "battlemap_enter") {
            // enterMap() and leaveMap() lock the state themselves, so no lock is held here. Empty
            // or non-numeric arguments give 0, which stands for the source's own camp.
            s->enterMap(call.args.empty() || !plainNumber(call.args) ? 0 : std::stoi(call.args));
        } else if (call.function == "battlemap_leave") {
            s->leaveMap();
        } else if (call.function == "KuaFuFIVE_ZHANLING") {
            const std::vector<std::string> items = splitFields(call.args, ',');
            std::string answer;
            {
                std::lock_guard lock(s->mutex);
                // Two shapes of one call: kfyzFlag`1,7,0 asks for flag 7 and gets 1+0, or 1+1
                // while refuseFlag is set; kfyzFlag,7,1 reports it taken and is recorded without a
                // reply.
                if (items.size() == 3 && items[0] == "kfyzFlag`1" && items[2] == "0") {
                    s->records.push_back("flag ask " + items[1]);
                    s->records.push_back(s->refuseFlag ? "flag refuse" : "flag allow");
                    answer = s->refuseFlag ? "1+1" : "1+0";
                } else if (items.size() == 3 && items[0] == "kfyzFlag" && items[2] == "1") {
                    s->records.push_back("flag taken " + items[1]);
                }
            }
            if (!answer.empty()) conn.sendMessage(makeScriptCommand("opendialog`kfyzFlag`" + answer));
        }
    });
}

void BattleService::enterMap(int camp) { state_->enterMap(camp); }

void BattleService::leaveMap() { state_->leaveMap(); }

void BattleService::refuseFlag(bool refuse) {
    std::lock_guard lock(state_->mutex);
    state_->refuseFlag = refuse;
}

// The order matters: the new generation is set, the old feeder is woken and joined, and then the
// stage, the hero's camp and the flag are sent before the new feeder starts. Assigning to a thread
// object that is still joinable would end the program, so the join cannot be left out. Settings
// are copied under the lock and used after it.
void BattleService::State::enterMap(int givenCamp) {
    unsigned mine = 0;
    StageEntry stage;
    CreatureAppear flag;
    std::vector<BattleSource::Feed> feeds;
    SendStage toStage;
    Send toAll;
    std::uint8_t camp = 0;
    std::uint32_t hero = 0;
    {
        std::lock_guard lock(mutex);
        if (stopping || !sendStage || !send) return;
        mine = ++generation;
        camp = static_cast<std::uint8_t>(givenCamp > 0 ? givenCamp : source.camp);
        records.push_back("map enter " + std::to_string(camp));
        stage = town;
        stage.mapId = source.battleMap.mapId;
        stage.fileId = source.battleMap.fileId;
        stage.x = source.battleMap.x;
        stage.y = source.battleMap.y;
        const Bytes name = gbkFromUtf8("跨服战场");
        stage.mapName.assign(name.begin(), name.end());
        flag = source.flag;
        feeds = source.feeds;
        toStage = sendStage;
        toAll = send;
        hero = heroTmpId;
    }
    wake.notify_all();
    if (feeder.joinable()) feeder.join();
    // Counted before the stage is sent; counted later, a quick report could already be in the
    // number and feed() would wait out its full time.
    const size_t readies = readyReports(*mapServer);
    toStage(stage);
    toAll(makeBattleCampFeature(hero, camp));
    toAll(makeAppear(flag));
    feeder = std::thread([this, mine, readies, feeds = std::move(feeds)]() mutable { feed(mine, std::move(feeds), readies); });
}

// Does not join the feeder: raising the generation ends it, and the next enterMap() or the
// destructor collects the thread. The stored town entry is sent as it was given to serveMap().
void BattleService::State::leaveMap() {
    SendStage toStage;
    StageEntry back;
    {
        std::lock_guard lock(mutex);
        if (!sendStage) return;
        ++generation;
        records.push_back("map leave");
        toStage = sendStage;
        back = town;
    }
    wake.notify_all();
    toStage(back);
}

// Runs on the feeder thread. mine is the generation it was started for; once the state's number
// differs, or stopping is set, it returns at its next wait without pushing the rest.
void BattleService::State::feed(unsigned mine, std::vector<BattleSource::Feed> feeds, size_t readies) {
    using Clock = std::chrono::steady_clock;
    const auto stop = [&] { return generation != mine || stopping; };
    // The client's stage-ready report after the stage, looked for every 20 ms.
    const auto given = Clock::now() + std::chrono::milliseconds(readyWaitMs);
    // If no report comes before the limit, the feed starts all the same, so a client that does not
    // report still gets its lines.
    while (readyReports(*mapServer) <= readies && Clock::now() < given) {
        std::unique_lock lock(mutex);
        if (wake.wait_for(lock, std::chrono::milliseconds(20), stop)) return;
    }
    const auto start = Clock::now();
    // The lines of one time go out in one push, so the client reads them in one frame.
    std::map<int, std::vector<std::string>> byTime;
    // The map sorts by time, while lines of one time keep their source order: 500 A, 0 B, 500 C
    // becomes B at 0, then A and C together at 500.
    for (const auto& f : feeds) byTime[f.ms].push_back("opendialog`control`" + f.fields);
    for (const auto& [ms, commands] : byTime) {
        {
            std::unique_lock lock(mutex);
            // Times count from start, not from the previous push, so delays do not add up.
            if (wake.wait_until(lock, start + std::chrono::milliseconds(ms), stop)) return;
        }
        scripts->push(commands);
    }
}

}  // namespace devserver

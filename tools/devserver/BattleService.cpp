#include "devserver/BattleService.h"

#include <algorithm>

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
    const auto need = s.needs.find(s.rank);
    return "12+" + std::to_string(s.rank) + "+0+0+" + std::to_string(need == s.needs.end() ? 0 : need->second) + "+" +
           std::to_string(s.points);
}

}  // namespace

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

std::vector<BattleTeamMember> BattleService::State::listed() const {
    std::vector<BattleTeamMember> out;
    const auto m = std::find_if(roster.begin(), roster.end(), [&](const BattleTeamMember& r) { return r.name == master; });
    for (auto it = roster.begin(); it != roster.end(); ++it)
        if (it != m) out.push_back(*it);
    if (m != roster.end()) out.insert(out.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(2, out.size())), *m);
    return out;
}

std::string BattleService::State::names() const {
    std::string out;
    for (const auto& r : roster)
        if (r.name == master) out = r.name;
    for (const auto& r : listed())
        if (r.name != master) out += (out.empty() ? "" : "+") + r.name;
    return out;
}

bool BattleService::State::allReady() const {
    return !roster.empty() && std::all_of(roster.begin(), roster.end(), [](const BattleTeamMember& r) { return r.ready; });
}

BattleTeam BattleService::State::record() const {
    BattleTeam t{team.id, team.name, 5, static_cast<std::uint32_t>(roster.size()), master, team.wins, team.losses, 0};
    for (const auto& r : roster) t.fight += r.fight;
    return t;
}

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
            if (l.words.size() != 2 || l.words[0].find('(') == std::string::npos || l.words[0].back() != ')')
                l.fail("cue needs <function>(<args>) and the notice's fields");
            out.cues.push_back({l.words[0], l.words[1]});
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
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        std::vector<std::string> replies;
        std::vector<std::string> notices;
        std::vector<Bytes> messages;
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
                const auto need = src.needs.find(src.rank);
                if (need != src.needs.end() && src.points >= need->second) {
                    ++src.rank;
                    s->records.push_back("rankup " + std::to_string(src.rank));
                } else {
                    s->records.push_back("rankup refused");
                }
                replies.push_back(rankReply(src));
            } else if (call.function.rfind("goumai_sys,", 0) == 0 && call.args.empty() && !call.bare) {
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
                if (type && s->teams && f[0] == s->names() && s->allReady() &&
                    f[2] == std::to_string(s->record().fight)) {
                    s->records.push_back("match " + f[1]);
                    notices.push_back(f[1] + "+1");
                } else {
                    s->records.push_back("match refused");
                }
            } else if (call.function == "FiveVSFive_Match_Ret") {
                s->records.push_back("team " + call.args);
            } else if (call.function == "FiveVSFive_Match_PERSON_Ret") {
                s->records.push_back("person " + call.args);
            }
            for (auto& r : replies) r = std::string("opendialog`") + kRoute + "`" + r;
            for (const auto& n : notices) replies.push_back(noticeCommand(n));
            for (const auto& cue : s->source.cues)
                if (cue.call == call.function + "(" + call.args + ")") replies.push_back(noticeCommand(cue.fields));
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

int BattleService::honour() const {
    std::lock_guard lock(state_->mutex);
    return state_->source.points;
}

void BattleService::setHonour(int honour) {
    std::lock_guard lock(state_->mutex);
    state_->source.points = honour;
}

void BattleService::serveTeams(GameServer& server, const BattleTeamSetup& setup) {
    {
        std::lock_guard lock(state_->mutex);
        auto& s = *state_;
        s.teams = true;
        s.team = setup;
        const BattleTeamMember hero{setup.hero, setup.heroJob, 40, setup.heroFight, true, setup.heroMaster};
        s.roster = {{"铁山", 2, 41, 11200, true, true}, {"流云", 3, 38, 9650, true, true},
                    {"寒星", 1, 36, 8800, true, true}, {"孤鸿", 2, 35, 7400, false, true}};
        s.roster.insert(s.roster.begin() + (setup.heroMaster ? 0 : 1), hero);
        s.master = setup.heroMaster ? setup.hero : s.roster.front().name;
    }
    std::weak_ptr<State> weak = state_;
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

#include "devserver/BattleService.h"

#include "devserver/GameConnection.h"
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
            } else if (call.function == "FiveVSFive_Match_Ret") {
                s->records.push_back("team " + call.args);
            } else if (call.function == "FiveVSFive_Match_PERSON_Ret") {
                s->records.push_back("person " + call.args);
            }
            for (auto& r : replies) r = std::string("opendialog`") + kRoute + "`" + r;
            for (const auto& cue : s->source.cues)
                if (cue.call == call.function + "(" + call.args + ")") replies.push_back(noticeCommand(cue.fields));
        }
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

int BattleService::rank() const {
    std::lock_guard lock(state_->mutex);
    return state_->source.rank;
}

}  // namespace devserver

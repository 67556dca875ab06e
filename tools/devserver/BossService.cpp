/*
 * Answers the script calls of the boss windows from a parsed source and records what was asked.
 * parseBosses fills the source; the constructor moves it into a shared state and registers one
 * handler, which picks a branch by function name, route and route number. The state's mutex guards
 * the source, the accounts, the records and the empty-treasure flag, as the handler and the public
 * methods both use them. Private attempts are counted in the source itself, while points and
 * exchanges are kept per connection index.
 */
#include "devserver/BossService.h"

#include <algorithm>

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"
#include "devserver/SourceWords.h"

namespace devserver {

namespace {

constexpr const char* kRoute = "bossChallengeDialog";
constexpr const char* kTreasureRoute = "BossTreasureDialog";
constexpr const char* kRespawnRoute = "weizhibossinfoDialog";

// The private boss number of an argument text "<n>,1" or "<dialog>`2,<n>,1"; 0 when none.
int privateNumber(const std::vector<std::string>& items, size_t at) {
    // The index depends on the text's form: the attempts call has the number second, after the
    // dialog piece, and the enter call has it first.
    if (at >= items.size() || !plainNumber(items[at])) return 0;
    return std::stoi(items[at]);
}

// Whole seconds, rounded down: 1.9 seconds after the start still counts as 1.
std::chrono::seconds steadySeconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace

// boss, respawn and private lines add entries in source order; treasure, points and exchange hold
// one value, so a later line replaces an earlier one.
BossSource parseBosses(std::string_view source) {
    BossSource out;
    eachSourceLine(source, "boss", [&](const SourceWords& l) {
        // The count must match exactly, so an extra word on a line is refused just like a missing
        // one.
        const auto numbers = [&](size_t count) {
            if (l.words.size() != count) l.fail(l.verb + " needs " + std::to_string(count) + " numbers");
            std::vector<int> v;
            for (const auto& w : l.words) {
                if (!plainNumber(w)) l.fail("not a number: " + w);
                v.push_back(std::stoi(w));
            }
            return v;
        };
        if (l.verb == "boss" || l.verb == "respawn") {
            const auto v = numbers(3);
            (l.verb == "boss" ? out.world : out.respawn).push_back({v[0], v[1], v[2]});
        } else if (l.verb == "treasure") {
            if (l.words.size() != 4) l.fail("treasure needs a monster, a map, the rewards and the find");
            for (size_t i = 0; i < 2; ++i)
                if (!plainNumber(l.words[i])) l.fail("not a number: " + l.words[i]);
            // A lone "-" stands for no find and is stored as an empty text, which the dig branch
            // reports as "dig nothing".
            out.treasure = {std::stoi(l.words[0]), std::stoi(l.words[1]), l.words[2], l.words[3] == "-" ? "" : l.words[3]};
        } else if (l.verb == "points") {
            const auto v = numbers(4);
            if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0) l.fail("points are never negative");
            out.points = {v[0], v[1], v[2], v[3]};
        } else if (l.verb == "exchange") {
            const auto v = numbers(3);
            if (v[1] < 0 || v[2] < 0) l.fail("exchanges are never negative");
            out.exchange = {v[0], v[1], v[2]};
        } else if (l.verb == "private") {
            const auto v = numbers(5);
            // 0 is what privateNumber returns for no number, so no entry may use it.
            if (v[0] < 1) l.fail("private boss numbers start at 1");
            out.privates.push_back({v[0], v[1], v[2], v[3], v[4]});
        } else {
            l.fail("unknown verb " + l.verb);
        }
    });
    return out;
}

// The leading 3 is the reply number on the route. An entry of monster 501, map 12 and count-down
// 90 becomes "+501=60=12" after 30 seconds, and stays at 0 once the time has passed.
std::string BossService::worldList(const BossSource& source, std::chrono::seconds elapsed) {
    std::string out = "3";
    for (const auto& w : source.world) {
        const long long left = std::max<long long>(0, w.countDown - elapsed.count());
        out += "+" + std::to_string(w.monster) + "=" + std::to_string(left) + "=" + std::to_string(w.map);
    }
    return out;
}

// Same entry form as the world list, but from the respawn entries and under number 1.
std::string BossService::respawnList(const BossSource& source, std::chrono::seconds elapsed) {
    std::string out = "1";
    for (const auto& w : source.respawn) {
        const long long left = std::max<long long>(0, w.countDown - elapsed.count());
        out += "+" + std::to_string(w.monster) + "=" + std::to_string(left) + "=" + std::to_string(w.map);
    }
    return out;
}

std::string BossService::treasureCommand(const BossSource& source) {
    const auto& t = source.treasure;
    return "opendialog`control`35+" + std::to_string(t.monster) + "+" + std::to_string(t.map) + "+" + t.rewards;
}

// The price of the next level grows with the level: step 100 at level 2 needs 300. The product is
// taken as long long so that large source numbers don't overflow an int.
std::string BossService::pointsReply(int reply, const BossSource::Points& p) {
    const long long need = static_cast<long long>(p.step) * (p.level + 1);
    return std::to_string(reply) + "+" + std::to_string(p.level) + "+" + std::to_string(need) + "+" +
           std::to_string(p.has) + "+" + std::to_string(p.length);
}

BossService::BossService(ScriptService& scripts, BossSource source, Clock clock)
    : scripts_(scripts), state_(std::make_shared<State>()) {
    state_->source = std::move(source);
    // Without a given clock, all count-downs run from the construction of the service.
    if (!clock) clock = [start = std::chrono::steady_clock::now()] { return steadySeconds(start); };
    state_->clock = std::move(clock);
    // The handler holds the state weakly, so it doesn't keep it alive; once the state is gone, a
    // late call finds nothing to lock and is ignored.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        // Filled by the branches that answer on the boss route and sent after the lock's scope has
        // ended. Left empty, it sends nothing.
        std::string reply;
        {
            std::lock_guard lock(s->mutex);
            const auto items = splitFields(call.args, ',');
            if (call.function == "bosswabao" && call.routeDialog == kTreasureRoute && call.routeNumber == "1") {
                // The flag overrides the source's find. With a find the command ends in "`1+" and
                // the find, without one in "`1" alone.
                const std::string got = s->treasureEmpty ? std::string() : s->source.treasure.got;
                s->records.push_back(got.empty() ? "dig nothing" : "dig " + got);
                conn.sendMessage(makeScriptCommand(std::string("opendialog`") + kTreasureRoute + "`1" + (got.empty() ? "" : "+" + got)));
            } else if (call.function == "guaiwusiwang_huoqu" && call.routeDialog == kRespawnRoute && call.routeNumber == "1") {
                // The same function name serves two windows: this route with number 1 gets the
                // respawn list, the boss route with number 3 the world list.
                s->records.push_back("respawn list");
                conn.sendMessage(makeScriptCommand(std::string("opendialog`") + kRespawnRoute + "`" + respawnList(s->source, s->clock())));
            } else if (call.function == "bossservice_treasure") {
                s->records.push_back("treasure");
                conn.sendMessage(makeScriptCommand(treasureCommand(s->source)));
            } else if (call.function == "guaiwusiwang_huoqu" && call.routeDialog == kRoute && call.routeNumber == "3") {
                s->records.push_back("list");
                reply = worldList(s->source, s->clock());
            } else if (call.function == "ruchangfuben_shuju" && call.routeDialog == kRoute && call.routeNumber == "2") {
                const int n = privateNumber(items, 1);
                s->records.push_back("attempts " + std::to_string(n));
                // The answer for a number no entry has, 0 included, so the call always gets a
                // reply.
                reply = "2+0+0+0+0";
                for (const auto& p : s->source.privates)
                    if (p.number == n)
                        reply = "2+" + std::to_string(p.flag) + "+" + std::to_string(p.used) + "+" +
                                std::to_string(p.total) + "+" + std::to_string(p.cost);
            } else if (call.function == "richangfuben_jinru") {
                // Entering sends no reply; it just uses up an attempt and records it. With 1 of 3
                // used, boss 2 records "enter 2 2/3"; at 3 of 3 the count stays and "none left" is
                // recorded. The count is shared by all connections and shows in the next attempts
                // reply.
                const int n = privateNumber(items, 0);
                std::string record = "enter " + std::to_string(n) + " none left";
                for (auto& p : s->source.privates)
                    if (p.number == n && p.used < p.total) {
                        ++p.used;
                        record = "enter " + std::to_string(n) + " " + std::to_string(p.used) + "/" + std::to_string(p.total);
                    }
                s->records.push_back(record);
            } else if (call.function.rfind("goumai_sys,", 0) == 0) {
                // 11 is the length of "goumai_sys,", so the record keeps what follows the comma.
                // The arguments arrive here as part of the function name.
                s->records.push_back("buy " + call.function.substr(11));
            } else if (call.routeDialog == kRoute &&
                       (call.function == "shuxingxitong_minabandakai" || call.function == "shuxingxitong_shengji" ||
                        call.function == "OpenBossJiFenView" || call.function == "BOSSJiFenDuiHuan")) {
                // The first points or exchange call of a connection index copies the source's
                // starting values; later calls find the account and keep its changes. The source's
                // own points stay as parsed.
                auto [it, fresh] = s->accounts.try_emplace(conn.index());
                auto& account = it->second;
                if (fresh) {
                    account.points = s->source.points;
                    account.exchanges = s->source.exchange.times;
                }
                auto& p = account.points;
                // Taken before any change, so it is used just where the balance stays as it was;
                // the branches that alter p.has format it again.
                const std::string has = std::to_string(p.has);
                if (call.function == "shuxingxitong_minabandakai" && call.routeNumber == "4") {
                    s->records.push_back("points " + std::to_string(p.level) + " " + has);
                    reply = pointsReply(4, p);
                } else if (call.function == "shuxingxitong_shengji" && call.routeNumber == "5") {
                    const long long need = static_cast<long long>(p.step) * (p.level + 1);
                    // Stops at the last level as well as on too few points. With step 100, level 2
                    // and 350 points, 300 are paid, level 3 and 50 points remain, and the reply
                    // names 400 as the next price.
                    if (p.level < p.length && p.has >= need) {
                        p.has -= static_cast<int>(need);
                        ++p.level;
                        s->records.push_back("light " + std::to_string(p.level) + " " + std::to_string(p.has));
                        reply = pointsReply(5, p);
                    } else {
                        s->records.push_back("light short " + std::to_string(need) + " " + has);
                        // A refusal answers with number 4, the plain view, and unchanged values; 5
                        // is kept for a level gained.
                        reply = pointsReply(4, p);
                    }
                } else if (call.function == "OpenBossJiFenView" && call.routeNumber == "6") {
                    const auto& x = s->source.exchange;
                    s->records.push_back("exchange view");
                    reply = "6+" + std::to_string(x.level) + "+" + std::to_string(x.level - 1) + "+" + std::to_string(x.gain) +
                            "+" + std::to_string(account.exchanges) + "+" + has;
                } else if (call.function == "BOSSJiFenDuiHuan" && call.routeNumber == "7") {
                    // Each exchange uses one of the account's times and adds the gain to its
                    // points. The reply is "7" in both cases and carries no balance; views 4 and 6
                    // show it.
                    if (account.exchanges > 0) {
                        --account.exchanges;
                        p.has += s->source.exchange.gain;
                        s->records.push_back("exchange " + std::to_string(account.exchanges) + " " + std::to_string(p.has));
                    } else {
                        s->records.push_back("exchange none left");
                    }
                    reply = "7";
                }
            } else if (call.function == "bossservice_open") {
                s->records.push_back("open");
                conn.sendMessage(makeScriptCommand(std::string("opendialog`") + kRoute));
            }
        }
        if (!reply.empty()) conn.sendMessage(makeScriptCommand(std::string("opendialog`") + kRoute + "`" + reply));
    });
}

void BossService::openWindow() { scripts_.push({std::string("opendialog`") + kRoute}); }

void BossService::pushTreasure() {
    std::string command;
    {
        // The lock covers just the building of the command, which is pushed after it is released.
        std::lock_guard lock(state_->mutex);
        command = treasureCommand(state_->source);
    }
    scripts_.push({command});
}

void BossService::askRespawnAgain() { scripts_.push({std::string("opendialog`") + kRespawnRoute + "`2"}); }

// Changes what later digs find; the command that opens the treasure window stays the same.
void BossService::setTreasureEmpty(bool empty) {
    std::lock_guard lock(state_->mutex);
    state_->treasureEmpty = empty;
}

// Returns a copy made under the lock, so calls handled later don't change the caller's list.
std::vector<std::string> BossService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver

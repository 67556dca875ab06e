/*
 * Answers the client's script calls about daily activities, awards and refining offers from a
 * parsed DailyScript. The constructor registers one callback with the ScriptService, which picks
 * the answer by the called function and its route. Claims, money, the current offer and the counts
 * live in a State shared with that callback and guarded by its mutex. Replies are put together
 * under the lock and sent after it is released.
 */
#include "devserver/DailyService.h"

#include <algorithm>
#include <string>

#include "devserver/GameConnection.h"
#include "devserver/PlayerValues.h"
#include "devserver/SandboxScenario.h"
#include "devserver/ScriptService.h"
#include "devserver/SourceWords.h"

namespace devserver {

namespace {

// joined("22", {"5=1", "7=0"}) gives "22+5=1+7=0"; with no fields the head stands alone.
std::string joined(const std::string& head, const std::vector<std::string>& fields) {
    std::string out = head;
    for (const auto& f : fields) out += "+" + f;
    return out;
}

constexpr const char* kRefining = "yunexplvlDialog";

// A money amount or a count of seconds, of up to nine digits.
std::uint32_t amount(const SourceWords& l, const std::string& w) {
    // The nine-digit limit keeps every amount below 2147483647, so a price can also be negated as
    // a signed 32-bit number in answerRefining.
    if (!plainNumber(w)) l.fail("not an amount: " + w);
    return static_cast<std::uint32_t>(std::stoul(w));
}

// A field with both signs, such as "5-10=3", is a definition; "5=0" is an award's id and state.
bool isDefinition(const std::string& f) { return f.find('-') != std::string::npos && f.find('=') != std::string::npos; }

// Whole days since the clock's epoch, rounded down: 49 hours give 2. The day therefore turns at
// midnight UTC, not local time.
long long today() {
    return std::chrono::duration_cast<std::chrono::hours>(std::chrono::system_clock::now().time_since_epoch()).count() / 24;
}

}  // namespace

// The caller must hold s.mutex, since claims are read and added here. Route 1 is accepted only
// from HuoYueDuSys and route 2 only from another function; a mismatch gives an empty string, for
// which the callback sends nothing.
std::string DailyService::answerAwards(State& s, const ScriptCall& call) {
    if (call.routeDialog != "activeDialog" || (call.routeNumber != "1" && call.routeNumber != "2")) return "";
    const bool live = call.routeNumber == "1";
    if (live != (call.function == "HuoYueDuSys")) return "";
    const DailyScript& d = s.script;
    const std::string& value = live ? d.liveness : d.recAward;
    const std::string& max = live ? d.livenessMax : d.recAwardMax;
    const auto& fields = live ? d.livenessFields : d.recAwardFields;
    // Claims last one day. They are dropped for both routes by the first call on a new day rather
    // than by a timer; the s.claims log is kept.
    if (s.claimDay != today()) {
        s.claimed.clear();
        s.claimDay = today();
    }
    // Kept per route, so an id claimed on route 1 can still be claimed on route 2.
    auto& claimed = s.claimed[call.routeNumber];
    const auto stateOf = [&](const std::string& f) {
        const size_t eq = f.find('=');
        const std::string id = f.substr(0, eq);
        // A claimed id reports 2 whatever the script says: "5=0" reads as 5 and 0 before the claim
        // and as 5 and 2 after it. The field must contain "=".
        return std::make_pair(id, claimed.count(id) ? std::string("2") : f.substr(eq + 1));
    };
    // A missing, empty or "0" argument only asks for the current state; anything else names the
    // award to claim.
    const std::string award = call.routeArgs.empty() ? std::string("0") : call.routeArgs[0];
    const bool claim = award != "0" && !award.empty();
    if (claim) {
        for (const auto& f : fields) {
            if (isDefinition(f) || f.find('=') == std::string::npos) continue;
            const auto [id, state] = stateOf(f);
            // Only state 0 can be claimed. Once the id is inserted stateOf returns 2, so a
            // repeated claim, or the same id listed twice, adds no second record.
            if (id == award && state == "0") {
                claimed.insert(id);
                s.claims.push_back(std::string(live ? "liveness " : "recycle ") + id);
            }
        }
    }
    // With value 30, top value 100 and the single award "5=0", claiming it on route 1 answers
    // "1+30+100+5=2".
    std::string reply = call.routeNumber + "+" + value + "+" + max;
    for (const auto& f : fields) {
        if (isDefinition(f)) {
            // Definitions go out only when the state is asked for; the answer to a claim carries
            // states alone. Fields without "=" are left out of both.
            if (!claim) reply += "+" + f;
        } else if (f.find('=') != std::string::npos) {
            const auto [id, state] = stateOf(f);
            reply += "+" + id + "=" + state;
        }
    }
    return reply;
}

void DailyService::answerRefining(State& s, GameConnection& conn, const ScriptCall& call) {
    if (call.routeDialog != kRefining) return;
    std::vector<Bytes> out;
    {
        // Takes the mutex itself, unlike answerAwards, so the callback must not hold it when
        // calling.
        std::lock_guard lock(s.mutex);
        const auto& offers = s.script.offers;
        if (offers.empty()) return;
        // After the last offer is bought, that one is offered again: with two offers and s.offer
        // at 5 the index is 1. The empty check must come first, because size() - 1 would wrap.
        const auto& offer = offers[std::min(s.offer, offers.size() - 1)];
        if (call.routeNumber == "1") {
            // A held number of seconds replaces the clock. Otherwise the time since login comes
            // from the steady clock, which changes to the system time do not disturb.
            const long long since = s.heldSince ? *s.heldSince
                                                : std::chrono::duration_cast<std::chrono::seconds>(
                                                      std::chrono::steady_clock::now() - s.loginAt)
                                                      .count();
            // An offer of 60 seconds shows 15 left 45 seconds after login, and 0 from the 60th
            // second on.
            const long long left = std::max(0LL, static_cast<long long>(offer.seconds) - since);
            out.push_back(makeScriptCommand(std::string("opendialog`") + kRefining + "`1+" + offer.grade + "+" +
                                            offer.experience + "+" + std::to_string(offer.price) + "+" +
                                            std::to_string(left)));
            s.records.push_back("ask " + offer.grade);
        } else if (call.routeNumber == "2") {
            // A player who cannot pay gets no message; only the record shows the attempt.
            if (s.script.money < offer.price) {
                s.records.push_back("short " + offer.grade);
            } else {
                // The comparison above keeps the unsigned money from wrapping. Buying at 200 with
                // 500 in hand sends 300 as the new amount and -200 as the change.
                s.script.money -= offer.price;
                out.push_back(makeCoins(s.script.money, -static_cast<std::int32_t>(offer.price)));
                out.push_back(makeScriptCommand(std::string("opendialog`") + kRefining + "`2"));
                s.records.push_back("buy " + offer.grade + " money=" + std::to_string(s.script.money));
                ++s.offer;
            }
        }
    }
    for (auto& m : out) conn.sendMessage(std::move(m));
}

// A repeated line replaces the earlier one of its verb, except for refining lines, which add
// offers in the order they will be sold.
DailyScript parseDaily(std::string_view source) {
    DailyScript out;
    eachSourceLine(source, "daily", [&](const SourceWords& l) {
        const auto& verb = l.verb;
        const auto& rest = l.words;
        if (verb == "daily") {
            for (const auto& w : rest) {
                const size_t eq = w.find('=');
                if (eq == std::string::npos || !plainNumber(w.substr(0, eq)) || !plainNumber(w.substr(eq + 1)))
                    l.fail("not <serId>=<count>: " + w);
            }
            out.counts = rest;
        } else if (verb == "open" || verb == "running") {
            for (const auto& w : rest)
                if (!plainNumber(w)) l.fail("not an id: " + w);
            (verb == "open" ? out.open : out.running) = rest;
        } else if (verb == "liveness") {
            if (rest.size() < 2 || !plainNumber(rest[0]) || !plainNumber(rest[1])) l.fail("liveness needs <value> <max>");
            out.liveness = rest[0];
            out.livenessMax = rest[1];
            // The fields after the two numbers are kept as written; answerAwards decides by their
            // "-" and "=" what each one is.
            out.livenessFields.assign(rest.begin() + 2, rest.end());
        } else if (verb == "recaward") {
            if (rest.size() < 2 || !plainNumber(rest[0]) || !plainNumber(rest[1])) l.fail("recaward needs <value> <max>");
            out.recAward = rest[0];
            out.recAwardMax = rest[1];
            out.recAwardFields.assign(rest.begin() + 2, rest.end());
        } else if (verb == "recycle") {
            if (rest.size() != 1 || !plainNumber(rest[0])) l.fail("recycle needs one flag");
            out.recycle = rest[0];
        } else if (verb == "refining") {
            if (rest.size() != 4 || !plainNumber(rest[1]))
                l.fail("refining needs <grade> <experience> <price> <seconds>");
            out.offers.push_back({rest[0], rest[1], amount(l, rest[2]), amount(l, rest[3])});
        } else if (verb == "money") {
            if (rest.size() != 1) l.fail("money needs one amount");
            out.money = amount(l, rest[0]);
        } else if (verb == "download") {
            if (rest.size() != 1) l.fail("download needs <url>");
            out.downloadUrl = rest[0];
        } else {
            l.fail("unknown verb " + verb);
        }
    });
    return out;
}

std::string DailyService::countsReply(const DailyScript& script) { return joined("22", script.counts); }

std::vector<Bytes> DailyService::afterReady(const DailyScript& script) {
    return {makeScriptCommand("opendialog`control`" + countsReply(script)),
            makeScriptCommand("opendialog`control`" + joined("32", script.open)),
            makeScriptCommand("opendialog`control`" + joined("24", script.running))};
}

DailyService::DailyService(ScriptService& scripts, DailyScript script)
    : scripts_(scripts), state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    // The callback holds only a weak pointer, so it does nothing once the service is gone, while a
    // call already running keeps the State alive until it ends.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        if (call.function == "dailyservice_activities") {
            conn.sendMessage(makeScriptCommand("opendialog`activeDialog"));
            return;
        }
        if (call.function == "dailyservice_refining") {
            conn.sendMessage(makeScriptCommand("opendialog`yunexplvlDialog"));
            return;
        }
        if (call.function == "dailyservice_downloadgift") {
            std::string command;
            {
                std::lock_guard lock(s->mutex);
                command = downloadGiftCommand(s->script);
            }
            conn.sendMessage(makeScriptCommand(command));
            return;
        }
        if (call.function == "dailyservice_hidegift") {
            conn.sendMessage(makeScriptCommand("opendialog`control`51+1"));
            return;
        }
        if (call.function == "dailyservice_record") {
            conn.sendMessage(makeScriptCommand(recordCommand()));
            return;
        }
        if (call.function == "jingyanlianzhi_sys") {
            answerRefining(*s, conn, call);
            return;
        }
        // The calls above are answered with or without a route; those below need a dialog to
        // address the reply to.
        if (call.routeDialog.empty()) return;
        std::string reply, counts;
        {
            std::lock_guard lock(s->mutex);
            const DailyScript& d = s->script;
            if (call.function == "HuoYueDuSys" || call.function == "meirihuishou")
                reply = answerAwards(*s, call);
            else if (call.function == "huishouandhuoyudu")
                reply = call.routeNumber + "+0+recycle=" + d.recycle;
            // The counts follow as a second message to the control dialog, after the reply itself,
            // and only when activeDialog asked.
            if (call.function == "huishouandhuoyudu" && call.routeDialog == "activeDialog") counts = countsReply(d);
        }
        if (!reply.empty()) conn.sendMessage(makeScriptCommand("opendialog`" + call.routeDialog + "`" + reply));
        if (!counts.empty()) conn.sendMessage(makeScriptCommand("opendialog`control`" + counts));
    });
}

void DailyService::pushCount(const std::string& serId, const std::string& count) {
    {
        std::lock_guard lock(state_->mutex);
        bool found = false;
        // The "=" belongs to the compared prefix, so id 1 does not match "12=3". An id not yet
        // listed is added at the end, which keeps later full count replies in step with this push.
        for (auto& c : state_->script.counts)
            if (c.rfind(serId + "=", 0) == 0) {
                c = serId + "=" + count;
                found = true;
            }
        if (!found) state_->script.counts.push_back(serId + "=" + count);
    }
    scripts_.push({"opendialog`control`23+" + serId + "+" + count});
}

void DailyService::openWindow() { scripts_.push({"opendialog`activeDialog"}); }

std::string DailyService::downloadGiftCommand(const DailyScript& script) {
    return dotringCommand("downloadfullpackage.getme().showlog(\"" + script.downloadUrl + "\", \"" + script.downloadGift +
                          "\");");
}

std::string DailyService::recordCommand() {
    return dotringCommand(std::string("yunData.setChatLog(\"") + kRecordId + "\", \"" + kRecordText + "\");");
}

void DailyService::openRefining() { scripts_.push({std::string("opendialog`") + kRefining}); }

// Restarts the countdown for the refining offers.
void DailyService::afterGameLogin() {
    std::lock_guard lock(state_->mutex);
    state_->loginAt = std::chrono::steady_clock::now();
}

// From here on the countdown stands still, and a later login does not restart it, because no
// method clears the held value.
void DailyService::holdSeconds(long long seconds) {
    std::lock_guard lock(state_->mutex);
    state_->heldSince = seconds;
}

// Returns a copy made under the lock, so the caller can read it while connections go on adding
// claims.
std::vector<std::string> DailyService::claims() const {
    std::lock_guard lock(state_->mutex);
    return state_->claims;
}

std::vector<std::string> DailyService::refiningRecords() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver

/*
 * Runs chains of repeatable quests described by a text script. parseQuestChains turns the text
 * into QuestChain values, and the service adds a status and a ring number to each. Script calls
 * accept a ring, refresh its stars, buy more rings or hand one in, while completeRing and
 * offerRing change a chain from outside. A ring goes from on offer to under way to completed; the
 * hand-in counts it and offers the next one until the total is reached. All connections share this
 * state, and messages are built under its mutex but sent after it is released.
 */
#include "devserver/QuestChainService.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "devserver/GameConnection.h"
#include "devserver/GameServer.h"
#include "devserver/QuestTrackerService.h"
#include "devserver/ScenarioLine.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr int kOnOffer = 0;
constexpr int kUnderWay = 1;
constexpr int kCompleted = 2;
// The three values above also travel as the status in quest messages. This one marks a chain
// without a ring to show, which rings() leaves out.
constexpr int kNoneLeft = -1;

std::string opendialog(const std::string& window, const std::string& reply) { return "opendialog`" + window + "`" + reply; }

// The chain and the call of a function name: "<prefix>_<call>", or one of the mining quest's own
// names.
std::pair<std::string, std::string> chainCall(const std::string& function) {
    // These names are looked up before the general rule because they do not fit it: cut at its
    // underscore, "wakuan_wanchengrenwu" would name a chain "wakuan", not "wakuang".
    static const struct {
        const char* function;
        const char* call;
    } kMining[] = {{"wakuangnumget", "numget"}, {"jieshouwakuangrenwu", "jieshourenwu"}, {"wakuan_wanchengrenwu", "wanchengrenwu"}};
    for (const auto& m : kMining)
        if (function == m.function) return {"wakuang", m.call};
    // Only the first underscore cuts, so "a_b_c" gives "a" and "b_c". A name without one gives two
    // empty strings, which the listener takes as a call for no chain.
    const size_t cut = function.find('_');
    if (cut == std::string::npos) return {};
    return {function.substr(0, cut), function.substr(cut + 1)};
}

int number(const ScenarioLine& l, const std::string& word) {
    int v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word must be a number: "3x", an empty word or a value too large for int is
    // reported with its line, while "-3" passes.
    if (ec != std::errc() || end != word.data() + word.size() || word.empty()) l.fail("bad number \"" + word + "\"");
    return v;
}

}  // namespace

std::string questChainOf(const std::string& function) { return chainCall(function).first; }

std::vector<QuestChain> parseQuestChains(std::string_view source) {
    std::vector<QuestChain> out;
    std::istringstream in{std::string(source)};
    // Lines are taken in order, and a chain must be declared before the lines that fill in its
    // texts.
    for (std::string raw; std::getline(in, raw);) {
        // getline cuts at the line feed only, so text with CRLF endings would keep a carriage
        // return at the end of each value.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.empty() || raw.front() == '#') continue;
        // Carries the raw line for error reports, as only chain lines are split into options.
        const ScenarioLine probe{"quest chains", "", "", {}, raw};
        std::istringstream words(raw);
        std::string verb, prefix;
        words >> verb >> prefix;
        // A line of blanks ends up here too, since only truly empty lines are skipped above.
        if (prefix.empty()) probe.fail("no chain named");
        if (verb == "chain") {
            const ScenarioLine l = ScenarioLine::split("quest chains", raw);
            QuestChain c;
            c.prefix = prefix;
            // An option that is absent keeps the default of QuestChain, which is passed as the
            // fallback.
            c.type = static_cast<std::int32_t>(l.num("type", c.type));
            c.quest = static_cast<std::int32_t>(l.num("quest", c.quest));
            c.circle = static_cast<int>(l.num("circle", c.circle));
            c.total = static_cast<int>(l.num("total", c.total));
            c.made = static_cast<int>(l.num("made", c.made));
            c.limit = static_cast<int>(l.num("limit", c.limit));
            c.buy = static_cast<int>(l.num("buy", c.buy));
            c.star = static_cast<int>(l.num("star", c.star));
            c.completed = l.num("completed", 0) != 0;
            c.refuse = static_cast<int>(l.num("refuse", c.refuse));
            c.bare = l.num("bare", 0) != 0;
            c.later = l.num("later", 0) != 0;
            if (l.has("window")) c.window = l.text_("window");
            out.push_back(std::move(c));
            continue;
        }
        // Takes the first chain with this prefix, as State::find does later. If a prefix is
        // declared twice, the second entry gets no texts and no calls.
        auto chain = std::find_if(out.begin(), out.end(), [&](const QuestChain& c) { return c.prefix == prefix; });
        if (chain == out.end()) probe.fail("chain \"" + prefix + "\" not declared");
        std::string rest;
        std::getline(words, rest);
        // Reading the prefix stops before the blank behind it. Just that one is removed, so
        // further blanks belong to the text.
        if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        if (verb == "name") {
            chain->name = rest;
        } else if (verb == "dis") {
            chain->dis = rest;
        } else if (verb == "reward") {
            chain->reward = rest;
        } else if (verb == "finished") {
            chain->finished = rest;
        } else if (verb == "target") {
            chain->target = rest;
        } else if (verb == "offer") {
            chain->offer = rest;
        } else if (verb == "line") {
            chain->line = rest;
        } else if (verb == "stars") {
            std::istringstream list(rest);
            // Star values add up over several lines, while a repeated text line replaces the
            // earlier one.
            for (std::string w; list >> w;) chain->stars.push_back(number(probe, w));
        } else {
            probe.fail("unknown line");
        }
    }
    return out;
}

// The mutex guards both the chains and the records, and the methods expect the caller to hold it.
// The chains are filled in by the service's constructor and never added to later, so a pointer
// from find stays valid.
struct QuestChainService::State {
    struct Chain {
        QuestChain script;
        int status = kOnOffer;
        int ring = 0;  // the ring's number (its quest id is quest + ring)
        // Counts the star refreshes and so picks the next entry of the script's stars.
        size_t nextStar = 0;
        bool held = false;  // held back until offered
    };
    mutable std::mutex mutex;
    std::vector<Chain> chains;
    std::vector<std::string> records;

    Chain* find(const std::string& prefix) {
        for (auto& c : chains)
            if (c.script.prefix == prefix) return &c;
        return nullptr;
    }
    static QuestRecord record(const Chain& c) {
        QuestRecord q;
        // Each ring has an id of its own: with quest 100, ring 2 is quest 102.
        q.id = c.script.quest + c.ring;
        q.type = c.script.type;
        q.name = c.script.name;
        q.dis = c.script.dis;
        // A text for one stage wins if the script gives it: offer replaces the target before the
        // ring is accepted, finished replaces the reward once it is completed. Otherwise the plain
        // text is used.
        q.target = c.status == kOnOffer && !c.script.offer.empty() ? c.script.offer : c.script.target;
        q.reward = c.status == kCompleted && !c.script.finished.empty() ? c.script.finished : c.script.reward;
        q.status = static_cast<std::uint8_t>(c.status);
        // Clamped before the cast, as 300 would otherwise wrap to 44.
        q.star = static_cast<std::uint8_t>(std::clamp(c.script.star, 0, 255));
        return q;
    }
    // Two of ten rings done and one of three purchases made gives "2+10+1+3".
    static std::string count(const Chain& c) {
        return std::to_string(c.script.circle) + "+" + std::to_string(c.script.total) + "+" + std::to_string(c.script.made) +
               "+" + std::to_string(c.script.limit);
    }
    void offerNext(Chain& c) {
        // Callers update circle or total first, since this comparison decides whether a ring is
        // left. At 10 of 10 nothing more is offered. The ring number rises in both cases, so a
        // ring bought later gets a fresh id.
        c.status = c.script.circle < c.script.total ? kOnOffer : kNoneLeft;
        ++c.ring;
    }
};

QuestChainService::QuestChainService(GameServer& game, ScriptService& scripts, std::vector<QuestChain> chains)
    : game_(game), state_(std::make_shared<State>()) {
    for (auto& c : chains) {
        State::Chain s;
        // The completed option wins over the counts, so such a chain starts with a ring ready to
        // hand in even if circle has reached total.
        s.status = c.completed ? kCompleted : c.circle < c.total ? kOnOffer : kNoneLeft;
        s.held = c.later;
        s.script = std::move(c);
        state_->chains.push_back(std::move(s));
    }
    // Held weakly, so calls that arrive after the service is gone find no state and do nothing.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        const auto [prefix, what] = chainCall(call.function);
        if (prefix.empty()) return;
        // Filled under the lock and sent after it, so no connection is written to while the mutex
        // is held.
        std::vector<std::string> replies;
        std::vector<Bytes> messages;
        {
            std::lock_guard lock(s->mutex);
            State::Chain* c = s->find(prefix);
            if (!c) return;
            QuestChain& q = c->script;
            const auto record = [&](const std::string& line) { s->records.push_back(q.prefix + " " + line); };
            if (what == "dakaimianban") {
                record("open");
            } else if (c->held && (what == "huoquhuanshu" || what == "numget") && !call.routeDialog.empty()) {
                // This branch comes before the normal counts so that a held chain reports zeros
                // until offerRing releases it.
                record("count held");
                replies.push_back(opendialog(call.routeDialog, call.routeNumber + "+0+0+0"));
            } else if (what == "huoquhuanshu" && !call.routeDialog.empty()) {
                record("count " + std::to_string(q.circle) + "/" + std::to_string(q.total));
                replies.push_back(opendialog(call.routeDialog, call.routeNumber + "+" + State::count(*c)));
            } else if (what == "shuaxingxingji") {
                if (!q.stars.empty()) {
                    // With stars 2, 4 and 5 the refreshes give 2, 4, 5 and then 5 again. The check
                    // for an empty list matters, as size() - 1 would wrap around.
                    q.star = q.stars[std::min(c->nextStar, q.stars.size() - 1)];
                    ++c->nextStar;
                }
                record("stars " + std::to_string(q.star));
                replies.push_back(opendialog(q.window, "4"));
                // The quest is sent again to carry the new star; a chain with no ring left has
                // nothing to update.
                if (c->status != kNoneLeft) messages.push_back(makeQuestCreate(State::record(*c)));
            } else if (what == "jieshourenwu") {
                // Only a ring on offer can be accepted, so a second accept is recorded as refused
                // and sends nothing.
                if (c->status == kOnOffer) {
                    c->status = kUnderWay;
                    record("accept " + std::to_string(q.quest + c->ring));
                    // A ring offered with a text of its own learns its target now.
                    messages.push_back(makeQuestProgress(q.quest + c->ring, kUnderWay, q.offer.empty() ? "" : q.target));
                } else {
                    record("accept refused");
                }
            } else if (what == "goumai") {
                if (q.made < q.limit) {
                    ++q.made;
                    // A purchase raises the total: with buy 5, 10 rings become 15. If a ring is
                    // still open nothing else happens, but an exhausted chain offers its next ring
                    // at once.
                    q.total += q.buy;
                    if (c->status == kNoneLeft) {
                        s->offerNext(*c);
                        messages.push_back(makeQuestCreate(State::record(*c)));
                    }
                }
                // Recorded and answered at the limit too; the unchanged count then shows that
                // nothing was bought.
                record("buy " + std::to_string(q.made) + "/" + std::to_string(q.limit));
                if (!call.routeDialog.empty())
                    replies.push_back(opendialog(call.routeDialog, call.routeNumber + "+" + std::to_string(q.made) + "+" + std::to_string(q.limit)));
            } else if (what == "numget" && !call.routeDialog.empty()) {
                record("count " + std::to_string(q.circle) + "/" + std::to_string(q.total));
                // The "control" window gets numbers, the rings left and the total: 2 of 10 done
                // gives "+8+0+10" after the route number. Other windows get the script's line and
                // the reward text for the current status.
                if (call.routeDialog == "control")
                    replies.push_back(opendialog(call.routeDialog, call.routeNumber + "+" + std::to_string(q.total - q.circle) + "+0+" +
                                                                       std::to_string(q.total)));
                else
                    replies.push_back(opendialog(call.routeDialog, call.routeNumber + "+" + q.line + "+" + State::record(*c).reward));
            } else if (what == "caijikaishi") {
                // Gathering is only noted. The ring becomes completed through completeRing.
                record("gathered " + call.args);
            } else if (what == "wanchengrenwu" && call.routeDialog.empty()) {
                // The mining quest's hand-in: no answer, the tracker follows the quest.
                if (c->status == kCompleted) {
                    // Counted before offerNext compares it with the total: the hand-in at 9 of 10
                    // makes 10, and no further ring follows.
                    ++q.circle;
                    record("finish " + std::to_string(q.circle) + "/" + std::to_string(q.total));
                    // Must come before offerNext, which raises the ring number; afterwards the id
                    // would be that of the next ring.
                    messages.push_back(makeQuestProgress(q.quest + c->ring, 3));
                    s->offerNext(*c);
                    if (c->status != kNoneLeft) messages.push_back(makeQuestCreate(State::record(*c)));
                } else {
                    record("finish refused");
                }
            } else if (what == "wanchengrenwu") {
                const std::string option = splitFields(call.args, ',').front();
                // The option equal to refuse is turned down even for a completed ring. The status
                // stays as it is, so another option can still hand the ring in.
                if (c->status == kCompleted && option != std::to_string(q.refuse)) {
                    ++q.circle;
                    record("finish " + option + " " + std::to_string(q.circle) + "/" + std::to_string(q.total));
                    // Result 2 means handed in, 1 refused. A bare chain gets the digit alone,
                    // others get the route number before it, as in "7+2".
                    replies.push_back(opendialog(call.routeDialog, q.bare ? "2" : call.routeNumber + "+2"));
                    // The handed-in ring leaves the tracker, the next one is offered.
                    messages.push_back(makeQuestProgress(q.quest + c->ring, 3));
                    s->offerNext(*c);
                    if (c->status != kNoneLeft) messages.push_back(makeQuestCreate(State::record(*c)));
                } else {
                    record("finish refused");
                    replies.push_back(opendialog(call.routeDialog, q.bare ? "1" : call.routeNumber + "+1"));
                }
            }
        }
        // The window replies go out before the quest messages.
        for (const auto& r : replies) conn.sendMessage(makeScriptCommand(r));
        for (const auto& m : messages) conn.sendMessage(m);
    });
}

// Takes the lock itself, so it must not be called with the mutex held. Rings under way or
// completed are included, each with its current texts.
std::vector<Bytes> QuestChainService::rings() const {
    std::lock_guard lock(state_->mutex);
    std::vector<Bytes> out;
    for (const auto& c : state_->chains)
        if (c.status != kNoneLeft && !c.held) out.push_back(makeQuestCreate(State::record(c)));
    return out;
}

void QuestChainService::sendRing(GameConnection& conn) const {
    for (const auto& m : rings()) conn.sendMessage(m);
}

void QuestChainService::sendRings() const {
    // Built once, so all open connections get the same snapshot even if a call changes a chain
    // meanwhile.
    const std::vector<Bytes> messages = rings();
    for (GameConnection& conn : game_.connections())
        if (conn.isOpen())
            for (const auto& m : messages) conn.sendMessage(m);
}

void QuestChainService::completeRing(const std::string& prefix) {
    Bytes message;
    {
        std::lock_guard lock(state_->mutex);
        State::Chain* c = state_->find(prefix);
        // Any ring that exists can be completed, even one not yet accepted. An unknown or
        // exhausted chain is left alone without a record.
        if (!c || c->status == kNoneLeft) return;
        c->status = kCompleted;
        state_->records.push_back(prefix + " completed " + std::to_string(c->script.quest + c->ring));
        // Sends the full record instead of a progress message, so the finished text can take the
        // place of the reward.
        message = makeQuestCreate(State::record(*c));
    }
    for (GameConnection& conn : game_.connections())
        if (conn.isOpen()) conn.sendMessage(message);
}

void QuestChainService::offerRing(const std::string& prefix) {
    Bytes message;
    {
        std::lock_guard lock(state_->mutex);
        State::Chain* c = state_->find(prefix);
        if (!c) return;
        // From here on rings() includes the chain and its counts are reported. An exhausted chain
        // is released and recorded too, but has no ring to send.
        c->held = false;
        state_->records.push_back(prefix + " offered");
        if (c->status == kNoneLeft) return;
        message = makeQuestCreate(State::record(*c));
    }
    for (GameConnection& conn : game_.connections())
        if (conn.isOpen()) conn.sendMessage(message);
}

QuestChain QuestChainService::chain(const std::string& prefix) const {
    std::lock_guard lock(state_->mutex);
    const State::Chain* c = state_->find(prefix);
    // Returns a copy with the running values: circle, total, made and star change during play. An
    // unknown prefix gives a default QuestChain.
    return c ? c->script : QuestChain{};
}

int QuestChainService::status(const std::string& prefix) const {
    std::lock_guard lock(state_->mutex);
    const State::Chain* c = state_->find(prefix);
    // An unknown chain looks the same as an exhausted one, -1.
    return c ? c->status : kNoneLeft;
}

std::vector<std::string> QuestChainService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver

/*
 * Answers the script calls that refine items, break them up and move refined properties between
 * them, with results taken in turn from a prepared script. Under the mutex the handler splits the
 * arguments and lets a state method change the items, which collects the item updates and returns
 * the answer text. After the lock is released the updates go out first, then the dialog answer,
 * then the observer is told. A rolled result waits per item in the pending map until a later call
 * keeps it.
 */
#include "devserver/RefineService.h"

#include <charconv>
#include <mutex>
#include <optional>
#include <utility>

#include "devserver/GameConnection.h"
#include "devserver/ItemService.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kRefine = "ZhuangbeiXiLian";
constexpr const char* kMax = "GetZhuangBeiXilianMaxValue";
constexpr const char* kDecompose = "ZhuangbeiFenjie";
constexpr const char* kMove = "ZhuangbeiXilianshuxingZhuanYi";
// Takes a base id as its whole argument and, unlike the four calls above, needs no route dialog.
constexpr const char* kGive = "refineservice_give";


// Writes the pairs in the form that pairs() reads: {1,20} and {3,5} become "1=20-3=5", an empty
// list becomes "".
std::string text(const std::vector<std::pair<int, std::int32_t>>& refined) {
    std::string out;
    for (const auto& [t, v] : refined) out += (out.empty() ? "" : "-") + std::to_string(t) + "=" + std::to_string(v);
    return out;
}

// "<type>=<value>" pairs of a property text; pieces that are none are left out.
std::vector<std::pair<int, std::int32_t>> pairs(const std::string& props) {
    std::vector<std::pair<int, std::int32_t>> out;
    for (const std::string& p : splitFields(props, '-')) {
        const size_t eq = p.find('=');
        if (eq == std::string::npos) continue;
        int t = 0;
        std::int32_t v = 0;
        const char* end = p.data() + p.size();
        if (std::from_chars(p.data(), p.data() + eq, t).ptr != p.data() + eq) continue;
        if (std::from_chars(p.data() + eq + 1, end, v).ptr != end) continue;
        // Types outside 0 to 127 and pairs beyond the fortieth are dropped: "1=20-x=3-200=5"
        // leaves {1,20} alone.
        if (t < 0 || t > 127 || out.size() >= 40) continue;
        out.emplace_back(t, v);
    }
    return out;
}

}  // namespace

// The methods take no lock themselves; the handler calls them with the mutex held. The item
// service is held by plain pointer and must outlive the calls.
struct RefineService::State {
    mutable std::mutex mutex;
    RefineScript script;
    ItemService* items = nullptr;
    // Shared by modes 1 and 3 of refine, so a tick of mode 3 also uses up a roll. Yields have
    // their own counter.
    size_t next = 0;
    size_t yieldNext = 0;
    int ticks = 0;
    std::map<std::uint32_t, std::string> pending;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;

    // Gives a copy, which keeps the old properties readable after the item is changed.
    std::optional<HeldItem> held(std::optional<std::uint32_t> id) const {
        if (!id) return std::nullopt;
        for (const HeldItem& i : items->items())
            if (i.id == *id) return i;
        return std::nullopt;
    }
    // A non-empty text in the script's entry for the item wins over the item's own properties; an
    // item found in neither place gives "".
    std::string current(std::uint32_t id) const {
        if (const auto s = script.items.find(id); s != script.items.end() && !s->second.current.empty())
            return s->second.current;
        const auto h = held(id);
        return h ? text(h->refined) : std::string();
    }
    RefineScript::Roll roll() {
        if (script.rolls.empty()) return {};
        // Starts over after the last roll: with three rolls the calls get 0, 1, 2, 0 and so on.
        return script.rolls[next++ % script.rolls.size()];
    }
    std::optional<Bytes> keep(std::uint32_t id, const std::string& props) {
        // The script's entry has to go, or current() would go on answering its text instead of the
        // properties stored here.
        script.items.erase(id);
        return items->change(id, [&](HeldItem& i) { i.refined = pairs(props); });
    }

    // Takes the named bag items and gives the next yield: "+<yield>", or "" for an empty one.
    std::string decompose(const std::vector<std::string>& f, std::vector<Bytes>& before, std::string& ids) {
        for (const std::string& id2 : splitFields(f.size() > 1 ? f[1] : std::string(), '+')) {
            const auto id = idLowWord(id2);
            if (!id) continue;
            // The id is listed for the log even if the removal below yields no update.
            ids += (ids.empty() ? "" : "+") + std::to_string(*id);
            if (auto u = items->remove(*id, kBagContainer)) before.push_back(std::move(*u));
        }
        // Each decompose call moves on to the next yield, whatever items it named.
        const std::string yield = script.yields.empty() ? std::string() : script.yields[yieldNext++ % script.yields.size()];
        for (const std::string& e : splitFields(yield, '+')) {
            const size_t dash = e.find('-');
            int base = 0;
            std::int32_t count = 0;
            if (dash == std::string::npos) continue;
            if (std::from_chars(e.data(), e.data() + dash, base).ptr != e.data() + dash) continue;
            if (std::from_chars(e.data() + dash + 1, e.data() + e.size(), count).ptr != e.data() + e.size()) continue;
            // A yield entry reads "<base>-<count>": "1001-2+1002-1" gives two of 1001 and one of
            // 1002. Malformed entries give no item, but the answer repeats the yield text
            // unchanged.
            if (base <= 0 || count <= 0) continue;
            if (auto u = items->give(base, count)) before.push_back(std::move(*u));
        }
        return yield.empty() ? std::string() : "+" + yield;
    }

    // The source's properties (mode 0), or the move onto the target (mode 1).
    std::string transfer(const std::vector<std::string>& f, std::vector<Bytes>& before) {
        const std::string mode = f.size() > 3 ? f[3] : std::string();
        const auto from = idLowWord(f.size() > 1 ? f[1] : std::string());
        // Any mode but "1" just shows the source's properties and changes nothing.
        if (mode != "1") return "+" + (from ? current(*from) : std::string());
        const auto to = idLowWord(f.size() > 2 ? f[2] : std::string());
        const auto source = held(from);
        // Both items must be held before either is touched; otherwise the answer is a bare "+".
        if (!source || !held(to)) return "+";
        const auto props = source->refined;
        if (auto u = items->change(*to, [&](HeldItem& i) { i.refined = props; })) before.push_back(std::move(*u));
        if (auto u = items->change(*from, [&](HeldItem& i) { i.refined.clear(); })) before.push_back(std::move(*u));
        // With both script entries gone, current() reads the moved properties from the items
        // themselves.
        script.items.erase(*from);
        script.items.erase(*to);
        return "+" + text(props);
    }

    // Fields used here: f[1] the item, f[3] the mode. Mode 0 opens the item, 1 rolls once, 2 keeps
    // the waiting result, 3 is one tick of a repeated roll. An unreadable item id counts as 0.
    std::string refine(const std::vector<std::string>& f, std::vector<Bytes>& before) {
        const std::string mode = f.size() > 3 ? f[3] : std::string();
        const std::uint32_t id = idLowWord(f.size() > 1 ? f[1] : std::string()).value_or(0);
        if (mode == "0") {
            ticks = 0;
            // The script's waiting result is a starting value; one already rolled for the item is
            // not overwritten.
            if (const auto s = script.items.find(id); s != script.items.end() && !pending.count(id))
                pending[id] = s->second.pending;
            return "+" + (f.size() > 1 ? f[1] : std::string()) + "+" + current(id) + "+" + pending[id];
        }
        if (mode == "1") {
            const RefineScript::Roll r = roll();
            // An ok roll waits for mode 2, but a roll marked refined is written to the item at
            // once and leaves nothing waiting. An ok roll of "1=20" that is not refined answers
            // "+1+1=20+0".
            if (r.ok) pending[id] = r.props;
            if (r.refined) {
                if (auto u = keep(id, r.props)) before.push_back(std::move(*u));
                pending.erase(id);
            }
            return std::string("+") + (r.ok ? "1" : "0") + "+" + r.props + "+" + (r.refined ? "1" : "0");
        }
        if (mode == "2") {
            // Opening an item can leave an empty entry in the map, so presence alone is not
            // enough. With nothing waiting, the current properties are written back. The text is
            // copied before the entry is erased.
            const std::string kept = pending.count(id) && !pending[id].empty() ? pending[id] : current(id);
            pending.erase(id);
            if (auto u = keep(id, kept)) before.push_back(std::move(*u));
            return "+" + kept;
        }
        if (mode == "3") {
            // With stopAfter 2, two ticks answer "+1+" and a roll, and later ones answer "+0+"
            // until mode 0 resets the count.
            if (ticks >= script.stopAfter) return "+0+";
            ++ticks;
            return "+1+" + roll().props;
        }
        return "";
    }
};

RefineService::RefineService(ScriptService& scripts, ItemService& items, RefineScript script)
    : state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    state_->items = &items;
    // The script service keeps the handler, but a weak reference lets the state end with this
    // service; later calls then do nothing.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        if (call.function == kGive) {
            int base = 0;
            const std::string& a = call.args;
            if (std::from_chars(a.data(), a.data() + a.size(), base).ptr != a.data() + a.size() || base <= 0) return;
            std::optional<Bytes> given;
            std::function<void(const std::string&)> observer;
            const std::string line = "give base=" + std::to_string(base);
            {
                // The block ends the lock before sending and before the observer runs, so an
                // observer may call records() or onRecord() without a deadlock.
                std::lock_guard lock(s->mutex);
                given = s->items->give(base, 1);
                s->records.push_back(line);
                observer = s->observer;
            }
            if (given) conn.sendMessage(*given);
            if (observer) observer(line);
            return;
        }
        // Without a dialog to answer to, the call is neither carried out nor recorded.
        if (call.routeDialog.empty()) return;
        if (call.function != kRefine && call.function != kMax && call.function != kDecompose && call.function != kMove)
            return;
        const std::vector<std::string> f = splitFields(call.args, ',');
        std::vector<Bytes> before;
        std::string reply;
        std::string line;
        std::function<void(const std::string&)> observer;
        {
            std::lock_guard lock(s->mutex);
            const std::uint32_t id = idLowWord(f.size() > 1 ? f[1] : std::string()).value_or(0);
            if (call.function == kMax) {
                reply = call.routeNumber + "+" + s->script.maxValues;
                line = "max id=" + std::to_string(id) + " answer=" + reply;
            } else if (call.function == kDecompose) {
                std::string ids;
                reply = call.routeNumber + s->decompose(f, before, ids);
                line = "decompose ids=" + ids + " answer=" + reply;
            } else if (call.function == kMove) {
                reply = call.routeNumber + s->transfer(f, before);
                const auto to = idLowWord(f.size() > 2 ? f[2] : std::string());
                line = "transfer mode=" + (f.size() > 3 ? f[3] : std::string()) + " from=" + std::to_string(id) +
                       " to=" + (to ? std::to_string(*to) : std::string()) + " answer=" + reply;
            } else {
                const std::string answer = s->refine(f, before);
                // An unknown mode gives an empty answer; leaving out the route number keeps the
                // reply empty, so no dialog is sent, though the call is still recorded.
                reply = answer.empty() ? std::string() : call.routeNumber + answer;
                line = "mode=" + (f.size() > 3 ? f[3] : std::string()) +
                       " material=" + (f.size() > 2 ? f[2] : std::string()) + " id=" + std::to_string(id) +
                       " ids=" + (f.size() > 4 ? f[4] : std::string()) + " shop=" + (f.size() > 5 ? f[5] : std::string()) +
                       " answer=" + reply;
            }
            s->records.push_back(line);
            observer = s->observer;
        }
        // Item updates go first, so that the client has the changed items before the dialog shows
        // the result.
        for (const Bytes& m : before) conn.sendMessage(m);
        if (!reply.empty()) conn.sendMessage(makeScriptCommand("opendialog`" + call.routeDialog + "`" + reply));
        if (observer) observer(line);
    });
}

RefineService::~RefineService() = default;

std::vector<std::string> RefineService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void RefineService::onRecord(std::function<void(const std::string&)> observer) {
    // There is one observer at a time. A call already past its locked part still uses the one it
    // copied.
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

}  // namespace devserver

/*
 * Turns a line-based source into prizes, points and records, and answers the script service's
 * calls from that shared state. The constructor hooks in one handler, which picks a branch by
 * function name and arguments, changes the state under its mutex, and sends the replies, bag
 * updates and log line after the mutex is released. Draws fill the storage and raise the points,
 * takes empty the storage, and exchanges spend the points.
 */
#include "devserver/TreasureService.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "devserver/GameConnection.h"
#include "devserver/ItemService.h"
#include "devserver/ScriptService.h"
#include "devserver/SourceWords.h"

namespace devserver {

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    // std::getline gives no final empty part when the text ends in the separator, so it is added
    // here: "0," gives "0" and "". Empty text gives no parts at all, which is why callers check
    // the size before indexing.
    if (!s.empty() && s.back() == sep) out.emplace_back();
    return out;
}

// A catalogue entry's index, item, count and points; none when it does not read so.
struct ExchangeEntry {
    std::string index;
    int id = 0, count = 0, points = 0;
};
std::optional<ExchangeEntry> readEntry(const std::string& text) {
    const std::vector<std::string> parts = split(text, '&');
    if (parts.size() != 3) return std::nullopt;
    // The first "=" of the middle part parts id from count. The last "=" of the third part starts
    // the cost, so in "7&11=2&12=3-k=40" the needed item "12=3" is passed over and the cost is 40.
    const size_t eq = parts[1].find('='), last = parts[2].rfind('=');
    if (eq == std::string::npos || last == std::string::npos) return std::nullopt;
    const std::string id = parts[1].substr(0, eq), count = parts[1].substr(eq + 1), points = parts[2].substr(last + 1);
    if (!plainNumber(id) || !plainNumber(count) || !plainNumber(points)) return std::nullopt;
    return ExchangeEntry{parts[0], std::stoi(id), std::stoi(count), std::stoi(points)};
}

}  // namespace

// Lines of the list verbs add to what earlier lines gave, while a repeated perdraw, points or
// player line replaces the earlier value.
TreasureSource parseTreasure(std::string_view source) {
    TreasureSource out;
    eachSourceLine(source, "treasure", [&](const SourceWords& l) {
        const auto& rest = l.words;
        const auto one = [&]() -> const std::string& {
            if (rest.size() != 1) l.fail(l.verb + " needs one value");
            return rest[0];
        };
        // Checks every word of the line before adding any. The entries stay as text because the
        // replies send them back unchanged.
        const auto records = [&](std::vector<std::string>& into) {
            for (const auto& w : rest) {
                const size_t eq = w.find('=');
                if (eq == std::string::npos || eq == 0 || !plainNumber(w.substr(eq + 1))) l.fail("not <name>=<id>: " + w);
            }
            into.insert(into.end(), rest.begin(), rest.end());
        };
        if (l.verb == "prize") {
            for (const auto& w : rest) {
                const size_t eq = w.find('=');
                if (eq == std::string::npos || !plainNumber(w.substr(0, eq)) || !plainNumber(w.substr(eq + 1)))
                    l.fail("not <id>=<count>: " + w);
                out.prizes.push_back({std::stoi(w.substr(0, eq)), std::stoi(w.substr(eq + 1))});
            }
        } else if (l.verb == "perdraw" || l.verb == "points") {
            // one() runs first and rejects a line without exactly one word, so rest[0] on the next
            // line exists.
            if (!plainNumber(one())) l.fail(l.verb + " needs a number");
            (l.verb == "perdraw" ? out.perDraw : out.points) = std::stoi(rest[0]);
        } else if (l.verb == "player") {
            out.player = one();
        } else if (l.verb == "exchange") {
            // Entries are not checked here: one that readEntry cannot read still shows in the
            // catalogue but can never be bought.
            out.exchange.insert(out.exchange.end(), rest.begin(), rest.end());
        } else if (l.verb == "exrecord") {
            records(out.exchangeRecords);
        } else if (l.verb == "record") {
            records(out.records);
        } else {
            l.fail("unknown verb " + l.verb);
        }
    });
    // A draw takes its index modulo the number of prizes, so an empty list would mean a division
    // by zero.
    if (out.prizes.empty()) throw std::invalid_argument("treasure source: no prize line");
    return out;
}

struct TreasureService::State {
    // Guards every field below; the handler runs on the game server's thread while onRecord() and
    // storage() may come from another.
    std::mutex mutex;
    TreasureSource source;
    // Counts all prizes drawn so far and is never reset, so the turn carries on from one call to
    // the next.
    size_t next = 0;
    // Clients name places here counting from 1, and removing a prize moves the later ones down by
    // one.
    std::vector<TreasureSource::Prize> storage;
    ItemService* items = nullptr;
    std::function<void(const std::string&)> record;
};

TreasureService::TreasureService(ScriptService& scripts, TreasureSource source, ItemService* items)
    : state_(std::make_shared<State>()) {
    state_->source = std::move(source);
    state_->items = items;
    // The handler holds only a weak pointer, so it does not keep the state alive, and a call that
    // comes after the service is gone is ignored.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (!s || (call.function.rfind("cangbaoge_", 0) != 0 && call.function != "cbg_jifen")) return;
        std::vector<std::string> replies;
        std::vector<Bytes> updates;
        std::string line;
        std::function<void(const std::string&)> record;
        std::string hud;
        const std::string dialog = call.routeDialog.empty() ? "treasuredialog" : call.routeDialog;
        {
            std::lock_guard lock(s->mutex);
            // Copied so that it can run after the lock is released; a callback that calls
            // storage() would otherwise block on the mutex already held.
            record = s->record;
            TreasureSource& src = s->source;
            const std::vector<std::string> args = split(call.args, ',');
            if (call.function == "cangbaoge_choujiang" && !args.empty() &&
                (args[0] == "1" || args[0] == "5" || args[0] == "10")) {
                const int n = std::stoi(args[0]);
                // Added before the reply is built, so the total sent includes this draw: 20
                // points, 10 per draw and n of 5 give 70.
                src.points += n * src.perDraw;
                std::string reply = call.routeNumber + "+" + std::to_string(src.points);
                std::string round = "7";
                for (int i = 0; i < n; ++i) {
                    // With 3 prizes and next at 2, two draws give the third prize and then the
                    // first.
                    const auto prize = src.prizes[s->next++ % src.prizes.size()];
                    s->storage.push_back(prize);
                    reply += "+" + std::to_string(prize.id) + "=" + std::to_string(prize.count);
                    const std::string rec = src.player + "=" + std::to_string(prize.id);
                    src.records.push_back(rec);
                    round += "+" + rec;
                }
                replies = {reply, round};
                line = "draw " + args[0] + " points=" + std::to_string(src.points);
            } else if (call.function == "cangbaoge_lingqu" && args.size() >= 2) {
                std::vector<size_t> positions;
                if (args[0] == "0") {
                    for (size_t p = 1; p <= s->storage.size(); ++p) positions.push_back(p);
                    line = "take all";
                } else {
                    // Words that are not numbers, 0 and positions past the end are dropped without
                    // failing the call.
                    for (const auto& p : split(args[1], '+'))
                        if (plainNumber(p) && std::stoul(p) >= 1 && std::stoul(p) <= s->storage.size())
                            positions.push_back(std::stoul(p));
                    // std::unique removes only neighbouring duplicates, so the sort has to come
                    // first: "7+2+2" becomes 2, 7. Without this a repeated position would take a
                    // second, different prize.
                    std::sort(positions.begin(), positions.end());
                    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
                    line = "take " + args[1];
                }
                // When no position is left, the call is still answered, with the route number
                // alone.
                std::string reply = call.routeNumber;
                for (size_t p : positions) reply += "+" + std::to_string(p);
                // Goes from the highest position down so that the lower ones stay valid. Removing
                // 2 before 7 would make 7 point at the prize that was eighth.
                for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
                    const auto prize = s->storage[*it - 1];
                    s->storage.erase(s->storage.begin() + static_cast<std::ptrdiff_t>(*it - 1));
                    if (s->items)
                        if (auto u = s->items->give(prize.id, prize.count)) updates.push_back(std::move(*u));
                }
                replies = {reply};
            } else if (call.function == "cangbaoge_getrecord") {
                std::string reply = call.routeNumber;
                for (const auto& r : src.records) reply += "+" + r;
                replies = {reply};
                line = "record";
            } else if (call.function == "cbg_jifen" && args.size() >= 2 && args[0] == "0") {
                // This branch is tested before the purchase one, so an index of "0" shows the
                // catalogue and never buys.
                std::string reply = call.routeNumber + "+" + std::to_string(src.points);
                for (const auto& e : src.exchange) reply += "+" + e;
                replies = {reply};
                line = "catalogue";
            } else if (call.function == "cbg_jifen" && args.size() >= 2 && args[1] == "1") {
                for (const auto& text : src.exchange) {
                    const auto e = readEntry(text);
                    // Points equal to the cost are enough: 40 points buy an entry of 40 and leave
                    // 0. If no entry passes, replies and line stay empty, so nothing is sent or
                    // recorded.
                    if (!e || e->index != args[0] || src.points < e->points) continue;
                    src.points -= e->points;
                    src.exchangeRecords.push_back(src.player + "=" + std::to_string(e->id));
                    if (s->items)
                        if (auto u = s->items->give(e->id, e->count)) updates.push_back(std::move(*u));
                    replies = {call.routeNumber + "+" + std::to_string(src.points)};
                    hud = "16";
                    line = "exchange " + e->index + " points=" + std::to_string(src.points);
                    // One call buys once, even when the catalogue holds the same index twice.
                    break;
                }
            } else if (call.function == "cangbaoge_getjifenrecord") {
                std::string reply = call.routeNumber;
                for (const auto& r : src.exchangeRecords) reply += "+" + r;
                replies = {reply};
                line = "exchange records";
            } else if (call.function == "cangbaoge_shangxianfasong") {
                // The command number is fixed here, not taken from the call's route.
                replies = {"3+" + std::to_string(src.points)};
                line = "points";
            }
        }
        // The bag updates go out before the dialog replies, and the main screen's command comes
        // last.
        for (const Bytes& u : updates) conn.sendMessage(u);
        for (const auto& r : replies) conn.sendMessage(makeScriptCommand("opendialog`" + dialog + "`" + r));
        if (!hud.empty()) conn.sendMessage(makeScriptCommand("opendialog`control`" + hud));
        // An empty line marks a call that no branch answered.
        if (!line.empty() && record) record(line);
    });
}

void TreasureService::onRecord(std::function<void(const std::string&)> record) {
    std::lock_guard lock(state_->mutex);
    state_->record = std::move(record);
}

// Returns a copy built under the lock, so later draws and takes do not change it.
std::vector<std::string> TreasureService::storage() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> out;
    for (const auto& p : state_->storage) out.push_back(std::to_string(p.id) + "=" + std::to_string(p.count));
    return out;
}

}  // namespace devserver

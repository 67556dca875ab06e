/*
 * Answers two script calls against the item service's bag: one trades named pieces for a product,
 * the other hands out the scripted gift. The bag changes and the record line are made under the
 * State mutex; messages and the observer follow after it is released. For a synthesis the item
 * messages go out before the dialog command that carries the answer.
 */
#include "devserver/SynthesisService.h"

#include <charconv>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "devserver/GameConnection.h"
#include "devserver/ItemService.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

// Accepts only text that is a number to its last character, so "12x" and "" give none. A value
// beyond 32 bits leaves v at 0, which synthesise() refuses as a product.
std::optional<std::int32_t> number(const std::string& s) {
    std::int32_t v = 0;
    const char* end = s.data() + s.size();
    if (s.empty() || std::from_chars(s.data(), end, v).ptr != end) return std::nullopt;
    return v;
}

}  // namespace

struct SynthesisService::State {
    mutable std::mutex mutex;
    SynthesisScript script;
    ItemService* items = nullptr;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;

    // The messages of a granted synthesis, none when it is refused.
    std::optional<std::vector<Bytes>> synthesise(std::optional<std::int32_t> product, const std::string& ids) {
        // The caller must hold the mutex. Every check, and the grant of the product, comes before
        // the first piece is taken, so a refusal leaves the bag as it was.
        if (!product || *product <= 0 || script.refused.count(*product)) return std::nullopt;
        // Pieces taken per held bag item, in the order first named.
        std::vector<std::pair<std::uint32_t, std::int32_t>> take;
        for (const std::string& piece : splitFields(ids, '+')) {
            if (piece.empty()) continue;
            const auto low = idLowWord(piece);
            if (!low) return std::nullopt;
            bool found = false;
            // Repeated ids add up: "7_0++7_0+9_0" becomes two pieces of 7 and one of 9, with the
            // empty place skipped. The count can then be compared with the stack as a whole.
            for (auto& t : take)
                if (t.first == *low) {
                    ++t.second;
                    found = true;
                }
            if (!found) take.emplace_back(*low, 1);
        }
        if (take.empty()) return std::nullopt;
        // A snapshot of the bag alone: an item in another container counts as not held. The counts
        // read below are those from before the trade.
        std::map<std::uint32_t, HeldItem> held;
        for (const HeldItem& h : items->items())
            if (h.where == kBagContainer && h.held) held[h.id] = h;
        for (const auto& [id, n] : take)
            if (!held.count(id) || held[id].count < n) return std::nullopt;
        // The last step that can fail, so it runs before any removal. The pieces are still in the
        // bag at this point and their places do not count as free.
        auto product_ = items->give(*product, 1);
        if (!product_) return std::nullopt;
        std::vector<Bytes> out;
        for (const auto& [id, n] : take) {
            const HeldItem& h = held[id];
            // An emptied stack is removed, a larger one only shrinks: two pieces from a stack of 5
            // leave 3, and the message carries that new count, not the difference.
            if (h.count == n) {
                if (auto m = items->remove(id, kBagContainer)) out.push_back(std::move(*m));
            } else {
                const std::int32_t left = h.count - n;
                items->change(id, [left](HeldItem& i) { i.count = left; });
                out.push_back(makeItemCount(kBagContainer, id, std::uint32_t(left)));
            }
        }
        // Granted first but announced last, after the removals and new counts.
        out.push_back(std::move(*product_));
        return out;
    }
};

SynthesisService::SynthesisService(ScriptService& scripts, ItemService& items, SynthesisScript script)
    : state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    state_->items = &items;
    // The script service keeps the callback, so it gets a weak pointer; calls after this service
    // is gone find no State and do nothing.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (s && call.function == kGiftCall) {
            std::vector<Bytes> given;
            std::string line;
            std::function<void(const std::string&)> observer;
            {
                std::lock_guard lock(s->mutex);
                // An entry that give() turns down is skipped, so the recorded number is of pieces
                // granted and can be less than the gift's length.
                for (const std::int32_t base : s->script.gift)
                    if (auto m = s->items->give(base, 1)) given.push_back(std::move(*m));
                line = "gift pieces=" + std::to_string(given.size());
                s->records.push_back(line);
                observer = s->observer;
            }
            for (const Bytes& m : given) conn.sendMessage(m);
            if (observer) observer(line);
            return;
        }
        if (!s || call.routeDialog.empty() || call.function != kFunction) return;
        const auto& a = call.routeArgs;
        // Missing arguments become empty text. An empty product is no number, so such a call is
        // still recorded and answered with "0,".
        const std::string product = a.size() > 0 ? a[0] : std::string();
        const std::string group = a.size() > 1 ? a[1] : std::string();
        const std::string ids = a.size() > 2 ? a[2] : std::string();
        std::vector<Bytes> before;
        std::string reply;
        std::string line;
        std::function<void(const std::string&)> observer;
        {
            std::lock_guard lock(s->mutex);
            auto granted = s->synthesise(number(product), ids);
            if (granted) before = std::move(*granted);
            // The product is echoed as the text received, not as the parsed number: a granted
            // "300" gives "1,300".
            reply = (granted ? "1," : "0,") + product;
            line = "product=" + product + " group=" + group + " ids=" + ids + " answer=" + reply;
            s->records.push_back(line);
            observer = s->observer;
        }
        for (const Bytes& m : before) conn.sendMessage(m);
        // Sent after the item messages, so the bag's changes precede the dialog that reports the
        // result.
        conn.sendMessage(makeScriptCommand("opendialog`" + call.routeDialog + "`" + reply));
        if (observer) observer(line);
    });
}

// Nothing is unregistered; releasing state_ is enough to disarm the callback.
SynthesisService::~SynthesisService() = default;

std::vector<std::string> SynthesisService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void SynthesisService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

}  // namespace devserver

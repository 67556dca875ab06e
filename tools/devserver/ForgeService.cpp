/*
 * Answers the forge calls of a connected player by changing held items and a purse of gold, money
 * and soul kept in the script. The constructor registers one handler with the script service, and
 * the work happens there: it matches the function name, splits the arguments, and has State change
 * the items and the purse under one mutex. Wallet and item messages are gathered in a list
 * meanwhile, and sent after the lock is released, ahead of the dialog answer that reports the
 * result. The same step writes one record line per handled call, which records() returns and the
 * observer receives.
 */
#include "devserver/ForgeService.h"

#include <charconv>
#include <mutex>
#include <optional>
#include <utility>

#include "devserver/GameConnection.h"
#include "devserver/ItemService.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kStrengthen = "zhuangbeiqianghua";
constexpr const char* kClear = "qianghua_qingchushibai";
constexpr const char* kSoul = "zhuangbeizhuling";
constexpr const char* kTransfer = "zhuangbeiqianghuazhuanyi";
constexpr const char* kRecycle = "zhulinghuishou";

}  // namespace

// Shared by the service and its registered handler. The methods take no lock themselves, so
// whoever calls them must hold mutex.
struct ForgeService::State {
    mutable std::mutex mutex;
    ForgeScript script;
    ItemService* items = nullptr;
    size_t next = 0;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;

    // Returns a copy of the item, which keeps its old values when the item service later changes
    // the real one.
    std::optional<HeldItem> held(std::optional<std::uint32_t> id) const {
        if (!id) return std::nullopt;
        for (const HeldItem& i : items->items())
            if (i.id == *id) return i;
        return std::nullopt;
    }

    // The wallet's message for a payment of cost in gold or money.
    Bytes pay(bool withMoney, std::uint32_t cost) {
        // money is unsigned, so the deduction is capped at what is left: a cost of 45 against 20
        // leaves 0 instead of wrapping to a huge amount.
        if (withMoney) {
            script.money -= std::min(cost, script.money);
            return makeCoins(script.money, -static_cast<std::int32_t>(cost));
        }
        script.gold -= static_cast<std::int32_t>(cost);
        return makeGold(script.gold, -static_cast<std::int32_t>(cost));
    }

    // "<source>,<target>,<1|2>" after the route: the answer's fields after the number.
    std::string transfer(const std::vector<std::string>& f, std::vector<Bytes>& before, std::string& line) {
        // Field 0 is the route here, so the source and target sit in fields 1 and 2.
        const std::optional<std::uint32_t> from = f.size() > 1 ? idLowWord(f[1]) : std::nullopt;
        const std::optional<std::uint32_t> to = f.size() > 2 ? idLowWord(f[2]) : std::nullopt;
        const std::string kind = f.size() > 3 ? f[3] : std::string();
        const std::optional<HeldItem> source = held(from), target = held(to);
        std::string answer = "+0";
        if (source && target && source->id != target->id && (kind == "1" || kind == "2")) {
            // With the default steps a source at level 8 costs 500 × 8 = 4000 gold, and one at
            // level 9 costs 5 × 9 = 45 money.
            const bool withMoney = source->streng >= script.transferMoneyFrom;
            const std::uint32_t cost = withMoney ? script.transferMoneyStep * source->streng
                                                 : static_cast<std::uint32_t>(script.transferGoldStep) * source->streng;
            if (kind == "1") {
                answer = "+1+cost=" + std::to_string(cost);
            } else {
                before.push_back(pay(withMoney, cost));
                // source is a copy made before any change, so the target gets the old level and
                // locks whichever item is written first. The order of the two changes sets the
                // order of the messages.
                if (auto u = items->change(target->id, [&](HeldItem& i) {
                        i.streng = source->streng;
                        i.locked = source->locked;
                    }))
                    before.push_back(std::move(*u));
                if (auto u = items->change(source->id, [](HeldItem& i) {
                        i.streng = 0;
                        i.locked = 0;
                    }))
                    before.push_back(std::move(*u));
                answer = "+2";
            }
        }
        line = "transfer kind=" + kind + " from=" + std::to_string(from.value_or(0)) + " to=" +
               std::to_string(to.value_or(0));
        return answer;
    }

    // The price grows with the count: with soulStep 10, going from 4 to 5 takes 50. From the
    // default 300, seven infusions of a fresh item use 280, and the eighth, at 80, is refused with
    // 20 left. Both refusals come before anything is deducted.
    std::string infuse(std::optional<std::uint32_t> id, std::vector<Bytes>& before) {
        const std::optional<HeldItem> item = held(id);
        if (!item || item->soul >= script.maxSoul) return "+0";
        const int next = item->soul + 1;
        if (script.soul < script.soulStep * next) return "+0";
        script.soul -= script.soulStep * next;
        if (auto u = items->change(item->id, [&](HeldItem& i) { i.soul = static_cast<std::uint8_t>(next); }))
            before.push_back(std::move(*u));
        return "+1";
    }

    // Gives back a flat amount per count: at recycleStep 5 a count of 4 returns 20, while infusing
    // it from 0 took 10 + 20 + 30 + 40 = 100. An item with count 0 is still answered "+1" and
    // returns nothing.
    std::string recycle(std::optional<std::uint32_t> id, std::vector<Bytes>& before) {
        const std::optional<HeldItem> item = held(id);
        if (!item) return "+0";
        script.soul += script.recycleStep * item->soul;
        if (auto u = items->change(item->id, [](HeldItem& i) { i.soul = 0; })) before.push_back(std::move(*u));
        return "+1";
    }

    // A material's purchase: its messages, none when refused.
    bool buy(const ForgeScript::Material& m, std::vector<Bytes>& out) {
        // The stack is given before the money is taken, so a refusal by the item service costs
        // nothing. The messages still go out with the wallet first.
        if (script.money < m.price) return false;
        std::optional<Bytes> stack = items->give(m.item, 1);
        if (!stack) return false;
        out.push_back(pay(true, m.price));
        out.push_back(std::move(*stack));
        return true;
    }

    // next keeps counting and is reduced only for the lookup: with three rolls, the fourth call
    // uses index 3 % 3 = 0 again. The check for an empty list also keeps the modulo from dividing
    // by zero.
    ForgeRoll roll() {
        if (script.rolls.empty()) return ForgeRoll::success;
        const ForgeRoll r = script.rolls[next % script.rolls.size()];
        ++next;
        return r;
    }
};

ForgeService::ForgeService(ScriptService& scripts, ItemService& items, ForgeScript script)
    : state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    state_->items = &items;
    // The handler is never unregistered here, so it holds only a weak reference. Once the service
    // is gone lock() yields null and the call is ignored; during a call, s keeps the state alive.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        // Purchases carry no route, so they must be matched before the test that drops calls
        // without one. The first material with the function's name wins.
        for (const ForgeScript::Material& m : s->script.materials) {
            if (call.function != m.function) continue;
            std::vector<Bytes> out;
            std::string line;
            std::function<void(const std::string&)> observer;
            {
                std::lock_guard lock(s->mutex);
                line = "buy item=" + std::to_string(m.item) + " answer=" + (s->buy(m, out) ? "bought" : "refused");
                s->records.push_back(line);
                // The observer is copied under the lock and called after it, so it may call
                // records() or onRecord() without blocking on the mutex this thread would still
                // hold.
                observer = s->observer;
            }
            for (const Bytes& b : out) conn.sendMessage(b);
            if (observer) observer(line);
            return;
        }
        if (call.routeDialog.empty()) return;
        if (call.function != kStrengthen && call.function != kClear && call.function != kSoul &&
            call.function != kTransfer && call.function != kRecycle)
            return;
        const std::vector<std::string> f = splitFields(call.args, ',');
        std::vector<Bytes> before;
        std::string reply;
        std::string line;
        std::function<void(const std::string&)> observer;
        {
            std::lock_guard lock(s->mutex);
            // In every call but the transfer the item id is field 1. An absent id leads to a "+0"
            // answer and is recorded as 0.
            const std::optional<std::uint32_t> id = f.size() > 1 ? idLowWord(f[1]) : std::nullopt;
            if (call.function == kTransfer) {
                reply = call.routeNumber + s->transfer(f, before, line);
                // Field 0 equal to "2" makes this an infusion. This test must stay ahead of the
                // plain kSoul branch below, which answers any other soul call with the current
                // amount.
                line += " answer=" + reply;
            } else if (call.function == kSoul && !f.empty() && f[0] == "2") {
                reply = call.routeNumber + s->infuse(id, before);
                line = "infuse id=" + std::to_string(id.value_or(0)) + " answer=" + reply;
            } else if (call.function == kRecycle) {
                reply = call.routeNumber + s->recycle(id, before);
                line = "recycle id=" + std::to_string(id.value_or(0)) + " answer=" + reply;
            } else if (call.function == kSoul) {
                reply = call.routeNumber + "+" + std::to_string(s->script.soul);
                line = "soul answer=" + reply;
            } else if (call.function == kClear) {
                std::optional<Bytes> update;
                if (id) update = s->items->change(*id, [](HeldItem& i) { i.locked = 0; });
                if (update) before.push_back(std::move(*update));
                reply = call.routeNumber + (update ? "+1" : "+0");
                line = "clear id=" + std::to_string(id.value_or(0)) + " answer=" + reply;
            } else {
                const bool withMoney = !f.empty() && f[0] == "3";
                // Kind 3 does not touch the roll sequence, so paid successes leave the next
                // scripted outcome in place. For other kinds the roll is taken before the item is
                // looked up, so a call for an unknown item advances the sequence too.
                const ForgeRoll r = withMoney ? ForgeRoll::success : s->roll();
                int reached = 0;
                std::optional<Bytes> update;
                if (id) {
                    update = s->items->change(*id, [&](HeldItem& i) {
                        // The level aimed at, which also sets the price, whatever the roll. By
                        // default, from level 3 it is 4, costing 4000 gold or 40 money; at level
                        // 12 it stays 12 and costs 12000 gold.
                        reached = std::min<int>(i.streng + 1, s->script.maxLevel);
                        if (r == ForgeRoll::success) i.streng = static_cast<std::uint8_t>(reached);
                        if (r == ForgeRoll::lockingFailure) ++i.locked;
                    });
                }
                // Payment waits for the item change, so an unknown item costs nothing. The record
                // is appended last because the wallet's message goes first.
                if (update) {
                    if (withMoney) {
                        const std::uint32_t cost = s->script.moneyStep * static_cast<std::uint32_t>(reached);
                        s->script.money -= std::min(cost, s->script.money);
                        before.push_back(makeCoins(s->script.money, -static_cast<std::int32_t>(cost)));
                    } else {
                        const std::int32_t cost = s->script.goldStep * reached;
                        s->script.gold -= cost;
                        before.push_back(makeGold(s->script.gold, -cost));
                    }
                    before.push_back(std::move(*update));
                }
                // Moving out of *update leaves the optional engaged, so it still tells a known
                // item from an unknown one. Both kinds of failure answer "+2"; a new lock shows
                // only in the item's record.
                reply = call.routeNumber + (!update ? "+0" : r == ForgeRoll::success ? "+1" : "+2");
                line = "strengthen kind=" + (f.empty() ? std::string() : f[0]) + " id=" +
                       std::to_string(id.value_or(0)) + " answer=" + reply;
            }
            s->records.push_back(line);
            observer = s->observer;
        }
        // The wallet and item messages precede the dialog command, so the client has the new
        // values when the dialog opens.
        for (const Bytes& m : before) conn.sendMessage(m);
        conn.sendMessage(makeScriptCommand("opendialog`" + call.routeDialog + "`" + reply));
        if (observer) observer(line);
    });
}

// Releasing state_ is what silences the registered handler.
ForgeService::~ForgeService() = default;

// Hands out a copy made under the lock, so the caller can walk it while further calls add lines.
std::vector<std::string> ForgeService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

// Replaces the previous observer for later calls; earlier records are not replayed, and an empty
// function turns reporting off.
void ForgeService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

}  // namespace devserver

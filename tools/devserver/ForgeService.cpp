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

// The low word of an id text "<low>_<high>" in hexadecimal.
std::optional<std::uint32_t> lowWord(const std::string& id2) {
    const size_t cut = id2.find('_');
    if (cut == std::string::npos || cut == 0) return std::nullopt;
    std::uint32_t low = 0;
    const auto [end, ec] = std::from_chars(id2.data(), id2.data() + cut, low, 16);
    if (ec != std::errc() || end != id2.data() + cut) return std::nullopt;
    return low;
}

}  // namespace

struct ForgeService::State {
    mutable std::mutex mutex;
    ForgeScript script;
    ItemService* items = nullptr;
    size_t next = 0;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;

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
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s || call.routeDialog.empty()) return;
        if (call.function != kStrengthen && call.function != kClear && call.function != kSoul) return;
        const std::vector<std::string> f = splitFields(call.args, ',');
        std::vector<Bytes> before;
        std::string reply;
        std::string line;
        std::function<void(const std::string&)> observer;
        {
            std::lock_guard lock(s->mutex);
            const std::optional<std::uint32_t> id = f.size() > 1 ? lowWord(f[1]) : std::nullopt;
            if (call.function == kSoul) {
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
                const ForgeRoll r = withMoney ? ForgeRoll::success : s->roll();
                int reached = 0;
                std::optional<Bytes> update;
                if (id) {
                    update = s->items->change(*id, [&](HeldItem& i) {
                        reached = std::min<int>(i.streng + 1, s->script.maxLevel);
                        if (r == ForgeRoll::success) i.streng = static_cast<std::uint8_t>(reached);
                        if (r == ForgeRoll::lockingFailure) ++i.locked;
                    });
                }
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
                reply = call.routeNumber + (!update ? "+0" : r == ForgeRoll::success ? "+1" : "+2");
                line = "strengthen kind=" + (f.empty() ? std::string() : f[0]) + " id=" +
                       std::to_string(id.value_or(0)) + " answer=" + reply;
            }
            s->records.push_back(line);
            observer = s->observer;
        }
        for (const Bytes& m : before) conn.sendMessage(m);
        conn.sendMessage(makeScriptCommand("opendialog`" + call.routeDialog + "`" + reply));
        if (observer) observer(line);
    });
}

ForgeService::~ForgeService() = default;

std::vector<std::string> ForgeService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void ForgeService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

}  // namespace devserver

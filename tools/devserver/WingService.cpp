/*
 * Answers two script calls for the wings from one stage record: a data call reads it, an upgrade
 * call advances it by one step. Both arrive through the handler the constructor registers, which
 * ignores calls without a reply route or for another system. The stage, the record lines and the
 * observer share one mutex, held while they are read or changed. Messages and the observer call go
 * out after it is released.
 */
#include "devserver/WingService.h"

#include <mutex>
#include <utility>
#include <vector>

#include "devserver/GameConnection.h"
#include "devserver/ItemService.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kDataCall = "shuxingxitong_minabandakai";
constexpr const char* kUpgradeCall = "shuxingxitong_shengji";

// The argument items of a call: "<window>`<n>", then the system number.
std::vector<std::string> items(const std::string& args) {
    // The list has at least one entry, since empty text gives one empty string. "w`1,9,1,0" gives
    // four: "w`1", "9", "1" and "0".
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t comma = args.find(',', from);
        out.push_back(args.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return out;
        from = comma + 1;
    }
}

std::string num(int v) { return std::to_string(v); }

}  // namespace

struct WingService::State {
    mutable std::mutex mutex;
    WingStage wings;
    ItemService* items = nullptr;
    std::vector<std::string> records;
    std::function<void(const std::string&)> observer;

    // One upgrade step: the messages to send before the answer, and the answer's reply text.
    std::string upgrade(bool buy, std::vector<Bytes>& before) {
        WingStage& w = wings;
        // A next id of 0 marks the last stage, so the step is refused before a piece or gold is
        // taken.
        if (w.nextId == 0) return "77";
        // Counted before a piece is taken, which is why a piece is left afterwards only when this
        // is above 1.
        const int held = items ? items->count(w.material) : 0;
        if (held > 0) {
            if (auto change = items->takeOne(w.material)) before.push_back(std::move(*change));
        } else if (buy && w.money >= w.price) {
            w.money -= w.price;
            before.push_back(makeGold(w.money, -w.price));
        } else {
            return "77";
        }
        w.exp += w.stepExp;
        // Experience beyond the total is dropped. With the defaults, eight steps lead from 15 to
        // 95, and the ninth reaches 105 and starts stage 2002 at 0.
        if (w.exp >= w.all) {
            w.nowId = w.nextId;
            // From 2001 the step leads to 2002 with 2003 next; from 2002 it leads to 2003, the
            // last, with 0 next.
            w.nextId = w.nowId < w.lastId ? w.nowId + 1 : 0;
            w.exp = 0;
            return "+" + num(w.nowId) + "+" + num(w.nowId) + "+" + num(w.nextId) + "+0+" + num(w.all) + "+" +
                   num(w.gold) + "-" + num(w.consume) + "+" + num(w.lastId);
        }
        const bool goOn = held > 1 || (buy && w.money >= w.price);
        return "+0+" + num(w.exp) + "+" + num(w.all) + "+" + (goOn ? "1" : "0");
    }
};

std::string wingsAnswer(const WingStage& w, const std::string& routeDialog, const std::string& routeNumber) {
    return "opendialog`" + routeDialog + "`" + routeNumber + "+0+" + std::to_string(w.nowId) + "+" +
           std::to_string(w.nextId) + "+" + std::to_string(w.exp) + "+" + std::to_string(w.all) + "+" +
           std::to_string(w.gold) + "-" + std::to_string(w.consume);
}

WingService::WingService(ScriptService& scripts, WingStage wings, ItemService* itemService)
    : state_(std::make_shared<State>()) {
    state_->wings = wings;
    state_->items = itemService;
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        // The handler holds the state weakly, so a call arriving after the service is gone finds
        // nothing to lock and gets no answer.
        if (!s || call.routeDialog.empty()) return;
        const std::vector<std::string> it = items(call.args);
        if (it.size() < 2 || it[1] != std::to_string(kWingsSystem)) return;
        if (call.function == kDataCall) {
            WingStage w;
            {
                std::lock_guard lock(s->mutex);
                // Copied so that the answer is built and sent without holding the mutex.
                w = s->wings;
            }
            conn.sendMessage(makeScriptCommand(wingsAnswer(w, call.routeDialog, call.routeNumber)));
            return;
        }
        if (call.function != kUpgradeCall) return;
        // A flag that is left out counts as off, as does any text other than "1".
        const bool buy = it.size() > 2 && it[2] == "1";
        const bool automatic = it.size() > 3 && it[3] == "1";
        std::vector<Bytes> before;
        std::string line;
        std::string reply;
        std::function<void(const std::string&)> observer;
        {
            std::lock_guard lock(s->mutex);
            const std::string answer = s->upgrade(buy, before);
            // The refusal goes out without the route number. Any other answer begins with "+", so
            // route number 2 and a first default step give "2+0+25+100+1".
            reply = answer == "77" ? answer : call.routeNumber + answer;
            line = std::string("upgrade buy=") + (buy ? "1" : "0") + " auto=" + (automatic ? "1" : "0") +
                   " answer=" + reply;
            s->records.push_back(line);
            // The observer runs on a copy outside the lock, so it may call records() or wings()
            // without deadlocking.
            observer = s->observer;
        }
        // The bag or gold change reaches the client ahead of the answer to the step that caused
        // it.
        for (const Bytes& m : before) conn.sendMessage(m);
        conn.sendMessage(makeScriptCommand("opendialog`" + call.routeDialog + "`" + reply));
        if (observer) observer(line);
    });
}

WingService::~WingService() = default;

void WingService::setWings(const WingStage& wings) {
    std::lock_guard lock(state_->mutex);
    state_->wings = wings;
}

WingStage WingService::wings() const {
    std::lock_guard lock(state_->mutex);
    return state_->wings;
}

std::vector<std::string> WingService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

void WingService::onRecord(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

}  // namespace devserver

/*
 * Answers the hang-up window's script calls by changing one shared state and echoing the caller's
 * route number back in an opendialog command. The constructor registers a handler that holds this
 * state weakly while the service owns it, so calls that arrive after the service is gone are
 * ignored. The handler and the accessors share one mutex. Commands are built under it and sent
 * once it is released.
 */
#include "devserver/OfflineService.h"

#include <algorithm>
#include <optional>

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kWindow = "offlinedialog";

std::string opendialog(const std::string& window, const std::string& reply) { return "opendialog`" + window + "`" + reply; }

}  // namespace

std::string OfflineService::stateAnswer(const OfflineScript& s) {
    return "1+" + std::to_string(s.state) + "+" + s.vip + "+" + s.item1 + "+" + s.item2;
}

OfflineService::OfflineService(ScriptService& scripts, OfflineScript script)
    : scripts_(scripts), state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        const std::string& f = call.function;
        std::optional<std::string> reply, result;
        {
            std::lock_guard lock(s->mutex);
            OfflineScript& o = s->script;
            const bool own = call.routeDialog == kWindow;
            // The same call from another dialog matches no branch and reaches the return below,
            // unanswered and unrecorded.
            if (f == "OpenOfflineGuaJiView" && own) {
                reply = opendialog(kWindow, stateAnswer(o));
            } else if (f == "StartGuaJi" && own) {
                o.state = 1;
                // A start without a map argument clears the map of the run before; stopping leaves
                // the map in place.
                s->map = call.routeArgs.empty() ? std::string() : call.routeArgs.front();
                reply = opendialog(kWindow, call.routeNumber);
                // Sending the result leaves the state at 1, so the hang-up still counts as
                // running.
                if (o.resultOnStart) result = s->result();
            } else if (f == "StopOfflineGuaJi" && !call.routeDialog.empty()) {
                o.state = 0;
                reply = opendialog(call.routeDialog, call.routeNumber);
            } else if (f == "GetOfflineExpItem" && !call.routeDialog.empty()) {
                o.state = 0;
                reply = opendialog(call.routeDialog, call.routeNumber);
            } else if (f == "BuyDoubleExp" && own) {
                reply = opendialog(kWindow, call.routeNumber);
            } else if (f == "vip_shuangbeilingqu") {
                if (o.vip == "0") o.vip = "1";
            } else if (f == "getonlineinfo" && call.args.rfind("levelUp-", 0) == 0) {
                // 8 is the length of "levelUp-": "levelUp-30" leaves "30". The level is compared
                // as text, so "030" finds no gift.
                const std::string level = call.args.substr(8);
                if (std::any_of(o.giftLevels.begin(), o.giftLevels.end(), [&](int l) { return std::to_string(l) == level; }))
                    reply = opendialog("control", "6+" + level);
            } else if (f != "mianbanOpenOrClose" && f != "quest_plvgetitem") {
                return;
            }
            if (f != "getonlineinfo") s->records.push_back(call.text);
        }
        if (reply) conn.sendMessage(makeScriptCommand(*reply));
        if (result) conn.sendMessage(makeScriptCommand(*result));
    });
}

// Takes no lock itself: both callers already hold the mutex, which one thread must not lock twice.
std::string OfflineService::State::result() const {
    std::string items;
    for (const auto& r : script.rewards) items += (items.empty() ? "" : "-") + r;
    return opendialog(kWindow, "99+" + script.result + "+" + items);
}

void OfflineService::pushResult() {
    std::string command;
    {
        std::lock_guard lock(state_->mutex);
        command = state_->result();
    }
    scripts_.push({command});
}

void OfflineService::finish() {
    std::lock_guard lock(state_->mutex);
    // From 0 or 2 nothing changes, so rewards wait only after a started run.
    if (state_->script.state == 1) state_->script.state = 2;
}

int OfflineService::state() const {
    std::lock_guard lock(state_->mutex);
    return state_->script.state;
}

std::string OfflineService::map() const {
    std::lock_guard lock(state_->mutex);
    return state_->map;
}

std::vector<std::string> OfflineService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver

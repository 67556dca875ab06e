#include "devserver/WingService.h"

#include <mutex>
#include <vector>

#include "devserver/GameConnection.h"
#include "devserver/ScriptService.h"

namespace devserver {

namespace {

constexpr const char* kDataCall = "shuxingxitong_minabandakai";

// The argument items of a call: "<window>`<n>", then the system number.
std::vector<std::string> items(const std::string& args) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t comma = args.find(',', from);
        out.push_back(args.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return out;
        from = comma + 1;
    }
}

}  // namespace

struct WingService::State {
    mutable std::mutex mutex;
    WingStage wings;
};

std::string wingsAnswer(const WingStage& w, const std::string& routeDialog, const std::string& routeNumber) {
    return "opendialog`" + routeDialog + "`" + routeNumber + "+0+" + std::to_string(w.nowId) + "+" +
           std::to_string(w.nextId) + "+" + std::to_string(w.exp) + "+" + std::to_string(w.all) + "+" +
           std::to_string(w.gold) + "-" + std::to_string(w.consume);
}

WingService::WingService(ScriptService& scripts, WingStage wings)
    : state_(std::make_shared<State>()) {
    state_->wings = wings;
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s || call.function != kDataCall || call.routeDialog.empty()) return;
        const std::vector<std::string> it = items(call.args);
        if (it.size() < 2 || it[1] != std::to_string(kWingsSystem)) return;
        WingStage w;
        {
            std::lock_guard lock(s->mutex);
            w = s->wings;
        }
        conn.sendMessage(makeScriptCommand(wingsAnswer(w, call.routeDialog, call.routeNumber)));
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

}  // namespace devserver

/*
 * Keeps one dead flag for the hero and pushes the messages that go with each change of it. kill()
 * sets the flag and sends the death; the handler hooked into the script service clears it and
 * sends the revival, but only if the flag was set. Both share the state under one mutex and send
 * after releasing it.
 */
#include "devserver/ReviveService.h"

#include <mutex>

#include "devserver/Creatures.h"
#include "devserver/GameConnection.h"

namespace devserver {

struct ReviveService::State {
    mutable std::mutex mutex;
    ReviveOptions options;
    bool dead = false;
    std::vector<std::string> records;
};

ReviveService::ReviveService(ScriptService& scripts, ReviveOptions options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    // The handler holds only a weak pointer, so a call arriving after this service is gone finds
    // no state and returns.
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s) return;
        if (call.function != "FuHuoQianDuan" && call.function != "HuangYingJieMian_QianDuan") return;
        std::vector<Bytes> out;
        {
            std::lock_guard lock(s->mutex);
            s->records.push_back(call.function + "(" + call.args + ")");
            // The call is already recorded when it ends here: a second "1" after the first finds
            // dead false and sends nothing.
            if (call.function != "FuHuoQianDuan" || !s->dead || (call.args != "1" && call.args != "2")) return;
            s->dead = false;
            const ReviveOptions& o = s->options;
            out.push_back(makeScriptCommand("opendialog`reviveDialog`2"));
            out.push_back(makeLifeState(o.hero, 0));
            out.push_back(makeHit(o.hero, o.hero, 0, o.maxHp, o.maxHp));
            if (call.args == "1") out.push_back(makeSpaceMove(o.hero, o.townX, o.townY, 4));
        }
        for (const auto& m : out) conn.sendMessage(m);
    });
}

ReviveService::~ReviveService() = default;

std::string ReviveService::deathCommand(const ReviveOptions& o) {
    return "opendialog`reviveDialog`1+" + o.killerName + "+" + std::to_string(o.seconds) + "+" +
           std::to_string(o.price) + "+" + std::to_string(o.layout);
}

void ReviveService::kill(GameConnection& conn) {
    std::vector<Bytes> out;
    {
        std::lock_guard lock(state_->mutex);
        const ReviveOptions& o = state_->options;
        // Set before anything is sent, so a revive call that answers these messages at once
        // already finds the hero dead.
        state_->dead = true;
        out.push_back(makeHit(o.hero, o.killer, o.maxHp, 0, o.maxHp));
        out.push_back(makeLifeState(o.hero, 1));
        out.push_back(makeScriptCommand(deathCommand(o)));
    }
    for (const auto& m : out) conn.sendMessage(m);
}

void ReviveService::welcome(GameConnection& conn) { conn.sendMessage(makeScriptCommand("opendialog`welcomedialog`1")); }

bool ReviveService::dead() const {
    std::lock_guard lock(state_->mutex);
    return state_->dead;
}

std::vector<std::string> ReviveService::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

}  // namespace devserver

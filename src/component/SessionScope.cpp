/*
 * Keeps one process-wide list of named reset callbacks, each tagged with a lifetime, and runs the
 * matching ones when that lifetime ends. join() edits the list, end() and startOver() run it
 * through runResets(), and the two queries scan it. The ending flag, raised by an Ending guard,
 * makes an end() or startOver() called from inside a reset return at once.
 */
#include "component/SessionScope.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "rt/Log.h"

namespace component {

namespace {

struct Member {
    Lifetime lifetime;
    std::string name;
    std::function<void()> reset;
};

struct Registry {
    std::vector<Member> members;
    bool ending = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Marks the registry as ending for the length of a scope.
struct Ending {
    Registry& r;
    explicit Ending(Registry& reg) : r(reg) { r.ending = true; }
    ~Ending() { r.ending = false; }
};

void runResets(Lifetime lifetime) {
    // Works on a copy, since a reset may call join(), which changes the member list during the
    // loop.
    std::vector<Member> due;
    for (const Member& m : registry().members)
        if (m.lifetime == lifetime) due.push_back(m);
    for (auto it = due.rbegin(); it != due.rend(); ++it) {
        if (!it->reset) continue;
        try {
            it->reset();
        } catch (const std::exception& e) {
            rt::logError("session scope: the reset of " + it->name + " failed: " + e.what());
        }
    }
}

}  // namespace

bool SessionScope::join(Lifetime lifetime, const char* name, std::function<void()> reset) {
    auto& list = registry().members;
    const std::string key = name ? name : "";
    // Joining A, B and then A again leaves the order B, A, so A is reset first.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Member& m) { return m.name == key; }), list.end());
    list.push_back(Member{lifetime, key, std::move(reset)});
    return true;
}

void SessionScope::end(Lifetime lifetime) {
    if (lifetime == Lifetime::Process) return;
    Registry& r = registry();
    if (r.ending) return;
    Ending ending(r);
    runResets(Lifetime::Map);
    if (lifetime == Lifetime::Session) runResets(Lifetime::Session);
}

void SessionScope::startOver() {
    if (registry().ending) return;
    end(Lifetime::Session);
    // end() has lowered the flag again by now, so it is raised anew for the Process resets.
    Ending ending(registry());
    runResets(Lifetime::Process);
}

std::vector<std::string> SessionScope::members(Lifetime lifetime) {
    std::vector<std::string> out;
    for (const Member& m : registry().members)
        if (m.lifetime == lifetime) out.push_back(m.name);
    return out;
}

std::optional<Lifetime> SessionScope::lifetimeOf(const std::string& name) {
    for (const Member& m : registry().members)
        if (m.name == name) return m.lifetime;
    return std::nullopt;
}

}  // namespace component

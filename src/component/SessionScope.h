// How long a piece of the client's state lives, and the one reset that ends it.
//
//   Process  the whole run: the shell, the main screen, the login screens, the tables.
//   Session  one role on one server: ended on the way back to the server list and when a role
//            is chosen, so the next role is shown, offered and sent nothing of the last one.
//   Map      one map: ended when the player leaves it (and with every Session).
//
// A piece that holds a role's or a map's data joins its lifetime once, with a name (for a test
// to read) and a reset. end() runs the resets of that lifetime, the newest first; end(Session)
// ends Map first. A reset that throws is logged and the others still run. Every dialog class
// joins through SingletonDialog (T::kLifetime, Session unless the class says otherwise): its
// reset closes the instance, shown or not.
//
//   [[maybe_unused]] const bool kJoined =
//       component::SessionScope::join(component::Lifetime::Session, "myCache", [] { myCache.clear(); });
//
// Test fixtures call end(Lifetime::Session) to start a case clean.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace component {

enum class Lifetime { Process, Session, Map };

class SessionScope {
public:
    SessionScope() = delete;

    // Adds the piece to the lifetime (a name joined again replaces its reset and its place).
    // Answers true, so that a static can hold the join. A Process piece is listed, reset only
    // by startOver().
    static bool join(Lifetime lifetime, const char* name, std::function<void()> reset);
    // Runs the resets of the lifetime, the newest first; Session ends Map first. An end asked
    // for during the resets does nothing more; a piece joined during them is reset next time.
    static void end(Lifetime lifetime);
    // Runs every reset, the run's pieces last: the state of a run that starts over, as a new
    // process would find it (test programs, between their cases).
    static void startOver();
    // The names of the pieces of the lifetime, in the order they joined.
    static std::vector<std::string> members(Lifetime lifetime);
    // The lifetime a name joined, or none.
    static std::optional<Lifetime> lifetimeOf(const std::string& name);
};

}  // namespace component

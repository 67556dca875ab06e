// The test server's script sandbox scenario: scripts that a hostile server could have the
// client's interpreter run, sent as the script bridge's command strings ("runAS3`dotring`" and
// the Base64 of the script's UTF-8 source, in 0x0919) one at a time at a steady pace, while
// heartbeats that ask for an answer go out at a steady pace on the game connection and the
// client's answers are timed as they arrive (the login service keeps them, LoginService.h).
//
// sandboxScripts(): "var cycles = 0;"; a join with a 1 MiB separator over 100,000 elements;
// shared arrays that would expand to 2^40 elements made a text; then `cycleCommands` commands
// that each make 20,000 objects referring to themselves and count themselves in `cycles`. The
// join and the shared arrays must end with the interpreter's limit error, the rest runs.
//
// Thread safety: the scenario plays on a thread of its own; finished and report may be called
// from any thread, stop and the destructor from the one that made it. The services must
// outlive it.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class LoginService;
class ScriptService;

// The command string that has the client run the script: "runAS3`dotring`<Base64>".
std::string dotringCommand(std::string_view source);
std::vector<std::string> sandboxScripts(int cycleCommands = 15);

struct SandboxPace {
    std::chrono::milliseconds scriptEvery{250};
    std::chrono::milliseconds beatEvery{100};
    // How long the heartbeats go on after the last script.
    std::chrono::milliseconds tail{1000};
};

struct SandboxReport {
    int scriptsSent = 0;
    int beatsSent = 0;
    int beatsAnswered = 0;
    // The longest time without an answer from the first heartbeat on, and the slowest answer.
    std::chrono::milliseconds longestGap{0};
    std::chrono::milliseconds slowestAnswer{0};
};

class SandboxScenario {
public:
    // Starts playing the scripts at once.
    SandboxScenario(LoginService& login, ScriptService& scripts, std::vector<std::string> sources,
                    SandboxPace pace = {});
    ~SandboxScenario();  // stops
    SandboxScenario(const SandboxScenario&) = delete;
    SandboxScenario& operator=(const SandboxScenario&) = delete;

    // Every script was sent, the tail of heartbeats went out and each one was answered.
    bool finished() const;
    // Stops sending; what was sent stays in the report.
    void stop();
    SandboxReport report() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver

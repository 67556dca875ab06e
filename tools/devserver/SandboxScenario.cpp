#include "devserver/SandboxScenario.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "devserver/ChatSkills.h"
#include "devserver/LoginService.h"
#include "devserver/ScriptService.h"

namespace devserver {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string dotringCommand(std::string_view source) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(source.data());
    return "runAS3`dotring`" + base64(ByteView(bytes, source.size()));
}

std::vector<std::string> sandboxScripts(int cycleCommands) {
    std::vector<std::string> out{
        "var cycles = 0;",
        "var sep = 'x'; while (sep.length < 1048576) { sep += sep; }"
        " var many = []; for (var i = 0; i < 100000; i++) { many[i] = i; }"
        " var joined = many.join(sep);",
        "var shared = [1]; for (var i = 0; i < 40; i++) { shared = [shared, shared]; } var text = '' + shared;",
    };
    for (int i = 0; i < cycleCommands; ++i)
        out.push_back("for (var i = 0; i < 20000; i++) { var o = {}; o.self = o; } cycles = cycles + 1;");
    return out;
}

struct SandboxScenario::State {
    LoginService& login;
    ScriptService& scripts;
    std::vector<std::string> sources;
    SandboxPace pace;

    mutable std::mutex mutex;
    SandboxReport report;
    bool done = false;
    std::atomic<bool> stopping{false};
    std::thread player;

    State(LoginService& l, ScriptService& s, std::vector<std::string> src, SandboxPace p)
        : login(l), scripts(s), sources(std::move(src)), pace(p) {}

    void play() {
        const auto start = Clock::now();
        auto nextScript = start;
        auto nextBeat = start;
        auto lastAnswer = start;
        auto tailEnd = Clock::time_point::max();
        size_t sent = 0;
        std::map<int, Clock::time_point> waiting;  // heartbeats not yet answered, by check number
        while (!stopping) {
            const auto now = Clock::now();
            if (sent < sources.size() && now >= nextScript) {
                scripts.push({dotringCommand(sources[sent])});
                ++sent;
                nextScript += pace.scriptEvery;
                if (sent == sources.size()) tailEnd = now + pace.tail;
                std::lock_guard lock(mutex);
                report.scriptsSent = static_cast<int>(sent);
            }
            if (now < tailEnd && now >= nextBeat) {
                waiting.emplace(login.sendHeartbeat(), now);
                nextBeat += pace.beatEvery;
                std::lock_guard lock(mutex);
                ++report.beatsSent;
            }
            for (auto it = waiting.begin(); it != waiting.end();) {
                if (!login.waitForStep("heartbeat " + std::to_string(it->first), milliseconds(0))) {
                    ++it;
                    continue;
                }
                std::lock_guard lock(mutex);
                ++report.beatsAnswered;
                report.longestGap = std::max(report.longestGap, std::chrono::duration_cast<milliseconds>(now - lastAnswer));
                report.slowestAnswer =
                    std::max(report.slowestAnswer, std::chrono::duration_cast<milliseconds>(now - it->second));
                lastAnswer = now;
                it = waiting.erase(it);
            }
            if (now >= tailEnd && waiting.empty()) {
                std::lock_guard lock(mutex);
                done = true;
                return;
            }
            std::this_thread::sleep_for(milliseconds(2));
        }
    }
};

SandboxScenario::SandboxScenario(LoginService& login, ScriptService& scripts, std::vector<std::string> sources,
                                 SandboxPace pace)
    : state_(std::make_shared<State>(login, scripts, std::move(sources), pace)) {
    state_->player = std::thread([s = state_] { s->play(); });
}

SandboxScenario::~SandboxScenario() { stop(); }

void SandboxScenario::stop() {
    state_->stopping = true;
    if (state_->player.joinable()) state_->player.join();
}

bool SandboxScenario::finished() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

SandboxReport SandboxScenario::report() const {
    std::lock_guard lock(state_->mutex);
    return state_->report;
}

}  // namespace devserver

/*
 * Drives the program frame by frame: turn() runs the phases in a fixed order and run() repeats it
 * against a moving deadline. phase_ also serves as the re-entry check, so it must return to Idle
 * after each turn. exit() only sets a flag, which run() reads between turns, so the phases left in
 * the current turn still run.
 */
#include "rt/MainLoop.h"

#include <algorithm>
#include <cmath>

#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/FrameBroadcast.h"
#include "rt/Guard.h"

namespace rt {

MainLoop::MainLoop() = default;

MainLoop& MainLoop::instance() {
    static auto* loop = new MainLoop;  // never destroyed: objects may cancel timers at exit
    return *loop;
}

void MainLoop::setInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }

void MainLoop::setPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }

int MainLoop::addPoller(std::string name, std::function<void()> poll) {
    int handle = nextPoller_++;
    // Shared, so the snapshot runIO iterates keeps a poller alive after its removal and sees its
    // removed flag.
    pollers_.push_back(std::make_shared<Poller>(Poller{handle, std::move(name), std::move(poll)}));
    return handle;
}

void MainLoop::removePoller(int handle) {
    std::erase_if(pollers_, [&](const std::shared_ptr<Poller>& p) {
        if (p->handle != handle) return false;
        p->removed = true;
        return true;
    });
}

void MainLoop::setFrameRate(double fps) {
    // NaN is the one value unequal to itself. Clamping would let it through and spoil every later
    // deadline.
    if (!(fps == fps)) return;
    frameRate_ = std::clamp(fps, 1.0, 120.0);
}

void MainLoop::exit(int code) {
    exitRequested_ = true;
    exitCode_ = code;
}

void MainLoop::clearExit() {
    exitRequested_ = false;
    exitCode_ = 0;
}

void MainLoop::runIO() {
    if (!pollers_.empty()) {
        // A copy, because a poller may add or remove pollers while running. One added now first
        // runs next turn; one removed now is skipped if its place has not come yet.
        const auto pollers = pollers_;
        for (const auto& p : pollers) {
            if (p->removed) continue;
            guard(p->name, [&] { p->poll(); });
        }
    }
    // Work posted while these run waits for the next turn.
    std::vector<TaskQueue::Task> tasks;
    posted_.takeAll(tasks);
    for (auto& t : tasks) guard("posted task", [&] { t(); });
}

void MainLoop::turn() {
    if (phase_ != Phase::Idle) throw Error("The main loop cannot turn inside a turn.");
    // Restores Idle on every way out, an exception included; otherwise each later turn would
    // throw.
    struct Reset {
        Phase& p;
        ~Reset() { p = Phase::Idle; }
    } reset{phase_};
    ++turnCount_;
    timers_.beginTurn();

    phase_ = Phase::Input;
    if (inputHook_) guard("input", [&] { inputHook_(); });

    phase_ = Phase::IO;
    runIO();

    phase_ = Phase::Timers;
    guard("timers", [&] { timers_.runDue(); });

    phase_ = Phase::EnterFrame;
    guard("enterFrame", [] { FrameBroadcast::run(); });

    phase_ = Phase::Present;
    if (presentHook_) guard("present", [&] { presentHook_(); });
}

int MainLoop::run() {
    // Kept as a double so fractions of a millisecond add up: at 60 frames per second, deadlines
    // from 1000 are about 1016.67, 1033.33 and 1050.
    double deadline = static_cast<double>(nowMs64());
    // An exit requested before run() returns without a single turn, until clearExit() is called.
    while (!exitRequested_) {
        turn();
        if (exitRequested_) break;
        deadline += 1000.0 / frameRate_;
        double now = static_cast<double>(nowMs64());
        if (deadline <= now) {
            // Overrun: start the next turn now, and pace from here on.
            deadline = now;
        } else {
            Clock::current().sleepUntil(deadline);
        }
    }
    return exitCode_;
}

}  // namespace rt

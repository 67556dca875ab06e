// The main loop. Each turn: input (the display layer's hook), then I/O completions (pollers in
// registration order, then work posted from other threads), then due timers, then the native
// "enterFrame" broadcast, then presenting the frame. Every step runs guarded.
//
// run() paces turns at the frame rate: it sleeps until each deadline (through the clock, so a
// fake clock jumps), never spins, and does not make up an overrun frame. exit(code) ends it after
// the current turn. Tests drive single turns with rt::FrameDriver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/TaskQueue.h"
#include "rt/TimerQueue.h"

namespace rt {

class MainLoop {
public:
    enum class Phase { Idle, Input, IO, Timers, EnterFrame, Present };

    static MainLoop& instance();

    // The display layer reads SDL input here.
    void setInputHook(std::function<void()> hook);
    // The display layer presents the frame here.
    void setPresentHook(std::function<void()> hook);
    // Socket, HTTP and worker modules poll their completions here, in registration order.
    // Answers a handle for removePoller.
    int addPoller(std::string name, std::function<void()> poll);
    void removePoller(int handle);

    // Posts work from any thread; it runs on the main thread in the I/O phase of a later turn,
    // in posting order, each task guarded.
    void post(TaskQueue::Task task) { posted_.post(std::move(task)); }

    // Frames per second, clamped to 1–120; a change applies from the next deadline.
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);

    // One turn, without sleeping. Calling it from inside a turn throws.
    void turn();
    // Turns until exit(); answers the exit code.
    int run();

    void exit(int code);
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }
    // Forgets an exit request, for tests that run the loop again.
    void clearExit();

    uint64_t turnCount() const { return turnCount_; }
    Phase phase() const { return phase_; }
    TimerQueue& timers() { return timers_; }

private:
    MainLoop();
    struct Poller {
        int handle;
        std::string name;
        std::function<void()> poll;
        bool removed = false;
    };
    void runIO();

    std::function<void()> inputHook_;
    std::function<void()> presentHook_;
    std::vector<std::shared_ptr<Poller>> pollers_;
    int nextPoller_ = 1;
    TaskQueue posted_;
    TimerQueue timers_;
    double frameRate_ = 60;
    bool exitRequested_ = false;
    int exitCode_ = 0;
    uint64_t turnCount_ = 0;
    Phase phase_ = Phase::Idle;
};

}  // namespace rt

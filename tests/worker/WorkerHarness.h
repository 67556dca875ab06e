// The load worker on its own thread, driven through its two channels as the game's client would
// drive it, with every reply kept in arrival order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/FrameDriver.h"
#include "rt/Value.h"
#include "support/TempDir.h"

namespace rt {
class MessageChannel;
class Worker;
}  // namespace rt

namespace workertest {

struct Reply {
    std::string filepath;
    rt::Value data;
    std::string text() const;  // data as text ("null" for null, the bytes' text for bytes)
};

class WorkerHarness {
public:
    // Installs the folder roots of `dir`, starts the worker and sends it "rootpath" with
    // <dir>/app and <dir>/storage.
    explicit WorkerHarness(const testsupport::TempDir& dir);
    ~WorkerHarness();

    void send(const rt::Value& command);
    // Turns the main loop until n replies in all have arrived (false on time-out).
    bool waitForReplies(size_t n, int maxTurns = 3000);
    // Sends a marker command that is always answered, and waits for its reply: every command
    // sent before it (but "loadfile", which waits for its tick) has been answered then. The
    // marker's reply is not kept.
    bool sync();

    rt::FrameDriver driver;
    std::vector<Reply> replies;
    std::shared_ptr<rt::Worker> worker;

private:
    std::shared_ptr<rt::MessageChannel> toWorker_;
    std::shared_ptr<rt::MessageChannel> fromWorker_;
    const testsupport::TempDir& dir_;
    int syncs_ = 0;
};

}  // namespace workertest

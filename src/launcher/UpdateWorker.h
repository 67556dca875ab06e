// The launcher's client of the update-files worker (see updatefilesworker.h): a singleton that
// starts the worker, sends its commands and turns its replies into events:
//
//   "init"      the worker runs and is ready for commands
//   "begin"     progress event: files to fetch (bytesLoaded) and their bytes (bytesTotal)
//   "next"      progress event: the file now fetched, counted from 1, and the number of files
//   "progress"  progress event: bytes of the update arrived so far and the update's size
//   "complete"  every file is in place and recorded
//   "error"     error event (text "", id 0): the worker reported "fail", could not start, is not
//               supported, or did not answer "init" or "checkfile" within the settings'
//               "update.workerTimeoutMs" (30000 by default); the reason is logged ("update
//               failed: <reason>", a "fail" reply's message where it has one)
//
// setcdn, checkfile and download send only while the worker runs; otherwise they do nothing.
// "base" also carries the settings' "update.retries" and "update.stallMs". Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/EventDispatcher.h"

namespace rt {
class MessageChannel;
class Worker;
}  // namespace rt

namespace launcher {

class UpdateWorker : public rt::EventDispatcher {
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    static std::shared_ptr<UpdateWorker> getMe();
    // Stops the worker and forgets the singleton (tests).
    static void reset();
    ~UpdateWorker() override;

    void init();
    void setcdn(const std::string& cdn);
    void checkfile();
    void download();
    bool isWorking() const;
    void stop();

    std::shared_ptr<rt::Worker> bgWorker;
    std::shared_ptr<rt::MessageChannel> bgWorkerCommandChannel;
    std::shared_ptr<rt::MessageChannel> resultChannel;

private:
    static std::shared_ptr<UpdateWorker> instance;
    void loadComplete();
    // Logs why and dispatches "error".
    void onError(const std::string& reason);
    void handleBGWorkerStateChange();
    void handleResultMessage();
    void send(const std::string& type, const std::string& cdn = "");
    // Waits for the worker's next answer at most the time-out.
    void awaitAnswer();
    void answered();
    void onTimeout();

    uint32_t timeout_ = 0;
};

}  // namespace launcher

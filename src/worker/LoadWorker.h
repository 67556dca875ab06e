// The game's side of the load worker: a singleton that starts the compiled-in worker module
// (loadworker), sends it commands for callers and turns each reply into "loadcomplete" on the
// caller's own request record (a MessageVO whose `data` then holds the result).
//
// A caller makes one record per request, fills what the command needs, listens on it for
// LoadWorkerEvent::LOADCOMPLETE and passes it in. Requests are dropped without a word while the
// worker does not run (callers test isWorking() first and do the work themselves) and while the
// same path has a request pending. Every pending request ends: with its reply, or after the
// time-out of the settings ("loadWorker.timeoutMs", 30 s by default) with its command's failure
// value ("splitfailed" for a split, null otherwise), so a silent worker never blocks a path.
// Each command carries a request number after its arguments and its reply brings it back: a
// reply that comes after its request timed out is dropped, never taken for a later request of
// the same path.
//
// The worker writes under the storage base that "rootpath" sets; the client sends it as soon as
// the worker runs. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rt/Function.h"
#include "rt/Object.h"
#include "rt/Value.h"
#include "worker/MessageVO.h"

namespace rt {
class MessageChannel;
class Worker;
}  // namespace rt

namespace worker {

class LoadWorker : public rt::Object {
public:
    static constexpr int kDefaultTimeoutMs = 30000;
    // The delay of init's callback after the worker was started.
    static constexpr int kInitCallbackDelayMs = 200;

    static std::shared_ptr<LoadWorker> getMe();
    // Terminates the worker and forgets the instance (tests, shutdown).
    static void reset();

    LoadWorker() = default;
    ~LoadWorker() override;

    std::shared_ptr<rt::Worker> bgWorker;
    std::shared_ptr<rt::MessageChannel> bgWorkerCommandChannel;
    std::shared_ptr<rt::MessageChannel> resultChannel;
    // Callbacks of init waiting for the start.
    std::vector<rt::Function> initHandle;
    struct Pending {
        std::shared_ptr<MessageVO> vo;
        rt::Value failure;
        uint32_t timeout = 0;
        // The number its command carries, from 1.
        uint32_t request = 0;
    };
    // Pending requests by filepath.
    std::unordered_map<std::string, Pending> loadmap;

    // Starts the worker (nothing without worker support); calls fun, when given, at once when
    // the worker already runs, else 200 ms after the start.
    void init(const rt::Function& fun = rt::Function());
    // A failed start: nothing happens, and init's callbacks never come.
    void onError();
    // Creates the worker, registers the message types, wires both channels, starts it and sends
    // "rootpath".
    void loadBytes();
    void handleBGWorkerStateChange();
    // The start of the compiled-in module, at once: loadBytes, then init's callbacks 200 ms later.
    void loadComplete();
    void handleResultMessage();
    bool isWorking() const;

    void load(const std::shared_ptr<MessageVO>& vo);
    void splitvmpk(const std::shared_ptr<MessageVO>& vo);
    void rootpath();
    void deletefile(const std::shared_ptr<MessageVO>& vo);
    void deletefileasync(const std::shared_ptr<MessageVO>& vo);
    void extractsound(const std::shared_ptr<MessageVO>& vo);
    void extractdecodeCC(const std::shared_ptr<MessageVO>& vo);

private:
    void request(const std::shared_ptr<MessageVO>& vo, rt::Value command, rt::Value failure);
    void complete(Pending pending, rt::Value data);
    void timedOut(const std::string& filepath);
    void runInitHandles();

    static std::shared_ptr<LoadWorker> instance;
    uint32_t lastRequest_ = 0;
};

}  // namespace worker

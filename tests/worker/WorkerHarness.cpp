/*
 * Commands travel to the worker on one channel and replies come back on another, both created on
 * the main side and handed over as shared properties. A listener appends replies to one vector,
 * and the waiting methods turn the main loop while polling that vector. Sending alone therefore
 * collects nothing.
 */
#include "WorkerHarness.h"

#include <chrono>
#include <thread>

#include "rt/ByteArray.h"
#include "rt/MessageChannel.h"
#include "rt/Worker.h"
#include "rt/WorkerDomain.h"
#include "worker/MessageVO.h"
#include "worker/loadworker.h"

namespace workertest {

std::string Reply::text() const {
    if (data.isNull()) return "null";
    if (data.isBytes()) return data.asBytes()->toString();
    return data.toString();
}

WorkerHarness::WorkerHarness(const testsupport::TempDir& dir) : dir_(dir) {
    dir.installRoots();
    worker::loadworker::registerModule();
    worker::loadworker::registerMessageTypes();
    auto main = rt::Worker::current();
    worker = rt::WorkerDomain::createWorker(worker::loadworker::kModuleName);
    toWorker_ = main->createMessageChannel(worker);
    fromWorker_ = worker->createMessageChannel(main);
    fromWorker_->addEventListener("channelMessage", rt::fn([this] {
        if (!fromWorker_->messageAvailable()) return;
        auto vo = fromWorker_->receive().instanceAs<worker::MessageVO>();
        // A message of another type still counts as a reply, so a wait ends and the test sees the
        // placeholder path.
        replies.push_back(vo ? Reply{vo->filepath, vo->data} : Reply{"<not a MessageVO>", {}});
    }));
    // Both channels are set before start(), so they are in place when worker code first runs.
    worker->setSharedProperty("incomingCommandChannel", rt::Value(toWorker_));
    worker->setSharedProperty("resultChannel", rt::Value(fromWorker_));
    worker->start();
    send(rt::Value::newArray({"rootpath", dir.file("app"), dir.file("storage")}));
}

WorkerHarness::~WorkerHarness() {
    worker->terminate();
    worker->waitForExit(5000);
}

void WorkerHarness::send(const rt::Value& command) { toWorker_->send(command); }

bool WorkerHarness::waitForReplies(size_t n, int maxTurns) {
    return driver.runUntil(
        [&] {
            // Counts replies already held: with 2 kept, n = 3 waits for one more.
            if (replies.size() >= n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        maxTurns);
}

bool WorkerHarness::sync() {
    // The counter gives each call its own path (sync-marker-1, then -2), so a late reply to an
    // earlier marker cannot match.
    const std::string marker = dir_.file("storage/sync-marker-" + std::to_string(++syncs_));
    send(rt::Value::newArray({"deletefile", marker}));
    return driver.runUntil(
        [&] {
            for (auto it = replies.begin(); it != replies.end(); ++it) {
                if (it->filepath != marker) continue;
                // Erasing invalidates the iterator, so the loop must return at once.
                replies.erase(it);  // the marker's own reply is not kept
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        3000);
}

}  // namespace workertest

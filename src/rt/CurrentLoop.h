// The loop of the calling thread: the main loop on the main thread, a worker's own loop inside a
// worker. Modules whose completions must come back to the thread that started the operation
// (asynchronous file work, HTTP, decoders) post and poll here rather than on MainLoop directly,
// so they work the same inside a worker.
#pragma once

#include <functional>
#include <string>

namespace rt {

class CurrentLoop {
public:
    // True on the main thread.
    static bool isMain();
    // Runs task on this thread's loop in a later turn, in posting order, guarded. Inside a
    // terminated worker the task is dropped.
    static void post(std::function<void()> task);
    // Calls poll once per turn of this thread's loop (before the posted work), guarded, until
    // removed. While a worker has pollers it sleeps at most WorkerCore::kPollIntervalMs between
    // turns. Answers a handle for removePoller, to be called on the same thread.
    static int addPoller(std::string name, std::function<void()> poll);
    static void removePoller(int handle);
};

}  // namespace rt

// rt::WorkerDomain: where background workers come from. Worker modules are compiled in: each is an
// entry function registered under the module's file name, and createWorker(name) makes a worker
// that runs it (see Worker.h for the life cycle and WorkerCore.h for the loop).
//
// isSupported() is true unless a test turns it off to exercise the main-thread fallbacks; then
// createWorker throws. At exit, terminateAll() stops every worker and joins its thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "rt/WorkerCore.h"

namespace rt {

class Worker;

// Registers a worker module under its file name; registering a name again replaces it.
void registerWorkerModule(std::string name, WorkerEntry entry);
bool hasWorkerModule(std::string_view name);

class WorkerDomain {
public:
    static bool isSupported();
    static void setSupported(bool supported);

    // A new worker (state "new") running the module registered under name. Throws
    // ArgumentError 2004 for a name nobody registered, rt::Error when workers are not supported
    // or when called inside a worker.
    static std::shared_ptr<Worker> createWorker(std::string_view moduleName);

    // Terminates every started worker and waits up to maxMs of real time for their threads to
    // end; true when none is left. Call it on the main thread.
    static bool terminateAll(int maxMs = 2000);
    // Started workers whose threads have not been joined yet.
    static size_t liveCount();
};

}  // namespace rt

/*
 * Keeps one process-wide table from module name to entry function, guarded by a mutex, and builds
 * workers from it. A name must be registered before createWorker asks for it, and the worker that
 * comes back has not started. Stopping and counting go straight to WorkerCore.
 */
#include "rt/WorkerDomain.h"

#include <atomic>
#include <map>
#include <mutex>

#include "rt/Error.h"
#include "rt/Worker.h"

namespace rt {

namespace {

std::atomic<bool> g_supported{true};

struct Modules {
    std::mutex mu;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, WorkerEntry, std::less<>> byName;
};

Modules& modules() {
    static auto* m = new Modules;  // never destroyed: workers may start during exit
    return *m;
}

}  // namespace

void registerWorkerModule(std::string name, WorkerEntry entry) {
    auto& m = modules();
    std::lock_guard<std::mutex> lock(m.mu);
    m.byName.insert_or_assign(std::move(name), std::move(entry));
}

bool hasWorkerModule(std::string_view name) {
    auto& m = modules();
    std::lock_guard<std::mutex> lock(m.mu);
    return m.byName.find(name) != m.byName.end();
}

bool WorkerDomain::isSupported() { return g_supported.load(); }

void WorkerDomain::setSupported(bool supported) { g_supported.store(supported); }

std::shared_ptr<Worker> WorkerDomain::createWorker(std::string_view moduleName) {
    if (!isSupported()) throw Error("Workers are not supported.");
    if (WorkerCore::onBackgroundThread())
        throw Error("Only the primordial worker can create workers.");
    // Copied out under the lock, which is released before the worker is built. Registering the
    // name again later therefore affects only workers created afterwards.
    WorkerEntry entry;
    {
        auto& m = modules();
        std::lock_guard<std::mutex> lock(m.mu);
        auto it = m.byName.find(moduleName);
        if (it == m.byName.end()) {
            std::string text = "One of the parameters is invalid: no worker module \"";
            text += moduleName;
            text += "\".";
            throw runtimeError<ArgumentError>(2004, text);
        }
        entry = it->second;
    }
    auto core = std::make_shared<WorkerCore>(std::string(moduleName), std::move(entry));
    std::shared_ptr<Worker> handle(new Worker(core, Worker::Side::Main));
    // A weak reference: the core does not keep its handle alive, so the caller must hold the
    // returned pointer.
    core->mainHandle = handle;
    return handle;
}

bool WorkerDomain::terminateAll(int maxMs) { return WorkerCore::terminateAll(maxMs); }

size_t WorkerDomain::liveCount() { return WorkerCore::liveCount(); }

}  // namespace rt

/*
 * Keeps no state of its own: each call checks which thread it runs on, then forwards to the main
 * loop or to that worker's own loop. A poller handle belongs to the loop that issued it.
 */
#include "rt/CurrentLoop.h"

#include "rt/MainLoop.h"
#include "rt/WorkerCore.h"

namespace rt {

bool CurrentLoop::isMain() { return !WorkerCore::onBackgroundThread(); }

void CurrentLoop::post(std::function<void()> task) {
    if (isMain()) MainLoop::instance().post(std::move(task));
    else WorkerCore::ofThisThread()->post(std::move(task));
}

int CurrentLoop::addPoller(std::string name, std::function<void()> poll) {
    if (isMain()) return MainLoop::instance().addPoller(std::move(name), std::move(poll));
    return WorkerCore::ofThisThread()->addPoller(std::move(name), std::move(poll));
}

void CurrentLoop::removePoller(int handle) {
    if (isMain()) MainLoop::instance().removePoller(handle);
    else WorkerCore::ofThisThread()->removePoller(handle);
}

}  // namespace rt

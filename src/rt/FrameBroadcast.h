// The native "enterFrame" broadcast: every "enterFrame" listener of every EventDispatcher, in one
// order (priority, then registration), called once per turn by the main loop, each guarded.
//
// The set is fixed when the broadcast starts: a listener added during it runs from the next turn.
// Each dispatcher's listeners are snapshotted when the broadcast first reaches that dispatcher:
// one removed after that still runs this turn (unless its object is gone); one removed before
// does not.
#pragma once

#include <cstddef>

#include "rt/Function.h"

namespace rt {

class EventDispatcher;

class FrameBroadcast {
public:
    static void add(EventDispatcher* dispatcher, const Function& fn, int priority);
    static void remove(EventDispatcher* dispatcher, const Function& fn);
    static void removeAll(EventDispatcher* dispatcher);
    // Sends one "enterFrame" to every registration.
    static void run();
    // Live registrations.
    static size_t size();
};

}  // namespace rt

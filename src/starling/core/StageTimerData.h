// The record of one function registered with the stage timer service: its interval, the time of
// its last call (at registration: the registration time; -1 once finished), the calls made since
// it was (re-)registered and how many it makes in all (negative: until removed). A function
// registered with a positive delay receives its record on every call.
#pragma once

#include "rt/Function.h"
#include "rt/Object.h"

namespace starling::core {

class StageTimerData : public rt::Object {
public:
    StageTimerData() = default;

    int delay = 0;
    int last = 0;
    int currentCount = 0;
    int repeatCount = 0;
    // Declared for callers; the service does not use it.
    rt::Function func;
};

}  // namespace starling::core

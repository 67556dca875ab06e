// The slot through which the game installs its stage timer service on the Starling object
// (Starling::setStageTimerService), so that any code registers periodic work with
// Starling::current()->addStageEnterFrameListener. The layer only forwards; which frames the
// service runs on, its budget and its rules are the game's.
#pragma once

#include "rt/Function.h"

namespace starling::core {

class StageTimerService {
public:
    virtual ~StageTimerService() = default;
    // delay > 0: func(record) about every delay ms, repeatCount times (negative: until
    // removed); delay <= 0: func() on every pass.
    virtual void addStageEnterFrameListener(const rt::Function& func, int delay, int repeatCount) = 0;
    virtual void removeStageEnterFrameListener(const rt::Function& func) = 0;
    virtual bool hasStageEnterFrameListener(const rt::Function& func) const = 0;
};

}  // namespace starling::core

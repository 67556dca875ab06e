// The game's stage timer service, installed on the Starling object (StageTimer::install), where
// every caller reaches it as Starling::current()->addStageEnterFrameListener(func, delay,
// repeatCount). It is the client's one scheduler for periodic and delayed work of the screens.
//
// It runs from a native "enterFrame" listener registered on first use (so after Starling's own
// and Kelb_Main's), and only on frames where Starling's boFreeDraw is false: every second frame.
// A pass visits every registered function once, in registration order, while the frame's time
// (counted from nThisFrameTimeBeginAt, so rendering counts) stays under averageFrameTime; what
// does not fit waits for the next free frame, and a new pass starts only when the work list is
// empty.
//
//  - delay > 0: due when now - last >= delay; then last = now, currentCount + 1, finished
//    (last = -1, still registered) once currentCount reaches a non-negative repeatCount, and the
//    function is called with its record. repeatCount N gives N calls, 0 one call.
//  - delay <= 0: called on every pass without argument.
//  - Registering again with delay != 0 resets delay, last, currentCount and repeatCount; with
//    delay 0 an existing record stays as it is. One record per function.
//  - Removing deletes the record and the function's first item of the current pass; functions
//    added during a pass first run in the next one.
//  - A function that throws is unregistered, its error written to the "error" log and traced,
//    and the pass goes on. A function whose bound object is gone is dropped as if removed.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Object.h"
#include "starling/core/Starling.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/StageTimerService.h"

namespace starling::utils {

class StageTimer : public rt::Object, public core::StageTimerService {
public:
    // Installs a new service on the Starling object, or answers the one installed already.
    static std::shared_ptr<StageTimer> install(core::Starling& starling);

    StageTimer() = default;

    void addStageEnterFrameListener(const rt::Function& func, int delay = 0,
                                    int repeatCount = -1) override;
    void removeStageEnterFrameListener(const rt::Function& func) override;
    bool hasStageEnterFrameListener(const rt::Function& func) const override;

    // Registers the native "enterFrame" listener on the first call.
    void InitStageEnterFrame();
    bool StageEnterFrameInited() const { return inited_; }
    // One pass step: runs what fits into this frame's budget.
    void onStageEnterFrame(rt::Event& e);

    // The record of a registered function, or null.
    std::shared_ptr<core::StageTimerData> recordOf(const rt::Function& func) const;
    // Registered functions, and the items left in the current pass.
    size_t size() const { return index_.size(); }
    size_t pendingInPass() const;

private:
    struct Entry {
        rt::Function fun;
        std::shared_ptr<core::StageTimerData> o;
        // Unregistered; the entry itself goes when the list is next compacted.
        bool removed = false;
    };

    // Unregisters the entry and takes it out of the current pass.
    void erase(Entry& e);
    // Drops removed entries, and those whose object is gone; with fill, the others become the
    // new pass. Only between passes.
    void compact(bool fill);
    void call(Entry& item);
    // A function threw: it is unregistered and the error logged.
    void failed(Entry& item, const std::string& text, const std::string& stack);

    // The entries in registration order (each stays at its address while it exists), and the
    // index of the registered ones.
    std::vector<std::unique_ptr<Entry>> order_;
    std::unordered_map<rt::Function, Entry*> index_;
    size_t removed_ = 0;
    // The current pass: items before head_ are done; a removed item is null.
    std::vector<Entry*> work_;
    size_t head_ = 0;
    // A function of the pass runs: no entry may go away.
    bool inPass_ = false;
    bool inited_ = false;
};

}  // namespace starling::utils

/*
 * Calls registered functions from the native frame event, a few per frame, for as long as the
 * frame's time budget lasts. order_ owns the entries, index_ finds them by function, and work_
 * holds bare pointers into order_ for the current pass. An entry unregistered during a pass is
 * therefore only marked and its slot in work_ nulled; compact() destroys it later.
 * onStageEnterFrame() refills work_ when it is used up and hands each item to call(), which
 * decides from the record whether it is due.
 */
#include "starling/utils/StageTimer.h"

#include <cstdint>
#include <exception>
#include <string>

#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Value.h"
#include "starling/utils/SystemUtil.h"

namespace starling::utils {

namespace {

// The `last` of a finished record. The clock's readings are negative for half of every 2^32 ms,
// so only this one value marks the end; a reading of it is stored 1 ms earlier.
constexpr int kFinished = -1;
int reading(int now) { return now == kFinished ? kFinished - 1 : now; }

}  // namespace

std::shared_ptr<StageTimer> StageTimer::install(core::Starling& starling) {
    if (auto* existing = dynamic_cast<StageTimer*>(starling.stageTimerService())) {
        return existing->sharedAs<StageTimer>();
    }
    auto service = std::make_shared<StageTimer>();
    starling.setStageTimerService(service);
    return service;
}

void StageTimer::InitStageEnterFrame() {
    if (inited_) return;
    core::Starling* s = core::Starling::current();
    // Without a current Starling, inited_ stays false, so the next registration tries again.
    if (!s) return;
    inited_ = true;
    s->nativeStage()->addEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &StageTimer::onStageEnterFrame));
}

void StageTimer::addStageEnterFrameListener(const rt::Function& func, int delay, int repeatCount) {
    if (!func) return;
    InitStageEnterFrame();
    Entry* e;
    if (auto it = index_.find(func); it != index_.end()) {
        e = it->second;
    } else {
        // A function removed earlier is no longer in index_, so it gets a new entry at the end;
        // its old one stays marked in order_ until compaction.
        order_.push_back(std::make_unique<Entry>(Entry{func, std::make_shared<core::StageTimerData>()}));
        e = order_.back().get();
        index_.emplace(func, e);
    }
    // A negative delay also resets the record; call() then treats it like 0 and runs the function
    // on every pass.
    if (delay != 0) {
        core::StageTimerData& r = *e->o;
        r.delay = delay;
        // Counting starts now, so the first call comes a full delay after registration.
        r.last = reading(rt::getTimer());
        r.currentCount = 0;
        r.repeatCount = repeatCount;
    }
}

void StageTimer::removeStageEnterFrameListener(const rt::Function& func) {
    if (auto it = index_.find(func); it != index_.end()) erase(*it->second);
}

bool StageTimer::hasStageEnterFrameListener(const rt::Function& func) const {
    return index_.count(func) != 0;
}

std::shared_ptr<core::StageTimerData> StageTimer::recordOf(const rt::Function& func) const {
    auto it = index_.find(func);
    return it == index_.end() ? nullptr : it->second->o;
}

size_t StageTimer::pendingInPass() const {
    size_t n = 0;
    for (size_t i = head_; i < work_.size(); ++i) n += work_[i] != nullptr;
    return n;
}

void StageTimer::erase(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    // With no pass under way, 65 removed among 129 entries start the compaction below; among 130
    // they do not. It destroys e, so e must not be used after this method returns.
    ++removed_;
    index_.erase(e.fun);
    // Items before head_ have been handed out already, and an entry stands in work_ at most once,
    // so the first match ends the search.
    for (size_t i = head_; i < work_.size(); ++i) {
        if (work_[i] == &e) {
            work_[i] = nullptr;
            break;
        }
    }
    // Many removals between passes: the list is compacted now, when no pass is running.
    if (!inPass_ && head_ >= work_.size() && removed_ > 64 && removed_ * 2 > order_.size()) compact(false);
}

void StageTimer::compact(bool fill) {
    work_.clear();
    head_ = 0;
    size_t kept = 0;
    for (auto& slot : order_) {
        Entry& e = *slot;
        if (!e.removed && !e.fun.alive()) {
            // A function whose object is gone is dropped as if removed.
            index_.erase(e.fun);
            e.removed = true;
        }
        if (e.removed) continue;
        if (fill) work_.push_back(&e);
        // Only the owning pointer moves, so addresses in index_ and work_ stay valid: [A, removed,
        // C] becomes [A, C].
        if (&order_[kept] != &slot) order_[kept] = std::move(slot);
        ++kept;
    }
    order_.resize(kept);
    removed_ = 0;
}

void StageTimer::onStageEnterFrame(rt::Event&) {
    core::Starling* s = core::Starling::current();
    if (!s || s->boFreeDraw) return;
    if (head_ >= work_.size()) {
        compact(true);
        s->nCharCount = static_cast<int>(work_.size());
    }
    // The service outlives what its functions do, even when one of them ends Starling.
    const auto keep = sharedAs<StageTimer>();
    const int budget = s->averageFrameTime();
    inPass_ = true;
    // The budget is checked between items only: a long function can overrun it, and nothing runs
    // when the frame's time is already spent.
    while (head_ < work_.size() && rt::msSince(s->nThisFrameTimeBeginAt) < budget) {
        Entry* e = work_[head_++];
        if (e) call(*e);
    }
    inPass_ = false;
}

void StageTimer::call(Entry& item) {
    core::StageTimerData& r = *item.o;
    try {
        if (r.delay <= 0) {
            item.fun();
            return;
        }
        if (r.last == kFinished) return;
        const int now = rt::getTimer();
        if (rt::timerSpan(r.last, now) < r.delay) return;
        // The record is brought up to date before the call, so a function that registers itself
        // again keeps its fresh record. Missed intervals are not made up: with delay 100, a call
        // at 250 makes the next one due at 350.
        r.last = reading(now);
        r.currentCount += 1;
        if (r.repeatCount >= 0 && r.currentCount >= r.repeatCount) r.last = kFinished;
        item.fun(rt::Value(item.o));
    } catch (const rt::Error& e) {
        failed(item, e.message(), e.getStackTrace());
    } catch (const std::exception& e) {
        failed(item, e.what(), "");
    } catch (...) {
        failed(item, "unknown error", "");
    }
}

void StageTimer::failed(Entry& item, const std::string& text, const std::string& stack) {
    // Does nothing more when the function had already unregistered itself before it threw.
    erase(item);
    SystemUtil::filelog("error", text, stack);
    rt::trace(text);
}

}  // namespace starling::utils

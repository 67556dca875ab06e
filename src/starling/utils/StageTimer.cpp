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
    if (!s) return;
    inited_ = true;
    s->nativeStage()->addEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &StageTimer::onStageEnterFrame));
}

void StageTimer::addStageEnterFrameListener(const rt::Function& func, int delay, int repeatCount) {
    if (!func) return;
    InitStageEnterFrame();
    std::shared_ptr<core::StageTimerData> record;
    if (auto it = index_.find(func); it != index_.end()) {
        record = it->second->o;
    } else {
        record = std::make_shared<core::StageTimerData>();
        order_.push_back({func, record});
        index_.emplace(func, std::prev(order_.end()));
    }
    if (delay != 0) {
        record->delay = delay;
        record->last = rt::getTimer();
        record->currentCount = 0;
        record->repeatCount = repeatCount;
    }
}

void StageTimer::removeStageEnterFrameListener(const rt::Function& func) {
    erase(func);
    for (size_t i = head_; i < work_.size(); ++i) {
        if (work_[i].fun == func) {
            work_.erase(work_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

bool StageTimer::hasStageEnterFrameListener(const rt::Function& func) const {
    return index_.count(func) != 0;
}

std::shared_ptr<core::StageTimerData> StageTimer::recordOf(const rt::Function& func) const {
    auto it = index_.find(func);
    return it == index_.end() ? nullptr : it->second->o;
}

void StageTimer::erase(const rt::Function& func) {
    auto it = index_.find(func);
    if (it == index_.end()) return;
    order_.erase(it->second);
    index_.erase(it);
}

void StageTimer::rebuild() {
    work_.clear();
    head_ = 0;
    for (auto it = order_.begin(); it != order_.end();) {
        if (!it->fun.alive()) {
            // Its object is gone: dropped as if removed.
            index_.erase(it->fun);
            it = order_.erase(it);
            continue;
        }
        work_.push_back(*it);
        ++it;
    }
}

void StageTimer::onStageEnterFrame(rt::Event&) {
    core::Starling* s = core::Starling::current();
    if (!s || s->boFreeDraw) return;
    if (head_ >= work_.size()) {
        rebuild();
        s->nCharCount = static_cast<int>(work_.size());
    }
    const int budget = s->averageFrameTime();
    while (head_ < work_.size() &&
           int64_t{rt::getTimer()} - s->nThisFrameTimeBeginAt < budget) {
        Entry item = std::move(work_[head_++]);
        if (!item.fun.alive()) {
            if (auto it = index_.find(item.fun); it != index_.end() && it->second->o == item.o) erase(item.fun);
            continue;
        }
        call(item);
    }
    if (head_ >= work_.size()) {
        work_.clear();
        head_ = 0;
    }
}

void StageTimer::call(Entry& item) {
    core::StageTimerData& r = *item.o;
    std::string text;
    std::string stack;
    try {
        if (r.delay > 0) {
            if (r.last < 0) return;
            const int now = rt::getTimer();
            if (int64_t{now} - r.last < r.delay) return;
            r.last = now;
            r.currentCount += 1;
            if (r.repeatCount >= 0 && r.currentCount >= r.repeatCount) r.last = -1;
            item.fun(rt::Value(item.o));
        } else {
            item.fun();
        }
        return;
    } catch (const rt::Error& e) {
        text = e.message();
        stack = e.getStackTrace();
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "unknown error";
    }
    erase(item.fun);
    SystemUtil::filelog("error", text, stack);
    rt::trace(text);
}

}  // namespace starling::utils

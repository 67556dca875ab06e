#include "ascript/parser/Sandbox.h"

#include <algorithm>

#include "ascript/parser/CycleCollector.h"
#include "ascript/parser/Members.h"
#include "rt/Clock.h"
#include "rt/Settings.h"

namespace ascript::parser {

Sandbox::Entry::Entry() : outermost_(entries_ == 0) {
    if (outermost_) {
        // Read again only when other settings were installed; a bad setting fails the entry
        // before it counts.
        if (const uint64_t generation = rt::Settings::generation(); generation != limitsGeneration_) {
            readLimits();
            limitsGeneration_ = generation;
        }
    }
    ++entries_;
    if (!outermost_) return;
    steps_ = 0;
    bound_ = std::min(limits_.maxSteps, kFirstClockSteps);
    clockStarted_ = false;
    evalDepth_ = 0;
    callDepth_ = 0;
    objects_ = 0;
    textTotal_ = 0;
    unwound_.clear();
    outerWatcher_ = rt::Array::setJoinWatcher(&Sandbox::joinStep);
}

Sandbox::Entry::~Entry() {
    --entries_;
    if (!outermost_) return;
    rt::Array::setJoinWatcher(outerWatcher_);
    CycleCollector::afterEntry();
}

void Sandbox::readLimits() {
    const rt::Settings& s = rt::Settings::current();
    const Limits d;
    limits_.maxSteps = static_cast<int64_t>(std::max(1.0, s.getDouble("script.maxSteps", static_cast<double>(d.maxSteps))));
    limits_.maxRunMs = static_cast<int64_t>(std::max(1.0, s.getDouble("script.maxRunMs", static_cast<double>(d.maxRunMs))));
    limits_.maxCallDepth = std::max(1, s.getInt("script.maxCallDepth", d.maxCallDepth));
    limits_.maxEvalDepth = std::max(1, s.getInt("script.maxEvalDepth", d.maxEvalDepth));
    limits_.maxTextBytes = static_cast<size_t>(std::max(1, s.getInt("script.maxTextBytes", static_cast<int>(d.maxTextBytes))));
    limits_.maxTextTotal =
        static_cast<size_t>(std::max(1.0, s.getDouble("script.maxTextTotal", static_cast<double>(d.maxTextTotal))));
    limits_.maxArrayLength = static_cast<uint32_t>(std::max(1, s.getInt("script.maxArrayLength", static_cast<int>(d.maxArrayLength))));
    limits_.maxObjects = static_cast<int64_t>(std::max(1.0, s.getDouble("script.maxObjects", static_cast<double>(d.maxObjects))));
}

void Sandbox::overrun(const char* what, int64_t limit, const char* setting) {
    std::string message = "script limit: more than " + std::to_string(limit) + " " + what;
    if (setting) message += std::string(" (") + setting + ")";
    throw ScriptLimitError(std::move(message));
}

void Sandbox::pastBound() {
    if (entries_ == 0) {  // work outside any run is nobody's budget
        steps_ = 0;
        return;
    }
    if (steps_ > limits_.maxSteps) {
        steps_ = limits_.maxSteps + 1;  // a charge that went past it did none of its work
        overrun("steps", limits_.maxSteps, "script.maxSteps");
    }
    const int64_t now = rt::Clock::current().monotonicMs();
    if (!clockStarted_) {
        clockStarted_ = true;
        startMs_ = now;
    } else if (now - startMs_ > limits_.maxRunMs) {
        overrun("ms of running time", limits_.maxRunMs, "script.maxRunMs");
    }
    bound_ = std::min(limits_.maxSteps, steps_ + kClockSteps);
}

void Sandbox::joinStep(const rt::Array::JoinStep& step) {
    work(1, step.written);
    if (step.textBytes > limits_.maxTextBytes)
        overrun("bytes in one text", static_cast<int64_t>(limits_.maxTextBytes), "script.maxTextBytes");
    if (step.depth > static_cast<size_t>(Members::kMaxNesting))
        overrun("levels of nested arrays and objects", Members::kMaxNesting);
}

void Sandbox::text(size_t bytes) {
    if (bytes > limits_.maxTextBytes)
        overrun("bytes in one text", static_cast<int64_t>(limits_.maxTextBytes), "script.maxTextBytes");
    stored(bytes);
}

void Sandbox::stored(size_t bytes) {
    textTotal_ += bytes;
    if (textTotal_ > limits_.maxTextTotal)
        overrun("bytes of texts", static_cast<int64_t>(limits_.maxTextTotal), "script.maxTextTotal");
}

void Sandbox::arrayLength(uint64_t length) {
    if (length > limits_.maxArrayLength) overrun("elements in one array", limits_.maxArrayLength, "script.maxArrayLength");
}

void Sandbox::object(const std::shared_ptr<rt::Object>& made) {
    CycleCollector::track(made);
    if (++objects_ > limits_.maxObjects) overrun("objects", limits_.maxObjects, "script.maxObjects");
}

}  // namespace ascript::parser

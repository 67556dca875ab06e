#include "ascript/parser/Sandbox.h"

#include <algorithm>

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
    evalDepth_ = 0;
    callDepth_ = 0;
    objects_ = 0;
    textTotal_ = 0;
    unwound_.clear();
}

void Sandbox::readLimits() {
    const rt::Settings& s = rt::Settings::current();
    const Limits d;
    limits_.maxSteps = std::max(1.0, s.getDouble("script.maxSteps", static_cast<double>(d.maxSteps)));
    limits_.maxCallDepth = std::max(1, s.getInt("script.maxCallDepth", d.maxCallDepth));
    limits_.maxEvalDepth = std::max(1, s.getInt("script.maxEvalDepth", d.maxEvalDepth));
    limits_.maxTextBytes = static_cast<size_t>(std::max(1, s.getInt("script.maxTextBytes", static_cast<int>(d.maxTextBytes))));
    limits_.maxTextTotal =
        static_cast<size_t>(std::max(1.0, s.getDouble("script.maxTextTotal", static_cast<double>(d.maxTextTotal))));
    limits_.maxArrayLength = static_cast<uint32_t>(std::max(1, s.getInt("script.maxArrayLength", static_cast<int>(d.maxArrayLength))));
    limits_.maxObjects = static_cast<int64_t>(std::max(1.0, s.getDouble("script.maxObjects", static_cast<double>(d.maxObjects))));
}

Sandbox::Entry::~Entry() { --entries_; }

void Sandbox::overrun(const char* what, int64_t limit) {
    throw ScriptLimitError("script limit: more than " + std::to_string(limit) + " " + what);
}

void Sandbox::text(size_t bytes) {
    if (bytes > limits_.maxTextBytes) overrun("bytes in one text", static_cast<int64_t>(limits_.maxTextBytes));
    stored(bytes);
}

void Sandbox::stored(size_t bytes) {
    textTotal_ += bytes;
    if (textTotal_ > limits_.maxTextTotal) overrun("bytes of texts", static_cast<int64_t>(limits_.maxTextTotal));
}

void Sandbox::arrayLength(uint64_t length) {
    if (length > limits_.maxArrayLength) overrun("elements in one array", limits_.maxArrayLength);
}

void Sandbox::object(const std::shared_ptr<rt::Object>& made) {
    if (trackForReset) tracked_.push_back(made);
    if (++objects_ > limits_.maxObjects) overrun("objects", limits_.maxObjects);
}

std::vector<std::shared_ptr<rt::Object>> Sandbox::takeTracked() {
    std::vector<std::shared_ptr<rt::Object>> alive;
    for (auto& w : tracked_)
        if (auto o = w.lock()) alive.push_back(std::move(o));
    tracked_.clear();
    return alive;
}

}  // namespace ascript::parser

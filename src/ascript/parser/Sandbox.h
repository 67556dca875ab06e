// The bounds of one script run. Every top-level entry into the interpreter (a facade call, or a
// host call into a script function from outside any run) starts a fresh budget; a host function
// that re-enters the interpreter stays inside the outer budget.
//
// The budget counts steps: one per node evaluation, and for the work done inside the stock
// members of texts and arrays one per element visited and one per kBytesPerStep bytes read or
// written, and kServiceSteps for an error caught, a trace line or a look for a class file, so
// that what a call costs is counted however little script calls it. A
// wall-clock deadline, read on the installed rt::Clock every kClockSteps steps, is the backstop
// behind the count. While an entry runs, every text conversion of an array (rt::Array::join,
// which every conversion of an array to a text or a number goes through) is watched: each
// array it reaches is charged as often as it is reached, and the text it builds stops at the
// text limit and its nesting at Members::kMaxNesting, before anything larger is built.
//
// Settings, read by the first outermost entry and again after other settings were installed:
//   script.maxSteps        2000000  steps
//   script.maxRunMs        1000     milliseconds of one entry (from its first clock reading,
//                                   taken after kFirstClockSteps steps)
//   script.maxCallDepth    200      nested script method calls
//   script.maxEvalDepth    2000     nested evaluations of all kinds
//   script.maxTextBytes    1 MiB    one text made by the script
//   script.maxTextTotal    64 MiB   all texts made or stored by the script in one entry
//   script.maxArrayLength  100000   one array
//   script.maxObjects      1000000  objects and arrays made
// An overrun raises ScriptLimitError naming the limit and its setting, which the language's try
// does not catch.
//
// What scripts make is tracked (CycleCollector): when an outermost entry that made objects
// ends, the reference cycles among them (and among those of earlier entries) that nothing
// outside reaches any more are broken, so that their memory goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Object.h"

namespace ascript::parser {

class ScriptLimitError : public rt::Error {
public:
    using Error::Error;
    const char* name() const noexcept override { return "ScriptLimitError"; }
    std::shared_ptr<rt::Error> clone() const override { return std::make_shared<ScriptLimitError>(*this); }
};

struct ScriptLimits {
    int64_t maxSteps = 2000000;
    int64_t maxRunMs = 1000;
    int maxCallDepth = 200;
    int maxEvalDepth = 2000;
    size_t maxTextBytes = 1 << 20;
    size_t maxTextTotal = size_t{64} << 20;
    uint32_t maxArrayLength = 100000;
    int64_t maxObjects = 1000000;
};

class Sandbox {
public:
    using Limits = ScriptLimits;

    // Bytes read or written by a member for one step.
    static constexpr uint64_t kBytesPerStep = 16;
    // What one service of the host that goes beyond memory costs: an error raised and caught, a
    // trace line written, a look for a class file.
    static constexpr uint64_t kServiceSteps = 256;
    // The deadline is looked at every kClockSteps steps, the first time after kFirstClockSteps.
    static constexpr int64_t kClockSteps = 4096;
    static constexpr int64_t kFirstClockSteps = 256;

    // One entry for its scope; the outermost one starts the budget and, when it ends, has the
    // cycles that nothing reaches broken.
    class Entry {
    public:
        Entry();
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        bool outermost() const { return outermost_; }

    private:
        bool outermost_;
    };
    // One nested evaluation (and one step) for its scope.
    class Eval {
    public:
        [[gnu::always_inline]] Eval() {
            if (++steps_ > bound_) pastBound();
            if (++evalDepth_ > limits_.maxEvalDepth) {
                --evalDepth_;
                overrun("nested evaluations", limits_.maxEvalDepth, "script.maxEvalDepth");
            }
        }
        [[gnu::always_inline]] ~Eval() { --evalDepth_; }
        Eval(const Eval&) = delete;
        Eval& operator=(const Eval&) = delete;
    };
    // One evaluation that evaluates nothing inside it: what an Eval for its length would count.
    [[gnu::always_inline]] static void leaf() {
        if (++steps_ > bound_) pastBound();
        if (evalDepth_ >= limits_.maxEvalDepth)
            overrun("nested evaluations", limits_.maxEvalDepth, "script.maxEvalDepth");
    }
    // One nested script method call for its scope.
    class Call {
    public:
        Call() {
            if (++callDepth_ > limits_.maxCallDepth) {
                --callDepth_;
                overrun("nested calls", limits_.maxCallDepth, "script.maxCallDepth");
            }
        }
        ~Call() { --callDepth_; }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
    };

    // The work of a member: elements visited and bytes read or written.
    static void work(uint64_t elements, uint64_t bytes = 0) {
        charge(elements + bytes / kBytesPerStep);
    }
    // A text of that many bytes was made; stored: a text was written into a container.
    static void text(size_t bytes);
    static void stored(size_t bytes);
    // An array of that length would be made or grown to.
    static void arrayLength(uint64_t length);
    // An object or array was made: counted and tracked.
    static void object(const std::shared_ptr<rt::Object>& made);

    // The script stack of the error travelling out: one line per method call it left, innermost
    // first (at most 64).
    static void unwinding(std::string frame) {
        if (unwound_.size() < 64) unwound_.push_back(std::move(frame));
    }
    static const std::vector<std::string>& unwound() { return unwound_; }
    static void caught() { unwound_.clear(); }

    static bool running() { return entries_ > 0; }
    // The steps counted in the running (or last) entry; after the step limit was passed, the
    // limit plus one.
    static int64_t steps() { return steps_; }
    static const Limits& limits() { return limits_; }

    // Throws the limit error: "script limit: more than <limit> <what> (<setting>)", without the
    // part in parentheses for a limit that no setting changes.
    [[noreturn]] static void overrun(const char* what, int64_t limit, const char* setting = nullptr);

private:
    static void readLimits();
    static void charge(uint64_t steps) {
        steps_ += static_cast<int64_t>(steps < (uint64_t{1} << 62) ? steps : uint64_t{1} << 62);
        if (steps_ > bound_) pastBound();
    }
    // The steps went past bound_: the step limit, or time to look at the clock.
    [[gnu::noinline]] static void pastBound();
    static void joinStep(const rt::Array::JoinStep& step);

    static inline int entries_ = 0;
    static inline int64_t steps_ = 0;
    static inline int64_t bound_ = 0;
    static inline bool clockStarted_ = false;
    static inline int64_t startMs_ = 0;
    static inline int evalDepth_ = 0;
    static inline int callDepth_ = 0;
    static inline int64_t objects_ = 0;
    static inline size_t textTotal_ = 0;
    static inline rt::Array::JoinWatcher outerWatcher_ = nullptr;
    static inline Limits limits_;
    // The settings generation limits_ was read from (none yet).
    static inline uint64_t limitsGeneration_ = ~uint64_t{0};
    static inline std::vector<std::string> unwound_;
};

}  // namespace ascript::parser

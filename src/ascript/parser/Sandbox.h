// The bounds of one script run. Every top-level entry into the interpreter (a facade call, or a
// host call into a script function from outside any run) starts a fresh budget; a host function
// that re-enters the interpreter stays inside the outer budget. Bounds are counts, not time, so
// runs are deterministic. Settings, read by the first outermost entry and again after other
// settings were installed:
//   script.maxSteps        2000000  node evaluations
//   script.maxCallDepth    200      nested script method calls
//   script.maxEvalDepth    2000     nested evaluations of all kinds
//   script.maxTextBytes    1 MiB    one text made by the script
//   script.maxTextTotal    64 MiB   all texts made or stored by the script in one entry
//   script.maxArrayLength  100000   one array
//   script.maxObjects      1000000  objects and arrays made
// An overrun raises ScriptLimitError, which the language's try does not catch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

    // One entry for its scope; the outermost one starts the budget.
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
            if (++steps_ > limits_.maxSteps) overrun("steps", limits_.maxSteps);
            if (++evalDepth_ > limits_.maxEvalDepth) {
                --evalDepth_;
                overrun("nested evaluations", limits_.maxEvalDepth);
            }
        }
        [[gnu::always_inline]] ~Eval() { --evalDepth_; }
        Eval(const Eval&) = delete;
        Eval& operator=(const Eval&) = delete;
    };
    // One evaluation that evaluates nothing inside it: what an Eval for its length would count.
    [[gnu::always_inline]] static void leaf() {
        if (++steps_ > limits_.maxSteps) overrun("steps", limits_.maxSteps);
        if (evalDepth_ >= limits_.maxEvalDepth) overrun("nested evaluations", limits_.maxEvalDepth);
    }
    // One nested script method call for its scope.
    class Call {
    public:
        Call() {
            if (++callDepth_ > limits_.maxCallDepth) {
                --callDepth_;
                overrun("nested calls", limits_.maxCallDepth);
            }
        }
        ~Call() { --callDepth_; }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
    };

    // A text of that many bytes was made; stored: a text was written into a container.
    static void text(size_t bytes);
    static void stored(size_t bytes);
    // An array of that length would be made or grown to.
    static void arrayLength(uint64_t length);
    // An object or array was made (counted; tracked when trackForReset is set).
    static void object(const std::shared_ptr<rt::Object>& made);
    // Tests and fuzzing set this, so that Script::reset can break the reference cycles scripts
    // made (`o.self = o`) instead of leaving them to leak. Off in the game.
    static inline bool trackForReset = false;
    // The objects made since the last call that are still alive.
    static std::vector<std::shared_ptr<rt::Object>> takeTracked();

    // The script stack of the error travelling out: one line per method call it left, innermost
    // first (at most 64).
    static void unwinding(std::string frame) {
        if (unwound_.size() < 64) unwound_.push_back(std::move(frame));
    }
    static const std::vector<std::string>& unwound() { return unwound_; }
    static void caught() { unwound_.clear(); }

    static bool running() { return entries_ > 0; }
    static int64_t steps() { return steps_; }
    static const Limits& limits() { return limits_; }

    [[noreturn]] static void overrun(const char* what, int64_t limit);

private:
    static void readLimits();

    static inline int entries_ = 0;
    static inline int64_t steps_ = 0;
    static inline int evalDepth_ = 0;
    static inline int callDepth_ = 0;
    static inline int64_t objects_ = 0;
    static inline size_t textTotal_ = 0;
    static inline Limits limits_;
    // The settings generation limits_ was read from (none yet).
    static inline uint64_t limitsGeneration_ = ~uint64_t{0};
    static inline std::vector<std::string> unwound_;
    static inline std::vector<std::weak_ptr<rt::Object>> tracked_;
};

}  // namespace ascript::parser

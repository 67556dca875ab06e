// The local variables of the method calls in progress on one instance: one frame per call, the
// running call's frame on top, where every look-up and every new variable goes. The frames share
// one store, so a call allocates nothing once the store has grown to the depth of the calls.
//
// A look-up takes a hint, which the syntax node naming the variable keeps: the frame and the
// place where that name was last found. A frame's variables only ever grow at its end, so while
// that frame is on top the place still holds the name and no search is needed; in another frame
// the place is tried first, which finds the variables of a call that made them in the same order
// as the last one. A wrong hint only costs the search, never the wrong variable.
//
// A variable found is a pointer into the store, valid until the next change of the frames or of
// their variables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "rt/Value.h"

namespace ascript::parser {

// Where a name was last found: the frame and the place in it.
struct LocalHint {
    uint64_t frame = 0;  // no frame is numbered 0
    uint32_t slot = 0;
};

class Locals {
public:
    bool empty() const { return frames_.empty(); }
    // The number of frames.
    size_t size() const { return frames_.size(); }
    void push() { frames_.push_back(Frame{static_cast<uint32_t>(slots_.size()), ++lastFrame_}); }
    // Drops the frames above the first `frames` (the values they held are released).
    void resize(size_t frames);
    void pop() {
        if (!frames_.empty()) resize(frames_.size() - 1);
    }
    void clear() { resize(0); }
    // Every variable's value, of every frame.
    template <class F>
    void forEachValue(F&& f) const {
        for (const Slot& s : slots_) f(s.value);
    }

    // The top frame's variable, or null (also when there is no frame). The name is a text, or
    // a function answering it, asked only where the hint does not settle the place (a hint
    // found in the top frame does, and looking the name up would cost as much as the rest).
    template <class Name>
    [[gnu::always_inline]] rt::Value* find(const Name& name, LocalHint& hint) {
        if (rt::Value* v = hinted(name, hint)) return v;
        return frames_.empty() ? nullptr : search(frames_.back(), textOf(name), hint);
    }
    // The same where the hint finds it; null where only a search could.
    template <class Name>
    [[gnu::always_inline]] rt::Value* hinted(const Name& name, LocalHint& hint) {
        if (frames_.empty()) return nullptr;
        const Frame& top = frames_.back();
        const size_t at = top.base + hint.slot;
        if (hint.frame != top.number) {
            if (at >= slots_.size() || !same(slots_[at].name, textOf(name))) return nullptr;
            hint.frame = top.number;
        }
        return &slots_[at].value;
    }
    rt::Value* find(std::string_view name) {
        LocalHint hint;
        return find(name, hint);
    }
    // Sets the top frame's variable, making it when the frame has none of that name. Without
    // a frame nothing is set.
    [[gnu::always_inline]] void set(std::string_view name, rt::Value value, LocalHint& hint) {
        if (rt::Value* slot = find(name, hint)) *slot = std::move(value);
        else append(name, std::move(value), hint);
    }
    void set(std::string_view name, rt::Value value) {
        LocalHint hint;
        set(name, std::move(value), hint);
    }
    // Makes a variable in the top frame, which has none of that name.
    template <class V>
    void add(std::string_view name, V&& value, LocalHint& hint) {
        append(name, std::forward<V>(value), hint);
    }

private:
    struct Slot {
        template <class V>
        Slot(std::string_view n, V&& v) : name(n), value(std::forward<V>(v)) {}
        std::string name;
        rt::Value value;
    };
    struct Frame {
        uint32_t base;    // where the frame's variables start in slots_
        uint64_t number;  // unique in the process
    };
    template <class Name>
    [[gnu::always_inline]] static std::string_view textOf(const Name& name) {
        if constexpr (std::is_invocable_v<const Name&>) return name();
        else return std::string_view(name);
    }
    [[gnu::always_inline]] static bool same(const std::string& a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < b.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    rt::Value* search(const Frame& top, std::string_view name, LocalHint& hint);
    template <class V>
    void append(std::string_view name, V&& value, LocalHint& hint) {
        if (frames_.empty()) return;
        const Frame& top = frames_.back();
        hint.frame = top.number;
        hint.slot = static_cast<uint32_t>(slots_.size() - top.base);
        slots_.emplace_back(name, std::forward<V>(value));
    }

    std::vector<Slot> slots_;
    std::vector<Frame> frames_;
    static inline uint64_t lastFrame_ = 0;
};

}  // namespace ascript::parser

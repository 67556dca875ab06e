// rt::Array: the runtime's dynamic array. It may have holes (never-written or deleted slots),
// which read as undefined and are skipped by forEach. Indexes run from 0 to 2^32 - 2.
//
// Storage is dense (a vector) while the array is mostly filled, and sparse (an ordered map of
// the written indexes) once a write or a length change would leave it mostly holes: a length
// above kDenseAlways slots is kept dense only while at least half of the slots are written.
// So a write far past the end, or a huge length taken from data, never allocates slots for
// the gap; a sparse array turns dense again once it fills up.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Object.h"
#include "rt/Value.h"

namespace rt {

class DynamicObject;

class Array : public Object {
public:
    // Sort flags, combinable.
    static constexpr int CASEINSENSITIVE = 1;
    static constexpr int DESCENDING = 2;
    static constexpr int UNIQUESORT = 4;
    static constexpr int RETURNINDEXEDARRAY = 8;
    static constexpr int NUMERIC = 16;

    static constexpr uint32_t kMaxLength = 0xFFFFFFFFu;
    // Up to this length storage may be dense whatever the fill.
    static constexpr uint32_t kDenseAlways = 1024;

    Array() = default;
    Array(std::initializer_list<Value> items);
    explicit Array(std::vector<Value> items);
    Array(const Array& other);
    Array& operator=(const Array& other);
    ~Array() override;

    static std::shared_ptr<Array> make(std::initializer_list<Value> items = {}) {
        return std::make_shared<Array>(items);
    }
    static std::shared_ptr<Array> make(std::vector<Value> items) {
        return std::make_shared<Array>(std::move(items));
    }

    std::string className() const override { return "Array"; }

    uint32_t length() const { return length_; }
    bool empty() const { return length_ == 0; }
    // Truncates, or extends with holes.
    void setLength(uint32_t n);

    // The element, undefined for a hole or an index at or past the end.
    Value get(uint32_t i) const;
    Value operator[](uint32_t i) const { return get(i); }
    // A pointer to a written element, null for a hole (valid until the next change).
    const Value* find(uint32_t i) const;
    // True when the index holds a written element (not a hole).
    bool has(uint32_t i) const { return find(i) != nullptr; }
    // Writes the element, extending the length past i when needed. Index 2^32 - 1 is no index
    // and throws RangeError.
    void set(uint32_t i, Value v);
    // `delete a[i]`: leaves a hole; the length stays.
    void remove(uint32_t i);

    // The first written index >= from, if any.
    std::optional<uint32_t> nextIndex(uint32_t from) const;
    // Calls f(index, value) for the written elements in ascending index order, skipping holes.
    // Safe against changes made by f: each step looks up the next written index afresh.
    template <class F>
    void forEach(F&& f) const {
        for (auto i = nextIndex(0); i; i = *i == kMaxLength - 1 ? std::nullopt : nextIndex(*i + 1)) {
            const Value* p = find(*i);
            if (!p) continue;
            Value v = *p;
            f(static_cast<uint32_t>(*i), static_cast<const Value&>(v));
        }
    }
    // The elements as a vector, holes as undefined. A sparse array lists up to its last
    // written element, and throws RangeError when that would be mostly holes.
    std::vector<Value> toVector() const;
    // The number of written elements.
    size_t count() const;
    bool isSparse() const { return sparse_ != nullptr; }

    // Named members that are no index ("length" reads the length).
    Value getProperty(std::string_view key) const;
    void setProperty(std::string_view key, Value v);
    bool hasOwnProperty(std::string_view key) const;
    bool deleteProperty(std::string_view key);
    // The named members, or null when there are none.
    const DynamicObject* namedProperties() const { return props_.get(); }
    // Parses a canonical array index ("0", "17"; not "01", "-1", "1.0" or 2^32 - 1).
    static std::optional<uint32_t> parseIndex(std::string_view key);

    // Mutators and accessors of the runtime's Array.
    uint32_t push(Value v);
    uint32_t push(std::initializer_list<Value> items);
    Value pop();
    Value shift();
    uint32_t unshift(std::initializer_list<Value> items);
    uint32_t unshift(const std::vector<Value>& items);
    // Removes deleteCount elements from start (negative counts from the end) and inserts items
    // there; answers the removed elements.
    std::shared_ptr<Array> splice(double start, double deleteCount,
                                  const std::vector<Value>& items = {});
    std::shared_ptr<Array> splice(double start) { return splice(start, kMaxLength); }
    // Elements from start up to (not including) end; negative indexes count from the end.
    std::shared_ptr<Array> slice(double start = 0, double end = kMaxLength) const;
    // A new array of these elements followed by the arguments; array arguments are flattened.
    std::shared_ptr<Array> concat(const std::vector<Value>& items = {}) const;
    // Element texts joined by sep; null, undefined and holes give "". An array inside itself
    // gives "" there. A text that would grow past kMaxJoinText throws RangeError 1005 before
    // it does (a sparse array whose separators alone would is refused before anything is
    // written).
    std::string join(std::string_view sep = ",") const;
    static constexpr size_t kMaxJoinText = size_t{1} << 26;
    // What one join has done when it starts (nothing written), after writing an element (with
    // the separators before it), or after the separators of trailing holes: the bytes it wrote
    // since the last step, the length of its text, and how many joins are in progress on this
    // thread (nested arrays).
    struct JoinStep {
        size_t written;
        size_t textBytes;
        size_t depth;
    };
    // A watcher of every join on this thread (and so of every text conversion of an array),
    // called at each step; it may throw to stop the conversion, which leaves the arrays as they
    // were. Installs w (null: none) and answers the watcher it replaces.
    using JoinWatcher = void (*)(const JoinStep&);
    static JoinWatcher setJoinWatcher(JoinWatcher w);
    std::string toString() const { return join(","); }
    // Strict equality; -1 when absent. fromIndex may be negative (counts from the end).
    int32_t indexOf(const Value& v, double fromIndex = 0) const;
    int32_t lastIndexOf(const Value& v, double fromIndex = kMaxLength) const;
    void reverse();

    // sort(flags): by texts (or numbers with NUMERIC), stable. Undefined elements go last,
    // holes after them. Answers this array, or with RETURNINDEXEDARRAY a new array of the
    // indexes in sorted order (this array unchanged), or 0 with UNIQUESORT when two elements
    // compare equal (nothing changed).
    Value sort(int flags = 0);
    // sort(compareFunction, flags): the function answers a number for (a, b).
    Value sort(const Function& compare, int flags = 0);
    Value sort(const std::function<double(const Value&, const Value&)>& compare, int flags = 0);
    // sortOn(field or fields, flags or per-field flags).
    Value sortOn(std::string_view field, int flags = 0);
    Value sortOn(const std::vector<std::string>& fields, const std::vector<int>& flags = {});
    // The order sort(flags) puts two elements in: negative, 0 or positive.
    static double compare(const Value& a, const Value& b, int flags);

private:
    using Comparator = std::function<double(const Value&, const Value&)>;
    Value sortWith(const Comparator& cmp, int flags);
    // All written elements (index, value) in ascending order.
    std::vector<std::pair<uint32_t, Value>> entries() const;
    // Replaces the contents, choosing the storage by fill.
    void assign(std::vector<std::pair<uint32_t, Value>> items, uint32_t length);
    void assignDense(std::vector<Value> items);
    bool fitsDense(uint64_t length, uint64_t count) const;
    void toSparse();
    void maybeDensify();
    Value self() const;

    // Dense: dense_ holds length_ slots, present_ marks the written ones; holes_ counts the rest.
    std::vector<Value> dense_;
    std::vector<bool> present_;
    size_t holes_ = 0;
    // Sparse: the written elements by index (dense_ is then empty).
    std::unique_ptr<std::map<uint32_t, Value>> sparse_;
    uint32_t length_ = 0;
    std::shared_ptr<DynamicObject> props_;
};

}  // namespace rt

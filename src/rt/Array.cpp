/*
 * Implements a script-style array that may have holes and switches between two storages. Dense
 * storage keeps a vector of length_ elements, with present_ marking the written ones only while
 * holes_ is above 0; sparse storage keeps just the written elements in an ordered map. fitsDense
 * decides between them, and set, setLength, remove and assign move the content across as it fills
 * or thins out. Operations that shift indexes take a short path on dense arrays without holes and
 * otherwise rebuild the array from entries() through assign. Sorting works on copies and writes
 * the result back at the end.
 */
#include "rt/Array.h"

#include <algorithm>
#include <cmath>

#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Function.h"
#include "rt/StableSort.h"
#include "rt/ValueRelease.h"

namespace rt {

namespace {

[[noreturn]] void throwBadLength() {
    throw runtimeError<RangeError>(1005, "Array index is not a positive integer (4294967295).");
}

// A relative position (negative counts from the end), clamped to [0, len].
uint32_t relativeIndex(double d, uint32_t len) {
    // NaN is the one value unequal to itself; it counts as position 0.
    if (d != d) return 0;
    d = std::trunc(d);
    // With len 5, -2 gives 3, -7 gives 0 and 9 gives 5.
    if (d < 0) return d + len <= 0 ? 0 : static_cast<uint32_t>(d + len);
    return d >= len ? len : static_cast<uint32_t>(d);
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

Array::Array(std::initializer_list<Value> items) : dense_(items), length_(static_cast<uint32_t>(items.size())) {}

Array::Array(std::vector<Value> items) {
    // Checked before the cast below, which would cut a larger size down to 32 bits.
    if (items.size() >= kMaxLength) throwBadLength();
    length_ = static_cast<uint32_t>(items.size());
    dense_ = std::move(items);
}

// The map and the named properties sit behind pointers, so they are cloned; otherwise a write to
// one array would show in the other.
Array::Array(const Array& other)
    : Object(other),
      dense_(other.dense_),
      present_(other.present_),
      holes_(other.holes_),
      sparse_(other.sparse_ ? std::make_unique<std::map<uint32_t, Value>>(*other.sparse_) : nullptr),
      length_(other.length_),
      props_(other.props_ ? std::make_shared<DynamicObject>(*other.props_) : nullptr) {}

Array& Array::operator=(const Array& other) {
    if (this == &other) return *this;
    dense_ = other.dense_;
    present_ = other.present_;
    holes_ = other.holes_;
    sparse_ = other.sparse_ ? std::make_unique<std::map<uint32_t, Value>>(*other.sparse_) : nullptr;
    length_ = other.length_;
    props_ = other.props_ ? std::make_shared<DynamicObject>(*other.props_) : nullptr;
    return *this;
}

Array::~Array() {
    // Nested arrays and objects are released in a loop, not by recursion (see ValueRelease.h).
    for (Value& v : dense_) detail::releaseValue(v);
    if (sparse_)
        for (auto& [i, v] : *sparse_) detail::releaseValue(v);
    if (props_) {
        // Wrapped in a Value so that the named properties go through the same non-recursive
        // release as the elements.
        Value named(std::move(props_));
        detail::releaseValue(named);
    }
}

// A short array is dense whatever its content; a longer one needs at least half of its positions
// written. Above kDenseAlways, 1000 written elements allow a length of up to 2000.
bool Array::fitsDense(uint64_t length, uint64_t count) const {
    return length <= kDenseAlways || length <= 2 * count;
}

// Moves only the written elements, so holes simply have no key in the map. length_ stays as it is,
// since the map alone cannot tell about trailing holes.
void Array::toSparse() {
    if (sparse_) return;
    auto m = std::make_unique<std::map<uint32_t, Value>>();
    // Indexes come in ascending order, so the end of the map is the right hint for each insertion.
    for (uint32_t i = 0; i < dense_.size(); ++i)
        if (holes_ == 0 || present_[i]) m->emplace_hint(m->end(), i, std::move(dense_[i]));
    dense_.clear();
    dense_.shrink_to_fit();
    present_.clear();
    present_.shrink_to_fit();
    holes_ = 0;
    sparse_ = std::move(m);
}

// Goes back to the vector once enough positions are written; does nothing on an array that is
// already dense.
void Array::maybeDensify() {
    if (!sparse_ || !fitsDense(length_, sparse_->size())) return;
    std::vector<Value> d(length_);
    std::vector<bool> p(length_, false);
    for (auto& [i, v] : *sparse_) {
        d[i] = std::move(v);
        p[i] = true;
    }
    // Must be read before the map is released.
    holes_ = length_ - sparse_->size();
    sparse_.reset();
    dense_ = std::move(d);
    // present_ is kept only when there are holes; the other methods test holes_ before they look
    // at it.
    if (holes_ > 0) present_ = std::move(p);
    else present_.clear();
}

void Array::setLength(uint32_t n) {
    if (sparse_) {
        // When the array grows, no key reaches n, so nothing is erased and only the length
        // changes.
        sparse_->erase(sparse_->lower_bound(n), sparse_->end());
        length_ = n;
        maybeDensify();
        return;
    }
    if (n <= length_) {
        if (holes_ > 0) {
            // Holes that are cut off must leave the count, or holes_ would no longer match
            // present_.
            for (uint32_t i = n; i < length_; ++i)
                if (!present_[i]) --holes_;
            present_.resize(n);
            if (holes_ == 0) present_.clear();
        }
        dense_.resize(n);
        length_ = n;
        return;
    }
    size_t written = dense_.size() - holes_;
    // Growing adds nothing but holes, so a large jump goes to the map instead of allocating the
    // gap.
    if (!fitsDense(n, written)) {
        toSparse();
        length_ = n;
        return;
    }
    // Until now no flags were kept; the existing elements must be marked as written before the new
    // positions are added as holes.
    if (holes_ == 0) present_.assign(dense_.size(), true);
    present_.resize(n, false);
    holes_ += n - length_;
    dense_.resize(n);
    length_ = n;
}

// The pointer refers into the storage and lasts only until the array changes. Null means a hole or
// an index past the end, while a written undefined yields a pointer.
const Value* Array::find(uint32_t i) const {
    if (sparse_) {
        auto it = sparse_->find(i);
        return it == sparse_->end() ? nullptr : &it->second;
    }
    if (i >= dense_.size()) return nullptr;
    if (holes_ > 0 && !present_[i]) return nullptr;
    return &dense_[i];
}

Value Array::get(uint32_t i) const {
    const Value* p = find(i);
    return p ? *p : Value();
}

void Array::set(uint32_t i, Value v) {
    // The highest index is kMaxLength - 1, so that i + 1 still fits in length_.
    if (i == kMaxLength) throwBadLength();
    if (!sparse_) {
        if (i < length_) {
            dense_[i] = std::move(v);
            // Writing into a hole fills it; with the last hole gone the flags are dropped and the
            // short paths apply again.
            if (holes_ > 0 && !present_[i]) {
                present_[i] = true;
                if (--holes_ == 0) present_.clear();
            }
            return;
        }
        if (i == length_ && holes_ == 0) {
            dense_.push_back(std::move(v));
            ++length_;
            return;
        }
        // The + 1 counts the element about to be written. Right at the limit, setLength, which
        // does not count it, may switch to the map; the repeated set then adds the element and
        // maybeDensify switches back. With 1000 written and i = 2001, 2002 fits twice 1001 but not
        // twice 1000.
        if (fitsDense(uint64_t(i) + 1, dense_.size() - holes_ + 1)) {
            setLength(i + 1);
            set(i, std::move(v));
            return;
        }
        toSparse();
    }
    (*sparse_)[i] = std::move(v);
    if (i >= length_) length_ = i + 1;
    maybeDensify();
}

// Leaves a hole and never changes the length, even for the last element.
void Array::remove(uint32_t i) {
    if (sparse_) {
        sparse_->erase(i);
        return;
    }
    if (i >= length_) return;
    if (holes_ == 0) present_.assign(length_, true);
    if (!present_[i]) return;
    present_[i] = false;
    // Overwritten so that the old value is not held on to by a position that counts as a hole.
    dense_[i] = Value();
    ++holes_;
    if (length_ > kDenseAlways && !fitsDense(length_, length_ - holes_)) toSparse();
}

// Gives the first written index at or after from; loops built on it pass over holes without
// testing every position of a sparse array.
std::optional<uint32_t> Array::nextIndex(uint32_t from) const {
    if (sparse_) {
        auto it = sparse_->lower_bound(from);
        if (it == sparse_->end()) return std::nullopt;
        return it->first;
    }
    for (uint32_t i = from; i < length_; ++i)
        if (holes_ == 0 || present_[i]) return i;
    return std::nullopt;
}

std::vector<Value> Array::toVector() const {
    // Holes appear here as undefined values.
    if (!sparse_) return dense_;
    std::vector<Value> out;
    // A sparse array may be far longer than its content: only materialise up to the last write.
    uint32_t n = sparse_->empty() ? 0 : sparse_->rbegin()->first + 1;
    if (!fitsDense(n, sparse_->size())) throw runtimeError<RangeError>(1005, "Array too sparse to list.");
    out.resize(n);
    for (const auto& [i, v] : *sparse_) out[i] = v;
    return out;
}

size_t Array::count() const { return sparse_ ? sparse_->size() : dense_.size() - holes_; }

// Copies the written elements in ascending index order. Holes are missing from the list, but
// elements that hold undefined are in it.
std::vector<std::pair<uint32_t, Value>> Array::entries() const {
    std::vector<std::pair<uint32_t, Value>> out;
    out.reserve(count());
    if (sparse_) {
        for (const auto& [i, v] : *sparse_) out.emplace_back(i, v);
    } else {
        for (uint32_t i = 0; i < length_; ++i)
            if (holes_ == 0 || present_[i]) out.emplace_back(i, dense_[i]);
    }
    return out;
}

// Replaces the whole content. The indexes must be distinct and below length, because the number of
// holes is taken as length minus the number of items; ascending order keeps the map insertions
// cheap. Named properties are not touched.
void Array::assign(std::vector<std::pair<uint32_t, Value>> items, uint32_t length) {
    dense_.clear();
    present_.clear();
    holes_ = 0;
    sparse_.reset();
    length_ = 0;
    if (fitsDense(length, items.size())) {
        dense_.resize(length);
        if (items.size() < length) present_.assign(length, false);
        for (auto& [i, v] : items) {
            dense_[i] = std::move(v);
            if (!present_.empty()) present_[i] = true;
        }
        holes_ = length - items.size();
        if (holes_ == 0) present_.clear();
    } else {
        sparse_ = std::make_unique<std::map<uint32_t, Value>>();
        for (auto& [i, v] : items) sparse_->emplace_hint(sparse_->end(), i, std::move(v));
    }
    length_ = length;
}

// Each item counts as written, undefined ones too, so the result has no holes.
void Array::assignDense(std::vector<Value> items) {
    if (items.size() >= kMaxLength) throwBadLength();
    sparse_.reset();
    present_.clear();
    holes_ = 0;
    length_ = static_cast<uint32_t>(items.size());
    dense_ = std::move(items);
}

// Accepts only the plain decimal form of an index: "0" and "12" pass, while "", "012", "-1" and
// "1.5" do not and are treated as names.
std::optional<uint32_t> Array::parseIndex(std::string_view key) {
    if (key.empty() || key.size() > 10) return std::nullopt;
    if (key.size() > 1 && key[0] == '0') return std::nullopt;
    uint64_t v = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    // Ten digits can exceed the index range but not 64 bits, so the check can wait until the end.
    if (v >= kMaxLength) return std::nullopt;
    return static_cast<uint32_t>(v);
}

Value Array::getProperty(std::string_view key) const {
    if (auto i = parseIndex(key)) return get(*i);
    if (key == "length") return Value(length_);
    return props_ ? props_->get(key) : Value();
}

void Array::setProperty(std::string_view key, Value v) {
    if (auto i = parseIndex(key)) return set(*i, std::move(v));
    if (key == "length") {
        double d = v.toNumber();
        // Written as a negated condition so that NaN, which fails every comparison, is refused as
        // well.
        if (!(d >= 0 && d <= kMaxLength && d == std::trunc(d))) throwBadLength();
        return setLength(static_cast<uint32_t>(d));
    }
    // Created on the first named write, so plain arrays carry no property object.
    if (!props_) props_ = std::make_shared<DynamicObject>();
    props_->set(key, std::move(v));
}

bool Array::hasOwnProperty(std::string_view key) const {
    if (auto i = parseIndex(key)) return has(*i);
    if (key == "length") return true;
    return props_ && props_->hasOwnProperty(key);
}

bool Array::deleteProperty(std::string_view key) {
    if (auto i = parseIndex(key)) {
        remove(*i);
        // True for any valid index, whether or not an element was there.
        return true;
    }
    return props_ && props_->remove(key);
}

uint32_t Array::push(Value v) {
    set(length_, std::move(v));
    return length_;
}

uint32_t Array::push(std::initializer_list<Value> items) {
    // One at a time: if an item no longer fits, those before it stay in the array.
    for (const auto& v : items) push(v);
    return length_;
}

Value Array::pop() {
    if (length_ == 0) return Value();
    // Read before the cut. A hole at the end gives undefined and still shortens the array by one.
    Value v = get(length_ - 1);
    setLength(length_ - 1);
    return v;
}

Value Array::shift() {
    if (length_ == 0) return Value();
    Value first = get(0);
    if (!sparse_ && holes_ == 0) {
        dense_.erase(dense_.begin());
        --length_;
        return first;
    }
    // Holes keep their place relative to the elements: each index drops by one, and element 0, if
    // written, is left out.
    auto items = entries();
    std::vector<std::pair<uint32_t, Value>> moved;
    moved.reserve(items.size());
    for (auto& [i, v] : items)
        if (i > 0) moved.emplace_back(i - 1, std::move(v));
    assign(std::move(moved), length_ - 1);
    return first;
}

uint32_t Array::unshift(std::initializer_list<Value> items) {
    return unshift(std::vector<Value>(items));
}

uint32_t Array::unshift(const std::vector<Value>& items) {
    if (items.empty()) return length_;
    // Summed in 64 bits, since a 32-bit sum could wrap round and pass the check.
    if (uint64_t(length_) + items.size() >= kMaxLength) throwBadLength();
    if (!sparse_ && holes_ == 0) {
        dense_.insert(dense_.begin(), items.begin(), items.end());
        length_ = static_cast<uint32_t>(dense_.size());
        return length_;
    }
    auto n = static_cast<uint32_t>(items.size());
    std::vector<std::pair<uint32_t, Value>> out;
    out.reserve(count() + n);
    for (uint32_t k = 0; k < n; ++k) out.emplace_back(k, items[k]);
    for (auto& [i, v] : entries()) out.emplace_back(i + n, std::move(v));
    assign(std::move(out), length_ + n);
    return length_;
}

// Removes and inserts in place and returns the removed part. On [a, b, c, d, e], start -3 with
// deleteCount 2 and item x gives s = 2 and del = 2: the array becomes [a, b, x, e] and [c, d] is
// returned.
std::shared_ptr<Array> Array::splice(double start, double deleteCount, const std::vector<Value>& items) {
    uint32_t s = relativeIndex(start, length_);
    uint32_t avail = length_ - s;
    uint32_t del = 0;
    // NaN and negative counts remove nothing; a count beyond the end is cut to what follows s.
    if (deleteCount == deleteCount && deleteCount > 0)
        del = deleteCount >= avail ? avail : static_cast<uint32_t>(deleteCount);
    if (uint64_t(length_) - del + items.size() >= kMaxLength) throwBadLength();
    auto removed = std::make_shared<Array>();
    auto ins = static_cast<uint32_t>(items.size());
    if (!sparse_ && holes_ == 0) {
        // Moved out rather than copied, as the emptied originals are erased next.
        std::vector<Value> cut(std::make_move_iterator(dense_.begin() + s),
                               std::make_move_iterator(dense_.begin() + s + del));
        dense_.erase(dense_.begin() + s, dense_.begin() + s + del);
        dense_.insert(dense_.begin() + s, items.begin(), items.end());
        length_ = static_cast<uint32_t>(dense_.size());
        removed->assignDense(std::move(cut));
        return removed;
    }
    std::vector<std::pair<uint32_t, Value>> cut, out;
    // Elements before s stay, those in the removed range are renumbered from 0, and the later ones
    // shift by the difference between inserted and removed.
    for (auto& [i, v] : entries()) {
        if (i < s) out.emplace_back(i, std::move(v));
        else if (i < s + del) cut.emplace_back(i - s, std::move(v));
        else out.emplace_back(i - del + ins, std::move(v));
    }
    for (uint32_t k = 0; k < ins; ++k) out.emplace_back(s + k, items[k]);
    // The inserted items were appended last and have to go back between the two parts.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    removed->assign(std::move(cut), del);
    assign(std::move(out), length_ - del + ins);
    return removed;
}

std::shared_ptr<Array> Array::slice(double start, double end) const {
    uint32_t s = relativeIndex(start, length_);
    uint32_t e = relativeIndex(end, length_);
    auto out = std::make_shared<Array>();
    // An end at or before the start gives an empty array.
    if (e <= s) return out;
    if (!sparse_ && holes_ == 0) {
        out->assignDense(std::vector<Value>(dense_.begin() + s, dense_.begin() + e));
        return out;
    }
    std::vector<std::pair<uint32_t, Value>> items;
    // Only written elements are copied, so holes in the range stay holes in the result.
    for (auto i = nextIndex(s); i && *i < e; i = nextIndex(*i + 1)) items.emplace_back(*i - s, *find(*i));
    out->assign(std::move(items), e - s);
    return out;
}

std::shared_ptr<Array> Array::concat(const std::vector<Value>& items) const {
    auto out = std::make_shared<Array>(*this);
    // The copy brought the named properties along; the result is to have elements only.
    out->props_.reset();
    for (const auto& v : items) {
        // Arrays are spread one level deep; an array inside them is added as a single element.
        if (v.isArray() && v.asArray()) {
            const Array& a = *v.asArray();
            uint32_t base = out->length_;
            if (uint64_t(base) + a.length_ >= kMaxLength) throwBadLength();
            a.forEach([&](uint32_t i, const Value& x) { out->set(base + i, x); });
            // Trailing holes of a are not visited by forEach, so the length is made up here: [1]
            // with an array of length 2 that has only element 0 ends at length 3.
            if (out->length_ < base + a.length_) out->setLength(base + a.length_);
        } else {
            out->push(v);
        }
    }
    return out;
}

namespace {
thread_local Array::JoinWatcher joinWatcher = nullptr;
}

// Applies to the current thread and returns the previous watcher, so that the caller can put it
// back.
Array::JoinWatcher Array::setJoinWatcher(JoinWatcher w) {
    const JoinWatcher before = joinWatcher;
    joinWatcher = w;
    return before;
}

std::string Array::join(std::string_view sep) const {
    std::string out;
    if (length_ == 0) return out;
    // An array inside itself joins as "" there, so cyclic arrays have a text.
    thread_local std::vector<const Array*> joining;
    if (std::find(joining.begin(), joining.end(), this) != joining.end()) return out;
    // Sparse: the separators of the gaps are written, so they alone must fit.
    if (sparse_ && !sep.empty() && uint64_t(length_ - 1) * sep.size() > kMaxJoinText)
        throw runtimeError<RangeError>(1005, "Array too long to join.");
    joining.push_back(this);
    // Takes the array off the stack on every way out, including an exception from an element's
    // text; a leftover entry would make later joins of it come out empty.
    struct Pop {
        ~Pop() { joining.pop_back(); }
    } pop;
    // Read once, so a change of watcher during an element's conversion does not affect this join.
    const JoinWatcher watch = joinWatcher;
    size_t stepped = 0;  // the text's length at the last step
    auto step = [&] {
        if (!watch) return;
        // Reports the text added since the last step, the total so far and the nesting depth.
        watch(JoinStep{out.size() - stepped, out.size(), joining.size()});
        stepped = out.size();
    };
    step();  // the watcher sees the nesting before it goes deeper
    auto append = [&](std::string_view piece) {
        // Tested before appending, so the text never grows past the limit through this path.
        if (out.size() + piece.size() > kMaxJoinText) throw runtimeError<RangeError>(1005, "Array too long to join.");
        out += piece;
    };
    auto element = [&](const Value& v) {
        // null and undefined add no text, but they still count as a step.
        if (v.isString()) append(v.asString());
        else if (!v.isNullish()) append(v.toString());
        step();
    };
    if (!sparse_) {
        for (uint32_t i = 0; i < length_; ++i) {
            if (i) append(sep);
            if (holes_ == 0 || present_[i]) element(dense_[i]);
            else step();
        }
        return out;
    }
    uint32_t at = 0;
    // Writes the separators up to each element's index. For length 7 with elements x at 2 and y at
    // 5, "," gives ",,x,,,y,": six separators, one fewer than the length.
    for (const auto& [i, v] : *sparse_) {
        if (!sep.empty())
            for (; at < i; ++at) out += sep;
        element(v);
    }
    // With an empty separator the gaps add nothing, so walking a possibly huge range is skipped.
    if (!sep.empty())
        for (; at + 1 < length_; ++at) out += sep;
    step();
    return out;
}

int32_t Array::indexOf(const Value& v, double fromIndex) const {
    uint32_t from = relativeIndex(fromIndex, length_);
    // Holes are passed over, so looking for undefined finds only elements written as undefined.
    for (auto i = nextIndex(from); i; i = *i + 1 < length_ ? nextIndex(*i + 1) : std::nullopt)
        if (strictEquals(*find(*i), v)) return static_cast<int32_t>(*i);
    return -1;
}

int32_t Array::lastIndexOf(const Value& v, double fromIndex) const {
    if (length_ == 0) return -1;
    // NaN counts as 0 and a negative start counts from the end: -2 on length 5 starts at 3. One
    // that is still negative lies before the array and finds nothing.
    double f = fromIndex != fromIndex ? 0 : std::trunc(fromIndex);
    if (f < 0) f += length_;
    if (f < 0) return -1;
    uint32_t from = f >= length_ - 1 ? length_ - 1 : static_cast<uint32_t>(f);
    if (sparse_) {
        // upper_bound gives the first key after from, so the first step back lands on the last
        // element at or before it.
        auto it = sparse_->upper_bound(from);
        while (it != sparse_->begin()) {
            --it;
            if (strictEquals(it->second, v)) return static_cast<int32_t>(it->first);
        }
        return -1;
    }
    // A signed 64-bit counter, because the loop ends by going below 0.
    for (int64_t i = from; i >= 0; --i)
        if ((holes_ == 0 || present_[static_cast<size_t>(i)]) && strictEquals(dense_[static_cast<size_t>(i)], v))
            return static_cast<int32_t>(i);
    return -1;
}

void Array::reverse() {
    if (!sparse_) {
        std::reverse(dense_.begin(), dense_.end());
        if (holes_ > 0) {
            // The flags must turn round together with the elements, or holes and values would no
            // longer match.
            std::vector<bool> p(present_.rbegin(), present_.rend());
            present_.swap(p);
        }
        return;
    }
    std::vector<std::pair<uint32_t, Value>> out;
    auto items = entries();
    out.reserve(items.size());
    // Walking backwards makes the new indexes ascend, as assign prefers: in length 10, index 7
    // becomes 2.
    for (auto it = items.rbegin(); it != items.rend(); ++it) out.emplace_back(length_ - 1 - it->first, std::move(it->second));
    assign(std::move(out), length_);
}

// The array as a Value that shares ownership; null when no shared pointer owns it.
Value Array::self() const {
    auto p = const_cast<Array*>(this)->sharedAs<Array>();
    return p ? Value(p) : Value(nullptr);
}

Value Array::sortWith(const Comparator& cmp, int flags) {
    // Undefined elements go after the others and holes after them; neither reaches cmp. The
    // comparator sees copies, and what it does to the array is overwritten by the result.
    const uint32_t len = length_;
    std::vector<uint32_t> idx;
    std::vector<Value> vals;
    std::vector<uint32_t> undefIdx;
    // idx remembers where each value came from, as positions in vals differ from array indexes
    // once there are holes or undefined elements. For [3, hole, undefined, 1], vals is [3, 1], idx
    // is [0, 3] and undefIdx is [2].
    for (auto& [i, v] : entries()) {
        if (v.isUndefined()) {
            undefIdx.push_back(i);
        } else {
            idx.push_back(i);
            vals.push_back(std::move(v));
        }
    }
    const bool desc = flags & DESCENDING;
    auto order = stableSortOrder(vals, [&](const Value& a, const Value& b) {
        double r = cmp(a, b);
        return desc ? -r : r;
    });
    if (flags & UNIQUESORT) {
        // Equal values are neighbours after sorting, so comparing pairs is enough. A match returns
        // 0 and the array stays unsorted; undefined elements are not compared.
        for (size_t k = 1; k < order.size(); ++k) {
            double r = cmp(vals[order[k - 1]], vals[order[k]]);
            if (r == 0) return Value(0);
        }
    }
    // The array itself stays unsorted here; the result lists the original indexes in sorted order,
    // so [30, 10, 20] compared as numbers gives [1, 2, 0].
    if (flags & RETURNINDEXEDARRAY) {
        std::vector<Value> out;
        out.reserve(order.size() + undefIdx.size());
        for (size_t k : order) out.emplace_back(idx[k]);
        for (uint32_t i : undefIdx) out.emplace_back(i);
        return Value(Array::make(std::move(out)));
    }
    std::vector<std::pair<uint32_t, Value>> out;
    out.reserve(order.size() + undefIdx.size());
    uint32_t k = 0;
    for (size_t o : order) out.emplace_back(k++, std::move(vals[o]));
    for (size_t u = 0; u < undefIdx.size(); ++u) out.emplace_back(k++, Value());
    // The items fill the front and the length is the one from the start, so the holes end up last.
    assign(std::move(out), len);
    return self();
}

namespace {

double compareByFlags(const Value& a, const Value& b, int flags) {
    // NUMERIC takes precedence over CASEINSENSITIVE. As text "10" comes before "2"; as numbers 2
    // comes before 10.
    if (flags & Array::NUMERIC) {
        double x = a.toNumber(), y = b.toNumber();
        // NaN after every number, so the order is total.
        if (x != x) return y != y ? 0 : 1;
        if (y != y) return -1;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    std::string x = a.toString(), y = b.toString();
    if (flags & Array::CASEINSENSITIVE) {
        // Only A to Z are folded; other letters keep their case.
        x = lowerAscii(std::move(x));
        y = lowerAscii(std::move(y));
    }
    return compareCodeUnits(x, y);
}

}  // namespace

double Array::compare(const Value& a, const Value& b, int flags) { return compareByFlags(a, b, flags); }

Value Array::sort(int flags) {
    // DESCENDING is applied by sortWith; compareByFlags ignores it.
    return sortWith([flags](const Value& a, const Value& b) { return compareByFlags(a, b, flags); }, flags);
}

Value Array::sort(const Function& compare, int flags) {
    return sortWith([&compare](const Value& a, const Value& b) { return compare(a, b).toNumber(); }, flags);
}

Value Array::sort(const Comparator& compare, int flags) { return sortWith(compare, flags); }

Value Array::sortOn(std::string_view field, int flags) {
    return sortOn(std::vector<std::string>{std::string(field)}, std::vector<int>{flags});
}

Value Array::sortOn(const std::vector<std::string>& fields, const std::vector<int>& flags) {
    // With one flags value for several fields it applies to all; per-field flags otherwise.
    // DESCENDING, UNIQUESORT and RETURNINDEXEDARRAY act on the whole sort, from the first flags.
    int first = flags.empty() ? 0 : flags[0];
    auto fieldFlags = [&](size_t k) { return flags.size() == fields.size() ? flags[k] : first; };
    auto member = [](const Value& v, const std::string& f) {
        // A null element has no fields to read, so it is compared as if the field were undefined.
        if (v.isNullish()) return Value();
        return v.get(std::string_view(f));
    };
    bool perField = flags.size() > 1 && flags.size() == fields.size();
    Comparator cmp = [&](const Value& a, const Value& b) -> double {
        for (size_t k = 0; k < fields.size(); ++k) {
            int f = fieldFlags(k);
            double r = compareByFlags(member(a, fields[k]), member(b, fields[k]), f);
            // sortWith turns the whole result round when the first flags have DESCENDING, so a
            // field with the other direction is turned here beforehand. First descending, second
            // ascending: the second is negated twice and stays ascending.
            if (perField && k > 0 && ((f ^ first) & DESCENDING)) r = -r;
            // A later field only counts when all fields before it are equal.
            if (r != 0) return r;
        }
        return 0;
    };
    return sortWith(cmp, first);
}

}  // namespace rt

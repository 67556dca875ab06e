// HashMap: the client's general map from keys to values, both of any type.
//
// - Entries keep insertion order: keys(), values(), the visitors and clones walk them in the order
//   the keys were first put (storing again under a present key keeps its place; a key removed and
//   put again goes last).
// - Key identity: arrays, objects, byte arrays and instances are keys by identity, functions by
//   rt::Function equality, every other key by its text form, so 7, 7.0 and "7" are one key, and so
//   are 1.5 and "1.5". Integer keys (and texts of integers) are hashed as numbers, without making
//   a text. keys() gives each key back in the form it was first put.
// - Storing null or undefined removes the entry, so every stored value is present and size() is
//   the number of entries. A null or undefined key is refused with an ArgumentError.
// Keys and values are held strongly (the weakKeys flag is recorded; nothing of the client asks
// for weak keys). Used on the main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "rt/Object.h"
#include "rt/Value.h"

namespace starling::utils {

class HashMap : public rt::Object {
public:
    // One entry of sortkeys(): the key read as an integer (NaN when it has no leading digits)
    // and the stored value.
    struct SortedEntry {
        double id;
        rt::Value value;
    };

    explicit HashMap(bool weakKeys = false);
    HashMap(const HashMap&) = delete;
    HashMap& operator=(const HashMap&) = delete;

    bool weakKeys() const { return weakKeys_; }

    // ---- queries ----
    int32_t size() const { return length_; }
    // Counts the changes of the store (every put, removal and clear that finds something to do),
    // so that what is derived from the entries knows when to derive it again.
    uint64_t changes() const { return changes_; }
    bool isEmpty() const { return length_ == 0; }
    bool containsKey(const rt::Value& key) const;
    // Whether some stored value is strictly equal to `value`.
    bool containsValue(const rt::Value& value) const;
    // The stored value, or null.
    rt::Value get(const rt::Value& key) const;
    rt::Value getValue(const rt::Value& key) const { return get(key); }
    // The stored value, or undefined.
    rt::Value getMe(const rt::Value& key) const;
    // The keys (as first put) and the values, in entry order; the two line up index by index.
    std::vector<rt::Value> keys() const;
    std::vector<rt::Value> values() const;
    // Every entry with its key read as an integer (leading white space, a sign, digits), sorted
    // by that number ascending; keys without digits (NaN) come last, in entry order.
    std::vector<SortedEntry> sortkeys() const;
    // "HashMap Content:\n", then "<key> -> <value>\n" for each entry.
    std::string toString() const;

    // The store, read-only: `for (const auto& e : map.getContent())` gives e.key and e.value in
    // entry order. The map may change during such a loop as during a visitor's walk (an
    // iterator holds the walk while it lives): entries added are reached, entries removed are
    // skipped, clear() ends the loop. A removed entry reads as undefined from then on, so take
    // what is needed of it before removing it. An iterator must not outlive its map.
    const HashMap& getContent() const { return *this; }

    // ---- changes ----
    // Stores `value` under `key` and answers the previous value (null when there was none). A null
    // or undefined value removes the entry instead. A null or undefined key throws ArgumentError
    // "不能定义空key!" and changes nothing.
    rt::Value put(const rt::Value& key, const rt::Value& value);
    // Removes the entry and answers its value, or null when there was none.
    rt::Value remove(const rt::Value& key);
    void clear();
    // A new map (weakKeys false) with the same keys and values (shared, not copied).
    std::shared_ptr<HashMap> clone() const;
    // Empties `map` and puts every entry of this map into it. Null throws TypeError 1009; this
    // map itself is left as it is.
    void cloneExist(const std::shared_ptr<HashMap>& map) const;

    // ---- visitors ----
    // Each calls f once per entry in entry order. The map may change during the walk: entries
    // added are visited, entries removed before they are reached are skipped.
    template <class F>
    void eachKey(F&& f) const {
        walk([&](const rt::Value& k, const rt::Value&) { f(k); });
    }
    template <class F>
    void eachValue(F&& f) const {
        walk([&](const rt::Value&, const rt::Value& v) { f(v); });
    }
    // f(key, value) with the caller's `value`, the same for every call.
    template <class F>
    void eachKeyAndValue(F&& f, const rt::Value& value) const {
        walk([&](const rt::Value& k, const rt::Value&) { f(k, value); });
    }
    // f(key, stored value) for every entry.
    template <class F>
    void forEach(F&& f) const {
        walk([&](const rt::Value& k, const rt::Value& v) { f(k, v); });
    }

    // ---- walking the store ----
    struct Entry {
        rt::Value key;
        rt::Value value;
    };
    class const_iterator;
    const_iterator begin() const;
    const_iterator end() const;

private:
    enum class KeyKind : uint8_t { Int, Text, Ref, Func };
    struct Slot {
        Entry entry;
        int64_t num = 0;  // the integer of an integer key, the address of a reference key
        uint64_t hash = 0;
        KeyKind kind = KeyKind::Int;
        bool live = true;
    };
    struct Probe;

    // The slots in order, in chunks of a fixed size: growing never moves a slot or asks for one
    // large block, and an index is a shift and a mask away from its slot.
    class SlotStore {
    public:
        static constexpr size_t kChunk = 64;
        size_t size() const { return size_; }
        Slot& operator[](size_t i) { return chunks_[i / kChunk][i % kChunk]; }
        const Slot& operator[](size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
        // A new slot at the end, as a fresh slot.
        Slot& append() {
            if (size_ == chunks_.size() * kChunk)
                chunks_.push_back(std::make_unique<Slot[]>(kChunk));
            return (*this)[size_++];
        }
        void clear() {
            chunks_.clear();
            size_ = 0;
        }
        // Drops the dead slots, keeping the order of the live ones.
        void compact();

        struct Iter {
            const SlotStore* store;
            size_t i;
            const Slot& operator*() const { return (*store)[i]; }
            Iter& operator++() {
                ++i;
                return *this;
            }
            bool operator!=(const Iter& o) const { return i != o.i; }
        };
        Iter begin() const { return {this, 0}; }
        Iter end() const { return {this, size_}; }

    private:
        std::vector<std::unique_ptr<Slot[]>> chunks_;
        size_t size_ = 0;
    };

    static Probe probeFor(const rt::Value& key);
    static bool matches(const Slot& s, const Probe& p);
    // The table position holding the entry of `p`, or npos.
    size_t findPos(const Probe& p) const;
    // The same for an integer key, the common case, without the general probe.
    size_t findIntPos(int64_t v) const;
    size_t findKeyPos(const rt::Value& key) const;
    const Slot* findSlot(const rt::Value& key) const;
    void insertNew(const rt::Value& key, const rt::Value& value, Probe&& p);
    void eraseAt(size_t pos);
    void rehash(size_t minLive);
    void maybeCompact();

    template <class F>
    void walk(F&& f) const {
        ++walking_;
        struct Done {
            const HashMap* m;
            ~Done() { --m->walking_; }
        } done{this};
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].live) continue;
            // Copies: f may change this map.
            rt::Value k = slots_[i].entry.key, v = slots_[i].entry.value;
            f(static_cast<const rt::Value&>(k), static_cast<const rt::Value&>(v));
        }
    }

    // A table place: the slot index + 1 (or kEmpty, kTomb) in the low half, the high half of
    // the key's hash in the high half, so that probing rarely has to look at a slot that is not
    // the one sought.
    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr uint32_t kEmpty = 0;
    static constexpr uint32_t kTomb = 0xFFFFFFFFu;
    static uint32_t placeSlot(uint64_t place) { return static_cast<uint32_t>(place); }
    static uint32_t hashTag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
    static uint64_t makePlace(uint32_t slot, uint64_t hash) {
        return uint64_t{hashTag(hash)} << 32 | slot;
    }
    template <class Match>
    size_t probe(uint64_t hash, Match&& match) const {
        if (table_.empty()) return npos;
        const size_t mask = table_.size() - 1;
        const uint32_t tag = hashTag(hash);
        for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
            uint64_t place = table_[i];
            uint32_t slot = placeSlot(place);
            if (slot == kEmpty) return npos;
            if (slot != kTomb && static_cast<uint32_t>(place >> 32) == tag &&
                match(slots_[slot - 1]))
                return i;
        }
    }

    SlotStore slots_;             // entries in order; removed ones stay dead until compaction
    std::vector<uint64_t> table_; // open addressing with linear probing
    size_t used_ = 0;             // table places not empty (live and tombstones)
    int32_t length_ = 0;
    uint64_t changes_ = 0;
    bool weakKeys_;
    mutable int walking_ = 0;

    friend class const_iterator;
};

class HashMap::const_iterator {
public:
    using value_type = Entry;
    using reference = const Entry&;
    using pointer = const Entry*;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;

    const_iterator() = default;
    const_iterator(const const_iterator& o) : map_(o.map_), i_(o.i_) { hold(); }
    const_iterator& operator=(const const_iterator& o) {
        if (this != &o) {
            o.hold();
            release();
            map_ = o.map_;
            i_ = o.i_;
        }
        return *this;
    }
    ~const_iterator() { release(); }

    reference operator*() const { return map_->slots_[i_].entry; }
    pointer operator->() const { return &map_->slots_[i_].entry; }
    const_iterator& operator++() {
        ++i_;
        skip();
        return *this;
    }
    const_iterator operator++(int) {
        const_iterator t = *this;
        ++*this;
        return t;
    }
    // The end is where the store ends when compared, so entries added during a loop are reached.
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
        const bool aEnd = a.atEnd(), bEnd = b.atEnd();
        return aEnd || bEnd ? aEnd == bEnd : a.i_ == b.i_;
    }

private:
    friend class HashMap;
    static constexpr size_t kEnd = static_cast<size_t>(-1);
    const_iterator(const HashMap* map, size_t i) : map_(map), i_(i) {
        hold();
        skip();
    }
    // While an iterator lives the store keeps its slots in place, as during a visitor's walk.
    void hold() const {
        if (map_) ++map_->walking_;
    }
    void release() const {
        if (map_) --map_->walking_;
    }
    bool atEnd() const { return !map_ || i_ >= map_->slots_.size(); }
    void skip() {
        while (i_ < map_->slots_.size() && !map_->slots_[i_].live) ++i_;
    }
    const HashMap* map_ = nullptr;
    size_t i_ = 0;
};

inline HashMap::const_iterator HashMap::begin() const { return const_iterator(this, 0); }
inline HashMap::const_iterator HashMap::end() const {
    return const_iterator(this, const_iterator::kEnd);
}

}  // namespace starling::utils

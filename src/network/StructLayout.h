// The field layout of a record: names, types, offsets and widths, shared by every record that
// declared the same fields in the same order.
//
// A record does not keep its own name map. It points at a layout node; declaring a field moves it
// to the node "this layout plus that field", which is created the first time some record makes
// that step and found again, without allocating, every later time. So all instances of a message
// class end on one node, and the name index behind GetValue and SetValue is built once for that
// node and shared. A record that declares more fields after construction simply moves further
// along, to a node of its own, without disturbing the others.
//
// Nodes are never freed: there is one per distinct declaration sequence, a number fixed by the
// code. Growing the tree takes one mutex; a step taken before is found without locks in one hash
// table of all steps (a node such as the end of the message head has hundreds), and a finished
// node is immutable.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "network/LittleEndian.h"

namespace network {

class alignas(64) StructLayout {
public:
    // Where a field lies and how it reads; in the fields and look-ups of a layout also the
    // layout itself and the end of the field (position + width).
    struct FieldRef {
        int type = 0;
        int position = 0;
        int width = 0;
        int end = 0;
        const StructLayout* layout = nullptr;
    };
    struct Field : FieldRef {
        std::string name;
    };

    // The layout without fields, where every record starts.
    static const StructLayout* empty();
    // The layout after declaring one more field of the given type and width at the end; this
    // layout itself when it already has a field of that name.
    const StructLayout* withField(std::string_view name, int type, int width) const {
        const Key k = keyOf(name);
        // Most nodes have one way on, the next field of the one class that declares them.
        if (const StructLayout* c = firstChild_.load(std::memory_order_acquire)) {
            if (firstKey_.a == k.a && firstKey_.b == k.b && firstKey_.n == k.n &&
                firstType_ == type && firstWidth_ == width &&
                (k.n < kSpelt || c->last_.name == name)) [[likely]] {
                return c;
            }
        }
        if (const Transition* t = stepFor(k, name, type, width)) return t->next;
        return addField(k, name, type, width);
    }

    // Size in bytes: the end of the last field.
    int size() const { return size_; }
    // Number of fields, head fields included.
    int fieldCount() const { return count_; }
    // Number of body fields (every field but _size, _type, _flag, cmd and subcmd).
    int bodyCount() const { return bodyCount_; }
    // Offset of the field named "_size", or -1 when there is none.
    int sizeFieldPosition() const { return sizePosition_; }
    // Whether the field this node adds is one of the head's _size, _type and _flag.
    bool addsSizingField() const { return addsSizing_; }

    // A name as two words and its length. Up to 15 bytes the two words spell the name out
    // exactly, so that equal words mean equal names: up to 8 bytes the name's bytes and its
    // length, then its first 8 bytes and the rest with the length in the top byte. A longer name
    // gives its first and last 8 bytes with the top bit set, and is compared whole.
    struct Key {
        uint64_t a = 0;
        uint64_t b = 0;
        uint64_t n = 0;
    };
    // A field as the look-up table holds it, in one cache line: its key, where it lies, and its
    // name. An empty slot holds an entry with no layout, whose key matches no name.
    struct alignas(64) Entry {
        Key key;
        FieldRef ref;
        std::string_view name;
    };
    // The look-up table of a layout, made once and immutable from then on.
    struct Index {
        // The entries in their slots, a power of two long: the slot of a name is its hash's
        // bits from `shift`, masked by `mask`, which is the slots' count less one in units of
        // an entry, so that the bits are the slot's offset in bytes.
        std::vector<Entry> slots;
        uint64_t mask = 0;
        int shift = 0;
        // Every name has a slot of its own, so the first slot looked at decides. Otherwise
        // names that meet take the next free slots (open addressing).
        bool oneSlotEach = false;
        // A number of this table's own, 1 and up (0 for the few past 2^32 - 2): a call site
        // that found a field here remembers it by this number.
        uint32_t serial = 0;
        std::vector<Field> fields;
        std::vector<int> body;
    };
    // The highest serial a table is given.
    static constexpr uint32_t kLastSerial = 0xFFFFFFFEu;
    // The field of that name, or null. The names of a layout sit in a table where each has a
    // slot of its own (for nearly every layout: see buildIndex), so a look-up is the name's key
    // and hash, one slot holding the field itself and one comparison of the key, without a
    // loop; with a literal name the key and its hash are worked out at compile time.
    const FieldRef* find(std::string_view name) const { return find(index(), name); }
    // The same in a layout's table (table()), which a record keeps for its own layout.
    static const FieldRef* find(const Index& ix, std::string_view name) {
        if (const FieldRef* f = findInSlot(ix, name)) [[likely]]
            return f;
        return ix.oneSlotEach ? nullptr : findProbing(ix, name);
    }
    // The field of that name when the name's first slot holds it, or null: all of find() for a
    // table where every name has a slot of its own (oneSlotEach), and no loop or call.
    static const FieldRef* findInSlot(const Index& ix, std::string_view name) {
        uint64_t h;
        const Key k = keyOf(name, h);
        const Entry& e = *reinterpret_cast<const Entry*>(
            reinterpret_cast<const char*>(ix.slots.data()) + ((h >> ix.shift) & ix.mask));
        if (((e.key.a ^ k.a) | (e.key.b ^ k.b)) == 0 && (k.n < kSpelt || e.name == name))
            [[likely]] {
            return &e.ref;
        }
        return nullptr;
    }
    // The look-up table of the layout, made the first time it is asked for.
    const Index& table() const { return index(); }
    // Field i in declaration order (0 <= i < fieldCount()).
    const Field& field(int i) const { return index().fields[static_cast<size_t>(i)]; }
    // The declaration index of body field n (0 <= n < bodyCount()).
    int bodyField(int n) const { return index().body[static_cast<size_t>(n)]; }

    StructLayout(const StructLayout&) = delete;
    StructLayout& operator=(const StructLayout&) = delete;

private:
    struct Transition {
        const StructLayout* from;
        std::string name;
        Key key;
        int type;
        int width;
        const StructLayout* next;
        std::unique_ptr<StructLayout> owned;  // set when `next` is a new node, not this one
    };
    // Every step of the tree, by node and field: open addressing, a power of two long, at most
    // half full. A fuller table is replaced by a larger one; a replaced table is kept, as a
    // reader may still be probing it.
    struct Steps {
        std::unique_ptr<std::atomic<const Transition*>[]> slots;
        uint64_t mask = 0;
        size_t used = 0;
    };
    static inline std::atomic<const Steps*> steps_{nullptr};

    // Names shorter than this are spelt out by their key.
    static constexpr size_t kSpelt = 16;
    // The name's key, and in `hash` what places the name in a layout's table: products of the
    // name's words as they are loaded, and its length, so that finding the slot does not wait
    // for the shifts that make the key. (Distinct names may share a hash; a table holding two
    // such names probes.)
    static Key keyOf(std::string_view s, uint64_t& hash) {
        const char* p = s.data();
        const size_t n = s.size();
        Key k;
        k.n = n;
        if (n > 8) {
            k.a = loadLE<uint64_t>(p);
            const uint64_t last = loadLE<uint64_t>(p + n - 8);
            hash = mix(k.a ^ n, last);
            // Bytes 8 to n - 1 are the top n - 8 bytes of the last eight.
            k.b = n < kSpelt ? (last >> (8 * (16 - n))) | (static_cast<uint64_t>(n) << 56)
                             : last | (uint64_t{1} << 63);
            return k;
        }
        if (n >= 4) {
            // Two words that overlap where n < 8 and agree there.
            const uint64_t lo = loadLE<uint32_t>(p);
            const uint64_t hi = loadLE<uint32_t>(p + n - 4);
            hash = mix(lo | static_cast<uint64_t>(n) << 32, hi);
            k.a = lo | hi << (8 * (n - 4));
        } else {
            if (n > 0) {
                const uint64_t first = static_cast<uint8_t>(p[0]);
                const uint64_t middle = static_cast<uint8_t>(p[n / 2]);
                const uint64_t last = static_cast<uint8_t>(p[n - 1]);
                k.a = first | middle << (8 * (n / 2)) | last << (8 * (n - 1));
            }
            hash = mix(k.a, n);
        }
        k.b = n;
        return k;
    }
    static Key keyOf(std::string_view s) {
        uint64_t unused;
        return keyOf(s, unused);
    }
    // Two words mixed: two multiplies side by side, their well-mixed high bits picking the slot
    // (a table chooses the window).
    static uint64_t mix(uint64_t x, uint64_t y) {
        return x * 0xFF51AFD7ED558CCDull ^ y * 0x9E3779B97F4A7C15ull;
    }

    StructLayout() = default;
    StructLayout(const StructLayout* parent, std::string_view name, int type, int width);

    bool declares(std::string_view name) const;
    uint64_t stepHash(const Key& k, int type, int width) const {
        uint64_t h = mix(k.a, k.b) ^ (reinterpret_cast<uintptr_t>(this) * 0x9E3779B97F4A7C15ull) ^
                     (static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32 |
                      static_cast<uint32_t>(width));
        // Every bit of the input reaches the low bits that pick the slot.
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        return h ^ (h >> 31);
    }
    // The step out of this node taken before with that field, or null. Lock-free.
    const Transition* stepFor(const Key& k, std::string_view name, int type, int width) const {
        const Steps* st = steps_.load(std::memory_order_acquire);
        if (!st) return nullptr;
        for (uint64_t i = stepHash(k, type, width) & st->mask;; i = (i + 1) & st->mask) {
            const Transition* t = st->slots[i].load(std::memory_order_acquire);
            if (!t) return nullptr;
            if (t->from == this && t->key.a == k.a && t->key.b == k.b && t->key.n == k.n &&
                t->type == type && t->width == width && (k.n < kSpelt || t->name == name)) {
                return t;
            }
        }
    }
    // withField's first time: makes the step under the tree's mutex.
    const StructLayout* addField(const Key& k, std::string_view name, int type, int width) const;
    const Index& index() const {
        const Index* ix = index_.load(std::memory_order_acquire);
        return ix ? *ix : buildIndex();
    }
    const Index& buildIndex() const;
    // find() for a table where names share slots.
    [[gnu::noinline]] static const FieldRef* findProbing(const Index& ix, std::string_view name);

    // What a declaration reads, together in the node's first cache line: the first node made
    // below this one with the field it adds (set once, before firstChild_ is published), then
    // this node's sizes.
    mutable std::atomic<const StructLayout*> firstChild_{nullptr};
    mutable Key firstKey_;
    mutable int firstType_ = 0;
    mutable int firstWidth_ = 0;
    int count_ = 0;
    int bodyCount_ = 0;
    int size_ = 0;
    int sizePosition_ = -1;
    bool addsSizing_ = false;

    const StructLayout* parent_ = nullptr;
    Field last_;  // the field this node adds to its parent
    mutable std::atomic<const Index*> index_{nullptr};
    mutable std::unique_ptr<const Index> ownedIndex_;
};

}  // namespace network

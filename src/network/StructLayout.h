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
                (k.n <= 16 || c->last_.name == name)) [[likely]] {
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

    // The field of that name, or null.
    const FieldRef* find(std::string_view name) const {
        const Index& ix = index();
        const Key k = keyOf(name);
        for (uint64_t i = hashKey(k) & ix.mask;; i = (i + 1) & ix.mask) {
            const Slot& s = ix.slots[i];
            if (s.field < 0) return nullptr;
            if (s.key.a == k.a && s.key.b == k.b && s.key.n == k.n) {
                // The key spells out names of up to 16 bytes; longer ones are compared whole.
                if (k.n <= 16 || ix.fields[static_cast<size_t>(s.field)].name == name) {
                    return &s.ref;
                }
            }
        }
    }
    // Field i in declaration order (0 <= i < fieldCount()).
    const Field& field(int i) const { return index().fields[static_cast<size_t>(i)]; }
    // The declaration index of body field n (0 <= n < bodyCount()).
    int bodyField(int n) const { return index().body[static_cast<size_t>(n)]; }

    StructLayout(const StructLayout&) = delete;
    StructLayout& operator=(const StructLayout&) = delete;

private:
    // A name as two words and its length: the first and last 8 bytes (4 bytes, or single bytes,
    // for shorter names), which together cover every byte of a name up to 16 bytes long.
    struct Key {
        uint64_t a = 0;
        uint64_t b = 0;
        uint64_t n = 0;
    };
    struct Slot {
        Key key;
        int32_t field = -1;  // -1: empty
        FieldRef ref;
    };
    struct Index {
        std::vector<Field> fields;
        std::vector<int> body;
        std::vector<Slot> slots;  // open addressing, a power of two long
        uint64_t mask = 0;
    };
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

    static Key keyOf(std::string_view s) {
        const char* p = s.data();
        const size_t n = s.size();
        Key k;
        k.n = n;
        if (n >= 8) {
            std::memcpy(&k.a, p, 8);
            std::memcpy(&k.b, p + n - 8, 8);
        } else if (n >= 4) {
            uint32_t x;
            uint32_t y;
            std::memcpy(&x, p, 4);
            std::memcpy(&y, p + n - 4, 4);
            k.a = x;
            k.b = y;
        } else if (n > 0) {
            const uint64_t first = static_cast<uint8_t>(p[0]);
            const uint64_t middle = static_cast<uint8_t>(p[n / 2]);
            const uint64_t last = static_cast<uint8_t>(p[n - 1]);
            k.a = first | middle << 8 | last << 16;
        }
        return k;
    }
    static uint64_t hashKey(const Key& k) {
        const uint64_t h = (k.a ^ (k.b * 0x9E3779B97F4A7C15ull) ^ k.n) * 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 29);
    }

    StructLayout() = default;
    StructLayout(const StructLayout* parent, std::string_view name, int type, int width);

    bool declares(std::string_view name) const;
    uint64_t stepHash(const Key& k, int type, int width) const {
        uint64_t h = hashKey(k) ^ (reinterpret_cast<uintptr_t>(this) * 0x9E3779B97F4A7C15ull) ^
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
                t->type == type && t->width == width && (k.n <= 16 || t->name == name)) {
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

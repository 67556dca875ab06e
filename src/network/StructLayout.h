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
// code. The tree is guarded by one mutex; a finished node is immutable and is read without locks.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace network {

class StructLayout {
public:
    struct Field {
        std::string name;
        int type = 0;
        int position = 0;
        int width = 0;
    };

    // The layout without fields, where every record starts.
    static const StructLayout* empty();
    // The layout after declaring one more field of the given type and width at the end; this
    // layout itself when it already has a field of that name.
    const StructLayout* withField(std::string_view name, int type, int width) const;

    // Size in bytes: the end of the last field.
    int size() const { return size_; }
    // Number of fields, head fields included.
    int fieldCount() const { return count_; }
    // Number of body fields (every field but _size, _type, _flag, cmd and subcmd).
    int bodyCount() const { return bodyCount_; }
    // Offset of the field named "_size", or -1 when there is none.
    int sizeFieldPosition() const { return sizePosition_; }

    // The field of that name, or null.
    const Field* find(std::string_view name) const {
        const Index& ix = index();
        const uint64_t h = hashName(name);
        const uint32_t tag = static_cast<uint32_t>(h >> 32);
        for (uint64_t i = h & ix.mask;; i = (i + 1) & ix.mask) {
            const Slot& s = ix.slots[i];
            if (s.field < 0) return nullptr;
            if (s.tag == tag) {
                const Field& f = ix.fields[static_cast<size_t>(s.field)];
                if (f.name.size() == name.size() &&
                    std::memcmp(f.name.data(), name.data(), name.size()) == 0) {
                    return &f;
                }
            }
        }
    }
    // Field i in declaration order (0 <= i < fieldCount()).
    const Field& field(int i) const { return index().fields[static_cast<size_t>(i)]; }
    // The declaration index of body field n (0 <= n < bodyCount()).
    int bodyField(int n) const { return index().body[static_cast<size_t>(n)]; }
    // The declaration index of a field of this layout.
    int indexOf(const Field& f) const {
        return static_cast<int>(&f - index().fields.data());
    }

    StructLayout(const StructLayout&) = delete;
    StructLayout& operator=(const StructLayout&) = delete;

private:
    struct Slot {
        uint32_t tag = 0;
        int32_t field = -1;  // -1: empty
    };
    struct Index {
        std::vector<Field> fields;
        std::vector<int> body;
        std::vector<Slot> slots;  // open addressing, a power of two long
        uint64_t mask = 0;
    };
    struct Transition {
        std::string name;
        uint64_t hash;
        int type;
        int width;
        const StructLayout* next;
        std::unique_ptr<StructLayout> owned;  // set when `next` is a new node, not this one
    };

    // A hash of the first and last eight bytes and the length: field names are short, and two
    // names that differ only in the middle merely share a probe sequence.
    static uint64_t hashName(std::string_view s) {
        const char* p = s.data();
        const size_t n = s.size();
        uint64_t a = 0;
        uint64_t b = 0;
        if (n >= 8) {
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + n - 8, 8);
        } else if (n >= 4) {
            uint32_t x;
            uint32_t y;
            std::memcpy(&x, p, 4);
            std::memcpy(&y, p + n - 4, 4);
            a = x;
            b = y;
        } else if (n > 0) {
            a = static_cast<uint8_t>(p[0]) | static_cast<uint64_t>(static_cast<uint8_t>(p[n / 2])) << 8 |
                static_cast<uint64_t>(static_cast<uint8_t>(p[n - 1])) << 16;
        }
        uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull) ^ n) * 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 29);
    }

    StructLayout() = default;
    StructLayout(const StructLayout* parent, std::string_view name, int type, int width);

    bool declares(std::string_view name) const;
    const Index& index() const {
        const Index* ix = index_.load(std::memory_order_acquire);
        return ix ? *ix : buildIndex();
    }
    const Index& buildIndex() const;

    const StructLayout* parent_ = nullptr;
    Field last_;  // the field this node adds to its parent
    int count_ = 0;
    int bodyCount_ = 0;
    int size_ = 0;
    int sizePosition_ = -1;
    mutable std::vector<Transition> transitions_;
    mutable std::atomic<const Index*> index_{nullptr};
    mutable std::unique_ptr<const Index> ownedIndex_;
};

}  // namespace network

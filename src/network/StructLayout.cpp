#include "network/StructLayout.h"

#include <algorithm>
#include <bit>
#include <mutex>

namespace network {

namespace {

std::mutex& treeMutex() {
    static auto* mu = new std::mutex;
    return *mu;
}

bool isHeadName(std::string_view name) {
    return name == "_size" || name == "_type" || name == "_flag" || name == "cmd" ||
           name == "subcmd";
}

}  // namespace

const StructLayout* StructLayout::empty() {
    // Never destroyed: records that outlive static destruction still point into the tree.
    static const StructLayout* root = new StructLayout();
    return root;
}

StructLayout::StructLayout(const StructLayout* parent, std::string_view name, int type,
                           int width)
    : count_(parent->count_ + 1),
      bodyCount_(parent->bodyCount_ + (isHeadName(name) ? 0 : 1)),
      size_(parent->size_ + width),
      sizePosition_(name == "_size" ? parent->size_ : parent->sizePosition_),
      addsSizing_(name == "_size" || name == "_type" || name == "_flag"),
      parent_(parent),
      last_{{type, parent->size_, width, parent->size_ + width, nullptr}, std::string(name)} {}

bool StructLayout::declares(std::string_view name) const {
    for (const StructLayout* p = this; p->count_ > 0; p = p->parent_) {
        if (p->last_.name == name) return true;
    }
    return false;
}

const StructLayout* StructLayout::addField(const Key& k, std::string_view name, int type,
                                           int width) const {
    std::lock_guard<std::mutex> lock(treeMutex());
    if (const Transition* t = stepFor(k, name, type, width)) return t->next;  // made meanwhile
    // First time anyone takes this step: a name already declared leads back here.
    auto* t = new Transition{this, std::string(name), k, type, width, this, nullptr};
    if (!declares(name)) {
        t->owned.reset(new StructLayout(this, name, type, width));
        t->next = t->owned.get();
        if (!firstChild_.load(std::memory_order_relaxed)) {
            firstKey_ = k;
            firstType_ = type;
            firstWidth_ = width;
            firstChild_.store(t->next, std::memory_order_release);
        }
    }
    // Steps are never freed, like the nodes they lead to; the tables hold them.
    static auto* tables = new std::vector<std::unique_ptr<Steps>>();
    const Steps* cur = steps_.load(std::memory_order_relaxed);
    Steps* st = tables->empty() ? nullptr : tables->back().get();
    auto place = [](Steps& into, const Transition* step) {
        uint64_t i = step->from->stepHash(step->key, step->type, step->width) & into.mask;
        while (into.slots[i].load(std::memory_order_relaxed)) i = (i + 1) & into.mask;
        into.slots[i].store(step, std::memory_order_release);
        ++into.used;
    };
    if (!cur || (cur->used + 1) * 2 > cur->mask + 1) {
        auto grown = std::make_unique<Steps>();
        const size_t cap = cur ? (cur->mask + 1) * 2 : 1024;
        grown->slots.reset(new std::atomic<const Transition*>[cap]);
        for (size_t i = 0; i < cap; ++i) grown->slots[i].store(nullptr, std::memory_order_relaxed);
        grown->mask = cap - 1;
        if (cur) {
            for (size_t i = 0; i <= cur->mask; ++i) {
                if (const Transition* old = cur->slots[i].load(std::memory_order_relaxed)) {
                    place(*grown, old);
                }
            }
        }
        place(*grown, t);
        st = grown.get();
        tables->push_back(std::move(grown));
        steps_.store(st, std::memory_order_release);
    } else {
        place(*st, t);
    }
    return t->next;
}

const StructLayout::Index& StructLayout::buildIndex() const {
    std::lock_guard<std::mutex> lock(treeMutex());
    if (const Index* ix = index_.load(std::memory_order_acquire)) return *ix;

    auto ix = std::make_unique<Index>();
    ix->fields.resize(static_cast<size_t>(count_));
    size_t i = static_cast<size_t>(count_);
    for (const StructLayout* p = this; p->count_ > 0; p = p->parent_) {
        ix->fields[--i] = p->last_;
        ix->fields[i].end = ix->fields[i].position + ix->fields[i].width;
        ix->fields[i].layout = this;
    }
    for (size_t f = 0; f < ix->fields.size(); ++f) {
        if (!isHeadName(ix->fields[f].name)) ix->body.push_back(static_cast<int>(f));
    }
    std::vector<Entry> entries(ix->fields.size());
    std::vector<uint64_t> hashes(ix->fields.size());
    for (size_t f = 0; f < ix->fields.size(); ++f) {
        const Field& field = ix->fields[f];
        entries[f].key = keyOf(field.name, hashes[f]);
        entries[f].ref = field;
        entries[f].name = field.name;
    }
    // A table where no two names meet: the smallest power of two from twice the names up to
    // 32 times (from 256 and at most 1,024 slots of 64 bytes), with the window of hash bits that
    // keeps them apart. Such a table is found for every layout of the game (45 fields at most);
    // the rest probe a table of twice their names.
    constexpr int kEntryBits = std::countr_zero(sizeof(Entry));
    static_assert(sizeof(Entry) == size_t{1} << kEntryBits);
    size_t cap = 4;
    while (cap < ix->fields.size() * 2) cap *= 2;
    const size_t most = std::min<size_t>(std::max<size_t>(cap * 32, 256), 1024);
    std::vector<uint32_t> seen;
    int window = 64;
    for (size_t c = cap; c <= most && !ix->oneSlotEach; c *= 2) {
        const int bits = std::countr_zero(c);
        seen.assign(c, 0);
        // Windows from bit kEntryBits on, so that the offset in bytes is a shift and a mask.
        for (int shift = kEntryBits; shift + bits <= 64; ++shift) {
            const uint32_t round = static_cast<uint32_t>(shift + 1);
            bool apart = true;
            for (uint64_t h : hashes) {
                uint32_t& s = seen[(h >> shift) & (c - 1)];
                if (s == round) {
                    apart = false;
                    break;
                }
                s = round;
            }
            if (apart) {
                cap = c;
                window = shift;
                ix->oneSlotEach = true;
                break;
            }
        }
    }
    // Probing takes the top bits, the best mixed.
    if (!ix->oneSlotEach) window = 64 - std::countr_zero(cap);
    ix->shift = window - kEntryBits;
    ix->mask = (cap - 1) << kEntryBits;
    // Empty slots keep the default entry: no layout, and a key no name has (b above any
    // length up to 15, with the top bit of a long name's set and an empty name to compare).
    ix->slots.assign(cap, Entry{Key{0, ~uint64_t{0}, ~uint64_t{0}}, FieldRef{}, {}});
    for (size_t f = 0; f < ix->fields.size(); ++f) {
        uint64_t s = (hashes[f] >> window) & (cap - 1);
        while (ix->slots[s].ref.layout) s = (s + 1) & (cap - 1);
        ix->slots[s] = entries[f];
    }
    static uint32_t serials = 0;
    if (serials < kLastSerial) ix->serial = ++serials;
    ownedIndex_ = std::move(ix);
    index_.store(ownedIndex_.get(), std::memory_order_release);
    return *ownedIndex_;
}

const StructLayout::FieldRef* StructLayout::findProbing(const Index& ix, std::string_view name) {
    uint64_t h;
    const Key k = keyOf(name, h);
    const uint64_t last = ix.mask >> std::countr_zero(sizeof(Entry));
    for (uint64_t i = (h >> ix.shift >> std::countr_zero(sizeof(Entry))) & last;;
         i = (i + 1) & last) {
        const Entry& e = ix.slots[i];
        if (!e.ref.layout) return nullptr;
        if (e.key.a == k.a && e.key.b == k.b && (k.n < kSpelt || e.name == name)) {
            return &e.ref;
        }
    }
}

}  // namespace network

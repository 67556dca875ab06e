#include "network/StructLayout.h"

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
    : parent_(parent),
      last_{{type, parent->size_, width, parent->size_ + width, nullptr}, std::string(name)},
      count_(parent->count_ + 1),
      bodyCount_(parent->bodyCount_ + (isHeadName(name) ? 0 : 1)),
      size_(parent->size_ + width),
      sizePosition_(name == "_size" ? parent->size_ : parent->sizePosition_) {}

bool StructLayout::declares(std::string_view name) const {
    for (const StructLayout* p = this; p->count_ > 0; p = p->parent_) {
        if (p->last_.name == name) return true;
    }
    return false;
}

const StructLayout* StructLayout::withField(std::string_view name, int type, int width) const {
    const Key k = keyOf(name);
    std::lock_guard<std::mutex> lock(treeMutex());
    for (const Transition& t : transitions_) {
        if (t.key.a == k.a && t.key.b == k.b && t.type == type && t.width == width &&
            t.name == name) {
            return t.next;
        }
    }
    // First time anyone takes this step: a name already declared leads back here.
    Transition t{std::string(name), k, type, width, this, nullptr};
    if (!declares(name)) {
        t.owned.reset(new StructLayout(this, name, type, width));
        t.next = t.owned.get();
    }
    transitions_.push_back(std::move(t));
    return transitions_.back().next;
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
    size_t cap = 4;
    while (cap < ix->fields.size() * 2) cap *= 2;
    ix->slots.resize(cap);
    ix->mask = cap - 1;
    for (size_t f = 0; f < ix->fields.size(); ++f) {
        const Field& field = ix->fields[f];
        const Key k = keyOf(field.name);
        uint64_t s = hashKey(k) & ix->mask;
        while (ix->slots[s].field >= 0) s = (s + 1) & ix->mask;
        ix->slots[s] = Slot{k, static_cast<int32_t>(f), field};
    }
    ownedIndex_ = std::move(ix);
    index_.store(ownedIndex_.get(), std::memory_order_release);
    return *ownedIndex_;
}

}  // namespace network

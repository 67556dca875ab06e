#include "rt/DynamicObject.h"

#include "rt/ValueRelease.h"

#include <atomic>
#include <cstring>

namespace rt {

DynamicObject::DynamicObject(std::initializer_list<std::pair<std::string, Value>> members) {
    for (const auto& [k, v] : members) set(k, v);
}

DynamicObject::DynamicObject(const DynamicObject& other) : Object(other) { *this = other; }

uint64_t DynamicObject::nextSerial() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

DynamicObject::~DynamicObject() {
    // Nested arrays and objects are released in a loop, not by recursion (see ValueRelease.h).
    for (Entry& e : entries_) detail::releaseValue(e.value);
}

DynamicObject& DynamicObject::operator=(const DynamicObject& other) {
    if (this == &other) return *this;
    clear();
    other.forEach([this](const std::string& k, const Value& v) { set(k, v); });
    return *this;
}

DynamicObject::Layout::Layout(const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (index_.try_emplace(n, keys_.size()).second) keys_.push_back(n);
}

void DynamicObject::leaveLayout() {
    if (!layout_) return;
    layout_.reset();
    if (entries_.size() > kIndexFrom) rebuildIndex();
}

size_t DynamicObject::indexOf(std::string_view key) const {
    if (layout_) {
        auto it = layout_->index_.find(key);
        return it == layout_->index_.end() || it->second >= entries_.size() ? npos : it->second;
    }
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? npos : it->second;
    }
    // Small objects: a linear search that looks at the length and first byte before the rest.
    const size_t n = key.size();
    const char first = n ? key[0] : '\0';
    for (size_t i = 0; i < entries_.size(); ++i) {
        const std::string& k = entries_[i].key;
        if (k.size() != n || !entries_[i].live) continue;
        if (n == 0 || (k[0] == first && std::memcmp(k.data(), key.data(), n) == 0)) return i;
    }
    return npos;
}

Value DynamicObject::get(std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : Value();
}

const Value* DynamicObject::find(std::string_view key) const {
    size_t i = indexOf(key);
    return i == npos ? nullptr : &entries_[i].value;
}

void DynamicObject::set(std::string_view key, Value v) {
    ++changes_;
    size_t i = indexOf(key);
    if (i != npos) {
        entries_[i].value = std::move(v);
        return;
    }
    if (layout_) {
        const size_t next = entries_.size();
        if (next < layout_->keys_.size() && layout_->keys_[next] == key) {
            entries_.push_back(Entry{layout_->keys_[next], std::move(v), true});
            ++live_;
            return;
        }
        leaveLayout();
    }
    entries_.push_back(Entry{std::string(key), std::move(v), true});
    ++live_;
    if (!index_.empty()) index_.emplace(entries_.back().key, entries_.size() - 1);
    else if (entries_.size() > kIndexFrom) rebuildIndex();
}

bool DynamicObject::remove(std::string_view key) {
    size_t i = indexOf(key);
    if (i == npos) return false;
    ++changes_;
    leaveLayout();
    Entry& e = entries_[i];
    if (!index_.empty()) index_.erase(index_.find(std::string_view(e.key)));
    e.live = false;
    e.value = Value();
    --live_;
    // Dead slots are dropped once they outnumber the live ones (not during a walk, whose
    // positions must stay put).
    if (walking_ == 0 && entries_.size() - live_ > live_) compact();
    return true;
}

void DynamicObject::clear() {
    ++changes_;
    layout_.reset();
    if (walking_ > 0) {
        for (auto& e : entries_) {
            e.live = false;
            e.value = Value();
        }
    } else {
        entries_.clear();
    }
    index_.clear();
    live_ = 0;
}

std::vector<std::string> DynamicObject::keys() const {
    std::vector<std::string> out;
    out.reserve(live_);
    for (const auto& e : entries_)
        if (e.live) out.push_back(e.key);
    return out;
}

void DynamicObject::compact() {
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
        if (!entries_[r].live) continue;
        if (w != r) entries_[w] = std::move(entries_[r]);
        ++w;
    }
    entries_.resize(w);
    if (entries_.size() > kIndexFrom) rebuildIndex();
    else index_.clear();
}

void DynamicObject::rebuildIndex() {
    index_.clear();
    index_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].live) index_.emplace(entries_[i].key, i);
}

}  // namespace rt

// A map from names to values in the order of first insertion: setting a name again replaces its
// value in place. The class tables (methods, fields) and the class registry use it, so every
// enumeration of them is deterministic. Its version lets a caller keep what it looked up until
// the map changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ascript::parser {

// What a look-up with a hint found last: in which map, at which of its versions, and where.
struct TableHint {
    const void* table = nullptr;
    uint64_t version = 0;
    const void* found = nullptr;
};

template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) : entries_(other.entries_), index_(other.index_) {}
    OrderedMap& operator=(const OrderedMap& other) {
        entries_ = other.entries_;
        index_ = other.index_;
        version_ = nextVersion();
        return *this;
    }

    // The value under key, or null.
    const V* find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // The same, answered from the hint while the map is the one the hint last looked in and has
    // not changed since (a key must always come with the same hint).
    const V* find(std::string_view key, TableHint& hint) const {
        if (hint.table == this && hint.version == version_) return static_cast<const V*>(hint.found);
        const V* found = find(key);
        hint = TableHint{this, version_, found};
        return found;
    }
    bool has(std::string_view key) const { return index_.find(key) != index_.end(); }
    void set(std::string_view key, V value) {
        version_ = nextVersion();
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        entries_.emplace_back(std::string(key), std::move(value));
        index_.emplace(entries_.back().first, entries_.size() - 1);
    }
    // Removes the entry under key (the later entries keep their order); false when absent.
    bool erase(std::string_view key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        version_ = nextVersion();
        const size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : index_)
            if (i > at) --i;
        return true;
    }
    void clear() {
        version_ = nextVersion();
        index_.clear();
        entries_.clear();
    }
    // Changes with every change of the map, and differs between all maps ever made.
    uint64_t version() const { return version_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Entries in insertion order.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    static uint64_t nextVersion() {
        static uint64_t last = 0;
        return ++last;
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
    uint64_t version_ = nextVersion();
};

}  // namespace ascript::parser

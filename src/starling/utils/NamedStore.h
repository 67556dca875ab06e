// A map from names to values that keeps the order in which names were first stored: storing
// again under a present name keeps its place, a name removed and stored again goes last. The
// asset manager's stores and registers use it, so every walk over them is deterministic.
//
// Look-ups take string_view without making a text. Do not change the store while walking it
// with begin()/end(); walk a names() snapshot instead.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace starling::utils {

template <class T>
class NamedStore {
public:
    using Entry = std::pair<const std::string, T>;
    using const_iterator = typename std::list<Entry>::const_iterator;
    using iterator = typename std::list<Entry>::iterator;

    NamedStore() = default;
    NamedStore(const NamedStore&) = delete;
    NamedStore& operator=(const NamedStore&) = delete;
    NamedStore(NamedStore&& o) noexcept { swap(o); }
    NamedStore& operator=(NamedStore&& o) noexcept {
        NamedStore t(std::move(o));
        swap(t);
        return *this;
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool contains(std::string_view name) const { return index_.count(name) != 0; }

    // The stored value, or null.
    T* find(std::string_view name) {
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const T* find(std::string_view name) const {
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : &it->second->second;
    }

    // Stores value under name (a present name keeps its place) and answers the stored slot.
    T& put(std::string_view name, T value) {
        if (T* v = find(name)) {
            *v = std::move(value);
            return *v;
        }
        entries_.emplace_back(std::string(name), std::move(value));
        auto last = std::prev(entries_.end());
        index_.emplace(std::string_view(last->first), last);
        return last->second;
    }
    // Removes the entry; answers whether there was one.
    bool erase(std::string_view name) {
        auto it = index_.find(name);
        if (it == index_.end()) return false;
        auto entry = it->second;
        index_.erase(it);
        entries_.erase(entry);
        return true;
    }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    // The names in order, as a copy that stays valid while the store changes.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        out.reserve(entries_.size());
        for (const Entry& e : entries_) out.push_back(e.first);
        return out;
    }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

    void swap(NamedStore& o) noexcept {
        entries_.swap(o.entries_);
        index_.swap(o.index_);
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::list<Entry> entries_;
    // Keys view the names held by the list nodes, which never move.
    std::unordered_map<std::string_view, iterator, Hash, std::equal_to<>> index_;
};

}  // namespace starling::utils

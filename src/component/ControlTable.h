// The controls of a dialog by id, ascending, one per id: a sorted vector with the map operations
// its callers use. put() appends, so a layout's controls go in in build order at the cost of a
// push each; the table is sorted once, when it is next read (the last put for an id wins, as an
// assignment would in a map). A replaced entry is let go then, not at the put.
// Iterators and references last until the next put or insertion, as with a vector.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace component {

class K3Component;

class ControlTable {
public:
    using key_type = int;
    using mapped_type = std::shared_ptr<K3Component>;
    using value_type = std::pair<int, mapped_type>;
    using Storage = std::vector<value_type>;
    using iterator = Storage::iterator;
    using const_iterator = Storage::const_iterator;

    ControlTable() = default;
    ControlTable(const ControlTable& other) : items_((other.settle(), other.items_)) {}
    ControlTable(ControlTable&& other) noexcept
        : items_(std::move(other.items_)), sorted_(std::exchange(other.sorted_, true)) {
        other.items_.clear();
    }
    ControlTable& operator=(const ControlTable& other) {
        if (this != &other) {
            other.settle();
            items_ = other.items_;
            sorted_ = true;
        }
        return *this;
    }
    ControlTable& operator=(ControlTable&& other) noexcept {
        if (this != &other) {
            items_ = std::move(other.items_);
            sorted_ = std::exchange(other.sorted_, true);
            other.items_.clear();
        }
        return *this;
    }

    // Records c under id (the last for an id wins).
    void put(int id, mapped_type c) {
        if (sorted_ && !items_.empty() && id <= items_.back().first) {
            if (id == items_.back().first) {
                items_.back().second = std::move(c);
                return;
            }
            sorted_ = false;
        }
        items_.emplace_back(id, std::move(c));
    }
    // The entry of id, made empty when missing.
    mapped_type& operator[](int id) {
        settle();
        auto it = lowerBound(id);
        if (it == items_.end() || it->first != id) it = items_.emplace(it, id, nullptr);
        return it->second;
    }

    iterator find(int id) {
        settle();
        auto it = lowerBound(id);
        return it != items_.end() && it->first == id ? it : items_.end();
    }
    const_iterator find(int id) const {
        settle();
        auto it = std::lower_bound(items_.cbegin(), items_.cend(), id,
                                   [](const value_type& e, int key) { return e.first < key; });
        return it != items_.cend() && it->first == id ? it : items_.cend();
    }
    size_t count(int id) const { return find(id) != end() ? 1 : 0; }
    size_t erase(int id) {
        auto it = find(id);
        if (it == items_.end()) return 0;
        items_.erase(it);
        return 1;
    }

    iterator begin() {
        settle();
        return items_.begin();
    }
    iterator end() {
        settle();
        return items_.end();
    }
    const_iterator begin() const {
        settle();
        return items_.cbegin();
    }
    const_iterator end() const {
        settle();
        return items_.cend();
    }
    size_t size() const {
        settle();
        return items_.size();
    }
    bool empty() const { return items_.empty(); }
    void clear() {
        items_.clear();
        sorted_ = true;
    }
    void reserve(size_t n) { items_.reserve(n); }

    // Lets every entry go, the highest id first (the order a map's destruction takes).
    void releaseDescending() {
        settle();
        while (!items_.empty()) items_.pop_back();
    }

private:
    iterator lowerBound(int id) {
        return std::lower_bound(items_.begin(), items_.end(), id,
                                [](const value_type& e, int key) { return e.first < key; });
    }
    // Sorts by id, keeping for each id its last put.
    void settle() const {
        if (sorted_) return;
        std::stable_sort(items_.begin(), items_.end(),
                         [](const value_type& a, const value_type& b) { return a.first < b.first; });
        auto out = items_.begin();
        for (auto it = items_.begin(); it != items_.end();) {
            auto next = it + 1;
            while (next != items_.end() && next->first == it->first) it = next++;
            if (out != it) *out = std::move(*it);
            ++out;
            it = next;
        }
        items_.erase(out, items_.end());
        sorted_ = true;
    }

    mutable Storage items_;
    mutable bool sorted_ = true;
};

}  // namespace component

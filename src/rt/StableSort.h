// rt::stableSort: the one sort used with comparators written by game code. It is a bottom-up
// merge sort over a permutation, so it
//  - is stable (equal elements keep their order),
//  - ends after O(n log n) comparisons whatever the comparator answers (one that never returns
//    0, or contradicts itself, only gives some permutation),
//  - never reads out of bounds, and leaves the vector unchanged when the comparator throws.
// The comparator answers a number (negative: a before b, positive: b before a, 0 or NaN: keep
// the order), like the runtime's sort functions, or a bool meaning "a is less than b".
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

namespace detail {

// True when the comparator places b strictly before a.
template <class Cmp, class T>
bool sortsBefore(Cmp& cmp, const T& b, const T& a) {
    using R = std::invoke_result_t<Cmp&, const T&, const T&>;
    if constexpr (std::is_same_v<std::remove_cvref_t<R>, bool>) {
        return cmp(b, a);
    } else {
        auto r = cmp(a, b);
        return r > 0;  // NaN compares false: keeps the order
    }
}

}  // namespace detail

// The sorted order of items as a permutation: result[k] is the index of the k-th item.
template <class T, class Cmp>
std::vector<size_t> stableSortOrder(const std::vector<T>& items, Cmp cmp) {
    const size_t n = items.size();
    std::vector<size_t> a(n), b(n);
    for (size_t i = 0; i < n; ++i) a[i] = i;
    // Short runs by insertion: each element moves left only while the comparator says so, at
    // most to the run's start, so the loop ends for any answers.
    constexpr size_t kRun = 8;
    for (size_t start = 0; start < n; start += kRun) {
        size_t end = start + kRun < n ? start + kRun : n;
        for (size_t i = start + 1; i < end; ++i) {
            size_t v = a[i];
            size_t j = i;
            while (j > start && detail::sortsBefore(cmp, items[v], items[a[j - 1]])) {
                a[j] = a[j - 1];
                --j;
            }
            a[j] = v;
        }
    }
    for (size_t width = kRun; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            size_t mid = lo + width < n ? lo + width : n;
            size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                // Take from the right only when it sorts strictly before: stable.
                if (detail::sortsBefore(cmp, items[a[j]], items[a[i]])) b[k++] = a[j++];
                else b[k++] = a[i++];
            }
            while (i < mid) b[k++] = a[i++];
            while (j < hi) b[k++] = a[j++];
        }
        a.swap(b);
    }
    return a;
}

// Sorts items in place, stably, with a comparator that may be inconsistent.
template <class T, class Cmp>
void stableSort(std::vector<T>& items, Cmp cmp) {
    if (items.size() < 2) return;
    std::vector<size_t> order = stableSortOrder(items, std::move(cmp));
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t i : order) sorted.push_back(std::move(items[i]));
    items.swap(sorted);
}

}  // namespace rt

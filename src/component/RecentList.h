// The last few values of a list that only records what happened (redraws asked of a window that
// does not draw them yet, offers to a prompt): appended in order, oldest dropped past the cap.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace component {

template <class T>
void keepRecent(std::vector<T>& list, T value, std::size_t cap = 64) {
    if (list.size() >= cap) list.erase(list.begin());
    list.push_back(std::move(value));
}

}  // namespace component

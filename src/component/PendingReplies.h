// Answers a window holds until it can show them: answers that come before its layout is built
// (K3Dialog::whenLaidOut), or before the page they are for exists. Each answer is held under a
// key by one of two rules:
//
//   Keep::Last  the latest answer of its key replaces the one held before, and goes last in order
//   Keep::All   every answer is held, in arrival order
//
// replay hands them on oldest first and empties the holder: each answer leaves the holder before
// it is handed on, so one held again meanwhile is handed on in the same replay, and clearing the
// holder from inside a replay stops it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>

#include "rt/Error.h"

namespace component {

enum class Keep { Last, All };

template <class T>
class PendingReplies {
public:
    void hold(T value, Keep keep = Keep::Last, int key = 0) {
        if (keep == Keep::Last) std::erase_if(held_, [key](const Entry& e) { return e.key == key; });
        held_.push_back(Entry{key, std::move(value)});
    }

    template <class Apply>
    void replay(Apply&& apply) {
        while (!held_.empty()) {
            T next = std::move(held_.front().value);
            held_.pop_front();
            apply(next);
        }
    }

    void clear() { held_.clear(); }
    bool empty() const { return held_.empty(); }
    std::size_t size() const { return held_.size(); }
    // The oldest answer held; the range error when none is.
    const T& front() const {
        if (held_.empty()) rt::throwIndexOutOfBounds();
        return held_.front().value;
    }

private:
    struct Entry {
        int key;
        T value;
    };
    std::deque<Entry> held_;
};

}  // namespace component

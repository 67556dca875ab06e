// The session's cache of the treasure lottery and its points exchange. Only the cache's slot and
// its release are here so far; its records join with the lottery windows.
#pragma once

#include <memory>

namespace ui::treasure {

class treasureData {
public:
    // The cache, or none before the lottery was first opened.
    static inline std::shared_ptr<treasureData> _self;
    // Forgets the cached records; the cache itself goes, the next window makes a new one.
    void disposedata() {
        if (_self.get() == this) _self.reset();
    }
};

}  // namespace ui::treasure

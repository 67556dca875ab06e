// The launcher's busy notice: the game's waiting box (a dark rounded square of 200 x 200 with a
// four-frame spinner centred on (100, 100)) with its line of text centred on (100, 50) instead.
// Main thread only.
#pragma once

#include <string>

// The game's waiting box, in the folder above.
#include "../nativeAnimation.h"

namespace launcher {

class nativeAnimation : public ::nativeAnimation {
public:
    // Shows the text centred on (100, 50) and starts the spinner (running on when it runs).
    void setMessage(const std::string& str);
};

}  // namespace launcher

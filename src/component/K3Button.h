// A button of the game's widget library. Only what the session layer uses so far is here: the
// enabled state that decides whether touches reach the button. The widget library completes it.
#pragma once

#include <string>

#include "rt/EventDispatcher.h"

namespace component {

class K3Button : public rt::EventDispatcher {
public:
    explicit K3Button(int id = 0) : id_(id) {}

    int id() const { return id_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool b) { enabled_ = b; }

private:
    int id_;
    bool enabled_ = true;
};

}  // namespace component

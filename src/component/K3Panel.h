// A panel of a dialog: a display container with a numeric id. Only what the main screen's
// latency display and buff list need so far is here (visibility and children); backgrounds,
// fading and layout join with the widget library.
#pragma once

#include <string>

#include "starling/display/Sprite.h"

namespace component {

class K3Panel : public starling::display::Sprite {
public:
    explicit K3Panel(int id = 0) : id_(id) {}

    int id() const { return id_; }
    bool isVisible() const { return visible(); }

private:
    int id_;
};

}  // namespace component

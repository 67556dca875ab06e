// A plain container.
#pragma once

#include "rt/Value.h"
#include "starling/display/DisplayObjectContainer.h"

namespace starling::display {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;
    // Free data of the code that made the sprite.
    rt::Value data;
};

}  // namespace starling::display

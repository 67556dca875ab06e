// One gate mark of the mini-map, from one piece of a door list: name, "#", x, "#", y.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/Object.h"

namespace ui::minimap {

class stMinimapDoor : public rt::Object {
public:
    // Missing parts give an empty name or 0.
    explicit stMinimapDoor(std::string_view text);

    std::string name;
    int32_t x = 0;
    int32_t y = 0;
};

}  // namespace ui::minimap

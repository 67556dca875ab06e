// One marker of the mini-map (a monster or NPC place), from a row of the marker table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/DynamicObject.h"
#include "rt/Object.h"

namespace ui::minimap {

class stMinimapGen : public rt::Object {
public:
    explicit stMinimapGen(const std::shared_ptr<rt::DynamicObject>& row);

    int32_t monid = 0;
    int32_t mapid = 0;
    int32_t mapx = 0;
    int32_t mapy = 0;
    std::string showname;
};

}  // namespace ui::minimap

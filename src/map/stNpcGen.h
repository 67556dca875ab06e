// One NPC placement on a map.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/DynamicObject.h"
#include "rt/Object.h"

namespace map {

class stNpcGen : public rt::Object {
public:
    // Reads the placement from a row of the NPC placement table; a null row gives an empty one.
    explicit stNpcGen(const std::shared_ptr<rt::DynamicObject>& row);

    int32_t npcid = 0;
    int32_t mapid = 0;
    int32_t mapx = 0;
    int32_t mapy = 0;
    int32_t npcfaceid = 0;
    std::string npcname;
    // Not 0: the placement is deleted and not used.
    int32_t boDel = 0;
};

}  // namespace map

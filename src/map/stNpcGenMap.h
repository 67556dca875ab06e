// The NPC placements of one map, in table order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "map/stNpcGen.h"
#include "rt/Object.h"

namespace map {

class stNpcGenMap : public rt::Object {
public:
    stNpcGenMap() = default;

    std::vector<std::shared_ptr<stNpcGen>> m_Npcs;
    int32_t m_Mapid = 0;
};

}  // namespace map

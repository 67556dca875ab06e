// The mini-map markers of one map, in table order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rt/Object.h"
#include "ui/minimap/stMinimapGen.h"

namespace ui::minimap {

class stMinimapGenMap : public rt::Object {
public:
    stMinimapGenMap() = default;

    std::vector<std::shared_ptr<stMinimapGen>> m_Npcs;
    int32_t m_Mapid = 0;
};

}  // namespace ui::minimap

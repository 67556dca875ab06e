// The gate marks of one map's mini-map, in the order of its door list.
#pragma once

#include <memory>
#include <vector>

#include "rt/Object.h"
#include "ui/minimap/stMinimapDoor.h"

namespace ui::minimap {

class stmapDoorMap : public rt::Object {
public:
    stmapDoorMap() = default;

    // Removes every mark.
    void clear() { m_MapDoor.clear(); }

    std::vector<std::shared_ptr<stMinimapDoor>> m_MapDoor;
};

}  // namespace ui::minimap

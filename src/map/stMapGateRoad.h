// The route of map gates the player follows to a cell of another map: the gates in walking
// order, and the final map and cell.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "map/stMapGate.h"
#include "rt/Object.h"

namespace map {

class stMapGateRoad : public rt::Object {
public:
    using GateList = std::vector<std::shared_ptr<stMapGate>>;

    stMapGateRoad() = default;

    int32_t nDestMap = 0;
    int32_t nDestX = 0;
    int32_t nDestY = 0;
    // The gates still ahead (the first one may be the gate just walked through).
    GateList mapgatelist;
};

}  // namespace map

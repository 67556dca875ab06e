// One map gate: where it stands (source map and cell) and where it leads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/DynamicObject.h"
#include "rt/Object.h"

namespace map {

class stMapGate : public rt::Object {
public:
    // Reads the gate from a row of the gate table; a null row gives an empty gate.
    explicit stMapGate(const std::shared_ptr<rt::DynamicObject>& row);

    int32_t id = 0;
    int32_t srcmapid = 0;
    int32_t sx = 0;
    int32_t sy = 0;
    int32_t dstmapid = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    std::string srcname;
    std::string dstname;
    // Whether the mini-map shows the gate.
    bool boshow = false;
};

}  // namespace map

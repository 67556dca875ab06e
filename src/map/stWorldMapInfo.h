// One entry of the world map: a map id, its map file and name.
#pragma once

#include <cstdint>
#include <string>

#include "rt/Forward.h"
#include "rt/Object.h"

namespace map {

class stWorldMapInfo : public rt::Object {
public:
    // Reads the entry from one converted "map" element (its attributes as text members); any
    // other value gives an empty entry.
    explicit stWorldMapInfo(const rt::Value& entry);

    int32_t nID = 0;
    int32_t nFildId = 0;
    std::string sName;
    int32_t crosspeople = 0;
};

}  // namespace map

// One skill at one level, from a row of the skill table. The row itself is kept for the
// columns the skill code reads.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/DynamicObject.h"
#include "rt/Object.h"

namespace magicsystem {

class stMagicBase : public rt::Object {
public:
    explicit stMagicBase(const std::shared_ptr<rt::DynamicObject>& row);

    int32_t skillid = 0;
    int32_t skilllvl = 0;
    std::shared_ptr<rt::DynamicObject> m_row;
};

}  // namespace magicsystem

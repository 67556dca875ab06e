// The description of a skill, from a row of the skill description table. The row itself is
// kept for the columns the skill panels read.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/DynamicObject.h"
#include "rt/Object.h"

namespace magicsystem {

class stMagicDescription : public rt::Object {
public:
    explicit stMagicDescription(const std::shared_ptr<rt::DynamicObject>& row);

    int32_t skillid = 0;
    std::shared_ptr<rt::DynamicObject> m_row;
};

}  // namespace magicsystem

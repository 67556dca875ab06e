// One buff at one level, from a row of the buff table. The row itself is kept for the columns
// the buff display reads.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/DynamicObject.h"
#include "rt/Object.h"

namespace magicsystem {

class stBuffInfoData : public rt::Object {
public:
    explicit stBuffInfoData(const std::shared_ptr<rt::DynamicObject>& row);

    int32_t buffid = 0;
    int32_t bufflevel = 0;
    std::shared_ptr<rt::DynamicObject> m_row;
};

}  // namespace magicsystem

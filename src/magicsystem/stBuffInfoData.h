// One buff at one level, from a row of the buff table: its name, tips, icon and type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/DynamicObject.h"
#include "rt/Object.h"

namespace magicsystem {

class stBuffInfoData : public rt::Object {
public:
    explicit stBuffInfoData(const std::shared_ptr<rt::DynamicObject>& row = nullptr);

    int32_t buffid = 0;
    int32_t bufflevel = 0;
    std::string buffname;
    std::string bufftips;
    int32_t bufficon = 0;
    int32_t bufftype = 0;
};

}  // namespace magicsystem

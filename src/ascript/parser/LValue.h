// The target of an assignment or increment: the object that holds the property, or the running
// method's variables (local), and the property's name. Without a target (hasKey false) the
// object is null. An element of an array named by a number is kept as its index (element), the
// key left empty: the number's text would name that element.
#pragma once

#include <cstdint>
#include <string>

#include "rt/Value.h"

namespace ascript::parser {

struct LValue {
    rt::Value scope = rt::Value::null();
    bool hasKey = false;
    bool local = false;
    bool element = false;
    uint32_t index = 0;
    std::string key;

    void clear() {
        scope = rt::Value::null();
        hasKey = false;
        local = false;
        element = false;
        index = 0;
        key.clear();
    }
};

}  // namespace ascript::parser

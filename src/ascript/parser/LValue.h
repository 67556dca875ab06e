// The target of an assignment or increment: the object that holds the property, or the running
// method's variables (local), and the property's name. Without a target (hasKey false) the
// object is null.
#pragma once

#include <string>

#include "rt/Value.h"

namespace ascript::parser {

struct LValue {
    rt::Value scope = rt::Value::null();
    bool hasKey = false;
    bool local = false;
    std::string key;

    void clear() {
        scope = rt::Value::null();
        hasKey = false;
        local = false;
        key.clear();
    }
};

}  // namespace ascript::parser

// The target of an assignment or increment: the object that holds the property, and its name.
// Both are null when no target was found.
#pragma once

#include <string>

#include "rt/Value.h"

namespace ascript::parser {

struct LValue {
    rt::Value scope = rt::Value::null();
    bool hasKey = false;
    std::string key;

    void clear() {
        scope = rt::Value::null();
        hasKey = false;
        key.clear();
    }
};

}  // namespace ascript::parser

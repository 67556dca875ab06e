// The current strengthen property of one equipment sub-type: its part, level and property text.
#pragma once

#include <string>

#include "rt/Object.h"

namespace ui::strengthensystem {

class strengthenproperty : public rt::Object {
public:
    void setValue(int p, int lv, std::string text) {
        part = p;
        level = lv;
        prop = std::move(text);
    }

    int part = 0;
    int level = 0;
    std::string prop;
};

}  // namespace ui::strengthensystem

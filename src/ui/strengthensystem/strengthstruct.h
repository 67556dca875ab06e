// The strengthen level of one body part.
#pragma once

#include "rt/Object.h"

namespace ui::strengthensystem {

class strengthstruct : public rt::Object {
public:
    strengthstruct(int index, int level) : Index(index), Strengthlevel(level) {}
    void setLevel(int level) { Strengthlevel = level; }

    int Index = 0;
    int Strengthlevel = 0;
};

}  // namespace ui::strengthensystem

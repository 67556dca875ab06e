// The property text the server reports for a strengthened equipment slot, with its level and
// part. It translates the client's property numbers (the item detail numbering 1 to 22) into the
// server's property ids.
#pragma once

#include <string>
#include <string_view>

#include "rt/Object.h"

namespace ui::strengthensystem {

class strengthenproperty : public rt::Object {
public:
    void setValue(int part_, int level_, const std::string& prop_) {
        part = part_;
        level = level_;
        prop = prop_;
    }
    // The server id of a client number: 1 to 5 the ranged kinds (3, 5, .. 11 for "max", one
    // more for any other kind text), 6 to 22 single values, any other number 0.
    static int clienttolua(int number, std::string_view kind);
    // The value of clienttolua(number, kind) in prop, 0 when none.
    int arrtoValue(int number, std::string_view kind) const;

    int level = 0;
    int part = 0;
    std::string prop;
};

}  // namespace ui::strengthensystem

// The copy rules of the spell and buff records beyond TableCell's: a cell's truth value, a cell
// as a number and a cell that holds 0.
#pragma once

#include <string_view>

#include "rt/Forward.h"

namespace magicsystem {

class RowCopy {
public:
    RowCopy() = delete;
    // False for a missing or empty cell and for a cell whose number is 0; true otherwise.
    static bool truth(const rt::DynamicObject& row, std::string_view col);
    // The cell as a number ("" is 0); not a number when it is missing.
    static double number(const rt::DynamicObject& row, std::string_view col);
    // Whether the cell is present and its number is 0.
    static bool isZero(const rt::DynamicObject& row, std::string_view col);
};

}  // namespace magicsystem

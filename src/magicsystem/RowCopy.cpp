/*
 * Reads one cell of a table row and judges it by its number, keeping a missing cell apart from an
 * empty one.
 */
#include "magicsystem/RowCopy.h"

#include <limits>

#include "rt/DynamicObject.h"
#include "rt/Value.h"

namespace magicsystem {

bool RowCopy::truth(const rt::DynamicObject& row, std::string_view col) {
    const rt::Value v = row.get(col);
    if (v.isNullish()) return false;
    if (v.isString() && v.asString().empty()) return false;
    const double d = v.toNumber();
    // Only NaN differs from itself, so a cell whose number is NaN counts as true here.
    return d == d ? d != 0 : true;
}

double RowCopy::number(const rt::DynamicObject& row, std::string_view col) {
    const rt::Value v = row.get(col);
    return v.isNullish() ? std::numeric_limits<double>::quiet_NaN() : v.toNumber();
}

bool RowCopy::isZero(const rt::DynamicObject& row, std::string_view col) {
    const rt::Value v = row.get(col);
    return !v.isNullish() && v.toNumber() == 0.0;
}

}  // namespace magicsystem

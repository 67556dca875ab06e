/*
 * Declares the three byte fields in record order; the static FieldRun is shared by all instances.
 */
#include "StructDefines/stItemLocation.h"

namespace StructDefines {

stItemLocation::stItemLocation() {
    static FieldRun fields;
    declareOnce(fields, [](StructBase& s) {
        s.AddProperty("btLocation", TYPE_CHAR);
        s.AddProperty("btTableID", TYPE_CHAR);
        s.AddProperty("btIndex", TYPE_CHAR);
    });
}

}  // namespace StructDefines

/*
 * Lays out the 10 bytes: map id at offset 0, then the three 2-byte coordinates at 4, 6 and 8.
 */
#include "StructDefines/stCretLocation.h"

namespace StructDefines {

stCretLocation::stCretLocation() {
    static FieldRun fields;
    declareOnce(fields, [](StructBase& s) {
        s.AddProperty("mapid", TYPE_INT);
        s.AddProperty("ncurx", TYPE_WORD);
        s.AddProperty("ncury", TYPE_WORD);
        s.AddProperty("ncurz", TYPE_WORD);
    });
}

}  // namespace StructDefines

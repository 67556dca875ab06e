/*
 * Lays out the kind byte at offset 0 and the 4-byte type id at offset 1.
 */
#include "StructDefines/NewFeatureCretType.h"

namespace StructDefines {

NewFeatureCretType::NewFeatureCretType() {
    static FieldRun fields;
    declareOnce(fields, [](StructBase& s) {
        s.AddProperty("btCretType", TYPE_BYTE);
        s.AddProperty("dwCretTypeId", TYPE_INT);
    });
}

}  // namespace StructDefines

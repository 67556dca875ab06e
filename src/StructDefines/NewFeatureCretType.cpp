#include "StructDefines/NewFeatureCretType.h"

namespace StructDefines {

NewFeatureCretType::NewFeatureCretType() {
    AddProperty("btCretType", TYPE_BYTE);
    AddProperty("dwCretTypeId", TYPE_INT);
}

}  // namespace StructDefines

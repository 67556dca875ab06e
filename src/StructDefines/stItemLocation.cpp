#include "StructDefines/stItemLocation.h"

namespace StructDefines {

stItemLocation::stItemLocation() {
    AddProperty("btLocation", TYPE_CHAR);
    AddProperty("btTableID", TYPE_CHAR);
    AddProperty("btIndex", TYPE_CHAR);
}

}  // namespace StructDefines

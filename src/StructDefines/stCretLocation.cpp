#include "StructDefines/stCretLocation.h"

namespace StructDefines {

stCretLocation::stCretLocation() {
    AddProperty("mapid", TYPE_INT);
    AddProperty("ncurx", TYPE_WORD);
    AddProperty("ncury", TYPE_WORD);
    AddProperty("ncurz", TYPE_WORD);
}

}  // namespace StructDefines

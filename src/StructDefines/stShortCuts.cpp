#include "StructDefines/stShortCuts.h"

namespace StructDefines {

stShortCuts::stShortCuts(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("emShortCuts", TYPE_INT);
    AddProperty("btShortCuts", TYPE_BYTE);
    AddProperty("btRow", TYPE_BYTE);
    AddProperty("btCol", TYPE_BYTE);
    AddProperty("btPlan", TYPE_BYTE);
    read(data);
}

}  // namespace StructDefines

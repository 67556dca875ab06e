#include "StructDefines/stNpProperty.h"

namespace StructDefines {

stNpProperty::stNpProperty(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("ntNpFrom", TYPE_BYTE);
    AddProperty("btNpType", TYPE_BYTE);
    AddProperty("dwNpNum", TYPE_INT);
    if (data) {
        const uint32_t at = data->position();
        const int n = read(data);
        data->setPosition(at + static_cast<uint32_t>(n));
    }
}

}  // namespace StructDefines

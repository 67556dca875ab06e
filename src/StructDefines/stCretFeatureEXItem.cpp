/*
 * Declares three 4-byte fields, then reads them if an array is given; two items read from position
 * 0 leave it at 24.
 */
#include "StructDefines/stCretFeatureEXItem.h"

namespace StructDefines {

stCretFeatureEXItem::stCretFeatureEXItem(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwbaseId", TYPE_DWORD);
    AddProperty("dwCount", TYPE_DWORD);
    AddProperty("dwTmpTime", TYPE_DWORD);
    if (data) {
        // Taken before the read, so the new position does not depend on whether read() moves it.
        const uint32_t at = data->position();
        data->setPosition(at + static_cast<uint32_t>(read(data)));
    }
}

}  // namespace StructDefines

/*
 * Reads one flag word, then moves the shared byte position past it, so that repeated reads walk
 * through consecutive cells.
 */
#include "map/stMapCellInfo.h"

namespace map {

stMapCellInfo::stMapCellInfo(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("chFlag", TYPE_WORD);
    read(data);
}

int stMapCellInfo::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    const int n = StructBase::read(data);
    data->setPosition(data->position() + static_cast<uint32_t>(n));
    return static_cast<int>(data->position());
}

}  // namespace map

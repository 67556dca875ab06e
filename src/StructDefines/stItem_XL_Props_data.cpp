/*
 * Gives texts by a public cursor, so a negative position is checked as well.
 */
#include "StructDefines/stItem_XL_Props_data.h"

namespace StructDefines {

std::string stItem_XL_Props_data::getp() {
    const int at = pos++;
    if (at >= 0 && static_cast<size_t>(at) < _pdata.size()) return _pdata[static_cast<size_t>(at)];
    return std::string();
}

}  // namespace StructDefines

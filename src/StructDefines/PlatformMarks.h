// The platform marks that player records and messages carry (8 BYTE fields in this order): the
// platform, then its VIP marks (yellow type and level, the 3366 level, blue type and level, QQ
// VIP type and level).
#pragma once

#include "network/StructBase.h"

namespace StructDefines {

// Declares the eight fields as the next fields of the record.
inline void declarePlatformMarks(network::StructBase& r) {
    for (const char* name : {"btPlatForm", "btTxYellowType", "btTxYellowLevel", "btLevel3366",
                             "btTxBlueType", "btTxBlueLevel", "btTxQQVipType", "btTxQQVipLevel"}) {
        r.AddProperty(name, network::StructBase::TYPE_BYTE);
    }
}

}  // namespace StructDefines

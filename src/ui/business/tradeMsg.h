// The handler of the trade messages of family 4. The feature is not built into the client yet:
// every message is noted as unhandled and dropped.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

namespace ui::business {

class tradeMsg {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static void porcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
};

}  // namespace ui::business

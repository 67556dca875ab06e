// The handler of the auction family (module 31): the consignment market. The feature is not built into the client yet:
// every message is noted as unhandled and dropped.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_Consignment {
public:
    // Takes every message of the family; keeps no reference to pbuf.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
};

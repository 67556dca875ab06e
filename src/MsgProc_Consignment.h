// The handler of the auction family (module 31): the consignment market. Of the family's
// answers it acts on the search result (0x1F03), which it hands to the market window: the
// offers for sale (btType 0) or the player's own shelf (btType 1). It keeps no state.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_Consignment {
public:
    // Takes every message of the family (ncmd the full id); other ids are ignored without
    // decoding. A search result while the market window does not exist, or with another btType,
    // is decoded and dropped. Keeps no reference to pbuf. A malformed result (a count beyond the
    // bytes received) throws RangeError 2006 before anything is handed on.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // The reaction of the table's one row (network::MessageTables::market()): 0x1F03.
    static void onSearchRet(const std::shared_ptr<rt::ByteArray>& pbuf);
};

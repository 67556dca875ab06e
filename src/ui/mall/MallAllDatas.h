// The mall's entries as the server last listed them, with the look-ups the shop window and the
// quick-buy lists of other windows read. Static only; main thread only.
#pragma once

#include "rt/Value.h"

namespace ui::mall {

class MallAllDatas {
public:
    MallAllDatas() = delete;

    // Asks the server for the whole mall list.
    static void onGetAllMall();

    // A new array of the entries whose btType, taken as int, is type, in the list's order.
    static rt::Value getitemsBytype(int type);
    // A new array of the entries whose dwItemid, taken as unsigned, stands in the array ids
    // (strict equality), in the list's order: an entry comes once however often its id stands
    // there. Not an array: nothing.
    static rt::Value getItemLst(const rt::Value& ids);

    // The entries, an array of objects with dwItemid, boBind, dwPrices, btType, btCostType and
    // nMinCount, in the server's order; replaced whole by every list and kept across logins
    // until the next one. Empty until the first list, which the look-ups answer as "nothing".
    static inline rt::Value data = rt::Value::newArray();
};

}  // namespace ui::mall

// The mall's entries as the server last listed them. Static only; main thread only.
#pragma once

#include "rt/Value.h"

namespace ui::mall {

class MallAllDatas {
public:
    MallAllDatas() = delete;

    // Asks the server for the whole mall list.
    static void onGetAllMall();

    // The entries, an array of objects with dwItemid, boBind, dwPrices, btType, btCostType and
    // nMinCount, in the server's order; replaced whole by every list.
    static inline rt::Value data = rt::Value::newArray();
};

}  // namespace ui::mall

// Where an item lies (3 bytes): container, table (page) within it, slot within the table.
#pragma once

#include "network/StructBase.h"

namespace StructDefines {

class stItemLocation : public network::StructBase {
public:
    stItemLocation();

    int btLocation() { return GetValue("btLocation").toInt(); }
    void setBtLocation(int v) { SetValue("btLocation", v); }
    int btTableID() { return GetValue("btTableID").toInt(); }
    void setBtTableID(int v) { SetValue("btTableID", v); }
    int btIndex() { return GetValue("btIndex").toInt(); }
    void setBtIndex(int v) { SetValue("btIndex", v); }
};

}  // namespace StructDefines

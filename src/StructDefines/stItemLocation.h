// Where an item lies (3 bytes): container, table (page) within it, slot within the table.
#pragma once

#include "network/StructBase.h"

namespace StructDefines {

class stItemLocation : public network::StructBase {
public:
    stItemLocation();

    int btLocation() { return GetInt(kLocation); }
    void setBtLocation(int v) { SetValue(kLocation, v); }
    int btTableID() { return GetInt(kTableID); }
    void setBtTableID(int v) { SetValue(kTableID, v); }
    int btIndex() { return GetInt(kIndex); }
    void setBtIndex(int v) { SetValue(kIndex, v); }

private:
    static inline const network::FieldName kLocation{"btLocation"};
    static inline const network::FieldName kTableID{"btTableID"};
    static inline const network::FieldName kIndex{"btIndex"};
};

}  // namespace StructDefines

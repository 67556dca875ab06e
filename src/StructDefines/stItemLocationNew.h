// An item's location held outside a byte buffer.
#pragma once

#include <memory>

#include "rt/Object.h"

namespace StructDefines {

class stItemLocation;

class stItemLocationNew : public rt::Object {
public:
    explicit stItemLocationNew(int bLocation = 0, int bTableID = 0, int bIndex = 0)
        : btLocation(bLocation), btTableID(bTableID), btIndex(bIndex) {}

    // Copies the three values from the record.
    void read(stItemLocation& loca);
    // A new record of the three values.
    std::shared_ptr<stItemLocation> tostItemLocation() const;

    void describeFields(rt::FieldVisitor& v) const override;

    int btLocation;
    int btTableID;
    int btIndex;
};

}  // namespace StructDefines

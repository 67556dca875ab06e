/*
 * Converts between plain integers and the byte-backed location record, and lists the three values
 * for a field visitor.
 */
#include "StructDefines/stItemLocationNew.h"

#include "StructDefines/stItemLocation.h"
#include "rt/Value.h"

namespace StructDefines {

void stItemLocationNew::read(stItemLocation& loca) {
    btLocation = loca.btLocation();
    btTableID = loca.btTableID();
    btIndex = loca.btIndex();
}

// The record's fields are one byte wide, so a value that does not fit cannot come back unchanged.
std::shared_ptr<stItemLocation> stItemLocationNew::tostItemLocation() const {
    auto loca = std::make_shared<stItemLocation>();
    loca->setBtIndex(btIndex);
    loca->setBtLocation(btLocation);
    loca->setBtTableID(btTableID);
    return loca;
}

void stItemLocationNew::describeFields(rt::FieldVisitor& v) const {
    v.field("btLocation", btLocation);
    v.field("btTableID", btTableID);
    v.field("btIndex", btIndex);
}

}  // namespace StructDefines

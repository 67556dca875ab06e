/*
 * Reports a buff's seven values to a field visitor, each under its member's name, without changing
 * the buff.
 */
#include "StructDefines/stBuffInfo.h"

#include "rt/Value.h"

namespace StructDefines {

void stBuffInfo::describeFields(rt::FieldVisitor& v) const {
    v.field("nBuffID", nBuffID);
    v.field("nBuffLevel", nBuffLevel);
    v.field("nBuffTime", nBuffTime);
    v.field("nBuffStartTime", nBuffStartTime);
    v.field("nBuffResidue", nBuffResidue);
    v.field("szBuffMsg", szBuffMsg);
    v.field("nBuffIcon", nBuffIcon);
}

}  // namespace StructDefines

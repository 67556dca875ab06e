/*
 * Copies an extra property's three values into a fresh stNpProperty record, the form that stItem
 * packs into its UnionData bytes, and reports them to a field visitor.
 */
#include "StructDefines/cNpProperty.h"

#include "StructDefines/stNpProperty.h"
#include "rt/Value.h"

namespace StructDefines {

std::shared_ptr<stNpProperty> cNpProperty::tostNpProperty() const {
    auto p = std::make_shared<stNpProperty>();
    p->setNtNpFrom(ntNpFrom);
    p->setBtNpType(btNpType);
    p->setDwNpNum(dwNpNum);
    return p;
}

void cNpProperty::describeFields(rt::FieldVisitor& v) const {
    v.field("ntNpFrom", ntNpFrom);
    v.field("btNpType", btNpType);
    v.field("dwNpNum", dwNpNum);
}

}  // namespace StructDefines

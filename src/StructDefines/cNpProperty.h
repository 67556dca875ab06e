// An item's extra property held outside a byte buffer.
#pragma once

#include <memory>

#include "rt/Object.h"

namespace StructDefines {

class stNpProperty;

class cNpProperty : public rt::Object {
public:
    explicit cNpProperty(int NpFrom = 0, int NpType = 0, int NpNum = 0)
        : ntNpFrom(NpFrom), btNpType(NpType), dwNpNum(NpNum) {}

    // A new record of the three values.
    std::shared_ptr<stNpProperty> tostNpProperty() const;

    void describeFields(rt::FieldVisitor& v) const override;

    int ntNpFrom;
    int btNpType;
    int dwNpNum;
};

}  // namespace StructDefines

// One buff as the client keeps it: id, level, duration, start time, remaining time,
// description and icon. The creature family's handler fills it.
#pragma once

#include <string>

#include "rt/Object.h"

namespace StructDefines {

class stBuffInfo : public rt::Object {
public:
    void describeFields(rt::FieldVisitor& v) const override;

    int nBuffID = 0;
    int nBuffLevel = 0;
    int nBuffTime = 0;
    int nBuffStartTime = 0;
    int nBuffResidue = 0;
    std::string szBuffMsg;
    int nBuffIcon = 0;
};

}  // namespace StructDefines

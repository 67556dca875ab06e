// A character's appearance (15 bytes): sex, job, hair, face, weapon and dress.
#pragma once

#include "network/StructBase.h"

namespace StructDefines {

class stSimpleFeature : public network::StructBase {
public:
    stSimpleFeature();
};

}  // namespace StructDefines

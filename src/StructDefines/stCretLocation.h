// Where a creature stands (10 bytes): map id, cell column and row, and a third coordinate
// carried as received.
#pragma once

#include "network/StructBase.h"

namespace StructDefines {

class stCretLocation : public network::StructBase {
public:
    stCretLocation();
};

}  // namespace StructDefines

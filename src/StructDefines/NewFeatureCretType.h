// A creature's kind and type id (5 bytes): the kind, one of the creature-type constants, and the
// type id within that kind. Carried as the CretType bytes of a masked feature tail.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace StructDefines {

class NewFeatureCretType : public network::StructBase {
public:
    static constexpr int kSize = 5;

    NewFeatureCretType();

    int btCretType() { return GetValue("btCretType").toInt(); }
    int dwCretTypeId() { return GetValue("dwCretTypeId").toInt(); }
};

}  // namespace StructDefines

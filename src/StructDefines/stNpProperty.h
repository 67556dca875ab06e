// One extra property of an item (6 bytes): where it came from, which property, its value.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace StructDefines {

class stNpProperty : public network::StructBase {
public:
    // With an array, reads the record from its position and moves the position past it, so
    // records made one after another over one array take its records in turn.
    explicit stNpProperty(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    int ntNpFrom() { return GetValue("ntNpFrom").toInt(); }
    void setNtNpFrom(int v) { SetValue("ntNpFrom", v); }
    int btNpType() { return GetValue("btNpType").toInt(); }
    void setBtNpType(int v) { SetValue("btNpType", v); }
    int dwNpNum() { return GetValue("dwNpNum").toInt(); }
    void setDwNpNum(int v) { SetValue("dwNpNum", v); }
};

}  // namespace StructDefines

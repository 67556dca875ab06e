// The move of one item (0x0307, 30 bytes), in both directions: the answer's code (0 in the
// request), a temporary id (0), the item's 64-bit id, and where it is and where it goes
// (srcLocation and destLocation, 3-byte location records bound as srcitemlocation and
// destitemlocation). Sending it marks the better-equipment prompt's pending change first.
#pragma once

#include <memory>

#include "StructDefines/stItemLocation.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::bagsystem::MsgDef {

class stCretProcessingItemEndecoder : public network::Struct {
public:
    static constexpr int value = 0x0307;

    explicit stCretProcessingItemEndecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Sets StrongEqManager's isChangeEq, then sends.
    void send() override;
    // Clears the message and drops both locations.
    void Clear() override;

    int nErrorCode() { return GetValue("nErrorCode").toInt(); }
    void setNErrorCode(int v) { SetValue("nErrorCode", v); }
    uint32_t dwtmpid() { return GetValue("dwtmpid").toUint(); }
    void setDwtmpid(uint32_t v) { SetValue("dwtmpid", v); }
    std::shared_ptr<rt::ByteArray> i64ItemId() { return GetValue("i64ItemId").asBytes(); }
    void setI64ItemId(const std::shared_ptr<rt::ByteArray>& v) { SetValue("i64ItemId", v); }
    const std::shared_ptr<StructDefines::stItemLocation>& srcLocation() const { return srcitemlocation; }
    // Copies the bytes of the given location into this message's.
    void setSrcLocation(StructDefines::stItemLocation& v) { copyInto(*srcitemlocation, v); }
    const std::shared_ptr<StructDefines::stItemLocation>& destLocation() const { return destitemlocation; }
    void setDestLocation(StructDefines::stItemLocation& v) { copyInto(*destitemlocation, v); }

    std::shared_ptr<StructDefines::stItemLocation> srcitemlocation;
    std::shared_ptr<StructDefines::stItemLocation> destitemlocation;

private:
    static void copyInto(StructDefines::stItemLocation& to, StructDefines::stItemLocation& from);
};

}  // namespace ui::bagsystem::MsgDef

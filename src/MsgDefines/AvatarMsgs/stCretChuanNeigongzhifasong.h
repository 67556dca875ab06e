// A creature's inner power (0x028F, 20 bytes): its temporary id, the maximum and the value in use.
#pragma once

#include <cstdint>
#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stCretChuanNeigongzhifasong : public network::Struct {
public:
    static constexpr int value = 0x028F;

    explicit stCretChuanNeigongzhifasong(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    int nMaxValue() { return GetValue("nNeigongmax").toInt(); }
    int nUseValue() { return GetValue("nNeigongnum").toInt(); }
    // The maximum minus the value in use: below 0 when the value exceeds the maximum (wrapped
    // to 32 bits).
    int nValue() { return static_cast<int>(int64_t{nMaxValue()} - nUseValue()); }
};

}  // namespace MsgDefines::AvatarMsgs

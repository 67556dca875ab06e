// A tip text (0x0288, 12 bytes and the text): nSize, then nSize bytes of gb2312 text, read into
// strmsg. An nSize beyond the bytes received throws RangeError 2006 with strmsg empty.
#pragma once

#include <memory>
#include <string>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stTipMsg : public network::Struct {
public:
    static constexpr int value = 0x0288;

    explicit stTipMsg(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the text into strmsg; answers the position after it.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and empties strmsg.
    void Clear() override;

    std::string strmsg;
};

}  // namespace MsgDefines::AvatarMsgs

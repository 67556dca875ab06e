// A server command string (0x0919, 16 bytes and a text): the data type and nCount bytes of
// gb2312 text, the command string the server script bridge runs. Taken from the message pool.
#pragma once

#include <memory>
#include <string>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace questMsg::MsgDef {

class stQuestScriptDataDecoder : public network::Struct {
public:
    static constexpr int value = 0x0919;

    explicit stQuestScriptDataDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the nCount bytes of text behind it into str; answers data's
    // position after the text. A count below 0 or beyond the bytes received throws RangeError
    // 2006 (a malformed message) with str left empty.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and empties str.
    void Clear() override;

    std::string str;
};

}  // namespace questMsg::MsgDef

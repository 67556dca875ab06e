// A server script call (0x091A, 16 bytes and a text): the call type, then nSize bytes of gb2312
// text, the call text and its terminating zero. Made new for every call, sent and cleared.
#pragma once

#include <string>

#include "network/Struct.h"

namespace questMsg::MsgDef {

class stQuestClientDataEncoder : public network::Struct {
public:
    static constexpr int value = 0x091A;

    stQuestClientDataEncoder();

    // Appends the text as gb2312 with one zero byte and sets nSize to that byte count.
    void setString(const std::string& s);
};

}  // namespace questMsg::MsgDef

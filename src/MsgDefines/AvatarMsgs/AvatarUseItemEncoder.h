// The use of an item (0x026C, 24 bytes): the item's 64-bit id, then the temporary ids of the
// character that owns it and of the one it is used on.
#pragma once

#include <string>

#include "network/Struct.h"

namespace MsgDefines::AvatarMsgs {

class AvatarUseItemEncoder : public network::Struct {
public:
    static constexpr int value = 0x026C;

    AvatarUseItemEncoder();
};

}  // namespace MsgDefines::AvatarMsgs

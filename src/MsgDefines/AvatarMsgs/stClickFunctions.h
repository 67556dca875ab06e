// A control with a function id was clicked (0x02F0, 10 bytes): the function id.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class stClickFunctions : public network::Struct {
public:

    stClickFunctions();
};

}  // namespace MsgDefines::AvatarMsgs

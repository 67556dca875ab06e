// A step request (0x021E, 21 bytes): direction and length of the step, the cell it reaches, a
// value of the player control and the kind of move (0 walk, 3 run).
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvaterMoveEncoder : public network::Struct {
public:

    AvaterMoveEncoder();
};

}  // namespace MsgDefines::AvatarMsgs

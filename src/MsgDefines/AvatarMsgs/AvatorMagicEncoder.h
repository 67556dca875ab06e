// An attack or spell request (0x0232, 28 bytes): the attacker's temporary id, the skill and its
// hit skill, the target and the target cell.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvatorMagicEncoder : public network::Struct {
public:

    AvatorMagicEncoder();
};

}  // namespace MsgDefines::AvatarMsgs

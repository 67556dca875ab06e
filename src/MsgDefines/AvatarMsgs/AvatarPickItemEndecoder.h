// A pick-up (0x02A0, 21 bytes), in both directions: the answer's code, the ground item's 64-bit id
// and its cell.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class AvatarPickItemEndecoder : public network::Struct {
public:
    static constexpr int value = 0x02A0;
    static constexpr int PICK_SUCCESS = 0;
    static constexpr int PICK_NOOWNER = 1;  // reserved for another player
    static constexpr int PICK_NOITEM = 2;
    static constexpr int PICK_NOBAG = 3;
    static constexpr int PICK_NOXY = 4;
    static constexpr int PICK_MAGICPET = 5;

    explicit AvatarPickItemEndecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace MsgDefines::AvatarMsgs

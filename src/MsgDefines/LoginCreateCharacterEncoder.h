// The role creation (0x012C, 206 bytes): szCountry, the account, and the new role as a
// stSelectPlayerInfo in `playerinfo`, bound to its field: what is written into playerinfo (or its
// feature) lands in this message's bytes at once.
#pragma once

#include <memory>

#include "StructDefines/stSelectPlayerInfo.h"
#include "network/Struct.h"

namespace MsgDefines {

class LoginCreateCharacterEncoder : public network::Struct {
public:
    static constexpr int value = 0x012C;

    LoginCreateCharacterEncoder();

    // Clears the message and releases playerinfo.
    void Clear() override;

    std::shared_ptr<StructDefines::stSelectPlayerInfo> playerinfo;
};

}  // namespace MsgDefines

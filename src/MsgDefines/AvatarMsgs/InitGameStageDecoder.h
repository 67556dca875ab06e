// The player enters a stage (0x0201, 184 bytes): where the player stands (location, bound), the
// temporary id, the map file, the player's name, facing, light, country and faction, the minimap
// index, the map's shown name and line, life state and the role's creation time.
#pragma once

#include <memory>

#include "StructDefines/stCretLocation.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace MsgDefines::AvatarMsgs {

class InitGameStageDecoder : public network::Struct {
public:
    static constexpr int value = 0x0201;

    explicit InitGameStageDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Clears the message and drops location.
    void Clear() override;

    std::shared_ptr<StructDefines::stCretLocation> location;
};

}  // namespace MsgDefines::AvatarMsgs

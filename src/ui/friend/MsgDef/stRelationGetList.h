// Asks for one relation list (0x0A01, 4 bytes): btType, the list kind.
#pragma once

#include "network/Struct.h"

namespace ui::friend_::MsgDef {

class stRelationGetList : public network::Struct {
public:
    static constexpr int value = 0x0A01;

    stRelationGetList();
};

}  // namespace ui::friend_::MsgDef

// The role selection (0x0107, 61 bytes): the chosen role's index in the role list, its name and
// the map line wished for.
#pragma once

#include "network/Struct.h"

namespace MsgDefines {

class SelectAvaterEncoder : public network::Struct {
public:
    static constexpr int value = 0x0107;

    SelectAvaterEncoder();
};

}  // namespace MsgDefines

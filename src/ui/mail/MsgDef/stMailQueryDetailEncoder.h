// The request to open one mail (0x0803, 12 bytes): its id.
#pragma once

#include "network/Struct.h"

namespace ui::mail::MsgDef {

class stMailQueryDetailEncoder : public network::Struct {
public:
    static constexpr int kId = 0x0803;

    stMailQueryDetailEncoder();
};

}  // namespace ui::mail::MsgDef

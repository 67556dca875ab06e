// The request for the mail list (0x0801, the head alone).
#pragma once

#include "network/Struct.h"

namespace ui::mail::MsgDef {

class stMailQueryEncoder : public network::Struct {
public:
    static constexpr int kId = 0x0801;

    stMailQueryEncoder();
};

}  // namespace ui::mail::MsgDef

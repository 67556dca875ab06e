// The request to take a mail's attachments (0x0807, 20 bytes): the mail's id and an item id,
// left 0 by every sender (all attachments).
#pragma once

#include "network/Struct.h"

namespace ui::mail::MsgDef {

class stMailGetItemEncoder : public network::Struct {
public:
    static constexpr int kId = 0x0807;

    stMailGetItemEncoder();
};

}  // namespace ui::mail::MsgDef

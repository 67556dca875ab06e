// The request to delete mail (0x0808, 49 bytes): bodeleteAll (clear up the mailbox), then ten
// mail ids dwMailIDs0 to dwMailIDs9; senders fill dwMailIDs0 only.
#pragma once

#include "network/Struct.h"

namespace ui::mail::MsgDef {

class stMailDeleteMailEncoder : public network::Struct {
public:
    static constexpr int kId = 0x0808;

    stMailDeleteMailEncoder();
};

}  // namespace ui::mail::MsgDef

// The captain's answer to one applicant (0x2C08, 146 bytes): the applicant, the captain, the team,
// 1 accept or 0 refuse, and the applicant's place in the shown list.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildMasterRetAskJoin : public network::Struct {
public:
    // A message to send, its id set; with bytes, the message read from them.
    explicit stGlobalMinGuildMasterRetAskJoin(const std::shared_ptr<rt::ByteArray>& data = nullptr);
};

}  // namespace ui::sbk::MsgDef

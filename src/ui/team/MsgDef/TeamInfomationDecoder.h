// A team's information (0x2809), both ways: sent with dwGroupId to ask for a team; received
// with the captain's id and btMemberCount member records (Members); a count below 1 lists none.
// A count beyond the bytes received throws RangeError 2006 (the message is malformed).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/team/Msg_team_Cfg.h"
#include "ui/team/StructDef/stSendSingleMemberInfoBase.h"

namespace ui::team::MsgDef {

class TeamInfomationDecoder : public network::Struct {
public:
    static constexpr int value = ui::team::Msg_team_Cfg::MSG_TEAM_GROUPUSERINFO;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit TeamInfomationDecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part and the member records after it. Answers the position after them.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and empties Members.
    void Clear() override;

    // The low 32 bits of the captain's id.
    uint32_t MasterId();

    // The member count as received.
    int ncount = 0;
    std::vector<std::shared_ptr<StructDef::stSendSingleMemberInfoBase>> Members;
};

}  // namespace ui::team::MsgDef

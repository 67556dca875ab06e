// One page of applicants (0x2A23): the page, the number of pages, a total the client does not
// use, nCount, then nCount applicants (szAskJoinUserInfo, 59 bytes each) in stZeroArray.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/guild/StructDef/szAskJoinUserInfo.h"

namespace ui::guild::MsgDef {

class stGlobalGuildAskJoinGuildUserRet : public network::Struct {
public:
    static constexpr int value = 0x2A23;

    // Without bytes: a message to send, its id set. With bytes: the received message.
    explicit stGlobalGuildAskJoinGuildUserRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the records its count announces (none for a count of 0 or
    // below). A count beyond the bytes throws RangeError 2006 and reads no record. Answers the
    // position after the last record.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every record of stZeroArray, and empties the list.
    void Clear() override;

    std::vector<std::shared_ptr<StructDef::szAskJoinUserInfo>> stZeroArray;
};

}  // namespace ui::guild::MsgDef

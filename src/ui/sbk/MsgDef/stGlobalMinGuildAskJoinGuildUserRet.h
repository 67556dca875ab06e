// One page of applicants (0x2C10): the page, the number of pages, a total the client does not use,
// nCount, then nCount applicants (szAskJoinMinUserInfo, 63 bytes each) in players.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/sbk/MsgDef/szAskJoinMinUserInfo.h"

namespace ui::sbk::MsgDef {

class stGlobalMinGuildAskJoinGuildUserRet : public network::Struct {
public:
    static constexpr int value = 0x2C10;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalMinGuildAskJoinGuildUserRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the records its count announces (none for a count of 0 or
    // below). A count beyond the bytes throws RangeError 2006 and reads no record. Answers the
    // position after the last record.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every record of players, and empties the list.
    void Clear() override;

    std::vector<std::shared_ptr<szAskJoinMinUserInfo>> players;
};

}  // namespace ui::sbk::MsgDef

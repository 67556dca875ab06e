// Recommended players (0x0A2A): nCount, then nCount stFindYiJianResult records in results. A
// count beyond the bytes received throws RangeError 2006 (the message is malformed).
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/friend/StructDef/stFindYiJianResult.h"

namespace ui::friend_::MsgDef {

class stAdvertiseFriendRet : public network::Struct {
public:
    static constexpr int value = 0x0A2A;

    explicit stAdvertiseFriendRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part and the records after it. Answers the position after the last one.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every record, and empties results.
    void Clear() override;

    std::vector<std::shared_ptr<StructDef::stFindYiJianResult>> results;
};

}  // namespace ui::friend_::MsgDef

// Search results (0x0A0D): nCount, then nCount stFindResult records in results. The client
// decodes them and does not use them. A count beyond the bytes received throws RangeError 2006.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/friend/StructDef/stFindResult.h"

namespace ui::friend_::MsgDef {

class stRelationSearchFriendRet : public network::Struct {
public:
    static constexpr int value = 0x0A0D;

    explicit stRelationSearchFriendRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part and the records after it. Answers the position after the last one.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and empties results.
    void Clear() override;

    std::vector<std::shared_ptr<StructDef::stFindResult>> results;
};

}  // namespace ui::friend_::MsgDef

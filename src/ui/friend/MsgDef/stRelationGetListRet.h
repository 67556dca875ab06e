// One relation list (0x0A02): its type (a relation handler list kind), nCount, then nCount
// stRelationInfo records in friendlist. A count beyond the bytes received throws RangeError
// 2006 (the message is malformed) and reads no record.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/friend/StructDef/stRelationInfo.h"

namespace ui::friend_::MsgDef {

class stRelationGetListRet : public network::Struct {
public:
    static constexpr int value = 0x0A02;

    explicit stRelationGetListRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, moves data's position to its end and reads the records that follow
    // into friendlist. Answers the position after the last record.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and empties friendlist.
    void Clear() override;

    std::vector<std::shared_ptr<StructDef::stRelationInfo>> friendlist;
};

}  // namespace ui::friend_::MsgDef

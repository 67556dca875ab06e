// A record text (0x0A17): nSize, then nSize bytes of gb2312 text in killedlist. The client
// decodes it and does not use it. A size that is negative or beyond the bytes received throws
// RangeError 2006 (the message is malformed).
#pragma once

#include <memory>
#include <string>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::friend_::MsgDef {

class stRelationRecordQuestRet : public network::Struct {
public:
    static constexpr int value = 0x0A17;

    explicit stRelationRecordQuestRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part and the text after it. Answers the position after the text.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;

    std::string killedlist;
};

}  // namespace ui::friend_::MsgDef

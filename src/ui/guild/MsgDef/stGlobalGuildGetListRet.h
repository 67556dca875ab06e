// One page of the guild list (0x2A05): type, the number of pages, nCount, then nCount guilds
// (stSingleGuildinfo, 2466 bytes each) in stZeroArray.
#pragma once

#include <memory>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"

namespace ui::guild::MsgDef {

class stGlobalGuildGetListRet : public network::Struct {
public:
    static constexpr int value = 0x2A05;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGlobalGuildGetListRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the records its count announces (none for a count of 0 or
    // below). A count beyond the bytes throws RangeError 2006 and reads no record. Answers the
    // position after the last record.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and lets go of its records (those handed on stay readable).
    void Clear() override;

    std::vector<std::shared_ptr<StructDef::stSingleGuildinfo>> stZeroArray;
};

}  // namespace ui::guild::MsgDef

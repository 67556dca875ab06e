// The guild storage's donation log (0x2B0B): an error code, nCount (unsigned), then nCount
// entries (stDonateLog) in stZeroArray. A cleared message holds no list until it is read again.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/guild/StructDef/stDonateLog.h"

namespace ui::guild::MsgDef {

class stGuildDonateItemLogRet : public network::Struct {
public:
    static constexpr int value = 0x2B0B;

    // With bytes: the received message. Without: an empty one (tests, the test server's oracle).
    explicit stGuildDonateItemLogRet(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the fixed part, then the entries its count announces. A count beyond the bytes
    // throws RangeError 2006 and reads no entry. Answers the position after the last entry.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the message and every entry, then drops the list itself.
    void Clear() override;

    using Entries = std::vector<std::shared_ptr<StructDef::stDonateLog>>;
    std::optional<Entries> stZeroArray;
};

}  // namespace ui::guild::MsgDef

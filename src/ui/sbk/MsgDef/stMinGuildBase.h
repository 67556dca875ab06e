// A battle team's base data (120 bytes): id, name, level, the captain's id, creation time, capacity
// and alias names.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::sbk::MsgDef {

class stMinGuildBase : public network::StructBase {
public:
    static constexpr int kSize = 120;

    // With an array, reads the record from its position and moves the position past it.
    explicit stMinGuildBase(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;

protected:
    struct DeclareOnly {};
    // Declares the fields and reads nothing: for records that go on with fields of their own.
    explicit stMinGuildBase(DeclareOnly);
};

}  // namespace ui::sbk::MsgDef

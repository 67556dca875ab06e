// A guild's stored data (2160 bytes): id, name, level, funds and the funds of the next level,
// the notice, and fields the client carries without reading (stored funds, tower values, member
// limit, leader id, creation time, boss counts, join level and notice, alias names).
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::guild::StructDef {

class stGuildDB : public network::StructBase {
public:
    static constexpr int kSize = 2160;

    // With an array, reads the record from its position and moves the position past it.
    explicit stGuildDB(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;

protected:
    struct DeclareOnly {};
    // Declares the fields and reads nothing: for records that go on with fields of their own.
    explicit stGuildDB(DeclareOnly);
};

}  // namespace ui::guild::StructDef

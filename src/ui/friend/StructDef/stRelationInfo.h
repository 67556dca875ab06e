// One entry of a relation list (188 bytes): the player's 64-bit id (8 bytes, low word first),
// name, level, sex, job, guild name and fields the client keeps but does not show.
//
// (The package ui.friend is the namespace ui::friend_: `friend` is a reserved word.)
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::friend_::StructDef {

class stRelationInfo : public network::StructBase {
public:
    static constexpr int kSize = 188;

    // With an array, reads the record from its position and moves the position past it.
    explicit stRelationInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
};

}  // namespace ui::friend_::StructDef

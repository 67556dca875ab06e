// One team member as the team information carries it: id (8 bytes, low word first), name with
// the server tag, job, level, HP and MP, guild, map, the appearance (a stSimpleFeature in
// `feature`, bound to the field Feature), fighting values, platform marks and sex.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "StructDefines/stSimpleFeature.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::team::StructDef {

class stSendSingleMemberInfoBase : public network::StructBase {
public:
    static constexpr int kSize = 173;

    // With an array, reads the record from its position and moves the position past it.
    explicit stSendSingleMemberInfoBase(const std::shared_ptr<rt::ByteArray>& data = nullptr);
    // Reads the record from data's position and answers the position after it.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the record and releases `feature`.
    void Clear() override;

    // The low 32 bits of the member's id.
    uint32_t onlyid();
    std::string szName();
    int job();
    uint32_t lvl();
    uint32_t HP();
    uint32_t MaxHP();
    uint32_t MP();
    uint32_t MaxMP();
    uint32_t shenjia();
    uint32_t fabao();
    std::string map();
    void setMap(const std::string& m);

    // The appearance; writing it writes through to this record's bytes.
    std::shared_ptr<StructDefines::stSimpleFeature> feature;
};

}  // namespace ui::team::StructDef

/*
 * Binds one skill record as the message's only declared field and reads into it.
 */
#include "ui/skill/MsgDef/AvatarSkillAddDecoder.h"

namespace ui::skill::MsgDef {

AvatarSkillAddDecoder::AvatarSkillAddDecoder(const std::shared_ptr<rt::ByteArray>& data)
    : skilllvl(std::make_shared<StructDef::stSkillLvl>()) {
    AddProperty("skilllvl", TYPE_BYTES, skilllvl->size(), skilllvl);
    read(data);
}

void AvatarSkillAddDecoder::Clear() {
    Struct::Clear();
    // A second Clear finds the record already dropped, hence the null check.
    if (skilllvl) skilllvl->Clear();
    skilllvl.reset();
}

}  // namespace ui::skill::MsgDef

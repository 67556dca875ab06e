#include "MsgDefines/AvatarMsgs/AvatorAbilityDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvatorAbilityDecoder::AvatorAbilityDecoder(const std::shared_ptr<rt::ByteArray>& data)
    : ability(std::make_shared<StructDefines::stARpgAbility>()),
      fightability(std::make_shared<StructDefines::stARpgAbility>()) {
    AddProperty("dwTempId", TYPE_INT);
    AddProperty("ability", TYPE_BYTES, ability->size(), ability);
    AddProperty("Fightability", TYPE_BYTES, fightability->size(), fightability);
    read(data);
}

void AvatorAbilityDecoder::Clear() {
    Struct::Clear();
    ability.reset();
    fightability.reset();
}

}  // namespace MsgDefines::AvatarMsgs

#include "questMsg/MsgDef/stQuestCreate.h"

namespace questMsg::MsgDef {

stQuestCreate::stQuestCreate(const std::shared_ptr<rt::ByteArray>& data)
    : info(std::make_shared<StructDef::stQuestInfo>()) {
    AddProperty("info", TYPE_BYTES, info->size(), info);
    read(data);
}

void stQuestCreate::Clear() {
    Struct::Clear();
    info.reset();
}

}  // namespace questMsg::MsgDef

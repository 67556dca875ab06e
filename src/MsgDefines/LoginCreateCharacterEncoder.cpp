#include "MsgDefines/LoginCreateCharacterEncoder.h"

namespace MsgDefines {

LoginCreateCharacterEncoder::LoginCreateCharacterEncoder()
    : playerinfo(std::make_shared<StructDefines::stSelectPlayerInfo>()) {
    AddProperty("szCountry", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szAccount", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("playerinfo", TYPE_BYTES, playerinfo->size(), playerinfo);
    setCmd(value);
}

void LoginCreateCharacterEncoder::Clear() {
    Struct::Clear();
    playerinfo.reset();
}

}  // namespace MsgDefines

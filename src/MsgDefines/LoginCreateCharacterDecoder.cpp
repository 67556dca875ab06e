#include "MsgDefines/LoginCreateCharacterDecoder.h"

namespace MsgDefines {

LoginCreateCharacterDecoder::LoginCreateCharacterDecoder(
    const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("errorcode", TYPE_BYTE);
    AddProperty("szPlayerName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szAccount", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("dwUserOnlyId", TYPE_BYTES, 8);
    read(data);
}

}  // namespace MsgDefines

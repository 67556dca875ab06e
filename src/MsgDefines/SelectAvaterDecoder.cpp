#include "MsgDefines/SelectAvaterDecoder.h"

namespace MsgDefines {

SelectAvaterDecoder::SelectAvaterDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nErrorCode", TYPE_INT);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("ip", TYPE_BYTES, 4);
    AddProperty("port", TYPE_WORD);
    AddProperty("mapid", TYPE_INT);
    AddProperty("gamesvr_id_type", TYPE_INT);
    AddProperty("dwUserOnlyId", TYPE_BYTES, 8);
    AddProperty("btmapsubline", TYPE_BYTE);
    AddProperty("szTGWip", TYPE_STRING, 260);
    read(data);
}

}  // namespace MsgDefines

#include "MsgDefines/PreAuthDecoder.h"

namespace MsgDefines {

PreAuthDecoder::PreAuthDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("fsvrver", TYPE_FLOAT);
    AddProperty("passkey", TYPE_BYTES, 8);
    AddProperty("encodetype", TYPE_INT);
    AddProperty("m_key", TYPE_BYTES, 16);
    read(data);
}

}  // namespace MsgDefines

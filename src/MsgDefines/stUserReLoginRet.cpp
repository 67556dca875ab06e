#include "MsgDefines/stUserReLoginRet.h"

namespace MsgDefines {

stUserReLoginRet::stUserReLoginRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nErrorCode", TYPE_INT);
    AddProperty("fsvrver", TYPE_FLOAT);
    AddProperty("nSvrZoneid", TYPE_WORD);
    AddProperty("nSvrIndex", TYPE_WORD);
    AddProperty("nFaction", TYPE_WORD);
    AddProperty("nCountry", TYPE_WORD);
    AddProperty("encodetype", TYPE_INT);
    AddProperty("m_key", TYPE_BYTES, 16);
    read(data);
}

}  // namespace MsgDefines

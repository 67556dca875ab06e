#include "MsgDefines/stUserLoginRet.h"

#include <cstdint>

#include "network/CountedTail.h"

namespace MsgDefines {

stUserLoginRet::stUserLoginRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nErrorCode", TYPE_INT);
    AddProperty("loginsvr_id_type", TYPE_INT);
    AddProperty("fsvrver", TYPE_FLOAT);
    AddProperty("nSvrZoneid", TYPE_WORD);
    AddProperty("nSvrIndex", TYPE_WORD);
    AddProperty("nFaction", TYPE_WORD);
    AddProperty("nCountry", TYPE_WORD);
    AddProperty("LastPlayer", TYPE_INT);
    AddProperty("Playercount", TYPE_INT);
    read(data);
}

int stUserLoginRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    ncount = 0;
    playsers.clear();
    network::CountedTail::readFixedPart(*this, data);
    playsers = StructDefines::stSelectPlayerInfo::readList(data, GetValue("Playercount").toInt());
    ncount = static_cast<int>(playsers.size());
    return 0;
}

void stUserLoginRet::Clear() {
    Struct::Clear();
    playsers.clear();
}

}  // namespace MsgDefines

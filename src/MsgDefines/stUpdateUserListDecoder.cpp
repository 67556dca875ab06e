#include "MsgDefines/stUpdateUserListDecoder.h"

#include <cstdint>

#include "network/CountedTail.h"

namespace MsgDefines {

stUpdateUserListDecoder::stUpdateUserListDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nCurrSelPlayer", TYPE_INT);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int stUpdateUserListDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    ncount = 0;
    playsers.clear();
    network::CountedTail::readFixedPart(*this, data);
    playsers = StructDefines::stSelectPlayerInfo::readList(data, GetValue("nCount").toInt());
    ncount = static_cast<int>(playsers.size());
    return 0;
}

void stUpdateUserListDecoder::Clear() {
    Struct::Clear();
    playsers.clear();
}

}  // namespace MsgDefines

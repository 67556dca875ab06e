#include "questMsg/MsgDef/TalkWithNPCDecoder.h"

#include "network/CountedTail.h"

namespace questMsg::MsgDef {

TalkWithNPCDecoder::TalkWithNPCDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwtmpid", TYPE_DWORD);
    AddProperty("dwscript", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int TalkWithNPCDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return network::CountedTail::readWithText(*this, data, str);
}

void TalkWithNPCDecoder::Clear() {
    Struct::Clear();
    str.clear();
}

}  // namespace questMsg::MsgDef

#include "ui/team/MsgDef/TeamInfomationDecoder.h"

#include "network/CountedRecords.h"
#include "starling/utils/BaseFunctions.h"

namespace ui::team::MsgDef {

TeamInfomationDecoder::TeamInfomationDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("dwMasterId", TYPE_BYTES, 8);
    AddProperty("btMemberCount", TYPE_INT);
    setCmd(value);
    read(data);
}

int TeamInfomationDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    ncount = 0;
    Members.clear();
    network::readRecordInPlace(*this, data);
    const int count = GetValue("btMemberCount").toInt();
    Members = network::readCountedRecords<StructDef::stSendSingleMemberInfoBase>(data, count);
    ncount = count;
    return static_cast<int>(data->position());
}

void TeamInfomationDecoder::Clear() {
    Struct::Clear();
    Members.clear();
}

uint32_t TeamInfomationDecoder::MasterId() {
    return starling::utils::BaseFunctions::Int64toLoDword(GetValue("dwMasterId").asBytes());
}

}  // namespace ui::team::MsgDef

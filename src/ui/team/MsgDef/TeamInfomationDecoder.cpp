/*
 * Reads a team's fixed fields and then its member records, whose number comes from btMemberCount.
 * The constructor declares the fields first, because its read(data) call runs the override below.
 */
#include "ui/team/MsgDef/TeamInfomationDecoder.h"

#include <algorithm>

#include "network/CountedTail.h"
#include "starling/utils/BaseFunctions.h"

namespace ui::team::MsgDef {

TeamInfomationDecoder::TeamInfomationDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("dwMasterId", TYPE_BYTES, 8);
    AddProperty("btMemberCount", TYPE_INT);
    setCmd(value);
    read(data);
}

// Without data, ncount and Members stay as they are.
int TeamInfomationDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    ncount = 0;
    // A count below 1 lists no members.
    const int end = network::CountedTail::readWithRecords<StructDef::stSendSingleMemberInfoBase>(
        *this, data,
        [](StructBase& m) {
            return std::max<int64_t>(0, m.GetValue("btMemberCount").toInt());
        },
        Members);
    // Keeps the count as received: for -1 no record is read, yet ncount becomes -1.
    ncount = GetValue("btMemberCount").toInt();
    return end;
}

void TeamInfomationDecoder::Clear() {
    Struct::Clear();
    Members.clear();
}

uint32_t TeamInfomationDecoder::MasterId() {
    return starling::utils::BaseFunctions::Int64toLoDword(GetValue("dwMasterId").asBytes());
}

}  // namespace ui::team::MsgDef

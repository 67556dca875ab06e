#include "ui/friend/MsgDef/stRelationRecordQuestRet.h"

#include "network/CountedRecords.h"

namespace ui::friend_::MsgDef {

stRelationRecordQuestRet::stRelationRecordQuestRet(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nSize", TYPE_INT);
    read(data);
}

int stRelationRecordQuestRet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    killedlist.clear();
    network::readRecordInPlace(*this, data);
    killedlist = network::CountedTail::readText(*data, GetValue("nSize").toInt(), charset);
    return static_cast<int>(data->position());
}

}  // namespace ui::friend_::MsgDef

/*
 * Declares the count field, then hands the array to the counted-tail reader, which fills skills
 * from what follows the fixed part.
 */
#include "ui/skill/MsgDef/AvatarAllSkillsDecoder.h"

#include <algorithm>

#include "network/CountedTail.h"

namespace ui::skill::MsgDef {

AvatarAllSkillsDecoder::AvatarAllSkillsDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int AvatarAllSkillsDecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // The count is asked for through a callback and floored at 0, so -3 asks for no records.
    return network::CountedTail::readWithRecords(
        *this, data,
        [](StructBase& m) -> int64_t { return std::max(0, m.GetValue("nCount").toInt()); },
        skills);
}

void AvatarAllSkillsDecoder::Clear() {
    Struct::Clear();
    network::CountedTail::clearRecords(skills);
}

}  // namespace ui::skill::MsgDef

/*
 * Declares four ints and a flag; the order of the AddProperty calls is the wire order, so it must
 * not change.
 */
#include "ui/skill/MsgDef/AvatarSpellChangeDecoder.h"

namespace ui::skill::MsgDef {

AvatarSpellChangeDecoder::AvatarSpellChangeDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwTempId", TYPE_INT);
    AddProperty("nChangeMp", TYPE_INT);
    AddProperty("nMp", TYPE_INT);
    AddProperty("nMaxMp", TYPE_INT);
    AddProperty("boShow", TYPE_BOOL);
    read(data);
}

}  // namespace ui::skill::MsgDef

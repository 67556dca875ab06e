#include "MsgDefines/AvatarMsgs/AvaterstMapCreateMonster.h"

namespace MsgDefines::AvatarMsgs {

AvaterstMapCreateMonster::AvaterstMapCreateMonster(const std::shared_ptr<rt::ByteArray>& data)
    : feature(std::make_shared<StructDefines::NewCreatureFeature>()) {
    AddProperty("dwTmpId", TYPE_DWORD);
    AddProperty("ncurx", TYPE_WORD);
    AddProperty("ncury", TYPE_WORD);
    AddProperty("nNowHp", TYPE_INT);
    AddProperty("nMaxHp", TYPE_INT);
    AddProperty("btDir", TYPE_BYTE);
    AddProperty("bCreate", TYPE_BOOL);
    AddProperty("mask", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int AvaterstMapCreateMonster::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return StructDefines::NewCreatureFeature::readMasked(*this, *feature, data);
}

void AvaterstMapCreateMonster::Clear() {
    Struct::Clear();
    feature.reset();
}

}  // namespace MsgDefines::AvatarMsgs

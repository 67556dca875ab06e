#include "MsgDefines/AvatarMsgs/AvaterstMapCreatePlayer.h"

namespace MsgDefines::AvatarMsgs {

AvaterstMapCreatePlayer::AvaterstMapCreatePlayer(const std::shared_ptr<rt::ByteArray>& data)
    : feature(std::make_shared<StructDefines::NewCreatureFeature>()) {
    AddProperty("dwTmpId", TYPE_DWORD);
    AddProperty("ncurx", TYPE_WORD);
    AddProperty("ncury", TYPE_WORD);
    AddProperty("nNowHp", TYPE_INT);
    AddProperty("nMaxHp", TYPE_INT);
    AddProperty("nNowMp", TYPE_INT);
    AddProperty("nMaxMp", TYPE_INT);
    AddProperty("nNeigongmax", TYPE_INT);
    AddProperty("nNeigongnum", TYPE_INT);
    AddProperty("btDir", TYPE_BYTE);
    AddProperty("mask", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int AvaterstMapCreatePlayer::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    return StructDefines::NewCreatureFeature::readMasked(*this, *feature, data);
}

void AvaterstMapCreatePlayer::Clear() {
    Struct::Clear();
    feature.reset();
}

}  // namespace MsgDefines::AvatarMsgs

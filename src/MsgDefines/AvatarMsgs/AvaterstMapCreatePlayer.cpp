#include "MsgDefines/AvatarMsgs/AvaterstMapCreatePlayer.h"

namespace MsgDefines::AvatarMsgs {

AvaterstMapCreatePlayer::AvaterstMapCreatePlayer(const std::shared_ptr<rt::ByteArray>& data)
    : feature(std::make_shared<StructDefines::NewCreatureFeature>()) {
    static FieldRun fields;
    declareOnce(fields, [](StructBase& s) {
        s.AddProperty("dwTmpId", TYPE_DWORD);
        s.AddProperty("ncurx", TYPE_WORD);
        s.AddProperty("ncury", TYPE_WORD);
        s.AddProperty("nNowHp", TYPE_INT);
        s.AddProperty("nMaxHp", TYPE_INT);
        s.AddProperty("nNowMp", TYPE_INT);
        s.AddProperty("nMaxMp", TYPE_INT);
        s.AddProperty("nNeigongmax", TYPE_INT);
        s.AddProperty("nNeigongnum", TYPE_INT);
        s.AddProperty("btDir", TYPE_BYTE);
        s.AddProperty("mask", TYPE_DWORD);
        s.AddProperty("nCount", TYPE_INT);
    });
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

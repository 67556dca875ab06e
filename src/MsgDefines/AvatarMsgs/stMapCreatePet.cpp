/*
 * Reads a new pet in two stages: the declared fields, then the tail that goes into feature.
 */
#include "MsgDefines/AvatarMsgs/stMapCreatePet.h"

namespace MsgDefines::AvatarMsgs {

stMapCreatePet::stMapCreatePet(const std::shared_ptr<rt::ByteArray>& data)
    : feature(std::make_shared<StructDefines::NewCreatureFeature>()) {
    // One FieldRun serves every object built here, so the lambda captures nothing and reaches the
    // object only through s.
    static FieldRun fields;
    declareOnce(fields, [](StructBase& s) {
        s.AddProperty("dwTmpId", TYPE_DWORD);
        s.AddProperty("ncurx", TYPE_WORD);
        s.AddProperty("ncury", TYPE_WORD);
        s.AddProperty("szMasterName", TYPE_STRING, _MAX_NAME_LEN);
        s.AddProperty("nNowHp", TYPE_INT);
        s.AddProperty("nMaxHp", TYPE_INT);
        s.AddProperty("btDir", TYPE_BYTE);
        s.AddProperty("bCreate", TYPE_BOOL);
        s.AddProperty("mask", TYPE_DWORD);
        s.AddProperty("nCount", TYPE_INT);
    });
    read(data);
}

int stMapCreatePet::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // Needs a live feature, which the constructor makes before calling read; after Clear it is
    // null, so a cleared message must not be read again.
    return StructDefines::NewCreatureFeature::readMasked(*this, *feature, data);
}

void stMapCreatePet::Clear() {
    Struct::Clear();
    feature.reset();
}

}  // namespace MsgDefines::AvatarMsgs

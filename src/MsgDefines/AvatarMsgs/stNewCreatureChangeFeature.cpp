/*
 * Reads a creature's changed look: 13 bytes of declared fields, then the masked tail into feature,
 * by the same helper as stMapCreatePet.
 */
#include "MsgDefines/AvatarMsgs/stNewCreatureChangeFeature.h"

namespace MsgDefines::AvatarMsgs {

stNewCreatureChangeFeature::stNewCreatureChangeFeature(const std::shared_ptr<rt::ByteArray>& data)
    : feature(std::make_shared<StructDefines::NewCreatureFeature>()) {
    static FieldRun fields;
    declareOnce(fields, [](StructBase& s) {
        s.AddProperty("dwTmpId", TYPE_DWORD);
        s.AddProperty("crettype", TYPE_BYTE);
        s.AddProperty("mask", TYPE_DWORD);
        s.AddProperty("nCount", TYPE_INT);
    });
    read(data);
}

int stNewCreatureChangeFeature::read(const std::shared_ptr<rt::ByteArray>& data) {
    // Without data nothing is read and the feature made by the constructor stays ready to use.
    if (!data) return 0;
    return StructDefines::NewCreatureFeature::readMasked(*this, *feature, data);
}

void stNewCreatureChangeFeature::Clear() {
    Struct::Clear();
    feature.reset();
}

}  // namespace MsgDefines::AvatarMsgs

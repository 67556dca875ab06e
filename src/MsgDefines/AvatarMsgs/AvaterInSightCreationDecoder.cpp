#include "MsgDefines/AvatarMsgs/AvaterInSightCreationDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvaterInSightCreationDecoder::AvaterInSightCreationDecoder(
    const std::shared_ptr<rt::ByteArray>& data)
    : location(std::make_shared<StructDefines::stCretLocation>()),
      feature(std::make_shared<StructDefines::stCretFeature>()) {
    AddProperty("location", TYPE_BYTES, location->size(), location);
    static FieldRun fields;
    declareOnce(fields, [](StructBase& s) {
        s.AddProperty("dwTmpId", TYPE_INT);
        s.AddProperty("szExtShowName", TYPE_STRING, _MAX_NAME_LEN);
        s.AddProperty("szShowName", TYPE_STRING, _MAX_NAME_LEN);
        s.AddProperty("lifestate", TYPE_BYTE);
        s.AddProperty("lvl", TYPE_INT);
        s.AddProperty("nNowHp", TYPE_INT);
        s.AddProperty("nMaxHp", TYPE_INT);
        s.AddProperty("nNowMp", TYPE_INT);
        s.AddProperty("nMaxMp", TYPE_INT);
        s.AddProperty("nMaxNG", TYPE_INT);
        s.AddProperty("nNowNG", TYPE_INT);
        s.AddProperty("btDir", TYPE_BYTE);
    });
    AddProperty("feature", TYPE_BYTES, feature->size(), feature);
    AddProperty("bCreate", TYPE_BOOL);
    read(data);
}

void AvaterInSightCreationDecoder::Clear() {
    Struct::Clear();
    location.reset();
    feature.reset();
}

}  // namespace MsgDefines::AvatarMsgs

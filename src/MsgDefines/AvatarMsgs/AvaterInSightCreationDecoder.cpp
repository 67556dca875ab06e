#include "MsgDefines/AvatarMsgs/AvaterInSightCreationDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvaterInSightCreationDecoder::AvaterInSightCreationDecoder(
    const std::shared_ptr<rt::ByteArray>& data)
    : location(std::make_shared<StructDefines::stCretLocation>()),
      feature(std::make_shared<StructDefines::stCretFeature>()) {
    AddProperty("location", TYPE_BYTES, location->size(), location);
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("szExtShowName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szShowName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("lifestate", TYPE_BYTE);
    AddProperty("lvl", TYPE_INT);
    AddProperty("nNowHp", TYPE_INT);
    AddProperty("nMaxHp", TYPE_INT);
    AddProperty("nNowMp", TYPE_INT);
    AddProperty("nMaxMp", TYPE_INT);
    AddProperty("nMaxNG", TYPE_INT);
    AddProperty("nNowNG", TYPE_INT);
    AddProperty("btDir", TYPE_BYTE);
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

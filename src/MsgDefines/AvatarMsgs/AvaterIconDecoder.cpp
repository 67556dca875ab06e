#include "MsgDefines/AvatarMsgs/AvaterIconDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvaterIconDecoder::AvaterIconDecoder(const std::shared_ptr<rt::ByteArray>& data)
    : feature(std::make_shared<StructDefines::stCretFeature>()) {
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("crettype", TYPE_BYTE);
    AddProperty("feature", TYPE_BYTES, feature->size(), feature);
    read(data);
}

void AvaterIconDecoder::Clear() {
    Struct::Clear();
    feature.reset();
}

}  // namespace MsgDefines::AvatarMsgs

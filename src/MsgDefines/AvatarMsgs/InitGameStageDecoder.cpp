/*
 * Builds the stage-entry message around a location record that the object shares with its field
 * table, then reads the data.
 */
#include "MsgDefines/AvatarMsgs/InitGameStageDecoder.h"

namespace MsgDefines::AvatarMsgs {

InitGameStageDecoder::InitGameStageDecoder(const std::shared_ptr<rt::ByteArray>& data)
    : location(std::make_shared<StructDefines::stCretLocation>()) {
    // The initializer list has already made location, because its size sets this field's width: 10
    // of the 184 bytes.
    AddProperty("location", TYPE_BYTES, location->size(), location);
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("dwMapFileID", TYPE_DWORD);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("szMapFileName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("dir", TYPE_BYTE);
    AddProperty("light", TYPE_BYTE);
    AddProperty("country", TYPE_BYTE);
    AddProperty("factionid", TYPE_BYTE);
    AddProperty("minimapidx", TYPE_INT);
    AddProperty("szMapName", TYPE_STRING, _MAX_NAME_LEN);
    AddProperty("mapsublineid", TYPE_BYTE);
    AddProperty("lifestate", TYPE_BYTE);
    AddProperty("dwPlayerCreateTime", TYPE_DWORD);
    read(data);
}

// Only this object's reference goes; another holder keeps the record alive.
void InitGameStageDecoder::Clear() {
    Struct::Clear();
    location.reset();
}

}  // namespace MsgDefines::AvatarMsgs

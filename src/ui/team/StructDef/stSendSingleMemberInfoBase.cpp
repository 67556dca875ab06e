/*
 * Describes one member record and reads it from a shared byte array, so records that follow each
 * other can be read in turn. The constructor declares the fields, read() fills them and leaves the
 * array's position behind the record, and the accessors look the values up by field name. The
 * appearance is a nested struct that shares this record's bytes through the Feature field.
 */
#include "ui/team/StructDef/stSendSingleMemberInfoBase.h"

#include "StructDefines/PlatformMarks.h"
#include "network/CountedTail.h"
#include "network/Struct.h"
#include "starling/utils/BaseFunctions.h"

namespace ui::team::StructDef {

// `feature` is created in the initializer list because the body needs its size and binds it to a
// field. The order of the declarations is the record's layout, so moving one shifts the fields
// after it.
stSendSingleMemberInfoBase::stSendSingleMemberInfoBase(const std::shared_ptr<rt::ByteArray>& data)
    : feature(std::make_shared<StructDefines::stSimpleFeature>()) {
    const int name = network::Struct::_MAX_NAME_LEN;
    AddProperty("dwOnlyId", TYPE_BYTES, 8);
    AddProperty("szName", TYPE_STRING, name);
    AddProperty("job", TYPE_BYTE);
    AddProperty("lvl", TYPE_DWORD);
    AddProperty("HP", TYPE_DWORD);
    AddProperty("MaxHP", TYPE_DWORD);
    AddProperty("MP", TYPE_DWORD);
    AddProperty("MaxMP", TYPE_DWORD);
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("map", TYPE_STRING, name);
    AddProperty("Feature", TYPE_BYTES, feature->size(), feature);
    AddProperty("dwShenJia", TYPE_DWORD);
    AddProperty("dwFaBao", TYPE_DWORD);
    AddProperty("nFightScore", TYPE_INT);
    AddProperty("dwWeaponShineID", TYPE_INT);
    AddProperty("nZhanGong", TYPE_INT);
    StructDefines::declarePlatformMarks(*this);
    AddProperty("btSex", TYPE_BYTE);
    read(data);
}

// Answers 0 without data, leaving the record as it was.
int stSendSingleMemberInfoBase::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    network::CountedTail::readFixedPart(*this, data);
    return static_cast<int>(data->position());
}

// After this `feature` is null, so code that reads the appearance has to test it first.
void stSendSingleMemberInfoBase::Clear() {
    StructBase::Clear();
    feature.reset();
}

uint32_t stSendSingleMemberInfoBase::onlyid() {
    return starling::utils::BaseFunctions::Int64toLoDword(GetValue("dwOnlyId").asBytes());
}
std::string stSendSingleMemberInfoBase::szName() { return GetValue("szName").toString(); }
int stSendSingleMemberInfoBase::job() { return GetValue("job").toInt(); }
uint32_t stSendSingleMemberInfoBase::lvl() { return GetValue("lvl").toUint(); }
uint32_t stSendSingleMemberInfoBase::HP() { return GetValue("HP").toUint(); }
uint32_t stSendSingleMemberInfoBase::MaxHP() { return GetValue("MaxHP").toUint(); }
uint32_t stSendSingleMemberInfoBase::MP() { return GetValue("MP").toUint(); }
uint32_t stSendSingleMemberInfoBase::MaxMP() { return GetValue("MaxMP").toUint(); }
uint32_t stSendSingleMemberInfoBase::shenjia() { return GetValue("dwShenJia").toUint(); }
uint32_t stSendSingleMemberInfoBase::fabao() { return GetValue("dwFaBao").toUint(); }
std::string stSendSingleMemberInfoBase::map() { return GetValue("map").toString(); }
void stSendSingleMemberInfoBase::setMap(const std::string& m) { SetValue("map", m); }

}  // namespace ui::team::StructDef

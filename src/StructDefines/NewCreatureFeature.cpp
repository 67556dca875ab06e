#include "StructDefines/NewCreatureFeature.h"

#include "network/CountedTail.h"
#include "rt/Log.h"

namespace StructDefines {

using network::CountedTail;

NewCreatureFeature::NewCreatureFeature() : cretType(std::make_shared<NewFeatureCretType>()) {
    AddProperty("dwpkSword", TYPE_DWORD);
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("btGroupMaster", TYPE_BYTE);
    AddProperty("dwClanId", TYPE_DWORD);
    AddProperty("btClanMaster", TYPE_BYTE);
    AddProperty("btBattleCamp", TYPE_BYTE);
    AddProperty("n_bo_AllFeature", TYPE_DWORD);
    AddProperty("btGmLv", TYPE_BYTE);
    AddProperty("dwVip", TYPE_DWORD);
    AddProperty("dwShenJia", TYPE_DWORD);
    AddProperty("dwFaBao", TYPE_DWORD);
    AddProperty("dwRidePet", TYPE_DWORD);
    AddProperty("gongxuntile", TYPE_INT);
    AddProperty("nShengZhuangLv", TYPE_INT);
    AddProperty("nShenZhuanglv", TYPE_INT);
    AddProperty("shuxingtitle", TYPE_INT);
    AddProperty("dwMinGuildId", TYPE_DWORD);
    AddProperty("btMinGuildMaster", TYPE_BYTE);
    AddProperty("job", TYPE_BYTE);
    AddProperty("sex", TYPE_BYTE);
    AddProperty("weapon", TYPE_DWORD);
    AddProperty("dress", TYPE_DWORD);
    // The bytes of a NewFeatureCretType, not bound: onReadFinish copies them out.
    AddProperty("CretType", TYPE_BYTES, NewFeatureCretType::kSize);
    AddProperty("dwMasterTmpID", TYPE_DWORD);
    AddProperty("szShowName", TYPE_STRING, 48);
    AddProperty("nLevel", TYPE_INT);
    AddProperty("lifestate", TYPE_BYTE);
}

void NewCreatureFeature::readDataValue(NewCreatureFeature& feature, rt::ByteArray& bytes,
                                       int /*count*/, uint32_t mask) {
    bytes.setByteOrder(rt::ByteOrder::LittleEndian);
    feature.readValues(bytes, mask);
    feature.onReadFinish();
}

void NewCreatureFeature::readValues(rt::ByteArray& bytes, uint32_t mask) {
    checkLive();
    const network::StructLayout& l = layout();
    for (int i = 0; i < 32 && i < l.bodyCount(); ++i) {
        if ((mask & (uint32_t{1} << i)) == 0) continue;
        const network::StructLayout::Field& f = l.field(l.bodyField(i));
        values.push_back(f.name);
        const auto width = static_cast<uint32_t>(f.width);
        if (f.type == TYPE_STRING) {
            CountedTail::checkRecords(bytes, 1, 1);
            const uint32_t n = bytes.readUnsignedByte();
            SetValue(f.name, CountedTail::readText(bytes, n, charset));
        } else if (width > 0) {
            // Every other value is stored as its bytes stand on the wire; a Boolean as 1 or 0.
            CountedTail::checkRecords(bytes, 1, width);
            uint8_t* to = this->bytes().data() + f.position;
            bytes.readRaw(to, width);
            if (f.type == TYPE_BOOL) *to = *to != 0 ? 1 : 0;
        }
    }
}

void NewCreatureFeature::onReadFinish() {
    const rt::Value bytes = GetValue("CretType");
    if (cretType && bytes.isBytes()) cretType->read(bytes.asBytes());
}

void NewCreatureFeature::printf() {
    for (int i = 0;; ++i) {
        const std::optional<network::stStructInfo> info = GetStructInfo(i);
        if (!info) break;
        rt::trace(info->szName, GetValue(info->szName).toString());
    }
}

void NewCreatureFeature::Clear() {
    StructBase::Clear();
    cretType.reset();
}

int NewCreatureFeature::readMasked(network::StructBase& m, NewCreatureFeature& feature,
                                   const std::shared_ptr<rt::ByteArray>& data) {
    CountedTail::readFixedPart(m, data);
    // A message read again (from the pool) names only what its new tail announces.
    feature.values.clear();
    const uint32_t mask = m.GetValue("mask").toUint();
    const int count = m.GetValue("nCount").toInt();
    readDataValue(feature, *data, count, mask);
    return static_cast<int>(data->position());
}

}  // namespace StructDefines

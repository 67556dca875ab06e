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

namespace {

// The next n bytes as a new array at position 0; RangeError 2006 when fewer are left.
std::shared_ptr<rt::ByteArray> take(rt::ByteArray& bytes, uint32_t n) {
    CountedTail::checkRecords(bytes, 1, n);
    const std::span<const uint8_t> v = bytes.readView(n);
    return std::make_shared<rt::ByteArray>(v.data(), v.size());
}

// The value of one announced field of the given type and width, read from the bytes.
rt::Value readValue(rt::ByteArray& bytes, int type, int width) {
    using network::StructBase;
    if (type == StructBase::TYPE_STRING) {
        CountedTail::checkRecords(bytes, 1, 1);
        return CountedTail::readText(bytes, bytes.readUnsignedByte(), StructBase::charset);
    }
    if (type == StructBase::TYPE_INT64 || type == StructBase::TYPE_BYTES) {
        return take(bytes, static_cast<uint32_t>(width));
    }
    CountedTail::checkRecords(bytes, 1, static_cast<uint32_t>(width));
    switch (type) {
        case StructBase::TYPE_BYTE:
            return bytes.readByte();
        case StructBase::TYPE_CHAR:
            return bytes.readUnsignedByte();
        case StructBase::TYPE_BOOL:
            return bytes.readBoolean();
        case StructBase::TYPE_WORD:
            return bytes.readShort();
        case StructBase::TYPE_INT:
            return bytes.readInt();
        case StructBase::TYPE_DWORD:
            return bytes.readUnsignedInt();
        case StructBase::TYPE_FLOAT:
            return bytes.readFloat();
        case StructBase::TYPE_DOUBLE:
            return bytes.readDouble();
        default:
            return {};
    }
}

}  // namespace

void NewCreatureFeature::readDataValue(NewCreatureFeature& feature, rt::ByteArray& bytes,
                                       int /*count*/, uint32_t mask) {
    bytes.setByteOrder(rt::ByteOrder::LittleEndian);
    for (int i = 0; i < 32; ++i) {
        if ((mask & (uint32_t{1} << i)) == 0) continue;
        const std::optional<network::stStructInfo> info = feature.GetStructInfo(i);
        if (!info) continue;
        feature.values.push_back(info->szName);
        const rt::Value v = readValue(bytes, info->nType, info->nLen);
        if (!v.isUndefined()) feature.SetValue(info->szName, v);
    }
    feature.onReadFinish();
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
    const uint32_t mask = m.GetValue("mask").toUint();
    const int count = m.GetValue("nCount").toInt();
    readDataValue(feature, *data, count, mask);
    return static_cast<int>(data->position());
}

}  // namespace StructDefines

#include "StructDefines/NewCreatureFeature.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "network/CountedTail.h"
#include "network/FieldName.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Text.h"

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
    const int fields = std::min(32, l.bodyCount());
    values.reserve(static_cast<size_t>(std::popcount(mask)));
    for (int i = 0; i < fields; ++i) {
        if ((mask & (uint32_t{1} << i)) == 0) continue;
        const network::StructLayout::Field& f = l.field(l.bodyField(i));
        values.push_back(f.name);
        const auto width = static_cast<uint32_t>(f.width);
        // A value the bytes do not hold whole is a malformed message.
        if (f.type == TYPE_STRING) {
            if (bytes.bytesAvailable() < 1) rt::throwIndexOutOfBounds();
            const uint32_t n = bytes.readUnsignedByte();
            if (bytes.bytesAvailable() < n) rt::throwIndexOutOfBounds();
            // Plain ASCII text is stored as it stands, as the charset would store it.
            const uint8_t* text = bytes.data() + bytes.position();
            const void* zero = std::memchr(text, 0, n);
            const size_t len = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - text)
                                    : n;
            if (rt::asciiPrefix(std::string_view(reinterpret_cast<const char*>(text), len)) ==
                len) {
                uint8_t* to = this->bytes().data() + f.position;
                std::memset(to, 0, width);
                if (len > 0 && len < width) std::memcpy(to, text, len);
                writeThrough();
                bytes.setPosition(bytes.position() + n);
            } else {
                SetValue(f.name, CountedTail::readText(bytes, n, charset));
            }
        } else if (width > 0) {
            // Every other value is stored as its bytes stand on the wire; a Boolean as 1 or 0.
            if (bytes.bytesAvailable() < width) rt::throwIndexOutOfBounds();
            uint8_t* to = this->bytes().data() + f.position;
            bytes.readRaw(to, width);
            if (f.type == TYPE_BOOL) *to = *to != 0 ? 1 : 0;
        }
    }
}

void NewCreatureFeature::onReadFinish() {
    if (!cretType) return;
    // The CretType bytes, straight from this record's own.
    static const network::FieldName kCretType("CretType");
    checkLive();
    const network::StructLayout::FieldRef* f = kCretType.in(layout());
    if (!f) return;
    const std::shared_ptr<rt::ByteArray> own = data();
    own->setPosition(static_cast<uint32_t>(f->position));
    cretType->clone(own, f->width);
    own->setPosition(0);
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
    static const network::FieldName kMask("mask");
    static const network::FieldName kCount("nCount");
    const uint32_t mask = m.GetUint(kMask);
    const int count = m.GetInt(kCount);
    readDataValue(feature, *data, count, mask);
    return static_cast<int>(data->position());
}

}  // namespace StructDefines

#include "StructDefines/NewCreatureFeature.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "network/CountedTail.h"
#include "network/FieldName.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Text.h"

namespace StructDefines {

using network::CountedTail;

namespace {

// The first 32 body fields of a layout, as the masked read walks them, kept for the last layout
// it was asked about (every record of the class has the same one).
struct BodyFields {
    struct Slot {
        int position;
        int width;
        int type;
        const std::string* name;
    };
    const network::StructLayout* layout = nullptr;
    int count = 0;
    std::array<Slot, 32> slots{};
};

const BodyFields& bodyFieldsOf(const network::StructLayout& l) {
    thread_local BodyFields kept;
    if (kept.layout != &l) {
        kept.count = std::min(32, l.bodyCount());
        for (int i = 0; i < kept.count; ++i) {
            const network::StructLayout::Field& f = l.field(l.bodyField(i));
            kept.slots[static_cast<size_t>(i)] = {f.position, f.width, f.type, &f.name};
        }
        kept.layout = &l;
    }
    return kept;
}

}  // namespace

NewCreatureFeature::NewCreatureFeature() : cretType(std::make_shared<NewFeatureCretType>()) {
    static FieldRun fields;
    declareOnce(fields, [](StructBase& s) {
        s.AddProperty("dwpkSword", TYPE_DWORD);
        s.AddProperty("dwGroupId", TYPE_DWORD);
        s.AddProperty("btGroupMaster", TYPE_BYTE);
        s.AddProperty("dwClanId", TYPE_DWORD);
        s.AddProperty("btClanMaster", TYPE_BYTE);
        s.AddProperty("btBattleCamp", TYPE_BYTE);
        s.AddProperty("n_bo_AllFeature", TYPE_DWORD);
        s.AddProperty("btGmLv", TYPE_BYTE);
        s.AddProperty("dwVip", TYPE_DWORD);
        s.AddProperty("dwShenJia", TYPE_DWORD);
        s.AddProperty("dwFaBao", TYPE_DWORD);
        s.AddProperty("dwRidePet", TYPE_DWORD);
        s.AddProperty("gongxuntile", TYPE_INT);
        s.AddProperty("nShengZhuangLv", TYPE_INT);
        s.AddProperty("nShenZhuanglv", TYPE_INT);
        s.AddProperty("shuxingtitle", TYPE_INT);
        s.AddProperty("dwMinGuildId", TYPE_DWORD);
        s.AddProperty("btMinGuildMaster", TYPE_BYTE);
        s.AddProperty("job", TYPE_BYTE);
        s.AddProperty("sex", TYPE_BYTE);
        s.AddProperty("weapon", TYPE_DWORD);
        s.AddProperty("dress", TYPE_DWORD);
        // The bytes of a NewFeatureCretType, not bound: onReadFinish copies them out.
        s.AddProperty("CretType", TYPE_BYTES, NewFeatureCretType::kSize);
        s.AddProperty("dwMasterTmpID", TYPE_DWORD);
        s.AddProperty("szShowName", TYPE_STRING, 48);
        s.AddProperty("nLevel", TYPE_INT);
        s.AddProperty("lifestate", TYPE_BYTE);
    });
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
    const BodyFields& body = bodyFieldsOf(l);
    // Bits past the declared fields read nothing.
    if (body.count < 32) mask &= (uint32_t{1} << body.count) - 1;
    values.reserve(static_cast<size_t>(std::popcount(mask)));
    // Every field lies inside the record's bytes, unless they were cut from outside.
    uint8_t* const own = this->bytes().data();
    if (this->bytes().size() < static_cast<size_t>(l.size())) rt::throwIndexOutOfBounds();
    for (uint32_t rest = mask; rest != 0; rest &= rest - 1) {
        const BodyFields::Slot& f = body.slots[static_cast<size_t>(std::countr_zero(rest))];
        values.push_back(*f.name);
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
                uint8_t* to = own + f.position;
                std::memset(to, 0, width);
                if (len > 0 && len < width) std::memcpy(to, text, len);
                writeThrough();
                bytes.setPosition(bytes.position() + n);
            } else {
                SetValue(*f.name, CountedTail::readText(bytes, n, charset));
            }
        } else if (width > 0) {
            // Every other value is stored as its bytes stand on the wire; a Boolean as 1 or 0.
            if (bytes.bytesAvailable() < width) rt::throwIndexOutOfBounds();
            uint8_t* to = own + f.position;
            const uint8_t* from = bytes.data() + bytes.position();
            // The widths of the record, copied without a call.
            if (width == 4) {
                std::memcpy(to, from, 4);
            } else if (width == 1) {
                *to = f.type == TYPE_BOOL ? (*from != 0 ? 1 : 0) : *from;
            } else {
                std::memcpy(to, from, width);
            }
            bytes.setPosition(bytes.position() + width);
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

#include "StructDefines/stSelectPlayerInfo.h"

#include <cstdint>

#include "network/CountedTail.h"

namespace StructDefines {

stSelectPlayerInfo::stSelectPlayerInfo(const std::shared_ptr<rt::ByteArray>& data)
    : feature(std::make_shared<stSimpleFeature>()) {
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("nlevel", TYPE_INT);
    AddProperty("mapid", TYPE_WORD);
    AddProperty("cloneid", TYPE_WORD);
    AddProperty("homemapid", TYPE_WORD);
    AddProperty("conid", TYPE_WORD);
    AddProperty("countryId", TYPE_BYTE);
    AddProperty("ngmlvl", TYPE_BYTE);
    AddProperty("Feature", TYPE_BYTES, feature->size(), feature);
    AddProperty("dwUserOnlyId", TYPE_BYTES, 8);
    AddProperty("btisdel", TYPE_BOOL);
    AddProperty("posdeltime", TYPE_INT);
    AddProperty("lastlogintime", TYPE_INT);
    AddProperty("remaindeltime", TYPE_INT);
    AddProperty("lastloginip", TYPE_BYTES, 4);
    read(data);
}

int stSelectPlayerInfo::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    const uint32_t at = data->position();
    const int n = StructBase::read(data);
    data->setPosition(at + static_cast<uint32_t>(n));
    return n;
}

void stSelectPlayerInfo::Clear() {
    StructBase::Clear();
    feature.reset();
}

std::vector<std::shared_ptr<stSelectPlayerInfo>> stSelectPlayerInfo::readList(
    const std::shared_ptr<rt::ByteArray>& data, int count) {
    std::vector<std::shared_ptr<stSelectPlayerInfo>> list;
    // A count below 1 lists no roles, as an account without roles.
    if (!data || count < 1) return list;
    network::CountedTail::checkRecords(*data, count, kSize);
    list.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) list.push_back(std::make_shared<stSelectPlayerInfo>(data));
    return list;
}

}  // namespace StructDefines

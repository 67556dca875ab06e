#include "questMsg/MsgDef/stQuestLogin.h"

#include <cstdint>

#include "network/CountedTail.h"

namespace questMsg::MsgDef {

stQuestLogin::stQuestLogin(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("infocount", TYPE_DWORD);
    read(data);
}

int stQuestLogin::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    questinfos.clear();
    const uint32_t at = data->position();
    data->setPosition(at + static_cast<uint32_t>(Struct::read(data)));
    const int64_t count = GetValue("infocount").toUint();
    network::CountedTail::checkRecords(*data, count, StructDef::stQuestInfo::kSize);
    questinfos.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        questinfos.push_back(std::make_shared<StructDef::stQuestInfo>(data));
    }
    return static_cast<int>(data->position());
}

void stQuestLogin::Clear() {
    Struct::Clear();
    for (auto& q : questinfos) {
        if (q) q->Clear();
    }
    questinfos.clear();
}

}  // namespace questMsg::MsgDef

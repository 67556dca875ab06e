#include "ui/chatsystem/stChatItemMsgStr.h"

#include <algorithm>
#include <charconv>

#include "network/CountedTail.h"
#include "rt/Error.h"
#include "starling/utils/Base64.h"

namespace ui::chatsystem {

namespace {

// The item record's script data is 28 bytes wide; the link's 32 are cut to that.
constexpr uint32_t kItemLuaBytes = 28;

}  // namespace

stChatItemMsgStr::stChatItemMsgStr(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("i64ItemID", TYPE_INT64);
    AddProperty("dwBaseID", TYPE_INT);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("nValue", TYPE_INT);
    AddProperty("nMaxValue", TYPE_INT);
    AddProperty("nDura", TYPE_INT);
    AddProperty("nMaxDura", TYPE_INT);
    AddProperty("dwCount", TYPE_INT);
    AddProperty("dwEffId", TYPE_DWORD);
    AddProperty("btQuality", TYPE_BYTE);
    AddProperty("btStrengCount", TYPE_BYTE);
    AddProperty("dwLuaData", TYPE_BYTES, 32);
    AddProperty("dwExpireTime", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
}

std::shared_ptr<stChatItemMsgStr> stChatItemMsgStr::parse(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data || network::CountedTail::available(*data) < kFixedSize) return nullptr;
    auto r = std::make_shared<stChatItemMsgStr>();
    try {
        r->read(data);
    } catch (const rt::RangeError&) {
        r->Clear();
        return nullptr;
    }
    return r;
}

int stChatItemMsgStr::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    if (network::CountedTail::available(*data) < kFixedSize) rt::throwIndexOutOfBounds();
    const uint32_t start = data->position();
    StructBase::read(data);
    const int n = GetInt("nCount");
    data->setPosition(start + kFixedSize);
    try {
        network::CountedTail::checkRecords(*data, n, kPropertySize);
    } catch (...) {
        data->setPosition(start);
        throw;
    }
    nps.clear();
    for (int i = 0; i < n; ++i) nps.push_back(std::make_shared<StructDefines::stNpProperty>(data));

    auto id = GetValue("i64ItemID").asBytes();
    id->setPosition(0);
    item->setI64ItemID(id);
    item->dwBaseID = GetInt("dwBaseID");
    item->dwCount = GetInt("dwCount");
    item->dwEffId = GetInt("dwEffId");
    item->btQuality = GetInt("btQuality");
    item->btStrengCount = GetInt("btStrengCount");
    const auto lua = GetValue("dwLuaData").asBytes();
    item->setDwLuaData(std::make_shared<rt::ByteArray>(lua->data(), std::min<size_t>(lua->length(), kItemLuaBytes)));
    item->btNpPropertyCount = n;
    item->Nonpareils.clear();
    for (size_t j = 0; j < std::min(static_cast<size_t>(n), nps.size()); ++j) {
        const auto& p = nps[j];
        item->Nonpareils.push_back(
            std::make_shared<StructDefines::cNpProperty>(p->ntNpFrom(), p->btNpType(), p->dwNpNum()));
    }
    item->getbase();
    return static_cast<int>(data->position());
}

void stChatItemMsgStr::Clear() {
    StructBase::Clear();
    if (item) item->Clear();
    item.reset();
    for (auto& p : nps) p->Clear();
    nps.clear();
}

std::optional<uint32_t> stChatItemMsgStr::linkColour(std::string_view base64) {
    auto bytes = starling::utils::Base64::decodeStrict(base64);
    if (!bytes) return std::nullopt;
    bytes->setPosition(0);
    auto link = parse(bytes);
    if (!link) return std::nullopt;
    const uint32_t colour = link->item->getShowColor();
    link->Clear();
    return colour;
}

std::string stChatItemMsgStr::colouredName(uint32_t colour, const std::string& name) {
    char hex[8];
    const auto r = std::to_chars(hex, hex + sizeof hex, colour, 16);
    return "<font color='#" + std::string(hex, r.ptr) + "'>" + name + "</font>";
}

}  // namespace ui::chatsystem

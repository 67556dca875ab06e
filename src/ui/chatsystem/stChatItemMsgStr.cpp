/*
 * Decodes the item record of a chat link, in full or just far enough for its colour. The
 * constructor's list of properties fixes the byte layout, so kFixedSize, kBaseIdAt and kCountAt
 * must change together with it. read fills the properties and builds the item from them, parse
 * wraps it for input that may be too short, and linkColour reads two numbers straight from the
 * bytes.
 */
#include "ui/chatsystem/stChatItemMsgStr.h"

#include <algorithm>
#include <charconv>

#include "mydb_gamecfg.h"
#include "network/CountedTail.h"
#include "rt/Error.h"
#include "starling/utils/Base64.h"

namespace ui::chatsystem {

namespace {

// The item record's script data is 28 bytes wide; the link's 32 are cut to that.
constexpr uint32_t kItemLuaBytes = 28;
// Where the fixed part keeps the base id and the property count.
constexpr uint32_t kBaseIdAt = 8;
// The count follows 8 bytes of item id, eight 4-byte fields, two single bytes, 32 bytes of script
// data and the 4-byte expiry: 8 + 32 + 2 + 32 + 4 = 78.
constexpr uint32_t kCountAt = 78;

// Puts the number together byte by byte, so neither the alignment of p nor the machine's byte
// order matters. The caller must have four bytes at p.
int32_t readLe32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

}  // namespace

// The order of these calls is the order of the fields in the bytes. Without data the closing read
// does nothing and leaves an empty record.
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
        // Drops whatever was read before the error, so no half-filled record gets out.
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
        // The count comes from the sender, so it is checked against the bytes left before any
        // property is made. On failure the position goes back to the record's start.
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
    // Comes after dwBaseID is set, because the table lookup needs it.
    item->getbase();
    return static_cast<int>(data->position());
}

// Lets go of the item as well. read writes into an existing item, so a further read needs a new
// record.
void stChatItemMsgStr::Clear() {
    StructBase::Clear();
    if (item) item->Clear();
    item.reset();
    for (auto& p : nps) p->Clear();
    nps.clear();
}

std::optional<uint32_t> stChatItemMsgStr::linkColour(std::string_view base64) {
    const auto bytes = starling::utils::Base64::decodeStrict(base64);
    if (!bytes) return std::nullopt;
    // Only the base id decides the colour: the record is checked as parse checks it (the fixed
    // part, then the properties its count names), without building the item.
    bytes->setPosition(0);
    if (network::CountedTail::available(*bytes) < kFixedSize) return std::nullopt;
    const int32_t count = readLe32(bytes->data() + kCountAt);
    bytes->setPosition(kFixedSize);
    try {
        network::CountedTail::checkRecords(*bytes, count, kPropertySize);
    } catch (const rt::RangeError&) {
        return std::nullopt;
    }
    const auto base = mydb_gamecfg::mydb_item_base_map_get(readLe32(bytes->data() + kBaseIdAt));
    // An id the table lacks gives white, while no value at all means that the link is malformed.
    return base ? base->namecolor : 0xFFFFFFu;
}

std::string stChatItemMsgStr::colouredName(uint32_t colour, const std::string& name) {
    char hex[8];
    const auto r = std::to_chars(hex, hex + sizeof hex, colour, 16);
    return "<font color='#" + std::string(hex, r.ptr) + "'>" + name + "</font>";
}

}  // namespace ui::chatsystem

// The item record of a chat item link ("<i>" name "," Base64 of this record "</i>"): an 82-byte
// fixed part, then nCount extra properties of 6 bytes (stNpProperty). Reading fills `item`, an
// ordinary item record looked up in the item table, whose getShowColor() colours the link.
//
// Fixed part (little-endian): i64ItemID INT64, dwBaseID INT, dwLevel DWORD, nValue, nMaxValue,
// nDura, nMaxDura, dwCount INT, dwEffId DWORD, btQuality BYTE, btStrengCount BYTE, dwLuaData
// BYTES 32, dwExpireTime DWORD, nCount INT. Level, values, durability and expiry stay in the
// record.
//
// The record comes from other players' chat: read() throws RangeError 2006 when the bytes hold
// less than the fixed part or fewer properties than nCount says (a negative count among them);
// parse() answers none instead.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StructDefines/stItem.h"
#include "StructDefines/stNpProperty.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::chatsystem {

class stChatItemMsgStr : public network::StructBase {
public:
    static constexpr int kFixedSize = 82;
    static constexpr int kPropertySize = 6;

    explicit stChatItemMsgStr(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // The record read from the bytes, or none when they are too short for it.
    static std::shared_ptr<stChatItemMsgStr> parse(const std::shared_ptr<rt::ByteArray>& data);

    // Reads the record from data's position and answers the position after it; 0 without data.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the record, its item and properties.
    void Clear() override;

    // The colour of the item a link's Base64 record names, or none when the text is no
    // well-formed Base64 or its bytes hold no record.
    static std::optional<uint32_t> linkColour(std::string_view base64);
    // "<font color='#" and the colour in lower-case hexadecimal without leading zeros, "'>", the
    // name and "</font>".
    static std::string colouredName(uint32_t colour, const std::string& name);

    std::shared_ptr<StructDefines::stItem> item = std::make_shared<StructDefines::stItem>();
    std::vector<std::shared_ptr<StructDefines::stNpProperty>> nps;
};

}  // namespace ui::chatsystem

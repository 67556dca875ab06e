// The test server's chat lines and skill messages, written byte by byte in the server's own
// layouts, and the service that answers the client's skill-bar requests.
//
// Layouts (little-endian; B byte, D 32-bit, Q 64-bit, N48 a 48-byte gb2312 name):
//   0x0239 chat line (151 and the text): dwZoneid D, btChatType B, btCountryInfoId B, szName N48,
//     dwSrcOnlyId Q, szTargetName N48, dwDestOnlyId Q, dwSendTime D, boBanner B, dwVip D,
//     dwGuildId D, 8 platform bytes, nSize D, then nSize bytes: the gb2312 text and a zero
//   item link record (82 and the properties): i64ItemID Q, dwBaseID D, dwLevel D, nValue D,
//     nMaxValue D, nDura D, nMaxDura D, dwCount D, dwEffId D, btQuality B, btStrengCount B,
//     dwLuaData 32 bytes, dwExpireTime D, nCount D, then nCount properties (from B, type B,
//     value D); inside a chat text as "<i>" name "," Base64 of the record "</i>"
//   skill record (17): skillid D, level D, dwexp D, boLocked B, boLockChange B,
//     boContinuousCasting B, boContinuousCastChange B, isopen B
//   short-cut record (16): i64Id Q, emShortCuts D (1 a skill, 0 an item), btShortCuts B,
//     btRow B, btCol B, btPlan B
//   0x029A set short-cut (27): ErrorCode B, short-cut, oldrow B, oldcol B
//   0x029B removed short-cut (25): ErrorCode B, short-cut
//   0x0299 skill added (25): skill record
//   0x02A3 all skills (12 and the records): nCount D, then nCount skill records
//   0x02A9 skill setting (14): dwMagicId D, boLocked B, boContinuousCasting B
//   0x02A6 cool-downs (20): dwMagicId D, dwPublicTick D, dwSelfTick D
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class GameServer;

inline constexpr std::uint16_t kChatId = 0x0239;
inline constexpr std::uint16_t kSetShortCutId = 0x029A;
inline constexpr std::uint16_t kDelShortCutId = 0x029B;
inline constexpr std::uint16_t kSkillAddId = 0x0299;
inline constexpr std::uint16_t kAllSkillsId = 0x02A3;
inline constexpr std::uint16_t kSkillSettingId = 0x02A9;
inline constexpr std::uint16_t kMagicColdId = 0x02A6;

struct ChatLine {
    std::uint8_t channel = 8;
    std::string name = "hero";
    std::string target;
    std::string text;
    bool banner = false;
    // nSize as sent (none: the text's gb2312 length and its zero).
    std::optional<std::int32_t> declaredSize;
};
Bytes makeChatLine(const ChatLine& line);
// A chat line the client sent, read in the layout above; none when the message is no chat line
// or its text runs past its bytes. The text is without its closing zero.
struct SentChat {
    std::uint8_t channel = 0;
    std::uint8_t country = 0;
    std::string name;
    Bytes srcId;
    std::string target;
    std::uint32_t sendTime = 0;
    std::string text;
};
std::optional<SentChat> readChatLine(ByteView message);

struct ChatItem {
    std::uint32_t idLow = 1;
    std::uint32_t idHigh = 0;
    std::int32_t baseId = 0;
    std::int32_t count = 1;
    struct Property {
        std::uint8_t from = 0;
        std::uint8_t type = 0;
        std::int32_t value = 0;
    };
    std::vector<Property> properties;
    // nCount as sent (none: the number of properties).
    std::optional<std::int32_t> declaredCount;
};
Bytes makeChatItemRecord(const ChatItem& item);
// Base64 (standard alphabet, "=" padding).
std::string base64(ByteView bytes);
// "<i>" name "," Base64 of the record "</i>".
std::string itemLink(std::string_view name, ByteView record);

struct Skill {
    std::int32_t id = 0;
    std::int32_t level = 1;
    std::int32_t exp = 0;
    bool locked = false;
    bool continuous = false;
    bool open = false;
};
Bytes makeSkillRecord(const Skill& skill);
Bytes makeSkillAdd(const Skill& skill);
// nCount as sent defaults to the number of skills.
Bytes makeAllSkills(const std::vector<Skill>& skills, std::optional<std::int32_t> declaredCount = {});

struct ShortCut {
    bool skill = true;
    std::int64_t id = 0;
    std::uint8_t slot = 0;
    std::uint8_t row = 0;
    std::uint8_t col = 0;
    std::uint8_t plan = 0;
};
// The answer 0x029A (set) or 0x029B (removed) with its error code.
Bytes makeShortCutAnswer(std::uint16_t id, std::uint8_t error, const ShortCut& s);
// The short-cut of a client's 0x029A or 0x029B request; none when it is no such message.
std::optional<ShortCut> readShortCutRequest(ByteView message);
Bytes makeSkillSetting(std::uint32_t skillId, bool locked, bool continuous);
Bytes makeMagicCold(std::uint32_t skillId, std::uint32_t publicTick, std::uint32_t selfTick);

// Answers every short-cut request (0x029A, 0x029B) with its answer for the same short-cut and
// error code 0 (or the code set with refuse), and every skill setting (0x02A9) with the same
// setting. The game server must outlive the service.
class SkillService {
public:
    explicit SkillService(GameServer& game);
    ~SkillService();
    SkillService(const SkillService&) = delete;
    SkillService& operator=(const SkillService&) = delete;
    // The error code of the answers from now on (0: accepted).
    void refuse(std::uint8_t error);

private:
    struct State;
    std::shared_ptr<State> state_;
    GameServer& game_;
};

}  // namespace devserver

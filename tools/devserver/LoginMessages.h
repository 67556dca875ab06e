// The login family as the test servers speak it, written and read through the server's own
// layouts (MessageWriter, MessageReader), never with the client's message classes, so that an
// end-to-end login also checks the client's layouts and digests.
//
// Every request has exactly the length of its layout; a request of another length, or one whose
// login kind is unknown, throws std::runtime_error naming the message and the fault.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

// Ids of the login family.
inline constexpr std::uint16_t kPreLoginId = 0x0101;
inline constexpr std::uint16_t kPreAuthId = 0x0102;
inline constexpr std::uint16_t kLoginId = 0x0103;
inline constexpr std::uint16_t kLoginAnswerId = 0x0104;
inline constexpr std::uint16_t kGameLoginId = 0x0105;
inline constexpr std::uint16_t kGameLoginAnswerId = 0x0106;
inline constexpr std::uint16_t kSelectId = 0x0107;
inline constexpr std::uint16_t kSelectAnswerId = 0x0108;
inline constexpr std::uint16_t kTokenId = 0x0109;
inline constexpr std::uint16_t kCreateRoleId = 0x012C;
inline constexpr std::uint16_t kCreateRoleAnswerId = 0x012D;
inline constexpr std::uint16_t kRoleListUpdateId = 0x0130;

// One role of a role list.
struct LoginRole {
    std::string name;
    int job = 1;
    int sex = 0;
    int level = 1;
    std::int32_t lastlogintime = 0;
    std::array<std::uint8_t, 8> onlyId{};
};

// ---- client to server ----

// 0x0101, 16 bytes.
struct PreLoginRequest {
    std::int32_t checkCode = 0;
    float clientVersion = 0;
};
PreLoginRequest readPreLogin(ByteView message);

// 0x0103: the common part, then the password login (222 bytes, tokenlogin 0) or the ticket
// login (2857 bytes, tokenlogin 1).
struct LoginRequest {
    std::uint8_t tokenLogin = 0;
    std::string mac;
    std::string account;
    std::uint32_t zoneId = 0;
    std::uint32_t trueZoneId = 0;
    // The password login.
    Bytes passwordDigest;
    std::uint32_t passwordCrc32 = 0;
    // The ticket login.
    std::string loginTime;  // checkParam1
    std::string signature;  // szPassMd5Str
    std::string customData;  // szCustomData: a channel login's parameters (JSON), else empty
};
LoginRequest readLogin(ByteView message);

// A channel login's parameters as the ticket login's custom data carry them: a JSON object of
// texts "pf" (the channel's label), "productCode", "channel", "userId" (the channel's user id)
// and "token" (the channel's login token). Empty when the data are no such object or a member
// is missing or no text.
struct ChannelLoginParams {
    std::string pf;
    std::string productCode;
    std::string channel;
    std::string userId;
    std::string token;
};
std::optional<ChannelLoginParams> readChannelLoginParams(std::string_view json);

// 0x0107, 61 bytes.
struct SelectRequest {
    std::int32_t index = 0;
    std::string name;
    std::uint8_t subline = 0;
};
SelectRequest readSelect(ByteView message);

// 0x012C, 206 bytes: the country and account texts, then the new role as a role record.
struct CreateRoleRequest {
    std::string country;
    std::string account;
    std::string name;
    std::uint8_t countryId = 0;
    std::uint8_t sex = 0;
    std::uint8_t job = 0;
};
CreateRoleRequest readCreateRole(ByteView message);

// 0x0105, 2303 bytes.
struct GameLoginRequest {
    std::int32_t loginsvrIdType = 0;
    std::int32_t tokenCheck = 0;
    Bytes token;  // 24 bytes
    std::int32_t gamesvrIdType = 0;
    std::uint8_t reloginType = 0;
    std::string account;
    std::string player;
    std::string mac;
    Bytes onlyId;  // 8 bytes
    std::uint8_t subline = 0;
    std::uint32_t trueZoneId = 0;
    std::string extendJson;
};
GameLoginRequest readGameLogin(ByteView message);

// The check number of the client's answer to a heartbeat (10 bytes).
std::uint8_t readHeartbeatAnswer(ByteView message);

// ---- server to client ----

// 0x0102, 40 bytes: the passkey of the password digest.
Bytes preAuthAnswer(ByteView passkey);
// 0x0109, 36 bytes.
Bytes tokenAnswer(std::int32_t check, ByteView token);
// 0x0104: 36 bytes and a record of 102 bytes per role (none unless the code is 0).
Bytes loginAnswer(std::int32_t code, std::int32_t loginsvrIdType, int zone,
                  const std::vector<LoginRole>& roles);
// 0x0108, 343 bytes; on a refusal only the code is set.
struct SelectAnswer {
    std::int32_t code = 0;
    std::string name;
    std::array<std::uint8_t, 4> ip{};
    std::uint16_t port = 0;
    std::int32_t gamesvrIdType = 0;
    std::array<std::uint8_t, 8> onlyId{};
    std::uint8_t subline = 0;
};
Bytes selectAnswer(const SelectAnswer& answer);
// 0x012D, 113 bytes: the result of a role creation (0: made) and the role's name.
Bytes createRoleAnswer(std::int8_t code, std::string_view name, std::string_view account);
// 0x0130: 16 bytes and a record of 102 bytes per role.
Bytes roleListUpdate(const std::vector<LoginRole>& roles);
// 0x0106, 44 bytes.
Bytes gameLoginAnswer(std::int32_t code);

// ---- digests, computed apart from the client (OpenSSL's MD5, zlib's CRC-32) ----

// MD5 of the bytes, as 32 lower-case hexadecimal digits.
std::string md5Hex(ByteView data);
// What the password login carries: the MD5 of the passkey followed by the MD5 of the
// password's GBK bytes.
Bytes passwordDigest(std::string_view password, ByteView passkey);
// The CRC-32 of the password's UTF-8 bytes.
std::uint32_t passwordCrc32(std::string_view password);
// The ticket login's signature: the MD5 text of
// "qid=<account>&time=<loginTime>&server_id=<zone><key>".
std::string ticketSignature(std::string_view account, std::string_view loginTime, int zone,
                            std::string_view key);

}  // namespace devserver

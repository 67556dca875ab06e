/*
 * Decodes the login requests into plain structs, builds the answers as bytes and computes the
 * digests that a login is checked against. Each reader gives MessageReader the exact length of its
 * layout and then takes the fields in wire order, so a field nobody needs must still be stepped
 * over. The answers are chained the same way through MessageWriter, and the two that list roles
 * share one record builder. Nothing here keeps state between calls.
 */
#include "devserver/LoginMessages.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace devserver {

namespace {

// Widths of the game's text fields.
constexpr std::size_t kName = 48;
constexpr std::size_t kAccountDis = 16;
constexpr std::size_t kADUrl = 64;
constexpr std::size_t kPayToken = 256;
constexpr std::size_t kLongText = 2048;
constexpr std::size_t kTGWip = 260;

// Message lengths of the layouts.
constexpr std::size_t kPreLoginLength = 16;
// Fields start at offset 8, so the common part ends at 8 + 5 + 4 + 48 + 48 + 16 + 64 + 4 + 4 =
// 201. The password login adds 16 + 4 + 1 and ends at 222.
constexpr std::size_t kLoginCommonEnd = 201;
constexpr std::size_t kPasswordLoginLength = 222;
// The common 201 bytes, then 8 + 48 + 48, the skipped 504 and the long text of 2048.
constexpr std::size_t kTicketLoginLength = 2857;
constexpr std::size_t kSelectLength = 61;
constexpr std::size_t kGameLoginLength = 2303;
constexpr std::size_t kCreateRoleLength = 206;
constexpr std::size_t kHeartbeatLength = 10;
constexpr std::size_t kRoleRecordLength = 102;

// Builds the fixed-size record used by loginAnswer and roleListUpdate. readCreateRole reads the
// same layout from the client, so a change of the field order here has to be made there as well.
Bytes roleRecord(const LoginRole& role) {
    Bytes record = MessageWriter()
                       .text(role.name, kName)
                       .int32(role.level)
                       .zeros(8)  // mapid, cloneid, homemapid, conid
                       .byte(1)   // countryId
                       .byte(0)   // ngmlvl
                       .byte(static_cast<std::uint8_t>(role.sex))
                       .byte(static_cast<std::uint8_t>(role.job))
                       .zeros(13)  // hair, dwFaceId, weapon, dress
                       .bytes(role.onlyId, 8)
                       .byte(0)   // btisdel
                       .int32(0)  // posdeltime
                       .int32(role.lastlogintime)
                       .zeros(8)  // remaindeltime, lastloginip
                       .finish();
    // Records follow each other without a separator, so one of the wrong length would shift every
    // record after it. The check stops such an edit of the chain before anything is sent.
    if (record.size() != kRoleRecordLength) throw std::logic_error("a role record is not 102 bytes");
    return record;
}

Bytes md5(ByteView data) {
    Bytes out(16);
    unsigned int n = 0;
    // EVP_Digest returns 1 on success and stores the number of bytes written in n.
    if (EVP_Digest(data.data(), data.size(), out.data(), &n, EVP_md5(), nullptr) != 1 || n != 16) {
        throw std::runtime_error("MD5 failed");
    }
    return out;
}

}  // namespace

PreLoginRequest readPreLogin(ByteView message) {
    MessageReader r("pre-login", message, kPreLoginLength);
    PreLoginRequest q;
    q.checkCode = r.int32();
    q.clientVersion = r.float32();
    return q;
}

LoginRequest readLogin(ByteView message) {
    // The kind decides the length: read it before the layout is checked.
    if (message.size() <= 9) {
        throw std::runtime_error("login: " + std::to_string(message.size()) + " bytes");
    }
    LoginRequest q;
    // The five single bytes skipped below start at offset 8, and tokenlogin is the second of them,
    // hence index 9. The size check above makes this access valid.
    q.tokenLogin = message[9];
    if (q.tokenLogin > 1) {
        throw std::runtime_error("login: tokenlogin " + std::to_string(q.tokenLogin) +
                                 " is neither 0 nor 1");
    }
    const bool ticket = q.tokenLogin == 1;
    MessageReader r(ticket ? "ticket login" : "password login", message,
                    ticket ? kTicketLoginLength : kPasswordLoginLength);
    r.skip(5);  // queryhistory, tokenlogin, force_login, reserva3, ip_type
    r.float32();
    q.mac = r.text(kName);
    q.account = r.text(kName);
    r.skip(kAccountDis + kADUrl);
    q.zoneId = r.dword();
    q.trueZoneId = r.dword();
    // Both kinds share the fields up to here. A wrong width above would make the parts below read
    // from the wrong place, so it is caught as a programming error and not blamed on the client.
    if (r.offset() != kLoginCommonEnd) throw std::logic_error("login: common part misplaced");
    if (!ticket) {
        // A password login returns from this branch with loginTime, signature and customData left
        // empty.
        q.passwordDigest = r.bytes(16);
        q.passwordCrc32 = r.dword();
        r.byte();  // isSaveEncodePass
        return q;
    }
    r.skip(8);  // dwTradeID, tokencheck
    q.loginTime = r.text(kName);
    q.signature = r.text(kName);
    // Steps over 48 + 256 + 8 + 4 * 48 = 504 bytes, which leaves exactly the 2048 bytes of the
    // custom data.
    r.skip(kName + kPayToken + 8 + 4 * kName);  // checkParam2, paytoken, nplatform, nZoneId, the four texts
    q.customData = r.text(kLongText);
    return q;
}

std::optional<ChannelLoginParams> readChannelLoginParams(std::string_view json) {
    // With exceptions turned off, broken JSON yields a discarded value, so bad client data ends as
    // nullopt and not as a throw.
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    ChannelLoginParams p;
    // Pairs each key with the member it fills, so a further parameter needs only one more row.
    const std::pair<const char*, std::string*> members[] = {{"pf", &p.pf},
                                                            {"productCode", &p.productCode},
                                                            {"channel", &p.channel},
                                                            {"userId", &p.userId},
                                                            {"token", &p.token}};
    for (const auto& [key, out] : members) {
        const auto it = j.find(key);
        // Nothing is converted: a userId sent as the number 42 fails just like a missing one.
        // Members not in the table are ignored.
        if (it == j.end() || !it->is_string()) return std::nullopt;
        *out = it->get<std::string>();
    }
    return p;
}

SelectRequest readSelect(ByteView message) {
    MessageReader r("role selection", message, kSelectLength);
    SelectRequest q;
    q.index = r.int32();
    q.name = r.text(kName);
    q.subline = r.byte();
    return q;
}

// The role record begins at offset 8 + 48 + 48 = 104, and its first fields are read in the order
// in which roleRecord writes them.
CreateRoleRequest readCreateRole(ByteView message) {
    MessageReader r("role creation", message, kCreateRoleLength);
    CreateRoleRequest q;
    q.country = r.text(kName);
    q.account = r.text(kName);
    q.name = r.text(kName);
    r.int32();  // nlevel
    r.skip(8);  // mapid, cloneid, homemapid, conid
    q.countryId = r.byte();
    r.byte();  // ngmlvl
    q.sex = r.byte();
    q.job = r.byte();
    // Of the 102 record bytes, 48 + 4 + 8 + 4 are consumed by now, so 38 are skipped.
    r.skip(kRoleRecordLength - kName - 4 - 8 - 4);  // the rest of the appearance and the record
    return q;
}

// Takes the token and check number that tokenAnswer sent earlier, so that the caller can compare
// both with the ticket it issued.
GameLoginRequest readGameLogin(ByteView message) {
    MessageReader r("game login", message, kGameLoginLength);
    GameLoginRequest q;
    q.loginsvrIdType = r.int32();
    q.tokenCheck = r.int32();
    r.byte();     // ip_type
    r.float32();  // fclientver
    q.token = r.bytes(24);
    q.gamesvrIdType = r.int32();
    q.reloginType = r.byte();
    q.account = r.text(kName);
    q.player = r.text(kName);
    r.text(kName);  // szTxSubPlatformName
    q.mac = r.text(kName);
    q.onlyId = r.bytes(8);
    q.subline = r.byte();
    q.trueZoneId = r.dword();
    q.extendJson = r.text(kLongText);
    return q;
}

std::uint8_t readHeartbeatAnswer(ByteView message) {
    MessageReader r("heartbeat answer", message, kHeartbeatLength);
    r.byte();  // isneedACK
    return r.byte();
}

Bytes preAuthAnswer(ByteView passkey) {
    return MessageWriter(kPreAuthId)
        .float32(1)
        .bytes(passkey, 8)
        .int32(0)    // encodetype
        .zeros(16)   // m_key
        .finish();
}

Bytes tokenAnswer(std::int32_t check, ByteView token) {
    return MessageWriter(kTokenId).int32(check).bytes(token, 24).finish();
}

// On a refusal the type, zone and role count are written as 0 and the records are left out, even
// if roles were passed. A success with two roles is 36 + 2 * 102 = 240 bytes long.
Bytes loginAnswer(std::int32_t code, std::int32_t loginsvrIdType, int zone,
                  const std::vector<LoginRole>& roles) {
    const bool ok = code == 0;
    MessageWriter w(kLoginAnswerId);
    w.int32(code)
        .int32(ok ? loginsvrIdType : 0)
        .float32(1)
        .word(static_cast<std::uint16_t>(ok ? zone : 0))
        .word(ok ? 1 : 0)  // nSvrIndex
        .word(0)           // nFaction
        .word(0)           // nCountry
        .int32(0)          // LastPlayer
        .int32(ok ? static_cast<std::int32_t>(roles.size()) : 0);
    if (ok) {
        for (const LoginRole& role : roles) w.raw(roleRecord(role));
    }
    return w.finish();
}

// Writes each field whatever the code is. A refusal is otherwise blank because the caller leaves
// the rest of the struct at its defaults.
Bytes selectAnswer(const SelectAnswer& a) {
    return MessageWriter(kSelectAnswerId)
        .int32(a.code)
        .text(a.name, kName)
        .bytes(a.ip, 4)
        .word(a.port)
        .int32(0)  // mapid
        .int32(a.gamesvrIdType)
        .bytes(a.onlyId, 8)
        .byte(a.subline)
        .zeros(kTGWip)
        .finish();
}

Bytes createRoleAnswer(std::int8_t code, std::string_view name, std::string_view account) {
    return MessageWriter(kCreateRoleAnswerId)
        .byte(static_cast<std::uint8_t>(code))
        .text(std::string(name), kName)
        .text(std::string(account), kName)
        .zeros(8)  // dwUserOnlyId
        .finish();
}

Bytes roleListUpdate(const std::vector<LoginRole>& roles) {
    MessageWriter w(kRoleListUpdateId);
    w.int32(0)  // nCurrSelPlayer
        .int32(static_cast<std::int32_t>(roles.size()));
    // The number of records must match the count written just before, as nothing else marks the
    // end of the list.
    for (const LoginRole& role : roles) w.raw(roleRecord(role));
    return w.finish();
}

Bytes gameLoginAnswer(std::int32_t code) {
    return MessageWriter(kGameLoginAnswerId)
        .int32(code)
        .float32(1)
        .zeros(8)   // nSvrZoneid, nSvrIndex, nFaction, nCountry
        .int32(0)   // encodetype
        .zeros(16)  // m_key
        .finish();
}

std::string md5Hex(ByteView data) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : md5(data)) {
        // The high half of the byte comes first: 0x4F becomes "4f".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The inner MD5 goes in as its 16 raw bytes, not as hexadecimal text, so an 8-byte passkey gives
// 24 bytes to hash. The order matters: passkey first, then the inner digest.
Bytes passwordDigest(std::string_view password, ByteView passkey) {
    Bytes m(passkey.begin(), passkey.end());
    const Bytes inner = md5(gbkFromUtf8(password));
    m.insert(m.end(), inner.begin(), inner.end());
    return md5(m);
}

// Works on the bytes as passed, without the GBK conversion that passwordDigest makes, so the two
// values differ in their input for a password outside ASCII.
std::uint32_t passwordCrc32(std::string_view password) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(password.data()), static_cast<uInt>(password.size())));
}

std::string ticketSignature(std::string_view account, std::string_view loginTime, int zone,
                            std::string_view key) {
    // The key follows the zone with no separator. Account "bob@3", time "1700", zone 3 and key "K"
    // give "qid=bob@3&time=1700&server_id=3K".
    const std::string text = "qid=" + std::string(account) + "&time=" + std::string(loginTime) +
                             "&server_id=" + std::to_string(zone) + std::string(key);
    return md5Hex(gbkFromUtf8(text));
}

}  // namespace devserver

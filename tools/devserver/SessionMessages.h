// The test game server's messages about the session and the player's own matters, written in the
// server's own layouts (every number little-endian, texts zero-padded gb2312):
//
//   0x020A change of game server (384 bytes): ip (4 bytes, a.b.c.d in order), port LE16, mapid
//          LE32, gamesvr_id_type LE32, changesvr_type, btmapsubline (bytes), dwTrueZoneid LE32,
//          szTGWip (260), szAccount (48), szName (48)
//   0x0205 ban (12): dwBanTime LE32, seconds since 1970
//   0x0238 level-up (33): dwTempId LE32, i64LeftExp LE64, i64MaxExp LE64, dwLevel LE32, btShow
//   0x024B forced logout (8): the head alone
//   0x0288 tip (12 + text): nSize LE32, then nSize bytes of text ("<dialog>`<type>`<text>")
//   0x025B guild points (16): dwJiFen LE32, nChanged LE32
//   0x02AD pet died or lives (13): btLife, dwPetBaseId LE32
//   0x02A7 PK mode (9): btPkModel
//   0x02AA settings (66): boNewHuman, nSize LE32 (53), then the 53 bytes of the record
//   0x0233 magic (27): dwTempId LE32, nX, nY, nZ LE16, btFightCmdType, btAtomType, btDirect,
//          nMagicId LE32, btMagicLvl, btErrorCode
//
// SecondGameServer is a second game server beside the first: it answers the game login and the
// stage-ready report as the first does (the login service's tickets hold on both), so a change
// of game server can be played end to end.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "devserver/Frames.h"

namespace devserver {

inline constexpr std::uint16_t kChangeServerId = 0x020A;
inline constexpr std::uint16_t kBanId = 0x0205;
inline constexpr std::uint16_t kGradeUpId = 0x0238;
inline constexpr std::uint16_t kForceOfflineId = 0x024B;
inline constexpr std::uint16_t kTipId = 0x0288;
inline constexpr std::uint16_t kGuildPointsId = 0x025B;
inline constexpr std::uint16_t kPetLifeId = 0x02AD;
inline constexpr std::uint16_t kPkModeId = 0x02A7;
inline constexpr std::uint16_t kMagicId = 0x0233;
inline constexpr std::uint16_t kUserSettingsId = 0x02AA;

struct ChangeServer {
    std::array<std::uint8_t, 4> ip{127, 0, 0, 1};
    std::uint16_t port = 0;
    std::uint32_t mapId = 0;
    std::uint32_t gamesvrIdType = 2;
    std::uint8_t changeType = 0;
    std::uint8_t subline = 1;
    std::uint32_t trueZoneId = 0;
    std::string address;  // szTGWip, "" to use ip
    std::string account;
    std::string name;
};
Bytes makeChangeServer(const ChangeServer& c);
Bytes makeBan(std::uint32_t banTime);
Bytes makeGradeUp(std::uint32_t tmpId, std::int64_t leftExp, std::int64_t maxExp, std::uint32_t level,
                  std::uint8_t show = 1);
Bytes makeForceOffline();
// text is UTF-8 and sent as gb2312.
Bytes makeTip(const std::string& text);
Bytes makeGuildPoints(std::uint32_t points, std::int32_t changed = 0);
Bytes makePetLife(std::uint8_t life, std::uint32_t petBaseId);
Bytes makePkMode(std::uint8_t mode);
struct MagicAction {
    std::uint32_t tmpId = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint8_t fightCmdType = 0;
    std::uint8_t atomType = 0;
    std::uint8_t dir = 0;
    std::int32_t magicId = 0;
    std::uint8_t magicLevel = 1;
    std::uint8_t errorCode = 0;
};
Bytes makeMagic(const MagicAction& m);
// The record's bytes are cut or zero-filled to 53.
Bytes makeUserSettings(bool newHuman, Bytes record);

class GameServer;
class LoginService;
class WorldService;

class SecondGameServer {
public:
    // Starts the second server and has it answer the game login through `login` and the
    // stage-ready report through `world`; both must outlive it.
    SecondGameServer(LoginService& login, WorldService& world);
    ~SecondGameServer();
    SecondGameServer(const SecondGameServer&) = delete;
    SecondGameServer& operator=(const SecondGameServer&) = delete;

    GameServer& server() { return *server_; }
    std::uint16_t port() const;
    // Sends a message to every open connection of the second server.
    void send(ByteView message);

private:
    std::unique_ptr<GameServer> server_;
};

}  // namespace devserver

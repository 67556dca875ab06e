/*
 * Builds the body of each session message field by field in wire order and hands it to makeMessage
 * with the message's id. Except for the tip, the bodies have a fixed length, so a field added,
 * dropped or moved shifts everything the client reads after it. SecondGameServer owns a GameServer
 * of its own, attaches the login and world services to it and runs it for as long as the object
 * lives.
 */
#include "devserver/SessionMessages.h"

#include <algorithm>

#include "devserver/GameServer.h"
#include "devserver/LoginService.h"
#include "devserver/WorldService.h"

namespace devserver {

namespace {

// The low half goes first: 0x0000000100000002 becomes 02 00 00 00 01 00 00 00. The unsigned cast
// keeps the bits of a negative value, so -1 gives eight FF bytes.
void appendLE64(Bytes& out, std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    appendLE32(out, static_cast<std::uint32_t>(u));
    appendLE32(out, static_cast<std::uint32_t>(u >> 32));
}

// The text's gb2312 bytes in a field of `width`, cut to leave its terminating zero.
void appendText(Bytes& out, const std::string& text, std::size_t width) {
    const Bytes bytes = gbkFromUtf8(text);
    // At width 48 a text of 60 bytes keeps 47 and gets one zero; one of 5 bytes gets 43 zeros.
    // width must be at least 1, as width - 1 is unsigned.
    const std::size_t n = std::min(bytes.size(), width - 1);
    out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    out.insert(out.end(), width - n, 0);
}

}  // namespace

Bytes makeChangeServer(const ChangeServer& c) {
    // The numbers take 20 bytes and the three texts 356, which with the 8-byte head makes the 384
    // of the layout.
    Bytes body(c.ip.begin(), c.ip.end());
    appendLE16(body, c.port);
    appendLE32(body, c.mapId);
    appendLE32(body, c.gamesvrIdType);
    body.push_back(c.changeType);
    body.push_back(c.subline);
    appendLE32(body, c.trueZoneId);
    appendText(body, c.address, 260);
    appendText(body, c.account, 48);
    appendText(body, c.name, 48);
    return makeMessage(kChangeServerId, body);
}

Bytes makeBan(std::uint32_t banTime) {
    Bytes body;
    appendLE32(body, banTime);
    return makeMessage(kBanId, body);
}

Bytes makeGradeUp(std::uint32_t tmpId, std::int64_t leftExp, std::int64_t maxExp, std::uint32_t level,
                  std::uint8_t show) {
    Bytes body;
    appendLE32(body, tmpId);
    appendLE64(body, leftExp);
    appendLE64(body, maxExp);
    appendLE32(body, level);
    body.push_back(show);
    return makeMessage(kGradeUpId, body);
}

Bytes makeForceOffline() { return makeMessage(kForceOfflineId); }

Bytes makeTip(const std::string& text) {
    // Converted first, because the length sent counts gb2312 bytes: a Chinese character takes 2
    // there but 3 in UTF-8.
    const Bytes bytes = gbkFromUtf8(text);
    Bytes body;
    appendLE32(body, static_cast<std::uint32_t>(bytes.size()));
    body.insert(body.end(), bytes.begin(), bytes.end());
    return makeMessage(kTipId, body);
}

Bytes makeGuildPoints(std::uint32_t points, std::int32_t changed) {
    Bytes body;
    appendLE32(body, points);
    // A loss travels as two's complement: -5 is sent as FB FF FF FF.
    appendLE32(body, static_cast<std::uint32_t>(changed));
    return makeMessage(kGuildPointsId, body);
}

Bytes makePetLife(std::uint8_t life, std::uint32_t petBaseId) {
    Bytes body{life};
    appendLE32(body, petBaseId);
    return makeMessage(kPetLifeId, body);
}

Bytes makePkMode(std::uint8_t mode) { return makeMessage(kPkModeId, Bytes{mode}); }

Bytes makeMagic(const MagicAction& m) {
    Bytes body;
    appendLE32(body, m.tmpId);
    appendLE16(body, m.x);
    appendLE16(body, m.y);
    appendLE16(body, 0);
    body.push_back(m.fightCmdType);
    body.push_back(m.atomType);
    body.push_back(m.dir);
    appendLE32(body, static_cast<std::uint32_t>(m.magicId));
    body.push_back(m.magicLevel);
    body.push_back(m.errorCode);
    return makeMessage(kMagicId, body);
}

Bytes makeUserSettings(bool newHuman, Bytes record) {
    constexpr std::size_t kRecord = 53;
    record.resize(kRecord, 0);
    Bytes body{static_cast<std::uint8_t>(newHuman ? 1 : 0)};
    appendLE32(body, kRecord);
    body.insert(body.end(), record.begin(), record.end());
    return makeMessage(kUserSettingsId, body);
}

SecondGameServer::SecondGameServer(LoginService& login, WorldService& world)
    : server_(std::make_unique<GameServer>()) {
    // Both services are attached before start(), so that the server is not running without its
    // answers.
    login.serveGameServer(*server_);
    world.serveGameServer(*server_);
    server_->start();
}

// Defined here because the header only declares GameServer, and destroying the unique_ptr needs
// the whole type.
SecondGameServer::~SecondGameServer() { server_->stop(); }

std::uint16_t SecondGameServer::port() const { return server_->port(); }

void SecondGameServer::send(ByteView message) {
    for (GameConnection& c : server_->connections())
        if (c.isOpen()) c.sendMessage(message);
}

}  // namespace devserver

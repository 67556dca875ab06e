// The world of the test game server beside the login exchange: after a successful game login it
// sends the scripted stage messages (0x0201), answers the client's stage-ready report (0x0209)
// with 0x0209, and records both. Stages can also be sent at any time (a teleport, several in a
// row). The messages are written byte by byte in the server's own layout:
//
//   0x0201 (184 bytes): mapid LE32, ncurx, ncury, ncurz LE16, dwTmpId LE32, dwMapFileID LE32,
//   szName (48), szMapFileName (48), dir, light, country, factionid (bytes), minimapidx LE32,
//   szMapName (48), mapsublineid, lifestate (bytes), dwPlayerCreateTime LE32. Names are the bytes
//   given (ASCII or gb2312), zero-padded.
//
// The stages after a game login carry the name of the role the client logged in with (the
// entry's name when it sent none). The messages of afterReady follow each stage-ready answer.
//
// Creature streams (see devserver/Creatures.h): send() hands any message to every open
// connection, and a scenario in the options is played after the first stage-ready report, each
// event after its pause, on a thread of the service (stopped when the service goes).
// The scenario's creatures are followed as each client sees them (devserver/Sight.h): they stand
// on the map of the first stage after login; a connection is sent the scenario's events while
// its player is on that map with the stage ready, and every creature in range, as it is then,
// after each stage-ready answer there; one that comes back within the client's range of the
// player, by the player's steps or its own, is sent again in its present state. Messages given
// to send() are not followed.
//
// With map sources and the gate table (devserver/StepService.h), a step onto a gate is answered,
// then followed by the stage of the gate's destination for that connection (its player's name,
// temporary id and facing as the last stage it was sent gave them, the map's name from its
// source), recorded as "gate <id>".
//
// Steps recorded (see steps()): "stage <map> <file>" for each stage sent, "ready" for each
// stage-ready report received, "creature <n>" after the n-th scenario event was sent, and with
// map sources "step <x> <y> accepted|refused" for each step request answered. The world's
// ground items and the fight setup go to the fight service, when there is one.
//
// The servers must outlive every call on the service; the service itself may go first.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devserver/Creatures.h"
#include "devserver/FightService.h"
#include "devserver/Frames.h"
#include "devserver/GameConnection.h"
#include "devserver/ItemService.h"
#include "devserver/Sight.h"
#include "devserver/StepService.h"

namespace devserver {

class GameServer;
class LoginService;

inline constexpr std::uint16_t kStageId = 0x0201;
inline constexpr std::uint16_t kStageReadyId = 0x0209;

struct StageEntry {
    std::int32_t mapId = 101;
    std::uint32_t fileId = 1;
    std::uint16_t x = 40;
    std::uint16_t y = 40;
    std::uint8_t dir = 4;
    std::int32_t tmpId = 1000;
    std::string name = "hero";
    // The sample town's name, 青石城, in gb2312 as the stage carries it.
    std::string mapName = "\xC7\xE0\xCA\xAF\xB3\xC7";
    std::uint8_t lifestate = 0;
    std::uint32_t createTime = 1700000000;
};

// The stage message of an entry.
Bytes makeStage(const StageEntry& stage);

inline constexpr std::uint16_t kSettingsId = 0x02AA;
// The player's options (0x02AA, 66 bytes) of a character the server keeps none for: boNewHuman
// 1, nSize 53 and every option 0.
Bytes makeNewHumanSettings();

struct WorldOptions {
    // Sent in order right after each successful game login.
    std::vector<StageEntry> stagesAfterLogin{StageEntry{}};
    // Sent after those stages (the player's options, for instance).
    std::vector<Bytes> messagesAfterLogin;
    // Played after the first stage-ready report (from the start, then again and again from an
    // event marked repeatStart, when one is).
    std::vector<CreatureEvent> creatures;
    // Sent in order after each stage-ready answer (the player's values, see PlayerValues.h).
    std::vector<Bytes> afterReady;
    // The map sources of the stages: with any, every step request is answered (StepService)
    // and recorded as "step <x> <y> accepted|refused".
    std::vector<MapGrid> maps;
    // The gates that send the player to another map (with map sources).
    std::vector<MapGate> gates;
    // With any setup line, the fight service answers hits, spells and pick-ups
    // (devserver/FightService.h) and follows the ground items the world lays and takes off.
    FightScript fight;
    // With any carry line, the item service holds the player's items and sends their lists after
    // each stage-ready answer (devserver/ItemService.h).
    ItemScript items;
};

class WorldService {
public:
    // Installs the stage-ready handler on the game server and the after-login step on the login
    // service.
    WorldService(GameServer& gameServer, LoginService& login, WorldOptions options = {});
    ~WorldService();
    WorldService(const WorldService&) = delete;
    WorldService& operator=(const WorldService&) = delete;

    // Has another game server answer the stage-ready report too (the server a change of game
    // server names); the stages after its game logins come through the login service.
    void serveGameServer(GameServer& other);

    // Sends a stage to every open game-server connection.
    void sendStage(const StageEntry& stage);
    // Sends a message to every open game-server connection.
    void send(ByteView message);

    std::vector<std::string> steps() const;
    // The readable records of the client's steps, hits and spells, pick-ups, talk requests and
    // server script calls so far, in arrival order (requestRecord in devserver/FightService.h).
    std::vector<std::string> requests() const;
    // The fight service, or none when the options have no fight setup.
    FightService* fight() const;
    // The item service, or none when the options have no carry line.
    ItemService* items() const;
    // The next occurrence of the step that no earlier call returned, waiting up to `timeout`.
    bool waitForStep(const std::string& step, std::chrono::milliseconds timeout);

    struct State;

private:
    std::shared_ptr<State> state_;
    GameServer& game_;
};

}  // namespace devserver

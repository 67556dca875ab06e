// The NPC talks on the test game server: each talk request (0x0428) to an NPC of the scenario is
// answered with that NPC's talk (0x0905), and each talk choice (0x0901) with the quest messages
// the scenario gives for its function text (finished 0x0904, then created 0x0902). The service
// reads the client's messages at their offsets and writes its answers with its own writers:
//
//   0x0428 (client: tmpid D, x W, y W)                      -> 0x0905 (tmpid D, script D, count I,
//                                                              gb2312 talk text)
//   0x0901 (client: type B, funcname S116, showone B, input S48, index I, npc I, cost B)
//                                                           -> for each answer of the funcname:
//                                                              0x0904 (id D, state B), then
//                                                              0x0902 (a 2231-byte quest record)
//
// Records (records()): "visit <tmpid> <x> <y>" and "choose type=<b> f=<funcname> showone=<b>",
// in arrival order.
//
// Thread safety: requests are answered on the game server's thread; the other members may be
// called from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class GameServer;

// What the scenario's NPC says when the player talks to it (UTF-8 XML).
struct NpcTalkLine {
    std::uint32_t tmpId = 0;
    std::string text;
    // Server command strings sent right after the talk (a floor NPC's window content).
    std::vector<std::string> commands = {};
};

// A quest the server creates after a choice.
struct NpcTalkQuest {
    std::uint32_t id = 0;
    std::uint32_t type = 0;
    std::uint8_t status = 0;
    std::string name;
};

// What a choice of that function text brings: the quest finished (id 0: none) with its state,
// and the quest created next (id 0: none).
struct NpcTalkAnswer {
    std::string funcname;
    std::uint32_t finishedId = 0;
    std::uint8_t finishedStatus = 3;
    NpcTalkQuest created;
};

// ---- the messages ----
Bytes makeNpcTalk(std::uint32_t tmpId, const std::string& text, std::uint32_t script = 0);
Bytes makeNpcQuestFinish(std::uint32_t id, std::uint8_t status);
// A 2231-byte quest record: id, type, name and state set, everything else zero.
Bytes makeNpcQuestRecord(const NpcTalkQuest& quest);
Bytes makeNpcQuestCreate(const NpcTalkQuest& quest);

// The talk lines of a scenario file, read from their lines; every other line is left to the
// file's other readers (the auto-play scenario passes over these).
//
//   talk <tmpid> <the talk text to the end of the line>
//   choose <funcname> finish=<quest id> status=<state> create=<quest id> type=<type> name=<name>
//
// (finish, create and the rest optional). A malformed talk or choose line throws
// std::invalid_argument naming the line.
struct NpcTalkScenario {
    std::vector<NpcTalkLine> talks;
    std::vector<NpcTalkAnswer> answers;
    static NpcTalkScenario parse(std::string_view text);
    // Whether a line is a talk or choose line.
    static bool isLine(std::string_view line);
};

class NpcTalkService {
public:
    NpcTalkService(GameServer& server, std::vector<NpcTalkLine> talks, std::vector<NpcTalkAnswer> answers = {});
    ~NpcTalkService();
    NpcTalkService(const NpcTalkService&) = delete;
    NpcTalkService& operator=(const NpcTalkService&) = delete;

    // The talk of an NPC from now on (replacing the one it had).
    void setTalk(const NpcTalkLine& talk);
    std::vector<std::string> records() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver

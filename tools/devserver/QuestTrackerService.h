// The quest tracker's side of the test game server: the player's quests as the server describes
// them, written with the service's own writers (the client's message classes are not used).
//
//   0x0907 login list: infocount D, then that many quest records
//   0x0902 creation:   one quest record
//   0x0903 progress:   id D, queststatus B, szKillID S300, nCount D, nCount bytes of text (the
//                      GBK bytes and their zero)
//   0x0904 finish:     id D, queststatus B
//
// A quest record (2231 bytes): id, questsection, questtype, questsubtype, questlv, timelimit,
// beginnpcid (D each), beginnpcname S48, endnpcid D, endnpcfaceid D, endnpcname S48, questname
// S48, dis S512, targetdis S512, jiangli S1024, star B, itemchoose B, queststatus B.
//
// The scenario's quest lines (parseQuestLines; the rest of the line after "target=" is the
// target text, spaces, quotes and "#" kept, so that links and colours fit in):
//   quest id=<n> type=<n> [status=<n>] [name=<word>] [npc=<n>] [later=1] target=<text>
// A quest with later=1 is not in the login list: the server gives it on its creation call.
//
// The quests are sent on the client's dev calls (the script service's calls), each recorded:
//   questtracker_login()              -> 0x0907 with the scenario's quests   "login <count>"
//   questtracker_progress(<id>,<s>)   -> 0x0903 with state s                 "progress <id> <s>"
//   questtracker_finish(<id>)         -> 0x0904 with state 3 (finished)      "finish <id>"
//   questtracker_create(<id>)         -> 0x0902 with the quest's record        "create <id>"
// A call naming no quest of the scenario, or with unreadable numbers, is recorded as
// "refused <call>" and answered with nothing.
//
// Thread safety: calls are answered on the game server's thread; records() may be called from
// any thread. The script service must outlive the service.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class ScriptService;

inline constexpr std::size_t kQuestRecordSize = 2231;

struct QuestRecord {
    std::int32_t id = 0;
    std::int32_t section = 0;
    std::int32_t type = 0;
    std::int32_t subtype = 0;
    std::int32_t level = 1;
    std::int32_t beginNpc = 0;
    std::string beginNpcName;
    std::int32_t endNpc = 0;
    std::string endNpcName;
    std::string name;
    std::string dis;
    std::string target;
    std::string reward;
    std::uint8_t status = 1;
    // Given on the creation call, not in the login list.
    bool later = false;
    // The star rating (the quest chains' rings).
    std::uint8_t star = 0;
};

Bytes makeQuestRecord(const QuestRecord& q);
Bytes makeQuestLogin(const std::vector<QuestRecord>& quests);
Bytes makeQuestCreate(const QuestRecord& q);
Bytes makeQuestProgress(std::int32_t id, std::uint8_t status, const std::string& text = "",
                        const std::string& killId = "");
Bytes makeQuestFinish(std::int32_t id, std::uint8_t status = 3);

// The quest lines of a scenario (every other line is left alone); a malformed quest line throws
// std::invalid_argument naming it.
std::vector<QuestRecord> parseQuestLines(std::string_view scenario);

class QuestTrackerService {
public:
    QuestTrackerService(ScriptService& scripts, std::vector<QuestRecord> quests);
    QuestTrackerService(const QuestTrackerService&) = delete;
    QuestTrackerService& operator=(const QuestTrackerService&) = delete;

    std::vector<std::string> records() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver

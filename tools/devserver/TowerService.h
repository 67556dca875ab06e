// The test server's sky tower: the tower NPC's status and pending reward, a run of ten floors with
// its count-down and monsters, and the reward at the run's end, answering the tower windows' calls
// on the script service it is given:
//
//   "wujingchiyan_xiaoxi(tongtianTarDialog`2)"   "opendialog`tongtianTarDialog`2+<used>+<total>+<pending>"
//   "wujingchiyan_jianglilingqu(1,tongtianTarDialog`3)"
//                                                 the pending reward taken (pending 0);
//                                                 "opendialog`tongtianTarDialog`3+1"
//   "wujingchiyan_jinru()"                        one run used, the stage of the tower map, then
//                                                 floor 1's state
//   "wujingchiyan_jinruxiayiceng()"               the next floor's state (the last floor stays)
//   "wujingchiyan_npc(control`14)"                "opendialog`control`14+<floor>"
//   "wujingchiyan_huoqujiangli(tongtianinfoDailog`1)"
//                                                 "opendialog`tongtianinfoDailog`1+<experience>"
//                                                 (the run's experience: baseExperience and
//                                                 experiencePerFloor for each floor cleared)
//   "wujingchiyan_jianglilingqu(<n>,tongtianinfoDailog`2)"
//                                                 the reward of choice n taken;
//                                                 "opendialog`tongtianinfoDailog`2"
//   "wujingchiyan_likaifuben()"                   the stage of the town
//
// A floor's state is the main screen's command 18:
// "opendialog`control`18+0+<seconds left>+<monsters left>+<monsters>+<floor>+怪物=<monsters left>+<experience>".
// clearFloor() kills the floor's monsters and sends the state again. With a talk service and a floor
// NPC, the floor NPC's talk is followed by its window's reply 1 for the current floor
// ("opendialog`tongtianTarDialog`1+<floor>+0+<text>").
//
// Records (records()): "status", "claim", "enter", "next <floor>", "floor name <floor>",
// "reward <experience>", "take <n>", "leave", in the order received.
//
// Thread safety: calls are answered on the game server's thread; the other members may be called
// from any thread. The game server must outlive the service's calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/WorldService.h"

namespace devserver {

class NpcTalkService;
class ScriptService;

struct TowerScript {
    int used = 3;
    int total = 5;
    int pending = 1;
    int seconds = 600;
    int monsters = 20;
    int floors = 10;
    int experiencePerFloor = 1000;
    int baseExperience = 0;
    StageEntry tower{1311, 1, 40, 40};
    StageEntry town{101, 1, 40, 40};
    // The floor NPC inside the tower and its talk (0: none).
    std::uint32_t floorNpc = 0;
    std::string floorTalk;
};

class TowerService {
public:
    using ChangeMap = std::function<void(const StageEntry&)>;
    TowerService(ScriptService& scripts, TowerScript script = {}, ChangeMap changeMap = {}, NpcTalkService* talks = nullptr);
    TowerService(const TowerService&) = delete;
    TowerService& operator=(const TowerService&) = delete;

    // The floor state's command text for the floor and monsters left.
    static std::string floorState(const TowerScript& script, int floor, int left, int secondsLeft);
    // The current floor's monsters killed; its state sent.
    void clearFloor();
    int floor() const;
    std::vector<std::string> records() const;

private:
    struct State {
        mutable std::mutex mutex;
        TowerScript script;
        ChangeMap changeMap;
        NpcTalkService* talks = nullptr;
        int floor = 0;
        int left = 0;
        int cleared = 0;
        std::vector<std::string> records;
        void floorTalk();
    };
    ScriptService& scripts_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver

// The test server's sea realm: the entry window's award records, entering a stage, the realm
// panel's progress and reward state, the claim, leaving and the shop's purchases, answering the
// sea realm windows' calls on the script service it is given:
//
//   "CangHaiHuanJingEnter(SeafantasyDialog`7,0)"  "opendialog`SeafantasyDialog`7+<record>+…", the
//                                                 records "<name>=<place>=<item id>" of the script
//   "CangHaiHuanJingEnter(SeafantasyDialog`n,n)"  (n 1 to 6) the stage of the chosen map, then its
//                                                 open data: "opendialog`control`52+<done>+<goal>+
//                                                 <seconds>+0+<reward>" on a realm map (claimable),
//                                                 "…`52+<done>+<goal>+<seconds>+1" on the dungeon map
//   "CangHaiHuanJing_GetJiangli()"                the reward taken: "opendialog`control`53+2"
//   "CangHaiHuanJingleave()", "CangHaiHuanJing_FuBen_likai()"
//                                                 the stage of the town
//   "CangHaiHuanJing_FuBen_goumai(<id>)"          recorded only
//
// progress(done) sends the progress "opendialog`control`54+<done>+<goal>+<state>" (state 0 once
// done reaches the goal on a realm map, else 1; on the dungeon map 0 once done, else 1).
//
// Records (records()): "records", "enter <n>", "claim", "leave", "leave dungeon", "buy <id>",
// in the order received.
//
// Thread safety: calls are answered on the game server's thread; the other members may be called
// from any thread. The game server must outlive the service's calls.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/WorldService.h"

namespace devserver {

class ScriptService;

struct SeaRealmScript {
    // The award records, each "<name>=<place>=<item id>"; the first name carries markup.
    std::vector<std::string> records{"<b><u>X</u></b><br>=沧海一=12", "张三=沧海二=22"};
    // The maps of enter numbers 1 to 6 (realm maps, then the dungeon map).
    std::vector<int> maps{201, 202, 203, 203, 203, 203};
    int dungeonMap = 203;
    int done = 3;
    int goal = 10;
    int seconds = 1800;
    std::string reward = "12=2=1";
    StageEntry town{101, 1, 40, 40};
    // The stages' map file and cell.
    std::uint32_t fileId = 1;
    std::uint16_t x = 40;
    std::uint16_t y = 40;
};

class SeaRealmService {
public:
    using ChangeMap = std::function<void(const StageEntry&)>;
    SeaRealmService(ScriptService& scripts, SeaRealmScript script = {}, ChangeMap changeMap = {});
    SeaRealmService(const SeaRealmService&) = delete;
    SeaRealmService& operator=(const SeaRealmService&) = delete;

    // The realm's progress at done, sent.
    void progress(int done);
    std::vector<std::string> records() const;

private:
    struct State {
        mutable std::mutex mutex;
        SeaRealmScript script;
        ChangeMap changeMap;
        int map = 0;
        int done = 0;
        std::vector<std::string> records;
    };
    ScriptService& scripts_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver

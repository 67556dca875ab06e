// The test server's activity map (the arena, map 103 of the sample world): a stage there, then
// the map's feeds until the player leaves, and the carnival's time. On the script service given:
//
//   "activitymap_enter()"          the test server's own call (also enter()): the arena's stage,
//                                  the main screen's reply 201 ("opendialog`control`201+<style>"),
//                                  from firstContestMs on reply 20 ("opendialog`control`20+<seconds
//                                  left>+<count>+<contest style>") every contestEveryMs, and the
//                                  rank window's "guildwar`<rank>" every rankEveryMs (the kind-0
//                                  texts of `plainRanks` in turn after each kind-1 one when given)
//   "yuanbaojianianhua_time(active_jianianhuainfo`1)"
//                                  "opendialog`active_jianianhuainfo`1+<minutes>"
//   "xfxmove(...)"                 the feeds stop; with a town given, its stage follows (else the
//                                  travel is the auto-play service's)
//
// The seconds of reply 20 count down from contestSeconds at the first one. Records (records()):
// "enter", "feed 201", "feed 20 <seconds>", "feed rank", "carnival time", "leave", in order
// (the rank feed recorded once per stage).
//
// Thread safety: the feeds run on a thread of the service, the calls on the game server's; the
// members may be called from any thread. The game server must outlive the service.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/WorldService.h"

namespace devserver {

class ScriptService;

struct ActivityMapScript {
    StageEntry arena{103, 3, 12, 10};
    int treasureStyle = 2;
    int contestSeconds = 125;
    std::string contestCount = "12";
    int contestStyle = 2;
    int firstContestMs = 1500;
    int contestEveryMs = 10000;
    int rankEveryMs = 1000;
    std::string rank = "16+3+2500+A,100+B,90";
    std::vector<std::string> plainRanks;
    int carnivalMinutes = 90;
    // Where a travel call out of the arena leads when no other service serves travel.
    std::optional<StageEntry> town;
};

class ActivityMapService {
public:
    using ChangeMap = std::function<void(const StageEntry&)>;
    ActivityMapService(ScriptService& scripts, ActivityMapScript script, ChangeMap changeMap);
    ~ActivityMapService();
    ActivityMapService(const ActivityMapService&) = delete;
    ActivityMapService& operator=(const ActivityMapService&) = delete;

    // The arena's stage and its feeds (again from the start when already there).
    void enter();
    // The feeds stop.
    void leave();
    std::vector<std::string> records() const;

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable wake;
        ActivityMapScript script;
        ChangeMap changeMap;
        std::vector<std::string> records;
        // Raised by each enter and leave: a feed of an older stage ends.
        unsigned generation = 0;
        bool feeding = false;
        bool stopping = false;
        ScriptService* scripts = nullptr;
        std::thread feeder;
        void record(std::string line);
        void enter();
        void leave();
        void feed(unsigned mine);
    };
    std::shared_ptr<State> state_;
};

}  // namespace devserver

// The test server's event realms: the flame-demon realm's five floors and the sanctuary, answering
// their windows' calls on the script service it is given:
//
//   "YanMoYuSystem_Enter(ymyNpc`1,1)"   "opendialog`ymyNpc`1+<weekday>+<hour>" (the opening)
//   "YanMoYuSystem_Enter(ymyNpc`2,2)"   the first floor's stage, then its whole state:
//                                       "opendialog`control`60+<goal>+<done>+<needed>+<goal 2>+
//                                       <done 2>+<needed 2>+<reward state>+<id>=<count>+<map>"
//   "YanMoYu_GetJiangli()"              the reward taken: "opendialog`control`62+2"
//   "YanMoYuSystem_chuansong()"         the next floor's stage and its state (after the reward)
//   "YanMoYuleave()"                    the town's stage
//   "JiaLanshengdian_Duihuan(jlsdDialog`4,0)"
//                                       "opendialog`jlsdDialog`4+<f1>+…+<f8>" (the counts)
//   "JiaLanshengdian_Duihuan(jlsdDialog`n,n)"  (n 1 to 3) "opendialog`jlsdDialog`n+<points left>"
//   "eventrealm_sanctuary()"            the test server's own call (also enterSanctuary()): the
//                                       sanctuary's stage, then "opendialog`control`55+<seconds
//                                       left>+<points text>" at once and every countEveryMs
//   "JiaLanshengdian_Leave()"           the count stops; the town's stage
//
// The floors' and the sanctuary's map names are given in UTF-8 and sent as gb2312; the town's
// stage goes out as given.
//
// progress(done) sends the floor's goals again as "opendialog`control`61+…" (the reward state 1
// once done reaches the amount needed, else 0). The last floor's second goal is the script's
// lastGoal; the other floors have none.
//
// Records (records()): "opening", "enter <map>", "claim <map>", "down <map>", "leave", "counts",
// "exchange <n>", "sanctuary", "count <seconds>", "sanctuary leave", in order.
//
// Thread safety: the count runs on a thread of the service, the calls on the game server's; the
// members may be called from any thread. The game server must outlive the service.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devserver/WorldService.h"

namespace devserver {

class ScriptService;

struct EventRealmScript {
    std::string opening = "1+六+20";
    // The floors in order (the last one is the realm's way out), on their own map files.
    std::vector<StageEntry> floors{{3065, 4, 6, 8, 4, 1000, "hero", "炎魔一层"},
                                   {3066, 5, 6, 8, 4, 1000, "hero", "炎魔二层"},
                                   {3067, 6, 6, 8, 4, 1000, "hero", "炎魔三层"},
                                   {3068, 7, 6, 8, 4, 1000, "hero", "炎魔四层"},
                                   {3069, 8, 6, 8, 4, 1000, "hero", "炎魔五层"}};
    std::string goal = "goalA";
    int done = 3;
    int needed = 10;
    std::string lastGoal = "goalB";
    int lastNeeded = 4;
    std::string reward = "5001=2";
    // The nine fields of the exchange window's reply 4 (the reply number first).
    std::string counts = "4+120+0+3+0+80+50+0+1";
    int pointsAfterExchange = 100;
    StageEntry sanctuary{3070, 9, 6, 8, 4, 1000, "hero", "迦蓝神殿"};
    int sanctuarySeconds = 600;
    std::string pointsText = "120";
    int countEveryMs = 10000;
    StageEntry town{101, 1, 40, 40};
};

class EventRealmService {
public:
    using ChangeMap = std::function<void(const StageEntry&)>;
    EventRealmService(ScriptService& scripts, EventRealmScript script = {}, ChangeMap changeMap = {});
    ~EventRealmService();
    EventRealmService(const EventRealmService&) = delete;
    EventRealmService& operator=(const EventRealmService&) = delete;

    // The current floor's goals at done, sent (nothing off the realm).
    void progress(int done);
    // The sanctuary's stage and its count (again from the start when already there).
    void enterSanctuary();
    std::vector<std::string> records() const;

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable wake;
        EventRealmScript script;
        ChangeMap changeMap;
        ScriptService* scripts = nullptr;
        std::vector<std::string> records;
        // The floor the player stands on (index into floors), -1 off the realm.
        int floor = -1;
        int done = 0;
        bool taken = false;
        // Raised by each sanctuary entry and leave: an older count ends.
        unsigned generation = 0;
        bool stopping = false;
        std::thread counter;
        // The floor's goals as a reply of the given case (60 with the reward and the map).
        std::string floorState(int replyCase) const;
        void enterSanctuary();
        void stopCount();
        void count(unsigned mine);
    };
    std::shared_ptr<State> state_;
};

}  // namespace devserver

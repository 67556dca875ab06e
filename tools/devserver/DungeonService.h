// The test server's solo dungeons: the dungeons window's four open calls with the entries each
// dungeon has used and allows and the awards a run gives, entering a dungeon (the instance map's
// stage, then the run's start as the main screen's reply 1), kills on cue, the end of the run, the
// claims, leaving, and the daily dungeon's calls, answering on the script service it is given:
//
//   "jingyanfuben_mianbandakai(expFbDialog`1,<n>)", "shengjiafuben_mianbandakai(expFbDialog`2)",
//   "chongxingfuben_mianbandakai(expFbDialog`3)", "qianghuafuben_mianbandakai(expFbDialog`4)"
//                            "opendialog`expFbDialog`<route>+<used>/<allowed>+<awards>+0"
//   "jingyanfuben_jinru(<1|2>)", "shengjiafuben_jinru()", "chongxingfuben_jinru()",
//   "qianghuafuben_jinru()", "richangfuben_jinru(<id>,<kind>)"
//                            one entry used, the instance map's stage, then
//                            "opendialog`control`1+<code>+<seconds>+<monsters>+<monsters>+<awards>"
//                            (codes jyfb1, jyfb2, syfb, cxfb, qhfb, rcfb)
//   "<any>_tongguanjianglilingqu(...,FBInfoDialog`<n>...)"
//                            "opendialog`FBInfoDialog`<n>"
//   "<any>_likaifuben()"     the town's stage
//   "richangfuben_daodang(<id>,<kind>)"   recorded only
//   "dungeonservice_kill(<n>)"   a dev call: kill(n)
//   "dungeonservice_daily()"     a dev call: pushDaily()
//
// kill(n) kills n of the run's monsters and sends the count as a further reply 1; the last kill
// sends reply 2 ("opendialog`control`2+0+0+0+<doubleCost>"). lose() sends reply 3. pushDaily()
// pushes "runAS3`dotring`<Base64 of Dailydecision.getme().setMsg(<dailyId>, <dailyKind>);>".
//
// Records (records()): "open <function> <route>", "enter <code>", "kill <left>", "won", "lost",
// "claim <call text>", "leave", "sweep <args>", "daily", in the order received.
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

struct DungeonScript {
    // Entries used of the four dungeons of the window's replies 1 to 4, and the entries allowed.
    int used[4] = {1, 0, 2, 3};
    int allowed = 3;
    std::string awards = "<i id='3' co='5'/>-<i id='4' co='1'/>-<i id='1002' co='2'/>";
    int seconds = 600;
    int monsters = 20;
    int doubleCost = 30;
    int dailyId = 3;
    int dailyKind = 1;
    StageEntry instance{1411, 2, 10, 10};
    StageEntry town{101, 1, 40, 40};
};

class DungeonService {
public:
    using ChangeMap = std::function<void(const StageEntry&)>;
    DungeonService(ScriptService& scripts, DungeonScript script = {}, ChangeMap changeMap = {});
    DungeonService(const DungeonService&) = delete;
    DungeonService& operator=(const DungeonService&) = delete;

    // The run's start or progress as the main screen's reply 1.
    static std::string progress(const std::string& code, int seconds, int left, int monsters, const std::string& awards);
    void kill(int n);
    void lose();
    void pushDaily();
    // The monsters left of the run (0 without a run).
    int left() const;
    std::vector<std::string> records() const;

private:
    struct State {
        mutable std::mutex mutex;
        DungeonScript script;
        ChangeMap changeMap;
        std::string code;
        int left = 0;
        std::vector<std::string> records;
    };
    static std::vector<std::string> killLocked(State& s, int n);
    static std::string dailyCommand(const DungeonScript& script);
    ScriptService& scripts_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver

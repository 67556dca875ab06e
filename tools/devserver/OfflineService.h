// The test server's offline hang-up, answering the hang-up window's calls on the script service
// it is given. The hang-up's state belongs to the service (the account's), so it outlives the
// connection: a hang-up left running is still running, or has finished, at the next login.
//
//   "OpenOfflineGuaJiView(offlinedialog`1)"    "opendialog`offlinedialog`1+<state>+<vip>+<item1>+<item2>"
//                                              (state 0 idle, 1 running, 2 rewards waiting; vip 0
//                                              the bonus claimable, 1 claimed, 2 not VIP; an item
//                                              "<id>,<price>")
//   "StartGuaJi(offlinedialog`2,<map id>)"      running on that map; "opendialog`offlinedialog`2",
//                                              then (resultOnStart) a battle result as pushResult
//   "StopOfflineGuaJi(<route>`3)"              idle; "opendialog`<route>`3"
//   "GetOfflineExpItem(<route>`4)"             rewards taken, idle; "opendialog`<route>`4"
//   "BuyDoubleExp(offlinedialog`5,<id>,<1|2>)" "opendialog`offlinedialog`5"
//   "vip_shuangbeilingqu()"                    the bonus claimed (vip 1)
//   "mianbanOpenOrClose(<0|1>)"                recorded only
//   "quest_plvgetitem(<level>)"                recorded only
//   "getonlineinfo(levelUp-<level>)"           for a level with a gift, the main screen's gift
//                                              reply "opendialog`control`6+<level>"
//
// pushResult() sends a battle result, "opendialog`offlinedialog`99+<result>+<item>-<item>...",
// to every open connection; finish() ends a running hang-up with its rewards waiting.
//
// Records (records()): every call above as its call text ("StartGuaJi(offlinedialog`2,2)"), in
// the order received.
//
// Thread safety: calls are answered on the game server's thread; the other members may be called
// from any thread. The game server must outlive the service's calls.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

class ScriptService;

struct OfflineScript {
    int state = 0;
    std::string vip = "2";
    std::string item1 = "32,420000";
    std::string item2 = "33,800000";
    std::string result = "获得经验12000";
    std::vector<std::string> rewards{"<i id='3' co='2'/>", "<i id='4' co='5'/>"};
    std::vector<int> giftLevels{30};
    bool resultOnStart = true;
};

class OfflineService {
public:
    explicit OfflineService(ScriptService& scripts, OfflineScript script = {});
    OfflineService(const OfflineService&) = delete;
    OfflineService& operator=(const OfflineService&) = delete;

    // The state answer's text without its route: "1+<state>+<vip>+<item1>+<item2>".
    static std::string stateAnswer(const OfflineScript& script);
    void pushResult();
    void finish();
    int state() const;
    // The map of the running hang-up (empty when none ran).
    std::string map() const;
    std::vector<std::string> records() const;

private:
    struct State {
        mutable std::mutex mutex;
        OfflineScript script;
        std::string map;
        std::string result() const;
        std::vector<std::string> records;
    };
    ScriptService& scripts_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver

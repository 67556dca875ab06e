// The test server's VIP window and recharge gifts. Every call of "vip_dengjijianglilingqu",
// "vip_shuangbeilingqu", "shouchong_sys" and "meirichongzhi_sys" is recorded as
// "<function>(<arguments>)"; the answers are "opendialog" command strings:
//
//   vip_dengjijianglilingqu  "vipDialog`1,0"     "opendialog`vipDialog`1+level+points+needed+s1+..+s12"
//                            "vipDialog`2,<k>"   level k in state 0: its state becomes 2, then
//                                                "opendialog`vipDialog`2"; any other: no answer
//   shouchong_sys            "FirstTopUpDialog`1,0"  "opendialog`FirstTopUpDialog`1+<state>"
//                            "FirstTopUpDialog`2,1"  state 0: it becomes 1, answer "...`2+99";
//                                                    else "...`2+0"
//                            "control`25,0"          "opendialog`control`25+<state>+<items>"
//   meirichongzhi_sys        "DailyTopUpDialog`1,0"  "opendialog`DailyTopUpDialog`1+money+t1+..+t5+lists"
//                            "DailyTopUpDialog`2,<t>" tier t in state 0 becomes 1, then the
//                                                    state as command 2
//                            "control`26,0"          "opendialog`control`26+money+t1+..+t5+lists"
//
// Thread safety: calls are answered on the game server's thread; records() may be called from
// any thread. The script service must outlive this one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devserver/ScriptService.h"

namespace devserver {

struct VipOptions {
    int level = 5;
    int points = 2600;
    int needed = 5000;
    // The reward state of levels 1 to 12: 1 to 4 claimed or claimable, 5 and on not yet.
    std::vector<std::string> states{"2", "2", "0", "2", "1", "1", "1", "1", "1", "1", "1", "1"};
    int firstState = 0;
    // The package: "id=count=bound[=strengthening]" joined by "-".
    std::string firstItems = "8300=1=1-8301=2=1=3-8302=5=0";
    int dailyMoney = 300;
    std::vector<std::string> dailyStates{"1", "1", "2", "2", "2"};
    // "tier-item-item..." each.
    std::vector<std::string> dailyLists{"1-8300=1=1", "2-8301=1=1", "3-8302=2=0-8300=1=1", "4-8301=3=1", "5-8302=5=1"};
};

class VipService {
public:
    VipService(ScriptService& scripts, VipOptions options = {});
    ~VipService();

    std::vector<std::string> records() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace devserver

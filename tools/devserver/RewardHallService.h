// The test server's reward hall: it keeps the open pages, their red-dot flags and the login
// page's days (read from a reward hall source, assets/activities/rewardhall.txt) and answers the
// hall's calls through the script service:
//
//   "huodong_mianban()"                     -> "opendialog`YunRewardHallDialog`11+<keys>"
//   "shifouyoujianglingqu(YunRewardHallDialog`12,1)"
//                                           -> "opendialog`YunRewardHallDialog`12+<award>=<flag>…"
//   "shifouyoujianglingqu(control`21,1)"    -> "opendialog`control`21+2=<flag>"
//   "leijidenglu_minbandakai,0()"           -> "opendialog`YunRewardHallDialog`4+<count>+<states>+<awards>"
//   "leijidenglu_minbandakai,<n>()"         a claim: a claimable day n becomes claimed, then the
//                                           same answer as the data call
//   "QianDao_QianDaoData()"                 -> "opendialog`YunRewardHallDialog`1+<signed days>"
//   "QianDao_DaKai()"                       -> "opendialog`YunRewardHallDialog`2+<year>+<month>+<day>+
//                                              <days signed>+<signed today>+<states>+<awards>"
//   "QianDao_ZengJia()"                     signs today once (awards now reached become
//                                           claimable), then the answers of "QianDao_QianDaoData()"
//                                           and "QianDao_DaKai()"
//   "qiandaolingqu,<n>()"                   a claimable award of n days becomes claimed, then
//                                           the answer of "QianDao_DaKai()"
//   "zaixiangjiangli_minbandakai,0()"       -> "opendialog`YunRewardHallDialog`3+<week>-<state>+<value>+
//                                              <online seconds>+<four states>+<seconds>-<items>…"
//   "zaixiangjiangli_minbandakai,<n>()"     a claim: a claimable award n (1 to 4) becomes claimed,
//                                           5 the weekly award; then the same answer
//   "kqqd_zhizunhaoli_sys(YunRewardHallDialog`5,<n>)"
//                                           -> "opendialog`YunRewardHallDialog`5+0+<key>=<value>+
//                                              <key>=<value>+<key>=<state>+<key>=<state>"; n 1 or
//                                           2 claims that claimable welfare reward first
//   "lixianjingyanlingqu()"                 the offline experience is claimed: the main screen's
//                                           "opendialog`control`27+<seconds>+0+1"
//   "xinshouka_other_shiyong(<code>)"       recorded only
//
// After each game login (afterGameLogin) the main screen gets its offline experience reply
// "opendialog`control`27+<seconds>+<experience>+<claimed>". The online seconds count from the
// game login unless a source line fixes them; a not-yet-due online award becomes claimable once
// the seconds reach its time. The online page's dot (award 102) is lit while an award or the
// weekly one is claimable.
//
// The login page's award (its flag in answer 12, and the main screen's 2 in answer 21) is lit
// while a day is claimable. Source lines (# starts a comment):
//
//   open <key> <key> …                 the open pages' server keys, in the order sent
//   dot <award>=<flag> …               the red-dot flags of the other pages' awards
//   login count=<n> states=<s>,<s>,…   the login-day count and the seven days' claim states
//                                      (0 claimable, 1 not yet due, 2 claimed)
//   award day=<d> items=<id>=<count>=<bind>-…   the awards of a login day
//   signin date=<yyyy>-<m>-<d> signed=<d>,<d>,…  the sign-in page's date (2024-02-14 without the
//                                      line) and the days of its month already signed
//   signaward days=<n> state=<s> items=<id>=<count>=<bind>-…   a cumulative sign-in award
//                                      (0 not yet reached, 1 claimable, 2 claimed); the client
//                                      finds the award lists by the first one holding a "-", so
//                                      the first award has two items or more
//   online seconds=<n> states=<s>,<s>,<s>,<s> times=<t>,<t>,<t>,<t> week=<value> weekstate=<s>
//          value=<v>                   the online page: today's online seconds fixed (without
//                                      seconds: counted from the game login), the awards' claim
//                                      states (0 claimable, 1 not yet due, 2 claimed) and times,
//                                      the weekly award's value and state, the other value
//   welfare values=<v>,<v> states=<s>,<s>   the welfare rewards' values (0: a recharge first)
//                                      and states (0 claimable, 1 claimed, 2 not claimable)
//   offline seconds=<n> exp=<n> claimed=<0|1>   the offline experience
//
// Every call is recorded as its text and handed to the observer. The answers are written here
// from the source's numbers, never with the client's classes.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class GameConnection;
class ScriptService;

struct RewardHallSource {
    std::vector<int> open;
    // "<award>=<flag>" of the pages other than the login page.
    std::vector<std::string> dots;
    int loginCount = 0;
    std::vector<int> loginStates;
    // "<day>-<award>-<award>…" by day, in the order given.
    std::vector<std::string> loginAwards;
    // The sign-in page.
    int signYear = 2024;
    int signMonth = 2;
    int signDay = 14;
    std::vector<int> signedDays;
    struct SignAward {
        int days = 0;
        int state = 0;
        std::string items;
    };
    std::vector<SignAward> signAwards;
    // The online page; onlineSeconds < 0 counts from the game login.
    long long onlineSeconds = -1;
    std::vector<int> onlineStates{2, 0, 1, 1};
    std::vector<long long> onlineTimes{600, 1800, 3600, 7200};
    std::string weekValue = "5";
    int weekState = 1;
    std::string onlineValue = "300";
    // The welfare page: reward 1 needs a recharge, reward 2 is claimable.
    std::vector<int> welfareValues{0, 30};
    std::vector<int> welfareStates{0, 0};
    // The offline experience.
    long long offlineSeconds = 3700;
    long long offlineExp = 1500;
    bool offlineClaimed = false;
};

// A malformed line throws std::invalid_argument naming the line.
RewardHallSource parseRewardHall(std::string_view text);

inline constexpr int kLoginAward = 103;
inline constexpr int kOnLineAward = 102;

class RewardHallService {
public:
    // Answers through the script service (it does nothing once the service is gone).
    RewardHallService(ScriptService& scripts, RewardHallSource source);
    ~RewardHallService();
    RewardHallService(const RewardHallService&) = delete;
    RewardHallService& operator=(const RewardHallService&) = delete;

    RewardHallSource source() const;
    // Sends the main screen's offline experience reply and starts the online seconds.
    void afterGameLogin(GameConnection& c);
    // Fixes today's online seconds (a scenario step).
    void setOnlineSeconds(long long seconds);
    // The hall's calls so far, as their texts.
    std::vector<std::string> records() const;
    // Called on the server's thread with each record.
    void onRecord(std::function<void(const std::string&)> observer);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver

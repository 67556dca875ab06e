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
//
// Every call is recorded as its text and handed to the observer. The answers are written here
// from the source's numbers, never with the client's classes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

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
};

// A malformed line throws std::invalid_argument naming the line.
RewardHallSource parseRewardHall(std::string_view text);

inline constexpr int kLoginAward = 103;

class RewardHallService {
public:
    // Answers through the script service (it does nothing once the service is gone).
    RewardHallService(ScriptService& scripts, RewardHallSource source);
    ~RewardHallService();
    RewardHallService(const RewardHallService&) = delete;
    RewardHallService& operator=(const RewardHallService&) = delete;

    RewardHallSource source() const;
    // The hall's calls so far, as their texts.
    std::vector<std::string> records() const;
    // Called on the server's thread with each record.
    void onRecord(std::function<void(const std::string&)> observer);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver

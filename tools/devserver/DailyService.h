// The daily activities of the test game server: the day's counts, the timed activities listed
// and running, the liveness figures and the recycle flag, from a readable source. It sends the
// main screen's replies (as "opendialog`control`<reply>" commands) and answers the activity
// window's calls on the script service it is given:
//
//   "HuoYueDuSys(<dialog>`<n>,0)"            "opendialog`<dialog>`<n>+<liveness>+<max>+<states>+<definitions>"
//   "HuoYueDuSys(<dialog>`<n>,<award>)"      a claim: a claimable award (state 0) becomes claimed (2)
//                                              and is recorded; the answer has the states only
//   "meirihuishou(<dialog>`<n>,...)"          the same for the recycle rewards
//                                              (claims are kept for the day, then forgotten)
//   "huishouandhuoyudu(<dialog>`<n>)"         "opendialog`<dialog>`<n>+0+recycle=<flag>"
//                                              (the main screen's route "control`34" as well);
//                                              on the activity window's route, the day's counts
//                                              (reply 22) follow, as the window asks once ready
//
// Experience refining answers "jingyanlianzhi_sys" on its window's routes:
//
//   "jingyanlianzhi_sys(yunexplvlDialog`1,0)"   "opendialog`yunexplvlDialog`1+<grade>+<experience>+
//                                                 <price>+<seconds left>" (the current offer; its
//                                                 seconds count from the game login, or stand
//                                                 where holdSeconds put them)
//   "jingyanlianzhi_sys(yunexplvlDialog`2,1)"   the wallet's money message (0x0258) and
//                                                 "opendialog`yunexplvlDialog`2"; the next ask gives
//                                                 the next offer (the last one repeats). Nothing
//                                                 when the money does not cover the price.
//   "dailyservice_activities()"                 the test server's own call: pushes
//                                                 "opendialog`activeDialog", which opens the activity window
//   "dailyservice_refining()"                   the test server's own call: pushes
//                                                 "opendialog`yunexplvlDialog", which opens the window
//
// The full-package gift and the activity records, on the test server's own calls:
//
//   "dailyservice_downloadgift()"   pushes the script "runAS3`dotring`<Base64>" that shows the gift
//                                   window: downloadfullpackage.getme().showlog(<url>, <gift>)
//   "dailyservice_hidegift()"       sends the main screen's reply 51 that hides it ("51+1")
//   "dailyservice_record()"         pushes the script that writes the sample record with
//                                   yunData.setChatLog(<kRecordId>, <kRecordText>)
//
// The main screen's replies: 22 the counts ("22+<serId>=<count>+..."), 32 the timed activities
// of the day ("32+<id>+..."), 24 those running now ("24+<id>+..."), sent by afterReady() after
// every stage-ready answer; 23 one count ("23+<serId>+<count>") and the window's opening
// ("opendialog`activeDialog") on demand.
//
// Source lines (assets/activities/daily.txt; "#" lines and blank lines skipped):
//
//   daily <serId>=<count> ...         the counts of reply 22
//   open <id> ...                     the timed activities of reply 32
//   running <id> ...                  the running ones of reply 24
//   liveness <value> <max> <field>... the liveness reply's figures and award fields: states
//                                     "<id>=<state>", definitions "<id>-<threshold>-<item>=<count>"
//   recaward <value> <max> <field>... the same for the recycle rewards
//   recycle <flag>                    the recycle flag (0: nothing to claim)
//   refining <grade> <experience> <price> <seconds>   an offer of experience refining, in turn
//   money <amount>                    the money the refining's prices are paid from
//   download <url>                    the full-package gift's download page
//
// Thread safety: calls are answered on the game server's thread; the other members may be
// called from any thread. The game server must outlive the service's calls.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class GameConnection;
class ScriptService;
struct ScriptCall;

struct DailyScript {
    std::vector<std::string> counts;
    std::vector<std::string> open;
    std::vector<std::string> running;
    std::string liveness = "0";
    std::string livenessMax = "100";
    std::vector<std::string> livenessFields;
    std::string recAward = "0";
    std::string recAwardMax = "100";
    std::vector<std::string> recAwardFields;
    std::string recycle = "0";
    struct Offer {
        std::string grade, experience;
        std::uint32_t price = 0;
        std::uint32_t seconds = 0;
    };
    std::vector<Offer> offers;
    std::uint32_t money = 0;
    // The full-package gift's download page and its two items.
    std::string downloadUrl = "http://127.0.0.1/full";
    std::string downloadGift = "<i id='3' co='2'/>-<i id='40' co='1'/>";
};

inline constexpr const char* kRecordId = "30";
inline constexpr const char* kRecordText = "下载礼包$已领取$3";

// Reads the source; throws std::invalid_argument naming the line for an unknown verb or a
// malformed field.
DailyScript parseDaily(std::string_view source);

class DailyService {
public:
    DailyService(ScriptService& scripts, DailyScript script);
    DailyService(const DailyService&) = delete;
    DailyService& operator=(const DailyService&) = delete;

    // The main screen's replies 22, 32 and 24 as command messages.
    static std::vector<Bytes> afterReady(const DailyScript& script);
    static std::string countsReply(const DailyScript& script);
    // Sends reply 23 for one count and keeps it for the next reply 22.
    void pushCount(const std::string& serId, const std::string& count);
    // Sends the command that opens the activity window.
    void openWindow();
    // Sends the command that opens the experience refining window.
    void openRefining();
    // The gift window's script and the record's, as their commands.
    static std::string downloadGiftCommand(const DailyScript& script);
    static std::string recordCommand();
    // The offers' seconds count from now.
    void afterGameLogin();
    // From now the seconds since the game login stand still at seconds: an offer's seconds left
    // are its script's figure less exactly these, however long the client took to ask.
    void holdSeconds(long long seconds);
    // The award claims answered so far, "liveness <id>" or "recycle <id>" (claimable ones only).
    std::vector<std::string> claims() const;
    // The refining's calls answered so far ("ask <grade>", "buy <grade> money=<left>", "short <grade>").
    std::vector<std::string> refiningRecords() const;

private:
    struct State {
        mutable std::mutex mutex;
        DailyScript script;
        size_t offer = 0;
        std::chrono::steady_clock::time_point loginAt = std::chrono::steady_clock::now();
        std::optional<long long> heldSince;  // the seconds since the login, when a test holds them
        std::vector<std::string> records;
        // Claimed award ids of the liveness ("1") and the recycle rewards ("2"), of claimDay.
        std::map<std::string, std::set<std::string>> claimed;
        long long claimDay = 0;
        std::vector<std::string> claims;
    };
    static void answerRefining(State& s, GameConnection& conn, const ScriptCall& call);
    // The reply of an award bar (liveness or recycle), a claim applied first; "" off the route.
    static std::string answerAwards(State& s, const ScriptCall& call);
    ScriptService& scripts_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver

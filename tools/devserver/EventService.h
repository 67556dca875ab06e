// The event windows on the test game server: for each window, the activities that run with
// their seconds left, their red-dot flags and their stop times, read from one file per window
// (assets/events/<window>.txt). It answers, on the script service it is given:
//
//   <list>(<window>`0)          "0+<id>+<id>..." the running activities in file order
//   <time>(<window>`98,<id>)    "98+<seconds left>"; -1 for an activity that does not run
//   <dots>(<window>`99)         "99+<id>=<flag>+..." the running activities' flags
//   <dots>() (no route)         the same elements to the main screen, "control" answer <hud>
//
// and the pages' gift and rank lists (a page per activity, its function and answer number):
//
//   <fn>(<window>`<answer>,0[,<id>])        the whole list: "<answer>+0+<states>+<rows>"
//                                           (a rank list "<answer>+0+0+<place>=<state>=<holder>
//                                           ...+<place>-<awards>..."; a gift row "<value>-<awards>")
//   <fn>(<window>`<answer>,<n>[,<id>])      a claim of row n (a rank list: of place n): a claimable
//                                           one (state 0) becomes claimed (2); the answer carries
//                                           the states only, changed or not
//
// and the pages of goods, recipes and gift bags (kinds rush, exchange and giftbag):
//
//   <fn>(<window>`<answer>,0)     "<answer>+<states>+<rows>+0+0" (a gift bag "<answer>+<state>+
//                                 <items>"): a good "<price>-<item>" is buyable (0) while it is in
//                                 stock, else spent (1); a recipe "<materials>-<reward>" usable (1)
//                                 while the page's materials cover it, else spent (0)
//   <fn>(<window>`<answer>,<n>)   a buy of good n takes one from its stock, an exchange of recipe n
//                                 uses its materials, a claim (n 1) of a claimable bag (0) makes it
//                                 claimed (2); the answer carries the states only
//
// and the mystery shops (EventShop.h); the festival's own gift pages (EventFestivalGifts.h); the
// festival's lucky box and whole-people purchase (EventLuckyBox.h); the revelry and siege reward
// pages (EventRevelry.h); the hundred-server window's charge gift and fight rank
// (EventHundredSer.h);
// opening celebration's acts (EventCelebration.h); the merged-server window's purchase, charge
// gift and siege (EventMergeSer.h); the festival merchant's recasts (EventMerchant.h);
// and a wheel page (one per activity):
//
//   <fn>(<window>`<open>,0)     "<open>+0+<count>+<used>+<score>+<flag>+<win>...+<awards>"
//                               (awards "<id>=<count>=<binding>-..." one per sector, then the
//                               description's title and text when the wheel has one)
//   <fn>(<window>`<bet>,1)      a draw: the next sector of the draw order (cycling), answered
//                               "<bet>+<count>+<used>+<score>+<sector>+<item id>+<item count>"
//                               with count lowered, used raised and score raised by 10; nothing
//                               when no draws are left (the draw is still recorded)
//
// the page found by its function and answer number and, when the call names one, its activity id;
// each as the command "opendialog`<window>`<answer>" (or "opendialog`control`<hud>+..."). Seconds
// count from the service's start (or stand where holdSeconds put them); an activity stops when its seconds run out, at its stop time,
// or when a test stops it (stop). Every call stays recorded by the script service.
//
// Source lines ("#" lines and blank lines skipped):
//
//   window YunWonderfulDailog list=Wonderful_viewControl time=Wonderful_shengyushijian dots=Wonderful_shifoulingqu hud=46
//   activity 7 left=600 dot=1 stop=30
//       (dot defaults to 0; stop: seconds after the start at which it leaves the list)
//   page 1 fn=Wonderful_meirichongzhi answer=1 kind=gift     (kind gift or rank)
//   tier 1 value=100 awards=7001=1=0-7002=5=1 state=0       (a row of page 1, in order)
//   place 4 rank=3 awards=7001=1=0 state=0 holder=Zuz       (holder: the rest of the line,
//                                                            spaces included; "null" for none)
//   good 7 price=500 item=8550=1=0 stock=1                  (a row of rush page 7)
//   recipe 11 items=8552=5=0-8553=5=0-8554=1=1              (a row of exchange page 11)
//   material 11 item=8552 count=10                          (what exchange page 11's player holds)
//   bag 9 items=8550=1=0-8551=2=0 state=0                   (the gift of gift bag page 9)
//   wheel 17 fn=Wonderful_zhuanpan_sys open=17 bet=18 count=5 used=0 score=0 flag=0
//   sector 17 awards=8650=1=0                               (eight, in sector order)
//   win 17 line=Zuz=8651=20                                 (a past win; the rest of the line)
//   draw 17 sector=3                                        (the draw order)
//   wheel 17 ... title=<title> text=<text>                  (a description, no spaces)
//   entry 14 fn=Wonderful_shuaguai_enter map=102 file=2     (an entry call: recorded; with the
//                                                            enter-map switch on, a stage onto
//                                                            the map follows)
//
// The game server must outlive the service's calls; the service may go first.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/EventCelebration.h"
#include "devserver/EventMergeSer.h"
#include "devserver/EventMerchant.h"
#include "devserver/EventFestivalGifts.h"
#include "devserver/EventHundredSer.h"
#include "devserver/EventLuckyBox.h"
#include "devserver/EventRevelry.h"
#include "devserver/EventShop.h"

namespace devserver {

class ScriptService;

struct EventActivity {
    std::string id;
    long long left = 0;
    std::string dot = "0";
    std::optional<long long> stop;
    bool stopped = false;
};

// A tier of a gift list or a place of a rank list.
struct EventRow {
    std::string value;  // the condition value, or the place number
    std::string awards;
    int state = 0;
    std::string holder;
    long long stock = 0;  // a good's
};

struct EventPage {
    std::string id;
    std::string fn;
    std::string answer;
    bool rank = false;
    std::vector<EventRow> rows;
    std::string kind;                          // gift, rank, rush, exchange or giftbag
    std::map<std::string, long long> materials;  // an exchange page's: item id -> count held
};

struct EventWheel {
    std::string id;
    std::string fn, open, bet;
    long long count = 0, used = 0, score = 0;
    std::string flag = "0";
    std::string title, text;
    std::vector<std::string> sectors;  // award entries "<id>=<count>=<binding>"
    std::vector<std::string> wins;
    std::vector<int> draws;
    size_t next = 0;
    std::vector<int> drawn;  // the sectors drawn so far
};

// An entry call of an activity (a call that takes the player into the event's map) and the map
// it leads to (0: none).
struct EventEntry {
    std::string id;
    std::string fn;
    std::int32_t map = 0;
    std::uint32_t file = 0;
};

struct EventWindow {
    std::string name;
    std::string list, time, dots;
    int hud = 0;
    std::vector<EventActivity> activities;
    std::vector<EventPage> pages;
    std::vector<EventShop> shops;  // EventShop.h
    std::vector<EventGiftPage> giftPages;  // EventFestivalGifts.h
    std::vector<EventLuckyBox> luckyBoxes;  // EventLuckyBox.h
    std::vector<EventPurchase> purchases;   // EventLuckyBox.h
    std::vector<EventRevelry> revelries;    // EventRevelry.h
    std::vector<EventSiege> sieges;         // EventRevelry.h
    std::vector<EventCharge> charges;       // EventHundredSer.h
    std::vector<EventFightRank> fightRanks;  // EventHundredSer.h
    std::vector<EventCbPage> celebration;  // EventCelebration.h
    std::vector<EventMsPage> mergeSer;     // EventMergeSer.h
    std::vector<EventMerchant> merchants;  // EventMerchant.h
    std::vector<EventWheel> wheels;
    std::vector<EventEntry> entries;
};

// Reads one window's source; throws std::invalid_argument naming the line.
EventWindow parseEventWindow(std::string_view text);
// Every "*.txt" of the folder, in name order.
std::vector<EventWindow> readEventFolder(const std::string& folder);

class EventService {
public:
    EventService(ScriptService& scripts, std::vector<EventWindow> windows);
    ~EventService();
    EventService(const EventService&) = delete;
    EventService& operator=(const EventService&) = delete;

    // The activity leaves its window's list from now on.
    void stop(const std::string& window, const std::string& id);
    // From now the seconds since the start stand still at seconds: every seconds-left answer is
    // its source's figure less exactly these, however long the client took to ask.
    void holdSeconds(long long seconds);
    // The answers the service gives now, without a call (for checks).
    std::string listAnswer(const std::string& window) const;
    std::string timeAnswer(const std::string& window, const std::string& id) const;
    std::string dotsAnswer(const std::string& window) const;
    // The state of a page's row (from 1), -1 without one.
    int rowState(const std::string& window, const std::string& id, size_t row) const;
    // The state a goods, recipe or gift bag page gives its row (from 1) now, -1 without one.
    int goodsState(const std::string& window, const std::string& id, size_t row) const;
    // The state of the good with that key the shop shows now, -1 without one.
    int goodState(const std::string& window, const std::string& id, const std::string& key) const;
    // The sectors a wheel has drawn, in order.
    std::vector<int> wheelDraws(const std::string& window, const std::string& id) const;
    // The state a festival gift page gives its row with that index now (the over-gift's for any
    // index), -1 without one.
    int giftPageState(const std::string& window, const std::string& id, const std::string& index) const;
    // The boxes a lucky box page has opened so far, -1 without the page.
    long long luckyOpened(const std::string& window, const std::string& id) const;
    // A whole-people purchase's server-wide count and the state of its tier with that index,
    // -1 without one.
    long long purchaseCount(const std::string& window, const std::string& id) const;
    int purchaseTierState(const std::string& window, const std::string& id, const std::string& index) const;
    // The state of the celebration reward with that key of the act, -1 without one, and the keys
    // claimed or bought so far.
    int celebrationState(const std::string& window, const std::string& act, const std::string& key) const;
    std::vector<std::string> celebrationClaims(const std::string& window, const std::string& act) const;
    // A revelry page's score, the state of its tier n (from 1) and the tiers claimed so far;
    // -1 (or none) without the page or tier.
    long long revelryScore(const std::string& window, const std::string& id) const;
    int revelryTierState(const std::string& window, const std::string& id, size_t tier) const;
    std::vector<std::string> revelryClaims(const std::string& window, const std::string& id) const;
    // The revelry's score goes up by points (a test's step).
    void addRevelryScore(const std::string& window, const std::string& id, long long points);
    // A siege page's state and its claims so far, -1 without the page.
    int siegeState(const std::string& window, const std::string& id) const;
    int siegeClaims(const std::string& window, const std::string& id) const;
    // A charge gift's state of tier n (from 1) and the tiers claimed so far; -1 (or none)
    // without the page or tier. The amount goes up by n (a test's step).
    int chargeTierState(const std::string& window, const std::string& id, size_t tier) const;
    std::vector<std::string> chargeClaims(const std::string& window, const std::string& id) const;
    void addChargeAmount(const std::string& window, const std::string& id, long long n);
    // A fight rank's state and its claims so far, -1 without the page.
    int fightRankState(const std::string& window, const std::string& id) const;
    int fightRankClaims(const std::string& window, const std::string& id) const;
    // A merged-server page's state now (the purchase's of goods g), -1 without one, and the
    // values of its buys and claims so far.
    int mergeSerState(const std::string& window, const std::string& act, int g = 0) const;
    std::vector<std::string> mergeSerCalls(const std::string& window, const std::string& act) const;
    // The player has recharged: the over-gift (or the merged-server charge gift) of the activity
    // becomes claimable.
    void recharge(const std::string& window, const std::string& id);

    // The entry calls received (their call texts), in arrival order.
    std::vector<std::string> entered() const;
    // The enter-map switch: from now on an entry call whose line names a map is answered with
    // changeMap(map, file) (the caller sends the stage); off (the default), entries are only
    // recorded.
    void enterMap(std::function<void(std::int32_t map, std::uint32_t file)> changeMap);
    // The recast hook: from now on a merchant's recast runs replace(id text, result entry
    // "<id>=<count>=<binding>") before its answer goes out (the caller has the item service
    // replace the item in the bag).
    void recastWith(std::function<void(const std::string& id2, const std::string& result)> replace);
    // The id texts the merchant of the window recast, in order.
    std::vector<std::string> merchantRecasts(const std::string& window) const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver

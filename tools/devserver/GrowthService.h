// The growth systems on the test game server: the divine furnace's four systems, each with the
// steps of its track done, the current and the next piece, the main cost (needed, owned), the
// second cost of systems 1 and 2, and the count of track entries its replies show. It answers
// the furnace window's attribute-system calls (on the ScriptService it is given):
//
//   "shuxingxitong_minabandakai(godfurnaceDialog`<s>,<s>)"  reply s with the system's data;
//   "shuxingxitong_shengji(godfurnaceDialog`<s>,<s>)"       one upgrade when the owned amounts
//       cover the needs (the steps done and the pieces move on one, the needs are paid; at the
//       last step the next piece is 0), then reply s as above; otherwise the same reply;
//   "shuxingxitong_huoqukeshengji(godfurnaceDialog`5)"       reply 5 with the systems whose
//       costs are met ("5+1+3").
//
// A reply is the command "opendialog`godfurnaceDialog`<s>+<steps>+<current>+<next>+<need>+<owned>
// [+<need 2>+<owned 2>]+<count>" (systems 3 and 4 without the second cost).
//
// Source (assets/growth/growth.txt): a line per system, "#" lines and blank lines skipped:
//
//   furnace 1 steps=3 current=5001 next=5002 need=100 owned=250 need2=20 owned2=5 count=12 last=20
//
// (last: the number of steps of the track; owned amounts default to 0, count to 20, last to 20).
//
// It sells the furnace's materials 53 to 57 to the purchase panel's bare calls
// "goumai_sys,5<n><digit>()" (no arguments, no route) from its own price list, taking the price
// in coins for digit 1 (the coins message 0x0258) or in bound coins for digit 2 (0x0259), adding
// one piece to the bag through the item service when one is given (useItems), then sending
// "opendialog`godfurnaceDialog`0", which refreshes the window's money. A call of another item
// or digit, or one the wallet does not cover, changes nothing. Each call is recorded ("buy
// goumai_sys,561 paid=40 coins=80", "buy goumai_sys,541 refused"). Source lines:
//
//   furnacewallet coins=120 bindcoins=30
//   furnaceprice 56 price=30
//
// It answers the hero summon window's "yingxiong_qianduan" calls from the heroes' states:
//
//   "herosummondialog`1,1"        reply "1+<text>+<timeP>+<hero out, 0: none>+<heroId>-<state>+..."
//   "herosummondialog`2,2,<id>"   a hero in state 1 is summoned: the pet message (0x02AD, life 1),
//                                 then reply "2"; any other hero: reply "3"
//   "herosummondialog`4,4"        with a hero out: the pet message with life 0, reply "4+1";
//                                 else reply "4+0"
//   "herosummondialog`5,3,60015"  with the price in coins: the coins message, the fifth hero in
//                                 state 1, reply "5"; else reply "3"
//
// (each reply as the command "opendialog`herosummondialog`<reply>"), from the source lines
//
//   heroes text=英雄殿 timeP=45 out=0 price=1000 coins=5000
//   hero 60011 state=1
//
// It answers the body training window's "LianTiSystem" calls (devserver/BodyTraining.h), taking
// the material through the item service when one is given (useItems).
// The game server must outlive the service's calls; the service may go first.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/BodyTraining.h"
#include "devserver/Frames.h"

namespace devserver {

class ItemService;
class ScriptService;

struct FurnaceSystem {
    int steps = 0;
    int current = 0;
    int next = 0;
    int need = 0;
    int owned = 0;
    int need2 = 0;
    int owned2 = 0;
    int count = 20;
    int last = 20;
    bool canUpgrade() const { return next != 0 && owned >= need && owned2 >= need2; }
};

// The hero companions: their states in table order, the one out, the refresh time value, and
// the coins and price of the fifth hero.
struct HeroSummon {
    std::string text;
    int timeP = 0;
    int out = 0;
    int price = 0;
    int coins = 0;
    std::vector<std::pair<int, int>> states;
    int state(int hero) const;
};

// The furnace materials' wallet and prices (by item id).
struct FurnaceShop {
    std::uint32_t coins = 0;
    std::uint32_t bindCoins = 0;
    std::map<int, std::uint32_t> prices;
};

struct GrowthSource {
    std::map<int, FurnaceSystem> furnace;
    FurnaceShop shop;
    HeroSummon heroes;
    BodyTraining body;
};

// Reads a growth source; throws std::invalid_argument naming the line.
GrowthSource parseGrowth(std::string_view text);

class GrowthService {
public:
    GrowthService(ScriptService& scripts, GrowthSource source);
    ~GrowthService();
    GrowthService(const GrowthService&) = delete;
    GrowthService& operator=(const GrowthService&) = delete;

    // The system's state now (a default one for a system not in the source).
    FurnaceSystem furnace(int system) const;
    // The reply text of a system ("<s>+..."), as its command carries it.
    static std::string furnaceReply(int system, const FurnaceSystem& s);
    // The furnace materials' wallet now, and the purchase calls recorded, in order.
    FurnaceShop shop() const;
    std::vector<std::string> records() const;
    // Called with each record as it is made (on the game server's thread).
    void onRecord(std::function<void(const std::string&)> observer);
    // The heroes now, and the data reply they give ("1+...").
    HeroSummon heroes() const;
    static std::string heroReply(const HeroSummon& h);
    // The main screen's icon configuration (reply 192 of "control": the default rows, ten icons
    // in the first, one icon each for "11", "29", "40", "16", "31", "30", "34", "17", "6" and
    // "20" opening its window) and its open function list (reply 19): the growth windows' keys,
    // the wings' "11", the furnace's "29", the demon ornaments' "40", the event windows' icons
    // whose dots the main screen's replies set (the reward hall's "16", the wonderful days' "31",
    // the festival's "30", the hundred servers' "34", the open-server window's "17", the activity
    // window's "6"), the shop's "20" (a key no reader of the list takes), body training's "37",
    // the rankings' "12", the treasure lottery's "4", the market's "35", refining's "36" and the
    // guild's "10" (open with or without a guild: the guild button shows the guild list to a hero
    // without one). The configuration comes first, as a game server sends it.
    static std::string iconConfigurationCommand();
    // The main screen's default icon rows, as the configuration sends them.
    static constexpr const char* kIconRows = "90&-8&410&100&630&209&539";
    static std::string functionListCommand();
    static std::vector<Bytes> functionListMessages();
    // The body training now; the item service its material is taken from (none: its own count).
    BodyTraining body() const;
    void useItems(ItemService* items);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver

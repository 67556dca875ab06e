// The test server's forge: the strengthening of the player's equipment through the item
// service's records. The calls, on the route the client names ("<window>`<n>" at the end):
//
//   "zhuangbeiqianghua(<kind>,<low>_<high>,<window>`<n>)"
//       kind 2 pays gold, kind 3 money (the guaranteed strengthening). The outcome is the next
//       roll of the script (success, failure, or a failure that locks one star slot; kind 3
//       always succeeds). Sent, in order: the wallet's message (0x0236 gold or 0x0258 money,
//       with the new amount and the change), the item's new record (0x0302) and
//       "opendialog`<window>`<n>+<1|2>". An item the bag and the body do not hold is answered
//       "<n>+0" with nothing paid.
//   "qianghua_qingchushibai(,<low>_<high>,<window>`<n>)"
//       clears the locked slots: the new record and "<n>+1" (or "<n>+0" for an unknown item).
//   "zhuangbeizhuling(3,0,<window>`<n>)"
//       the soul amount: "<n>+<soul>".
//   "zhuangbeiqianghuazhuanyi(<window>`<n>,<source>,<target>,1)"
//       the quote of a strength transfer: "<n>+1+cost=<c>", c = transferGoldStep × the source's
//       level below transferMoneyFrom, else transferMoneyStep × the level.
//   "zhuangbeiqianghuazhuanyi(<window>`<n>,<source>,<target>,2)"
//       the transfer: the quote is paid (the wallet's message), the target takes the source's
//       level and locked slots and the source is left at 0 (both new records, the target's
//       first), then "<n>+2". Either item unknown, or the same item twice: "<n>+0".
//   "zhuangbeizhuling(2,<low>_<high>,<window>`<n>)"
//       an infusion: the soul count rises by one, taking soulStep × the new count from the soul
//       amount; the new record, then "<n>+1". Too little soul, a count at maxSoul or an unknown
//       item: "<n>+0".
//   "zhulinghuishou(2,<low>_<high>,<window>`<n>)"
//       a recycle: the item's soul count goes to 0 and recycleStep × the old count comes back to
//       the soul amount; the new record, then "<n>+1" ("<n>+0" for an unknown item).
//   "goumai_sys,681()" and "goumai_sys,691()" (no route)
//       buy one piece of a soul material (materials) for money: the wallet's message and the
//       new bag stack; nothing when the money or the bag's room is short.
//
// Costs per level reached: gold goldStep × level, money moneyStep × level. The level never passes
// maxLevel. Every call is recorded ("strengthen kind=<k> id=<low> answer=<reply>", "clear
// id=<low> answer=<reply>", "soul answer=<reply>", "transfer kind=<k> from=<low> to=<low>
// answer=<reply>", "infuse id=<low> answer=<reply>", "recycle id=<low> answer=<reply>", "buy
// item=<base> answer=<bought|refused>") and handed to the observer. The answers are
// written here from the script's numbers, never with the client's classes. The item service must
// outlive the service.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class ItemService;
class ScriptService;

enum class ForgeRoll { success, failure, lockingFailure };

struct ForgeScript {
    // The outcomes in turn, from the first again after the last.
    std::vector<ForgeRoll> rolls{ForgeRoll::success, ForgeRoll::failure, ForgeRoll::lockingFailure};
    std::int32_t gold = 200000;
    std::uint32_t money = 5000;
    std::int32_t goldStep = 1000;
    std::uint32_t moneyStep = 10;
    int maxLevel = 12;
    int soul = 300;
    // Strength transfer quotes.
    std::int32_t transferGoldStep = 500;
    std::uint32_t transferMoneyStep = 5;
    int transferMoneyFrom = 9;
    // Soul infusion and recycle.
    int soulStep = 10;
    int recycleStep = 5;
    int maxSoul = 12;
    struct Material {
        std::string function;
        std::int32_t item = 0;
        std::uint32_t price = 0;
    };
    std::vector<Material> materials{{"goumai_sys,681", 68, 30}, {"goumai_sys,691", 69, 88}};
};

class ForgeService {
public:
    ForgeService(ScriptService& scripts, ItemService& items, ForgeScript script = {});
    ~ForgeService();
    ForgeService(const ForgeService&) = delete;
    ForgeService& operator=(const ForgeService&) = delete;

    std::vector<std::string> records() const;
    // Called on the server's thread with each record line.
    void onRecord(std::function<void(const std::string&)> observer);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver

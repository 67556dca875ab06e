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
//
// Costs per level reached: gold goldStep × level, money moneyStep × level. The level never passes
// maxLevel. Every call is recorded ("strengthen kind=<k> id=<low> answer=<reply>", "clear
// id=<low> answer=<reply>", "soul answer=<reply>") and handed to the observer. The answers are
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

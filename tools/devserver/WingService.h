// The test server's divine wings: the service keeps the player's wing
// stage (the current and the next stage's item ids, the experience of the stage and its total,
// the gold and the material of the next step) and answers the attribute-system data call of the
// wings system (9) on the asking window's reply route:
//
//   "shuxingxitong_minabandakai(<window>`<n>,9)"
//       -> "opendialog`<window>`<n>+0+<now>+<next>+<exp>+<all>+<gold>-<consume>"
//
// and its upgrade call, with the auto-buy flag <buy> and the automatic flag <auto>:
//
//   "shuxingxitong_shengji(<window>`<n>,9,<buy>,<auto>)"
//
// A step takes one piece of the material (item 51) from the bag through the item service, or,
// with <buy> 1 and none left, pays its price from the player's gold (the gold message 0x0236 with
// the new amount and the change), and adds the step's experience. The answer, on the route:
//   "<n>+0+<exp>+<all>+<go on>"   go on 1 while a piece is left or, with <buy> 1, the gold
//                                 pays one more
//   "<n>+<now>+<now>+<next>+0+<all>+<gold>-<consume>+<last>"
//                                 when the experience reaches the stage's total: the next stage
//                                 becomes the current one (the one after it, or 0 past the
//                                 last stage <last>), its experience 0
//   "77"                          when nothing pays for a step, or at the last stage
//
// Every upgrade call is recorded, "upgrade buy=<b> auto=<a> answer=<answer>", and handed to the
// observer. Calls of other systems and other functions are left to other services. The answers
// are written here from the stage's numbers, never with the client's classes. The item service
// (none: no material) must outlive the service.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class ItemService;
class ScriptService;
struct ScriptCall;

struct WingStage {
    int nowId = 2001;
    int nextId = 2002;
    int exp = 15;
    int all = 100;
    int gold = 5000;
    int consume = 3;
    // The upgrade: the experience a step adds, the last stage's item id, the material's item
    // id, the price of a piece bought and the player's gold.
    int stepExp = 10;
    int lastId = 2003;
    int material = 51;
    int price = 500;
    int money = 20000;
};

inline constexpr int kWingsSystem = 9;

// The command string answering the wings' data call on the route.
std::string wingsAnswer(const WingStage& stage, const std::string& routeDialog, const std::string& routeNumber);

class WingService {
public:
    // Answers through the script service (it does nothing once the service is gone).
    explicit WingService(ScriptService& scripts, WingStage wings = {}, ItemService* items = nullptr);
    ~WingService();
    WingService(const WingService&) = delete;
    WingService& operator=(const WingService&) = delete;

    void setWings(const WingStage& wings);
    WingStage wings() const;
    // The upgrade calls so far, one line each.
    std::vector<std::string> records() const;
    // Called on the server's thread with each record line.
    void onRecord(std::function<void(const std::string&)> observer);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver

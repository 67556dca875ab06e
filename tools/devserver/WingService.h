// The test server's divine wings: the service keeps the player's wing
// stage (the current and the next stage's item ids, the experience of the stage and its total,
// the gold and the material of the next step) and answers the attribute-system data call of the
// wings system (9) on the asking window's reply route:
//
//   "shuxingxitong_minabandakai(<window>`<n>,9)"
//       -> "opendialog`<window>`<n>+0+<now>+<next>+<exp>+<all>+<gold>-<consume>"
//
// Calls of other systems and other functions are left to other services. The answer is written
// here from the stage's numbers, never with the client's classes.
#pragma once

#include <memory>
#include <string>

namespace devserver {

class ScriptService;
struct ScriptCall;

struct WingStage {
    int nowId = 2001;
    int nextId = 2002;
    int exp = 15;
    int all = 100;
    int gold = 5000;
    int consume = 3;
};

inline constexpr int kWingsSystem = 9;

// The command string answering the wings' data call on the route.
std::string wingsAnswer(const WingStage& stage, const std::string& routeDialog, const std::string& routeNumber);

class WingService {
public:
    // Answers through the script service (it does nothing once the service is gone).
    explicit WingService(ScriptService& scripts, WingStage wings = {});
    ~WingService();
    WingService(const WingService&) = delete;
    WingService& operator=(const WingService&) = delete;

    void setWings(const WingStage& wings);
    WingStage wings() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver

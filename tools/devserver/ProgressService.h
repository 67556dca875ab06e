// The test server's character progression: the inner power, rebirth and reincarnation pages'
// calls on the route "characterDialog`<n>", answered from a small state that the upgrades and
// exchanges change. The calls and their answers ("opendialog`characterDialog`<answer>"):
//
//   "shuxingxitong_minabandakai(characterDialog`3,5)"   3+<level>+neigong=<ratio>+<need>+<exp>+<value>+<top>
//   "shuxingxitong_shengji(characterDialog`33,5)", "neigong_onekey(characterDialog`33,5)"
//       with the experience at least the need: one level up (the experience less the need, the
//       value up by valueStep, the ratio by ratioStep; never past the top level); then
//       33+… as for 3.
//   "shuxingxitong_minabandakai(characterDialog`5,6)"   5+<level>+<now props>+<next props>+<cost>+<owned>
//   "shuxingxitong_shengji(characterDialog`6,6)"        with the owned points at least the cost:
//       one rebirth level up, the cost paid; then 6+… as for 5 ("0" as the next properties at
//       the top rebirth level).
//   "zhuansheng_mianban(characterDialog`7)" (also with a leading blank)  7+<gained>+<count>+<gold>
//   "zhuansheng_xiouweiduihuan(characterDialog`7)"     one exchange while the count lasts: the
//       gained points owned; then 7+….
//   "shuxingxitong_minabandakai(characterDialog`8,11)"  8+<road>+<layer>+<owned>+<level>+<gain>
//   "shuxingxitong_shengji(characterDialog`9,11)"       one layer up while below the last
//       (the points of the next layer paid when owned); then 9.
//   "LunhuiXiuWeiDuiHuan(characterDialog`9)"           the gain owned; then 9.
//   "shuxingxitong_minabandakai(characterDialog`<n>,<n - 8>)" for the martial souls n = 21 to 24
//       (systems 13 to 16)                              <n>+<level>+0+0+<need>+<exp>+<total>
//   "shuxingxitong_shengji(characterDialog`25,<system>)" with the soul's experience at least the
//       need: one soul level up (the experience less the need, the need up by soulNeedStep);
//       then 25.
//   "WuHunSys_goumai,characterDialog`26,<k>()"          k 1 (gold) or 2 (money): one purchase
//       while the kind's count lasts, every soul's experience up by soulBuyGain; k 0 asks only;
//       then 26+1=<gold cost>=<gold count>+2=<money cost>=<money count>.
//   "shuxingxitong_huoqukeshengji(characterDialog`99)"  99+<code>+…: 5 (inner power), 6
//       (rebirth), 11 (reincarnation) and 13 to 16 (martial souls) for each that can go up now.
//
// Every call answered is recorded ("<function> answer=<answer>") and handed to the observer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class ScriptService;

struct ProgressState {
    // Inner power.
    int neigongLevel = 5;
    int neigongTop = 10;
    double neigongExp = 400;
    double neigongNeed = 1000;
    int neigongValue = 320;
    int valueStep = 40;
    int ratio = 1500;
    int ratioStep = 100;
    // Rebirth: the properties of each level ("0" past the last).
    int rebirthLevel = 1;
    std::vector<std::string> rebirthProps{"1=500*4=10*3=20", "1=800*4=15*3=30*13=5", "1=1200*4=20*3=40*13=9"};
    int rebirthCost = 500;
    int rebirthOwned = 300;
    int exchangeGain = 200;
    int exchangeCount = 3;
    int exchangeGold = 5000;
    // Reincarnation.
    int road = 1;
    int layer = 1;
    int lastLayer = 6;
    int layerCost = 100;
    int cultivation = 50;
    int level = 85;
    int cultivationGain = 30;
    // Martial souls of systems 13 to 16 (replies 21 to 24).
    struct Soul {
        int level;
        double need;
        double exp;
        double total;
    };
    std::vector<Soul> souls{{3, 500, 200, 1200}, {2, 400, 450, 900}, {1, 300, 100, 300}, {4, 600, 0, 2000}};
    double soulNeedStep = 100;
    double soulBuyGain = 150;
    int soulGoldCost = 20000;
    int soulGoldCount = 5;
    int soulMoneyCost = 20;
    int soulMoneyCount = 3;
};

class ProgressService {
public:
    explicit ProgressService(ScriptService& scripts, ProgressState state = {});
    ~ProgressService();
    ProgressService(const ProgressService&) = delete;
    ProgressService& operator=(const ProgressService&) = delete;

    std::vector<std::string> records() const;
    void onRecord(std::function<void(const std::string&)> observer);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver

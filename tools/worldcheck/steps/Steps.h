// The world check's steps, one file of them for each feature, and their order (Order.cpp).
#pragma once

#include <memory>
#include <vector>

#include "Step.h"

namespace steps {

// Pairs a step's printed name with the function that makes it; order() hands out the list of these
// entries. Way.cpp's steps are polled until they pass or fail, keep their own phase in the object
// and share results through Context. So order matters: comesBack records the creatures and cell
// that awayAndBack returns to, tap sets the goal for walk, and hit leaves the target for
// crowdedTown.
struct Entry {
    // The step's name, printed as "check: <name>" once it passed.
    const char* name;
    // A plain function pointer, so a lambda fits only without captures.
    std::unique_ptr<Step> (*make)();
    // Taken by default on a phone profile only.
    bool phoneOnly = false;
};

// Every step in the order the check takes them.
const std::vector<Entry>& order();

// Way.cpp
std::unique_ptr<Step> logIn();
std::unique_ptr<Step> enterMap();
std::unique_ptr<Step> hud();
std::unique_ptr<Step> creaturesMove();
std::unique_ptr<Step> comesBack();
// Passes once a path to the tapped cell exists, not on arrival; a path list of 11 cells gives walk
// 10 steps to count.
std::unique_ptr<Step> tap();
// Compares against the step counters tap saved; one refused step fails it.
std::unique_ptr<Step> walk();
// With creatures first seen in columns 40 to 60 it tries columns 20 and 80, in the home row first,
// then up to three rows either side.
std::unique_ptr<Step> awayAndBack();
// Choosing a monster anew does not reset the tap count, so four taps is the limit for the whole
// step.
std::unique_ptr<Step> hit();
std::unique_ptr<Step> crowdedTown();
std::unique_ptr<Step> autoFight();
std::unique_ptr<Step> gate();
// The time limit runs once over all phases, not per phase.
std::unique_ptr<Step> logInAgain();
// The picture must be taken while the count still reads 10, or the step fails.
std::unique_ptr<Step> revive();
// Needs at least one item: an empty bag waits until the time limit.
std::unique_ptr<Step> bag();
std::unique_ptr<Step> settings();
std::unique_ptr<Step> characterPanel();

// Growth.cpp
std::unique_ptr<Step> wings();
std::unique_ptr<Step> furnace();
std::unique_ptr<Step> furnacePurchase();
std::unique_ptr<Step> heroSummon();
std::unique_ptr<Step> demonOrnaments();
std::unique_ptr<Step> ornamentIdentify();
std::unique_ptr<Step> bodyTraining();
std::unique_ptr<Step> forging();
std::unique_ptr<Step> soul();
std::unique_ptr<Step> refine();
std::unique_ptr<Step> decompose();
std::unique_ptr<Step> synthesis();
std::unique_ptr<Step> refining();

// Active.cpp
std::unique_ptr<Step> rewardHall();
std::unique_ptr<Step> onlineReward();
std::unique_ptr<Step> signIn();
std::unique_ptr<Step> wonderfulDays();
std::unique_ptr<Step> wonderfulGifts();
std::unique_ptr<Step> wonderfulPurchase();
std::unique_ptr<Step> mysteryShop();
std::unique_ptr<Step> wheel();
std::unique_ptr<Step> eventEntry();
std::unique_ptr<Step> openServer();
std::unique_ptr<Step> openServerContest();
std::unique_ptr<Step> openServerWheel();
std::unique_ptr<Step> openServerGifts();
std::unique_ptr<Step> consumeSnatch();
std::unique_ptr<Step> festival();
std::unique_ptr<Step> festivalGifts();
std::unique_ptr<Step> luckyBox();
std::unique_ptr<Step> celebration();
std::unique_ptr<Step> revelry();
std::unique_ptr<Step> hundredServers();
std::unique_ptr<Step> mergedServers();
std::unique_ptr<Step> activities();
std::unique_ptr<Step> liveness();
std::unique_ptr<Step> treasure();
std::unique_ptr<Step> exchange();
std::unique_ptr<Step> downloadGift();
std::unique_ptr<Step> offlineHangUp();

// Commerce.cpp
std::unique_ptr<Step> shop();
std::unique_ptr<Step> market();
std::unique_ptr<Step> merchant();
std::unique_ptr<Step> vip();
std::unique_ptr<Step> recharge();

// Guild.cpp
std::unique_ptr<Step> guildNames();
std::unique_ptr<Step> guildWindow();
std::unique_ptr<Step> guildMembers();
std::unique_ptr<Step> guildList();
std::unique_ptr<Step> guildStorage();
std::unique_ptr<Step> alliance();

// Social.cpp
std::unique_ptr<Step> mail();
std::unique_ptr<Step> rankings();
std::unique_ptr<Step> team();
std::unique_ptr<Step> chat();
std::unique_ptr<Step> chatStrip();
std::unique_ptr<Step> trade();
std::unique_ptr<Step> friends();

// Battle.cpp
std::unique_ptr<Step> battleHall();
std::unique_ptr<Step> honour();
std::unique_ptr<Step> teamBattle();
std::unique_ptr<Step> battleTeam();
std::unique_ptr<Step> bossChallenge();
std::unique_ptr<Step> bossPoints();
std::unique_ptr<Step> bossTreasure();
std::unique_ptr<Step> skyTower();
std::unique_ptr<Step> dungeon();
std::unique_ptr<Step> battleMap();
std::unique_ptr<Step> seaRealm();
std::unique_ptr<Step> flameDemonRealm();
std::unique_ptr<Step> activityMap();

// Quests.cpp
std::unique_ptr<Step> questTracker();
std::unique_ptr<Step> guide();
std::unique_ptr<Step> newFunction();
std::unique_ptr<Step> ringQuest();
std::unique_ptr<Step> travelQuest();
std::unique_ptr<Step> feats();
std::unique_ptr<Step> activityNpc();

}  // namespace steps

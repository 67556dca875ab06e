// vomira-devserver: the local game and HTTP test servers as a program, for running the client
// by hand against loopback. Prints the ports and runs until SIGINT or SIGTERM.
//
//   vomira-devserver [--game-port N] [--http-port N] [--http-root DIR] [--heartbeat-ms N]
//                    [--update-answer TEXT]... [--notice TEXT]
//                    [--login-account NAME [--login-role NAME] [--login-zone N]
//                     [--login-port N] [--login-roles 0|1] [--settings FILE] [--creatures FILE]
//                     [--maps DIR] [--gates FILE] [--stages 0|1] [--new-human 0|1]]
//                    [--world FILE] [--log-messages 1] [--log-bytes 0xIIII]...
//                    [--flood read|noread] [--growth FILE] [--ornaments FILE] [--reward-hall FILE]
//                    [--mall FILE] [--events DIR] [--daily FILE]
//                    [--open-server FILE] [--bosses FILE] [--channel-account NAME] [--battle FILE]
//                    [--quests FILE] [--restart-every MS [--restart-down MS]]
//
// --http-root serves a folder (the sample world's content folder, say). The update service
// "/getUpdate.php" answers each --update-answer in order, then "nochange": TEXT is "nochange",
// "content" (an update answer whose content base is this server's "/"), "content:VER" (the same
// with the resource version VER), or the body as given.
// Every update query is printed as "update query <query>" when it arrives.
//
// The login service answers "/getServerList.php" with the sample world's list (with
// --login-account: one server, "本地服务器", the login server below with the zone of
// --login-zone; else "nodata") and "/getNotice.php" with --notice TEXT ("nochange", or the body
// as given; by default a sample notice of version 1).
//
// With --channel-account NAME (and --login-account) the login server also knows the channel
// account NAME (the channel's label, "_" and its user id, as a phone's channel login names the
// player) with the login account's roles: it logs in by the ticket login alone, whose channel
// parameters must carry that user and the token of the environment variable
// VOMIRA_CHANNEL_TOKEN (the token the run gave the channel substitute), and the pay server
// credits its payments as the login account's.
// With --login-account the game server plays the game server of the login exchange and a
// second server plays the login server, for the one account with one role. The account's
// password comes from the environment variable VOMIRA_PASSWORD (never from the command line,
// where every local user could read it); the check code and the ticket key come from the
// settings file (by default the client's app/settings.json). The output is then "game port N",
// "http port N" and "login port N", one a line. After the game login the world service enters
// the sample world's town (map 101, file 1) and answers the stage-ready report; after the first
// report it plays the creatures of the sample town (assets/creatures/town.txt, or the scenario
// of --creatures; see devserver/Creatures.h). With --login-roles 0 the account is new: it has
// no role until the client creates one. Every step request of the player is answered on the
// map sources of the sample world (assets/maps, or the folder of --maps; see
// devserver/StepService.h), and a step onto a gate of the sample world's gate table
// (assets/tables/mydb_mapgate_tbl.csv, or the file of --gates; "" none) sends the player to the
// gate's destination when its map has a source. The stage after the game login carries the
// town's name from its source. With --stages 0 no stage follows the game login (the client stays on
// its map-loading screen); with --new-human 1 the options of a new character (0x02AA with
// boNewHuman 1, every option 0) follow it.
// The scenario of --creatures or --world may also set up the fight service (target, loot, bag
// and fight lines, see devserver/FightService.h): the player's hits and spells on the targets
// are then answered with scripted damage until they die and drop their loot, and pick-ups take
// items off the ground into the bag. Its carry lines (devserver/ItemService.h) give the player's
// bag, warehouse and worn items, sent after each stage-ready answer, and the item service
// answers moves and uses (an auto-play scenario answers the uses itself). Its auto-play lines
// (devserver/AutoPlayScenario.h) add the server side of auto-play: HP and MP lowered on a
// schedule and restored by potions, the hunting-ground request answered, and travel calls served
// by a teleport and xfxreturn. Its team lines (team invite=<name>, team apply=<name>) have that
// player invite the hero into a team or apply to the hero's, after each game login; its line
// "skill refuse=<code>" has every short-cut request answered with that error code.
// --world FILE plays a world scenario: the creatures of FILE (a scenario whose "repeat" part
// plays again and again, so that creatures wander, fight, leave and come back for as long as the
// server runs) for the demo account "tester" unless --login-account names another.
// The game server answers the client's skill-bar requests (short-cuts set and removed, skill
// settings) as accepted (devserver/ChatSkills.h), and keeps the sample mailbox and rankings
// (devserver/SocialService.h). After each stage-ready report the demo character's open
// functions (the icon configuration, then the growth windows' "11", "29", "40" and "37" and the
// rankings' "12", the treasure lottery's "4", the market's "35" and the guild's "10"; devserver::GrowthService::functionListMessages) follow, and the wings' data call
// is answered from the stage the wing service keeps, its upgrade calls with the bag's material or
// the player's gold, each printed as "wings upgrade buy=<b> auto=<a> answer=<answer>"
// (devserver/WingService.h). With --login-account the guild table of the sample guilds (type 3)
// follows the stages of each game login, and the guild and guild storage requests are answered
// for a player in the sample guild "铁血盟" (devserver/GuildService.h) once the dev call
// "guildservice_join(7,3)" has put the hero, who starts without a guild, into it as its master;
// "guildservice_tip()" offers the territory tip, "guildservice_invite()" sends an invitation from
// a name carrying markup; out of a guild ("guildservice_join(0,0)") the guild list pages the
// thirteen guilds with one applied to.
// With --log-messages 1 every message received is printed as "received login|game 0xIIII
// <bytes>", every HTTP request as "request <method> <path>" and every step of the login exchange
// as "step <step>" (see LoginService::steps()), every step of the world service as "world
// <step>" (WorldService::steps(): stages, stage-ready reports, scenario events, the player's
// step requests), and every step, hit or spell, pick-up, talk request and server script call as
// "record <line>" (WorldService::requests()), within about 50 ms of its arrival; a received message of an id given by --log-bytes is also
// printed whole as "bytes login|game 0xIIII <hex>".
// With --reward-hall FILE (and --login-account) the game server answers the reward hall's calls
// from the source FILE (assets/activities/rewardhall.txt; see devserver/RewardHallService.h),
// printing each as "hall <call>".
// With --growth FILE (and --login-account) the game server answers the divine furnace's calls
// from the growth source FILE (assets/growth/growth.txt; see devserver/GrowthService.h), printing
// each purchase of its materials as "furnace buy <call> ...".
// With --mall FILE (and --login-account) the game server's mall sends the list of the mall
// source FILE (assets/mall/mall.txt; see devserver/MallService.h) and prices the purchases
// against its wallet, the items going into the world's bag; every request is printed ("mall
// catalogue", "mall buy item=<id> count=<n> type=<t> cost=<c>").
// The pay server (devserver/PayService.h) answers "/InitOrder.php" and "/pay.php", crediting a
// notified payment on the login account's newest game connection, and the recharge window's
// offer call is answered with the sample's eight tiers; each order and credit is printed as
// "pay <record>".
// With --open-server FILE (and --login-account) the open-server window's list and red dots, and
// its contest pages' lists, claims, gates and rank views, are answered from FILE
// (assets/openserver/openSer.txt; see devserver/OpenSerService.h and OpenSerContests.h), and so
// are its fund, finance and wheel pages (OpenSerFund.h) and its gift-bag, boss-kill and siege pages
// (OpenSerGifts.h) and consume pages (OpenSerConsume.h), whose calls are printed as "openser <call>".
// With --ornaments FILE (and --login-account) the demon ornament service answers the compose
// with the recipes of FILE (the game table's readable source) for job 1 against its own copy of
// the hero's bag (devserver::demoOrnamentBag, the sample world's carry lines of the same ids),
// and the identify calls for the sample world's ornaments (devserver::demoOrnaments) against
// the world's items; each compose and identify is printed as
// "ornament <record>" as it is answered (see devserver/OrnamentService.h).
// With --daily FILE (and --login-account) the main screen's daily replies follow each map entry
// and the activity window's calls are answered from FILE (assets/activities/daily.txt; see
// devserver/DailyService.h), with the experience refining's offers and the full-package gift;
// each refining call is printed as "refining <call>", each gift claim as "download <call>".
// With --treasure FILE (and --login-account) the treasure lottery's calls are answered from FILE
// (assets/activities/treasure.txt; see devserver/TreasureService.h), the taken items given into
// the world's bag, and each answered call printed as "treasure <record>".
// With --bosses FILE (and --login-account) the boss challenge window's calls are answered from
// FILE (assets/activities/bosses.txt; see devserver/BossService.h), each printed as
// "boss <record>".
// With --quests FILE (and --login-account) the NPC quest chains' calls are answered from FILE
// (assets/activities/quests.txt; see devserver/QuestChainService.h): the world's own answers of
// the chains' functions are left out, each chain's ring is sent after every game login, and
// each answered call is printed as "chain <record>"; the dev call "questchain_offer(<prefix>)"
// offers a chain held back (later=1), and "questchain_complete(<prefix>)"
// completes the chain's ring under way.
// The alliance window's calls ("KuaFuBoss_…") are answered from the scenario's lines and each
// printed as "alliance <call>". The feats window's calls are answered by the feats service
// (devserver/FeatsService.h: rank 3 with 120 of 500 points), each printed as "feats <record>".
// The activity NPC window's button calls ("huodong_<name>" and the siege registration
// "gongchengzhan_baoming", which the sample world answers with reply 2) are printed as
// "activenpc <call>"; the castle siege windows' claims, worship and sanctuary entry
// ("chengzhu_sys", "ZhuangshenShengdianjinru") as "sbk <call>", and the holder request is
// answered with the sample world's holder guild.
// The sky tower's calls are answered by the tower service (devserver/TowerService.h; the tower
// map 1311 on the mine's map file, the town on the world's first stage), each printed as
// "tower <record>".
// The activity arena (map 103 of the sample world) is the activity map service's
// (devserver/ActivityMapService.h): "activitymap_enter()" sends its stage and its feeds (the
// contest's time every second), a travel
// call out of it the town's stage (unless the auto-play service serves travel), each record
// printed as "activitymap <record>".
// The sea realm's calls are answered by the sea realm service (devserver/SeaRealmService.h; its
// maps 201 to 203 on the mine's map file, the town on the world's first stage), each printed as
// "sea <record>".
// The flame-demon realm's and the sanctuary's calls are answered by the event realm service
// (devserver/EventRealmService.h; the floors 3065 to 3069 and the sanctuary 3070 on their own map
// files, the town on the world's first stage), each printed as "eventrealm <record>".
// The offline hang-up's calls are answered by the hang-up service (devserver/OfflineService.h),
// each printed as "offline <call>"; a start is followed by a battle result.
// The solo dungeons' calls are answered by the dungeon service (devserver/DungeonService.h; the
// instance map 1411 on the mine's map file, the town on the world's first stage), each printed as
// "dungeon <record>".
// With --battle FILE (and --login-account) the battle hall's calls are answered from FILE
// (assets/activities/battle.txt; see devserver/BattleService.h), each printed as
// "battle <record>"; "battlemap_enter(<camp>)" and "battlemap_leave()" go to the battle map
// 3060 and back.
// With --market FILE (and --login-account) the consignment market's searches, pages, purchases,
// sales and take-backs are answered from FILE (assets/market/market.txt; see
// devserver/MarketService.h), the items moving through the world's bag; every request is printed
// as "market <record>".
// The revive window's choices ("FuHuoQianDuan") are answered after a death the server sent
// (devserver/ReviveService.h) and printed as "revive <call>", with the welcome window's greeting;
// --new-human 1 also pushes the welcome window after the first stage; the dev call
// "reviveservice_kill()" has the server kill the hero, printed as "revive kill". With --notice-ad 1 the
// notice answer carries ad "1" (the login screen then shows its advertisement).
// With --vip LEVEL (and --login-account) the VIP window's and the recharge gifts' calls are
// answered at that VIP level (see devserver/VipService.h) and printed as "vip <call>".
// Body training's calls ("LianTiSystem") are printed as "body <call>" (devserver/BodyTraining.h).
// The scenario's quest lines are sent on the quest tracker's dev calls ("questtracker_login()" and
// the others of devserver/QuestTrackerService.h), each printed as "quest <record>"; the dev call
// "tradeservice_ask()" has the passer-by ask the hero to trade (devserver/TradeService.h),
// printed as "trade ask <hero's temporary id>".
// With --events DIR (and --login-account) the event windows' calls are answered from the
// window files of DIR (assets/events; see devserver/EventService.h) and printed as "event <call>"
// (the frames' calls and the pages').
// With --flood (and --login-account), every successful game login is followed by a flood of
// heartbeats that ask for an answer, for as long as the connection lasts (see
// GameConnection::flood): with "read" the client's answers are read and counted, with "noread"
// nothing the client sends is read any more. The flood is held back by TCP when the client reads
// slowly. Every connection queues at most GameConnection::kMaxUnsentBytes unsent; a client that
// lets more wait is dropped.
// With --restart-every MS the login and the game server restart every MS milliseconds, as a
// server that crashes and comes back: every connection is closed and connecting is refused for
// --restart-down MS (300 by default), then both listen again on their ports. Each restart is
// printed as "restart down" and "restart up"; the services keep their state.
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Answers.h"
#include "devserver/ActivityMapService.h"
#include "devserver/AutoPlayScenario.h"
#include "devserver/ChatSkills.h"
#include "devserver/FightService.h"
#include "devserver/GameServer.h"
#include "devserver/EventRealmService.h"
#include "devserver/EventService.h"
#include "devserver/DailyService.h"
#include "devserver/TreasureService.h"
#include "devserver/BattleService.h"
#include "devserver/BossService.h"
#include "devserver/GrowthService.h"
#include "devserver/MallService.h"
#include "devserver/MarketService.h"
#include "devserver/OpenSerService.h"
#include "devserver/GuildService.h"
#include "devserver/HttpServer.h"
#include "devserver/LoginListService.h"
#include "devserver/LoginService.h"
#include "devserver/BagService.h"
#include "devserver/TradeService.h"
#include "devserver/QuestTrackerService.h"
#include "devserver/NpcTalkService.h"
#include "devserver/SeaRealmService.h"
#include "devserver/TowerService.h"
#include "devserver/OfflineService.h"
#include "devserver/DungeonService.h"
#include "devserver/QuestChainService.h"
#include "devserver/OrnamentService.h"
#include "devserver/VipService.h"
#include "devserver/WingService.h"
#include "devserver/ForgeService.h"
#include "devserver/RefineService.h"
#include "devserver/SynthesisService.h"
#include "devserver/ProgressService.h"
#include "devserver/AchievementService.h"
#include "devserver/SocialService.h"
#include "devserver/RewardHallService.h"
#include "devserver/ReviveService.h"
#include "devserver/FeatsService.h"
#include "devserver/TeamService.h"
#include "devserver/ChatWindowService.h"
#include "devserver/ChatStripService.h"
#include "devserver/PlayerValues.h"
#include "devserver/WorldService.h"
#include "devserver/SdkEndpoints.h"
#include "devserver/PayService.h"
#include "devserver/UpdateService.h"
#include "rt/Error.h"
#include "rt/Settings.h"

namespace {

bool parseNumber(std::string_view text, unsigned long max, unsigned long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out <= max;
}

bool parseHex(std::string_view text, unsigned long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && out <= 0xFFFF;
}

int usage() {
    std::fputs("usage: vomira-devserver [--game-port N] [--http-port N] [--http-root DIR] "
               "[--heartbeat-ms N] [--update-answer TEXT]... [--notice TEXT]\n"
               "         [--login-account NAME [--login-role NAME] [--login-zone N] "
               "[--login-port N] [--login-roles 0|1] [--settings FILE] [--creatures FILE]\n"
               "          [--maps DIR] [--gates FILE] [--stages 0|1] [--new-human 0|1]] [--world FILE]\n"
               "          [--log-messages 1] [--log-bytes ID]... [--flood read|noread] [--growth FILE] [--ornaments FILE]\n"
               "          [--reward-hall FILE] [--mall FILE] [--events DIR] [--daily FILE] [--bosses FILE]\n"
               "          [--open-server FILE] [--treasure FILE] [--vip LEVEL] [--channel-account NAME]\n"
               "          [--battle FILE] [--market FILE] [--notice-ad 0|1] [--quests FILE]\n"
               "          [--restart-every MS [--restart-down MS]]\n"
               "With --login-account the password comes from VOMIRA_PASSWORD, with --channel-account the\n"
               "channel's token from VOMIRA_CHANNEL_TOKEN. --stages 0 sends no stage after\n"
               "the game login; --new-human 1 sends the options of a new character (0x02AA) after it;\n"
               "--log-bytes prints the bytes of each received message of that id (hex) with --log-messages.\n",
               stderr);
    return 2;
}

}  // namespace

// The key of the travel calls' tags: the client's setting "script.travelKey" (0 by default).
static std::uint32_t travelKey() {
    return static_cast<std::uint32_t>(rt::Settings::current().getInt("script.travelKey", 0));
}

// The sample notice: the operators' own text, whose markup the client renders.
constexpr const char* kSampleNotice =
    "<font size='24' color='#6a2a10'><b>欢迎来到测试服务器。</b></font><br>"
    "<font size='20' color='#3a2a1a'>这是本地的测试环境：角色和物品只在这台服务器上，随时可能重置。</font>";

// The whole file as text; a file that cannot be read throws.
static std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int main(int argc, char** argv) {
    unsigned long gamePort = 0, httpPort = 0, heartbeatMs = 0, loginPort = 0, loginZone = 1, loginRoles = 1,
                  logMessages = 0, stages = 1, newHuman = 0, noticeAd = 0, restartEveryMs = 0, restartDownMs = 300;
    std::vector<unsigned long> logBytes;
    std::string httpRoot, loginAccount, loginPassword, loginRole = "hero", channelAccount, channelToken;
    std::string settingsFile = VOMIRA_APP_SETTINGS;
    std::vector<std::string> updateAnswers;
    std::string notice = devserver::LoginListService::noticeJson(
        "1", kSampleNotice, "", "0");
    std::string creaturesFile = VOMIRA_SAMPLE_CREATURES;
    std::string mapsFolder = VOMIRA_SAMPLE_MAPS;
    std::string gatesFile = VOMIRA_SAMPLE_GATES;
    bool world = false;
    // --vip: the VIP window's and the recharge gifts' service, at that VIP level.
    bool vipOn = false;
    unsigned long vipLevel = 5;
    std::string flood;
    std::string growthFile, ornamentsFile, rewardHallFile, mallFile, eventsFolder, dailyFile, openSerFile, treasureFile, bossesFile, battleFile, questsFile;
    std::string marketFile;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (i + 1 >= argc) {
            return usage();
        }
        std::string_view value = argv[++i];
        bool ok = true;
        if (arg == "--game-port") {
            ok = parseNumber(value, 65535, gamePort);
        } else if (arg == "--http-port") {
            ok = parseNumber(value, 65535, httpPort);
        } else if (arg == "--heartbeat-ms") {
            ok = parseNumber(value, 3600000, heartbeatMs);
        } else if (arg == "--restart-every") {
            ok = parseNumber(value, 3600000, restartEveryMs) && restartEveryMs > 0;
        } else if (arg == "--restart-down") {
            ok = parseNumber(value, 3600000, restartDownMs);
        } else if (arg == "--http-root") {
            httpRoot = value;
        } else if (arg == "--login-account") {
            loginAccount = value;
        } else if (arg == "--channel-account") {
            channelAccount = value;
            ok = !channelAccount.empty();
        } else if (arg == "--login-role") {
            loginRole = value;
        } else if (arg == "--login-zone") {
            ok = parseNumber(value, 65535, loginZone);
        } else if (arg == "--login-port") {
            ok = parseNumber(value, 65535, loginPort);
        } else if (arg == "--login-roles") {
            ok = parseNumber(value, 1, loginRoles);
        } else if (arg == "--stages") {
            ok = parseNumber(value, 1, stages);
        } else if (arg == "--new-human") {
            ok = parseNumber(value, 1, newHuman);
        } else if (arg == "--notice-ad") {
            ok = parseNumber(value, 1, noticeAd);
        } else if (arg == "--log-bytes") {
            unsigned long id = 0;
            ok = value.starts_with("0x") && parseHex(value.substr(2), id);
            if (ok) logBytes.push_back(id);
        } else if (arg == "--log-messages") {
            ok = parseNumber(value, 1, logMessages);
        } else if (arg == "--update-answer") {
            updateAnswers.emplace_back(value);
        } else if (arg == "--notice") {
            notice = value;
        } else if (arg == "--settings") {
            settingsFile = value;
        } else if (arg == "--creatures") {
            creaturesFile = value;
        } else if (arg == "--world") {
            creaturesFile = value;
            world = true;
        } else if (arg == "--maps") {
            mapsFolder = value;
        } else if (arg == "--gates") {
            gatesFile = value;
        } else if (arg == "--growth") {
            growthFile = value;
        } else if (arg == "--reward-hall") {
            rewardHallFile = value;
        } else if (arg == "--events") {
            eventsFolder = value;
        } else if (arg == "--vip") {
            ok = parseNumber(value, 12, vipLevel);
            vipOn = ok;
        } else if (arg == "--ornaments") {
            ornamentsFile = value;
        } else if (arg == "--mall") {
            mallFile = value;
        } else if (arg == "--market") {
            marketFile = value;
        } else if (arg == "--daily") {
            dailyFile = value;
        } else if (arg == "--bosses") {
            bossesFile = value;
        } else if (arg == "--quests") {
            questsFile = value;
        } else if (arg == "--battle") {
            battleFile = value;
        } else if (arg == "--open-server") {
            openSerFile = value;
        } else if (arg == "--treasure") {
            treasureFile = value;
        } else if (arg == "--flood") {
            flood = value;
            ok = flood == "read" || flood == "noread";
        } else {
            ok = false;
        }
        if (!ok) {
            return usage();
        }
    }
    if (noticeAd == 1)
        notice = devserver::LoginListService::noticeJson("1", kSampleNotice, "", "1");
    if (world && loginAccount.empty()) loginAccount = "tester";
    const bool withLogin = !loginAccount.empty();
    if (!flood.empty() && !withLogin) return usage();
    if (withLogin) {
        const char* password = std::getenv("VOMIRA_PASSWORD");
        if (!password) {
            std::fputs("vomira-devserver: --login-account takes its password from the "
                       "environment variable VOMIRA_PASSWORD\n",
                       stderr);
            return usage();
        }
        loginPassword = password;
    }
    if (!channelAccount.empty()) {
        const char* token = std::getenv("VOMIRA_CHANNEL_TOKEN");
        if (!withLogin || !token || !*token) {
            std::fputs("vomira-devserver: --channel-account goes with --login-account and takes the channel's "
                       "token from the environment variable VOMIRA_CHANNEL_TOKEN\n",
                       stderr);
            return usage();
        }
        channelToken = token;
    }
    if (withLogin) {
        try {
            rt::Settings::setCurrent(rt::Settings::load(settingsFile));
        } catch (const rt::Error& e) {
            std::fprintf(stderr, "vomira-devserver: %s\n", e.what());
            return 1;
        }
    }

    // The servers' threads inherit this mask, so the signals reach only the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devserver::GameServer game;
    devserver::HttpServer http;
    devserver::GameServer loginServer;
    // The skill bar's short-cuts and settings are answered as requested.
    devserver::SkillService skills(game);
    devserver::SocialService social(game);
    std::unique_ptr<devserver::LoginService> login;
    std::unique_ptr<devserver::WorldService> worldService;
    std::unique_ptr<devserver::UpdateService> update;
    std::unique_ptr<devserver::LoginListService> loginList;
    std::optional<devserver::AutoPlayScript> autoPlayScript;
    std::vector<devserver::ScriptAnswer> scriptAnswers;
    std::vector<std::string> scriptPushes;
    std::vector<devserver::AutoPlayScenario::TeamCue> teamCues;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::AutoPlayService> autoPlay;
    std::unique_ptr<devserver::GrowthService> growth;
    std::unique_ptr<devserver::EventService> events;
    std::unique_ptr<devserver::OrnamentService> ornaments;
    std::unique_ptr<devserver::VipService> vip;
    std::unique_ptr<devserver::MallService> mall;
    std::unique_ptr<devserver::MarketService> market;
    std::unique_ptr<devserver::DailyService> dailyService;
    std::unique_ptr<devserver::TreasureService> treasure;
    std::unique_ptr<devserver::BossService> bosses;
    std::unique_ptr<devserver::BattleService> battle;
    std::unique_ptr<devserver::OpenSerService> openSer;
    std::unique_ptr<devserver::WingService> wings;
    std::unique_ptr<devserver::ForgeService> forge;
    std::unique_ptr<devserver::RefineService> refine;
    std::unique_ptr<devserver::SynthesisService> synthesis;
    std::unique_ptr<devserver::ProgressService> progress;
    std::unique_ptr<devserver::AchievementService> achievements;
    std::unique_ptr<devserver::BagService> bagCells;
    std::unique_ptr<devserver::TradeService> trades;
    std::unique_ptr<devserver::QuestTrackerService> questTracker;
    std::unique_ptr<devserver::NpcTalkService> npcTalks;
    std::unique_ptr<devserver::TowerService> towers;
    std::unique_ptr<devserver::ActivityMapService> activityMaps;
    std::unique_ptr<devserver::SeaRealmService> seaRealm;
    std::unique_ptr<devserver::EventRealmService> eventRealms;
    std::unique_ptr<devserver::OfflineService> offline;
    std::unique_ptr<devserver::DungeonService> dungeons;
    std::unique_ptr<devserver::QuestChainService> questChains;
    devserver::NpcTalkScenario npcTalkScenario;
    std::unique_ptr<devserver::GuildService> guilds;
    std::unique_ptr<devserver::TeamService> teams;
    std::unique_ptr<devserver::ChatWindowService> chat;
    std::unique_ptr<devserver::ChatStripService> chatStrip;
    std::unique_ptr<devserver::RewardHallService> rewardHall;
    std::unique_ptr<devserver::PayService> payService;
    std::unique_ptr<devserver::ReviveService> revive;
    std::unique_ptr<devserver::FeatsService> feats;
    try {
        devserver::answerHeartbeats(game);
        devserver::answerProbes(game);
        if (withLogin) {
            devserver::LoginOptions options;
            options.accounts[loginAccount] = {loginPassword, loginRoles == 1};
            if (!channelAccount.empty()) {
                options.accounts[channelAccount] = {"", loginRoles == 1};
                options.channelTokens[channelAccount] = channelToken;
            }
            devserver::LoginRole role;
            role.name = loginRole;
            // A man (the game's sexes are 1 and 2), so that the role screens have his picture.
            role.sex = 1;
            role.onlyId = {1, 2, 3, 4, 5, 6, 7, 8};
            options.roles.push_back(role);
            options.zoneIds = {static_cast<int>(loginZone)};
            login = std::make_unique<devserver::LoginService>(loginServer, game, options);
            // After the game login the sample world's town (map 101, file 1) is entered.
            devserver::WorldOptions worldOptions;
            const auto playerTmpId = static_cast<std::uint32_t>(worldOptions.stagesAfterLogin.front().tmpId);
            if (stages == 0) worldOptions.stagesAfterLogin.clear();
            if (newHuman == 1) worldOptions.messagesAfterLogin.push_back(devserver::makeNewHumanSettings());
            if (newHuman == 1 && stages == 1)
                worldOptions.messagesAfterLogin.push_back(devserver::makeScriptCommand("opendialog`welcomedialog`1"));
            std::optional<std::int32_t> level;
            std::uint32_t minGuild = 0;
            bool minGuildMaster = false;
            std::optional<devserver::AutoPlayScenario::Death> death;
            if (!creaturesFile.empty()) {
                // The NPCs' talks and choices (devserver/NpcTalkService.h).
                const std::string creaturesText = readText(creaturesFile);
                npcTalkScenario = devserver::NpcTalkScenario::parse(creaturesText);
                auto scenario = devserver::parseAutoPlayScenario(creaturesText);
                worldOptions.creatures = std::move(scenario.world.creatures);
                worldOptions.fight = std::move(scenario.world.fight);
                worldOptions.items = std::move(scenario.world.items);
                if (scenario.autoPlay.active) autoPlayScript = std::move(scenario.autoPlay);
                scriptAnswers = std::move(scenario.answers);
                scriptPushes = std::move(scenario.pushes);
                teamCues = std::move(scenario.teamCues);
                level = scenario.level;
                // The hero's battle team: "minguild=<team id>" and "minguildmaster=<0|1>" on the
                // scenario's hero line (devserver/BattleService.h keeps the team).
                std::istringstream lines(creaturesText);
                for (std::string line; std::getline(lines, line);) {
                    if (line.rfind("hero ", 0) != 0) continue;
                    const auto value = [&](const std::string& key) -> unsigned long {
                        const auto at = line.find(" " + key + "=");
                        return at == std::string::npos ? 0 : std::strtoul(line.c_str() + at + key.size() + 2, nullptr, 10);
                    };
                    minGuild = static_cast<std::uint32_t>(value("minguild"));
                    minGuildMaster = value("minguildmaster") != 0;
                }
                death = scenario.death;
                if (scenario.skillRefusal) skills.refuse(*scenario.skillRefusal);
            }
            // The demo character's level (the scenario's, when it gives one), HP, money and
            // attributes follow each map entry; its role card on the role screen has that level.
            const std::int32_t roleLevel = level.value_or(devserver::kDemoLevel);
            worldOptions.afterReady = devserver::demoPlayerValues(playerTmpId, roleLevel);
            login->update([roleLevel](devserver::LoginOptions& o) {
                for (auto& r : o.roles) r.level = roleLevel;
                o.newRoleLevel = roleLevel;
            });
            // The functions open to the demo character (the growth windows'). The wings' upgrade
            // material and the ornaments' are carry lines of the sample world.
            for (auto& m : devserver::GrowthService::functionListMessages()) worldOptions.afterReady.push_back(std::move(m));
            // The demo character's skills and its skill bar.
            for (auto& m : devserver::demoSkills()) worldOptions.afterReady.push_back(std::move(m));
            std::optional<devserver::DailyScript> daily;
            if (!dailyFile.empty()) {
                daily = devserver::parseDaily(readText(dailyFile));
                for (auto& m : devserver::DailyService::afterReady(*daily)) worldOptions.afterReady.push_back(std::move(m));
            }
            if (!mapsFolder.empty()) {
                worldOptions.maps = devserver::readMapSources(mapsFolder);
                if (!gatesFile.empty()) worldOptions.gates = devserver::readGateTable(gatesFile);
                // The town's name as the map source gives it (gb2312, as the client reads it).
                for (auto& stage : worldOptions.stagesAfterLogin) {
                    for (const auto& m : worldOptions.maps) {
                        if (m.mapId != stage.mapId || m.name.empty()) continue;
                        const devserver::Bytes name = devserver::gbkFromUtf8(m.name);
                        stage.mapName.assign(name.begin(), name.end());
                    }
                }
            }
            std::optional<devserver::OrnamentOptions> ornamentOptions;
            if (!ornamentsFile.empty()) {
                ornamentOptions.emplace();
                ornamentOptions->recipes = devserver::parseOrnamentRecipes(readText(ornamentsFile));
                ornamentOptions->bag = devserver::demoOrnamentBag();
                ornamentOptions->ornaments = devserver::demoOrnaments();
                ornamentOptions->onRecord = [](const std::string& line) {
                    std::printf("ornament %s\n", line.c_str());
                    std::fflush(stdout);
                };
            }
            // The chat window's lines of other players, and the echo of every line sent.
            for (auto& m : devserver::ChatWindowService::sampleLines()) worldOptions.afterReady.push_back(std::move(m));
            // The chat strip's centre line and the hero's own private line; friend requests refused.
            for (auto& m : devserver::ChatStripService::stripLines(loginRole)) worldOptions.afterReady.push_back(std::move(m));
            chatStrip = std::make_unique<devserver::ChatStripService>(game);
            // Each friend request, one line ("friend request <name>").
            chatStrip->onRequest([](const std::string& name) {
                std::printf("friend request %s\n", name.c_str());
                std::fflush(stdout);
            });
            // Each chat line the client sends ("chat 8 text").
            chat = std::make_unique<devserver::ChatWindowService>(game, [](const devserver::SentChat& l) {
                std::printf("chat %d %s\n", static_cast<int>(l.channel), l.text.c_str());
                std::fflush(stdout);
            });
            worldService = std::make_unique<devserver::WorldService>(game, *login, worldOptions);
            // The team family for the demo character and the sample world's teams and players.
            devserver::TeamOptions teamOptions = devserver::TeamService::sampleOptions();
            teamOptions.hero.name = loginRole;
            teamOptions.hero.id = {1, 2, 3, 4, 5, 6, 7, 8};
            teamOptions.heroTmpId = playerTmpId;
            teams = std::make_unique<devserver::TeamService>(game, teamOptions);
            if (!teamCues.empty()) {
                login->update([cues = teamCues](devserver::LoginOptions& o) {
                    o.afterGameLogin = [cues, before = std::move(o.afterGameLogin)](devserver::GameConnection& c) {
                        if (before) before(c);
                        for (const auto& cue : cues) {
                            if (cue.apply) devserver::TeamService::apply(c, cue.from);
                            else devserver::TeamService::invite(c, cue.from);
                        }
                    };
                });
            }
            // The guild table follows the stages; the player belongs to the sample guild 7.
            {
                devserver::GuildOptions guildOptions;
                // The guild window's overview: a quarter of the level's funds, and the master's notice
                // (a player's text, which the client shows as typed, "&" included).
                guildOptions.funds = 250;
                guildOptions.nextFunds = 1000;
                guildOptions.notice = "今晚八点 驻地集合 & 篝火";
                // The hero starts without a guild; the dev call "guildservice_join(7,3)" puts it
                // into the sample guild 7 as its master.
                guildOptions.ownGuild = 0;
                // The members page: twelve members, seven join requests, thirteen guilds in the list.
                guildOptions.members = devserver::sampleMembers(loginRole);
                guildOptions.applicants = devserver::sampleApplicants();
                guildOptions.allGuilds = devserver::sampleGuildList();
                // The guild list of a player without a guild: one application of page 1.
                guildOptions.applied = {"凤鸣轩"};
                guilds = std::make_unique<devserver::GuildService>(game, guildOptions);
            }
            login->update([g = guilds.get()](devserver::LoginOptions& o) {
                o.afterGameLogin = [g, before = std::move(o.afterGameLogin)](devserver::GameConnection& c) {
                    if (before) before(c);
                    g->afterGameLogin(c);
                };
            });
            if (!flood.empty()) {
                login->update([read = flood == "read"](devserver::LoginOptions& o) {
                    o.afterGameLogin = [read, before = std::move(o.afterGameLogin)](devserver::GameConnection& c) {
                        if (before) before(c);
                        c.flood(read);
                    };
                });
            }
            // The script service: the scenario's answers, its pushes after each game login, the
            // growth windows' services, and every call recorded.
            scripts = std::make_unique<devserver::ScriptService>(game, travelKey());
            // The open-server window's answers come before the scenario's plain ones, which would
            // answer its calls without data.
            if (!openSerFile.empty())
                openSer = std::make_unique<devserver::OpenSerService>(*scripts, devserver::parseOpenSer(readText(openSerFile)));
            // The open-server fund, finance, wheel, gift-bag, boss-kill, siege and consume pages'
            // calls, one line each ("openser <call>").
            if (openSer)
                scripts->alsoOnCall([](devserver::GameConnection&, const devserver::ScriptCall& c) {
                    static const std::set<std::string> printed = {"chaobajijin_sys", "chaozhilicai_sys", "chaobazhuanpan_sys",
                                                                  "libaogoumai_sys", "bossjisha_sys", "shachengzhengba_sys",
                                                                  "xiaofeipazmo_sys", "xiaofeipaihang_sys"};
                    if (!printed.contains(c.function)) return;
                    std::printf("openser %s\n", c.text.c_str());
                    std::fflush(stdout);
                });
            // The NPC quest chains (devserver/QuestChainService.h): their calls are the chain
            // service's, their rings sent after each game login, every answered call printed
            // ("chain huanrenwu accept 9001").
            if (!questsFile.empty()) {
                auto chains = devserver::parseQuestChains(readText(questsFile));
                const auto chained = [&chains](const std::string& function) {
                    const std::string prefix = devserver::questChainOf(function);
                    for (const auto& c : chains)
                        if (c.prefix == prefix) return true;
                    return false;
                };
                std::erase_if(scriptAnswers, [&](const devserver::ScriptAnswer& a) { return chained(a.function); });
                questChains = std::make_unique<devserver::QuestChainService>(game, *scripts, std::move(chains));
                login->update([q = questChains.get()](devserver::LoginOptions& o) {
                    o.afterGameLogin = [q, before = std::move(o.afterGameLogin)](devserver::GameConnection& c) {
                        if (before) before(c);
                        q->sendRing(c);
                    };
                });
                scripts->alsoOnCall([q = questChains.get(), seen = std::make_shared<size_t>(0)](devserver::GameConnection&,
                                                                                              const devserver::ScriptCall& c) {
                    if (c.function == "questchain_complete") q->completeRing(c.args);
                    if (c.function == "questchain_offer") q->offerRing(c.args);
                    const auto records = q->records();
                    for (; *seen < records.size(); ++*seen) std::printf("chain %s\n", records[*seen].c_str());
                    std::fflush(stdout);
                });
            }
            // The feats rank (devserver/FeatsService.h), each answered call printed ("feats rankup 4").
            feats = std::make_unique<devserver::FeatsService>(*scripts);
            scripts->alsoOnCall([f = feats.get(), seen = std::make_shared<size_t>(0)](devserver::GameConnection&,
                                                                                  const devserver::ScriptCall&) {
                const auto records = f->records();
                for (; *seen < records.size(); ++*seen) std::printf("feats %s\n", records[*seen].c_str());
                std::fflush(stdout);
            });
            // The alliance window's calls, one line each ("alliance KuaFuBoss_apply_jiemeng(71001)").
            scripts->alsoOnCall([](devserver::GameConnection&, const devserver::ScriptCall& c) {
                if (c.function.rfind("KuaFuBoss_", 0) != 0) return;
                std::printf("alliance %s\n", c.text.c_str());
                std::fflush(stdout);
            });
            for (auto& a : scriptAnswers) scripts->answer(std::move(a));
            // The activity NPC window's button calls ("activenpc <call>").
            scripts->alsoOnCall([](devserver::GameConnection&, const devserver::ScriptCall& c) {
                if (c.function == "chengzhu_sys" || c.function == "ZhuangshenShengdianjinru") {
                    std::printf("sbk %s\n", c.text.c_str());
                } else if (c.function.rfind("huodong_", 0) == 0 || c.function == "gongchengzhan_baoming") {
                    std::printf("activenpc %s\n", c.text.c_str());
                } else {
                    return;
                }
                std::fflush(stdout);
            });
            if (!scriptPushes.empty()) {
                login->update([pushes = scriptPushes](devserver::LoginOptions& o) {
                    o.afterGameLogin = [pushes, before = std::move(o.afterGameLogin)](devserver::GameConnection& c) {
                        if (before) before(c);
                        for (const std::string& p : pushes) c.sendMessage(devserver::makeScriptCommand(p));
                    };
                });
            }
            // The wings' upgrade takes its material from the world's bag; every upgrade call is
            // printed ("wings upgrade buy=<b> auto=<a> answer=<answer>").
            wings = std::make_unique<devserver::WingService>(*scripts, devserver::WingStage{}, worldService->items());
            wings->onRecord([](const std::string& line) {
                std::printf("wings %s\n", line.c_str());
                std::fflush(stdout);
            });
            // The forge strengthens the world's equipment; every call is printed ("forge <line>",
            // devserver/ForgeService.h).
            if (auto* held = worldService->items()) {
                forge = std::make_unique<devserver::ForgeService>(*scripts, *held);
                forge->onRecord([](const std::string& line) {
                    std::printf("forge %s\n", line.c_str());
                    std::fflush(stdout);
                });
                // The refining of the same equipment; every call is printed ("refine <line>",
                // devserver/RefineService.h).
                refine = std::make_unique<devserver::RefineService>(*scripts, *held);
                refine->onRecord([](const std::string& line) {
                    std::printf("refine %s\n", line.c_str());
                    std::fflush(stdout);
                });
                // Equipment synthesis from the same bag; every call is printed ("synthesis
                // <line>", devserver/SynthesisService.h).
                synthesis = std::make_unique<devserver::SynthesisService>(*scripts, *held);
                synthesis->onRecord([](const std::string& line) {
                    std::printf("synthesis %s\n", line.c_str());
                    std::fflush(stdout);
                });
            }
            // The character panel's progression pages; every answered call is printed
            // ("progress <line>", devserver/ProgressService.h).
            progress = std::make_unique<devserver::ProgressService>(*scripts);
            progress->onRecord([](const std::string& line) {
                std::printf("progress %s\n", line.c_str());
                std::fflush(stdout);
            });
            // The achievements window; every answered call is printed ("achievement <line>",
            // devserver/AchievementService.h).
            achievements = std::make_unique<devserver::AchievementService>(*scripts);
            achievements->onRecord([](const std::string& line) {
                std::printf("achievement %s\n", line.c_str());
                std::fflush(stdout);
            });
            // The warehouse's cells and the equipment recycling (devserver/BagService.h).
            bagCells = std::make_unique<devserver::BagService>(*scripts, devserver::BagCells{}, worldService->items());
            // The passer-by trades face to face (devserver/TradeService.h); the wallets are the
            // sample character's.
            trades = std::make_unique<devserver::TradeService>(game, devserver::TradePartner{}, devserver::TradeWallet{15800, 120},
                                                               worldService->items());
            // The world check's cue: the passer-by asks the hero to trade ("trade ask").
            scripts->alsoOnCall([t = trades.get(), playerTmpId](devserver::GameConnection&, const devserver::ScriptCall& c) {
                if (c.function != "tradeservice_ask") return;
                t->ask(playerTmpId);
                std::printf("trade ask %u\n", static_cast<unsigned>(playerTmpId));
                std::fflush(stdout);
            });
            // The scenario's quests, sent on the quest tracker's dev calls; each call printed
            // ("quest login 2", devserver/QuestTrackerService.h).
            if (!creaturesFile.empty()) {
                questTracker = std::make_unique<devserver::QuestTrackerService>(
                    *scripts, devserver::parseQuestLines(readText(creaturesFile)));
                scripts->alsoOnCall([q = questTracker.get(), seen = std::make_shared<size_t>(0)](
                                        devserver::GameConnection&, const devserver::ScriptCall&) {
                    const auto records = q->records();
                    for (; *seen < records.size(); ++*seen) std::printf("quest %s\n", records[*seen].c_str());
                    std::fflush(stdout);
                });
            }
            // The NPCs' talks and the quests their choices finish and create.
            npcTalks = std::make_unique<devserver::NpcTalkService>(game, npcTalkScenario.talks, npcTalkScenario.answers);
            // The sky tower's calls (devserver/TowerService.h): its map 1311 on the mine's map file,
            // each call printed as answered ("tower enter", "tower take 3").
            {
                devserver::TowerScript tower;
                if (!worldOptions.stagesAfterLogin.empty()) tower.town = worldOptions.stagesAfterLogin.front();
                tower.tower = tower.town;
                tower.tower.mapId = 1311;
                tower.tower.fileId = 2;
                tower.tower.x = 9;
                tower.tower.y = 9;
                tower.tower.mapName = "通天塔";
                tower.baseExperience = 500;
                towers = std::make_unique<devserver::TowerService>(
                    *scripts, tower, [w = worldService.get()](const devserver::StageEntry& e) { w->sendStage(e); }, npcTalks.get());
                scripts->alsoOnCall([t = towers.get(), seen = std::make_shared<size_t>(0)](devserver::GameConnection&,
                                                                                         const devserver::ScriptCall&) {
                    const auto records = t->records();
                    for (; *seen < records.size(); ++*seen) std::printf("tower %s\n", records[*seen].c_str());
                    std::fflush(stdout);
                });
            }
            // The activity arena's stage, feeds and the carnival's time (devserver/ActivityMapService.h).
            {
                devserver::ActivityMapScript arena;
                const devserver::StageEntry town =
                    worldOptions.stagesAfterLogin.empty() ? devserver::StageEntry{} : worldOptions.stagesAfterLogin.front();
                arena.arena = town;
                arena.arena.mapId = 103;
                arena.arena.fileId = 3;
                arena.arena.x = 12;
                arena.arena.y = 10;
                // The stage's names are gb2312 bytes.
                const devserver::Bytes arenaName = devserver::gbkFromUtf8("争锋擂台");
                arena.arena.mapName.assign(arenaName.begin(), arenaName.end());
                // The contest's time every second: one sent before the panel shows is lost.
                arena.contestEveryMs = 1000;
                if (!autoPlayScript) arena.town = town;
                activityMaps = std::make_unique<devserver::ActivityMapService>(
                    *scripts, arena, [w = worldService.get()](const devserver::StageEntry& e) { w->sendStage(e); });
                scripts->alsoOnCall([a = activityMaps.get(), seen = std::make_shared<size_t>(0)](devserver::GameConnection&,
                                                                                               const devserver::ScriptCall&) {
                    const auto records = a->records();
                    for (; *seen < records.size(); ++*seen) std::printf("activitymap %s\n", records[*seen].c_str());
                    std::fflush(stdout);
                });
            }
            // The sea realm's calls (devserver/SeaRealmService.h): its maps on the mine's map file,
            // each call printed as answered ("sea records", "sea enter 1,1").
            {
                devserver::SeaRealmScript sea;
                if (!worldOptions.stagesAfterLogin.empty()) sea.town = worldOptions.stagesAfterLogin.front();
                sea.fileId = 2;
                sea.x = 9;
                sea.y = 9;
                seaRealm = std::make_unique<devserver::SeaRealmService>(
                    *scripts, sea, [w = worldService.get()](const devserver::StageEntry& e) { w->sendStage(e); });
                scripts->alsoOnCall([r = seaRealm.get(), seen = std::make_shared<size_t>(0)](devserver::GameConnection&,
                                                                                           const devserver::ScriptCall&) {
                    const auto records = r->records();
                    for (; *seen < records.size(); ++*seen) std::printf("sea %s\n", records[*seen].c_str());
                    std::fflush(stdout);
                });
            }
            // The event realms' calls (devserver/EventRealmService.h), each printed as answered
            // ("eventrealm enter 3065", "eventrealm counts").
            {
                devserver::EventRealmScript realms;
                if (!worldOptions.stagesAfterLogin.empty()) realms.town = worldOptions.stagesAfterLogin.front();
                eventRealms = std::make_unique<devserver::EventRealmService>(
                    *scripts, realms, [w = worldService.get()](const devserver::StageEntry& e) { w->sendStage(e); });
                scripts->alsoOnCall([r = eventRealms.get(), seen = std::make_shared<size_t>(0)](devserver::GameConnection&,
                                                                                              const devserver::ScriptCall&) {
                    const auto records = r->records();
                    for (; *seen < records.size(); ++*seen) std::printf("eventrealm %s\n", records[*seen].c_str());
                    std::fflush(stdout);
                });
            }
            // The offline hang-up's calls (devserver/OfflineService.h), each printed as answered.
            offline = std::make_unique<devserver::OfflineService>(*scripts);
            scripts->alsoOnCall([o = offline.get(), seen = std::make_shared<size_t>(0)](devserver::GameConnection&,
                                                                                      const devserver::ScriptCall&) {
                const auto records = o->records();
                for (; *seen < records.size(); ++*seen) std::printf("offline %s\n", records[*seen].c_str());
                std::fflush(stdout);
            });
            // The solo dungeons (devserver/DungeonService.h): the instance map 1411 on the mine's map
            // file, each call printed as answered ("dungeon enter jyfb1", "dungeon leave").
            {
                devserver::DungeonScript dungeon;
                if (!worldOptions.stagesAfterLogin.empty()) dungeon.town = worldOptions.stagesAfterLogin.front();
                dungeon.instance = dungeon.town;
                dungeon.instance.mapId = 1411;
                dungeon.instance.fileId = 2;
                dungeon.instance.x = 9;
                dungeon.instance.y = 9;
                dungeon.instance.mapName = "经验副本";
                dungeons = std::make_unique<devserver::DungeonService>(
                    *scripts, dungeon, [w = worldService.get()](const devserver::StageEntry& e) { w->sendStage(e); });
                scripts->alsoOnCall([d = dungeons.get(), seen = std::make_shared<size_t>(0)](devserver::GameConnection&,
                                                                                           const devserver::ScriptCall&) {
                    const auto records = d->records();
                    for (; *seen < records.size(); ++*seen) std::printf("dungeon %s\n", records[*seen].c_str());
                    std::fflush(stdout);
                });
            }
            if (!growthFile.empty())
                growth = std::make_unique<devserver::GrowthService>(*scripts, devserver::parseGrowth(readText(growthFile)));
            if (growth) growth->useItems(worldService->items());
            // The furnace's material purchases, one line each ("furnace buy goumai_sys,561 paid=40 ...").
            if (growth)
                growth->onRecord([](const std::string& line) {
                    std::printf("furnace %s\n", line.c_str());
                    std::fflush(stdout);
                });
            // The reward hall's calls, one line each ("hall <call>").
            if (!rewardHallFile.empty()) {
                rewardHall = std::make_unique<devserver::RewardHallService>(
                    *scripts, devserver::parseRewardHall(readText(rewardHallFile)));
                rewardHall->onRecord([](const std::string& call) {
                    std::printf("hall %s\n", call.c_str());
                    std::fflush(stdout);
                });
                // The main screen's offline experience reply after each game login.
                login->update([h = rewardHall.get()](devserver::LoginOptions& o) {
                    o.afterGameLogin = [h, before = std::move(o.afterGameLogin)](devserver::GameConnection& c) {
                        if (before) before(c);
                        h->afterGameLogin(c);
                    };
                });
            }
            if (!mallFile.empty()) {
                mall = std::make_unique<devserver::MallService>(game, devserver::parseMall(readText(mallFile)),
                                                                worldService->items());
                mall->onRecord([](const std::string& line) {
                    std::printf("mall %s\n", line.c_str());
                    std::fflush(stdout);
                });
            }
            if (!marketFile.empty()) {
                market = std::make_unique<devserver::MarketService>(game, devserver::parseMarket(readText(marketFile)),
                                                                    worldService->items());
                market->onRecord([](const std::string& line) {
                    std::printf("market %s\n", line.c_str());
                    std::fflush(stdout);
                });
            }
            // The guild window's calls, one line each ("guild HangHuiJuanXIan(10000)"), the leave
            // check answered.
            guilds->answerScripts(*scripts);
            // The guild storage's requests ("guild 0x2B05 take <low id>").
            guilds->onRecord([](const std::string& line) {
                if (line.rfind("0x2B", 0) != 0) return;
                std::printf("guild %s\n", line.c_str());
                std::fflush(stdout);
            });
            // The guild cues: "guildservice_join(<guild>,<post>)" (printed "guild cue join 7 post 3")
            // and "guildservice_tip()" (the territory tip).
            guilds->answerCues(*scripts, playerTmpId);
            scripts->alsoOnCall([](devserver::GameConnection&, const devserver::ScriptCall& c) {
                if (c.function != "guildservice_join" && c.function != "guildservice_tip" &&
                    c.function != "guildservice_invite")
                    return;
                std::printf("guild cue %s\n", c.text.c_str());
                std::fflush(stdout);
            });
            scripts->alsoOnCall([](devserver::GameConnection&, const devserver::ScriptCall& c) {
                if (c.function != "HangHuiJuanXIan" && c.function != "hanghuizhudi_enter" &&
                    c.function != "HanghuiShengji,1" && c.function != "IsCanLevelGuild" &&
                    c.function != "HangHuiGuanLi_QiFu" && c.function != "hongbao_lingqu" &&
                    c.function != "hanghuiboss_zhaohuan" && c.function != "huanghuiboss_mianbandakai" &&
                    c.function != "hanghuihongbao_dakai" && c.function != "hanghui_drinkwine")
                    return;
                std::printf("guild %s\n", c.text.c_str());
                std::fflush(stdout);
            });
            // Body training's calls, one line each ("body LianTiSystem(...)").
            scripts->alsoOnCall([](devserver::GameConnection&, const devserver::ScriptCall& c) {
                if (c.function != "LianTiSystem") return;
                std::printf("body %s\n", c.text.c_str());
                std::fflush(stdout);
            });
            if (!eventsFolder.empty()) {
                auto windows = devserver::readEventFolder(eventsFolder);
                std::vector<std::string> functions;
                for (const auto& w : windows) {
                    functions.insert(functions.end(), {w.list, w.time, w.dots});
                    for (const auto& p : w.pages) functions.push_back(p.fn);
                    for (const auto& shop : w.shops) functions.insert(functions.end(), {shop.fn, shop.refresh});
                    for (const auto& h : w.wheels) functions.push_back(h.fn);
                    for (const auto& e : w.entries) functions.push_back(e.fn);
                    for (const auto& p : w.giftPages) functions.push_back(p.fn);
                    for (const auto& b : w.luckyBoxes) functions.push_back(b.fn);
                    for (const auto& p : w.purchases) functions.insert(functions.end(), {p.fn, p.buy});
                    for (const auto& r : w.revelries) functions.push_back(r.fn);
                    for (const auto& g : w.sieges) functions.push_back(g.fn);
                    for (const auto& c : w.charges) functions.push_back(c.fn);
                    for (const auto& r : w.fightRanks) functions.push_back(r.fn);
                    for (const auto& p : w.celebration) functions.push_back(p.fn);
                    for (const auto& p : w.mergeSer) functions.push_back(p.fn);
                    for (const auto& m : w.merchants) functions.push_back(m.fn);
                }
                events = std::make_unique<devserver::EventService>(*scripts, std::move(windows));
                // The festival merchant's recast: the item leaves the bag and the result comes in.
                if (auto* held = worldService->items())
                    events->recastWith([held](const std::string& id2, const std::string& result) {
                        const auto low = devserver::idLowWord(id2);
                        if (!low) return;
                        if (const auto gone = held->remove(*low, devserver::kBagContainer)) held->push(*gone);
                        if (const auto got = held->give(std::atoi(devserver::splitFields(result, '=').front().c_str()), 1)) held->push(*got);
                    });
                // The event windows' calls, one line each ("event Wonderful_viewControl(...)").
                scripts->alsoOnCall([functions](devserver::GameConnection&, const devserver::ScriptCall& c) {
                    if (std::find(functions.begin(), functions.end(), c.function) == functions.end()) return;
                    std::printf("event %s\n", c.text.c_str());
                    std::fflush(stdout);
                });
            }
            // The recharge window's offers: the sample's eight tiers.
            devserver::PayService::answerOffers(*scripts);
            if (ornamentOptions) {
                ornaments = std::make_unique<devserver::OrnamentService>(*scripts, std::move(*ornamentOptions));
                ornaments->useItems(worldService->items());
            }
            {
                devserver::ReviveOptions options;
                options.hero = playerTmpId;
                // The scenario's death line, where it gives one.
                if (death && death->by) options.killer = *death->by;
                if (death && death->killer) options.killerName = *death->killer;
                if (death && death->seconds) options.seconds = *death->seconds;
                if (death && death->price) options.price = *death->price;
                if (death && death->layout) options.layout = *death->layout;
                revive = std::make_unique<devserver::ReviveService>(*scripts, std::move(options));
                // The world check's cue: the server kills the hero ("revive kill").
                scripts->alsoOnCall([r = revive.get()](devserver::GameConnection& conn, const devserver::ScriptCall& c) {
                    if (c.function != "reviveservice_kill") return;
                    r->kill(conn);
                    std::printf("revive kill\n");
                    std::fflush(stdout);
                });
                scripts->alsoOnCall([](devserver::GameConnection&, const devserver::ScriptCall& c) {
                    if (c.function != "FuHuoQianDuan" && c.function != "HuangYingJieMian_QianDuan") return;
                    std::printf("revive %s\n", c.text.c_str());
                    std::fflush(stdout);
                });
            }
            if (vipOn) {
                devserver::VipOptions options;
                options.level = static_cast<int>(vipLevel);
                vip = std::make_unique<devserver::VipService>(*scripts, std::move(options));
                // Each call, one line ("vip vip_dengjijianglilingqu(vipDialog`1,0)").
                scripts->alsoOnCall([](devserver::GameConnection&, const devserver::ScriptCall& c) {
                    if (c.function != "vip_dengjijianglilingqu" && c.function != "vip_shuangbeilingqu" &&
                        c.function != "shouchong_sys" && c.function != "meirichongzhi_sys")
                        return;
                    std::printf("vip %s\n", c.text.c_str());
                    std::fflush(stdout);
                });
            }
            if (daily) {
                dailyService = std::make_unique<devserver::DailyService>(*scripts, std::move(*daily));
                // The experience refining's offers count their seconds from each game login; its
                // calls, one line each ("refining <call>").
                login->update([d = dailyService.get()](devserver::LoginOptions& o) {
                    o.afterGameLogin = [d, before = std::move(o.afterGameLogin)](devserver::GameConnection& c) {
                        if (before) before(c);
                        d->afterGameLogin();
                    };
                });
                // The award claims the daily service recorded, one line each ("daily claim liveness 1").
                scripts->alsoOnCall([d = dailyService.get(), seen = std::make_shared<size_t>(0)](devserver::GameConnection&,
                                                                                                  const devserver::ScriptCall&) {
                    const auto claims = d->claims();
                    for (; *seen < claims.size(); ++*seen) std::printf("daily claim %s\n", claims[*seen].c_str());
                    std::fflush(stdout);
                });
                scripts->alsoOnCall([](devserver::GameConnection&, const devserver::ScriptCall& c) {
                    if (c.function == "jingyanlianzhi_sys") std::printf("refining %s\n", c.text.c_str());
                    else if (c.function == "download_gift") std::printf("download %s\n", c.text.c_str());
                    else return;
                    std::fflush(stdout);
                });
            }
            if (!treasureFile.empty()) {
                treasure = std::make_unique<devserver::TreasureService>(
                    *scripts, devserver::parseTreasure(readText(treasureFile)), worldService->items());
                treasure->onRecord([](const std::string& line) {
                    std::printf("treasure %s\n", line.c_str());
                    std::fflush(stdout);
                });
            }
            if (!bossesFile.empty()) {
                bosses = std::make_unique<devserver::BossService>(*scripts, devserver::parseBosses(readText(bossesFile)));
                // Each boss call as it is answered ("boss list", "boss buy 181").
                scripts->alsoOnCall([b = bosses.get(), seen = std::make_shared<size_t>(0)](devserver::GameConnection&,
                                                                                            const devserver::ScriptCall&) {
                    const auto records = b->records();
                    for (; *seen < records.size(); ++*seen) std::printf("boss %s\n", records[*seen].c_str());
                    std::fflush(stdout);
                });
            }
            if (!battleFile.empty()) {
                battle = std::make_unique<devserver::BattleService>(*scripts, devserver::parseBattle(readText(battleFile)));
                // The hero's battle team of the scenario (its members' calls recorded as well; none
                // for team 0) and the global server's list; the hero's feature names the team when
                // the team tab asks for its info.
                {
                    devserver::BattleTeamSetup team;
                    team.id = minGuild;
                    team.hero = loginRole;
                    team.heroTmpId = playerTmpId;
                    team.heroMaster = minGuildMaster;
                    battle->serveTeams(game, team);
                }
                // The battle map 3060: "battlemap_enter(<camp>)" stages it with the flag's NPC and
                // the board's feeds, "battlemap_leave()" goes back to the town.
                battle->serveMap(game, [w = worldService.get()](const devserver::StageEntry& e) { w->sendStage(e); },
                                 [w = worldService.get()](const devserver::Bytes& m) { w->send(m); },
                                 worldOptions.stagesAfterLogin.empty() ? devserver::StageEntry{}
                                                                       : worldOptions.stagesAfterLogin.front(),
                                 playerTmpId);
                // Each battle hall call as it is answered ("battle state", "battle person 0,K").
                scripts->alsoOnCall([b = battle.get(), seen = std::make_shared<size_t>(0)](devserver::GameConnection&,
                                                                                            const devserver::ScriptCall&) {
                    const auto records = b->records();
                    for (; *seen < records.size(); ++*seen) std::printf("battle %s\n", records[*seen].c_str());
                    std::fflush(stdout);
                });
            }
            if (autoPlayScript) {
                autoPlay = std::make_unique<devserver::AutoPlayService>(
                    game, *scripts, *autoPlayScript,
                    [w = worldService.get()](const devserver::StageEntry& e) { w->sendStage(e); });
            }
            loginServer.start(static_cast<std::uint16_t>(loginPort));
        }
        game.start(static_cast<std::uint16_t>(gamePort));
        if (!httpRoot.empty()) {
            http.serveFolder(httpRoot);
        }
        // The device report and the push registration of the phone services.
        devserver::SdkEndpoints sdkEndpoints(http);
        // The pay server: orders, and the channel's notifications credited on the account's
        // connection (the newest game connection of the login account, whatever its zone).
        payService = std::make_unique<devserver::PayService>(
            http, [&game, loginAccount, channelAccount](const std::string& userId) -> std::optional<devserver::GameConnection> {
                const std::string name = userId.substr(0, userId.rfind('@'));
                if (loginAccount.empty() || (name != loginAccount && (channelAccount.empty() || name != channelAccount)))
                    return std::nullopt;
                const auto all = game.connections();
                for (auto it = all.rbegin(); it != all.rend(); ++it)
                    if (it->isOpen()) return *it;
                return std::nullopt;
            });
        payService->onRecord([](const std::string& line) {
            std::printf("pay %s\n", line.c_str());
            std::fflush(stdout);
        });
        update = std::make_unique<devserver::UpdateService>(http);
        update->setObserver([](const std::string& query) {
            std::printf("update query %s\n", query.c_str());
            std::fflush(stdout);
        });
        loginList = std::make_unique<devserver::LoginListService>(http);
        loginList->setNoticeDefault(notice);
        if (withLogin) {
            devserver::ListedServer own;
            own.id = std::to_string(loginZone);
            own.name = "本地服务器";
            own.address = "127.0.0.1:" + std::to_string(loginServer.port());
            own.tid = own.id;
            loginList->setServerListDefault(devserver::LoginListService::serverListJson("1", {own}));
        }
        http.start(static_cast<std::uint16_t>(httpPort));
        for (const std::string& a : updateAnswers) {
            const bool content = a == "content" || a.starts_with("content:");
            update->answerText(content ? devserver::UpdateService::updateJson(a.size() > 8 ? a.substr(8) : "", http.url("/"))
                                       : a);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vomira-devserver: %s\n", e.what());
        return 1;
    }
    std::printf("game port %u\nhttp port %u\n", game.port(), http.port());
    if (withLogin) {
        std::printf("login port %u\n", loginServer.port());
    }
    std::fflush(stdout);

    // With --heartbeat-ms, every open connection gets a heartbeat that asks for an answer.
    std::uint8_t checknum = 0;
    // With --log-messages, what arrived since the last look is printed.
    std::size_t loginSeen = 0, gameSeen = 0, stepsSeen = 0, requestsSeen = 0, worldSeen = 0, recordMsgSeen = 0;
    auto printNew = [&](const char* which, const devserver::GameServer& server, std::size_t& seen) {
        const auto all = server.received();
        for (; seen < all.size(); ++seen) {
            const auto& m = all[seen];
            std::printf("received %s 0x%04X %zu\n", which, static_cast<unsigned>(m.id), m.message.size());
            if (std::find(logBytes.begin(), logBytes.end(), m.id) == logBytes.end()) continue;
            std::printf("bytes %s 0x%04X ", which, static_cast<unsigned>(m.id));
            for (const auto b : m.message) std::printf("%02x", static_cast<unsigned>(b));
            std::printf("\n");
        }
    };
    auto printLog = [&] {
        if (logMessages == 0) return;
        if (withLogin) printNew("login", loginServer, loginSeen);
        printNew("game", game, gameSeen);
        const auto requests = http.requests();
        for (; requestsSeen < requests.size(); ++requestsSeen)
            std::printf("request %s %s\n", requests[requestsSeen].method.c_str(), requests[requestsSeen].path.c_str());
        if (login) {
            const auto steps = login->steps();
            for (; stepsSeen < steps.size(); ++stepsSeen) std::printf("step %s\n", steps[stepsSeen].c_str());
        }
        if (worldService) {
            const auto steps = worldService->steps();
            for (; worldSeen < steps.size(); ++worldSeen) std::printf("world %s\n", steps[worldSeen].c_str());
            // Only the messages not looked at yet are turned into records.
            const auto all = game.received();
            for (; recordMsgSeen < all.size(); ++recordMsgSeen)
                if (const auto line = devserver::requestRecord(all[recordMsgSeen])) std::printf("record %s\n", line->c_str());
        }
        std::fflush(stdout);
    };
    constexpr long kLogPeriodMs = 50;
    long untilBeat = static_cast<long>(heartbeatMs);
    // With --restart-every: when the servers go down next, and come up again (while down).
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextDown = Clock::now() + std::chrono::milliseconds(restartEveryMs);
    std::optional<Clock::time_point> upAt;
    auto restarts = [&] {
        if (restartEveryMs == 0) return;
        const Clock::time_point now = Clock::now();
        if (upAt && now >= *upAt) {
            upAt.reset();
            try {
                game.resumeListening();
                if (withLogin) loginServer.resumeListening();
                std::printf("restart up\n");
            } catch (const std::exception& e) {
                std::fprintf(stderr, "vomira-devserver: cannot listen again: %s\n", e.what());
            }
            std::fflush(stdout);
        }
        if (!upAt && now >= nextDown) {
            nextDown = now + std::chrono::milliseconds(restartEveryMs);
            upAt = now + std::chrono::milliseconds(restartDownMs);
            game.goDown();
            if (withLogin) loginServer.goDown();
            std::printf("restart down\n");
            std::fflush(stdout);
        }
    };
    for (;;) {
        if (heartbeatMs == 0 && logMessages == 0 && restartEveryMs == 0) {
            int sig;
            sigwait(&stopSignals, &sig);
            break;
        }
        const long waitMs = heartbeatMs == 0 || (logMessages == 0 && restartEveryMs == 0)
                                ? (heartbeatMs == 0 ? kLogPeriodMs : untilBeat)
                                : std::min(untilBeat, kLogPeriodMs);
        timespec wait{static_cast<time_t>(waitMs / 1000), (waitMs % 1000) * 1000000L};
        if (sigtimedwait(&stopSignals, nullptr, &wait) >= 0) {
            break;
        }
        restarts();
        printLog();
        if (heartbeatMs == 0) continue;
        untilBeat -= waitMs;
        if (untilBeat > 0) continue;
        untilBeat = static_cast<long>(heartbeatMs);
        ++checknum;
        for (auto& c : game.connections()) {
            c.sendMessage(devserver::makeHeartbeat(1, checknum));
        }
    }
    printLog();
    http.stop();
    loginServer.stop();
    game.stop();
    return 0;
}

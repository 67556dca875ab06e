#include "WorldCheck.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "CreatureManager.h"
#include "creatures/NPC.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgProc_Guild.h"
#include "StructDefines/stHealthChange.h"
#include "StructDefines/stItem.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "starling/text/TextField.h"
#include "component/K3UIManager.h"
#include "gamemap.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "ui/vip/vipDialog.h"
#include "ui/mall/ChongZhiDialog.h"
#include "anes/deviceInfo/native/DeviceInfoExtension.h"
#include "anes/deviceInfo/native/InAppPurchaseHandler.h"
#include "rt/ExtensionHost.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "starling/utils/SystemUtil.h"
#include "ui/bossChallenge/BossStandAtlas.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/bossChallenge/bossgotocell.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/chatsystem/chatMessage.h"
#include "rt/KeyboardEvent.h"
#include "component/K3Edit.h"
#include "component/K3TabButton.h"
#include "ui/character/characterDialog.h"
#include "ui/character/skillPanel.h"
#include "ui/active/YunTurnPage.h"
#include "ui/alertdialogmanager.h"
#include "ui/item/itemshowpanel.h"
#include "ui/forging/forgingDialog.h"
#include "ui/item/itemshowpanel.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/consignSales/ConsignSalesBuyCell.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include <cmath>
#include "questMsg/questpanel.h"
#include "ui/business/businessDialog.h"
#include "rt/NavigateToURL.h"
#include "ui/reviveDialog.h"
#include "ui/active/downloadfullpackage.h"
#include "ui/active/yunexplvlDialog.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildinfocell.h"
#include "ui/guild/guildMembercell.h"
#include "ui/active/YunFestivalGiftCell.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/friend/newroleinfocell.h"
#include "ui/XilianDialog.h"
#include "ui/offline/offlinedialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/youlitaskdialog.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/seafantasy/SeafantasyDialog.h"
#include "ui/tongtiantar/TongGetDialog.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"
#include "ui/tongtiantar/tongtianTarDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"
#include "ui/yanmoyu/YanmoYu.h"
#include "ui/yanmoyu/ymyNpc.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/equipSyn/equipsyn2cell.h"
#include "ui/equipSyn/equipsyn3cell.h"
#include "ui/xilian/XilianprotView.h"
#include "ui/control.h"
#include "ui/setting/auxiliaryDialog.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/copy/expFbDialog.h"
#include "ui/guildManager.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/selectrole.h"
#include "map/stMapGate.h"
#include "ui/guildPluge.h"
#include "ui/tipmsg/stagenoticelabel.h"
#include "ui/godfurnace/debrispanel.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Tab.h"
#include "component/K3ListBox.h"
#include "ui/item/itembox.h"
#include "rt/DynamicObject.h"
#include "ui/moshi/Moshi.h"
#include "ui/moshi/MoshiCell2.h"
#include "ui/godwing/godwingSp.h"
#include "ui/godwing/shenyiDialog.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "ui/mail/mailDialog.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgProc_Mall.h"
#include "ui/mall/malldialog.h"
#include "ui/mall/mallitemcell.h"
#include "component/K3TouchSheet.h"
#include "rt/Array.h"
#include "ui/mail/mailpanel.h"
#include "ui/rank/RankCenterLstCell.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/team/TeammDialog.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureData.h"
#include "ui/treasure/treasureEqCell.h"
#include "ui/treasure/treasuredialog.h"
#include "ui/active/YunCalendarCell.h"
#include "ui/active/YunRewardHallCell.h"
#include "ui/bag.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/YunCelebrationDialog.h"
#include "ui/bossTreasure/BossTGotDialog.h"
#include "ui/bossTreasure/BossTreasureDialog.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/active/active_jianianhuainfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/active/YunMergeSerDialog.h"
#include "ui/active/YunMerchantDialog.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/alliance/alliancecell.h"
#include "ui/exploitDialog.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/YunRewardHallLoginCell.h"
#include "ui/active/YunRewardHallOnLineCell.h"
#include "ui/lua/LuaScript.h"
#include "ui/herosummon/herosummondialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "rt/Clock.h"
#include "starling/display/Canvas.h"
#include "starling/display/Image.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/Trail.h"
#include "ui/active/ActivityElement.h"
#include "ui/active/activeDialog.h"
#include "ui/active/AwardBarCell.h"
#include "ui/active/Turntable.h"
#include "ui/active/YunContestLstCell.h"
#include "ui/active/YunConsumeSnatchCell.h"
#include "ui/active/YunOpenSerCell.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/sbk/KfyzApplyListDialog.h"
#include "ui/sbk/KfyzFighting.h"
#include "ui/sbk/kfyzFlag.h"
#include "ui/sbk/KfyzApplyPlayer.h"
#include "ui/sbk/KfyzTeamMember.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace {

constexpr int kSampleMap = 101;
// The passer-by of the sample town, in the sample guild 7, and how long its plate may take to
// show the guild once the table is there.
constexpr const char* kPasserBy = "路人";
constexpr uint32_t kSampleGuild = 7;
constexpr const char* kSampleGuildName = "铁血盟";
constexpr int64_t kGuildNameMs = 5000;
constexpr int kMovedCreatures = 5;
// Cells ten cells away (|dx| + |dy|) that the stage shows around the character, tried in order.
constexpr std::pair<int, int> kTapOffsets[] = {{-6, 4}, {-6, -4}, {6, 4}, {6, -4}, {-8, 2}, {-8, -2},
                                               {8, 2},  {8, -2},  {-5, 5}, {5, 5}};
// How long the map touch may take to give a path.
constexpr int64_t kTapMs = 3000;
// How far from every creature the character walks to see them go, how long a walk there or back
// may take, and how long they may take to be shown again (one that the world sends away for a
// while comes back within a round).
constexpr int kAwayCells = 20;
constexpr int64_t kAwayWalkMs = 30000;
constexpr int64_t kFindAgainMs = 8000;
// The time of the gate step (to the mine and back) and of the log-in again (out to the login
// screen, in, and the town's creatures shown).
constexpr int64_t kGateMs = 5000;
constexpr int64_t kLogInAgainMs = 5000;
// The question the back key asks on the main screen once no window is left to close.
constexpr const char* kBackToLoginQuestion = "是否返回登录界面";
// How long the walk beside the monster and the answer to a tap may take, and the taps allowed
// (the monster may step away meanwhile).
constexpr int64_t kBesideMs = 10000;
constexpr int64_t kAnswerMs = 2000;
// The furnace window's list lays its rows out before its picture.
constexpr int64_t kFurnaceSettleMs = 300;
constexpr int kMaxTaps = 4;
// How long the demon ornament window may take for each of its phases.
constexpr int64_t kMoshiMs = 4000;
// The wings window's step: its time, and the sample server's stages and bar.
constexpr int64_t kWingsMs = 5000;
constexpr int kWingsNowIcon = 100001;
constexpr int kWingsNextIcon = 100002;
constexpr int kWingsExp = 15;
constexpr int kWingsAll = 100;
// The experience the sample server's upgrade step adds.
constexpr int kWingsStepExp = 10;
// The controls whose place the step prints: the name pictures, titles, property lists, the bar
// and its labels (the wing pictures move, so they are left out of the comparison).
constexpr int kWingsControls[] = {9, 10, 58, 59, 15, 42, 20, 34, 24, 26};
// How long each phase of the mailbox and the rankings may take.
constexpr int64_t kWindowMs = 5000;
// The sample server's part 1 of body training: the experience of its level 17, that held, and
// that of one step; the window's texts and bar the step's picture is compared over.
constexpr int kBodyNeeded = 400;
// The sample daily table's mine activity, whose NPC stands on map 102.
constexpr const char* kMineActivity = "2";
// Where the activity window's liveness cells begin, from its top.
constexpr int kLivenessCellsTop = 440;
constexpr int kMineMap = 102;
constexpr int kBodyHeld = 60;
constexpr int kBodyGain = 30;
constexpr int kBodyControls[] = {47, 79, 83, 63, 59, 53, 52};
// The sign-in page: the sample server's today (2024-02-14), and the page's controls compared in
// its picture: the sign-in and claim buttons, the award tabs, the month's and the count's digits
// (the award cells shine and stay out).
constexpr int kSignInToday = 14;
constexpr int kSignInControls[] = {47, 48, 40, 41, 42, 43, 44, 63, 62};

// The middle of the stage coordinates that map to the cell along one axis, or -1.
int stageCoordinate(const gamemap& map, int cell, int extent, bool column) {
    int first = -1, last = -1;
    for (int v = 0; v < extent; ++v) {
        const auto p = column ? map.GetPosMouseToTile(v, 0) : map.GetPosMouseToTile(0, v);
        if (static_cast<int>(column ? p.x : p.y) != cell) continue;
        if (first < 0) first = v;
        last = v;
    }
    return first < 0 ? -1 : (first + last) / 2;
}

void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

void pushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Whether the stage point hits a control of the main screen (a tap there does not reach the map).
bool onHud(double x, double y) {
    const auto hud = ui::control::instance();
    const starling::core::Starling* s = starling::core::Starling::current();
    if (!hud || !s) return false;
    const auto hit = s->stage()->hitTest({x, y});
    return hit && (hit == hud || hud->contains(hit.get()));
}

// Whether the object and every parent up to the stage are shown.
bool shownToStage(const starling::display::DisplayObject* o) {
    for (; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

}  // namespace

std::string WorldCheck::hudFault() {
    const auto hud = ui::control::instance();
    const auto root = component::K3UIManager::UIRoot();
    if (!hud) return "no main screen";
    if (!root || root->numChildren() == 0 || root->getChildAt(0) != hud) return "the main screen is not the UI root's child 0";
    if (!shownToStage(hud.get()) || !hud->stage()) return "the main screen is not shown";
    const starling::core::Starling* s = starling::core::Starling::current();
    const auto stage = s->stage();
    for (int id : {8, 14, 17, 44, 86, 274, 21}) {
        const auto c = hud->getComponent(id);
        const std::string name = "control " + std::to_string(id);
        if (!c) return name + " is missing";
        if (!shownToStage(c.get())) return name + " is hidden";
        const auto r = c->getBounds(stage.get());
        // The chat strip hangs a few pixels below the stage's edge by design: its centre counts.
        const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        if (r.width <= 0 || r.height <= 0 || cx < 0 || cy < 0 || cx >= stage->stageWidth() || cy >= stage->stageHeight())
            return name + " is not inside the stage";
        const auto hit = stage->hitTest({cx, cy});
        if (!hit || (hit != c && !c->contains(hit.get()))) return name + " is not found at its centre";
    }
    return "";
}

std::string WorldCheck::wingsFault() {
    using ui::godwing::shenyiDialog;
    const auto d = shenyiDialog::instance();
    if (!d) return "no window";
    if (!d->stage() || !shownToStage(d.get())) return "the window is not shown";
    if (d->m_nNowwingID != kWingsNowIcon || d->m_nNextwingID != kWingsNextIcon) return "not the server's stages";
    for (const auto& [id, icon] : {std::pair{shenyiDialog::kNowName, kWingsNowIcon}, std::pair{shenyiDialog::kNextName, kWingsNextIcon}}) {
        const auto p = d->getPanel(id);
        if (!p || p->m_BgName != "gw_wingword_" + std::to_string(icon)) return "name picture " + std::to_string(id);
    }
    for (int id : {shenyiDialog::kNowTitle, shenyiDialog::kNextTitle, shenyiDialog::kNowText, shenyiDialog::kNextText})
        if (!d->getLabel(id) || d->getLabel(id)->text().empty()) return "label " + std::to_string(id) + " is empty";
    if (!d->m_cExpbar || d->m_cExpbar->value() != kWingsExp || d->m_cExpbar->maxValue() != kWingsAll)
        return "the experience bar";
    const auto holder = d->getPanel(shenyiDialog::kNowHolder);
    bool picture = false;
    for (int i = 0; holder && i < holder->numChildren(); ++i)
        if (auto image = std::dynamic_pointer_cast<starling::display::Image>(holder->getChildAt(i)); image && image->texture())
            picture = true;
    if (!picture) return "no picture of the current stage";
    return "";
}

void WorldCheck::wings() {
    const auto hud = ui::control::instance();
    if (!hud) return fail("wings (no main screen)");
    const int64_t now = rt::nowMs64();
    if (wingsPhase_ == 0) {
        // The server's list of open functions comes after the map entry.
        const auto& open = hud->openBtnindexLst;
        if (std::find(open.begin(), open.end(), "11") == open.end()) return;
        // The loading window, opened as the server opens it; it hands over to the wings window.
        ui::lua::LuaScript::script("opendialog`specialshenyidialog");
        if (!ui::godwing::godwingSp::instance()) return fail("wings (no loading window)");
        wingsAt_ = now;
        wingsPhase_ = 1;
        return;
    }
    if (wingsPhase_ == 1) {
        const std::string fault = wingsFault();
        if (!fault.empty() || ui::godwing::godwingSp::instance() || !ui::control::showBGPanel) {
            if (now - wingsAt_ > kWingsMs) {
                if (ui::godwing::godwingSp::instance()) return fail("wings (the loading window stayed)");
                if (!ui::control::showBGPanel) return fail("wings (no cover)");
                return fail("wings (" + fault + ")");
            }
            return;
        }
        const auto d = ui::godwing::shenyiDialog::instance();
        for (int id : kWingsControls) {
            const auto r = d->getComponent(id)->getBounds(d->stage());
            std::cout << "check: wings control " << id << " at " << static_cast<int>(r.x) << "," << static_cast<int>(r.y)
                      << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height) << "\n";
        }
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("wings (no picture written)");
        // One upgrade step: the server takes a piece and answers with the step's experience.
        const auto up = d->getButton(ui::godwing::shenyiDialog::kUpgradeBtn);
        if (!up) return fail("wings (no upgrade button)");
        up->onClick();
        wingsPhase_ = 2;
        return;
    }
    const auto d = ui::godwing::shenyiDialog::instance();
    if (!d) return fail("wings (the window went)");
    if (!d->m_cExpbar || d->m_cExpbar->value() != kWingsExp + kWingsStepExp) {
        if (now - wingsAt_ > kWingsMs) return fail("wings (the upgrade was not answered)");
        return;
    }
    std::cout << "check: wings upgraded to " << kWingsExp + kWingsStepExp << "\n" << std::flush;
    if (const auto close = d->getCloseBtn()) close->onClick();
    if (ui::godwing::shenyiDialog::instance() || ui::control::showBGPanel) return fail("wings (the window did not close)");
    pass(next_++);
}

WorldCheck::WorldCheck(int64_t timeoutMs, std::function<bool(int)> pictureTaken,
                       std::function<bool(const std::string&)> windowPicture,
                       std::function<bool(const std::string&)> worldPicture)
    : timeoutMs_(timeoutMs),
      pictureTaken_(std::move(pictureTaken)),
      windowPicture_(std::move(windowPicture)),
      worldPicture_(std::move(worldPicture)),
      start_(rt::nowMs64()) {}

const char* WorldCheck::nameOf(int step) {
    switch (step) {
    case LogIn: return "log in";
    case AwayAndBack: return "away and back";
    case Gate: return "gate";
    case LogInAgain: return "log in again";
    case Hit: return "hit";
    case CrowdedTown: return "crowded town";
    case AutoFight: return "auto fight";
    case Settings: return "settings";
    case Furnace: return "divine furnace";
    case HeroSummon: return "hero summon";
    case DemonOrnaments: return "demon ornaments";
    case Mail: return "mail";
    case Rankings: return "rankings";
    case BodyTraining: return "body training";
    case Team: return "team";
    case OpenServer: return "open server";
    case Treasure: return "treasure";
    case OnlineReward: return "online reward";
    case OpenServerContest: return "open server contest";
    case WonderfulGifts: return "wonderful gifts";
    case SignIn: return "sign in";
    case Exchange: return "exchange";
    case BossChallenge: return "boss challenge";
    case BossPoints: return "boss points";
    case Liveness: return "liveness";
    case LuckyBox: return "lucky box";
    case GuildStorage: return "guild storage";
    case OfflineHangUp: return "offline hang-up";
    case Dungeon: return "dungeon";
    case BattleTeam: return "battle team";
    case RingQuest: return "ring quest";
    case Celebration: return "celebration";
    case BossTreasure: return "boss treasure";
    case TravelQuest: return "travel quest";
    case Revelry: return "revelry";
    case HundredServers: return "hundred servers";
    case ActivityMap: return "activity map";
    case MergedServers: return "merged servers";
    case Alliance: return "alliance";
    case Feats: return "feats";
    case ActivityNpc: return "activity npc";
    case Merchant: return "merchant";
    case BattleMap: return "battle map";
    case SeaRealm: return "sea realm";
    case FlameDemonRealm: return "flame-demon realm";
    case Vip: return "vip";
    case Refine: return "refine";
    case Decompose: return "decompose";
    case TeamBattle: return "team battle";
    case FurnacePurchase: return "furnace purchase";
    case Guide: return "guide";
    case NewFunction: return "new function";
    case OpenServerGifts: return "open server gifts";
    case ConsumeSnatch: return "consume snatch";
    case Synthesis: return "synthesis";
    case Friends: return "friends";
    case FestivalGifts: return "festival gifts";
    case GuildWindow: return "guild window";
    case GuildMembers: return "guild members";
    case GuildList: return "guild list";
    case QuestTracker: return "quest tracker";
    case Trade: return "trade";
    case Market: return "market";
    case Soul: return "soul";
    case Revive: return "revive";
    case Refining: return "refining";
    case DownloadGift: return "download gift";
    case Festival: return "festival";
    case ChatStrip: return "chat strip";
    case Forging: return "forging";
    case OpenServerWheel: return "open server wheel";
    case Honour: return "honour";
    case EventEntry: return "event entry";
    case Chat: return "chat";
    case Wheel: return "wheel";
    case CharacterPanel: return "character panel";
    case BattleHall: return "battle hall";
    case MysteryShop: return "mystery shop";
    case OrnamentIdentify: return "ornament identify";
    case Recharge: return "recharge";
    case WonderfulPurchase: return "wonderful purchase";
    case Activities: return "activities";
    case Bag: return "bag";
    case RewardHall: return "reward hall";
    case Shop: return "shop";
    case WonderfulDays: return "wonderful days";
    case EnterMap: return "enter the map";
    case Hud: return "hud";
    case Wings: return "wings";
    case CreaturesMove: return "creatures move";
    case ComesBack: return "a creature comes back";
    case Tap: return "tap";
    case Walk: return "walk";
    case GuildNames: return "guild names";
    case SkyTower: return "sky tower";
    default: return "passed";
    }
}

void WorldCheck::pass(int step) {
    std::cout << "check: " << nameOf(step) << "\n" << std::flush;
    // The way in and the walks keep the time given; each window step after them adds its own.
    if (step > Hit) timeoutMs_ += kStepMs;
}

void WorldCheck::fail(const std::string& why) {
    std::cerr << "check failed: " << why << "\n" << std::flush;
    next_ = Done + 1;
    rt::MainLoop::instance().exit(kFailed);
}

void WorldCheck::watchCreatures() {
    const auto& player = Game::_mainPlayer();
    std::set<std::string> now;
    for (const auto& c : CreatureManager::values()) {
        if (!c || c == player) continue;
        const std::string& id = c->szTmpID();
        now.insert(id);
        const auto cell = std::make_pair(c->m_nMapX, c->m_nMapY);
        const auto [it, fresh] = firstCell_.emplace(id, cell);
        if (!fresh && it->second != cell) changed_.insert(id);
        if (left_.count(id)) cameBack_ = true;
    }
    for (const auto& id : present_)
        if (!now.count(id)) left_.insert(id);
    present_ = std::move(now);
    if (changed_.size() >= kMovedCreatures) moved_ = true;
}

bool WorldCheck::tapTarget() {
    const auto map = gamemap::ins();
    const auto& player = Game::_mainPlayer();
    const starling::core::Starling* s = starling::core::Starling::current();
    if (!map || !player || !s) return false;
    const double sw = s->stage()->stageWidth(), sh = s->stage()->stageHeight();
    const auto& vp = s->viewPort();
    for (const auto& [dx, dy] : kTapOffsets) {
        const int x = player->m_nMapX + dx, y = player->m_nMapY + dy;
        if (!map->selectmapdatapoint(x, y) || CreatureManager::GetPlayerXY(x, y)) continue;
        const int sx = stageCoordinate(*map, x, static_cast<int>(sw), true);
        const int sy = stageCoordinate(*map, y, static_cast<int>(sh), false);
        if (sx < 0 || sy < 0 || onHud(sx, sy)) continue;
        tx_ = x;
        ty_ = y;
        wx_ = static_cast<int>(vp.x + sx * vp.width / sw);
        wy_ = static_cast<int>(vp.y + sy * vp.height / sh);
        return true;
    }
    return false;
}

std::pair<int, int> WorldCheck::windowPoint(double stageX, double stageY) const {
    const starling::core::Starling* s = starling::core::Starling::current();
    if (!s) return {0, 0};
    const double sw = s->stage()->stageWidth(), sh = s->stage()->stageHeight();
    const auto& vp = s->viewPort();
    return {static_cast<int>(vp.x + stageX * vp.width / sw), static_cast<int>(vp.y + stageY * vp.height / sh)};
}

bool WorldCheck::walkAlongPath(int x, int y) {
    const auto map = gamemap::ins();
    if (!map || !map->selectmapdatapoint(x, y)) return false;
    return map->findAPath(map->m_nMapID, map->m_nMapID, x, y, false, false);
}

bool WorldCheck::standsOn(int x, int y) const {
    const auto& player = Game::_mainPlayer();
    return player && player->m_nMapX == x && player->m_nMapY == y && !player->m_boLock &&
           player->nState() == creatures::enumCreature::STATE_STAND;
}

void WorldCheck::awayAndBack() {
    const auto& player = Game::_mainPlayer();
    if (!player) return;
    const int64_t now = rt::nowMs64();
    switch (awayPhase_) {
    case 0: {
        if (!standsOn(player->m_nMapX, player->m_nMapY)) return;
        if (town_.empty()) return fail("away and back (no creature in sight at the start)");
        // West or east of where the town's creatures were first seen.
        int west = 1 << 30, east = -(1 << 30);
        for (const auto& id : town_) {
            const auto it = firstCell_.find(id);
            if (it == firstCell_.end()) continue;
            west = std::min(west, it->second.first);
            east = std::max(east, it->second.first);
        }
        if (west > east) return fail("away and back (the town's creatures were not seen)");
        for (const int dy : {0, 1, -1, 2, -2, 3, -3}) {
            for (const int x : {west - kAwayCells, east + kAwayCells}) {
                if (awayPhase_ == 0 && walkAlongPath(x, home_.second + dy)) {
                    far_ = {x, home_.second + dy};
                    awayPhase_ = 1;
                }
            }
        }
        if (awayPhase_ == 0) return fail("away and back (no path to a cell twenty cells from the creatures)");
        phaseAt_ = now;
        std::cout << "check: walking to " << far_.first << "," << far_.second << " and back, away from "
                  << town_.size() << " creatures\n" << std::flush;
        return;
    }
    case 1:
    case 2: {
        const auto& [x, y] = awayPhase_ == 1 ? far_ : home_;
        if (!standsOn(x, y)) {
            if (now - phaseAt_ > kAwayWalkMs) fail(std::string("away and back (no arrival ") + (awayPhase_ == 1 ? "there)" : "back)"));
            return;
        }
        if (awayPhase_ == 2) {
            ++awayPhase_;
        } else if (!walkAlongPath(home_.first, home_.second)) {
            return fail("away and back (no path back)");
        } else {
            awayPhase_ = 2;
        }
        phaseAt_ = now;
        return;
    }
    default: {
        std::string missing;
        for (const auto& id : town_)
            if (!present_.count(id)) missing += " " + id;
        if (missing.empty()) return pass(next_++);
        if (now - phaseAt_ > kFindAgainMs) fail("away and back (not shown again:" + missing + ")");
        return;
    }
    }
}

std::vector<std::string> WorldCheck::names() {
    std::vector<std::string> out;
    for (int step = LogIn; step < Done; ++step) out.emplace_back(nameOf(step));
    return out;
}

// The gate between the town and the mine, from the game's gate table: the character walks beside
// the town's gate and onto it, the server's stage takes it to the mine, where it steps off the
// gate back and onto it again, and the stage brings it back to the town's gate.
void WorldCheck::gate() {
    const int64_t now = rt::nowMs64();
    const auto map = gamemap::ins();
    const auto& player = Game::_mainPlayer();
    if (!map || !player) return;
    if (windowPhase_ == 1 && now - windowAt_ > kAwayWalkMs) return fail("gate (no arrival beside the town's gate)");
    if (windowPhase_ > 1 && now - windowAt_ > kGateMs)
        return fail("gate (phase " + std::to_string(windowPhase_) + " timed out on map " + std::to_string(map->m_nMapID) +
                    " at " + std::to_string(player->m_nMapX) + "," + std::to_string(player->m_nMapY) + ")");
    const auto entered = [&](int id) {
        return map->m_nMapID == id && map->boIsReadyToDraw && !gamemap::boIsChangeMap &&
               MsgDefines::AvaterStageReadyEncoder::boisready;
    };
    // A walk to a free walkable cell beside a cell.
    const auto walkBeside = [&](std::pair<int, int> cell) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
            const int x = cell.first + dx, y = cell.second + dy;
            if (!map->selectmapdatapoint(x, y) || CreatureManager::GetPlayerXY(x, y) ||
                (!standsOn(x, y) && !walkAlongPath(x, y)))
                continue;
            offGate_ = {x, y};
            return true;
        }
        return false;
    };
    switch (windowPhase_) {
    case 0: {
        if (!standsOn(player->m_nMapX, player->m_nMapY)) return;
        std::shared_ptr<map::stMapGate> out, back;
        mydb_gamecfg::mapgate_map->eachValue([&](const rt::Value& v) {
            const auto g = v.instanceAs<map::stMapGate>();
            if (g && g->srcmapid == kSampleMap && g->dstmapid == kMineMap) out = g;
            if (g && g->srcmapid == kMineMap && g->dstmapid == kSampleMap) back = g;
        });
        if (!out || !back) return fail("gate (no gate between the town and the mine in the gate table)");
        gateCell_ = {out->sx, out->sy};
        gateBack_ = {back->sx, back->sy};
        if (!walkBeside(gateCell_)) return fail("gate (no path beside the town's gate)");
        std::cout << "check: walking to the gate at " << out->sx << "," << out->sy << " to " << out->dstname << "\n"
                  << std::flush;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1:
        // Beside the gate: onto it, and the five seconds from here.
        if (!standsOn(offGate_.first, offGate_.second)) return;
        if (!walkAlongPath(gateCell_.first, gateCell_.second)) return fail("gate (no path onto the town's gate)");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2:
        // The mine, on its gate back: off it, and onto it again.
        if (!entered(kMineMap) || !standsOn(gateBack_.first, gateBack_.second)) return;
        if (!walkBeside(gateBack_)) return fail("gate (no free cell beside the mine's gate)");
        windowPhase_ = 3;
        return;
    case 3:
        if (!standsOn(offGate_.first, offGate_.second)) return;
        if (!walkAlongPath(gateBack_.first, gateBack_.second)) return fail("gate (no path onto the mine's gate)");
        windowPhase_ = 4;
        return;
    default:
        if (!entered(kSampleMap) || !standsOn(gateCell_.first, gateCell_.second)) return;
        std::cout << "check: gate to " << kMineMap << " and back to " << map->m_nMapID << " after " << now - windowAt_
                  << " ms\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// Out to the login screen and in again: the desktop's back key closes the open windows, a press
// each, and then asks whether to go back to the login screen; the confirmation returns there, the
// test login panel logs the demo account in (the password typed as at the first login), the role
// screen's Enter takes the role in, and the step passes on the town's map once every creature
// seen from the start cell is shown again.
void WorldCheck::logInAgain() {
    using ui::alertdialogmanager;
    using ui::login::NewselectserverDialog;
    static constexpr int64_t kKeyPauseMs = 100;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kLogInAgainMs)
        return fail("log in again (phase " + std::to_string(windowPhase_) + " timed out)");
    if (releasing()) return;
    switch (windowPhase_) {
    case 0:
        windowPhase_ = 1;
        windowAt_ = now;
        [[fallthrough]];
    case 1: {
        const auto& alert = alertdialogmanager::current();
        const auto yes = alertdialogmanager::button(1);
        if (alert && alert->title == kBackToLoginQuestion && yes && yes->stage()) {
            tapAt(*yes);
            windowPhase_ = 2;
            return;
        }
        if (now - backKeyAt_ < kKeyPauseMs) return;
        pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
        pushKey(SDL_KEYUP, SDLK_ESCAPE);
        backKeyAt_ = now;
        return;
    }
    case 2: {
        if (Kelb_Main::g_gameProc != Kelb_Main::PROG_LOGIN) return;
        const auto login = NewselectserverDialog::instance();
        const auto panel = login ? login->getPanel(4) : nullptr;
        const auto button = login ? login->getButton(2) : nullptr;
        if (!login || !login->visible() || !panel || !shownToStage(panel.get()) || !button || !login->m_cPasswordEdit ||
            !login->m_cAccountEdit || login->m_cAccountEdit->text().empty())
            return;
        const char* password = std::getenv("VOMIRA_PASSWORD");
        login->m_cPasswordEdit->setText(password ? password : "");
        tapAt(*button);
        windowPhase_ = 3;
        return;
    }
    case 3: {
        const auto roles = ui::login::selectrole::instance();
        // The screen at rest, centred, with a role chosen.
        if (Kelb_Main::g_gameProc != Kelb_Main::PROG_SELCHAR || !roles || !roles->visible() || !roles->nComplete ||
            roles->isEmpty() || roles->m_nSelectID < 0 ||
            static_cast<int>(roles->x()) != static_cast<int>((Kelb_Main::StageWidth - roles->width()) * 0.5))
            return;
        const auto enter = roles->getButton(1);
        if (!enter || !shownToStage(enter.get())) return fail("log in again (no Enter on the role screen)");
        tapAt(*enter);
        windowPhase_ = 4;
        return;
    }
    default: {
        const auto map = gamemap::ins();
        if (Kelb_Main::g_gameProc != Kelb_Main::PROG_GAME || !map || map->m_nMapID != kSampleMap ||
            !map->boIsReadyToDraw || gamemap::boIsChangeMap || !MsgDefines::AvaterStageReadyEncoder::boisready)
            return;
        for (const auto& id : town_)
            if (!present_.count(id)) return;
        std::cout << "check: log in again finds " << town_.size() << " creatures after " << now - windowAt_ << " ms\n"
                  << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

void WorldCheck::hit() {
    const auto& player = Game::_mainPlayer();
    const auto map = gamemap::ins();
    if (!player || !map) return;
    const int64_t now = rt::nowMs64();
    auto monster = CreatureManager::registered(monster_);
    if (hitPhase_ == 0) {
        if (!standsOn(player->m_nMapX, player->m_nMapY)) return;
        // The nearest living monster, and the free cell beside it nearest to the character.
        int best = 1 << 30;
        for (const auto& c : CreatureManager::values()) {
            if (!c || !c->isMonster() || c->isDead() || c->isDisposed()) continue;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const int x = c->m_nMapX + dx, y = c->m_nMapY + dy;
                    if ((dx == 0 && dy == 0) || !map->selectmapdatapoint(x, y) || CreatureManager::GetPlayerXY(x, y))
                        continue;
                    const int d = std::abs(x - player->m_nMapX) + std::abs(y - player->m_nMapY);
                    if (d >= best) continue;
                    best = d;
                    monster_ = c->szTmpID();
                    beside_ = {x, y};
                }
            }
        }
        if (monster_.empty()) return fail("hit (no monster in sight)");
        if (!standsOn(beside_.first, beside_.second) && !walkAlongPath(beside_.first, beside_.second))
            return fail("hit (no path beside monster " + monster_ + ")");
        hitPhase_ = 1;
        phaseAt_ = now;
        return;
    }
    if (!monster || monster->isDisposed()) return fail("hit (monster " + monster_ + " went out of sight)");
    if (hitPhase_ == 1) {
        if (!standsOn(beside_.first, beside_.second)) {
            if (now - phaseAt_ > kBesideMs) fail("hit (no arrival beside monster " + monster_ + ")");
            return;
        }
        if (taps_ >= kMaxTaps) return fail("hit (" + std::to_string(taps_) + " taps on monster " + monster_ + " unanswered)");
        // The monster may have stepped away meanwhile: a tap then walks towards it, as a player's
        // does, and the next one hits.
        const auto body = monster->m_DressImage ? monster->m_DressImage->getBounds(nullptr) : monster->getBounds(nullptr);
        // The drawn part of the body's frame (its picture is trimmed to what is drawn).
        double top = 0, height = 1;
        if (const auto& t = monster->m_DressImage ? monster->m_DressImage->texture() : nullptr; t && t->frame() && t->frameHeight() > 0) {
            top = -t->frame()->y / t->frameHeight();
            height = t->height() / t->frameHeight();
        }
        // On the upper body, off its centre, where a player's finger lands on a figure.
        const auto [x, y] = windowPoint(body.x + body.width * 0.55, body.y + body.height * (top + height * 0.4));
        std::cout << "check: tapping monster " << monster_ << " on " << monster->m_nMapX << "," << monster->m_nMapY
                  << " from " << player->m_nMapX << "," << player->m_nMapY << "\n" << std::flush;
        pushButton(SDL_MOUSEBUTTONDOWN, x, y);
        wx_ = x;
        wy_ = y;
        releaseIn_ = 2;
        ++taps_;
        hitPhase_ = 2;
        phaseAt_ = now;
        return;
    }
    if (releaseIn_ > 0 && --releaseIn_ == 0) pushButton(SDL_MOUSEBUTTONUP, wx_, wy_);
    for (const auto& n : monster->m_HealthShowArray) {
        if (n && n->health() && n->health()->parent()) {
            std::cout << "check: monster " << monster_ << " shows the hit's damage\n" << std::flush;
            return pass(next_++);
        }
    }
    if (now - phaseAt_ > kAnswerMs && releaseIn_ <= 0) {
        // No answer yet: stand again beside where the monster is now and tap once more.
        beside_ = {player->m_nMapX, player->m_nMapY};
        if (!player->TargetIsInRange(monster, 1)) {
            hitPhase_ = 0;
            monster_.clear();
            return;
        }
        hitPhase_ = 1;
        phaseAt_ = now;
    }
}

namespace {

int receivedSteps(const ui::godfurnace::godfurnaceDialog& d) {
    int n = 0;
    if (!d.m_cTouchsheet) return 0;
    for (const auto& r : d.m_cTouchsheet->getAllChild())
        if (const auto row = std::dynamic_pointer_cast<ui::godfurnace::debrispanel>(r)) n += row->isReceive;
    return n;
}

}  // namespace

void WorldCheck::furnace() {
    const auto hud = ui::control::instance();
    if (!hud) return;
    const int64_t now = rt::nowMs64();
    if (furnacePhase_ == 0) {
        // The sample world sends the hero no job; tab 0's track is the job's, so the hero plays a
        // warrior from here on (as the own character's tests enter the town).
        if (const auto& player = Game::_mainPlayer(); player && (player->m_nJob < 1 || player->m_nJob > 3)) {
            player->m_nJob = creatures::enumCreature::JOB_WARRIOR;
            std::cout << "check: the hero plays a warrior\n";
        }
        rt::Event tap(starling::events::Event::TRIGGERED);
        hud->onGodShield(tap);
        if (!ui::godfurnace::godfurnaceDialog::instance()) return fail("divine furnace (its function is not open)");
        furnacePhase_ = 1;
        phaseAt_ = now;
        return;
    }
    const auto d = ui::godfurnace::godfurnaceDialog::instance();
    if (!d) return fail("divine furnace (the window went)");
    if (furnacePhase_ == 1) {
        // Shown, with the answer for system 1 drawn.
        if (!d->parent() || d->_curnty7p != 10 || d->m_cTouchsheet->getAllChild().empty() ||
            now - phaseAt_ < kFurnaceSettleMs) {
            if (now - phaseAt_ > kAnswerMs + kFurnaceSettleMs)
                fail("divine furnace (no answer for system 1: " + std::string(d->parent() ? "shown" : "not shown") +
                     ", position " + std::to_string(d->_curnty7p) + ", " +
                     std::to_string(d->m_cTouchsheet->getAllChild().size()) + " rows, job " +
                     std::to_string(Game::_mainPlayer() ? Game::_mainPlayer()->m_nJob : -1) + ")");
            return;
        }
        // The window's own rectangle (its bounds would hold the purchase panel waiting out of view).
        const auto from = d->localToGlobal({0, 0});
        const auto to = d->localToGlobal({d->width(), d->height()});
        std::cout << "check: divine furnace window at " << static_cast<int>(from.x) << "," << static_cast<int>(from.y)
                  << "," << static_cast<int>(to.x - from.x) << "," << static_cast<int>(to.y - from.y) << "\n";
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("divine furnace (no picture written)");
        furnaceReceived_ = receivedSteps(*d);
        d->m_cUpBtn->onClick();
        furnacePhase_ = 2;
        phaseAt_ = now;
        return;
    }
    if (receivedSteps(*d) == furnaceReceived_ + 1) {
        std::cout << "check: divine furnace received " << furnaceReceived_ + 1 << " steps\n" << std::flush;
        hud->ClosethisDialog(d);
        return pass(next_++);
    }
    if (now - phaseAt_ > kAnswerMs) fail("divine furnace (the upgrade was not answered)");
}

void WorldCheck::furnacePurchase() {
    using ui::godfurnace::godfurnaceDialog;
    const auto hud = ui::control::instance();
    if (!hud) return;
    const int64_t now = rt::nowMs64();
    if (purchasePhase_ == 0) {
        rt::Event tap(starling::events::Event::TRIGGERED);
        hud->onGodShield(tap);
        if (!godfurnaceDialog::instance()) return fail("furnace purchase (the window did not open)");
        purchasePhase_ = 1;
        phaseAt_ = now;
        return;
    }
    const auto d = godfurnaceDialog::instance();
    if (!d) return fail("furnace purchase (the window went)");
    const auto money = d->getLabel(godfurnaceDialog::kMoneyLabel);
    if (!money || !d->m_cMoveBtn || !d->m_cBuyPanel) return fail("furnace purchase (the layout lacks its purchase panel)");
    if (purchasePhase_ == 1) {
        // Tab 2 once the window shows system 1's answer.
        if (!d->parent() || d->_curnty7p != 10) {
            if (now - phaseAt_ > kAnswerMs) fail("furnace purchase (no answer for system 1)");
            return;
        }
        d->getTab(godfurnaceDialog::kTab)->setSelectIndex(2);
        purchasePhase_ = 2;
        phaseAt_ = now;
        return;
    }
    if (purchasePhase_ == 2) {
        if (d->_curnty7p != 12) {
            if (now - phaseAt_ > kAnswerMs) fail("furnace purchase (no answer for system 3)");
            return;
        }
        d->m_cMoveBtn->onClick();
        purchasePhase_ = 3;
        phaseAt_ = now;
        return;
    }
    if (purchasePhase_ == 3) {
        if (d->m_cBuyPanel->y() != 63) {
            if (now - phaseAt_ > kAnswerMs) fail("furnace purchase (the purchase panel did not slide in)");
            return;
        }
        // Row 4: item 56, sold for money.
        furnaceMoney_ = money->text();
        if (const auto buy = d->getButton(64)) buy->onClick();
        purchasePhase_ = 4;
        phaseAt_ = now;
        return;
    }
    // The server's new amount (the test server's services keep wallets of their own, so it need
    // not be below what the label showed).
    const auto& player = Game::_mainPlayer();
    if (player && money->text() != furnaceMoney_ && money->text() == std::to_string(player->m_dwMoney())) {
        std::cout << "check: divine furnace bought row 4, money " << furnaceMoney_ << " to " << money->text() << "\n"
                  << std::flush;
        hud->ClosethisDialog(d);
        return pass(next_++);
    }
    if (now - phaseAt_ > kAnswerMs) fail("furnace purchase (the purchase was not answered: money " + money->text() + ")");
}

void WorldCheck::heroSummon() {
    using ui::herosummon::herosummondialog;
    const auto hud = ui::control::instance();
    if (!hud) return;
    const int64_t now = rt::nowMs64();
    if (heroPhase_ == 0) {
        rt::Event tap(starling::events::Event::TRIGGERED);
        hud->onHeroSummon(tap);
        if (!herosummondialog::instance()) return fail("hero summon (the window did not open)");
        heroPhase_ = 1;
        phaseAt_ = now;
        return;
    }
    const auto d = herosummondialog::instance();
    if (!d) return fail("hero summon (the window went)");
    const auto summon = d->getButton(28);
    const auto recall = d->getButton(74);
    if (!summon || !recall) return fail("hero summon (the layout lacks its buttons)");
    if (heroPhase_ == 1) {
        // Shown, a tab pressed by the data, the hero's model playing.
        if (!d->parent() || !d->m_curTabBtn.lock() || !d->_bossMc || !d->_bossMc->running() ||
            now - phaseAt_ < kFurnaceSettleMs) {
            if (now - phaseAt_ > kAnswerMs + kFurnaceSettleMs)
                fail("hero summon (no data or no model: " + std::string(d->parent() ? "shown" : "not shown") + ", tab " +
                     std::to_string(d->m_iCurLoc) + ")");
            return;
        }
        const auto from = d->localToGlobal({0, 0});
        const auto to = d->localToGlobal({d->width(), d->height()});
        std::cout << "check: hero summon window at " << static_cast<int>(from.x) << "," << static_cast<int>(from.y) << ","
                  << static_cast<int>(to.x - from.x) << "," << static_cast<int>(to.y - from.y) << "\n";
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("hero summon (no picture written)");
        summon->onClick();
        heroPhase_ = 2;
        phaseAt_ = now;
        return;
    }
    if (recall->visible() && d->getPanel(10) && d->getPanel(10)->visible()) {
        std::cout << "check: hero summon shows recall for hero " << d->cur_heroId << "\n" << std::flush;
        hud->ClosethisDialog(d);
        return pass(next_++);
    }
    if (now - phaseAt_ > kAnswerMs) fail("hero summon (the summon was not answered)");
}

void WorldCheck::demonOrnaments() {
    using ui::moshi::Moshi;
    const int64_t now = rt::nowMs64();
    const auto hud = ui::control::instance();
    if (!hud) return fail("demon ornaments (no main screen)");
    if (moshiPhase_ == 0) {
        const auto button = hud->getButton(439);
        if (!button) return fail("demon ornaments (no button 439 on the main screen)");
        if (std::find(hud->openBtnindexLst.begin(), hud->openBtnindexLst.end(), "40") == hud->openBtnindexLst.end())
            hud->openBtnindexLst.push_back("40");
        // The sample world sends no feature of the own character yet: its role's job (the
        // warrior) stands in, so that the recipes of that job are found.
        if (const auto& player = Game::_mainPlayer(); player && player->m_nJob == 0)
            player->m_nJob = creatures::enumCreature::JOB_WARRIOR;
        button->callclick();
        if (!Moshi::instance()) return fail("demon ornaments (the button showed no window)");
        moshiPhase_ = 1;
        moshiAt_ = now;
        return;
    }
    const auto w = Moshi::instance();
    if (!w) return fail("demon ornaments (the window closed)");
    if (now - moshiAt_ > kMoshiMs) return fail("demon ornaments (phase " + std::to_string(moshiPhase_) + " timed out)");
    const auto grid = w->getPanel(Moshi::kGrid);
    if (moshiPhase_ == 1) {
        // Shown with its atlas, and the first category chosen.
        const auto label = w->getLabel(Moshi::kCategoryLabel);
        if (!w->stage() || !shownToStage(w.get()) || !label || label->text().empty() || !grid || !grid->visible()) return;
        // The category list lays its rows out a little after they were added.
        const auto list = w->getListBox(Moshi::kCategoryList);
        if (!list || list->getAllChild().empty()) return fail("demon ornaments (no category rows)");
        for (const auto& row : list->getAllChild())
            if (!row->stage()) return;
        std::shared_ptr<ui::moshi::MoshiCell2> recipe;
        for (int i = 1; i < grid->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::moshi::MoshiCell2>(grid->getChildAt(i)); c && c->ClickID == "101") recipe = c;
        if (!recipe) return fail("demon ornaments (no recipe 101 in category " + label->text() + ")");
        const auto r = w->getBounds(w->stage());
        std::cout << "check: demon ornaments window at " << static_cast<int>(r.x) << "," << static_cast<int>(r.y) << ","
                  << static_cast<int>(r.width) << "," << static_cast<int>(r.height) << "\n";
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("demon ornaments (no picture written)");
        recipe->callclick();
        moshiPhase_ = 2;
        moshiAt_ = now;
        return;
    }
    const auto result = w->getAnimation(Moshi::kResult);
    if (!result) return fail("demon ornaments (no result animation)");
    if (moshiPhase_ == 2) {
        if (!w->getPanel(Moshi::kDetail)->visible())
            return fail("demon ornaments (recipe 101 shows no detail)");
        // The bag's materials arrive with the map entry; the detail counts them when shown.
        if (!w->bool_) w->Composite(w->cur_obj);
        if (!w->bool_) return;
        w->getButton(Moshi::kComposeBtn)->callclick();
        std::cout << "check: composing recipe 101 with \"" << w->data_ID << "\"\n" << std::flush;
        moshiPhase_ = 3;
        moshiAt_ = now;
        return;
    }
    if (result->running() && result->visible()) {
        std::cout << "check: the compose result plays " << result->nowFrameName() << "\n" << std::flush;
        hud->ClosethisDialog(w);
        pass(next_++);
    }
}

void WorldCheck::guildNames() {
    const int64_t now = rt::nowMs64();
    if (guildStepAt_ == 0) guildStepAt_ = now;
    for (const auto& c : CreatureManager::values()) {
        const auto p = std::dynamic_pointer_cast<creatures::Player>(c);
        if (!p || p->m_szName() != kPasserBy) continue;
        if (p->hasGuildNameTF() && p->m_GuildNameTF()->parent() && p->m_GuildNameTF()->text() == kSampleGuildName) {
            pass(next_++);
            return;
        }
    }
    if (guildTableAt_ != 0 && now - std::max(guildTableAt_, guildStepAt_) > kGuildNameMs)
        fail(std::string("guild names (no plate of ") + kPasserBy + " shows " + kSampleGuildName + ")");
}

// An event window's page and tabs, each within the window's frame (980 x 620 in its layout; its
// children's bounds run past it, the tab list's content under its clip), and the step's picture.
bool WorldCheck::eventPageShot(const component::K3Dialog& d, std::initializer_list<int> ids) {
    const std::string step = nameOf(next_);
    auto w = d.getBounds(d.stage());
    w.width = std::min(w.width, 980.0);
    w.height = std::min(w.height, 620.0);
    for (int id : ids) {
        const auto c = d.getComponent(id);
        if (!c) {
            fail(step + " (no control " + std::to_string(id) + ")");
            return false;
        }
        const auto r = c->getBounds(d.stage());
        const double x0 = std::max(r.x, w.x), y0 = std::max(r.y, w.y);
        const double x1 = std::min(r.x + r.width, w.x + w.width), y1 = std::min(r.y + r.height, w.y + w.height);
        std::cout << "check: " << step << " control " << id << " at " << static_cast<int>(x0) << ","
                  << static_cast<int>(y0) << "," << static_cast<int>(std::max(0.0, x1 - x0)) << ","
                  << static_cast<int>(std::max(0.0, y1 - y0)) << "\n";
    }
    if (windowPicture_ && !windowPicture_(step)) {
        fail(step + " (no picture written)");
        return false;
    }
    return true;
}

bool WorldCheck::windowShot(const starling::display::DisplayObject& window, int inset, int maxHeight, const char* name,
                            int maxWidth) {
    auto r = window.getBounds(window.stage());
    if (maxHeight > 0 && r.height > maxHeight) r.height = maxHeight;
    if (maxWidth > 0 && r.width > maxWidth) r.width = maxWidth;
    if (!name) name = nameOf(next_);
    std::cout << "check: " << name << " window at " << static_cast<int>(r.x) + inset << ","
              << static_cast<int>(r.y) + inset << "," << static_cast<int>(r.width) - 2 * inset << ","
              << static_cast<int>(r.height) - 2 * inset << "\n";
    return !windowPicture_ || windowPicture_(name);
}

bool WorldCheck::coveredShot(const starling::display::DisplayObject& window,
                             const starling::display::DisplayObject& cover, int inset) {
    const double width = Kelb_Main::StageWidth + 2 * cover.x();
    const double height = Kelb_Main::StageHeight + 2 * cover.y();
    const auto at = window.localToGlobal({0, 0});
    std::cout << "check: " << nameOf(next_) << " window at " << static_cast<int>(at.x) + inset << ","
              << static_cast<int>(at.y) + inset << "," << static_cast<int>(width) - 2 * inset << ","
              << static_cast<int>(height) - 2 * inset << "\n";
    return !windowPicture_ || windowPicture_(nameOf(next_));
}

void WorldCheck::mail() {
    using ui::mail::mailDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return fail("mail (phase " + std::to_string(windowPhase_) + " timed out)");
    auto d = mailDialog::instance();
    const auto first = d && d->m_clistbox ? std::dynamic_pointer_cast<ui::mail::mailpanel>(d->m_clistbox->getcom(0)) : nullptr;
    switch (windowPhase_) {
    case 0: {
        // As a player opens it: the social menu, then its mail button.
        const auto hud = ui::control::instance();
        const auto social = hud ? hud->getButton(16) : nullptr;
        const auto button = hud ? hud->getButton(245) : nullptr;
        if (!social || !button) return fail("mail (no buttons 16 and 245 on the main screen)");
        social->callclick();
        if (!button->stage() || !shownToStage(button.get())) return fail("mail (the social menu did not open)");
        button->callclick();
        if (!mailDialog::instance() || !ui::control::showBGPanel) return fail("mail (the button showed no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1:
        if (!d || !d->nComplete || !first) return;
        first->dispatchEventWith(starling::events::Event::TRIGGERED, false);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2:
        // The picture once the list shows its rows (laid out a moment after they change).
        if (d->m_nOpenID != first->m_dwMailID || !d->getButton(12)->visible() || !first->stage()) return;
        if (!windowShot(*d)) return fail("mail (no picture written)");
        d->getButton(12)->onClick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default:
        if (first->m_bIsAccessory || first->m_bUnread || first->m_stateIcon->getImageURL() != "mail_state2") return;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::rankings() {
    using ui::rank::rankCenterDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return fail("rankings (phase " + std::to_string(windowPhase_) + " timed out)");
    auto d = rankCenterDialog::instance();
    switch (windowPhase_) {
    case 0: {
        // The rankings button of the top icons; opening asks the first tab's first page.
        const auto hud = ui::control::instance();
        const auto button = hud ? hud->getButton(113) : nullptr;
        if (!button) return fail("rankings (no button 113 on the main screen)");
        button->callclick();
        if (!rankCenterDialog::instance() || !ui::control::showBGPanel)
            return fail("rankings (the button showed no window: function \"12\" not open?)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!d || !d->nComplete || d->isWaiting || d->m_cells.empty() || !d->m_cells[0]->visible()) return;
        d->m_cells[0]->dispatchEventWith(starling::events::Event::TRIGGERED, false);
        if (!d->getPanel(52)->visible()) return fail("rankings (no equipment view offered)");
        if (!windowShot(*d)) return fail("rankings (no picture written)");
        rt::Event click("click");
        d->nextPage(click);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default:
        if (d->isWaiting || d->m_curPage != 2 || !d->m_cells[0]->visible()) return;
        if (d->m_cells[0]->m_iRank != 8) return fail("rankings (page 2 begins at place " + std::to_string(d->m_cells[0]->m_iRank + 1) + ")");
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::bodyTraining() {
    using ui::PracticeBody::PracticeBodyDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("body training (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return;
    const auto d = PracticeBodyDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("body training (the window went)");
    switch (windowPhase_) {
    case 0: {
        rt::Event tap(starling::events::Event::TRIGGERED);
        hud->onLianti(tap);
        if (!PracticeBodyDialog::instance()) return fail("body training (its function is not open)");
        if (!ui::control::showBGPanel) return fail("body training (no cover)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1:
        // Part 0's data, then part 1's panel.
        if (!d->parent() || !d->m_cExpbar || d->NumBer == 0) return;
        d->getPanel(8)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2:
        if (d->Parts != 1 || d->NumBer != kBodyNeeded || d->m_cExpbar->value() != kBodyHeld) return;
        for (int id : kBodyControls) {
            const auto r = d->getComponent(id)->getBounds(d->stage());
            std::cout << "check: body training control " << id << " at " << static_cast<int>(r.x) << ","
                      << static_cast<int>(r.y) << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height)
                      << "\n";
        }
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("body training (no picture written)");
        d->getButton(PracticeBodyDialog::kStepBtn)->onClick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default:
        if (d->m_cExpbar->value() != kBodyHeld + kBodyGain) return;
        std::cout << "check: body training bar at " << d->m_cExpbar->value() << " of " << d->m_cExpbar->maxValue() << "\n"
                  << std::flush;
        hud->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::rewardHall() {
    using ui::active::YunRewardHallDialog;
    using ui::active::YunRewardHallLoginCell;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("reward hall (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunRewardHallDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("reward hall (the window went)");
    switch (windowPhase_) {
    case 0:
        // The server's command, as the HUD's reward hall button hands it to the bridge.
        ui::lua::LuaScript::script("opendialog`YunRewardHallDialog");
        if (!YunRewardHallDialog::instance() || !ui::control::showBGPanel) return fail("reward hall (no window or cover)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // The server's six pages and their dots, then the login page.
        if (!d->nComplete || d->m_cells.size() != 6 || !d->m_cells.contains(3)) return;
        int lit = 0;
        for (const auto& [key, cell] : d->m_cells) lit += cell->m_cRed && cell->m_cRed->visible() ? 1 : 0;
        if (lit != 3) return;
        d->onCell(d->m_cells.at(3));
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        // Day 3 with its awards and its picture.
        if (!d->m_cCruLoginCell || d->m_cCruLoginCell->getIndex() != 3 || d->getComponent(22)->numChildren() == 0 ||
            !d->m_loadedOps.contains(3))
            return;
        // The page list, the day cells, the picture and the claim button (the award cells shine
        // and the main screen's figures behind change from run to run).
        for (int id : {130, 16, 17, 24}) {
            const auto r = d->getComponent(id)->getBounds(d->stage());
            std::cout << "check: reward hall control " << id << " at " << static_cast<int>(r.x) << ","
                      << static_cast<int>(r.y) << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height)
                      << "\n";
        }
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("reward hall (no picture written)");
        {
            rt::Event press(starling::events::Event::TRIGGERED);
            d->onGetLoginAward(press);
        }
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default:
        if (d->m_loginCells.size() < 3 || d->m_loginCells[2]->state() != YunRewardHallLoginCell::STATE_GOT) return;
        std::cout << "check: reward hall day 3 claimed\n" << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::onlineReward() {
    using ui::active::YunRewardHallDialog;
    using Cell = ui::active::YunRewardHallOnLineCell;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("online reward (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunRewardHallDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("online reward (the window went)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`YunRewardHallDialog");
        if (!YunRewardHallDialog::instance()) return fail("online reward (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d->nComplete || !d->m_cells.contains(2)) return;
        d->onCell(d->m_cells.at(2));
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2: {
        // The server's awards: the first claimed, the second claimable, the others counting.
        if (d->m_onLineCells.size() != 4 || d->m_onLineCells[1]->state() != Cell::STATE_CAN ||
            d->m_onLineCells[3]->m_cTimeLabel->text().empty() || !d->getButton(92)->touchable())
            return;
        const auto at = [&](const std::string& id, const std::shared_ptr<starling::display::DisplayObject>& o) {
            const auto r = o->getBounds(d->stage());
            std::cout << "check: online reward control " << id << " at " << static_cast<int>(r.x) << ","
                      << static_cast<int>(r.y) << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height)
                      << "\n";
        };
        for (int id : {130, 139, 140, 92, 94}) at(std::to_string(id), d->getComponent(id));
        at("cell1", d->m_onLineCells[0]);
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("online reward (no picture written)");
        {
            rt::Event press(starling::events::Event::TRIGGERED);
            d->onGetOnLineAward(press);
        }
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default:
        if (d->m_onLineCells.size() != 4 || d->m_onLineCells[1]->state() != Cell::STATE_GOT) return;
        std::cout << "check: online reward 2 claimed\n" << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::signIn() {
    using ui::active::YunCalendarCell;
    using ui::active::YunRewardHallDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("sign in (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunRewardHallDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("sign in (the window went)");
    if (windowPhase_ == 0) {
        // The hall opens on its first page, the sign-in page.
        ui::lua::LuaScript::script("opendialog`YunRewardHallDialog");
        if (!YunRewardHallDialog::instance()) return fail("sign in (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    // The server's month with today marked and the due award's tab pressed.
    const auto today = d->m_dDate ? d->getDateCell(kSignInToday) : nullptr;
    if (!d->nComplete || !today || !today->m_cTodayIcon || !today->m_cTodayIcon->visible() || !d->m_cCurAwardTab ||
        d->m_calendarCells.size() != 6 || d->m_calendarCells.front().empty() || d->m_calendarCells.back().empty())
        return;
    // The day cells on the stage (their list lays them out a moment after they are made).
    if (!d->m_calendarCells.front().front()->stage() || !d->m_calendarCells.back().back()->stage()) return;
    // The picture three frames later, once the cells' texts are drawn.
    if (windowPhase_ < 4) {
        ++windowPhase_;
        return;
    }
    if (windowPhase_ == 4) {
        // The day cells as one rectangle (their template's id), then the controls.
        starling::geom::Rectangle cells = d->m_calendarCells.front().front()->getBounds(d->stage());
        const auto last = d->m_calendarCells.back().back()->getBounds(d->stage());
        cells.width = last.x + last.width - cells.x;
        cells.height = last.y + last.height - cells.y;
        const auto print = [](int id, const starling::geom::Rectangle& r) {
            std::cout << "check: sign in control " << id << " at " << static_cast<int>(r.x) << "," << static_cast<int>(r.y)
                      << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height) << "\n";
        };
        print(49, cells);
        for (int id : kSignInControls) {
            const auto c = d->getComponent(id);
            if (!c) return fail("sign in (no control " + std::to_string(id) + ")");
            print(id, c->getBounds(d->stage()));
        }
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("sign in (no picture written)");
        const auto button = d->getButton(47);
        if (!button) return fail("sign in (no sign-in button)");
        button->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    }
    // The server's answer marks today.
    if (today->state() != YunCalendarCell::STATE_HAVE) return;
    std::cout << "check: sign in day " << kSignInToday << " signed\n" << std::flush;
    d->onClose();
    windowPhase_ = 0;
    pass(next_++);
}

void WorldCheck::wonderfulDays() {
    using ui::active::YunWonderfulDailog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("wonderful days (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunWonderfulDailog::instance();
    if (windowPhase_ > 0 && !d) return fail("wonderful days (the window went)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
        if (!YunWonderfulDailog::instance()) return fail("wonderful days (not opened)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // The server's list as tabs, the first selected; then the second tab.
        const auto list = d->getListBox(YunWonderfulDailog::kTabList);
        if (!d->parent() || !list || list->comCount() < 2 || !d->m_cCurCell) return;
        const auto second = std::dynamic_pointer_cast<ui::active::YunActTabCell>(list->getAllChild()[1]);
        if (!second || !second->m_cBtn) return fail("wonderful days (no second tab)");
        d->getLabel(YunWonderfulDailog::kTimeLabel)->setText("");
        second->m_cBtn->onClick();
        if (d->m_cCurCell != second) return fail("wonderful days (the second tab is not selected)");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        const std::string left = d->getLabel(YunWonderfulDailog::kTimeLabel)->text();
        if (left.empty() || !d->getComponent(YunWonderfulDailog::kTimePanel)->visible()) return;
        std::cout << "check: wonderful days count-down " << left << " of tab " << d->m_cCurCell->getId() << "\n"
                  << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

void WorldCheck::wonderfulGifts() {
    using ui::active::YunWonderfulDailog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("wonderful gifts (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunWonderfulDailog::instance();
    if (windowPhase_ > 0 && !d) return fail("wonderful gifts (the window went)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
        if (!YunWonderfulDailog::instance()) return fail("wonderful gifts (not opened)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // Activity 1's tiers from the server, row 1 claimable: its claim.
        if (!d->parent() || !d->m_cCurCell || d->m_cCurCell->getId() != "1" || d->m_sCurGiftKey != "1") return;
        if (d->m_giftCells.empty() || !d->m_giftCells[0]->parent()) return;
        const auto& row = d->m_giftCells[0];
        if (!row->m_cGetBtn || !row->m_cGetBtn->visible()) return fail("wonderful gifts (row 1 is not claimable)");
        row->m_cGetBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        const auto& row = d->m_giftCells[0];
        if (!row->m_cGotLabel || !row->m_cGotLabel->visible()) return;
        std::cout << "check: wonderful gifts row 1 claimed\n" << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// An event window's row step: the window opened by name, the activity's tab selected, the first
// row's button of its page pressed once the server's rows are there and it is usable; once the
// server's answer has spent the row, "check: <step> row 1 <spent>", then a few frames later the
// page's and the tabs' picture (the count-down between them runs on the server's clock); closed.
template <class W>
void WorldCheck::eventRowStep(const char* tab, std::shared_ptr<component::K3Button> (*button)(const W&), int page,
                              const char* spent) {
    constexpr int64_t kShotMs = 300;
    const std::string step = nameOf(next_);
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail(step + " (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = W::instance();
    if (windowPhase_ > 0 && !d) return fail(step + " (the window went)");
    const auto btn = d ? button(*d) : nullptr;
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`" + W::shortName());
        if (!W::instance()) return fail(step + " (not opened)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto cell = d->m_cells.find(tab);
        if (!d->parent() || cell == d->m_cells.end()) return;
        cell->second->m_cBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        if (!btn || !btn->parent()) return;
        if (!btn->touchable()) return fail(step + " (row 1 is not usable)");
        btn->onClick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    case 3:
        if (!btn || btn->touchable()) return;
        std::cout << "check: " << step << " row 1 " << spent << "\n" << std::flush;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    default:
        // A few frames for the button's new look to be drawn.
        if (now - windowAt_ < kShotMs) return;
        {
            // The time left counts from the server's start: the picture leaves it out.
            std::shared_ptr<component::K3Label> left;
            if constexpr (requires { W::kTimeLabel; }) left = d->getLabel(W::kTimeLabel);
            const bool shown = left && left->visible();
            if (left) left->setVisible(false);
            const bool written = eventPageShot(*d, {page, W::kTabList});
            if (left) left->setVisible(shown);
            if (!written) return;
        }
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The rush purchase's row 1 bought (activity 7, page 40).
void WorldCheck::wonderfulPurchase() {
    using ui::active::YunWonderfulDailog;
    eventRowStep<YunWonderfulDailog>(
        "7",
        +[](const YunWonderfulDailog& d) {
            return d.m_rushPurchaseCells.empty() ? nullptr : d.m_rushPurchaseCells[0]->m_cBuyBtn;
        },
        40, "grey");
}

// A tap through the window's mouse events at the centre of a control: down now, up two frames
// later.
void WorldCheck::tapAt(const starling::display::DisplayObject& o) {
    const auto r = o.getBounds(o.stage());
    const auto [x, y] = windowPoint(r.x + r.width / 2, r.y + r.height / 2);
    wx_ = x;
    wy_ = y;
    pushButton(SDL_MOUSEBUTTONDOWN, x, y);
    releaseIn_ = 2;
}

bool WorldCheck::releasing() {
    if (releaseIn_ > 0 && --releaseIn_ == 0) {
        pushButton(SDL_MOUSEBUTTONUP, wx_, wy_);
        releaseIn_ = -1;
        return true;
    }
    return releaseIn_ > 0;
}

void WorldCheck::bag() {
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return fail("bag (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = ui::bag::instance();
    if (releasing()) return;
    switch (windowPhase_) {
    case 0: {
        const auto hud = ui::control::instance();
        const auto button = hud ? hud->getButton(17) : nullptr;
        if (!button || !button->stage()) return fail("bag (no button 17 on the main screen)");
        tapAt(*button);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!d || !d->nComplete || !d->stage() || !ui::control::showBGPanel) return;
        // Every item of the store drawn in its cell.
        if (ui::bag::m_cAllItemMap->size() == 0) return;
        const int cells = static_cast<int>(d->m_itemboxs().size());
        for (const auto& item : ui::bag::m_cAllItemMap->items()) {
            if (!item->location || item->location->btIndex >= cells) continue;
            if (d->NowSelectIndex(item->getItemId()) != item->location->btIndex) return;
        }
        // The bag's bounds reach over its item tip and the main screen's equipment prompt beside
        // it, which come and go by their own timing: the frame alone is compared.
        if (!windowShot(*d, 0, static_cast<int>(d->height()), nullptr, static_cast<int>(d->width())))
            return fail("bag (no picture written)");
        const auto close = d->getCloseBtn();
        if (!close || !close->stage()) return fail("bag (no close button)");
        tapAt(*close);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default:
        if (d || ui::control::showBGPanel) return;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::settings() {
    using ui::setting::auxiliaryDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("settings (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = auxiliaryDialog::instance();
    const bool shown = d && d->stage() && shownToStage(d.get());
    if (releasing()) return;
    switch (windowPhase_) {
    case 0:
    case 3: {
        const auto hud = ui::control::instance();
        const auto button = hud ? hud->getButton(129) : nullptr;
        if (!button || !button->stage()) return fail("settings (no button 129 on the main screen)");
        tapAt(*button);
        windowPhase_ = windowPhase_ == 0 ? 1 : 4;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!shown || !d->nComplete) return;
        // The first page chosen, with its sliders, slots and sentences; the other pages built
        // with it (their boxes hold the settings) but not shown.
        const auto tab = d->getTab(1);
        if (!tab || tab->getTabIndex() != 0) return fail("settings (the protection page is not chosen)");
        auto onStage = [&](int id) {
            const auto c = d->getComponent(id);
            return c && c->stage() && shownToStage(c.get());
        };
        for (int id : {13, 15, 16, 151, 23, 25, 19, 144, 31, 33, 27, 145, 300})
            if (!onStage(id)) return fail("settings (control " + std::to_string(id) + " not shown)");
        for (int id : {64, 70, 48, 164})
            if (!d->getComponent(id) || onStage(id)) return fail("settings (control " + std::to_string(id) + " of another page shown)");
        if (d->getLabel(151)->text().empty()) return fail("settings (no sentence by the life slider)");
        // The system page by its tab.
        const auto systemTab = d->getButton(58);
        if (!systemTab || !onStage(58)) return fail("settings (no system tab)");
        tapAt(*systemTab);
        windowPhase_ = 6;
        windowAt_ = now;
        return;
    }
    case 6: {
        if (!shown) return fail("settings (the window went)");
        const auto tab = d->getTab(1);
        if (!tab || tab->getTabIndex() != 2) return;
        for (int id : {64, 66, 67, 68, 69, 70, 71, 72, 73, 171, 177, 180, 222, 74})
            if (!d->getComponent(id) || !d->getComponent(id)->stage()) return fail("settings (control " + std::to_string(id) + " not on the system page)");
        if (d->getComponent(13)->stage()) return fail("settings (the protection page stayed)");
        if (!windowShot(*d)) return fail("settings (no picture written)");
        // Escape closes the window, as its close button does.
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = SDLK_ESCAPE;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        }
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        if (shown || ui::control::showBGPanel) return;
        if (ui::alertdialogmanager::dialog() && ui::alertdialogmanager::dialog()->stage())
            return fail("settings (Escape asked to leave the game)");
        windowPhase_ = 3;
        return;
    case 4: {
        if (!shown) return;
        const auto close = d->getCloseBtn();
        if (!close || !close->stage()) return fail("settings (no close button)");
        tapAt(*close);
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    }
    default:
        if (shown || ui::control::showBGPanel) return;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::autoFight() {
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("auto fight (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    const auto& player = Game::_mainPlayer();
    if (!hud || !player) return;
    if (releasing()) return;
    const auto button = hud->getButton(33);
    switch (windowPhase_) {
    case 0:
        if (!button || !button->stage() || !shownToStage(button.get()))
            return fail("auto fight (no auto-fight button on the main screen)");
        if (player->m_boAutoHoot()) return fail("auto fight (already on)");
        tapAt(*button);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // On, with the main screen's indicator.
        const auto indicator = hud->getAnimation(343);
        if (!player->m_boAutoHoot() || !indicator || !shownToStage(indicator.get())) return;
        std::cout << "check: auto fight on\n" << std::flush;
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("auto fight (no picture written)");
        tapAt(*button);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default:
        if (player->m_boAutoHoot()) return;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::crowdedTown() {
    const int64_t now = rt::nowMs64();
    if (windowAt_ == 0) windowAt_ = now;
    const bool late = now - windowAt_ > kWindowMs;
    const auto target = ui::control::Target();
    if (!target || !target->isMonster()) return fail("crowded town (the hit left no monster as the target)");
    // Every creature in sight drawn from its package, its plates placed over its head; the
    // target mark under the target alone.
    int drawn = 0;
    for (const std::string& id : present_) {
        const auto c = CreatureManager::Get(id);
        if (!c || !c->parent()) continue;
        if (!c->m_DressImage || !c->m_DressImage->texture() || !c->bodyTop()) {
            if (late) return fail("crowded town (" + c->m_szName() + " is not drawn)");
            return;
        }
        // A creature moves its ring at its next drawing (every 70 ms), so a target just changed
        // shows the mark under the old one for a moment.
        if ((c->m_SelectImage->parent() != nullptr) != (c == target)) {
            if (late) return fail("crowded town (the target mark under " + c->m_szName() + ")");
            return;
        }
        ++drawn;
    }
    if (drawn < 10) {
        if (late) return fail("crowded town (only " + std::to_string(drawn) + " creatures drawn)");
        return;
    }
    std::cout << "check: crowded town " << drawn << " creatures, the target " << target->m_szName() << "\n" << std::flush;
    if (worldPicture_ && !worldPicture_(nameOf(next_))) return fail("crowded town (no picture written)");
    windowAt_ = 0;
    pass(next_++);
}

void WorldCheck::activities() {
    using ui::active::activeDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("activities (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return;
    const auto d = activeDialog::instance();
    switch (windowPhase_) {
    case 0: {
        rt::Event tap(starling::events::Event::TRIGGERED);
        hud->onActivity(tap);
        if (!activeDialog::instance()) return fail("activities (the button showed no window)");
        if (!ui::control::showBGPanel) return fail("activities (no cover)");
        ui::lua::LuaScript::flynpc.clear();
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        // The server's counts shown: the mine's row open with all five left.
        if (!d) return fail("activities (the window went)");
        const auto mine = d->m_dailyElementsMap.find(kMineActivity);
        const auto row = mine == d->m_dailyElementsMap.end() ? nullptr : mine->second.lock();
        if (!d->parent() || !row || row->dailyTime() != "5/5" || !row->stage()) return;
        // Above the reward cells, whose claimable one animates.
        if (!windowShot(*d, 0, kLivenessCellsTop)) return fail("activities (no picture written)");
        row->m_cJoinBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        if (d) return fail("activities (the join left the window open)");
        // The travel request: to the mine NPC, whose placement is on map 102.
        const std::string& travel = ui::lua::LuaScript::flynpc;
        if (travel.empty()) return;
        const auto f = rt::split(travel, "`");
        const auto& placements = mydb_gamecfg::mydb_npcgen_tbl_map_byid;
        const auto npc = f.size() == 4 && f[0] == "findnpc" && placements
                             ? placements->get(rt::parseIntLenient(f[1])).instanceAs<map::stNpcGen>()
                             : nullptr;
        if (!npc || npc->mapid != kMineMap) return fail("activities (travel \"" + travel + "\")");
        std::cout << "check: activities travel " << travel << " to map " << npc->mapid << "\n";
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The open-server window: the server's list gives its tabs; the second tab's page request is
// answered by the server, whose answer asks for the dots that light that tab (boss kills, key 3);
// closing asks for the main screen's dots, whose answer marks the online gift (cleared first).
void WorldCheck::ornamentIdentify() {
    using ui::moshi::Moshi;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("ornament identify (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return fail("ornament identify (no main screen)");
    const auto w = Moshi::instance();
    if (windowPhase_ == 0) {
        const auto button = hud->getButton(439);
        if (!button) return fail("ornament identify (no button 439 on the main screen)");
        button->callclick();
        if (!Moshi::instance()) return fail("ornament identify (the button showed no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    if (!w) return fail("ornament identify (the window closed)");
    const auto list = w->getLabel(Moshi::kPropList1);
    switch (windowPhase_) {
    case 1: {
        if (!w->stage() || !shownToStage(w.get())) return;
        // Page 1 shows the worn ornaments; the first goes through the detail panel.
        w->getTab(Moshi::kTab)->setSelectIndex(1);
        const auto first = w->gridBox(0);
        if (!first || !first->hasItem()) return fail("ornament identify (no worn ornament listed)");
        first->callclick();
        if (!w->m_cJianDing->hasItem()) return fail("ornament identify (the tap put nothing into the slot)");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        // The server's identify data, then the identify button once its delay is over.
        if (!list || list->text().empty() || w->getLabel(Moshi::kPropList2)->text().empty()) return;
        if (now - windowAt_ < Moshi::kPickPauseMs + 100) return;
        // The identify page's grid runs under its clip past the 680-pixel frame.
        if (!windowShot(*w, 48, 680)) return fail("ornament identify (no picture written)");
        identifyBefore_ = list->text();
        w->getButton(Moshi::kIdentifyBtn)->callclick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default: {
        const auto anim = w->getAnimation(Moshi::kIdentifyAnim);
        if (!anim || !anim->visible() || !list || list->text() == identifyBefore_) return;
        const std::string text = list->text();
        size_t lines = text.empty() ? 0 : 1;
        for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 4)) ++lines;
        std::cout << "check: ornament identify lines " << lines << "\n" << std::flush;
        hud->ClosethisDialog(w);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

void WorldCheck::openServer() {
    using ui::active::yunOpenserDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("open server (phase " + std::to_string(windowPhase_) + " timed out)");
    auto d = yunOpenserDialog::instance();
    if (windowPhase_ > 0 && windowPhase_ < 3 && !d) return fail("open server (the window went)");
    const auto hud = ui::control::getme();
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`ui_yunopenser");
        if (!yunOpenserDialog::instance()) return fail("open server (no window)");
        if (!ui::control::showBGPanel) return fail("open server (no cover)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // The server's list: the second tab is the one in the second slot.
        if (d->cellCount() < 2 || !d->curCell()) return;
        std::shared_ptr<ui::active::YunOpenSerCell> second;
        for (int id = 1; id <= 12 && !second; ++id)
            if (auto c = d->cellOf(std::to_string(id)); c && c->y() == yunOpenserDialog::CELL_HEIGHT) second = c;
        if (!second) return fail("open server (no second tab)");
        second->m_cBtn->onClick();
        if (d->curCell() != second) return fail("open server (the second tab is not selected)");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        if (!d->curCell()->redTipShown()) return;
        std::cout << "check: open server tab " << d->curCell()->getId() << " of " << d->cellCount() << "\n" << std::flush;
        hud->ishasonlinegift = false;
        d->onClose();
        if (yunOpenserDialog::instance()) return fail("open server (the window stays)");
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default:
        if (!hud->ishasonlinegift) return;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::treasure() {
    using ui::treasure::treasuredialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return fail("treasure (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = treasuredialog::instance();
    if (windowPhase_ > 0 && !d) return fail("treasure (the window went)");
    switch (windowPhase_) {
    case 0:
        // Open to the player: the server lists the lottery's function.
        if (!treasuredialog::checkOpen()) return fail("treasure (the function is not open)");
        treasureWins_ = ui::treasure::treasureData::getme()->getLst().size();
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d->nComplete) return;
        d->getButton(treasuredialog::kDraw1Btn)->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    default:
        // The draw's answer: the win in the cache and the points on the label.
        if (ui::treasure::treasureData::getme()->getLst().size() != treasureWins_ + 1) return;
        std::cout << "check: treasure points " << d->getLabel(treasuredialog::kPointsLabel)->text() << "\n" << std::flush;
        ui::control::getme()->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::exchange() {
    using ui::treasure::treasure2dialog;
    using ui::treasure::treasuredialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return fail("exchange (phase " + std::to_string(windowPhase_) + " timed out)");
    switch (windowPhase_) {
    case 0:
        if (!treasuredialog::checkOpen()) return fail("exchange (the lottery is not open)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // From the lottery's exchange button.
        const auto lottery = treasuredialog::instance();
        if (!lottery || !lottery->nComplete) return;
        lottery->getButton(treasuredialog::kExchangeBtn)->onClick();
        if (treasuredialog::instance()) return fail("exchange (the lottery stays)");
        if (!treasure2dialog::instance()) return fail("exchange (no exchange window)");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        // The catalogue: the cheapest entry the player can pay on the first type.
        const auto d = treasure2dialog::instance();
        if (!d) return fail("exchange (the window went)");
        const auto list = d->getListBox(treasure2dialog::kCatalogue);
        if (!list || list->comCount() == 0) return;
        std::shared_ptr<ui::treasure::treasureEqCell> cheapest;
        int cost = 0;
        for (const auto& r : list->getAllChild()) {
            const auto row = std::dynamic_pointer_cast<ui::treasure::treasureEqCell>(r);
            if (!row || !row->btn || !row->btn->visible()) continue;
            if (!cheapest || row->m_jf < cost) cheapest = row, cost = row->m_jf;
        }
        if (!cheapest) return fail("exchange (no entry the player can pay)");
        exchangePoints_ = ui::treasure::treasureData::myjf;
        std::cout << "check: exchange entry " << cheapest->m_id << "\n" << std::flush;
        cheapest->btn->onClick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default: {
        // The server's command 4: fewer points.
        const auto d = treasure2dialog::instance();
        if (!d) return fail("exchange (the window went)");
        if (ui::treasure::treasureData::myjf >= exchangePoints_) return;
        std::cout << "check: exchange points " << ui::treasure::treasureData::myjf << "\n" << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The boss challenge window: the boss button's command opens it on the live bosses, which the
// server lists; the mine boss's place row closes it and hands on the way to map 102.
void WorldCheck::bossChallenge() {
    using ui::bossChallenge::bossChallengeDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("boss challenge (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = bossChallengeDialog::instance();
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::flynpc.clear();
        ui::lua::LuaScript::script("opendialog`bossChallengeDialog");
        if (!bossChallengeDialog::instance()) return fail("boss challenge (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d) return fail("boss challenge (the window went)");
        // The server's list chose a boss whose places include the mine's.
        const auto places = d->getPanel(bossChallengeDialog::kPlacesPanel);
        if (!d->parent() || !places) return;
        std::shared_ptr<ui::bossChallenge::bossgotocell> mine;
        for (int i = 0; i < places->numChildren() && !mine; ++i)
            if (auto r = std::dynamic_pointer_cast<ui::bossChallenge::bossgotocell>(places->getChildAt(i));
                r && r->gotoboss.rfind("findpoint`" + std::to_string(kMineMap) + "`", 0) == 0)
                mine = r;
        if (!mine) return;
        mine->m_cBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        if (d) return fail("boss challenge (the place row left the window open)");
        const auto f = rt::split(ui::lua::LuaScript::flynpc, "`");
        if (f.size() < 2 || f[0] != "findpoint" || rt::parseIntLenient(f[1]) != kMineMap)
            return fail("boss challenge (travel \"" + ui::lua::LuaScript::flynpc + "\")");
        std::cout << "check: boss challenge travel " << ui::lua::LuaScript::flynpc << "\n";
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The boss points: the server opens the boss window on its cue; the points tab shows the server's
// page, and the next point tapped is lit by the server's reply 5.
void WorldCheck::bossPoints() {
    using ui::bossChallenge::bossChallengeDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("boss points (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = bossChallengeDialog::instance();
    if (windowPhase_ > 1 && !d) return fail("boss points (the window went)");
    const auto cellOf = [&](int point) -> std::shared_ptr<component::K3Panel> {
        for (const auto& c : d->pointCells())
            if (rt::parseIntLenient(c->getExtendData().get("id").toString()) == point) return c;
        return nullptr;
    };
    switch (windowPhase_) {
    case 0: {
        const auto hud = ui::control::instance();
        if (!hud) return fail("boss points (no main screen)");
        // The sample world's open functions do not list the boss points yet.
        if (std::find(hud->openBtnindexLst.begin(), hud->openBtnindexLst.end(), "9") == hud->openBtnindexLst.end())
            hud->openBtnindexLst.push_back("9");
        if (d) d->Close();
        ui::lua::LuaScript::sendLuaPack("bossservice_open");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!d || !d->parent()) return;
        const auto tab = d->getTabButton(9);
        if (!tab || !tab->visible()) return fail("boss points (tab 9 not shown)");
        tab->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto next = d->cur_canUpdataLV > 0 ? cellOf(d->cur_canUpdataLV) : nullptr;
        if (!next) return;
        bossPoint_ = d->cur_canUpdataLV;
        auto t = std::make_shared<starling::events::Touch>(0);
        t->setTarget(next);
        t->setPhase(starling::events::TouchPhase::ENDED);
        next->dispatchEvent(std::make_shared<starling::events::TouchEvent>(
            starling::events::Event::TOUCH, std::vector<std::shared_ptr<starling::events::Touch>>{t}));
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default: {
        // Closed once its figures have come, as a player would see them.
        if (d->cur_canUpdataLV != bossPoint_ + 1 || ui::bossChallenge::BossStandAtlas::loading()) return;
        const auto lit = cellOf(bossPoint_);
        const auto glow = lit && lit->numChildren() > 0
                              ? std::dynamic_pointer_cast<component::K3Animation>(lit->getChildAt(lit->numChildren() - 1))
                              : nullptr;
        if (!glow || glow->nowFrameName().rfind("boss_mc_", 0) != 0) return fail("boss points (the point is not lit)");
        std::cout << "check: boss points lit " << bossPoint_ << "\n" << std::flush;
        // The picture over the still parts: the page's name, the points and the exchange values.
        if (!eventPageShot(*d, {77, 95, 96, 142, 160})) return;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The offline hang-up from the main screen's button: the server's idle state, the first map
// started, a line of the battle log, the stop, and the server's idle state again.
void WorldCheck::offlineHangUp() {
    using ui::offline::offlinedialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("offline hang-up (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = offlinedialog::instance();
    if (windowPhase_ > 1 && !d) return fail("offline hang-up (the window went)");
    const auto shown = [&d](int id) { return d && d->getComponent(id) && d->getComponent(id)->visible(); };
    switch (windowPhase_) {
    case 0: {
        const auto hud = ui::control::instance();
        if (!hud) return fail("offline hang-up (no main screen)");
        rt::Event e(starling::events::Event::TRIGGERED);
        hud->onlxgjbtn(e);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        // The state answer shows one of the VIP controls, which the layout hides.
        if (!d || !d->nComplete || !d->visible() || !shownToStage(d.get())) return;
        if (!shown(offlinedialog::kVipBonusButton) && !shown(offlinedialog::kBecomeVipButton) && !shown(offlinedialog::kVipNote))
            return;
        if (!shown(offlinedialog::kStartPanel) || !d->cur_gjData) return fail("offline hang-up (not idle with a map)");
        if (!windowShot(*d)) return fail("offline hang-up (no picture written)");
        d->getButton(offlinedialog::kStartButton)->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        if (!d->cur_status || d->msglst.empty()) return;
        std::cout << "check: offline hang-up log " << d->msglst.size() << " line\n" << std::flush;
        d->getButton(offlinedialog::kStopButton)->onClick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default: {
        // Answer 3 stops the run; only the state answer it asks for shows the start panel again.
        if (d->cur_status || d->openTime != -1 || d->Gj_param_type != 0 || !shown(offlinedialog::kStartPanel)) return;
        std::cout << "check: offline hang-up idle again\n" << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The liveness bar: the server opens the activity window on its cue; its reply 1 shows 35 of 100
// with award 1 claimable, whose claim the server answers with the states that stop its animation.
void WorldCheck::liveness() {
    using ui::active::activeDialog;
    const int64_t now = rt::nowMs64();
    const auto d = activeDialog::instance();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) {
        // What the window stood at, to tell a window that never came from a bar without figures.
        std::string at = !d ? "no window" : !d->parent() ? "not shown" : !d->nComplete ? "loading"
                         : !d->m_cLivenessLabel ? "no bar" : "bar '" + d->m_cLivenessLabel->text() + "'";
        return fail("liveness (phase " + std::to_string(windowPhase_) + " timed out: " + at + ")");
    }
    if (windowPhase_ == 2 && !d) return fail("liveness (the window went)");
    const auto cell = [&](const char* id) -> std::shared_ptr<ui::active::AwardBarCell> {
        if (!d) return nullptr;
        const auto c = d->m_livenessCells.find(id);
        return c == d->m_livenessCells.end() ? nullptr : c->second;
    };
    const auto animating = [](const std::shared_ptr<ui::active::AwardBarCell>& c) {
        return c && c->m_cAni && c->m_cAni->visible() && c->m_cAni->running();
    };
    switch (windowPhase_) {
    case 0:
        if (d) d->Close();
        ui::lua::LuaScript::sendLuaPack("dailyservice_activities");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // nComplete, not isloading(): a window shown once its atlas came keeps its wait flag until it is hidden.
        if (!d || !d->parent() || !d->nComplete || !d->m_cLivenessLabel || d->m_cLivenessLabel->text() != "35/100") return;
        const auto one = cell("1"), two = cell("2");
        if (!animating(one) || !two || animating(two)) return;
        // The still parts: the bar, its figures, cell 2 and cell 1's threshold.
        const auto rect = [&](int id, const starling::display::DisplayObject* o) {
            const auto r = o->getBounds(d->stage());
            std::cout << "check: liveness control " << id << " at " << static_cast<int>(r.x) << "," << static_cast<int>(r.y)
                      << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height) << "\n";
        };
        rect(activeDialog::kLivenessBar, d->m_cLivenessBar.get());
        rect(activeDialog::kLivenessLabel, d->m_cLivenessLabel.get());
        rect(2, two.get());
        rect(ui::active::AwardBarCell::kThreshold, one->getLabel(ui::active::AwardBarCell::kThreshold).get());
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("liveness (no picture written)");
        one->m_cAni->dispatchEventWith(starling::events::Event::TRIGGERED);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        if (animating(cell("1"))) return;
        if (!cell("1")) return fail("liveness (the cells went)");
        std::cout << "check: liveness claim 1 answered\n" << std::flush;
        d->onClose();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default:
        if (d || ui::control::showBGPanel) return;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The VIP window from its HUD button: the server's state at level 5, then a claim of the
// sample's claimable level 3, which the server answers with command 2.
void WorldCheck::vip() {
    using ui::vip::vipDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("vip (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = vipDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("vip (the window went)");
    switch (windowPhase_) {
    case 0: {
        const auto button = ui::control::getme()->getButton(159);
        if (!button) return fail("vip (no button)");
        button->callclick();
        if (!vipDialog::instance()) return fail("vip (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (d->m_nNowVipLevel != 5 || d->m_cBtnArr.size() != 12) return;
        while (d->m_nShowVipLevel > 3 && d->m_cLbtn->touchable()) d->m_cLbtn->onClick();
        if (d->m_nShowVipLevel != 3 || !d->m_cBtn->touchable()) return fail("vip (level 3 is not claimable)");
        d->m_cBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default:
        // Command 2 greys the button; the state asked again keeps level 3 on show.
        if (d->m_cBtn->touchable() || d->m_cBtnArr.size() != 12 || d->m_cBtnArr[2] != "2") return;
        if (d->m_nShowVipLevel != 3) return fail("vip (level 3 is not on show after the claim)");
        std::cout << "check: vip level " << d->m_nNowVipLevel << " claimed " << d->m_iGetVipLv << "\n" << std::flush;
        ui::control::getme()->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

bool WorldCheck::wanted(int step) const {
    if (!steps_.empty()) return steps_.count(step) != 0;
    // The payment needs a phone: the desktop sends no order.
    return step != Recharge || !starling::utils::SystemUtil::isWindows();
}

std::string WorldCheck::setSteps(const std::vector<std::string>& names) {
    std::set<int> steps;
    for (const std::string& name : names) {
        int step = LogIn;
        while (step < Done && name != nameOf(step)) ++step;
        if (step == Done) return name.empty() ? std::string("(an empty name)") : name;
        steps.insert(step);
    }
    steps_ = std::move(steps);
    return "";
}

namespace {

// How many orders the device data were told are finished.
size_t payFinished() {
    size_t n = 0;
    for (const auto& c : rt::ExtensionHost::instance().callsOf("com.vomira.deviceInfo", "dataStatitics"))
        n += !c.args.empty() && c.args.at(0).toString() == "payfinish";
    return n;
}

size_t storeFinished() {
    const auto& handler = anes::deviceInfo::native::DeviceInfoExtension::install()->purchaseHandler();
    return handler ? handler->finishedTransactions().size() : 0;
}

}  // namespace

void WorldCheck::recharge() {
    using ui::mall::ChongZhiDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("recharge (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = ChongZhiDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("recharge (the window went)");
    const auto& player = Game::mainPlayer();
    if (!player) return;
    switch (windowPhase_) {
    case 0: {
        const auto button = ui::control::getme()->getButton(158);
        if (!button) return fail("recharge (no button)");
        button->callclick();
        if (!ChongZhiDialog::instance()) return fail("recharge (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        // The server's offers, the cheapest first.
        if (!d->nComplete || d->m_cells.empty()) return;
        const auto price = d->m_cells.front()->getButton(ChongZhiDialog::kPriceBtn);
        if (!price || price->text() != "¥6") return fail("recharge (the first offer is not 6 yuan)");
        rechargeMoney_ = player->m_dwMoney();
        rechargeFinished_ = payFinished();
        rechargeTransactions_ = storeFinished();
        price->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        // Credited by the server's coin message, reported finished and no longer pending, the
        // window unlocked; on the store's way the transaction finished too.
        if (player->m_dwMoney() != rechargeMoney_ + 600 || payFinished() != rechargeFinished_ + 1 ||
            !ChongZhiDialog::orders.empty() || d->isNoTouch)
            return;
        if (starling::utils::SystemUtil::isIOS() && storeFinished() != rechargeTransactions_ + 1) return;
        std::cout << "check: recharge order " << ChongZhiDialog::currentOrderId << " credited 600\n" << std::flush;
        ui::control::getme()->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

void WorldCheck::mysteryShop() {
    using ui::active::YunWonderfulDailog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("mystery shop (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunWonderfulDailog::instance();
    if (windowPhase_ > 0 && !d) return fail("mystery shop (the window went)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
        if (!YunWonderfulDailog::instance()) return fail("mystery shop (not opened)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d->parent() || !d->m_cCurCell) return;
        const auto tab = d->m_cells.find("15");
        if (tab == d->m_cells.end() || !tab->second->m_cBtn) return fail("mystery shop (no tab of activity 15)");
        tab->second->m_cBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        // The server's goods, then the count-down's first turn.
        if (d->m_shopCells.size() < 2 || !d->m_shopCells[0]->parent() || d->getLabel(105)->text().empty()) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    case 3: {
        // Drawn for a few frames: the first good buyable; the two goods' names, prices and
        // buttons, the refresh button and the description pictured (not the count-down, which
        // moves, nor the item cells, which shine).
        if (now - windowAt_ < 300) return;
        const auto& btn = d->m_shopCells[0]->m_cBuyBtn;
        if (!btn || !btn->touchable()) return fail("mystery shop (good 1 is not buyable)");
        std::vector<std::pair<int, std::shared_ptr<component::K3Component>>> parts;
        for (size_t i = 0; i < 2; ++i) {
            const auto& c = d->m_shopCells[i];
            parts.insert(parts.end(), {{110, c->m_cNameLabel}, {113, c->m_cMoneyLabel}, {114, c->m_cBuyBtn}});
        }
        for (int id : {107, 108}) parts.emplace_back(id, d->getComponent(id));
        for (const auto& [id, part] : parts) {
            if (!part) return fail("mystery shop (no control " + std::to_string(id) + ")");
            const auto r = part->getBounds(d->stage());
            std::cout << "check: mystery shop control " << id << " at " << static_cast<int>(r.x) << ","
                      << static_cast<int>(r.y) << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height)
                      << "\n";
        }
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("mystery shop (no picture written)");
        btn->onClick();
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    default: {
        // Only the server's answer greys it.
        if (d->m_shopCells.empty() || d->m_shopCells[0]->m_cBuyBtn->touchable()) return;
        std::cout << "check: mystery shop good 1 taken\n" << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The battle hall as the server opens it, through the bridge: the hall asks for the
// registration state, which the server's battle source answers and label 12 shows.
void WorldCheck::battleHall() {
    using ui::sbk::kf_sbkdialog;
    // The sample battle source's state text before registering.
    static constexpr const char* kState = "未报名";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("battle hall (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = kf_sbkdialog::instance();
    if (windowPhase_ == 0) {
        ui::lua::LuaScript::script("opendialog`kuafubossWarDailog");
        if (!kf_sbkdialog::instance() || !ui::control::showBGPanel) return fail("battle hall (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    if (!d) return fail("battle hall (the window went)");
    const auto state = d->getLabel(kf_sbkdialog::kStateLabel);
    if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || !state || state->text().find(kState) == std::string::npos)
        return;
    // The picture three frames after the one the window came on.
    if (windowPhase_ < 4) {
        ++windowPhase_;
        return;
    }
    std::cout << "check: battle hall state " << state->text() << "\n" << std::flush;
    // Inside its frame: around it the stage behind shows, drawn or not yet drawn.
    if (!windowShot(*d, 12)) return fail("battle hall (no picture written)");
    d->onClose();
    windowPhase_ = 0;
    pass(next_++);
}

// The character panel as a player opens it: a tap on the main screen's button 14 through the
// window's mouse events shows it with the worn items in their boxes and the server's attributes
// in the list; a tap on its close button hides it and the cover goes.
void WorldCheck::characterPanel() {
    using ui::character::characterDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("character panel (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = characterDialog::instance();
    if (releasing()) return;
    switch (windowPhase_) {
    case 0: {
        const auto hud = ui::control::instance();
        const auto button = hud ? hud->getButton(14) : nullptr;
        if (!button || !button->stage()) return fail("character panel (no button 14 on the main screen)");
        tapAt(*button);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1:
    case 2:
    case 3:
    case 4: {
        if (!d || !d->nComplete || !d->stage() || !d->visible() || !ui::control::showBGPanel) return;
        // Every worn item drawn in its box, and the attribute list made from the server's values.
        for (const auto& item : characterDialog::m_cEquipArr->items()) {
            if (!item->location || !item->ItemBase) continue;
            const auto box = d->getPartitembox(item->location->btIndex);
            if (box && !box->hasItem()) return;
        }
        if (characterDialog::m_cProperHashmap->isEmpty()) return;
        // The picture three frames after the one the panel was ready on.
        if (windowPhase_++ < 4) return;
        std::cout << "check: character panel worn " << characterDialog::m_cEquipArr->items().size() << " fight "
                  << d->fightNumber << "\n" << std::flush;
        const bool mapShown = gamemap::getme()->visible();
        gamemap::getme()->setVisible(false);
        const bool written = windowShot(*d);
        gamemap::getme()->setVisible(mapShown);
        if (!written) return fail("character panel (no picture written)");
        // The skills tab.
        const auto skills = d->getButton(4);
        if (!skills || !skills->stage()) return fail("character panel (no skills tab)");
        tapAt(*skills);
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    }
    case 5:
    case 6:
    case 7:
    case 8: {
        // The role's skills listed, each with its learned level.
        const auto& panel = d ? d->getSkillPanel() : nullptr;
        const auto page = d ? d->getPanel(10) : nullptr;
        if (!panel || !page || !page->stage() || panel->m_skillCells.empty()) return;
        if (characterDialog::m_cMagicArr->isEmpty()) return fail("character panel (the server sent no skills)");
        if (windowPhase_++ < 8) return;
        std::cout << "check: character skills " << panel->m_skillCells.size() << " listed, "
                  << characterDialog::m_cMagicArr->size() << " learned\n" << std::flush;
        const bool mapShown = gamemap::getme()->visible();
        gamemap::getme()->setVisible(false);
        const bool written = windowShot(*d, 0, 0, "character skills");
        gamemap::getme()->setVisible(mapShown);
        if (!written) return fail("character panel (no skills picture written)");
        // The skill bar's short-cut page by its button.
        const auto set = d->getButton(147);
        if (!set || !set->stage()) return fail("character panel (no short-cut button)");
        tapAt(*set);
        windowPhase_ = 9;
        windowAt_ = now;
        return;
    }
    case 9:
    case 10:
    case 11: {
        // The wheel with the role's four short-cuts in their slots.
        const auto page = d ? d->getPanel(179) : nullptr;
        if (!page || !page->stage()) return;
        if (windowPhase_++ < 11) return;
        const bool mapShown = gamemap::getme()->visible();
        gamemap::getme()->setVisible(false);
        const bool written = windowShot(*d, 0, 0, "skill short-cuts");
        gamemap::getme()->setVisible(mapShown);
        if (!written) return fail("character panel (no short-cut picture written)");
        const auto close = d->getCloseBtn();
        if (!close || !close->stage()) return fail("character panel (no close button)");
        tapAt(*close);
        windowPhase_ = 12;
        windowAt_ = now;
        return;
    }
    default:
        if ((d && d->visible()) || ui::control::showBGPanel) return;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The wonderful-days window's wheel: its tab shows the prizes and the server's wins; a bet spins
// the pointer onto the server's sector, then the own win line is added and the list scrolls to it.
void WorldCheck::wheel() {
    using ui::active::YunWonderfulDailog;
    const int64_t now = rt::nowMs64();
    const auto d = YunWonderfulDailog::instance();
    const auto list = d ? d->getListBox(YunWonderfulDailog::TURN_LIST) : nullptr;
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("wheel (phase " + std::to_string(windowPhase_) + " timed out" +
                    (list ? ", " + std::to_string(list->comCount()) + " lines at " + std::to_string(list->getContents()->y()) : "") +
                    (d && d->m_turnPage->m_cTurntable && d->m_turnPage->m_cTurntable->isRuning() ? ", spinning" : "") +
                    ")");
    if (windowPhase_ > 0 && !d) return fail("wheel (the window went)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
        if (!YunWonderfulDailog::instance()) return fail("wheel (not opened)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto tab = d->m_cells.find("17");
        if (!d->parent() || tab == d->m_cells.end() || !tab->second->m_cBtn) return;
        tab->second->m_cBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        // The open answer drawn: the prizes and the server's wins.
        const auto& page = *d->m_turnPage;
        if (page.m_turnItems.empty() || page.m_turnItems[0]->m_nItemId == 0 || !list || list->comCount() == 0) return;
        wheelLines_ = list->comCount();
        d->getButton(YunWonderfulDailog::TURN_BET)->onClick();
        // The spin alone takes up to 130 turns of the stage timer.
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3:
        if (d->m_turnPage->m_cTurntable && d->m_turnPage->m_cTurntable->isRuning()) windowPhase_ = 4;
        return;
    default: {
        // Four more turns a frame, so that the spin's fixed number of turns stays within the
        // step's time on a slow build; where it stops does not change.
        const auto& wheel = d->m_turnPage->m_cTurntable;
        for (int i = 0; i < 4 && wheel->isRuning(); ++i) wheel->onEnterFrame();
        if (wheel->isRuning() || list->comCount() != wheelLines_ + 1) return;
        const int end = std::min(0, static_cast<int>(list->height() - list->comCount() * list->rowHeight()));
        if (static_cast<int>(list->getContents()->y()) != end) return;
        std::cout << "check: wheel own line " << list->comCount() << " after " << now - windowAt_ << " ms\n" << std::flush;
        // The pointer at rest on the drawn sector, inside its turned bounds (the prize cells
        // around it glint as time goes).
        if (!windowShot(*d->getComponent(YunWonderfulDailog::TURN_POINTER), 10)) return fail("wheel (no picture written)");
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The Enter key slides the chat window in; a line typed on the world tab and sent with the Enter
// key comes back from the server into the world list.
void WorldCheck::chat() {
    using ui::chatsystem::chatDialog;
    constexpr uint32_t kEnter = 13;
    constexpr const char* kLine = "世界你好";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return fail("chat (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto enter = [] {
        rt::KeyboardEvent e("keyUp", true, false, 0, kEnter);
        Kelb_Main::getme()->onKeyUp(e);
    };
    const auto d = chatDialog::instance();
    switch (windowPhase_) {
    case 0:
        enter();
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d || !d->visible() || !d->parent() || d->x() != 0) return;
        const auto tabs = d->getTab(4);
        const auto input = d->getEdit(30);
        if (!tabs || !input) return fail("chat (no tabs or input)");
        tabs->setSelectIndex(2, true);
        if (chatDialog::m_nNowType != 8) return fail("chat (the world tab is not selected)");
        input->setText(kLine);
        enter();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        const auto list = d ? d->getListBox(17) : nullptr;
        if (!list) return;
        bool echoed = false;
        for (const auto& c : list->getAllChild())
            if (auto line = std::dynamic_pointer_cast<ui::chatsystem::chatMessage>(c))
                echoed = echoed || (line->richText().find(kLine) != std::string::npos && line->parent());
        // Shown once the list has laid the line out in view; the picture three frames later.
        if (!echoed || list->refreshTime() != 0) return;
        if (windowPhase_ < 5) {
            ++windowPhase_;
            return;
        }
        if (!windowShot(*d, 4)) return;
        std::cout << "check: chat echo in list 17\n" << std::flush;
        d->setVisible(false);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The wonderful-days window's monster party: its tab's button closes the window and asks the
// server to take the player into the event (the sample server only records the call).
void WorldCheck::eventEntry() {
    using ui::active::YunWonderfulDailog;
    const int64_t now = rt::nowMs64();
    const auto d = YunWonderfulDailog::instance();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("event entry (phase " + std::to_string(windowPhase_) + " timed out)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`YunWonderfulDailog");
        if (!YunWonderfulDailog::instance()) return fail("event entry (not opened)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d) return fail("event entry (the window went)");
        const auto tab = d->m_cells.find("14");
        if (!d->parent() || tab == d->m_cells.end() || !tab->second->m_cBtn) return;
        tab->second->m_cBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        if (!d) return fail("event entry (the window went)");
        const auto button = d->getButton(102);
        if (!button || !button->stage() || !button->hasEventListener(starling::events::Event::TRIGGERED)) return;
        // The page with its count-down, then the tap.
        if (d->getLabel(YunWonderfulDailog::kTimeLabel)->text().empty()) return;
        if (!windowShot(*d->getPanel(35), 4)) return fail("event entry (no picture written)");
        button->onClick();
        if (YunWonderfulDailog::instance()) return fail("event entry (the window stayed open)");
        std::cout << "check: event entry window closed\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    default:
        return;
    }
}

// The battle hall's honour rank tab: the hall opened by the server's command, tab 17 selected;
// the cards show the sample server's rank and label 93 its honour and need.
void WorldCheck::honour() {
    using ui::sbk::kf_sbkdialog;
    // The sample battle source's rank, honour and the rank's need.
    static constexpr int kRank = 2;
    static constexpr const char* kHonour = "120/500";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("honour (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = kf_sbkdialog::instance();
    if (windowPhase_ == 0) {
        ui::lua::LuaScript::script("opendialog`kuafubossWarDailog");
        if (!kf_sbkdialog::instance() || !ui::control::showBGPanel) return fail("honour (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    if (!d) return fail("honour (the window went)");
    if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
    if (windowPhase_ == 1) {
        const auto tab = d->getTabButton(kf_sbkdialog::kTabRank);
        if (!tab) return fail("honour (no tab 17)");
        tab->onClick();
        windowPhase_ = 2;
        return;
    }
    const auto label = d->getLabel(kf_sbkdialog::kHonLabel);
    const auto card = d->getPanel(kf_sbkdialog::kCurCard);
    if (!label || !card || d->m_iCurLevel != kRank || !card->visible() || label->text() != kHonour) return;
    // The ladder lays its rows out a little after the page filled it: its first row on the stage.
    const auto ladder = d->getListBox(kf_sbkdialog::kLadder);
    const auto first = ladder ? ladder->getcom(0) : nullptr;
    if (!first || !first->stage()) return;
    // The picture three frames after the one the answer came on.
    if (windowPhase_ < 5) {
        ++windowPhase_;
        return;
    }
    std::cout << "check: honour rank " << d->m_iCurLevel << " honour " << label->text() << "\n" << std::flush;
    // The window's own height: the rank goods panel waits below it, clipped.
    if (!windowShot(*d, 12, 700)) return fail("honour (no picture written)");
    d->onClose();
    windowPhase_ = 0;
    pass(next_++);
}

// The battle hall's team battle tab: the hall opened by the server's command, tab 16 and the team
// button; the server's battle team 77 of the hero shows with the hero first, and team match
// brings the server's matching notice, which swaps buttons 70 and 72. The match is cancelled
// again before the hall closes.
void WorldCheck::teamBattle() {
    using ui::sbk::kf_sbkdialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("team battle (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = kf_sbkdialog::instance();
    if (windowPhase_ == 0) {
        ui::lua::LuaScript::script("opendialog`kuafubossWarDailog");
        if (!kf_sbkdialog::instance() || !ui::control::showBGPanel) return fail("team battle (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    if (!d) return fail("team battle (the window went)");
    if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
    // The tab's page, and with it buttons 70 and 72, is built when the tab is first selected.
    const auto match = d->getButton(kf_sbkdialog::kMatchBtn);
    const auto cancel = d->getButton(kf_sbkdialog::kCancelBtn);
    if (windowPhase_ > 2 && (!match || !cancel)) return fail("team battle (no buttons 70 and 72)");
    switch (windowPhase_) {
    case 1: {
        const auto tab = d->getTabButton(kf_sbkdialog::kTabBattle);
        if (!tab) return fail("team battle (no tab 16)");
        tab->onClick();
        windowPhase_ = 2;
        return;
    }
    case 2: {
        // The server names the hero's battle team in its feature with the tab's info.
        const auto& hero = Game::mainPlayer();
        if (!hero || hero->m_nMinGuildId < 1) return;
        const auto team = d->getButton(kf_sbkdialog::kTeamBtn);
        if (!team) return fail("team battle (no team button)");
        team->onClick();
        windowPhase_ = 3;
        return;
    }
    case 3:
    case 4:
    case 5:
    case 6: {
        if (d->m_iMemCount < 1 || !d->m_bIsAllReady || d->m_members.empty() || !d->isMaster()) return;
        // The picture three frames after the one the answer came on.
        if (windowPhase_ < 6) {
            ++windowPhase_;
            return;
        }
        std::string names;
        for (const auto& row : d->m_members)
            if (row && row->visible()) names += (names.empty() ? "" : "+") + row->getName();
        std::cout << "check: team battle members " << names << "\n" << std::flush;
        if (!windowShot(*d, 12)) return fail("team battle (no picture written)");
        match->onClick();
        windowPhase_ = 7;
        return;
    }
    case 7:
        if (!kf_sbkdialog::s_bTIsMatching || match->visible() || !cancel->visible()) return;
        std::cout << "check: team battle matching\n" << std::flush;
        cancel->onClick();
        windowPhase_ = 8;
        return;
    default:
        if (kf_sbkdialog::s_bTIsMatching) return;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The battle team's join requests: the hero, master of team 77, makes room by dismissing the
// offline member, opens the requests and agrees to the first applicant, who then shows in the
// team view.
void WorldCheck::battleTeam() {
    using ui::sbk::KfyzApplyListDialog;
    using ui::sbk::kf_sbkdialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("battle team (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = kf_sbkdialog::instance();
    if (windowPhase_ == 0) {
        ui::lua::LuaScript::script("opendialog`kuafubossWarDailog");
        if (!kf_sbkdialog::instance()) return fail("battle team (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    if (!d) return fail("battle team (the window went)");
    if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
    const auto rowNamed = [&](const std::string& name) -> std::shared_ptr<ui::sbk::KfyzTeamMember> {
        for (const auto& r : d->m_members)
            if (r && r->visible() && r->getName() == name) return r;
        return nullptr;
    };
    const auto requests = KfyzApplyListDialog::instance();
    switch (windowPhase_) {
    case 1: {
        const auto tab = d->getTabButton(kf_sbkdialog::kTabBattle);
        if (!tab) return fail("battle team (no tab 16)");
        tab->onClick();
        windowPhase_ = 2;
        return;
    }
    case 2: {
        const auto& hero = Game::mainPlayer();
        if (!hero || hero->m_nMinGuildId < 1) return;
        const auto team = d->getButton(kf_sbkdialog::kTeamBtn);
        if (!team) return fail("battle team (no team button)");
        team->onClick();
        windowPhase_ = 3;
        return;
    }
    case 3: {
        if (d->m_iMemCount < 1 || !d->isMaster()) return;
        // A full team takes no one: the offline member makes room.
        if (d->m_iMemCount >= kf_sbkdialog::MEMBER_MAX) {
            std::shared_ptr<ui::sbk::KfyzTeamMember> offline;
            for (const auto& r : d->m_members)
                if (r && r->visible() && r->m_cName && r->m_cName->textColor() == ui::sbk::KfyzTeamMember::COLOR_UNENABLE)
                    offline = r;
            if (!offline || !offline->m_cBtn || !offline->m_cBtn->visible())
                return fail("battle team (a full team without an offline member to dismiss)");
            battleMembers_ = d->m_iMemCount;
            offline->m_cBtn->onClick();
            windowPhase_ = 4;
            return;
        }
        battleMembers_ = d->m_iMemCount + 1;
        windowPhase_ = 5;
        return;
    }
    case 4:
        if (d->m_iMemCount >= battleMembers_) return;
        windowPhase_ = 5;
        return;
    case 5: {
        const auto apply = d->getButton(kf_sbkdialog::kApplyBtn);
        if (!apply || !apply->visible()) return fail("battle team (no join requests button)");
        apply->onClick();
        windowPhase_ = 6;
        return;
    }
    case 6:
    case 7:
    case 8:
    case 9: {
        if (!requests || !requests->stage() || requests->m_players.empty() || !requests->m_players[0]->visible()) return;
        // The picture three frames after the one the page came on.
        if (windowPhase_ < 9) {
            ++windowPhase_;
            return;
        }
        const auto rows = requests->getPanel(KfyzApplyListDialog::kRows);
        if (!rows) return fail("battle team (no rows panel 10)");
        if (!windowShot(*rows, 2)) return fail("battle team (no picture written)");
        battleApplicant_ = requests->m_players[0]->getName();
        requests->m_players[0]->m_cAgree->onClick();
        windowPhase_ = 10;
        return;
    }
    default:
        if (!rowNamed(battleApplicant_)) return;
        std::cout << "check: battle team member " << battleApplicant_ << "\n" << std::flush;
        if (requests) requests->onClose();
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The open-server window's wheel: tab 11, one draw typed and confirmed; the server's draw spins the
// pointer, and the own line follows at the list's end.
void WorldCheck::openServerWheel() {
    using ui::active::yunOpenserDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("open server wheel (phase " + std::to_string(windowPhase_) + " timed out)");
    auto d = yunOpenserDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("open server wheel (the window went)");
    const auto list = d ? d->getListBox(305) : nullptr;
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`ui_yunopenser");
        if (!yunOpenserDialog::instance()) return fail("open server wheel (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto tab = d->cellOf("11");
        if (!tab) return;
        tab->m_cBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        // The open answer drawn: the server's wins and draws left.
        const auto bet = d->getButton(302);
        if (!list || list->comCount() == 0 || !bet || !bet->touchable() || !d->m_turnPage) return;
        if (Game::mainPlayer()->m_dwMoney() < 1) return fail("open server wheel (no money)");
        openSerWheelLines_ = list->comCount();
        if (const auto input = d->getEdit(301)) input->setText("1");
        bet->onClick();
        if (!ui::alertdialogmanager::current()) return fail("open server wheel (no confirmation)");
        ui::alertdialogmanager::pressButton(1);
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3:
        if (d->m_turnPage->m_cTurntable && d->m_turnPage->m_cTurntable->isRuning()) windowPhase_ = 4;
        return;
    default: {
        // Four more turns a frame, as the other wheel's step does.
        const auto& wheel = d->m_turnPage->m_cTurntable;
        for (int i = 0; i < 4 && wheel->isRuning(); ++i) wheel->onEnterFrame();
        if (wheel->isRuning() || list->comCount() != openSerWheelLines_ + 1) return;
        std::cout << "check: open server wheel own line " << list->comCount() << "\n" << std::flush;
        // The pointer at rest on the drawn sector, inside its turned bounds.
        if (const auto pointer = d->getComponent(277); !pointer || !windowShot(*pointer, 4))
            return fail("open server wheel (no picture written)");
        d->onClose();
        if (yunOpenserDialog::instance()) return fail("open server wheel (the window stays)");
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

namespace {

// Opens the forging window as a player does, from the main screen's button, behind the cover.
bool openForging() {
    const auto hud = ui::control::instance();
    if (!hud) return false;
    rt::Event tap(starling::events::Event::TRIGGERED);
    hud->onForging(tap);
    return ui::forging::forgingDialog::instance() && ui::control::showBGPanel;
}

// The forging window's list cell that holds the item of that id text, or none.
std::shared_ptr<ui::item::itembox> forgingCell(const ui::forging::forgingDialog& d, const std::string& id2) {
    for (int i = 0; i < d.m_cList.count(); ++i)
        for (const auto& b : d.m_cList.boxes(i))
            if (b->hasItem() && b->getStitem()->getItemId2() == id2) return b;
    return nullptr;
}

}  // namespace

// The forging window as a player opens it, from the main screen: the bag view, the sample's
// level-0 ring picked through the item detail panel into the strengthening cell (the picture),
// then strengthened; the step passes on the server's reply 1.
void WorldCheck::forging() {
    using ui::forging::forgingDialog;
    // The sample world's ring (assets/creatures/world.txt, id 89501).
    static constexpr const char* kRing = "15d9d_0";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("forging (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = forgingDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("forging (the window went)");
    if (releasing()) return;
    const auto hud = ui::control::instance();
    if (!hud) return;
    switch (windowPhase_) {
    case 0: {
        // As a player finds it: the main screen's forging menu (the sword over the anvil), then
        // its forging button.
        const auto menu = hud->getButton(15);
        if (!menu || !menu->stage()) return fail("forging (no forging menu button on the main screen)");
        tapAt(*menu);
        windowPhase_ = -1;
        windowAt_ = now;
        return;
    }
    case -1: {
        const auto group = hud->getPanel(186);
        const auto button = hud->getButton(188);
        if (!group || !group->stage() || !shownToStage(group.get()) || !button) {
            if (now - windowAt_ > kWindowMs) return fail("forging (the forging menu did not open)");
            return;
        }
        if (!windowShot(*group, 0, 0, "forging menu")) return fail("forging (no menu picture written)");
        tapAt(*button);
        windowPhase_ = -2;
        windowAt_ = now;
        return;
    }
    case -2:
        if (!d || !ui::control::showBGPanel) {
            if (now - windowAt_ > kWindowMs) return fail("forging (the forging button showed no window)");
            return;
        }
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto bagView = d->getTabButton(forgingDialog::kBagBtn);
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || !bagView) return;
        bagView->onClick();
        const auto ring = forgingCell(*d, kRing);
        if (!ring) return fail("forging (the ring is not in the bag view)");
        ring->callclick();
        windowPhase_ = 2;
        return;
    }
    case 2:
        if (!d->m_cEquipItembox->hasItem() || d->m_cEquipItembox->getStitem()->getItemId2() != kRing) return;
        // The picture three frames after the ring came into the cell.
        if (const auto panel = ui::item::itemshowpanel::instance(); panel && panel->visible()) return;
        windowPhase_ = 3;
        return;
    case 3:
    case 4:
        ++windowPhase_;
        return;
    case 5: {
        // Within its frame: the list's sheet reaches far below the window.
        if (!windowShot(*d, 12, 700)) return fail("forging (no picture written)");
        rt::Event tap(starling::events::Event::TRIGGERED);
        d->onIntensify(tap);
        if (d->m_dwI64ID.empty()) return fail("forging (the press was refused)");
        windowPhase_ = 6;
        return;
    }
    default:
        // Reply 1 plays the result animation.
        if (!d->m_cAnimat || !d->m_cAnimat->running()) return;
        std::cout << "check: forging reply 1 after " << now - windowAt_ << " ms\n" << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The chat step's line is the newest row of the main screen's strip; "@clearchat" typed in the
// chat empties the window, its store and the strip, and is never sent.
void WorldCheck::chatStrip() {
    using ui::chatsystem::chatDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("chat strip (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    const auto strip = hud ? hud->m_cChatListbox : nullptr;
    if (!strip) return fail("chat strip (no strip)");
    const auto d = chatDialog::instance();
    if (!d) return fail("chat strip (no chat window)");
    const auto enter = [] {
        rt::KeyboardEvent e("keyUp", true, false, 0, 13);
        Kelb_Main::getme()->onKeyUp(e);
    };
    switch (windowPhase_) {
    case 0: {
        const auto last = strip->comCount() > 0
                              ? std::dynamic_pointer_cast<ui::chatsystem::chatControlPanel>(strip->getcom(strip->comCount() - 1))
                              : nullptr;
        if (!last || last->word().find("世界你好") == std::string::npos)
            return fail("chat strip (the chat step's line is not the newest row)");
        std::cout << "check: chat strip newest row is the echo\n" << std::flush;
        if (!d->visible()) enter();
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!d->visible() || !d->parent()) return;
        const auto input = d->getEdit(30);
        if (!input) return fail("chat strip (no input)");
        input->setText("@clearchat");
        enter();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default:
        if (strip->comCount() != 0 || !chatDialog::slot(0).empty() || !d->getListBox(10) ||
            d->getListBox(10)->comCount() != 0)
            return;
        std::cout << "check: chat strip cleared\n" << std::flush;
        d->setVisible(false);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The consignment market: the main screen's button opens it on the first page of the sample's
// offers; the cheapest of them is bought after the question, and the step passes when the item
// is in the bag.
void WorldCheck::market() {
    using ui::consignSales::ConsignSalesDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return fail("market (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = ConsignSalesDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("market (the window went)");
    switch (windowPhase_) {
    case 0: {
        rt::Event e(std::string("triggered"));
        ui::control::getme()->onConsign(e);
        if (!ConsignSalesDialog::instance()) return fail("market (not opened)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || d->m_buyCells.empty() ||
            !d->m_buyCells[0]->isVisible())
            return;
        std::shared_ptr<ui::consignSales::ConsignSalesBuyCell> cheapest;
        int64_t least = INT64_MAX;
        for (const auto& c : d->m_buyCells) {
            if (!c->isVisible()) continue;
            const double price = rt::parseInt(c->m_cPriceLabel->text(), 10);
            if (!std::isnan(price) && price < least) {
                least = static_cast<int64_t>(price);
                cheapest = c;
            }
        }
        const auto& item = cheapest ? cheapest->m_cItem->m_cItem() : nullptr;
        if (!item || item->dwBaseID == 0) return fail("market (no offer with an item)");
        marketBase_ = static_cast<int>(item->dwBaseID);
        marketHeld_ = ui::bag::getItemCount(marketBase_);
        d->onBuyCell(*cheapest);
        std::cout << "check: market buys offer " << cheapest->m_iDwIndex << " for " << least << "\n" << std::flush;
        windowPhase_ = 2;
        return;
    }
    case 2:
    case 3:
    case 4:
        // The picture three frames after the selection, once the window and its cells are drawn.
        ++windowPhase_;
        return;
    case 5: {
        if (!windowShot(*d, 12)) return fail("market (no picture written)");
        d->getButton(ConsignSalesDialog::kBuyBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        if (!ui::alertdialogmanager::current()) return fail("market (no question)");
        ui::alertdialogmanager::pressButton(1);
        windowPhase_ = 6;
        windowAt_ = now;
        return;
    }
    default:
        if (ui::bag::getItemCount(marketBase_) <= marketHeld_) return;
        std::cout << "check: market item " << marketBase_ << " in the bag\n" << std::flush;
        ui::control::getme()->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The opening celebration's first claimable reward claimed (act 2, page 31): the sample server's
// third reward of act 2 (203), stamped by the server's answer.
void WorldCheck::celebration() {
    using ui::active::YunCelebrationDialog;
    eventRowStep<YunCelebrationDialog>(
        "2",
        +[](const YunCelebrationDialog& d) -> std::shared_ptr<component::K3Button> {
            const auto rows = d.m_generalArrayCells.find("2");
            if (rows == d.m_generalArrayCells.end() || rows->second.size() < 3) return nullptr;
            return rows->second[2]->m_cBtn;
        },
        31, "stamped");
}

// The boss treasure: the server's reply 35 on its cue lights the main screen's treasure tip icon,
// and a tap on its button opens the window; a dig is answered by the server's find, shown in the
// find window.
void WorldCheck::bossTreasure() {
    using ui::bossTreasure::BossTGotDialog;
    using ui::bossTreasure::BossTreasureDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("boss treasure (phase " + std::to_string(windowPhase_) + " timed out)");
    if (releasing()) return;
    const auto hud = ui::control::instance();
    if (!hud) return fail("boss treasure (no main screen)");
    switch (windowPhase_) {
    case 0:
        if (const auto open = BossTreasureDialog::instance()) open->Close();
        ui::lua::LuaScript::sendLuaPack("bossservice_treasure");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto icon = hud->getPanel(377);
        if (!icon || !icon->visible() || !icon->stage()) return;
        const auto button = hud->getButton(354);
        if (!button || button->parent() != icon.get()) return fail("boss treasure (no treasure button in the tip icon)");
        tapAt(*button);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        // The window comes with the tap's release.
        const auto d = BossTreasureDialog::instance();
        if (!d) return;
        if (!d->parent() || !d->nComplete || ui::bossChallenge::BossStandAtlas::loading() || d->m_items.empty()) return;
        d->getButton(4)->onClick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        const auto got = BossTGotDialog::instance();
        if (!got || !got->nComplete || !got->parent() || !got->m_cItem) return;
        if (BossTreasureDialog::instance()) return fail("boss treasure (the find left the window open)");
        // The picture on a later frame, once the find has been drawn.
        windowPhase_ = 4;
        return;
    }
    default: {
        const auto got = BossTGotDialog::instance();
        if (!got || !got->m_cItem) return fail("boss treasure (the find went)");
        std::cout << "check: boss treasure found " << got->m_cItem->m_nItemId << "\n" << std::flush;
        // The picture over the still parts: the item, its text and the boss's name.
        if (!eventPageShot(*got, {3, 4, 7})) return;
        got->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The revelry (activity 11, page 44): the first claimable tier claimed with a tap on its cover;
// the step passes once the server's answer hid the cover and its blink stopped.
void WorldCheck::revelry() {
    using ui::active::YunFestivalDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("revelry (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunFestivalDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("revelry (the window went)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`YunFestivalDialog");
        if (!YunFestivalDialog::instance()) return fail("revelry (not opened)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto cell = d->m_cells.find("11");
        if (!d->parent() || cell == d->m_cells.end()) return;
        cell->second->m_cBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto& cells = d->m_revelryPage->m_revelryCells;
        if (cells.empty() || cells.back()->getScore() == 0) return;
        revelryTier_ = 0;
        for (const auto& c : cells)
            if (c->m_cCoverPanel && c->m_cCoverPanel->visible()) {
                revelryTier_ = c->getIndex();
                c->m_cCoverPanel->callclick();
                break;
            }
        if (revelryTier_ == 0) return fail("revelry (no claimable tier)");
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        const auto& cell = d->m_revelryPage->m_revelryCells.at(size_t(revelryTier_ - 1));
        if (cell->m_cCoverPanel->visible() || cell->blinking()) return;
        std::cout << "check: revelry tier " << revelryTier_ << " claimed\n" << std::flush;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    default:
        if (!d->nComplete || now - windowAt_ < 300) return;
        if (!eventPageShot(*d, {153, 157, 159, 154})) return;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The hundred-server window's charge gift (activity 1, page 190): tier 1 claimed; the step passes
// once the server's answer greyed its button.
void WorldCheck::hundredServers() {
    using ui::active::YunHundredSerDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("hundred servers (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunHundredSerDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("hundred servers (the window went)");
    const auto btn = d ? d->getButton(YunHundredSerDialog::CHARGE_TBL[0].btn) : nullptr;
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`YunHundredSerDialog");
        if (!YunHundredSerDialog::instance()) return fail("hundred servers (not opened)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto cell = d->m_cells.find("1");
        if (!d->parent() || cell == d->m_cells.end()) return;
        cell->second->m_cBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        // The tiers drawn from the server's answer, tier 1 selected and claimable.
        if (!btn || !d->m_cCurChargeTab || btn->getExtendData().isNullish()) return;
        if (btn->getExtendData().toInt() != YunHundredSerDialog::CHARGE_STATE_CAN)
            return fail("hundred servers (tier 1 is not claimable)");
        btn->onClick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    case 3:
        if (btn->getExtendData().toInt() != YunHundredSerDialog::CHARGE_STATE_GOT) return;
        std::cout << "check: hundred servers tier 1 claimed\n" << std::flush;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    default:
        if (!d->nComplete || now - windowAt_ < 300) return;
        if (!eventPageShot(*d, {204, 205, YunHundredSerDialog::CHARGE_BAR, YunHundredSerDialog::CHARGE_TBL[0].btn})) return;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The activity arena: staged by the test server, its contest panel with the server's time, and
// the contest's back button out of it, back to town with every side panel gone.
void WorldCheck::activityMap() {
    using ui::active::active_duobaoinfo;
    using ui::active::active_jianianhuainfo;
    using ui::active::active_zhengfenginfo;
    using ui::active::ActRankInfoDialog;
    static constexpr int kArenaMap = 103;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("activity map (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto map = gamemap::getme();
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("activitymap_enter");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto p = active_zhengfenginfo::instance();
        if (map->m_nMapID != kArenaMap || gamemap::boIsChangeMap || !p || !p->nComplete || !p->visible() || !shownToStage(p.get()))
            return;
        // The server's first time, counted down by the panel.
        if (p->timerem == 60 || p->getLabel(7)->text().empty()) return;
        const auto back = p->getButton(4);
        std::cout << "check: activity map contest " << p->getLabel(7)->text() << "\n" << std::flush;
        // The other side panels and the rank window stand in the same place, in an order of
        // arrival: the picture shows the contest panel alone.
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{active_duobaoinfo::instance(), active_jianianhuainfo::instance(),
                                                                               ActRankInfoDialog::instance()})
            if (d) d->setVisible(false);
        if (!windowShot(*back)) return fail("activity map (no picture written)");
        back->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        if (map->m_nMapID == kArenaMap || gamemap::boIsChangeMap) return;
        if (active_zhengfenginfo::instance() || active_duobaoinfo::instance() || active_jianianhuainfo::instance() ||
            ActRankInfoDialog::instance())
            return;
        std::cout << "check: activity map back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The merged-server window's time-limited purchase (act 5, page 73): goods 1 bought, its button
// spent by the server's answer.
void WorldCheck::mergedServers() {
    using ui::active::YunMergeSerDialog;
    eventRowStep<YunMergeSerDialog>(
        "5", +[](const YunMergeSerDialog& d) { return d.getButton(47); }, 73, "bought");
}

// The exchange's row 1 exchanged (activity 5, page 34).
void WorldCheck::festival() {
    using ui::active::YunFestivalDialog;
    eventRowStep<YunFestivalDialog>(
        "5",
        +[](const YunFestivalDialog& d) { return d.m_exchangeCells.empty() ? nullptr : d.m_exchangeCells[0]->m_cGetBtn; },
        34, "exchanged");
}

// The lucky box (activity 16, page 47): the first buy button once the server's records are there;
// the step passes on the own line of the server's result, the list at its end.
void WorldCheck::luckyBox() {
    using ui::active::YunFestivalDialog;
    constexpr int64_t kShotMs = 300;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("lucky box (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunFestivalDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("lucky box (the window went)");
    const auto list = d ? d->getListBox(YunFestivalDialog::LUCKY_LIST) : nullptr;
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`YunFestivalDialog");
        if (!YunFestivalDialog::instance()) return fail("lucky box (not opened)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto cell = d->m_cells.find("16");
        if (!d->parent() || cell == d->m_cells.end()) return;
        cell->second->m_cBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto btn = d->getButton(YunFestivalDialog::LUCKY_BTN1);
        if (!list || list->comCount() == 0 || !btn || btn->getExtendData().isNullish()) return;
        if (!btn->touchable()) return fail("lucky box (the first button is not usable)");
        luckyLines_ = list->comCount();
        btn->onClick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        if (list->comCount() != luckyLines_ + 1) return;
        const int end = std::min(0, static_cast<int>(list->height() - list->comCount() * list->rowHeight()));
        if (static_cast<int>(list->getContents()->y()) != end) return;
        std::cout << "check: lucky box own line " << list->comCount() << "\n" << std::flush;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    default:
        // A few frames for the new line to be drawn; the box's item cell is left out (its
        // quality mark glints as time goes).
        if (now - windowAt_ < kShotMs) return;
        if (!eventPageShot(*d, {200, YunFestivalDialog::LUCKY_BTN1, YunFestivalDialog::LUCKY_BTN2,
                                YunFestivalDialog::LUCKY_PRICE1, YunFestivalDialog::LUCKY_PRICE2,
                                YunFestivalDialog::LUCKY_STATUS}))
            return;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The quest tracker: the server's quests (sent on the tracker's dev call) show as the main and
// the branch row; button 157 slides the tracker out and back.
void WorldCheck::questTracker() {
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("quest tracker (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    const auto tracker = hud ? hud->m_cQuestPanel : nullptr;
    const auto panel = hud ? hud->getPanel(70) : nullptr;
    const auto tab = hud ? hud->getTab(71) : nullptr;
    const auto button = hud ? hud->getButton(157) : nullptr;
    if (!tracker || !panel || !tab || !button) return fail("quest tracker (no panel 70, tab 71 or button 157)");
    const auto kinds = [&] {
        std::string out;
        for (const auto& vo : tracker->taskShowLst) out += (out.empty() ? "" : ",") + std::to_string(vo->_type);
        return out;
    };
    const auto tap = [&] { button->dispatchEventWith(starling::events::Event::TRIGGERED, true); };
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("questtracker_login");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        // The rows laid out and on the display (the list lays them out a moment after a change).
        const auto list = tracker->list();
        if (kinds() != "0,4" || list->comCount() != 2 || list->refreshTime() != 0) return;
        for (const auto& row : list->getAllChild())
            if (!row->stage()) return;
        std::cout << "check: quest tracker rows " << kinds() << "\n" << std::flush;
        windowPhase_ = 2;
        return;
    }
    case 2:
    case 3:
    case 4:
        // The picture three frames after the rows, once their texts are drawn.
        ++windowPhase_;
        return;
    case 5: {
        // The selection frame blinks at a pace of its own: the picture leaves it out.
        const auto frame = tracker->selectMcpanel;
        const bool shown = frame && frame->visible();
        if (frame) frame->setVisible(false);
        // The panel's rounded edge lets the map show through where it may or may not be drawn yet.
        const bool written = windowShot(*panel, 4);
        if (frame) frame->setVisible(shown);
        if (!written) return fail("quest tracker (no picture written)");
        tap();
        if (tab->visible()) return fail("quest tracker (tab 71 stays)");
        windowPhase_ = 6;
        windowAt_ = now;
        return;
    }
    case 6:
        if (panel->x() > -panel->width()) return;
        tap();
        windowPhase_ = 7;
        windowAt_ = now;
        return;
    default:
        if (panel->x() < 0 || !tab->visible()) return;
        std::cout << "check: quest tracker slid out and back\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// A trade with the passer-by, who asks on the trade service's dev call: the question accepted,
// the first bag item offered, lock and confirm; the server's completion closes the window and
// takes the item out of the bag.
void WorldCheck::trade() {
    using ui::business::businessDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return fail("trade (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return fail("trade (no main screen)");
    const auto w = businessDialog::instance();
    const auto inBag = [](uint64_t id) {
        for (const auto& item : ui::bag::m_cAllItemMap->items())
            if (item->itemIdKey() == id) return true;
        return false;
    };
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("tradeservice_ask");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!hud->m_boShowDeal) return;
        const auto icon = hud->getButton(389);
        if (!icon) return fail("trade (no trade icon 389)");
        icon->onClick();
        if (!ui::alertdialogmanager::current()) return fail("trade (no question)");
        ui::alertdialogmanager::pressButton(1);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        if (!w || !w->isVisible() || !w->stage() || !w->nComplete) return;
        const auto& cells = w->bagCells();
        if (cells.empty() || !cells[0]->hasItem()) return fail("trade (no item in the trade's bag grid)");
        tradeItem_ = cells[0]->m_cItem()->itemIdKey();
        cells[0]->callclick();
        std::cout << "check: trade offers " << tradeItem_ << "\n" << std::flush;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3:
        if (!w) return fail("trade (the window went)");
        if (!w->m_bReceived || !w->m_cMyItem[0]->hasItem() || !w->m_cOherItem[0]->hasItem()) return;
        windowPhase_ = 4;
        return;
    case 4:
    case 5:
    case 6:
        // The picture three frames after both offers, once the cells are drawn.
        if (!w) return fail("trade (the window went)");
        ++windowPhase_;
        return;
    case 7: {
        if (!w) return fail("trade (the window went)");
        if (!coveredShot(*w, *w->m_cCoverCanvas, 12)) return fail("trade (no picture written)");
        w->__onLock();
        windowPhase_ = 8;
        windowAt_ = now;
        return;
    }
    case 8:
        if (!w) return fail("trade (the window went)");
        if (!w->m_cMyLock->visible() || !w->m_cOtherLock->visible()) return;
        w->__onArgee();
        windowPhase_ = 9;
        windowAt_ = now;
        return;
    default:
        if (w || inBag(tradeItem_)) return;
        std::cout << "check: trade item " << tradeItem_ << " gone\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The forging window's soul infusion: tab 2 from the main screen's button, the sample's soul
// blade (soul 0 of 12) picked from the bag view (the picture), then infused; the step passes on
// reply 4 and the soul amount asked after it.
void WorldCheck::soul() {
    using ui::forging::forgingDialog;
    // The sample world's soul blade (assets/creatures/world.txt, id 92001).
    static constexpr const char* kBlade = "16761_0";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("soul (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = forgingDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("soul (the window went)");
    switch (windowPhase_) {
    case 0:
        if (!openForging()) return fail("soul (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto bagView = d->getTabButton(forgingDialog::kBagBtn);
        const auto tab = d->getTab(forgingDialog::kTab);
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || !bagView || !tab) return;
        tab->setSelectIndex(2);
        bagView->onClick();
        const auto blade = forgingCell(*d, kBlade);
        if (!blade) return fail("soul (the blade is not in the bag view)");
        blade->callclick();
        windowPhase_ = 2;
        return;
    }
    case 2:
        if (!d->m_czhuLItembox->hasItem() || d->m_czhuLItembox->getStitem()->getItemId2() != kBlade) return;
        // The soul amount the tab asked for.
        if (d->m_nSoleNum == 0) return;
        if (const auto panel = ui::item::itemshowpanel::instance(); panel && panel->visible()) return;
        windowPhase_ = 3;
        return;
    case 3:
    case 4:
        ++windowPhase_;
        return;
    case 5: {
        if (!windowShot(*d, 12, 700)) return fail("soul (no picture written)");
        soulBefore_ = d->m_nSoleNum;
        rt::Event tap(starling::events::Event::TRIGGERED);
        d->onSoul(tap);
        if (d->m_dwI64ID.empty()) return fail("soul (the press was refused)");
        windowPhase_ = 6;
        return;
    }
    case 6:
        // Reply 4 plays the infusion's animation; the soul amount follows.
        if (!d->m_cAnimat || !d->m_cAnimat->running()) return;
        windowPhase_ = 7;
        return;
    default:
        if (d->m_nSoleNum == soulBefore_) return;
        std::cout << "check: soul reply 4 then amount " << d->m_nSoleNum << " after " << now - windowAt_ << " ms\n"
                  << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The hero's death and revival: the revive service's dev call has the server kill the hero;
// the revive window's picture while its count still shows the server's seconds, then the town
// button; the step passes when the server's command 2 has taken the window away and the hero,
// alive again, stands.
void WorldCheck::revive() {
    using ui::reviveDialog;
    // The test server's seconds until the automatic revive (devserver/ReviveService.h).
    constexpr int kSeconds = 10;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("revive (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto w = reviveDialog::instance();
    const auto& player = Game::_mainPlayer();
    if (!player) return fail("revive (no hero)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("reviveservice_kill");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!w || !w->nComplete || !w->visible() || !w->stage() || !player->isDead()) return;
        windowPhase_ = 2;
        return;
    case 2:
    case 3:
        // The picture two frames later, once the message is drawn.
        if (!w) return fail("revive (the window went)");
        ++windowPhase_;
        return;
    case 4: {
        if (!w) return fail("revive (the window went)");
        if (w->m_nCount != kSeconds) return fail("revive (the count dropped to " + std::to_string(w->m_nCount) + ")");
        if (!w->m_cCoverCanvas) return fail("revive (no cover)");
        if (!coveredShot(*w, *w->m_cCoverCanvas, 12)) return fail("revive (no picture written)");
        w->getButton(6)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    }
    default:
        if ((w && w->visible()) || player->isDead() || player->nState() != creatures::enumCreature::STATE_STAND) return;
        std::cout << "check: revive hero stands at " << player->m_nMapX << "," << player->m_nMapY << " after "
                  << now - windowAt_ << " ms\n"
                  << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// Experience refining: the daily service's dev call has the server open the window; the
// server's first offer is bought, and the step passes when the next offer has come.
void WorldCheck::refining() {
    using ui::active::yunexplvlDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("refining (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = yunexplvlDialog::instance();
    const auto grade = [&] {
        const auto l = d && d->nComplete ? d->getLabel(yunexplvlDialog::kGradeLabel) : nullptr;
        return l ? l->text() : std::string();
    };
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("dailyservice_refining");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d || !d->visible() || !d->stage() || grade().empty()) return;
        std::cout << "check: refining offer grade " << grade() << "\n" << std::flush;
        refiningGrade_ = grade();
        d->getButton(yunexplvlDialog::kRefineBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    default:
        if (!d) return fail("refining (the window went)");
        if (grade() == refiningGrade_) return;
        std::cout << "check: refining next grade " << grade() << "\n" << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The full-package gift: the daily service's dev call pushes the script that shows the window;
// its picture, then its action button (on the desktop the download page), then the server's
// reply 51 hides it.
void WorldCheck::downloadGift() {
    using ui::active::downloadfullpackage;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("download gift (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = downloadfullpackage::instance();
    if (windowPhase_ > 1 && !d) return fail("download gift (the window went)");
    switch (windowPhase_) {
    case 0:
        rt::clearNavigationRecords();
        ui::lua::LuaScript::sendLuaPack("dailyservice_downloadgift");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d || !d->visible() || !d->stage() || !d->getButton(downloadfullpackage::kActionBtn) || !shownToStage(d.get()))
            return;
        windowPhase_ = 2;
        return;
    case 2:
    case 3:
    case 4:
        // The picture three frames later, once the cells and the caption are drawn.
        ++windowPhase_;
        return;
    case 5:
        if (!windowShot(*d, 4)) return fail("download gift (no picture written)");
        d->getButton(downloadfullpackage::kActionBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        if (d->statBut == 0) {
            const auto opened = rt::navigationRecords();
            if (opened.empty()) return fail("download gift (the download page was not opened)");
            std::cout << "check: download gift opens " << opened.back().url << "\n" << std::flush;
        } else {
            std::cout << "check: download gift claimed\n" << std::flush;
        }
        ui::lua::LuaScript::sendLuaPack("dailyservice_hidegift");
        windowPhase_ = 6;
        windowAt_ = now;
        return;
    default:
        if (d->visible()) return;
        std::cout << "check: download gift hidden\n" << std::flush;
        d->Close();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The guild window: the guild service's dev call puts the hero, who starts without a guild, into
// the sample guild 7 as its master (a feature change); the window, opened as the guild button
// opens it, shows the server's name and level of the guild (the picture); one unit of gold typed
// and donated, which the server records ("guild HangHuiJuanXIan(10000)").
void WorldCheck::guildWindow() {
    using ui::guild::guildDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("guild window (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto& player = Game::_mainPlayer();
    if (!player) return fail("guild window (no hero)");
    const auto d = guildDialog::instance();
    if (windowPhase_ > 1 && !d) return fail("guild window (the window went)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("guildservice_join", "7,3");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (player->m_nGuildID != static_cast<int>(kSampleGuild) || player->m_nGuildMaster != 3) return;
        ui::control::getme()->setBGpanelVisible(true, 1);
        guildDialog::getme()->setVisible(true);
        windowPhase_ = 2;
        return;
    case 2: {
        if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
        const auto name = d->getLabel(149);
        const auto level = d->getLabel(52);
        const auto funds = d->getLabel(297);
        if (!name || !level || !funds || name->text().empty() || level->text() == "0" || funds->text().ends_with("/0"))
            return;
        std::cout << "check: guild window " << name->text() << " level " << level->text() << " funds "
                  << funds->text() << "\n"
                  << std::flush;
        windowPhase_ = 3;
        return;
    }
    case 3:
    case 4:
        // The picture two frames later, once the texts are drawn.
        ++windowPhase_;
        return;
    default: {
        if (!windowShot(*d, 12)) return fail("guild window (no picture written)");
        const auto gold = d->getEdit(154);
        const auto donate = d->getButton(155);
        if (!gold || !donate) return fail("guild window (no gold input or donate button)");
        gold->setText("1");
        donate->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        std::cout << "check: guild window donated 1\n" << std::flush;
        ui::control::getme()->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The guild window's members tab: the server's twelve members of the sample guild, the menu of
// the first member other than the hero (the picture, a master's menu), whose friend button
// the server records ("friend request <name>").
void WorldCheck::guildMembers() {
    using ui::guild::guildDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("guild members (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = guildDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("guild members (the window went)");
    switch (windowPhase_) {
    case 0:
        ui::control::getme()->setBGpanelVisible(true, 1);
        guildDialog::getme()->setVisible(true);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
        const auto members = d->getTabButton(3);
        if (!members) return fail("guild members (no members tab)");
        members->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        windowPhase_ = 2;
        return;
    }
    case 2: {
        const auto rows = d->cells(guildDialog::TYPE_MEMBER);
        if (!rows || rows->empty() || !(*rows)[0]->visible()) return;
        const std::string hero = Game::_mainPlayer() ? Game::_mainPlayer()->m_szName() : "";
        for (const auto& row : *rows) {
            const auto member = std::dynamic_pointer_cast<ui::guild::guildMembercell>(row);
            if (!member || member->mbName.empty() || member->mbName == hero) continue;
            member->dispatchEventWith(starling::events::Event::TRIGGERED, true);
            break;
        }
        if (d->cur_guildMembername.empty()) return fail("guild members (no other member shown)");
        std::cout << "check: guild members " << d->pageInfo(guildDialog::TYPE_MEMBER)->max << " pages, menu for "
                  << d->cur_guildMembername << "\n"
                  << std::flush;
        windowPhase_ = 3;
        return;
    }
    case 3:
    case 4:
        ++windowPhase_;
        return;
    default: {
        if (!windowShot(*d, 12)) return fail("guild members (no picture written)");
        const auto add = d->getButton(193);
        if (!add || !add->visible()) return fail("guild members (no friend button in the menu)");
        add->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        std::cout << "check: guild members friend " << d->cur_guildMembername << "\n" << std::flush;
        ui::control::getme()->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The guild list of a player without a guild: the guild service's dev call takes the hero out of
// its guild (a feature change); the list, opened as the guild button opens it, shows page 1 of
// the server's thirteen guilds with the one applied to marked (the picture), and its next button
// asks for page 2, which the second list answer shows.
void WorldCheck::guildList() {
    using ui::guild::guild2Dialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("guild list (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto& player = Game::_mainPlayer();
    if (!player) return fail("guild list (no hero)");
    const auto d = guild2Dialog::instance();
    if (windowPhase_ > 1 && !d) return fail("guild list (the window went)");
    const auto applied = [&] {
        std::string names;
        for (const auto& row : d->m_cells)
            if (!row->isEmpty() && !row->isshenqing) names += (names.empty() ? "" : ",") + row->cur_name;
        return names;
    };
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("guildservice_join", "0,0");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (player->m_nGuildID != 0) return;
        ui::control::getme()->setBGpanelVisible(true, 1);
        guild2Dialog::getme()->setVisible(true);
        windowPhase_ = 2;
        return;
    case 2:
        // The first list answer and the applications.
        if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
        if (d->isWaiting || !d->m_joinList || d->m_cells.empty() || d->m_cells[0]->isEmpty()) return;
        std::cout << "check: guild list page " << d->m_curPage << " of " << d->m_maxPage << " applied " << applied()
                  << "\n"
                  << std::flush;
        windowPhase_ = 3;
        return;
    case 3:
    case 4:
        ++windowPhase_;
        return;
    case 5: {
        if (!windowShot(*d, 12)) return fail("guild list (no picture written)");
        const auto next = d->getButton(50);
        if (!next || !next->touchable()) return fail("guild list (no next page)");
        next->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        windowPhase_ = 6;
        return;
    }
    default:
        // The second list answer.
        if (d->isWaiting || d->m_curPage != 2) return;
        std::cout << "check: guild list page 2 first " << d->m_cells[0]->cur_name << "\n" << std::flush;
        ui::control::getme()->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The guild window's storage tab: the server's listing of seven, a take of the first item and
// the refreshed grids after its answer.
void WorldCheck::guildStorage() {
    using ui::guild::guildDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("guild storage (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto& player = Game::_mainPlayer();
    if (!player) return fail("guild storage (no hero)");
    const auto d = guildDialog::instance();
    if (windowPhase_ > 1 && !d) return fail("guild storage (the window went)");
    // The item cells of a grid.
    const auto cellsOf = [&](int sheetId) {
        std::vector<std::shared_ptr<ui::item::itembox>> out;
        const auto sheet = d ? d->getTouchSheet(sheetId) : nullptr;
        for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(sheet->getContentChild(i)); c && c->hasItem())
                out.push_back(c);
        return out;
    };
    switch (windowPhase_) {
    case 0:
        // After the guild list the hero has no guild: the sample guild again.
        ui::lua::LuaScript::sendLuaPack("guildservice_join", "7,3");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (player->m_nGuildID != static_cast<int>(kSampleGuild) || player->m_nGuildMaster != 3) return;
        ui::control::getme()->setBGpanelVisible(true, 1);
        guildDialog::getme()->setVisible(true);
        windowPhase_ = 2;
        return;
    case 2: {
        if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
        const auto storage = d->getTabButton(5);
        if (!storage) return fail("guild storage (no storage tab)");
        // The sample role's job and points vary: every stored item listed.
        d->ismyJob = false;
        d->isCanBuy = false;
        storage->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        windowPhase_ = 3;
        return;
    }
    case 3: {
        const auto stored = cellsOf(137);
        if (stored.empty()) return;
        storageListed_ = static_cast<int>(stored.size());
        std::cout << "check: guild storage listed " << storageListed_ << " donatable " << cellsOf(136).size() << "\n"
                  << std::flush;
        windowPhase_ = 4;
        return;
    }
    case 4:
    case 5:
        ++windowPhase_;
        return;
    case 6: {
        if (!windowShot(*d, 12)) return fail("guild storage (no picture written)");
        const auto first = cellsOf(137).front();
        auto data = rt::DynamicObject::make();
        data->set("64id", rt::Value(first->m_cItem()->i64ItemID()));
        d->dispatchEvent(std::make_shared<starling::events::Event>(guildDialog::kTipsEvent1, false, rt::Value(data)));
        if (!d->m_bHaveExchange) return fail("guild storage (the take was not sent)");
        std::cout << "check: guild storage took " << first->m_cItem()->dwBaseID << "\n" << std::flush;
        windowPhase_ = 7;
        return;
    }
    default: {
        // The answer frees the take and the listing asked again comes without the item.
        if (d->m_bHaveExchange || static_cast<int>(cellsOf(137).size()) != storageListed_ - 1) return;
        std::cout << "check: guild storage left " << cellsOf(137).size() << "\n" << std::flush;
        ui::control::getme()->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The festival gift list's first gift claimed (activity 17, page 48): the sample server's first
// gift is claimable.
void WorldCheck::festivalGifts() {
    using ui::active::YunFestivalDialog;
    eventRowStep<YunFestivalDialog>(
        "17",
        +[](const YunFestivalDialog& d) -> std::shared_ptr<component::K3Button> {
            const auto list = d.getListBox(YunFestivalDialog::FESTIVAL_LIST);
            const auto row = list ? std::dynamic_pointer_cast<ui::active::YunFestivalGiftCell>(list->getcom(0)) : nullptr;
            return row ? row->m_cGetBtn : nullptr;
        },
        48, "claimed");
}

void WorldCheck::friends() {
    using ui::friend_::newfriendsDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("friends (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = newfriendsDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("friends (the window went)");
    switch (windowPhase_) {
    case 0:
        // What the friends button does.
        newfriendsDialog::getme()->setVisible(true);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d->nComplete || d->friendsLst().size() < 2 || d->cells().size() < 2 || !d->cells()[1]->visible()) return;
        // The second friend selected, its removal confirmed.
        friendsRemoved_ = d->cells()[1]->f_name;
        d->cells()[1]->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        d->getButton(26)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        ui::alertdialogmanager::pressButton(1);
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto& list = d->friendsLst();
        const bool gone = std::none_of(list.begin(), list.end(), [&](const auto& f) {
            return f && f->GetValue("szName").toString() == friendsRemoved_;
        });
        if (list.empty() || !gone || d->cells()[1]->f_name == friendsRemoved_) return;
        windowPhase_ = 3;
        return;
    }
    case 3:
    case 4:
        // The picture two frames later, once the rows are drawn.
        ++windowPhase_;
        return;
    default:
        if (!windowShot(*d)) return fail("friends (no picture written)");
        std::cout << "check: friends removed " << friendsRemoved_ << "\n" << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The refining window as a player opens it, from the main screen: the bag view, the sample's
// refined ring picked through the item detail path into the refine slot (the picture once the
// server's reply 3 filled the current properties), then re-rolled once; the step passes on the
// server's reply 4 (its animation 1).
void WorldCheck::refine() {
    using ui::XilianDialog;
    // The sample world's refined ring (assets/creatures/world.txt, id 97701).
    static constexpr const char* kRing = "17da5_0";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("refine (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = XilianDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("refine (the window went)");
    switch (windowPhase_) {
    case 0: {
        const auto hud = ui::control::instance();
        if (!hud) return fail("refine (no main screen)");
        rt::Event tap(starling::events::Event::TRIGGERED);
        hud->onXilian(tap);
        if (!XilianDialog::instance() || !ui::control::showBGPanel) return fail("refine (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        const auto bagView = d->getTabButton(XilianDialog::kBagBtn);
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || !bagView) return;
        bagView->onClick();
        std::shared_ptr<ui::item::itembox> ring;
        for (int i = 0; i < d->m_cList.count() && !ring; ++i)
            for (const auto& b : d->m_cList.boxes(i))
                if (b->hasItem() && b->getStitem()->getItemId2() == kRing) ring = b;
        if (!ring) return fail("refine (the ring is not in the bag view)");
        ring->callclick();
        windowPhase_ = 2;
        return;
    }
    case 2:
        if (!d->m_bItemHasOpen || d->propsViewLeft->m_bIsEmptry) return;
        if (const auto panel = ui::item::itemshowpanel::instance(); panel && panel->visible()) return;
        windowPhase_ = 3;
        return;
    case 3:
    case 4:
        ++windowPhase_;
        return;
    case 5: {
        if (!windowShot(*d, 12, 700)) return fail("refine (no picture written)");
        d->m_iCurType = -1;
        rt::Event tap(starling::events::Event::TRIGGERED);
        d->onReroll(tap);
        windowPhase_ = 6;
        return;
    }
    default:
        if (d->m_iCurType != 1) return;
        std::cout << "check: refine reply 4 after " << now - windowAt_ << " ms\n" << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The refining window's decompose page as a player opens it: the server puts shoes of wear
// level 90 into the bag on the check's cue ("refineservice_give", devserver/RefineService.h;
// the sample bag holds nothing to decompose, so that the other windows' pictures stay), the bag
// view lists them, a tap puts them into the first slot and the decompose button sends them; the
// step passes on the server's reply 2, whose materials show in the result panel (the picture).
void WorldCheck::decompose() {
    using ui::XilianDialog;
    static constexpr int kShoes = 10052;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("decompose (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = XilianDialog::instance();
    if (windowPhase_ > 1 && !d) return fail("decompose (the window went)");
    const auto given = [] {
        for (const auto& it : ui::bag::m_cAllItemMap->items())
            if (it && it->dwBaseID == kShoes) return true;
        return false;
    };
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("refineservice_give", std::to_string(kShoes));
        windowPhase_ = -1;
        windowAt_ = now;
        return;
    case -1: {
        if (now - windowAt_ > kWindowMs) return fail("decompose (no shoes came)");
        if (!given()) return;
        const auto hud = ui::control::instance();
        if (!hud) return fail("decompose (no main screen)");
        rt::Event tap(starling::events::Event::TRIGGERED);
        hud->onXilian(tap);
        if (!XilianDialog::instance()) return fail("decompose (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!d) return fail("decompose (the window went)");
        const auto tab = d->getTab(XilianDialog::kTab);
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || !tab) return;
        tab->setSelectIndex(1);
        windowPhase_ = 2;
        return;
    }
    case 2: {
        if (d->m_nType != 1 || !d->m_cPan) return;
        std::shared_ptr<ui::item::itembox> shoes;
        for (int i = 0; i < d->m_cList.count() && !shoes; ++i)
            for (const auto& b : d->m_cList.boxes(i))
                if (b->hasItem() && b->getStitem()->dwBaseID == kShoes) shoes = b;
        if (!shoes) return fail("decompose (the shoes are not listed)");
        shoes->callclick();
        windowPhase_ = 3;
        return;
    }
    case 3: {
        if (d->FJ_showlst[0].empty()) return;
        const auto btn = d->getButton(XilianDialog::kDecomposeBtn);
        if (!btn) return fail("decompose (no button)");
        btn->callclick();
        windowPhase_ = 4;
        return;
    }
    case 4:
        if (!d->m_cPan->visible() || d->m_fjShowitemPos->numChildren() == 0) return;
        if (const auto panel = ui::item::itemshowpanel::instance(); panel && panel->visible()) return;
        std::cout << "check: decompose materials " << d->m_fjShowitemPos->numChildren() << " after " << now - windowAt_
                  << " ms\n"
                  << std::flush;
        windowPhase_ = 5;
        return;
    case 5:
    case 6:
        ++windowPhase_;
        return;
    default:
        if (!windowShot(*d, 12, 700)) return fail("decompose (no picture written)");
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::skyTower() {
    using ui::tongtiantar::TongGetDialog;
    using ui::tongtiantar::tongtianinfoDailog;
    using ui::tongtiantar::tongtianTarDialog;
    static constexpr int kTowerMap = 1311;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("sky tower (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto map = gamemap::getme();
    switch (windowPhase_) {
    case 0: {
        // The tap on the tower NPC; out of sight (the hero stands where the revive left it) the
        // same talk request for the sample world's tower NPC (assets/creatures/world.txt).
        static constexpr uint32_t kTowerNpc = 2147483670u;
        if (const auto npc = std::dynamic_pointer_cast<creatures::NPC>(CreatureManager::GetNpcByID(tongtianTarDialog::NPC_ID))) {
            npc->onTouched();
        } else if (const auto& hero = Game::_mainPlayer()) {
            hero->sendclicknpc(kTowerNpc, 49, 44, 0);
        } else {
            return fail("sky tower (no hero)");
        }
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        const auto d = tongtianTarDialog::instance();
        if (!d || !d->nComplete || !d->visible() || d->x() != 0 || !shownToStage(d.get())) return;
        if (const auto count = d->getLabel(7); !count || count->text().empty()) return;
        if (!windowShot(*d, 24)) return fail("sky tower (no picture written)");
        d->getButton(6)->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto p = tongtianinfoDailog::instance();
        if (map->m_nMapID != kTowerMap || gamemap::boIsChangeMap || !p || !p->visible() || tongtianTarDialog::instance()) return;
        const auto clock = p->getLabel(12);
        if (!clock || clock->text().empty() || clock->text() == "00:00") return;
        std::cout << "check: sky tower panel " << p->getLabel(29)->text() << " " << clock->text() << "\n" << std::flush;
        p->getButton(13)->onClick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        const auto w = TongGetDialog::instance();
        if (!w || !w->visible()) return;
        w->getButton(TongGetDialog::kChoiceButtons[0])->onClick();
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    default: {
        if (map->m_nMapID == kTowerMap || gamemap::boIsChangeMap || tongtianinfoDailog::instance() || TongGetDialog::instance()) return;
        const auto hud = ui::control::instance();
        if (!hud || !hud->getPanel(ui::control::kTaskPanel) || !hud->getPanel(ui::control::kTaskPanel)->visible())
            return fail("sky tower (the quest tracker did not come back)");
        std::cout << "check: sky tower back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The solo dungeons from the main screen's dungeon button: the window with the server's entries,
// the first experience dungeon entered, its panel with the server's progress on the instance map,
// and the way out, confirmed, back to town.
void WorldCheck::dungeon() {
    using ui::copy::expFbDialog;
    using ui::copy::FBInfoDialog;
    static constexpr int kInstanceMap = 1411;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("dungeon (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto map = gamemap::getme();
    switch (windowPhase_) {
    case 0: {
        const auto hud = ui::control::instance();
        if (!hud) return fail("dungeon (no main screen)");
        rt::Event tap(starling::events::Event::TRIGGERED);
        hud->onCopy(tap);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        const auto d = expFbDialog::instance();
        if (!d || !d->nComplete || !d->visible() || !shownToStage(d.get())) return;
        if (!d->countLab || d->countLab->text().empty() || d->getPanel(94)->numChildren() == 0) return;
        if (!windowShot(*d, 12)) return fail("dungeon (no picture written)");
        d->enterBtn->onClick();
        d->onClose();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto p = FBInfoDialog::instance();
        if (map->m_nMapID != kInstanceMap || gamemap::boIsChangeMap || !p || !p->nComplete || !p->visible()) return;
        const auto kills = p->getLabel(8);
        const auto clock = p->getLabel(14);
        if (!kills || kills->text().empty() || !clock || clock->text().empty()) return;
        std::cout << "check: dungeon panel " << kills->text() << " " << clock->text() << "\n" << std::flush;
        p->getButton(16)->onClick();
        ui::alertdialogmanager::pressButton(1);
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    default: {
        if (map->m_nMapID == kInstanceMap || gamemap::boIsChangeMap || FBInfoDialog::instance()) return;
        const auto hud = ui::control::instance();
        if (hud && hud->isCopy) return fail("dungeon (still marked as in a dungeon)");
        std::cout << "check: dungeon back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The ring quest at its NPC: the window slid in with the server's count of rings left, accept
// pressed, and the ring under way once the tracker's update has slid the window out.
void WorldCheck::ringQuest() {
    using ui::randomStar::randomStarDialog;
    static constexpr int kRingNpcType = 703;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("ring quest (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return fail("ring quest (no main screen)");
    switch (windowPhase_) {
    case 0: {
        // The server's ring on offer has reached the tracker with its count.
        if (hud->cur_HuanTaskInfo.totalcircle == 0) return;
        // The tap on the ring NPC; out of sight the same talk request for the sample world's ring
        // NPC (assets/creatures/world.txt).
        static constexpr uint32_t kRingNpc = 2147483671u;
        if (const auto npc = std::dynamic_pointer_cast<creatures::NPC>(CreatureManager::GetNpcByID(kRingNpcType))) {
            npc->onTouched();
        } else if (const auto& hero = Game::_mainPlayer()) {
            hero->sendclicknpc(kRingNpc, 49, 40, 0);
        } else {
            return fail("ring quest (no hero)");
        }
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        const auto d = randomStarDialog::instance();
        if (!d || !d->nComplete || !d->visible() || d->x() != 0 || !shownToStage(d.get())) return;
        // The count's answer has arranged the window.
        const std::string left = starling::utils::sprintf(starling::utils::BdfManager::globalText("system", 219),
                                                          rt::Value(std::to_string(hud->randomcount_store)));
        if (hud->randomcount_store <= 0 || d->getLabel(30)->text() != left) return;
        if (!d->getButton(27)->visible()) return fail("ring quest (no accept button: the ring is not on offer)");
        // The picture over the rings left, the accept button, the first and last star and the
        // stars' caption: the pulsing highlight behind the refresh button is left out.
        if (!eventPageShot(*d, {30, 27, 15, 23, 36})) return;
        d->getButton(27)->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        if (randomStarDialog::instance() || hud->cur_HuanTaskStatus != 1) return;
        std::cout << "check: ring quest accepted " << hud->randomcount_store << "\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The travel quest at its NPC: offered by the server's dev call, accepted in a window with accept
// alone, closed, shown again with continue, which sends the character on to the target.
void WorldCheck::travelQuest() {
    using ui::randomStar::youlitaskdialog;
    static constexpr int kTravelNpcType = 704;
    static constexpr uint32_t kTravelNpc = 2147483672u;  // the sample world's, on (51, 40)
    // The link of the quest's target: NPC 88 on the hunting map 1008.
    static constexpr const char* kTarget = "findnpc`88`0`0`";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("travel quest (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    const auto map = gamemap::getme();
    if (!hud || !map) return fail("travel quest (no main screen)");
    const auto talk = [&] {
        if (const auto npc = std::dynamic_pointer_cast<creatures::NPC>(CreatureManager::GetNpcByID(kTravelNpcType))) {
            npc->onTouched();
        } else if (const auto& hero = Game::_mainPlayer()) {
            hero->sendclicknpc(kTravelNpc, 51, 40, 0);
        }
    };
    const auto shown = [](const std::shared_ptr<youlitaskdialog>& d) {
        return d && d->nComplete && d->visible() && d->x() == 0 && !d->isclosing && shownToStage(d.get());
    };
    const auto next = [&](int phase) {
        windowPhase_ = phase;
        windowAt_ = now;
    };
    const auto d = youlitaskdialog::instance();
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("questchain_offer", "youliquest");
        return next(1);
    case 1:
        // The quest on offer has reached the tracker with its count.
        if (!hud->cur_YLTaskInfo.rtaskinfo || hud->cur_YLTaskInfo.totalcircle == 0 || hud->cur_YLTaskStatus != 0) return;
        talk();
        return next(2);
    case 2:
        if (!shown(d)) return;
        if (!d->gettask->visible() || d->continuetask->visible()) return fail("travel quest (not on offer: no accept alone)");
        if (!eventPageShot(*d, {6, 10})) return;
        d->gettask->onClick();
        return next(3);
    case 3:
        // Under way once the server's update reached the tracker; the window then closed.
        if (hud->cur_YLTaskStatus != 1) return;
        if (d && !d->isclosing) d->closebtn->onClick();
        return next(4);
    case 4:
        if (d) return;
        if (const auto& hero = Game::_mainPlayer()) hero->m_boAutoQuest = false;
        map->ClearMapRoadPoint();
        talk();
        return next(5);
    case 5:
        if (!shown(d)) return;
        if (!d->continuetask->visible()) return fail("travel quest (the window was not built anew under way)");
        d->continuetask->onClick();
        return next(6);
    default:
        // The window slid out and the travel to NPC 88 on its map went out.
        if (d || ui::lua::LuaScript::flynpc.find(kTarget) == std::string::npos) return;
        std::cout << "check: travel quest travels " << kTarget << "\n" << std::flush;
        if (const auto& hero = Game::_mainPlayer()) hero->m_boAutoQuest = false;
        map->ClearMapRoadPoint();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The alliance window from the main screen: the server's list of guilds on the first page (the
// picture), the first row's request pressed, and the window closed again.
void WorldCheck::alliance() {
    using ui::alliance::allianceDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("alliance (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return fail("alliance (no main screen)");
    const auto d = allianceDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("alliance (the window went)");
    switch (windowPhase_) {
    case 0: {
        rt::Event tap(starling::events::Event::TRIGGERED);
        hud->onAlliance(tap);
        if (!allianceDialog::instance() || !ui::control::showBGPanel) return fail("alliance (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
        if (d->m_allGuilds.empty() || !d->m_allGuilds[0]->visible() || !d->m_allGuilds[0]->m_cGuild) return;
        std::cout << "check: alliance list " << d->m_allDatas.size() << " " << d->m_allGuilds[0]->m_cGuild->text() << "\n"
                  << std::flush;
        windowPhase_ = 2;
        return;
    }
    case 2:
    case 3:
        // The picture two frames later, once the texts are drawn.
        ++windowPhase_;
        return;
    default: {
        if (!windowShot(*d, 12)) return fail("alliance (no picture written)");
        const auto& first = d->m_allGuilds[0];
        if (!first->m_cAllbtn || !first->m_cAllbtn->visible()) return fail("alliance (no request button)");
        first->m_cAllbtn->onClick();
        std::cout << "check: alliance request " << first->m_masterId << "\n" << std::flush;
        hud->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The feats window from the main screen's feats button: the sample server's rank with the
// points of one rank-up (its dev call), rank-up pressed, and the server's refreshed data.
void WorldCheck::feats() {
    using ui::exploitDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("feats (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return fail("feats (no main screen)");
    const auto d = exploitDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("feats (the window went)");
    const auto points = [&] {
        const auto l = d ? d->getLabel(exploitDialog::kPoints) : nullptr;
        return l ? l->text() : std::string();
    };
    switch (windowPhase_) {
    case 0: {
        // The function is open for the check, as the function-opening steps of the guide open it.
        auto& open = hud->openBtnindexLst;
        if (std::find(open.begin(), open.end(), "25") == open.end()) open.push_back("25");
        ui::lua::LuaScript::sendLuaPack("featsservice_points", "400");
        rt::Event tap(starling::events::Event::TRIGGERED);
        hud->onGongxun(tap);
        if (!exploitDialog::instance() || !ui::control::showBGPanel) return fail("feats (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1:
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || points() != "520/500") return;
        std::cout << "check: feats points " << points() << "\n" << std::flush;
        windowPhase_ = 2;
        return;
    case 2:
    case 3:
        // The picture two frames later, once the texts are drawn.
        ++windowPhase_;
        return;
    case 4:
        if (!windowShot(*d, 12)) return fail("feats (no picture written)");
        d->getButton(exploitDialog::kUpgradeBtn)->onClick();
        windowPhase_ = 5;
        return;
    default:
        if (points() != "20/700") return;
        std::cout << "check: feats rank up " << points() << "\n" << std::flush;
        hud->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The activity NPC 87 in town: the hero walks within five cells of it when farther, taps it, and
// presses the button of its window, whose call the server prints.
void WorldCheck::activityNpc() {
    using ui::tongtiantar::activenpcNormalDialog;
    static constexpr int kNpcType = 87;
    static constexpr uint32_t kNpc = 2147483675u;  // assets/creatures/world.txt, on (42, 37)
    static constexpr int kNpcX = 42, kNpcY = 37;
    const int64_t now = rt::nowMs64();
    const auto& hero = Game::_mainPlayer();
    if (!hero) return fail("activity npc (no hero)");
    const auto near = [&] { return std::abs(hero->m_nMapX - kNpcX) < 5 && std::abs(hero->m_nMapY - kNpcY) < 5; };
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("activity npc (phase " + std::to_string(windowPhase_) + " timed out, the hero on " +
                    std::to_string(hero->m_nMapX) + "," + std::to_string(hero->m_nMapY) + " in state " +
                    std::to_string(static_cast<int>(hero->nState())) + (hero->m_boLock ? ", locked)" : ")"));
    switch (windowPhase_) {
    case 0:
        // The monster the hit step chose is still the hero's target, and the hero goes on
        // fighting it whenever it comes near: the player leaves it, as a tap on open ground does,
        // before going to the NPC. The clock runs from here: a hero that never stands still
        // fails the step by its state.
        hero->m_boAutoBattle = false;
        hero->set_m_pHitTarget(nullptr);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (hero->m_boLock || hero->nState() != creatures::enumCreature::STATE_STAND) return;
        if (!near()) {
            static constexpr std::pair<int, int> kBeside[] = {{42, 40}, {41, 39}, {43, 39}, {40, 40}, {44, 40}};
            bool walking = false;
            for (const auto& [x, y] : kBeside)
                if ((walking = walkAlongPath(x, y))) break;
            if (!walking) return fail("activity npc (no way to the NPC)");
        }
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        if (!near() || hero->m_boLock || hero->nState() != creatures::enumCreature::STATE_STAND) return;
        if (const auto npc = std::dynamic_pointer_cast<creatures::NPC>(CreatureManager::GetNpcByID(kNpcType))) {
            npc->onTouched();
        } else {
            hero->sendclicknpc(kNpc, kNpcX, kNpcY, 0);
        }
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        const auto d = activenpcNormalDialog::instance();
        if (!d || !d->nComplete || !d->visible() || d->x() != 0 || d->buttons().size() != 1 || !shownToStage(d.get())) return;
        if (!eventPageShot(*d, {activenpcNormalDialog::kUpper, activenpcNormalDialog::kLower, activenpcNormalDialog::kButtons})) return;
        d->buttons()[0]->onClick();
        d->closeWin(nullptr);
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    default: {
        if (activenpcNormalDialog::instance()) return;
        std::cout << "check: activity npc sent huodong_test(1,2,3)\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The festival merchant at NPC 715: its first ornament priced, recast by the server and the
// obtained item shown, then hidden by a touch on the cover; the window is closed.
void WorldCheck::merchant() {
    using ui::active::YunMerchantDialog;
    static constexpr int kNpcType = 715;
    static constexpr uint32_t kNpc = 2147483690u;  // assets/creatures/world.txt, on (56, 43)
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("merchant (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = YunMerchantDialog::instance();
    if (windowPhase_ > 1 && windowPhase_ < 5 && !d) return fail("merchant (the window went)");
    switch (windowPhase_) {
    case 0: {
        if (const auto npc = std::dynamic_pointer_cast<creatures::NPC>(CreatureManager::GetNpcByID(kNpcType))) {
            npc->onTouched();
        } else if (const auto& hero = Game::_mainPlayer()) {
            hero->sendclicknpc(kNpc, 56, 43, 0);
        } else {
            return fail("merchant (no hero)");
        }
        merchantAt_ = {-1, -1};
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        // The server's records are in and the grid lists the bag's ornaments.
        const auto list = d ? d->getListBox(YunMerchantDialog::kRecordList) : nullptr;
        if (!d || !d->nComplete || !d->stage() || !shownToStage(d.get()) || !list || list->comCount() == 0) return;
        if (d->m_items.empty() || !d->m_items[0]->hasItem()) return fail("merchant (no ornament in the grid)");
        merchantItem_ = d->m_items[0]->getStitem()->getItemId2();
        d->m_items[0]->callclick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto price = d->getLabel(YunMerchantDialog::kPrice);
        if (!d->m_cCurItem || !d->m_cCurItem->hasItem() || !price || price->text() == "0" || d->m_mayItems.empty() ||
            !d->m_mayItems[0]->hasItem())
            return;
        // The picture once the window stands still.
        const std::pair<double, double> at{d->x(), d->y()};
        if (at != merchantAt_) {
            merchantAt_ = at;
            return;
        }
        if (!eventPageShot(*d, {YunMerchantDialog::kPrice, YunMerchantDialog::kRecastBtn, YunMerchantDialog::kRecordList}))
            return;
        const auto& hero = Game::_mainPlayer();
        if (!hero || hero->m_dwMoney() < rt::toUint32(rt::stringToNumber(price->text())))
            return fail("merchant (the hero cannot pay " + price->text() + ")");
        d->getButton(YunMerchantDialog::kRecastBtn)->onClick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        if (!d->gotShown() || !d->m_getItem || !d->m_getItem->hasItem()) return;
        std::cout << "check: merchant recast " << merchantItem_ << " got " << d->m_getItem->getStitem()->ItemBase->id << "\n"
                  << std::flush;
        // A touch on the cover hides the obtained item.
        auto t = std::make_shared<starling::events::Touch>(0);
        t->setTarget(d->m_cCoverCanvas);
        t->setPhase(starling::events::TouchPhase::ENDED);
        d->m_cCoverCanvas->dispatchEvent(std::make_shared<starling::events::TouchEvent>(
            starling::events::Event::TOUCH, std::vector<std::shared_ptr<starling::events::Touch>>{t}));
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    case 4:
        if (d->gotShown()) return;
        if (d->m_cCurItem && d->m_cCurItem->hasItem()) return fail("merchant (the slot kept its item)");
        d->onClose();
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    default:
        if (YunMerchantDialog::instance()) return;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The battle map: the server's stage and scores on the board, the flag's capture reported, and
// the board closed back in town.
void WorldCheck::battleMap() {
    using ui::sbk::KfyzFighting;
    using ui::sbk::kfyzFlag;
    static constexpr int kBattleMap = 3060;
    static constexpr int kFlagType = 718;  // assets/tables/mydb_npcgen_tbl.csv, on (15, 15)
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("battle map (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto map = gamemap::getme();
    const auto& hero = Game::_mainPlayer();
    if (!hero) return fail("battle map (no hero)");
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("battlemap_enter");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto d = KfyzFighting::instance();
        if (map->m_nMapID != kBattleMap || gamemap::boIsChangeMap || !d || !d->nComplete || !d->visible() || !shownToStage(d.get()))
            return;
        if (d->getLabel(14)->text() != "35" || d->getLabel(18)->text() != "20") return;
        std::cout << "check: battle map scores 35 20\n" << std::flush;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        // The scores drawn: the picture is of a frame after the one that set them.
        static constexpr int64_t kDrawnMs = 200;
        const auto d = KfyzFighting::instance();
        if (!d) return fail("battle map (the board went)");
        const auto flag = std::dynamic_pointer_cast<creatures::NPC>(CreatureManager::GetNpcByID(kFlagType));
        if (now - windowAt_ < kDrawnMs || !flag || hero->m_boLock || hero->nState() != creatures::enumCreature::STATE_STAND)
            return;
        if (!eventPageShot(*d, {13, 17, 14})) return;
        hero->set_m_pHitTarget(flag);
        flag->onTouched();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        const auto f = kfyzFlag::instance();
        if (!f || !f->running()) return;
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    case 4:
        if (kfyzFlag::instance()) return;
        std::cout << "check: battle map flag taken\n" << std::flush;
        ui::lua::LuaScript::sendLuaPack("battlemap_leave");
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    default:
        if (map->m_nMapID == kBattleMap || gamemap::boIsChangeMap || KfyzFighting::instance()) return;
        std::cout << "check: battle map back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The sea realm at its NPC: the entry window with the server's records and the stages, the first
// stage entered, the realm panel's progress and count-down, and back in town after leaving.
void WorldCheck::seaRealm() {
    using ui::seafantasy::CanghaiDialog;
    using ui::seafantasy::SeafantasyDialog;
    static constexpr uint32_t kNpc = 2147483680u;  // assets/creatures/world.txt, on (54, 38)
    static constexpr int kNpcX = 54, kNpcY = 38;
    static constexpr int kRealmMap = 201;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("sea realm (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto map = gamemap::getme();
    const auto& hero = Game::_mainPlayer();
    if (!map || !hero) return fail("sea realm (no map or hero)");
    const auto next = [&](int phase) {
        windowPhase_ = phase;
        windowAt_ = now;
    };
    switch (windowPhase_) {
    case 0:
        // The NPC stands east of the town's wall, a walk of some thirty cells round it: the step
        // sends the talk request a tap sends once beside it.
        hero->sendclicknpc(kNpc, kNpcX, kNpcY, 0);
        return next(1);
    case 1: {
        const auto d = SeafantasyDialog::instance();
        if (!d || !d->nComplete || !d->visible() || !shownToStage(d.get())) return;
        const auto records = d->getListBox(SeafantasyDialog::kRecordList);
        const auto stages = d->getListBox(SeafantasyDialog::kStageList);
        if (!records || !stages || records->comCount() != 2 || stages->comCount() != 3) return;
        // The lists lay their rows out on a later turn: the picture waits for them.
        for (const auto& list : {records, stages})
            if (list->getAllChild().empty() || !list->getAllChild().front()->stage()) return;
        std::cout << "check: sea realm records " << records->comCount() << " stages " << stages->comCount() << "\n" << std::flush;
        return next(11);
    }
    case 11: {
        // The rows' texts drawn a few frames on; the picture over the stage list and the buttons
        // (the records' texts showed or not by timing).
        const auto d = SeafantasyDialog::instance();
        if (!d) return fail("sea realm (the window went)");
        if (now - windowAt_ < 300) return;
        if (!eventPageShot(*d, {SeafantasyDialog::kStageList, 4, SeafantasyDialog::kShopButton})) return;
        d->getButton(4)->onClick();
        d->onClose();
        return next(2);
    }
    case 2: {
        const auto p = CanghaiDialog::instance();
        if (map->m_nMapID != kRealmMap || gamemap::boIsChangeMap || !p || !p->nComplete || !p->visible()) return;
        const auto progress = p->getLabel(8);
        const auto clock = p->getLabel(10);
        if (!progress || progress->text().empty() || !clock || clock->text().empty()) return;
        std::cout << "check: sea realm panel " << progress->text() << " " << clock->text() << "\n" << std::flush;
        p->getButton(20)->onClick();
        ui::alertdialogmanager::pressButton(1);
        return next(3);
    }
    default:
        if (map->m_nMapID == kRealmMap || gamemap::boIsChangeMap || CanghaiDialog::instance()) return;
        std::cout << "check: sea realm back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The flame-demon realm from its NPC in town: the NPC window with the server's opening, enter,
// floor 1's panel with its goal, the claim and the way down; it passes once the server has sent
// floor 2 and the panel shows its goals, and leaves the realm back to town, the panel gone.
void WorldCheck::flameDemonRealm() {
    using ui::yanmoyu::YanmoYu;
    using ui::yanmoyu::ymyNpc;
    static constexpr int kNpcType = 717;
    static constexpr uint32_t kNpc = 2147483685u;  // assets/creatures/world.txt, on (44, 47)
    static constexpr int kNpcX = 44, kNpcY = 47;
    static constexpr int kFirstFloor = 3065, kSecondFloor = 3066;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("flame-demon realm (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto& hero = Game::_mainPlayer();
    if (!hero) return fail("flame-demon realm (no hero)");
    const auto map = gamemap::getme();
    const auto near = [&] { return std::abs(hero->m_nMapX - kNpcX) < 5 && std::abs(hero->m_nMapY - kNpcY) < 5; };
    const auto standing = [&] { return !hero->m_boLock && hero->nState() == creatures::enumCreature::STATE_STAND; };
    const auto tap = [](const std::shared_ptr<component::K3Button>& b) {
        b->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    };
    const auto panel = [&](int mapId) -> std::shared_ptr<YanmoYu> {
        const auto p = YanmoYu::instance();
        if (map->m_nMapID != mapId || gamemap::boIsChangeMap || !p || !p->nComplete || !p->visible()) return nullptr;
        const auto progress = p->getLabel(7);
        return progress && !progress->text().empty() ? p : nullptr;
    };
    switch (windowPhase_) {
    case 0: {
        if (!standing()) return;
        if (!near()) {
            static constexpr std::pair<int, int> kBeside[] = {{44, 45}, {43, 45}, {45, 45}, {42, 46}, {46, 46}};
            bool walking = false;
            for (const auto& [x, y] : kBeside)
                if ((walking = walkAlongPath(x, y))) break;
            if (!walking) return fail("flame-demon realm (no way to the NPC)");
        }
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    case 1: {
        if (!near() || !standing()) return;
        if (const auto npc = std::dynamic_pointer_cast<creatures::NPC>(CreatureManager::GetNpcByID(kNpcType))) {
            npc->onTouched();
        } else {
            hero->sendclicknpc(kNpc, kNpcX, kNpcY, 0);
        }
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2: {
        const auto d = ymyNpc::instance();
        if (!d || !d->nComplete || !d->visible() || !shownToStage(d.get())) return;
        const auto opening = d->getLabel(8);
        if (!opening || opening->text().empty()) return;
        std::cout << "check: flame-demon realm opens " << opening->text() << "\n" << std::flush;
        tap(d->getButton(7));
        d->getButton(2)->onClick();
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        const auto p = panel(kFirstFloor);
        if (!p) return;
        std::cout << "check: flame-demon realm floor 1 " << p->getLabel(6)->text() << " " << p->getLabel(7)->text() << "\n"
                  << std::flush;
        tap(p->getButton(14));
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    case 4: {
        // Down a floor once the reward is taken and the button's click delay has passed.
        const auto p = panel(kFirstFloor);
        if (!p || p->getButton(14)->text() != "进入下层" || now - windowAt_ <= YanmoYu::kClickDelayMs + 100) return;
        tap(p->getButton(14));
        windowPhase_ = 5;
        windowAt_ = now;
        return;
    }
    case 5: {
        const auto p = panel(kSecondFloor);
        if (!p || p->getButton(14)->text() != "领取奖励" || !shownToStage(p.get())) return;
        std::cout << "check: flame-demon realm floor 2 " << p->getLabel(6)->text() << " " << p->getLabel(7)->text() << "\n"
                  << std::flush;
        if (!windowShot(*p->getButton(14))) return fail("flame-demon realm (no picture written)");
        ui::lua::LuaScript::sendLuaPack("YanMoYuleave", "", 1, false, false);
        windowPhase_ = 6;
        windowAt_ = now;
        return;
    }
    default: {
        if (map->m_nMapID == kFirstFloor || map->m_nMapID == kSecondFloor || gamemap::boIsChangeMap || YanmoYu::instance()) return;
        std::cout << "check: flame-demon realm back on map " << map->m_nMapID << "\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The synthesis window as a player opens it, from the main screen, once the server's dev call gave
// two synthesis stones: on its third tab the advanced blade (10100, from the two stones) opens in
// detail (the picture
// once its need reads 2/2), synthesise is pressed, and the step passes on the server's reply 1,
// which shows the needs of the emptied bag.
void WorldCheck::synthesis() {
    using ui::equipSyn::equipSynDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("synthesis (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = equipSynDialog::instance();
    if (windowPhase_ > 1 && !d) return fail("synthesis (the window went)");
    const auto needCount = [&]() -> std::string {
        const auto holder = d->getPanel(equipSynDialog::kNeeds);
        const auto first = holder && holder->numChildren()
                               ? std::dynamic_pointer_cast<ui::equipSyn::equipsyn3cell>(holder->getChildAt(0))
                               : nullptr;
        return first && first->ibo ? first->ibo->countText() : std::string();
    };
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("synthesisservice_stones");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (ui::bag::getItemCount(10120, false) < 2) return;
        const auto hud = ui::control::instance();
        if (!hud) return fail("synthesis (no main screen)");
        rt::Event tap(starling::events::Event::TRIGGERED);
        hud->onequipsyn(tap);
        if (!equipSynDialog::instance() || !ui::control::showBGPanel) return fail("synthesis (no window)");
        windowPhase_ = 7;
        return;
    }
    case 7: {
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || d->s_ftype.value_or("") != "2") return;
        // The group list lays its rows out on a later turn: the picture waits for them.
        const auto list = d->getListBox(equipSynDialog::kGroupList);
        if (!list || list->getAllChild().empty() || !list->getAllChild().front()->stage()) return;
        const auto grid = d->getPanel(equipSynDialog::kGrid);
        std::shared_ptr<ui::equipSyn::equipsyn2cell> blade;
        for (int i = 1; grid && i < grid->numChildren() && !blade; ++i) {
            auto c = std::dynamic_pointer_cast<ui::equipSyn::equipsyn2cell>(grid->getChildAt(i));
            if (c && c->data && c->data->get("sid").toString() == "10100") blade = c;
        }
        if (!blade) return fail("synthesis (no advanced blade in the grid)");
        blade->dispatchEventWith(starling::events::Event::TRIGGERED, true);
        windowPhase_ = 2;
        return;
    }
    case 2:
        if (needCount() != "2/2") return;
        windowPhase_ = 3;
        return;
    case 3:
    case 4:
        ++windowPhase_;
        return;
    case 5: {
        if (!windowShot(*d, 4)) return fail("synthesis (no picture written)");
        rt::Event tap(starling::events::Event::TRIGGERED);
        d->onSYNSure(tap);
        windowPhase_ = 6;
        return;
    }
    case 6:
        if (needCount() != "0/2") return;
        std::cout << "check: synthesis reply 1 after " << now - windowAt_ << " ms\n" << std::flush;
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    default:
        return;
    }
}

void WorldCheck::team() {
    using ui::team::TeammDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return fail("team (phase " + std::to_string(windowPhase_) + " timed out)");
    auto d = TeammDialog::instance();
    switch (windowPhase_) {
    case 0:
        // What the team button does, then a tap on create.
        TeammDialog::getme()->setVisible(true);
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d || !d->nComplete || !d->getButton(58) || !d->getButton(58)->visible()) return;
        d->getButton(58)->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    default: {
        // The hero's card, as captain, once the server has answered.
        const auto cards = d ? d->cards() : std::vector<std::shared_ptr<ui::team::singlePlayerCard>>{};
        if (cards.empty() || !cards[0]->dat.isMaster || !d->getButton(55)->visible()) return;
        if (cards[0]->dat.szname != Game::_mainPlayer()->m_szName()) return fail("team (the first card is not the hero's)");
        d->onClose();
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

void WorldCheck::shop() {
    using ui::mall::malldialog;
    // The purchases the server confirmed, heard from the first time the check reaches the shop.
    static const rt::trail::Sink purchases(ui::mall::MsgProc_Mall::kPurchaseTrail);
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs) return fail("shop (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = malldialog::instance();
    switch (windowPhase_) {
    case 0:
        // The list the game asked for on entering.
        if (ui::mall::MallAllDatas::getitemsBytype(1).asArray()->empty()) return;
        ui::lua::LuaScript::script("opendialog`malldialog");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d || !d->nComplete) return;
        const auto sheet = d->getTouchSheet(malldialog::kSheet);
        const auto first = sheet ? std::dynamic_pointer_cast<ui::mall::mallitemcell>(sheet->getContentChild(0)) : nullptr;
        if (!first) return fail("shop (category 1 shows no entry)");
        shopGold_ = d->getLabel(malldialog::kGoldLabel)->text();
        shopBought_ = static_cast<int>(purchases.count());
        first->getButton(ui::mall::mallitemcell::kBuyBtn)->onClick();
        if (d->_buyCount() != 1) return fail("shop (the buy panel does not start at 1)");
        d->getButton(malldialog::kBuyBtn)->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default:
        if (!d) return fail("shop (the window went away)");
        if (static_cast<int>(purchases.count()) == shopBought_ ||
            d->getLabel(malldialog::kGoldLabel)->text() == shopGold_)
            return;
        ui::control::getme()->ClosethisDialog(d);
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The open-server contest: the window opens on activity 3's contest list; its claimable row is
// claimed, and the server's answer, which changes a row only when the server took the claim,
// shows it claimed; then the window closes.
void WorldCheck::openServerContest() {
    using ui::active::YunContestLstCell;
    using ui::active::yunOpenserDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("open server contest (phase " + std::to_string(windowPhase_) + " timed out)");
    auto d = yunOpenserDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("open server contest (the window went)");
    auto rowOf = [&](const std::function<bool(const YunContestLstCell&)>& match) -> std::shared_ptr<YunContestLstCell> {
        const auto list = d->getListBox(yunOpenserDialog::kContestList);
        if (!list) return nullptr;
        for (const auto& r : list->getAllChild())
            if (auto row = std::dynamic_pointer_cast<YunContestLstCell>(r); row && match(*row)) return row;
        return nullptr;
    };
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`ui_yunopenser");
        if (!yunOpenserDialog::instance()) return fail("open server contest (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto tab = d->cellOf("3");
        if (!tab) return;
        if (d->curCell() != tab) tab->m_cBtn->onClick();
        if (d->curType() != 5) return;
        const auto row = rowOf([](const YunContestLstCell& r) { return r.data().status == 0; });
        if (!row) return fail("open server contest (no claimable row)");
        contestRow_ = row->getIndex();
        row->m_suregetBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    default: {
        const auto row = rowOf([&](const YunContestLstCell& r) { return r.getIndex() == contestRow_; });
        if (!row) return fail("open server contest (the claimed row went)");
        if (row->data().status != 1) return;
        std::cout << "check: open server contest row " << contestRow_ << " claimed\n" << std::flush;
        d->onClose();
        if (yunOpenserDialog::instance()) return fail("open server contest (the window stays)");
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

// The open-server gift bags: the window opens on activity 1; bag 1 is bought, and only the
// server's answer greys the buy button; then the window closes.
void WorldCheck::openServerGifts() {
    using ui::active::yunOpenserDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("open server gifts (phase " + std::to_string(windowPhase_) + " timed out)");
    auto d = yunOpenserDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("open server gifts (the window went)");
    const auto buy = d ? d->getButton(yunOpenserDialog::kGiftBuyBtn) : nullptr;
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`ui_yunopenser");
        if (!yunOpenserDialog::instance()) return fail("open server gifts (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto tab = d->cellOf("1");
        if (!tab) return;
        if (d->curCell() != tab) tab->m_cBtn->onClick();
        // The bags' answer drawn: the grids built, bag 1 buyable.
        if (!d->showed || !buy) return;
        if (d->cur_active1type != 1 || !buy->touchable()) return fail("open server gifts (bag 1 cannot be bought)");
        buy->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        if (!buy || buy->touchable()) return;
        std::cout << "check: open server gifts bag 1 bought\n" << std::flush;
        // The picture on the next frame, the grey button drawn.
        windowPhase_ = 3;
        return;
    default:
        if (!windowShot(*d, 4)) return fail("open server gifts (no picture written)");
        d->onClose();
        if (yunOpenserDialog::instance()) return fail("open server gifts (the window stays)");
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

// The consume snatch: the window opens on activity 8, which follows the server's running period 2;
// the won rank 1 is claimed, and only the server's answer shows it got; then the window closes.
void WorldCheck::consumeSnatch() {
    using ui::active::yunOpenserDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("consume snatch (phase " + std::to_string(windowPhase_) + " timed out)");
    auto d = yunOpenserDialog::instance();
    if (windowPhase_ > 0 && !d) return fail("consume snatch (the window went)");
    const auto first = d && !d->m_snatchCells.empty() ? d->m_snatchCells[0] : nullptr;
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::script("opendialog`ui_yunopenser");
        if (!yunOpenserDialog::instance()) return fail("consume snatch (no window)");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto tab = d->cellOf("8");
        if (!tab) return;
        if (d->curCell() != tab) tab->m_cBtn->onClick();
        // Period 2's answer drawn, rank 1 claimable.
        if (d->getSnatchPeriod() != 2 || d->m_snatchCells.size() != 5 || first->awards().empty()) return;
        if (!first->m_cGotBtn->visible() || !first->m_cGotBtn->touchable()) return;
        first->m_cGotBtn->onClick();
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    }
    case 2:
        if (!first || !first->m_cGotLabel->visible()) return;
        std::cout << "check: consume snatch period " << d->getSnatchPeriod() << " rank 1 got\n" << std::flush;
        windowPhase_ = 3;
        return;
    default:
        // The running count-down's text and the award cells (their quality marks animate) left
        // out of the picture.
        if (const auto time = d->getLabel(yunOpenserDialog::kSnatchTime)) time->setVisible(false);
        for (const auto& row : d->m_snatchCells)
            if (row->m_cAwardPanel) row->m_cAwardPanel->setVisible(false);
        // The window's own height: the rows' sheet reaches below it.
        if (!windowShot(*d, 4, static_cast<int>(d->height()))) return fail("consume snatch (no picture written)");
        d->onClose();
        if (yunOpenserDialog::instance()) return fail("consume snatch (the window stays)");
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
}

void WorldCheck::onFrame(rt::Event&) {
    if (next_ > Done) return;
    // The notices that pass over the screen as the server announces gains would cross the window
    // pictures at times of their own: the check keeps them off the stage.
    if (const auto& notice = ui::tipmsg::stagenoticelabel::getMe(); notice->parent()) notice->removeFromParent(false);
    if (rt::nowMs64() - start_ >= timeoutMs_) return fail(std::string(nameOf(next_)) + " (timed out)");
    const auto& player = Game::_mainPlayer();
    if (next_ >= CreaturesMove) watchCreatures();
    if (guildTableAt_ == 0 && MsgProc_Guild::m_allGuildhash()->containsKey(rt::Value(kSampleGuild)))
        guildTableAt_ = rt::nowMs64();
    while (next_ < Done && !wanted(next_)) ++next_;
    if (next_ == Done) {
        pass(Done);
        next_ = Done + 1;
        rt::MainLoop::instance().exit(0);
        return;
    }
    switch (next_) {
    case LogIn:
        if (Kelb_Main::g_gameProc < Kelb_Main::PROG_SELCHAR) return;
        pass(next_++);
        return;
    case EnterMap: {
        const auto map = gamemap::ins();
        if (Kelb_Main::g_gameProc != Kelb_Main::PROG_GAME || !map || map->m_nMapID != kSampleMap ||
            !map->boIsReadyToDraw || gamemap::boIsChangeMap || !MsgDefines::AvaterStageReadyEncoder::boisready ||
            !pictureTaken_(Kelb_Main::PROG_GAME))
            return;
        pass(next_++);
        return;
    }
    case Hud: {
        // The screen's atlas loads with it; its controls are checked once it is there.
        const auto hud = ui::control::instance();
        if (hud && !hud->nComplete) return;
        // The server's start-up reply, replayed by the script bridge after the map change.
        if (hud && !ui::control::isluaReady) return;
        if (const std::string fault = hudFault(); !fault.empty()) return fail("hud (" + fault + ")");
        // The own portrait comes a moment after the map: the picture waits for it.
        if (const auto face = hud->getPanel(44); !face || face->numChildren() < 2) return;
        // Where the checked controls lie, for the comparison of the step's picture; the chat
        // strip (274) is left out, its lines come from the server at times of their own.
        for (int id : {8, 14, 17, 44, 86, 21}) {
            const auto r = hud->getComponent(id)->getBounds(hud->stage());
            std::cout << "check: hud control " << id << " at " << static_cast<int>(r.x) << "," << static_cast<int>(r.y)
                      << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height) << "\n";
        }
        if (windowPicture_ && !windowPicture_(nameOf(next_))) return fail("hud (no picture written)");
        pass(next_++);
        return;
    }
    case Wings:
        return wings();
    case CreaturesMove:
        if (!moved_) return;
        pass(next_++);
        return;
    case ComesBack:
        if (!cameBack_ || !player) return;
        // The creatures in sight from the start cell, to be found there again after the walks.
        town_ = present_;
        home_ = {player->m_nMapX, player->m_nMapY};
        pass(next_++);
        return;
    case Tap: {
        const auto map = gamemap::ins();
        if (releaseIn_ < 0) {
            // Tap while the character stands still.
            if (!player || player->m_boLock || player->nState() != creatures::enumCreature::STATE_STAND) return;
            if (!tapTarget()) return fail("tap (no walkable cell ten cells away on the stage)");
            acceptedBefore_ = player->m_nStepsAccepted;
            refusedBefore_ = player->m_nStepsRefused;
            tappedAt_ = rt::nowMs64();
            std::cout << "check: tapping " << tx_ << "," << ty_ << " from " << player->m_nMapX << ","
                      << player->m_nMapY << "\n" << std::flush;
            pushButton(SDL_MOUSEBUTTONDOWN, wx_, wy_);
            releaseIn_ = 2;
            return;
        }
        if (releaseIn_ > 0 && --releaseIn_ == 0) pushButton(SDL_MOUSEBUTTONUP, wx_, wy_);
        if (map && map->m_nPathDestX == tx_ && map->m_nPathDestY == ty_ && map->m_APathList() &&
            !map->m_APathList()->empty()) {
            pathSteps_ = map->m_APathList()->size() - 1;
            pass(next_++);
            return;
        }
        if (rt::nowMs64() - tappedAt_ > kTapMs) return fail("tap (no path to the tapped cell)");
        return;
    }
    case Walk:
        if (!player) return;
        if (player->m_nStepsRefused != refusedBefore_) return fail("walk (the server refused a step)");
        if (player->m_nMapX != tx_ || player->m_nMapY != ty_ || player->m_boLock ||
            player->nState() != creatures::enumCreature::STATE_STAND ||
            static_cast<size_t>(player->m_nStepsAccepted - acceptedBefore_) < pathSteps_)
            return;
        pass(next_++);
        return;
    case GuildNames:
        return guildNames();
    case AwayAndBack:
        return awayAndBack();
    case Gate:
        return gate();
    case LogInAgain:
        return logInAgain();
    case Hit:
        hit();
        return;
    case CrowdedTown:
        return crowdedTown();
    case AutoFight:
        return autoFight();
    case Settings:
        return settings();
    case Furnace:
        furnace();
        return;
    case HeroSummon:
        heroSummon();
        return;
    case DemonOrnaments:
        demonOrnaments();
        return;
    case Mail:
        return mail();
    case Rankings:
        return rankings();
    case BodyTraining:
        return bodyTraining();
    case Bag:
        return bag();
    case Team:
        return team();
    case RewardHall:
        return rewardHall();
    case Shop:
        return shop();
    case WonderfulDays:
        return wonderfulDays();
    case Activities:
        return activities();
    case OpenServer:
        return openServer();
    case Treasure:
        return treasure();
    case OnlineReward:
        return onlineReward();
    case OpenServerContest:
        return openServerContest();
    case WonderfulGifts:
        return wonderfulGifts();
    case SignIn:
        return signIn();
    case Exchange:
        return exchange();
    case OrnamentIdentify:
        return ornamentIdentify();
    case BossChallenge:
        return bossChallenge();
    case BossPoints:
        return bossPoints();
    case LuckyBox:
        return luckyBox();
    case OfflineHangUp:
        return offlineHangUp();
    case Dungeon:
        return dungeon();
    case BattleTeam:
        return battleTeam();
    case RingQuest:
        return ringQuest();
    case Celebration:
        return celebration();
    case BossTreasure:
        return bossTreasure();
    case TravelQuest:
        return travelQuest();
    case Revelry:
        return revelry();
    case HundredServers:
        return hundredServers();
    case ActivityMap:
        return activityMap();
    case MergedServers:
        return mergedServers();
    case Alliance:
        return alliance();
    case Feats:
        return feats();
    case ActivityNpc:
        return activityNpc();
    case Merchant:
        return merchant();
    case BattleMap:
        return battleMap();
    case SeaRealm:
        return seaRealm();
    case FlameDemonRealm:
        return flameDemonRealm();
    case Vip:
        return vip();
    case Recharge:
        return recharge();
    case WonderfulPurchase:
        return wonderfulPurchase();
    case MysteryShop:
        return mysteryShop();
    case BattleHall:
        return battleHall();
    case Wheel:
        return wheel();
    case Chat:
        return chat();
    case EventEntry:
        return eventEntry();
    case Honour:
        return honour();
    case CharacterPanel:
        return characterPanel();
    case OpenServerWheel:
        return openServerWheel();
    case Forging:
        return forging();
    case ChatStrip:
        return chatStrip();
    case Market:
        return market();
    case Soul:
        return soul();
    case Festival:
        return festival();
    case QuestTracker:
        return questTracker();
    case Trade:
        return trade();
    case Revive:
        return revive();
    case Refining:
        return refining();
    case DownloadGift:
        return downloadGift();
    case GuildWindow:
        return guildWindow();
    case GuildMembers:
        return guildMembers();
    case FestivalGifts:
        return festivalGifts();
    case Friends:
        return friends();
    case Refine:
        return refine();
    case GuildList:
        return guildList();
    case GuildStorage:
        return guildStorage();
    case Decompose:
        return decompose();
    case TeamBattle:
        return teamBattle();
    case SkyTower:
        return skyTower();
    case FurnacePurchase:
        return furnacePurchase();
    case Guide:
        return guide();
    case NewFunction:
        return newFunction();
    case OpenServerGifts:
        return openServerGifts();
    case ConsumeSnatch:
        return consumeSnatch();
    case Synthesis:
        return synthesis();
    case Liveness:
        return liveness();
    default:
        return;
    }
}

namespace {

void pushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

}  // namespace

// The new-player guide: the server gives the second main quest on the quest tracker's creation
// call, and the guide points with its arrow at the main screen's function icon 11. The check
// taps what the arrow points at; the step completes, the icon's window is closed again, and the
// bag, opened from its menu button a second time (opened and closed before the quest, its
// pictures kept), takes the next step, its arrow at the close button (the picture). Closing the bag
// from the main screen ends the guide, with the tracker not resumed. Then the third main quest's
// forced step darkens the stage around the icon, and the Escape key leaves its mask.
void WorldCheck::guide() {
    using ui::guildManager;
    using ui::guildPluge;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("guide (phase " + std::to_string(windowPhase_) + " timed out)");
    if (releasing()) return;
    const auto hud = ui::control::instance();
    if (!hud) return fail("guide (no main screen)");
    const auto g = guildManager::self();
    const auto arrow = guildPluge::self();
    const auto bag = ui::bag::instance();
    switch (windowPhase_) {
    case 0: {
        if (g && g->cur_Guild && !g->cur_Guild->empty()) return fail("guide (a guide runs already)");
        // The bag opened and closed first: its pictures stay for the guide's opening of it.
        const auto button = hud->getButton(17);
        if (!button || !button->stage()) return fail("guide (no button 17 on the main screen)");
        tapAt(*button);
        windowPhase_ = 11;
        windowAt_ = now;
        return;
    }
    case 11:
        if (!bag || !bag->nComplete || !bag->stage()) return;
        hud->ClosethisDialog(bag);
        if (ui::bag::instance()) return fail("guide (the bag stayed open)");
        ui::lua::LuaScript::sendLuaPack("questtracker_create", "2");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto icon = hud->getIcon(11);
        if (!g || !g->cur_Guild || g->cur_Guild->size() != 2 || !icon || !arrow) return;
        if (g->comp.lock() != icon || arrow->parent() != icon.get() || !arrow->stage()) return;
        std::cout << "check: guide arrow " << arrow->Degree() << " at icon 11\n" << std::flush;
        tapAt(*icon);
        windowPhase_ = 2;
        return;
    }
    case 2: {
        // The step done; the icon's window (the wings, after its loading window) closed again.
        if (!g->cur_Guild || g->cur_Guild->size() != 1 || !g->Cur_GuideDialog.empty()) return;
        if (arrow && arrow->parent()) return fail("guide (the arrow stayed after the press)");
        const auto wings = ui::godwing::shenyiDialog::instance();
        if (ui::godwing::godwingSp::instance() || !wings || !wings->nComplete) return;
        if (const auto close = wings->getCloseBtn()) close->onClick();
        if (ui::godwing::shenyiDialog::instance() || ui::control::showBGPanel)
            return fail("guide (the icon's window did not close)");
        std::cout << "check: guide step 1 done\n" << std::flush;
        const auto button = hud->getButton(17);
        if (!button || !button->stage()) return fail("guide (no button 17 on the main screen)");
        tapAt(*button);
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    }
    case 3: {
        if (!bag || !bag->nComplete || !bag->stage() || !arrow || !arrow->stage()) return;
        const auto close = bag->getCloseBtn();
        if (!close || arrow->parent() != close.get() || g->Cur_GuideDialog != "bag") return;
        // The wait for the arrow's place at rest has its own time from here.
        windowPhase_ = 4;
        windowAt_ = now;
        return;
    }
    case 4:
    case 5:
    case 6:
        // The picture three frames after the arrow came, once the bag's cells are drawn.
        ++windowPhase_;
        return;
    case 7: {
        // The arrow bobs at a pace of its own: the picture waits for its place at rest (frame 0,
        // passed on the way up and on the way down alike) and leaves the glow, whose alpha follows
        // the bobbing, out.
        if (!arrow || !bag) return fail("guide (the bag or its arrow went)");
        if (arrow->moveframe != 0) return;
        const bool glow = arrow->_mv && arrow->_mv->visible();
        if (arrow->_mv) arrow->_mv->setVisible(false);
        const bool written = windowShot(*bag, 4, 540);
        if (arrow->_mv) arrow->_mv->setVisible(glow);
        if (!written) return fail("guide (no picture written)");
        std::cout << "check: guide arrow " << arrow->Degree() << " at the bag's close button\n" << std::flush;
        const bool autoQuest = Game::mainPlayer()->m_boAutoQuest;
        hud->ClosethisDialog(bag);
        if (ui::bag::instance() || guildManager::isGuiding || !g->cur_Guild->empty())
            return fail("guide (closing the bag did not end the guide)");
        if (Game::mainPlayer()->m_boAutoQuest != autoQuest)
            return fail("guide (the tracker resumed after the guide was closed)");
        std::cout << "check: guide ended with the bag\n" << std::flush;
        ui::lua::LuaScript::sendLuaPack("questtracker_create", "3");
        windowPhase_ = 8;
        windowAt_ = now;
        return;
    }
    case 8: {
        // The forced step's mask over the stage; the Escape key goes down and up.
        const auto game = Game::getme();
        if (!game || !game->GuideLayer || !game->GuideLayer->visible() || !g->cur_Guild || g->cur_Guild->size() != 3)
            return;
        std::cout << "check: guide mask up\n" << std::flush;
        pushKey(SDLK_ESCAPE, true);
        pushKey(SDLK_ESCAPE, false);
        windowPhase_ = 9;
        windowAt_ = now;
        return;
    }
    case 9: {
        const auto game = Game::getme();
        if (game->GuideLayer->visible() || guildManager::isGuiding || !g->cur_Guild->empty()) return;
        if (!hud->visible()) return fail("guide (the Escape key hid the main screen)");
        std::cout << "check: guide mask left by the Escape key\n" << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    default:
        return fail("guide (phase " + std::to_string(windowPhase_) + ")");
    }
}

// The new-function display of the fourth main quest (the guide table's "openfun_1" step): the
// function icon 29 shown large on the darkened stage once the display's pictures came from the
// content server, then, on a touch of the stage, its flight to its place beside icon 11.
void WorldCheck::newFunction() {
    using ui::guildManager;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return fail("new function (phase " + std::to_string(windowPhase_) + " timed out)");
    if (releasing()) return;
    const auto hud = ui::control::instance();
    const auto game = Game::getme();
    if (!hud || !game || !game->GuideLayer) return fail("new function (no main screen)");
    const auto g = guildManager::self();
    const auto icon = hud->getIcon(29);
    switch (windowPhase_) {
    case 0:
        if (!icon) return fail("new function (no icon 29)");
        ui::lua::LuaScript::sendLuaPack("questtracker_create", "4");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!g || !g->isOpenFun || !g->icon_p || !g->icon_click || !g->icon_des || !g->icon_mv || !g->icon_di) return;
        if (!g->icon_pic || !g->icon_pic->stage() || !game->GuideLayer->visible()) return;
        if (icon->visible()) return fail("new function (the function's button stays shown)");
        std::cout << "check: new function shown\n" << std::flush;
        tapAt(*game->GuideLayer);
        windowPhase_ = 2;
        return;
    case 2:
        if (!g->isflying) return;
        std::cout << "check: new function flying\n" << std::flush;
        windowPhase_ = 3;
        return;
    default: {
        if (g->isflying || !g->cur_Guild || !g->cur_Guild->empty()) return;
        if (!icon->visible() || game->GuideLayer->visible()) return fail("new function (the landing left the display)");
        const auto at = icon->parent()->localToGlobal(starling::geom::Point(icon->x(), icon->y()));
        std::cout << "check: new function landed at " << static_cast<int>(at.x) << "," << static_cast<int>(at.y) << "\n"
                  << std::flush;
        windowPhase_ = 0;
        pass(next_++);
        return;
    }
    }
}

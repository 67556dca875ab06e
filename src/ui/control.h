// The main game screen over the map: the layout "control" and its bindings, the requests behind
// the alert icons, the function bar, the menus and the target menu, the quest tracker, the skill
// slots, the server's "control" replies and the screen's messages (notices, count-downs, the chat
// strip). The parts live in the control*.cpp files.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "component/K3Panel.h"
#include "component/SingletonDialog.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "questMsg/StrongerGuidePanel.h"
#include "questMsg/questpanel.h"

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3ProgressBar.h"
#include "rt/DynamicObject.h"
#include "rt/Function.h"
#include "rt/Trail.h"
#include "rt/Value.h"
#include "starling/core/StageTimerData.h"
#include "starling/display/Canvas.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/Countdown.h"
#include "starling/utils/ReplyFields.h"

namespace creatures {
class BaseCreature;
}
namespace network {
class Struct;
}
namespace StructDefines {
class stHealthChange;
class stItem;
class stItemBase;
}
namespace ui::skill::StructDef {
class stSkillLvl;
}

namespace ui {

class IconVO;
class BuffListCell;
class magiccontainer;

class control : public component::SingletonDialog<control> {
public:
    // The main screen lives for the run: the return to the server list closes and builds it
    // itself.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Process;
    // Built from the layout "control" over the whole stage. Every control the screen binds must
    // be in the layout with its kind (only button 423 and component 19 may be left out): a
    // missing or mistyped one fails the build with an error naming the layout, the id and the
    // kind.
    control();
    void LoadokInit() override;
    void dispose() override;
    // Removes the screen's stage timers, then closes as every dialog does.
    void Close() override;

    // Told when another window opens (rate 1); the screen ignores it.
    void EventRate(double rate) override { (void)rate; }

    // ---- requests of other players, pending behind the alert icons ----
    // A request record: `name1` the other player's name; for a guild invitation `name2` the
    // guild's name.
    using Request = std::shared_ptr<rt::DynamicObject>;
    // Queues a request, then refreshes the alert icons. Type 0, a friend request (addFriend):
    // dropped while the settings block friend requests; an earlier request of the same player is
    // replaced, requests of others stay queued. Type 1, a guild invitation: likewise,
    // matched on player and guild. Type 2, an invitation into another player's team: likewise.
    // Type 3, an application to join the player's team: every pending team invitation is
    // dropped, and the application is queued unless one of the same player is pending. Pending
    // records with an empty name never match. Other types are ignored.
    // Each list keeps the kMaxRequests newest requests (one sender per record as above).
    void addAlerticon(int type, const Request& data);
    static constexpr size_t kMaxRequests = 50;
    // The friend-request part of addAlerticon.
    void addFriend(const Request& data);
    std::vector<Request> friendsinfos;
    std::vector<Request> guildinfos;
    std::vector<Request> teaminviteinfos;
    std::vector<Request> teamapplyinfos;
    // The list of a type (0 friends, 1 guilds, 2 team invitations, 3 team applications), or
    // none for another type.
    std::vector<Request>* alertList(int type);
    // Removes the request at index of the type's list (an index outside it removes nothing),
    // then refreshes the alert icons.
    void delinfosingle(int type, int index);
    // Shows each alert icon (its button, badge and tip icon) while its list holds requests,
    // hides it (badge text "") while not, then lays the tip icon row out again.
    void RefIconNums();
    int m_nIconRefreshes = 0;
    // ---- end of the requests ----

    // ==== the function icons, their marks and the tip icon row (controlIcons.cpp) ====
    // Icon entries ("id=index=picture=command") by key; none until the first configuration.
    std::optional<std::unordered_map<std::string, std::string>> Icon_data;
    int Icon_row1 = 3;
    int Icon_row2 = 5;
    // Spacing, row 1 y, row 1 start x, row 2 y, row 2 start x, row 3 y, row 3 start x.
    std::array<int, 7> Icon_Config{90, -8, 410, 100, 630, 209, 539};
    // The records of the icons on screen, in the order they came.
    std::vector<std::shared_ptr<IconVO>> cur_iconLst;
    std::unordered_map<int, std::shared_ptr<component::K3Button>> cur_showIconBtns;
    // Buttons of removed icons, reused first in first out.
    std::deque<std::shared_ptr<component::K3Button>> cur_idleIcons;
    std::vector<std::shared_ptr<IconVO>> tmp_sortlst;
    // An open list (its case number first) that came before the configuration.
    std::optional<std::vector<std::string>> cur_tmplstAsynMsg;
    // The configuration (case 192: the seven layout numbers joined by "&", the two row counts,
    // then the entries); a waiting open list is applied after it.
    void setIconConfig(const std::vector<std::string>& fields);
    // An open list (case 19: its case number, then the keys): applied with updateIcons,
    // testdelete and setBtns, or kept until the configuration comes.
    void setOpenIcons(const std::vector<std::string>& fields);
    // Makes or refreshes the icons of the list's keys (and "38", "39" where the platform or the
    // application asks for them); removes the case number from the list; asks for the special
    // icons' attention; lays the icons out.
    void updateIcons(std::vector<std::string>& list);
    // Removes the icons of the previous open list whose keys the list lacks.
    void testdelete(const std::vector<std::string>& list);
    // The list becomes the open function keys.
    void setBtns(const std::vector<std::string>& list);
    // Removes the icons of these ids (their buttons wait for reuse), then lays the icons out.
    void deleticon(const std::vector<std::string>& ids);
    // Lays the icons out in up to three rows, in ascending index, each row from its start
    // towards smaller x; the marks follow.
    void showicons();
    static bool iconsort(const std::shared_ptr<IconVO>& a, const std::shared_ptr<IconVO>& b);
    // A tap on an icon runs its command.
    void onClickIcons(rt::Event& e);
    std::shared_ptr<IconVO> iconRecord(int id) const;
    std::shared_ptr<component::K3Button> getIcon(int value) const;
    // The application ids that bring icon "39".
    static bool isGameCenterApp(const std::string& appId);

    // Red dots (a copy of panel 195 in panel 368, 10 px inside the icon's top right corner) and
    // attention animations (a copy of an animation of the layout in panel 281, centred on the
    // icon), only for icons on screen and visible; id 0 never has one.
    void showBtnRedTip(int btnId, bool isShow);
    bool isBtnShowRedTip(int btnId) const;
    void setBtnRedTipPos(int btnId);
    void refreshBtnRedTips();
    void showBtnAni(int btnId, bool isShow, int aniId = BTNANI_ID1);
    bool isBtnShowAni(int btnId) const;
    void setBtnAniPos(int btnId);
    void refreshBtnAnis();
    void syncBtnAnis();
    // While an open list is read: its layout restarts the running animations once.
    bool m_iconsUpdating = false;
    // The event summaries: a dot on the icon when some field after the number has a value above
    // 0 after its "="; the open event window hears the fields.
    void showHundredSer(const std::vector<std::string>& fields);
    void showWonderful(const std::vector<std::string>& fields);
    void showFestival(const std::vector<std::string>& fields);
    void showMergeSer(const std::vector<std::string>& fields);
    void showCelebration(const std::vector<std::string>& fields);
    static bool summaryWanted(const std::vector<std::string>& fields);
    // The alliance dot (panel 438) from field 1.
    void showAlliance(const std::vector<std::string>& fields);

    // The tip icon row (m_cTIPGroug in panel 196 in panel 370): the visible ones packed from x 0
    // by TIP_ICON_WIDTH, the row centred, and their glow images blinking.
    void rushButton();
    void showTipAni(int count);
    void onTipAniEnterFrame();
    void removeTipAniEnterFrame();
    void clearTipAni();
    // Puts each tip icon's glow image behind the icon's other parts.
    void setTipAniIndex();
    std::vector<std::shared_ptr<component::K3Panel>> m_showAniTips;
    double m_nAlpha = 0;
    bool m_isAdd = true;

    // The online-reward count-down: after cur_doingtimer seconds from cur_starttime it asks for
    // the next period and the reward state.
    // cur_starttime is the 64-bit clock in whole seconds; the count itself is m_onlineReward.
    void startOnlineReward(int64_t seconds);
    void onactivesetp();
    void activesetptimerstop();
    // "mm:ss"; 0 also asks for the reward state.
    std::string showtimeformate(int value);
    int cur_doingtimer = 0;
    int cur_starttime = 0;
    starling::utils::Countdown m_onlineReward;

    // Indicator icons switched by other windows.
    void showDeal(bool isShow = false);
    bool m_boShowDeal = false;
    // The battle-team invitation (panel 441): the first inviter's names are kept while shown.
    void showBattelTeam(const std::shared_ptr<network::Struct>& ret);
    void showMatching(const std::vector<std::string>& res);
    // Forces the top icon panel (155) open.
    void MustShowtopicons();
    // Button 156's picture for panel 155's state; while the boss respawn list exists, the list and
    // the top icon row (79) show opposite to the panel. Without the list the row keeps what the
    // map's row set: the activity panel's toggle, a boss's drop list or a guide step would
    // otherwise take it from a map that shows it until the next map change.
    void syncActivityPanel();
    // Closes the activity information windows that are open.
    void closeActiveWicket();
    // ==== end of the icons ====

    // The quest state per NPC type id (as text): 1 a quest to start, 2 one to complete.
    std::shared_ptr<rt::DynamicObject> npcstatusLst = rt::DynamicObject::make();

    // When set, a lost connection returns to server selection instead of reconnecting.
    bool wh_no_reconnect = false;
    // Cleared when a reconnect begins.
    static inline bool isluaReady = false;
    // Set while a full-screen dialog covers the world: the map view then updates at most every
    // 100 ms and draws at most every 500 ms.
    static inline bool showBGPanel = false;

    // ---- map status (controlNotices.cpp) ----
    // The name of the current map in label 328, its font size by its length in UTF-16 code
    // units: below 6 25, 6 23, 7 21, 8 19, more 17.
    void setMapName(const std::string& name);
    const std::string& getMapName() const { return m_strMapName; }
    static int mapNameFontSize(std::string_view name);
    std::string m_strMapName;

    // ---- quests, the travel display, the dialog cover and the open function keys ----
    // Set once the main player's idle auto-fight has asked the server for monsters to fight.
    bool luaAutoRoadfly = false;
    // The quest tracker.
    std::shared_ptr<questMsg::questpanel> m_cQuestPanel = std::make_shared<questMsg::questpanel>();
    // The grow-stronger guide, the quest tab's page 1 (built on panels 78 and 108).
    std::shared_ptr<questMsg::StrongerGuidePanel> m_cStrongPanel;
    // Hands the quest to the tracker (which adds or updates its row).
    void addQuest(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& squest, int ntype = 0,
                  bool showAccept = false, int nfromwhere = 0);
    // Hands a quest's new state, progress text and kill target to the tracker.
    void changeQuest(int questid, int queststatus, const std::string& questdis,
                     const std::string& killmsg);
    // The indicator of the automatic modes (panel 133 with the image panel 134): type 0 the
    // auto-road animation ("char_autoroad_" 1 to 14, with the fly button 132 and label 398 when
    // isshowbtn is 0 and urldine, the route text, is not empty), other types the auto-attack one
    // ("char_autoatt_" 1 to 8); one image every 100 ms.
    void StartautoRoad(int type = 0, const std::string& urldine = "", int isshowbtn = 0);
    // Ends the indicator and a walk started from the minimap.
    void StopautoRoad();
    // The indicator shows the auto-road (getAutoRoad) or the auto-attack (getAutoAtt).
    bool getAutoRoad() const;
    static constexpr int kFlyStepMs = 100;
    static constexpr int kQuestAnimationMs = 111;
    std::string AutoRoadURL;
    int nFlyCount = 1;
    int maxFlyCount = 0;
    // The quest start and finish animation (panel 135): frames 1 to 9 of "char_startquest_" (0)
    // or "char_overquest_" (2); another stact keeps the prefix.
    void StartQuestAnimation(int stact);
    std::string AnimationURL;
    int nAnimationCount = 1;
    // The status of the tracker's main quest (0 without a tracker).
    int getNowQueststatus() const { return m_cQuestPanel ? m_cQuestPanel->MainquestStatus : 0; }
    // The travel commands of a route text: the "event:" links' commands in order, without their
    // markup; none when the text holds no link.
    static std::vector<std::string> routeLinks(const std::string& route);
    // ---- the own character's walking ----
    // The travel command of the automatic travel shown without the minimap.
    std::string cur_AutoRoadStr;
    // Restarts the two-minute wait of the auto-task.
    void ResetAutotaskCD();
    // ---- end of the own character's walking ----
    // The function keys open to the player, as the server sent them.
    std::vector<std::string> openBtnindexLst;
    // ---- end of quests, travel display, cover and function keys ----

    // ---- the mail icon ----
    // The mail icon (panel 375) shows while n is above 0; the alert icons are refreshed.
    void setNewMailCount(int n);
    int m_nNewMailCount = 0;
    bool m_boMailMarkShown = false;
    // ---- end of the mail icon ----

    // ---- the shell's calls: latency, the auto-task, gains, touches on the interface ----
    static constexpr int kPingPanel = 360;
    static constexpr int kBuffList = 391;
    static constexpr int kWalkCheckMs = 120000;
    static constexpr int kGainShownMs = 500;
    // Shows the latency in ms: up to 100 green (0x00ff00) with the icon frame "_1", up to 200
    // yellow (0xffff00) with "_2", above that red (0xff0000) with "_3", in label 362 and as the
    // network kind's signal picture in panel 361; what they show is kept.
    void pingCount(int nCont);
    int m_nPingShown = -1;
    uint32_t m_nPingColor = 0;
    std::string m_strPingIcon;
    // While AutoTask_Walkcheck is set, every 120000 ms: re-checks the main quest so the player
    // walks on (the tracker's main quest is pressed as a guide step; without one the check stops).
    void AutoTaskstep();
    bool AutoTask_Walkcheck = false;
    // Read by the new-player guide's tick (set, it presses the step itself after 1000 ticks) and
    // cleared at every step the guide attaches.
    bool AutoTask_guider = false;
    bool AutoTask_npccheck = false;
    // The clock when the current two-minute wait began (0: not yet set).
    int AutoTask_WalkcheckCD = 2000;
    // ---- gains (controlGains.cpp) ----
    // Advances the floating gain numbers, one on screen at a time: it is put at (580, 0) in
    // panel 136, rises 7 pixels a turn for 500 ms and then fades while the next one starts.
    void UpdateExpChange();
    // Queues a floating "+value" (nType the icon before the digits); none for a value of 0.
    // Gains arriving within 500 ms of the last one are timed 500 ms after it. At most kMaxGains
    // wait: a flood drops the oldest waiting one, never the one on screen.
    void GoldandExpShowChange(int nType = 0, int value = 0);
    struct Gain {
        int nType = 0;
        int value = 0;
    };
    static constexpr size_t kMaxGains = 32;
    std::deque<std::shared_ptr<StructDefines::stHealthChange>> m_GoldandExpArray;
    int nGoldtIME = 0;
    // Every gain queued so far, oldest first (at most kMaxGains kept).
    std::deque<Gain> m_GainsQueued;
    // The item log's lines, oldest first, at most 3; one goes every second.
    std::vector<std::string> itemlogs;
    void startGoldExp();
    void stopGoldExp();
    // Rolling labels: label index gets the text, then every label rolls up 30 (from -30 or less
    // back to 90).
    void MoveGoldExp(int index, const std::string& str);
    std::vector<std::shared_ptr<component::K3Label>> m_cGoldExpLabelArr;
    void hideBuffList();
    // The tip icons in row order and the hiding of all of them.
    std::vector<std::shared_ptr<component::K3Panel>> m_cTIPGroug;
    void hideTipIcons();
    // The target panel.
    // A free panel until the layout's panel 148 replaces it; never null.
    std::shared_ptr<component::K3Panel> m_cTargetPanel = std::make_shared<component::K3Panel>();
    // The creature the main screen targets, or none.
    static std::shared_ptr<creatures::BaseCreature> Target() { return m_pTarget.lock(); }
    // Selects the target: the old one's HP bar is redrawn once it is no longer the target, the
    // new one's once it is; with the screen built, the target menu (panel 180) is hidden and the
    // target frame shows the new target or hides. The same target again only refreshes its HP.
    static void setTarget(const std::shared_ptr<creatures::BaseCreature>& c);
    // ---- the target frame (controlTarget.cpp) ----
    // Redraws the whole frame for the target with that name, in the look of a player, a boss
    // (its drop icons) or anything else; a dying or dead target hides the frame.
    void setUserName(const std::string& strname);
    // Bar 152 and label 154 for the target's HP.
    void setHPNumber(int nNowhp, int nMaxhp);
    // "hp/max" below 100000, "W" (10000) units above.
    void setHPText(int hp, int maxhp);
    static std::string hpText(int hp, int maxhp);
    // Shows (true) or hides labels 154 and 151.
    void settargetnumHide(bool b);
    // Opens or closes the target menu (panel 180; at (18, 60) unless b); it stays closed for the
    // own character.
    void Opencheck(bool b = false);
    // The player's hit target becomes the nearest creature.
    void setTargetCreature();
    // Refreshes the frame from Target.
    void UpTargetdate();
    std::shared_ptr<starling::display::Image> m_cTargetFaceImage;
    void showBossDrops(const rt::Value& row);
    // A bar showing the fraction of its own two numbers (empty for a maximum of 0 or less).
    static void showFraction(component::K3ProgressBar& bar, double value, double max);
    // The drop list the boss icons show (none before the first boss).
    std::optional<std::string> m_bossDropsShown;
    // Set by unBindingPkModel until the server answers with the restored mode: a lock in that
    // time keeps m_prevPkModel rather than the locked mode the player still has.
    bool m_pkRestorePending = false;
    // The cell label: "X:" x "  Y:" y (the name is not shown); the open minimap gets
    // "X:" x " Y:" y.
    void setMapLocation(const std::string& name, int x, int y);
    std::string m_strMapLocation;
    // ---- the own status bars (controlPlayerValues.cpp) ----
    // Sets the HP and MP bars, the HP and MP globes (380, 381: liquid from the bottom up to the
    // fraction) and the character panel's copies. Each shows the fraction of its own two numbers;
    // a maximum of 0 or less shows empty. boinit has no effect.
    void setHpMpValue(int hp, int maxhp, int mp, int maxmp, bool boinit = false);
    // The experience bar and label 253 "value/max", both numbers exact to 2^53.
    void setMyExpbar(double value, double maxValue);
    // The experience bar's value and maximum as last set.
    double getExpValue() const { return m_nExpShown; }
    double getExpMaxValue() const { return m_nExpMaxShown; }
    double m_nExpShown = 0;
    double m_nExpMaxShown = 0;
    // The main player's maximum experience ("i64MaxExp"); 0 without a main player.
    double getBaseAbilityExpMaxValue() const;
    // The stage position of a display object as "x,y", adding the parents' positions (the HUD
    // is never scaled or rotated).
    static std::string getStageXY(const starling::display::DisplayObject* obj);
    // The stage position of the experience bar's fill tip as "x,y".
    std::string getExpstageXY() const;
    // The power gauge: one to five segments lit, "main_powerlow" at 10 or less.
    void setpowervlaue(int value);
    // The fight-power number last drawn.
    int oldnum = 0;
    // Toggles the own character between no weapon and the fixed look 23005 / 31005.
    void onChangeWeapon(rt::Event& e);
    // ---- the own character's state ----
    // The stick the character walks by and the animation shown while auto-hunt is on.
    static constexpr int kJoyStick = 19;
    static constexpr int kAutoHuntAni = 343;
    // ---- end of the own character's state ----
    // Set by the server script bridge when it asks for a flight; the next space move of the own
    // character consumes it.
    bool fly_xfy = false;
    // ---- travel ----
    // The fly button was pressed; a travel call of the server script bridge clears it.
    bool isclickflyshose = false;
    // The last touched quest row, or none.
    std::shared_ptr<questMsg::taskVO> lastClickQuest;
    // ---- trade and quick items ----
    // Refreshes the counts of the item slots; a slot whose item the bag no longer holds asks the
    // server to take its short-cut off (0x029B, the slot's row). The refreshes are counted.
    void freshQuickItem();
    int m_nQuickItemFreshes = 0;
    // ---- the own portrait and skill set ----
    // The own portrait for job and sex (the pair is kept): number job, plus 3 for a woman (sex
    // 2), from the texture "face_<n>" in panel 44; a portrait not in the store is loaded from
    // "assets/icon/face/face_<n>.png" and shown by this screen when it arrives.
    void setFace(int job, int sex);
    // Shows the portrait texture name in the panel's image (made on first use), loading it from
    // "assets/icon/face/<name>.png" when the store lacks it; the load applies to this screen only.
    void showPortrait(int panelId, std::shared_ptr<starling::display::Image>& image, const std::string& name);
    int m_nFaceJob = 0;
    int m_nFaceSex = 0;
    int m_nFace = 0;
    std::shared_ptr<starling::display::Image> m_cFaceImage;
    // The skill set of a job: 3 for warriors, 4 for wizards and Taoists; other jobs leave it.
    void setMagicMsg(int job) {
        if (job == 1) skillType = 3;
        else if (job == 2 || job == 3) skillType = 4;
    }
    int skillType = 0;
    // ---- the PK mode (controlTarget.cpp) ----
    // Asks the server for mode nType and says so ("system" 89, "pkmode" nType, "system" 90);
    // the mode changes when the server answers.
    void __selectAttackMode(int nType);
    void setpkModel(int ntype) { __selectAttackMode(ntype); }
    // Locks the PK-mode button on mode m and asks the server for it as if the player had chosen
    // it. The mode to come back to is taken only on the change from free to locked, from the
    // player's mode; unBindingPkModel (only when locked) releases the lock and asks for it.
    void bindingPkModel(int m);
    void unBindingPkModel();
    // Acts as a tap on the menu entry of mode 0, 1, 2, 3 or 6 (other modes do nothing).
    void selectPKModel(int m);
    bool m_haveBindingPkModel = false;
    int m_prevPkModel = 0;

    // ---- the screen on a new map ----
    static constexpr int kTaskPanel = 21;
    static constexpr int kButton33 = 33;
    static constexpr int kFacePanel = 44;
    static constexpr int kTopIcons = 79;
    // The top icon row's buttons of the dungeons, the castle siege and the offline hang-up.
    static constexpr int kDungeonBtn = 444;
    static constexpr int kSiegeBtn = 445;
    static constexpr int kHangUpBtn = 446;
    static constexpr int kActivityPanel = 155;
    static constexpr int kActivityBtn = 156;
    static constexpr int kSpecialMapPanel = 233;
    static constexpr int kAlertPanel = 341;
    static constexpr int kZSPanel = 399;
    static constexpr int kAllianceBtn = 437;
    static constexpr int kAlliancePanel = 438;
    // The quest the task tracker follows.
    int getNowQuestID() const { return m_cQuestPanel->MainquestID; }
    // ---- image alerts and the coming-soon panel (controlNotices.cpp) ----
    // The map alert of the quest tid on the map ("map" or "mapXY" rows, 2000 ms) and the quest
    // alert of a quest state ("task" rows, centred, 7000 ms): shown in panel 341 once the alert
    // pictures are loaded; until then nothing is shown, and nothing later. A new picture cancels
    // the pending hide of the one it replaces. A row naming a picture the atlas lacks shows
    // nothing and is logged once.
    void showtaskimgalerte_bymap(int tid, int mapid);
    void showtaskimgalerte_bytask(int tid, int statues);
    bool m_needImgAlert = false;
    std::shared_ptr<starling::textures::TextureAtlas> imgalert_alter;
    static constexpr int kMapAlertMs = 2000;
    static constexpr int kTaskAlertMs = 7000;
    // Hides panel 341 after ms, replacing the hide pending (the one timer of the panel).
    void hideAlertLater(int ms);
    uint32_t m_alertHideTimer = 0;
    std::vector<std::string> m_missingAlertPictures;
    // The coming-soon panel (287) for a level: the opening level's picture in panel 356, the
    // feature's icon in panel 290; no row hides panels 287 and 325.
    void setcomingsoon(int level);
    int m_nComingSoonLevel = 0;
    // Arranges the screen for a map by its map-interface row (null: the row of the current map):
    // every element it controls back to the ordinary state, then the row's switches and the
    // place of the top icons. Without a row the activity windows close, unless an instance
    // runs, when nothing changes.
    void special_mapUI_Fun(const rt::Value& data);
    bool isDBQB = false;
    bool isCopy = false;
    bool isYZBQ = false;
    bool isMZRQ = false;
    bool isSGZC = false;
    bool isYMY = false;
    // Opens a window kMapWindowDelayMs later (once, also after a map change); an error while
    // opening shows the alert ("system", 213).
    static constexpr int kMapWindowDelayMs = 1000;
    void showWindowLater(void (*open)());
    // Hides the task tracker.
    void sethidetask();
    // The automatic fight display (the travel display of a kind other than 0) is on.
    bool getAutoAtt() const;
    // Asks the server when the map's field boss comes back (answered by reply 43).
    void requireZSBoss();
    // Hides the field-boss count-down and stops it.
    void hideZSRefresh();
    int m_zsResidue = 0;
    starling::utils::Countdown m_zsCountDown;
    // Measures 301 frames; when more than half of them took 0.1 s or longer, switches the heavy
    // display options off, sends the settings and says so. A second call while it runs does
    // nothing.
    void testFPs();
    void ontestfps(rt::Event& e);
    bool istesting = false;
    int hslowframe = 0;
    int curframeindex = 0;

    // ---- skills and the icons' marks, emptied when the game is left ----
    // The skill currently chosen on the skill bar (1000 the plain attack). Read through
    // nowSkillID(): 0 (none chosen yet) becomes the job's starting skill, and a skill the player
    // has not learned becomes 1000; the corrected value is kept. Survives a rebuilt screen.
    static inline int _nowSkillID = 0;
    static int nowSkillID();
    static void setNowSkillID(int id) { _nowSkillID = id; }
    // The starting skill of the main player's job: 1000, 2002 or 3002 for jobs 1 to 3, else 0.
    static int defaultSkillID();
    // ==== the skill wheel (controlSkills.cpp) ====
    // The wheel's slots around the attack button; element i is slot i (a copy of button 12 and
    // animation 138 in panel 7; slot 0 is those two themselves).
    std::vector<std::shared_ptr<magiccontainer>> magicContainer;
    // Empties the slot (when it exists).
    void setMagicBtn(int btnidx, std::nullptr_t);
    // ---- the skill bar and the banner, as the chat and skill messages drive them ----
    // Puts a skill record or an item base record into slot btnidx; a missing slot below 8 is
    // made with those before it, rows of 8 or more without a slot are ignored; none empties it.
    static constexpr int kMagicRows = 128;
    static constexpr int kMadeSlots = 8;
    void setMagicBtn(int btnidx, const std::shared_ptr<skill::StructDef::stSkillLvl>& skill);
    void setMagicBtn(int btnidx, const std::shared_ptr<StructDefines::stItemBase>& item);
    // Fills the slots from the short-cut list in ascending row order (nothing when it is empty).
    void initMagicBtn();
    // Starts the cool-down display of every slot and of the equipment slot (counted).
    void coldMagicContainer();
    int m_nColdRedraws = 0;
    // The equipment skill asked for before its skill record was known (0: none pending).
    int EQtmpMagicis = 0;
    // Milliseconds of the equipment skill's cool-down already run, for the slot to be made.
    int EQtmpMagicStart = 0;
    static constexpr int kEqMagicColdMs = 180000;
    // The equipment-skill slot: made at (-95, 175) in panel 7 for a known skill with tmpcd
    // seconds of its cool-down run, then shown.
    void initEqMagicContainer(int skillid, int tmpcd = 0);
    void destroyEqMagicContainer();
    std::shared_ptr<component::K3Button> EQmagicBtn;
    std::shared_ptr<magiccontainer> EQmagicContainer;
    // Makes the missing slots 0 to nmax - 1, then lays the wheel out at rest.
    void initMagicContainer(int nmax = 4);
    // The wheel's rotation (degrees, in (0, 360]) and the slots placed on it; the end markers
    // (panels 321, 322) follow.
    void setMagicBtnRotation(int nratation);
    // Every slot shown, or only the four in view.
    void refreshMagicBtnShow(bool boshowall = false);
    // Turns the wheel, 3 degrees a frame, until slot nPosition comes first in view.
    void autoSetMagicButton(int nPosition);
    void onTimer(rt::Event& e);
    // The drag of the wheel ("touch" of every slot button).
    void onMagicBtnTouch(rt::Event& e);
    // The angle (radians) of a point of panel 7 around the wheel's centre; none at the centre.
    std::optional<double> wheelAngle(double px, double py) const;
    // The centre of panel 424 in panel 7.
    std::pair<double, double> wheelCentre() const;
    static constexpr int kSlotGap = 40;
    static constexpr int kSlotBase = 80;
    static constexpr int kWheelRadiusX = 140;
    static constexpr int kWheelRadiusY = 134;
    static constexpr int kSlotsInView = 4;
    static constexpr int kTurnStep = 3;
    static constexpr int kDragPx = 5;
    int m_nMagicRotation = 360;
    double m_nDestRotation = 360;
    int mnTouchState = 0;
    bool m_boMoving = false;
    double m_beginBtnX = 0, m_beginBtnY = 0, m_nowBtnX = 0, m_nowBtnY = 0;
    double m_nowAngle = 0;
    double m_saveRotation = 360;
    // The end markers' state: "down", "center" or "up" ("" before the first layout).
    std::string m_magicEndState;
    // ---- the new skill ----
    // The new-skill panel (170): the name in label 174, the icon in panel 175 for 5000 ms, then
    // the icon flies to its slot.
    void showAddskill(int skillid);
    void hideskillAddpanel();
    void autoOpenSkill(int skillid);
    void movestart();
    void movestop();
    static constexpr int kAddSkillShownMs = 5000;
    static constexpr int kMoveStepMs = 50;
    static constexpr int kMoveMs = 250;
    int tmpskill = 0;
    int _moveskillid = 0;
    int _moveDesX = 0;
    int _moveDesY = 0;
    std::vector<int> m_addedSkillsShown;
    std::vector<uint32_t> m_addSkillTimeouts;
    // ==== end of the skill wheel ====
    // Runs the text as a marquee notice (reply 99 sub-kind 1's steps on it). Each notice queue
    // keeps at most kBannersKept: a flood drops the oldest waiting entry, never the one shown.
    static constexpr size_t kBannersKept = 64;
    void showBanner(const std::string& text);
    // ---- end of the skill bar and the banner ----
    // Empties slots 0 to 3.
    void clearMagicBtn();
    // The red dots and the attention animations on the function icons, by icon id.
    std::unordered_map<int, std::shared_ptr<component::K3Panel>> m_btnRedTips;
    std::unordered_map<int, std::shared_ptr<component::K3Animation>> m_btnAnis;
    void removeBtnRedTip(int btnId);
    void removeBtnAni(int btnId);
    void clearBtnRedTips();
    void clearBtnAnis();

    // ---- experience, level and PK mode ----
    // While set, experience changes go to the experience ball (expaddedialog) instead of the bar.
    static inline bool m_boExpbloodpause = false;
    // Redraws the experience bar and its "now/max" label from the main player's baseability.
    void setMyBaseAbility();
    // Offers the bag's wearable equipment to the better-equipment manager: level up to 80, the
    // item's level and rebirth level reached, the player's job.
    void lvlupCheckBagEqStrong(int level);
    int m_nEqStrongCheckLevel = 0;
    // Shows mode 0, 1, 2, 3 or 6 on the PK button ("main_pkmode<m>", "main_pkmodeName<m>");
    // other modes change nothing.
    void setPkModel(int PKModel);
    int m_nPkModelShown = -1;

    // ---- the buff list and the wine buff (controlBuffs.cpp) ----
    // Buffs whose table row has `show` "0" get one row per `bufftype` in list 392; others are
    // ignored. addBuff adds or refills the type's row, refreshBuff refills an existing one,
    // removeBuff removes the type's row.
    void addBuff(int buffId, double time, int residue);
    void refreshBuff(int buffId, double time, int residue);
    void removeBuff(int buffId);
    // Buff type to its row, in the order the rows came.
    std::vector<std::pair<std::string, std::shared_ptr<BuffListCell>>> m_buffListCells;
    std::shared_ptr<BuffListCell> buffRow(const std::string& type) const;
    // Closes the buff list unless the touch was in its list box.
    void checkOnBuffList(const std::shared_ptr<component::K3ListBox>& listBox);
    // Shows (active 0 or 1) or hides the wine buff of that id.
    void showWineBuff(int buffid, int active);
    // Every 60th call: label 352 shows the wine buff's time left.
    void winebufftimefresh();
    void placeWineIcon(int buffid);
    // A duration in ms as "mm:ss".
    static std::string showtimeformate2(int value);
    int cur_winbuffid = -1;
    int winebufftimefreshstep = 0;
    // Adds "获得" + text to the item log (an empty text adds nothing).
    void setGoldandExpTip(const std::string& text);

    // ---- auto-fight and supplies ----
    // The travel gathering quest runs: the current map is 1202.
    bool getYLCJquest() const;
    // The buy-potion marker (panel 374): shown when the automatic potion use found none;
    // setting it refreshes the alert icons.
    static constexpr int kBuyDrugPanel = 374;
    bool getBuyDrug() const;
    void setBuyDrug(bool v);

    // ---- the layout's controls and their bindings ----
    // What a control of the layout must be.
    enum class Kind { Panel, Button, Label, Tab, ListBox, ProgressBar, Animation };
    static const char* kindName(Kind k);
    // The control of that id as that kind; throws naming the layout, the id and the kind when it
    // is missing or of another kind.
    std::shared_ptr<component::K3Component> required(int id, Kind kind) const;
    // The screen's records go to trail channels (rt/Trail.h), kept only while a test listens.
    // kHeardTrail: the names of the handlers that note their call (the tracker's tab).
    // kCountTrail: one entry for each counted event, the entries named below.
    static constexpr const char* kHeardTrail = "control.heard";
    static constexpr const char* kCountTrail = "control.counts";
    void heard(const char* handler) { rt::trail::note(kHeardTrail, handler); }
    using Handler = void (control::*)(rt::Event&);
    void onshowbloods(rt::Event& e);
    void onMinimap(rt::Event& e);
    void oneqStrongerEq(rt::Event& e);
    void onBattleTouch(rt::Event& e);
    void onBack(rt::Event& e);
    void onCharacter(rt::Event& e);
    void onStrengthen(rt::Event& e);
    void onForging(rt::Event& e);
    void onXilian(rt::Event& e);
    void onLianti(rt::Event& e);
    void onAlliance(rt::Event& e);
    void onMoshi(rt::Event& e);
    void onRankshow(rt::Event& e);
    void onAchievement(rt::Event& e);
    void onSocial(rt::Event& e);
    void onRelation(rt::Event& e);
    void onGuild(rt::Event& e);
    void onTeam(rt::Event& e);
    void onGodWing(rt::Event& e);
    void onGodShield(rt::Event& e);
    void onGongxun(rt::Event& e);
    void onAutoMonster(rt::Event& e);
    void onSetting(rt::Event& e);
    void onVip(rt::Event& e);
    void onequipsyn(rt::Event& e);
    void onExchange(rt::Event& e);
    void cancelyzbq(rt::Event& e);
    void onSystemmail(rt::Event& e);
    void onBuffList(rt::Event& e);
    void onConsign(rt::Event& e);
    void onHideaddskillPanel(rt::Event& e);
    void onOpenComingsoon(rt::Event& e);
    void onBag(rt::Event& e);
    void onTabSelect(rt::Event& e);
    // Shows the grow-stronger guide in place of the quest tracker.
    void onshowStrong(rt::Event& e);
    void onXFXClent(rt::Event& e);
    void onCseMsg(rt::Event& e);
    void onHeroSummon(rt::Event& e);
    void onClickIcon(rt::Event& e);
    void __onbarChange(rt::Event& e);
    void __onActivityMove(rt::Event& e);
    void __onQuestMove(rt::Event& e);
    void onQuestMoveComplete(rt::Event& e);
    void __onPkModeClick(rt::Event& e);
    void __onSelectPKmode(rt::Event& e);
    void onCloseComingsoon(rt::Event& e);
    void _ontargetOperation(rt::Event& e);
    void __bossmoveXfxmove(rt::Event& e);
    void oninfs(rt::Event& e);
    void __labeltouch(rt::Event& e);
    void onMoveEnd(rt::Event& e);
    void onCharge(rt::Event& e);
    void onBossTreasure(rt::Event& e);
    void onActiveTip(rt::Event& e);
    void onGuildFire(rt::Event& e);
    void onDeal(rt::Event& e);
    void onBattleTeam(rt::Event& e);
    void onListContextSize(rt::Event& e);
    void __listboxonTouch1(rt::Event& e);
    void ondeformation(rt::Event& e);
    void onRecord(rt::Event& e);
    void __showjoystick(rt::Event& e);
    // The bindings in the order they are made: control, kind, event, handler and its name.
    struct Binding {
        int id;
        Kind kind;
        std::string_view event;
        Handler handler;
        const char* name;
    };
    static const std::vector<Binding>& bindings();
    // Lays the chat strip out expanded or collapsed (each size asked, "big" or "small", is noted
    // on kChatSizeTrail).
    void changeChatsize(bool big);
    static constexpr const char* kChatSizeTrail = "control.chatSize";
    // Makes sure the atlas "ui_control_addtex" is loaded and handed to panel 134 and animation
    // 343; a load it starts applies to this screen only, and to nothing once it is gone.
    void creataddtexture();
    void applyAddTexture(const std::shared_ptr<starling::textures::TextureAtlas>& atlas);
    std::shared_ptr<starling::textures::TextureAtlas> addtexalter;
    // The screen's stage timer functions; Close removes them.
    void __onCflyTime();
    void __onanimationTime();
    void __onGoldExpTime();
    void __onMoveskill();
    std::vector<rt::Function> stageTimers() ;
    // Controls set up by construction.
    std::shared_ptr<component::K3Panel> bossicons;
    std::shared_ptr<starling::display::Image> winebuff_icon;
    std::shared_ptr<component::K3Panel> _MoveImage = std::make_shared<component::K3Panel>();
    std::shared_ptr<starling::display::Sprite> m_cFightNumber = std::make_shared<starling::display::Sprite>();
    std::shared_ptr<component::K3Panel> StrongerEqUI;
    std::shared_ptr<component::K3Panel> m_cBarCenterPanel;
    std::shared_ptr<component::K3Button> m_cPkModeBtn;
    std::vector<std::shared_ptr<component::K3Button>> m_cPKbtnGrop;
    std::vector<std::shared_ptr<component::K3Panel>> m_cPowerArr;
    std::shared_ptr<component::K3ProgressBar> m_cExpbar;
    std::shared_ptr<component::K3ProgressBar> m_cHpbar;
    std::shared_ptr<component::K3ProgressBar> m_cMpbar;
    std::shared_ptr<component::K3ListBox> m_cChatListbox;
    std::shared_ptr<component::K3Label> m_cmapLabel;
    std::vector<std::string> m_nonBgPanelDialogs;
    std::string m_zsFormat;
    double m_bloodEndY = 97;
    double m_magicEndY = 104;
    // Statics of the class.
    static inline bool bfristQuest = true;
    static constexpr int TIP_ICON_WIDTH = 79;
    static constexpr double ALPHA_OFFSET = 0.03;
    static constexpr int AUTOATT_WIDTH = 245;
    static constexpr int AUTOATT_HEIGHT = 115;
    static constexpr int AUTOROAD_WIDTH = 264;
    static constexpr int AUTOROAD_HEIGHT = 94;
    static constexpr int ROTATION_GAP = 40;
    static constexpr int TIP_BOSS_TIME = 5;
    static constexpr int BTNANI_ID1 = 301;
    static inline int oldskillid = 0;
    static inline int DailyCopyID = 0;
    static inline int DailyCopyType = 0;
    // Tip icon panel to the glow panel inside it.
    static const std::vector<std::pair<std::string, int>>& TIP_ANI_TBL();
    // The last skill set off from a skill slot (1002, 2003, 2004 and 3005 are not recorded).
    static inline int EffectiveID = 1000;
    static void setEffectiveID(int id);
    // ---- end of the layout's controls ----

    // ---- the server's replies to "control" ----
    // A reply: element 0 of the fields after "opendialog" and "control", split at "+"
    // (starling::utils::ReplyFields); field 0 is the case number.
    // One row of the case table: the case number, what it runs and the member's name.
    struct ReplyCase {
        int number;
        void (*run)(control& hud, const starling::utils::ReplyFields& reply);
        const char* name;
    };
    // Every case, in the order the dispatch compares them.
    static const std::vector<ReplyCase>& replyCases();
    // The case number of a field 0: a decimal integer from the start of the text (white space
    // skipped, an optional sign, the digits; what follows is ignored); none without digits.
    static std::optional<int> replyCaseNumber(std::string_view field0);
    // Runs the case of element 0 of args; later elements are ignored. No element 0 raises the
    // null-reference error; a case whose dialog or control is missing raises it at that step,
    // the steps before it done.
    void OnScriptMsg(const std::vector<std::string>& args) override;
    // The start-up reply (case 11), the follow-ups of opened features (12), the rebirth level (9)
    // and the bag capacity (41).
    void onStartupReply(const starling::utils::ReplyFields& reply);
    void onFeatureFollowUps(const starling::utils::ReplyFields& reply);
    void onRebirthLevel(const starling::utils::ReplyFields& reply);
    void onBagCapacity(const starling::utils::ReplyFields& reply);
    // The platform word of the start-up reply: "1" on Windows or Android, else "2" on iOS, else
    // none.
    static std::optional<std::string> platformWord(bool windows, bool android, bool ios);
    // Panel 302, the banner case 11 shows to players above level 55 for 7000 ms.
    static constexpr int kStartBanner = 302;
    static constexpr int kStartBannerMs = 7000;
    void hideStartBanner();
    // The banner timeouts not run yet; dispose clears them.
    std::vector<uint32_t> m_startBannerTimeouts;
    // Written by the replies.
    int DuoBao_info = 0;
    bool IsOpen_zhuan_recEq = false;
    // A reply the screen takes and does nothing with (eventReply's other cases) is noted on
    // kReplyTrail as the member's name and the reply's fields, "member(f0+f1+...)".
    static constexpr const char* kReplyTrail = "control.replies";
    void recordReply(const char* member, const std::vector<std::string>& fields);
    // Instance progress (case 1): the instance layout, the progress "(done/all)" and the kind.
    void setCopy(const std::vector<std::string>& fields);
    // "rcfb" 1, "wjcy" 2, "jyfb1" 31, "syfb" 32, "cxfb" 33, "qhfb" 34, "jyfb2" 35, exactly;
    // another word leaves the type.
    void setCurCopyType(const std::string& name);
    int Cur_CopyType = 0;
    void setCopyMonsterStr(const std::string& monstr) { m_copyMonsterStr = monstr; }
    const std::string& getCopyMonsterStr() const { return m_copyMonsterStr; }
    std::string m_copyMonsterStr;
    // The cases of the function icons, their red dots, the tip icons and the online reward
    // (10, 13, 15, 19, 191, 192, 21, 24, 25, 26, 34, 35, 36, 38), by the case number.
    void iconReply(const starling::utils::ReplyFields& r);
    bool ishasonlinegift = false;
    bool c_Is_CHZHZHR_Open = false;
    // The event panels and notices: 7, 8, 16, 17, 18, 33, 51 and 99 (controlNotices.cpp); another
    // case is recorded under "events".
    void eventReply(const starling::utils::ReplyFields& r);
    // Case 99: sub-kind 1 marquee, 2 boss notice, 3 median notice (both also a chat line), 4 a
    // gold or experience gain ("20010", "20013", "20014"; any other field 2 shows the server
    // text it names), 5 a system chat line.
    void noticeReply(const starling::utils::ReplyFields& r);
    // Loads the image-alert atlas "main_taskAlertImg" once (each load started counts kImgalertLoad).
    void createImgalertTexs();
    // The repeatable quests' counters (cases 4, 28, 30, 37, 39) and the equipment spell (56, 57).
    void ringQuestReply(const starling::utils::ReplyFields& r);
    void miningQuestReply(const starling::utils::ReplyFields& r);
    void travelQuestReply(const starling::utils::ReplyFields& r);
    void weekQuestReply(const starling::utils::ReplyFields& r);
    void miningCountsReply(const starling::utils::ReplyFields& r);
    void eqSpellReply(const starling::utils::ReplyFields& r);
    void eqSpellCastReply(const starling::utils::ReplyFields& r);
    // A repeatable quest's rounds, and its reward text, target text and record as the quest
    // tracker last wrote them.
    struct TaskCircle {
        int circle = 0;
        int totalcircle = 0;
        std::string rewards;
        std::string goto_;
        std::shared_ptr<questMsg::StructDef::stQuestInfo> rtaskinfo;
    };
    TaskCircle cur_HuanTaskInfo, cur_wakuangTaskInfo, cur_YLTaskInfo, cur_WEEKTaskInfo, cur_guildTaskInfo;
    int cur_HuanTaskStatus = 0, cur_wakuangTaskStatus = 0, cur_YLTaskStatus = 0, cur_WEEKTaskStatus = 0,
        cur_guildTaskStatus = 0;
    int randomcount_store = 0;
    int kuang_kh = 0, kuang_kh_t = 0, kuang_hs = 0, kuang_hs_t = 0, kuang_fb = 0, kuang_fb_t = 0, kuang_tong = 0,
        kuang_tong_t = 0, kuang_hyd = 0;
    static constexpr int kEqSpellAlertMs = 3000;
    static constexpr const char* kImgalertLoad = "imgalertLoad";
    // After a rebirth-level change: as lvlupCheckBagEqStrong with the two levels exchanged.
    void zslvlupCheckBagEqStrong(int zslevel);
    int m_nZsEqStrongCheckLevel = 0;
    // ---- end of the server's replies ----
    // ==== the menus: the cover, feature opening, the function bar, the target menu, the joystick
    // and the other screen handlers (controlMenus.cpp) ====
    // ---- the dark cover and the closing of windows ----
    // Shows (b) or removes the dark cover over the whole stage: black at 0.7, its display alpha
    // _alpha (the display clamps it to 0..1). Shown: the dialog sound when effect sounds are on,
    // the cover on top of the screen with its one touch listener, and the bar's fall-back check
    // registered again. Removed: the time is kept in m_nCloseTime and the cover taken off (kept
    // for the next time). showBGPanel follows every call.
    void setBGpanelVisible(bool b, double _alpha = 1);
    std::shared_ptr<starling::display::Canvas> _coverCanvas;
    int m_nCloseTime = 0;
    // A touch ending on the cover closes every window of K3Dialog::SpaceCloseOpenLst that is
    // registered, from a copy of the list, skipping one a previous close has closed.
    void onclosewww(rt::Event& e);
    // Runs an opening; on an error the alert box shows ("system", 213) and the cover goes.
    void guardedOpen(const std::function<void()>& body);
    // Removes the cover, hides the item detail panel, and closes the dialog when given.
    void ClosethisDialog(const std::shared_ptr<component::K3Dialog>& dialog = nullptr);
    // The back actions, last first; onBack runs the last one and drops it.
    std::vector<rt::Function> m_backStack;
    void pushStack(const rt::Function& func) { m_backStack.push_back(func); }
    void onBack();
    void Back2main() { backtomain(); }
    void backtomain() {}
    // The battle button's touch: its stage y at "began" and "ended" (0 when idle). A swipe of
    // kSwipePx or more down picks monsters, as far up players; a tap attacks.
    static constexpr int kSwipePx = 63;
    int touchBeganY = 0;
    int touchEnddY = 0;
    // A touch on the interface closes the buff list (panel 391) unless it landed in it or on its
    // button (390).
    static constexpr int kBuffListBtn = 390;
    void onUiRootTouch(const std::shared_ptr<starling::display::DisplayObject>& target);

    // ---- feature opening ----
    // Whether the function key is open; when it is not, msg is shown at location 6.
    bool isCanOpen(const std::string& serkey, const std::string& msg);
    // The level hook: label 64 shows the level and the skill buttons are rebuilt.
    void getLevel(int value);
    // Accepted for the new-player guide; it has no effect.
    void openFun(int compementid, bool visb) { (void)compementid, (void)visb; }
    // The activity-tip record handed to the activity tip window (null: none).
    rt::Value m_curTimeTbl;
    // The inviter and team of a pending battle-team invitation.
    std::string m_sFriendName;
    std::string m_sTeamName;
    // Handlers no control of the layout triggers.
    void onCopy(rt::Event& e);
    void openBusinessDialog(rt::Event& e);
    void onSBKdialog(rt::Event& e);
    void onBossChallenge(rt::Event& e);
    void onActivity(rt::Event& e);
    void onlxgjbtn(rt::Event& e);
    void onMergeSer(rt::Event& e);
    void onCelebration(rt::Event& e);
    void onDailyTopUp(rt::Event& e);
    void onFirstTopUp(rt::Event& e);
    void onYunOpenSer(rt::Event& e);
    void onYunexplvl(rt::Event& e);
    void onYunActive(rt::Event& e);
    void onMallOpen(rt::Event& e);
    void onTreasure(rt::Event& e);
    void onMainActive(rt::Event& e) { (void)e; }
    // Arms the auto-task, restarting its wait when the tracker holds a main quest (counts
    // kAutoTaskOpen).
    void openAutoTask();
    static constexpr const char* kAutoTaskOpen = "autoTaskOpen";

    // ---- the function bar ----
    // mustshow raises the bar; otherwise sp true toggles it and sp false only lowers it; init
    // suppresses the start of the fall-back wait. Raised: rows 145 and 146 at y -91, panel 13
    // up, panel 274 and the equipment skill hidden; lowered: the rows to y 38 (hidden there),
    // panel 13 down, panel 274 and the equipment skill shown. Sub-menus 186 and 190 hide.
    void changebarpanel(bool mustshow = false, bool sp = true, bool init = false);
    static constexpr int kBarMoveMs = 250;
    static constexpr int kBarCheckMs = 3000;
    static constexpr int kBarIdleMs = 10000;
    // Starts the fall-back wait: a check every kBarCheckMs lowers the raised bar once
    // kBarIdleMs passed without the cover.
    void startpanel();
    // Registers the check again without restarting the wait.
    void resetchangepanel();
    void __onClosepanel(const std::shared_ptr<starling::core::StageTimerData>& e);
    // 1 while a touch that began on the centre button is held.
    int nBcp = 0;
    // The end of panel 145's move: both rows back to the front of their parents.
    void onBarRowsMoved(rt::Value pos);
    // The equipment-skill button: shown (when there is one) while panel 274 is visible; hidden.
    void hideEQmagic();
    void showEQmagic();

    // ---- the target menu (panel 180) ----
    // The name the menu acts on: the creature's when it is a player, then name when not empty.
    void setCheckname(const std::shared_ptr<creatures::BaseCreature>& creature, const std::string& name);
    std::string m_strTargetName;
    static constexpr int kTradeLevel = 70;
    // Puts the menu's name, as it is now, on the blacklist.
    void addBlacklist();

    // ---- the joystick and the other handlers ----
    // The safe-zone banner (panel 306) for a change of the safe state; the wine notice on the
    // maps of "wineleaveSafe" 2.
    void showinSafe(bool safe);
    bool cur_safestage = true;
    std::optional<std::vector<std::string>> wineMaps;
    static constexpr int kSafeBannerMs = 1000;
    void hideSafeBanner();
    // ==== end of the menus ====

private:
    static inline std::weak_ptr<creatures::BaseCreature> m_pTarget;

public:
    // ---- asked for by the character model ----
    // Draws the fight-power number ("f" and the digits of the set "main_num") into
    // m_cFightNumber; oldnum keeps it.
    void setFightImage(int num);

    // ---- the better-equipment prompt (panel 101), as the better-equipment manager drives it ----
    // Shows the candidate: the item, the accept handler (called with the index) and the index
    // are kept and the prompt panel shown (each show counts kStrongerEqShown).
    void hasStrongerEqUI(const std::shared_ptr<StructDefines::stItem>& item, const rt::Function& handler, int index);
    // The prompt's action: hides the prompt, stops its automatic accept, calls the kept handler
    // with the kept index when there is one, forgets both, then lets the manager move on.
    void oneqStrongerEq(int unused);
    // Stops the prompt's automatic accept (each stop counts kAutoOnRemoved).
    void removeAutoOn();
    // The prompt's timer, every turn while it is up: every 61st turn, 10 s after the prompt
    // appeared, it accepts.
    void onEnter_test();
    static constexpr int kPromptAcceptMs = 10000;
    int m_strongshowtime = 0;
    int step = 60;
    // The equipment alert (panel 302, 7000 ms) for the quests of dresstaskids (nothing fills the list).
    void showtaskalter(int tid);
    std::vector<int> dresstaskids;
    std::shared_ptr<StructDefines::stItem> m_strongerEqItem;
    rt::Function m_strongerEqHandler;
    int m_strongerEqIndex = -1;
    static constexpr const char* kStrongerEqShown = "strongerEqShown";
    static constexpr const char* kAutoOnRemoved = "autoOnRemoved";
    // ---- end of the better-equipment prompt ----

    // ==== the HUD's messages (controlNotices.cpp) ====
    // ---- text of notices ----
    // The fields from index 2 on joined by "+" ("" for fewer than 3).
    static std::string getTreasureStr(const std::vector<std::string>& res);
    // Item tags "<i>" name "," Base64 record "</i>" (with "*" for "+") become the name in the
    // item's colour (lower-case hex, no leading zeros); a tag whose record does not decode
    // becomes its name without colour. At most kMaxItemTags: at the next one the text is
    // returned as it is then, reported to the server (0x02F7) and logged.
    static std::string setTipstr(std::string str);
    static constexpr int kMaxItemTags = 200;
    // Removes every server tag "[" digits "区" "]".
    static std::string getRealName(std::string name);
    // A system line of the chat.
    static void addchatsystem(const std::string& msg);
    // Opens the chat window at its newest line unless it is visible.
    static void openChatWindow();
    // Claims the offline-experience reward.
    static void getunderlineexp();
    // The last text queued by a notice.
    std::string str;
    // ---- the three bars ----
    std::deque<std::string> m_cTipsmarqueeArr;
    std::deque<std::string> m_cBosstipArr;
    std::deque<std::string> m_cMediantipArr;
    // Appends to a notice queue within kBannersKept.
    static void queueNotice(std::deque<std::string>& queue, std::string text);
    int m_nlabeltruct = 0;
    static constexpr int kMarqueeMs = 16;
    static constexpr int kBarTickMs = 1000;
    static constexpr int kMedianTicks = 3;
    void MarqueeStar();
    void MarqueeStop();
    void __marqueeFrame();
    void BossStart();
    void BossStop();
    void __BossFrame(const std::shared_ptr<starling::core::StageTimerData>& e);
    void MedianStart();
    void MedianStop();
    void __MedianFrame(const std::shared_ptr<starling::core::StageTimerData>& e);
    // ---- count-downs ----
    // "hh:mm:ss" (hours of 100 and more keep their digits).
    static std::string formatTime(double time);
    // Reply 58: the general count-down in panel 399 (label 401) from field 1's seconds.
    void showCountDown(const std::vector<std::string>& res);
    void onCuntDownFrame();
    void hideCountDown();
    void removeCountDown();
    double m_residue = 0;
    starling::utils::Countdown m_countDown;
    // Reply 43: the first "boss=seconds=map" of the current map's field boss with seconds from 1
    // counts down in panel 399 (text "system" 225).
    void showZSRefresh(const std::vector<std::string>& res);
    void onZSEnterFrame();
    void removeZSEnterFrame();
    void pingshow();
    // ---- the chat strip and hold-to-talk ----
    // Appends a chat line to list 411 (at most kChatRows rows); each item link keeps its own
    // name, a link without "," stays as it came; the row's item id is the first link's.
    static constexpr int kChatRows = 21;
    void onsetChatTip(const std::string& text);
    // The rewritten text and the item id text of a chat line.
    static std::pair<std::string, std::string> chatLinks(const std::string& text);
    void clearChat();
    bool m_bDefor = false;
    int lastbuttonID = 408;
    int m_nNowType = 0;
    int nstatus = 0;
    int listboxIndex = 0;
    int nBegenX = 0;
    int nBegenY = 0;
    void onRecordTimer(const std::shared_ptr<starling::core::StageTimerData>& t);
    static std::string recordSecondsText(int seconds);
    // ==== end of the HUD's messages ====
};

}  // namespace ui

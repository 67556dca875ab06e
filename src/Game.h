// The root of the game's display, made by Starling as its root (Game::create). Kelb_Main's
// start-up calls start() once the login assets are in: it builds the fixed stack of layers,
// puts the map view into the tree, builds the game tables, the strengthening and spell-effect
// tables, hands the layers to the UI manager, hooks the keyboard and touch listeners and enters
// the login screen. Afterwards every part of the client reaches the layers, the main player and
// the frame work through Game::getme().
//
// Children of the root after start(), bottom to top: the map view, bagcgroundsprite, UIRoot
// (the HUD and dialogs), OverUIRoot (notices above the dialogs), GuideLayer (the guide overlay,
// GuideBtn always its top child), TopBGLayer (backgrounds above the dialogs), LoadMapUI (the
// map-loading screen).
//
// Each frame Kelb_Main calls onNativeEnterFrame after the message pump: in game the map and the
// pending server-script travel every frame; on frames where Starling's boFreeDraw is set the
// latency probe every 3000 ms, the HUD's auto-task below level 60, the delayed auto-attack and
// the HUD's gain display; on the other frames the idle check, which halves drawing
// (noOperationMode) once both the last touch and the main player's last return to rest lie more
// than 5000 ms back; and every 100 ms the icon-animation tick on IconAmiModel.
//
// Touches on the root go to onTouch: at most one accepted touch-down every 500 ms, dropped while
// the player is dead or the revive dialog exists; on the UI it hides the item panel (unless the
// touch is handled for an item cell or lands on one of the panel's own buttons) and tells the
// HUD, on the map it stops the automatic modes and selects the creature under the finger (a
// player anywhere in the registry wins, else the later creature) or walks to the point. A single
// touch-up releases the locked creature and resets the throttle; a three-finger release only
// resets the throttle.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/events/EventDispatcher.h"
#include "starling/events/TouchEvent.h"
#include "starling/geom/Point.h"

class Game : public starling::display::Sprite {
public:
    static constexpr const char* kGuideLayerName = "Game.displayobj.name.guildlayer";
    static constexpr const char* kGuideBtnName = "Game.displayobj.name.guildbtn";
    static constexpr const char* kIconAniEvent = "iconAni#_@Event";
    // The frame driver's and the touch routing's figures.
    static constexpr int kPingIntervalMs = 3000;
    static constexpr int kAutoTaskMaxLevel = 60;
    static constexpr int kIdleMs = 5000;
    static constexpr int kDelayedAttackMs = 5000;
    static constexpr int kDelayedAttackRange = 2000;
    static constexpr int kIconTickMs = 100;
    static constexpr int kTouchThrottleMs = 500;
    static constexpr int kNpcNearCells = 5;
    static constexpr int kSelfTargetJob = 3;
    static constexpr int kPingPanel = 360;
    static constexpr int kMaxPingShown = 999;
    static constexpr int kMemoryCheckMs = 60000;
    static constexpr double kMemoryLimitMB = 420;
    static constexpr double kBytesToMB = 9.54e-07;
    // The extend data of the item panel's own buttons: a touch on one keeps the panel open.
    static constexpr const char* kItemPanelButtonMark = "isItempanelBtn";

    Game();

    // The instance, or none while Starling has not made the root yet.
    static std::shared_ptr<Game> getme();
    // Makes the instance (Starling's root factory) or answers the one made.
    static std::shared_ptr<Game> create();
    // Forgets the instance, as a new process would: the next create() makes a fresh root that
    // starts again. Holders of the old one keep it.
    static void reset();

    // The player's own character, made on first use.
    static const std::shared_ptr<creatures::MainPlayer>& mainPlayer();
    // The player's own character if one exists (none before the first map change and after
    // leaving the game).
    static const std::shared_ptr<creatures::MainPlayer>& _mainPlayer();
    static void setMainPlayer(std::shared_ptr<creatures::MainPlayer> player);

    // Builds the layers and enters the login screen; runs once.
    void start(starling::core::Starling& _starling);

    // ---- fields, in the game's order ----
    // Touches are routed at all; false while the guide layer is shown.
    bool m_maptouchable = true;
    std::shared_ptr<starling::display::Sprite> UIRoot;
    std::shared_ptr<starling::display::Sprite> OverUIRoot;
    std::shared_ptr<starling::display::Sprite> GuideLayer;
    std::shared_ptr<starling::display::Sprite> TopBGLayer;
    std::shared_ptr<starling::display::Sprite> LoadMapUI;
    std::shared_ptr<starling::display::Image> GuideBtn;
    // A pending delayed auto-attack: the time the server's "delayautoAttack" armed it, else 0.
    int delayautoatt = 0;
    // The last switch into the idle drawing mode.
    int mAutoFramerateTime = 0;
    // When the last latency probe was due, and when it was sent.
    int mPingTime = 0;
    int mIcondelay = 0;
    int pingTime = 0;
    std::shared_ptr<starling::display::Image> backgroundimg;
    std::shared_ptr<starling::display::Sprite> bagcgroundsprite;
    std::shared_ptr<starling::display::Image> backCloudAnima;
    std::vector<std::string> m_BgImages{"login_dlbg", "login_dlbgc", "ui_bgimg"};
    int cloudindex = 1;
    // The creature a touch went down on, until the touch ends.
    std::weak_ptr<creatures::BaseCreature> mTouchLockCreature;
    // The last accepted touch-down (0: the next one is accepted at once).
    uint32_t mLastTouchBegin = 0;

    // ---- statics ----
    // Dispatches "iconAni#_@Event" every 100 ms; item cells animate their effects on it.
    static const std::shared_ptr<starling::events::EventDispatcher>& IconAmiModel();
    // One icon tick on IconAmiModel. The tick's event is made once and sent again while no
    // listener keeps it, so a tick allocates nothing.
    static void tickIcons();
    // The last touch on the root.
    static inline int mlastOperateTime = 0;
    // The main player's last change from another motion state into state 0.
    static inline int mlastIdleTime = 0;
    // The last memory check of keeplookgc.
    static inline int nTime = 0;

    // ---- the background of the login, role and map-loading screens ----
    // Shows the picture scaled to the design size: above the dialogs (TopBGLayer) when
    // isloadmap, else below them (bagcgroundsprite, put back right above the map view). The
    // picture comes from its package, or from selfUrl when that is given and the store lacks
    // it. "login_dlbg" gets the clouds; any other picture stops them.
    void setBackGround(const std::string& picname, bool isloadmap = false, const std::string& selfUrl = "");
    // Stops the clouds, takes every background display off and releases the cloud and
    // background atlases.
    void clearBackGround();
    // One step of the clouds (every 100 ms): the next frame whose package is ready.
    void __onCloudRun(starling::core::StageTimerData& e);

    // ---- the guide layer ----
    // Makes the guide layer (hidden) with its button and their touch listeners, once; the start
    // puts it over the windows.
    void buildGuideLayer();
    void showGuildLayer();
    void cleanGuildLayer();
    // Puts the object just below GuideBtn (adding GuideBtn first to an empty layer).
    void GuildLayerAddChild(const std::shared_ptr<starling::display::DisplayObject>& _dis);
    // Removes (without disposing) everything but the top child, GuideBtn.
    void GuildLayerRemoveChilds();
    void onTouchGuildLayer(starling::events::TouchEvent& evt);
    void onTouchGuildBtn(starling::events::TouchEvent& evt);
    void onKey(rt::Event& event) { (void)event; }

    // ---- the frame work, touches and the latency probe ----
    void onNativeEnterFrame();
    void onTouch(starling::events::TouchEvent& event);
    // In game: sends a latency probe and keeps its send time.
    void startping();
    // The probe's reply arrived: shows the latency, at most 999, on the HUD's panel 360.
    void finishping();
    // Whether UIRoot is among this object's ancestors.
    bool isInTouchUI() const;

    // ---- memory ----
    // The runtime's collection calls, which do nothing here.
    static void gc();
    // Every 60000 ms: traces the memory in use and collects above 420 MB.
    static void keeplookgc(int t);
    // A collection spread over three 50 ms ticks; traces the memory at the end when asked.
    static void GCClear(bool isTraceTM = false);

private:
    void placeBackGround(const std::string& picname, bool isloadmap);
    void onContextCreate(rt::Event& e);
    void onTexturesRestored(rt::Event& e);
    // The stage point of the native pointer, through Starling's viewport.
    starling::geom::Point pointerOnStage() const;
    // A stage point in a creature's own coordinates.
    static starling::geom::Point relativeTo(const creatures::BaseCreature& creature,
                                            const starling::geom::Point& p);
    // Whether the touched object is (a part of) a widget marked as the item panel's own button.
    static bool isItemPanelButton(const std::shared_ptr<starling::display::DisplayObject>& touched);
    // Whether the touched object is (a part of) an item cell.
    static bool isInItemCell(const std::shared_ptr<starling::display::DisplayObject>& touched);
    // False when the touch is dropped altogether (a blocked summon).
    bool touchDown(starling::events::TouchEvent& event, const starling::events::Touch& touch,
                   const starling::geom::Point& p);
    void touchUp(starling::events::TouchEvent& event, const starling::geom::Point& p);

    bool started_ = false;
};

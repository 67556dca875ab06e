// The main class of the game module and the client's session record. Its statics hold the
// chosen server, the account, the chosen role, the tokens of the login exchange, the reconnect
// flags, the design size and the progress state; the login dialogs, the session layer (MsgProc)
// and many dialogs read and write them directly, and no other copy exists.
//
// SetGameProgress is the only operation that changes the progress state; it also tears down and
// builds up the screens of the state it enters (only the reconnect branch while a reconnect runs).
//
// Start-up, once the launcher (or the program) puts the instance on the native stage, runs two
// chains that meet only through flags and events:
//  - the service chain: init (old storage folders removed) -> checkWorkerUpdate -> continueInit
//    (the load worker, the socket, the session's listeners, activation, keys, frame, resize);
//  - the display chain: the native start picture and the door frames -> checkStartImages (the
//    gate: picture, render context and every door frame decoded, on a stage, once) -> the login
//    music and the font -> the channel service -> loadAssets (Starling starts; the login
//    packages, the bitmap font and the tables load while the door opens) -> startGame (script
//    interpreter, Game::start) -> the native pictures removed 150 ms later -> Autologin.
// No code is fetched: the load worker and the font are compiled in. Without a content base from
// the launcher (`cdn`), the update service "/getUpdate.php" is asked for one.
//
// As a native display object it carries the game's frame listener (onMainEnterFrame: the message
// pump, the root's frame work, the creature registry, the ground items), the socket's activity
// listener that takes a latency-probe reply off the queue at once, the last-resort handler of
// uncaught errors (reported to the game server as 0x02F7 and logged under "error") and the
// reaction to changes of the device's network status.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <vector>

#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "rt/File.h"
#include "rt/Function.h"
#include "rt/KeyboardEvent.h"
#include "rt/Value.h"
#include "nativeAnimation.h"
#include "rt/UncaughtErrorEvent.h"
#include "starling/native/Bitmap.h"
#include "starling/native/Loader.h"
#include "starling/native/Sprite.h"
#include "starling/utils/HashMap.h"

namespace sdk {
class PushNotifications;
}
namespace launcher {
class ljsdkLoader;
}
namespace starling::core {
class Starling;
}
namespace starling::native {
class Stage;
}
namespace starling::utils {
class RequestController;
}

class Kelb_Main : public starling::native::Sprite {
public:
    // ---- progress states ----
    static constexpr int PROG_LOADING = 0;
    static constexpr int PROG_LOGIN = 1;
    static constexpr int PROG_SELCHAR = 2;
    static constexpr int PROG_LOADMAP = 3;
    static constexpr int PROG_GAME = 4;

    // ---- the session record, in declaration order ----
    static inline int StageWidth = 1366;
    static inline int StageHeight = 768;
    static inline bool isRelease = false;
    static inline int g_gameProc = PROG_LOADING;
    static inline int loginsvr_id_type = 0;
    static inline int btSubline = 1;
    static inline int selectroleid = -1;
    static inline bool isISP = false;
    static inline int nSvrIndex = 0;
    static inline int nFaction = 0;
    static inline int nCountry = 0;
    static inline int nPlatformID = 1;
    static inline int gamesvr_id_type = 0;
    static inline bool isReconnect = false;
    static inline bool isForceKick = false;
    static inline bool m_boChangeZone = false;
    static inline int FRAMERATEMAX = 60;
    static inline int FRAMERATEMIN = 30;
    static inline int tokencheck = 0;
    static inline bool m_boAndroidlongTime = false;
    static inline bool ClientMapchangeComplete = false;
    static inline std::string selectrolename;
    static inline std::string szAccount;
    static inline std::string szLoginTime;
    static inline std::string nTrueZoneid;
    static inline std::string nSvrZoneid;
    static inline std::string nPort;
    static inline std::string szIp;
    static inline std::string szLastLoginIP;
    static inline std::string nLastLoginPort;
    static inline std::string szName;
    static inline std::string szISPCheckParams;
    static inline std::string szCrossSvrAccount;
    static inline std::string PAYURLSTATIC = "0";
    static inline std::string GamesignalStr = "control_wifi";
    // The login token of the login exchange (24 bytes once received).
    static const std::shared_ptr<rt::ByteArray>& logintoken();
    // Monster id → flag of an open talk panel.
    static const std::shared_ptr<starling::utils::HashMap>& m_TalkmonsterArr();
    // The player's own only-id as text: low and high 32-bit words in hexadecimal, "_" between.
    static inline std::string dwUserOnlyId2;
    // The push registration, made by the channel wrapper on the first channel login; when set,
    // the game stage's ready step sends the device token.
    static inline std::shared_ptr<sdk::PushNotifications> m_pushNotifi;

    // ---- properties ----
    // szAccount, "@" and nSvrZoneid: the account as the login requests carry it.
    static std::string getAccount();
    // The session's password (plain; never logged).
    static const std::string& szPassword() { return _szPassword; }
    static void setSzPassword(std::string s) { _szPassword = std::move(s); }
    // The application id, "*" and the application version, recomputed at every read.
    static std::string szADUrl();
    // The player's 64-bit only-id as an 8-byte array at position 0 (made on first use).
    static std::shared_ptr<rt::ByteArray> dwUserOnlyId();
    // Keeps a copy of the bytes from the argument's position (null clears the id) and derives
    // dwUserOnlyId2.
    static void setDwUserOnlyId(const std::shared_ptr<rt::ByteArray>& id);
    // The first four bytes of the only-id as an unsigned little-endian number.
    static uint32_t IntUserOnlyid();
    // The device description sent as szUserExtendJson: JSON of the device values, each read
    // on its own; a value the device cannot tell reads "error".
    static std::string szJsonPhome();
    // What a native device call answers, or "error" when the call fails.
    static std::string nativeText(std::string (*read)());
    // Builds the device description from the 14 given texts instead (empty ones left out).
    static void setPhoneMsg(const std::string& mac, const std::string& loginsrc,
                            const std::string& Hardware, const std::string& Longitude,
                            const std::string& Latitude, const std::string& IMEI,
                            const std::string& IMSI, const std::string& BaseStationID,
                            const std::string& BaseStationPosition,
                            const std::string& TerminalType, const std::string& terminalID,
                            const std::string& terminalOS, const std::string& terminalOSVersion,
                            const std::string& cityareacode);
    // Whether the talk panel of the monster is flagged open.
    static bool selectMon(int id);

    // ---- the instance ----
    // The main class's single instance, made on first use (and anew once a run starts over).
    static const std::shared_ptr<Kelb_Main>& getme();
    Kelb_Main();

    // The application version ("versionNumber" of the settings).
    std::string appVersion;
    // What the launcher handed over: the load parameters (`cdn`, the resource content base) and,
    // when the launcher started the channel service itself, that service's object.
    rt::Value loaderParameters;
    const std::shared_ptr<launcher::ljsdkLoader>& ljsdkLoader() const { return _ljsdkLoader; }
    // Keeps the launcher's channel-service loader and attaches the game's channel wrapper to it,
    // so the launcher's service talks to the game from then on.
    void setLjsdkLoader(std::shared_ptr<launcher::ljsdkLoader> loader);

    // ---- start-up ----
    static constexpr const char* kFontModule = "assets/fonts/font_AdobeHeitiStd.swf";
    // The application whose players log in without the automatic channel login.
    static constexpr const char* kNoAutoLoginApp = "com.dizivar.tmgp.nesterol";
    static constexpr const char* kWorkerModule = "workerswfs/loadworker.swf";
    static constexpr int kDesignWidth = 1366;
    static constexpr int kDesignHeight = 768;
    // The render mode Starling is made with ("software" for headless runs).
    static inline std::string renderMode = "auto";
    // Grows one side of the design size (from StageWidth x StageHeight) to the screen's aspect
    // ratio; the other side is kept.
    static void fitDesignSize(double w, double h);

    // "addedToStage": the content base from the load parameters (else the update service is
    // asked), the native notice, initElements and the gate.
    void onAddToStage(rt::Event& e);
    // The design size fitted to the screen, Starling made (not started) with Game as its root,
    // the stage timer service, init, and the start picture's decode started.
    void initElements();
    // The service chain's first step; ends in checkWorkerUpdate.
    void init();
    // The worker module is compiled in and nothing is downloaded: continueInit at once.
    void checkWorkerUpdate();
    // The update service's answer: "nochange" keeps the content base, JSON sets it from `content`.
    void onServerPatch(rt::Event& e);
    // Files of equal CRC-32 below f: the later ones' bytes are added to totlesize and traced.
    void getfilecrc(const rt::File& f);
    // The display chain's gate; runs its next step (10 ms later) once, when the start picture,
    // the render context and every door frame are there and the instance is on a stage.
    void checkStartImages();
    void loadFontSwf(const std::string& path);
    void onFontSwfLoaded();
    void onSDKInited(rt::Event& e);
    // Starts Starling and loads the login packages, the bitmap font and the tables; the door
    // opens across the second half of the load; onComplete runs at 1.
    void loadAssets(int unused, const rt::Function& onComplete);
    // The load's progress p in [0, 1]: the door from 0.5 on (its sound once), nothing more at
    // 0.9, the text table, the state colours and the completion at 1.
    void onLoadProgress(double p);
    void startGame();
    // The native start pictures leave the stage; Autologin 1 ms later.
    void removeElements();
    // Polls every 10 ms until the server-select dialog shows, then opens its door.
    void Autologin();
    starling::core::Starling* getStarling() const { return mStarling.get(); }
    // The native stage the instance is on, or null.
    starling::native::Stage* nativeStage() const;

    // ---- activation, keys and screen size ----
    void onActivate(rt::Event& e);
    void onDeActivate(rt::Event& e);
    void onKeyDown(rt::KeyboardEvent& e);
    void onKeyUp(rt::KeyboardEvent& e);
    void onResizeEvent(rt::Event& e) { onResize(&e); }
    // Also called with null at start and on activation.
    void onResize(rt::Event* e);
    int getFps() const;
    void setFps(int fps);

    // ---- start-up state, in the game's order ----
    bool mBoFirstInit = true;
    int totlesize = 0;
    int stagefullwidth = 0;
    int stagefullheight = 0;
    bool boInit = false;
    bool playOpenDoor = false;
    bool isLoadingAssets = true;
    bool boStart = false;
    bool boLoaded = false;
    std::shared_ptr<starling::core::Starling> mStarling;
    std::shared_ptr<starling::native::Loader> mBackground;
    std::vector<std::shared_ptr<starling::native::Loader>> mDoorImages;
    std::shared_ptr<starling::native::Bitmap> mDoorImg = std::make_shared<starling::native::Bitmap>();
    // CRC-32 -> the first file's path (getfilecrc).
    std::shared_ptr<starling::utils::HashMap> map1 = std::make_shared<starling::utils::HashMap>();

    // Sets the progress state and switches the screens that belong to it. While a reconnect is
    // running the state sequence is replayed without touching the player's screens.
    static void SetGameProgress(int nProgress, bool boRelogin = false);
    // Called at the end of the login transition; the bitmap fonts need nothing there.
    static void initbitmapFonts() {}

    // Back to the server list: closes the game-server socket and enters PROG_LOGIN.
    void toSelectServer();
    // Back to the server list and logged out; unless noLogin is true, the login starts again.
    void toLogin(bool noLogin = false);
    // Shows the native notice with the text, centred on the native stage above everything, or
    // stops it when show is false. Without a native stage only the text is kept.
    void stageNotice(const std::string& notice, bool show = true);
    // The native notice.
    const std::shared_ptr<nativeAnimation> mLoadAni = std::make_shared<nativeAnimation>();
    // The notice shown now ("" when hidden).
    const std::string& stageNoticeText() const { return m_stageNotice; }

    // ---- frame, socket, errors and network status ----
    // The start-up step that makes the socket and the session's listeners (MsgProc::Init) and
    // registers the frame listener and the socket's activity listener; again does nothing.
    void continueInit();
    // Every native frame, once the Starling root exists: MsgProc::DoMsg, the root's
    // onNativeEnterFrame, CreatureManager::Process, stMapItem::Process, in that order.
    void onMainEnterFrame(rt::Event& e);
    // After each queued message: a latency-probe reply at the end of the queue is taken off,
    // its buffer pooled, and the root's finishping runs.
    void onSocketActive(rt::Event& e);
    // Reports an uncaught error to the game server (0x02F7: the error id as text, the message
    // and stack) and writes it to the "error" log; the runtime's own handling is prevented.
    void uncaughtErrorHandler(rt::UncaughtErrorEvent& e);
    // "networkstatus" from the device (the status in the event's data): "WIFI" and "WWAN" set
    // the signal icon; "NO" is only recorded; a change to another working network during login
    // or in game, while no reconnect runs, closes the socket and starts the reconnect flow.
    void onNetworkStatus(rt::Event& e);
    static constexpr std::string_view kNetworkStatus = "networkstatus";
    // The last network status ("" before the first).
    std::string LASTStatuse;

    // ---- small services ----
    // Shows the alert box with only this text.
    void alertdialog(const std::string& text);
    void SendChat(const std::string& text);
    void stopAudio();
    // Logs in through the channel account with this account.
    void loginISP(const rt::Value& account);

private:
    // The start picture's file, or none: "loading.jpg", the storage copy, the application copy.
    std::string startPicture() const;
    void onBackgroundLoaded(rt::Event& e);
    // The door frames are requested (10 ms after the picture was shown).
    void loadDoorFrames();
    void onDoorFrameLoaded(rt::Event& e);
    void onDoorFrameFailed(rt::Event& e);
    void onBackgroundFailed(rt::Event& e);
    // The gate's next step: the login music and the font.
    void afterStartImages();
    // The back key's question: back to the server list?
    void askBackToLogin();
    void backInGame();

    std::shared_ptr<launcher::ljsdkLoader> _ljsdkLoader;
    std::shared_ptr<starling::utils::RequestController> patchRequest_;
    rt::Function loadComplete_;
    // Door frames and start picture settled (decoded, or failed and counted done).
    bool backgroundDone_ = false;
    size_t doorFramesDone_ = 0;
    bool doorFramesRequested_ = false;
    bool cdnRead_ = false;
    bool initStarted_ = false;

    static inline std::string _szPassword;
    static inline std::string _szADUrl = "qzone";
    static inline std::string _szJsonPhome;
    std::string m_stageNotice;
    bool inited_ = false;
    bool scriptsStarted_ = false;  // startGame gave the script interpreter its root
};

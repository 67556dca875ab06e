// The session layer between the game-server socket and the rest of the client (static members
// only). It
//  - opens the session when the socket connects: the pre-login to a login server, the login to
//    the game server with the token after a role was chosen (OnConnect);
//  - pumps received messages once per frame for at most 50 ms (DoMsg) and routes each by its
//    family to the family's handler; the login family and the heartbeat it handles itself
//    (ProcessMsg);
//  - reconnects when the connection drops in the game or while a map loads: an attempt every
//    2000 ms, a 5000 ms watchdog that tears down a hanging attempt, giving up after 600000 ms
//    with a return to server selection. A reconnect replays the whole two-connection login.
//
// The session values it sends and keeps live in the statics of Kelb_Main. Main thread only.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "rt/Timer.h"

namespace StructDefines {
class stSelectPlayerInfo;
}

class MsgProc {
public:
    MsgProc() = delete;

    // ---- the families: the high byte of the message id ----
    static constexpr int CMD_CLIENT_GAMESVR_Login = 1;
    static constexpr int CMD_CLIENT_GAMESVR_CRET = 2;
    static constexpr int CMD_CLIENT_GAMESVR_TRADE = 4;
    static constexpr int CMD_CLIENT_GAMESVR_ITEM = 3;
    static constexpr int CMD_CLIENT_GAMESVR_GROUP = 40;
    static constexpr int CMD_CLIENT_GAMESVR_MAIL = 8;
    static constexpr int CMD_CLIENT_GAMESVR_MISSION = 9;
    static constexpr int CMD_CLIENT_GAMESVR_GUILD = 16;
    static constexpr int CMD_CLIENT_GAMESVR_RELATION = 10;
    static constexpr int CMD_CLIENT_GAMESVR_TOP = 32;
    static constexpr int CMD_CLIENT_GAMESVR_ACHIEVEMENT = 17;
    static constexpr int CMD_CLIENT_GLOBALSVR_CLASS = 41;
    static constexpr int CMD_CLIENT_GAMESVR_AUCTION = 31;
    static constexpr int CMD_CLIENT_GAMESVR_STALL = 33;
    static constexpr int CMD_CLIENT_GLOBALSVR_GUILD = 42;
    static constexpr int CMD_CLIENT_GLOBALSVR_MALL = 4;
    static constexpr int CMD_CLIENT_GLOBALSVR_GUILDBAG = 43;
    static constexpr int CMD_CLIENT_GLOBALSVR_FRIENDS = 10;
    static constexpr int CMD_CLIENT_GLOBALSVR_BATTLETEAM = 44;

    // The pump's time box per frame, in milliseconds.
    static constexpr int kFrameBudgetMs = 50;
    // Reconnect attempts, the watchdog, and when to give up (milliseconds).
    static constexpr int kReconnectPeriodMs = 2000;
    static constexpr int kWatchdogPeriodMs = 5000;
    static constexpr int kGiveUpMs = 600000;
    // m_reconnectStartTime when no loss of connection is being timed.
    static constexpr int kNoLoss = INT_MAX;

    // ---- state ----
    static inline int nCount = 0;
    static inline int nProcessCount = 0;
    // The host of the connection on which the last pre-login was sent.
    static inline std::string m_strTxDomain;
    // Set when a role creation succeeds; the map view reports the new role and clears it.
    static inline bool boSendCreateRole = false;
    // The clock when the connection was lost; kNoLoss when none is being timed.
    static inline int m_reconnectStartTime = kNoLoss;
    // The reconnect watchdog (none while not running) and the attempt timer.
    static std::shared_ptr<rt::Timer> testTimer;
    static const std::shared_ptr<rt::Timer>& m_reconnectTimer();

    // ---- operations ----
    // Attaches the session's handlers to the socket's connect, close, security-error and
    // I/O-error events, after the socket's own. Once at start-up; again does nothing (until the
    // run starts over).
    static void Init();
    static void onIOError(rt::Event& ioev);
    static void onSecurityError(rt::Event& sev);
    static void onClose(rt::Event& ev);
    static void startTestTime();
    static void stopTestTime();
    static void onClickTimer(rt::Event& e);
    // Starts the reconnect flow, or tells the player that the connection is lost.
    static void startreconnecting();
    // The action of the "connection lost" alert: back to server selection.
    static void onDisconnect();
    // The session is back in the game: the reconnect flow ends, its timers and timing with it.
    static void reconnectFinished();
    // The end of a session (back to the server list, or another role chosen): a reconnect flow
    // still under way ends, a kick is forgotten, and no stage has come yet, so the next login
    // is a login of its own and its next loss reconnects.
    static void endSession();
    // A stage (the map to show) arrived: noted against the connection it came on.
    static void noteStage();
    // Whether the map the map view shows came on the connection that is open now (or no stage
    // came at all). A map that a lost connection was loading does not end a reconnect: the
    // flow's own game login sends the stage again.
    static bool stageOfThisConnection();
    static void onReconnectTimer(rt::Event& e);
    static void OnConnect(rt::Event& e);

    // Takes queued messages, oldest first, until none is left or the frame budget is spent;
    // each goes to ProcessMsg, without the padding of its frame, and its buffer back to the
    // socket's pool. A message whose
    // handling throws is reported and dropped; the next one is handled all the same.
    static void DoMsg();
    // The same with another message handler (tools and tests drive the pump with their own).
    using Processor = std::function<int(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf)>;
    static void DoMsg(const Processor& process);

    // Routes one received message (the full 16-bit id, the whole message at position 0) to the
    // handler of its family, or handles it here (login family, heartbeat). Answers 0, or what
    // the creature family's handler answers.
    static int ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // ---- the reactions of the login family and the heartbeat (network::MessageTables::login()) ----
    static void onPreAuth(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onHeartbeat(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onLoginRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onReLoginRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onSelectAvater(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onCreateCharacter(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onUpdateUserList(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onUserToken(const std::shared_ptr<rt::ByteArray>& pbuf);
    // Reads the registration record of accounts first seen without roles ("regdata.json" of
    // the storage folder) and, for an account not in it yet, adds it and reports the
    // registration (a login answer without roles calls it).
    static void checkRegistration();

private:
    // Connects of the session so far, and the one the last stage came on (0: none open then;
    // kNoStage: no stage yet).
    static constexpr uint64_t kNoStage = UINT64_MAX;
    static inline uint64_t connects_ = 0;
    static inline uint64_t stageConnect_ = kNoStage;

    // What a failed connection shows: from the login screen, outside a reconnect, the alert
    // and a fresh server selection.
    static void connectionFailed();
    // A login-family message that cannot be read while logging in: logged, the connection
    // closed, and handled as a failed connection.
    static void loginMessageBroken(int ncmd, const std::string& reason);
    // Answers the index to select, starting from nLast, and makes that role the session's choice
    // (Kelb_Main::selectroleid and selectrolename); fills the role screen with the roles when
    // there is one (a session without screens goes on without).
    static int listRoles(const std::vector<std::shared_ptr<StructDefines::stSelectPlayerInfo>>& roles,
                         int ncount, int nLast);
};

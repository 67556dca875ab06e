// The login exchange of the test servers: one GameServer plays the login server, another the game
// server, and both answer the client's login messages the way the real servers do. Requests are
// read and answers written through the server's own layouts (LoginMessages.h), and passwords
// are checked with digests computed apart from the client, so the service is an independent
// oracle of the client's login.
//
// Login server:
//   0x0101 pre-login   the check code must be the setting "login.preLoginCheckCode", else the
//                      connection is closed; answered by 0x0102 with a fresh 8-byte passkey
//   0x0103 login       "<name>@<zone>" must be a known account and zone; the password login
//                      must carry the digest of the passkey and the password and the password's
//                      CRC-32, the ticket login the signature made with "login.ticketSignKey";
//                      a channel account logs in only by the ticket login, whose custom data
//                      must hold the channel's login parameters of that user (label "_" user
//                      id the account's name) with the token the channel gave it;
//                      answered by 0x0109 (token) and 0x0104 (session values, role list), or
//                      by 0x0104 with an error code alone
//   0x012C create      a new role for the logged-in account, its name not yet taken: added to
//                      the account's roles and answered by 0x012D (0) and 0x0130 with the
//                      account's new role list (the new role last, with the latest login
//                      time); a taken or empty name gets 0x012D with nameTakenCode alone
//   0x0107 select      answered by 0x0108 naming the game server: ip 127.0.0.1, its port, the
//                      role's name and id
// Game server:
//   0x0105 game login  the account must present the token the login server gave it (and the
//                      role it chose); answered by 0x0106 with 0 or an error code
//   0xFFFE             the client's answers to sendHeartbeat() are recorded
//
// A request whose bytes do not fit its layout is recorded as "malformed <what was wrong>" and its
// connection closed.
//
// Every step taken is recorded as a line of text (see steps()) that tests can wait on. Neither
// passwords nor tokens appear in it.
//
// The servers must outlive every call on the service; the service itself may go first.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devserver/GameConnection.h"
#include "devserver/LoginMessages.h"

namespace devserver {

class GameServer;

struct LoginAccount {
    std::string password;
    // Whether the login answer lists the roles (else the account has none yet).
    bool hasRoles = true;
};

struct LoginOptions {
    // Account names (without "@<zone>") and their passwords.
    std::map<std::string, LoginAccount> accounts;
    // Channel accounts among them (each named by the channel's label, "_" and the channel's user
    // id, as the channel's login gives it to the game): the token the channel issued to that
    // user, which the ticket login's channel parameters must carry. Their password login is
    // refused.
    std::map<std::string, std::string> channelTokens;
    // The role list of every account that has roles.
    std::vector<LoginRole> roles;
    // The level of a role the client creates (the world's level of its characters).
    int newRoleLevel = 1;
    // The zone ids the login server serves.
    std::vector<int> zoneIds{1};

    int loginsvrIdType = 1;
    int gamesvrIdType = 2;
    int subline = 1;

    // Error codes of failed checks.
    int wrongPasswordCode = -3;   // the digest, CRC, ticket signature or channel token does not match
    int unknownAccountCode = -2;  // account or zone not known
    int badTokenCode = -7;        // a game login without the token the login server issued
    int noSuchRoleCode = -8;      // a selection without a login, or of a role not in the list
    int nameTakenCode = -4;       // a creation with an empty or taken name, or without a login

    // Scripted answers, taken one per request from the front; when a queue is empty the
    // request is checked and answered normally. 0 in a queue lets that request through.
    std::deque<int> loginErrors;      // 0x0104 with this code, e.g. 0xFFFF: maintenance
    std::deque<int> selectErrors;     // 0x0108 refused with this code
    std::deque<int> gameLoginErrors;  // 0x0106 with this code, e.g. -6 or -1
    std::deque<int> createErrors;     // 0x012D refused with this code
    // After a successful game login the server closes that connection (the player is kicked).
    bool kickAfterGameLogin = false;
    // Runs on the server's thread after a successful game login was answered (the world service
    // sends the stage from here).
    std::function<void(GameConnection&)> afterGameLogin;
};

class LoginService {
public:
    // Installs the handlers on both servers (started or not).
    LoginService(GameServer& loginServer, GameServer& gameServer, LoginOptions options);
    ~LoginService();
    LoginService(const LoginService&) = delete;
    LoginService& operator=(const LoginService&) = delete;

    // Changes the options for the requests that come next (from any thread).
    void update(const std::function<void(LoginOptions&)>& change);

    // Has another game server answer the game login and the heartbeats too, with the same
    // tickets (the server a change of game server names); it must outlive its connections' use
    // of the service.
    void serveGameServer(GameServer& other);

    // Closes every open game-server connection at once: the player is kicked.
    void kick();
    // Sends a heartbeat that asks for an answer to every open game-server connection and
    // answers its check number; the client's answer is recorded as "heartbeat <n>".
    int sendHeartbeat();

    // The steps so far, in order:
    //   "prelogin", "prelogin refused" (a wrong check code; the connection is closed),
    //   "login <account>", "login refused <account> <code>",
    //   "select <role>", "select refused <code>",
//   "create <role> job <job> sex <sex> country <countryId>", "create refused <code>",
    //   "gamelogin <account>", "gamelogin refused <account> <code>", "kick", "heartbeat <n>",
    //   "malformed <message>: <fault>".
    std::vector<std::string> steps() const;
    // The role name (UTF-8) of the last successful game login, "" before the first.
    std::string lastGameLoginRole() const;
    // The next occurrence of the step that no earlier call returned, waiting up to `timeout`;
    // false when it did not come. Successive calls step through its occurrences.
    bool waitForStep(const std::string& step, std::chrono::milliseconds timeout);

    struct State;

private:
    std::shared_ptr<State> state_;
    GameServer& game_;
};

}  // namespace devserver

/*
 * Plays the server side of a login, from the pre-login to the game login, with results that tests
 * can script. Handlers registered on the login and game servers decode a message, take the mutex,
 * apply a scripted code or the real checks, record a step and answer. Each stage leaves what the
 * next one needs: the pre-login a passkey per connection, the login a ticket per account, the
 * selection a role on that ticket, which the game login must then match. All of it lives in one
 * State shared by the handlers and the public methods, and tests follow the progress through the
 * recorded steps.
 */
#include "devserver/LoginService.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include "devserver/GameServer.h"
#include "devserver/LoginMessages.h"
#include "rt/Settings.h"

namespace devserver {

namespace {

// "<name>@<zone>" split; false when there is no "@" or the zone is no number.
bool splitAccount(const std::string& account, std::string& name, int& zone) {
    // The last "@" splits, so "a@b@3" gives the name "a@b" and zone 3.
    const size_t at = account.rfind('@');
    if (at == std::string::npos) return false;
    name = account.substr(0, at);
    const char* first = account.data() + at + 1;
    const char* last = account.data() + account.size();
    auto [end, ec] = std::from_chars(first, last, zone);
    // The whole rest must be a number: "bob@3x" and "bob@" both fail. The outputs may already have
    // been written by then, so callers must rely on the result and not on them.
    return ec == std::errc() && end == last && first != last;
}

}  // namespace

struct LoginService::State {
    // What a login issues and a game login must present again. It is keyed by account and not by
    // connection, because the game login arrives on a different connection.
    struct Ticket {
        std::int32_t check = 0;
        Bytes token;
        std::string role;  // the role chosen since, if any
    };

    explicit State(LoginOptions o, GameServer& g)
        : options(std::move(o)), game(&g), random(std::random_device{}()) {}

    // Callers hold `mutex`.
    void record(std::string step) {
        // Steps are only ever appended, which lets waitForStep count them. Each waiter wakes and
        // looks for its own step.
        steps.push_back(std::move(step));
        changed.notify_all();
    }
    // The next scripted code of the queue, 0 when it is empty.
    static int take(std::deque<int>& queue) {
        // A queued 0 is consumed as well and lets that request through to the normal checks. With
        // {0, 5} the first request is checked normally and the second is refused with 5.
        if (queue.empty()) return 0;
        const int code = queue.front();
        queue.pop_front();
        return code;
    }
    Bytes randomBytes(size_t n) {
        Bytes b(n);
        for (auto& x : b) x = static_cast<std::uint8_t>(random());
        return b;
    }

    void onPreLogin(GameConnection& c, const ReceivedMessage& m);
    void onLogin(GameConnection& c, const ReceivedMessage& m);
    void onSelect(GameConnection& c, const ReceivedMessage& m);
    void onCreate(GameConnection& c, const ReceivedMessage& m);
    // The roles of an account (the name without "@<zone>"): the shared list when it has roles,
    // then the roles made on it. Callers hold `mutex`.
    // The account logged in on the connection (as sent) and its name, or false.
    bool accountOf(const GameConnection& c, std::string& account, std::string& name) {
        // An entry exists only after a successful login on this connection, so a selection or
        // creation without one is refused by the callers.
        auto a = loggedIn.find(c.index());
        if (a == loggedIn.end()) return false;
        account = a->second;
        int zone = 0;
        splitAccount(account, name, zone);
        return true;
    }
    std::vector<LoginRole> rolesOf(const std::string& name) {
        std::vector<LoginRole> roles;
        if (auto a = options.accounts.find(name); a != options.accounts.end() && a->second.hasRoles)
            roles = options.roles;
        // Roles made by onCreate come after the shared ones. operator[] adds an empty list for an
        // account that has made none.
        const auto& made = created[name];
        roles.insert(roles.end(), made.begin(), made.end());
        return roles;
    }
    void onGameLogin(GameConnection& c, const ReceivedMessage& m);
    // Checks and answers a game login; true when it succeeded and the connection stays.
    bool answerGameLogin(GameConnection& c, const ReceivedMessage& m);
    void onHeartbeat(GameConnection& c, const ReceivedMessage& m);
    // Checks a login request; 0 when it is good.
    int checkLogin(const ReceivedMessage& m, const LoginRequest& login);
    // A request that does not fit its layout: recorded, and the connection closed.
    template <class F>
    bool readOr(GameConnection& c, const ReceivedMessage& m, F read);

    std::mutex mutex;  // guards everything below
    std::condition_variable changed;
    LoginOptions options;
    // Not owned. onSelect asks it for its port, so it must live as long as messages can arrive.
    GameServer* game;
    std::mt19937 random;
    // Stored under the connection's index and looked up in checkLogin by the message's connection
    // number, so both must name the same connection.
    std::map<size_t, Bytes> passkeys;        // login-server connection: its passkey
    std::map<size_t, std::string> loggedIn;  // login-server connection: the account as sent
    std::string lastRole;  // of the last game login
    std::map<std::string, Ticket> tickets;   // account as sent: the token issued to it
    std::set<std::uint8_t> pendingBeats;     // check numbers of heartbeats not yet answered
    std::uint8_t lastBeat = 0;
    std::vector<std::string> steps;
    // Lets repeated waits for the same step each consume one occurrence.
    std::map<std::string, size_t> taken;  // per step: how many waitForStep returned
    std::map<std::string, std::vector<LoginRole>> created;  // account name: the roles made on it
};

// Runs the reader and turns anything it throws into a "malformed" step. It takes the mutex itself
// on failure, so handlers must call it before they lock; with the mutex already held it would
// deadlock.
template <class F>
bool LoginService::State::readOr(GameConnection& c, const ReceivedMessage& m, F read) {
    try {
        read(m.message);
        return true;
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        record(std::string("malformed ") + e.what());
        c.close();
        return false;
    }
}

void LoginService::State::onPreLogin(GameConnection& c, const ReceivedMessage& m) {
    PreLoginRequest pre;
    if (!readOr(c, m, [&](ByteView b) { pre = readPreLogin(b); })) return;
    const int expected = rt::Settings::current().getInt("login.preLoginCheckCode");
    std::lock_guard lock(mutex);
    if (pre.checkCode != expected) {
        record("prelogin refused");
        c.close();
        return;
    }
    Bytes passkey = randomBytes(8);
    // Kept before the answer goes out, since the login that follows is checked against it. Another
    // pre-login on the same connection replaces the passkey.
    passkeys[c.index()] = passkey;
    record("prelogin");
    c.sendMessage(preAuthAnswer(passkey));
}

// The caller holds the mutex. The order of the checks decides which code a client sees: a scripted
// code wins over everything, then an unknown account or zone, then wrong credentials.
int LoginService::State::checkLogin(const ReceivedMessage& m, const LoginRequest& login) {
    if (const int scripted = take(options.loginErrors)) return scripted;
    std::string name;
    int zone = 0;
    if (!splitAccount(login.account, name, zone)) return options.unknownAccountCode;
    auto known = options.accounts.find(name);
    if (known == options.accounts.end() ||
        std::find(options.zoneIds.begin(), options.zoneIds.end(), zone) == options.zoneIds.end()) {
        return options.unknownAccountCode;
    }
    const auto channel = options.channelTokens.find(name);
    const bool channelAccount = channel != options.channelTokens.end();
    // An account with a channel token can log in only by ticket, even if its password would match.
    if (channelAccount && login.tokenLogin != 1) return options.wrongPasswordCode;
    if (login.tokenLogin == 1) {
        // The ticket login signs the account, the login time and the zone with the shared key.
        const std::string signature =
            ticketSignature(login.account, login.loginTime, zone,
                            rt::Settings::current().getString("login.ticketSignKey"));
        // The signature covers the full account as sent, including "@<zone>", and the zone parsed
        // from it, not the zoneId field of the message.
        if (login.signature != signature) return options.wrongPasswordCode;
        if (!channelAccount) return 0;
        // A channel account: the channel's own user with the token it issued, as the channel's
        // server would confirm.
        const auto params = readChannelLoginParams(login.customData);
        // The account name must be built from the parameters: pf "ab" and userId "7" fit only the
        // name "ab_7". Missing or malformed parameters count as wrong credentials.
        return params && params->pf + "_" + params->userId == name && params->token == channel->second
                   ? 0
                   : options.wrongPasswordCode;
    }
    auto passkey = passkeys.find(m.connection);
    if (passkey == passkeys.end()) return options.wrongPasswordCode;  // no pre-login before
    const std::string& password = known->second.password;
    // The digest depends on the passkey of this connection, the CRC only on the password. Both
    // must match.
    if (login.passwordDigest != passwordDigest(password, passkey->second) ||
        login.passwordCrc32 != passwordCrc32(password)) {
        return options.wrongPasswordCode;
    }
    return 0;
}

void LoginService::State::onLogin(GameConnection& c, const ReceivedMessage& m) {
    LoginRequest login;
    if (!readOr(c, m, [&](ByteView b) { login = readLogin(b); })) return;
    std::lock_guard lock(mutex);
    const int code = checkLogin(m, login);
    std::string name;
    int zone = 0;
    // The result can be ignored: with code 0 the account has already been split successfully in
    // checkLogin, and a refusal uses neither value.
    splitAccount(login.account, name, zone);
    if (code != 0) {
        // A refusal returns before the maps are touched, so a ticket from an earlier login of the
        // account stays valid.
        record("login refused " + login.account + " " + std::to_string(code));
        c.sendMessage(loginAnswer(code, 0, 0, {}));
        return;
    }
    // A new login overwrites the account's previous ticket, so the older token no longer passes
    // the game login. The mask keeps the check number from being negative.
    Ticket& ticket = tickets[login.account];
    ticket.check = static_cast<std::int32_t>(random() & 0x7FFFFFFF);
    ticket.token = randomBytes(24);
    // With no role on the ticket, the game login accepts any player name until a selection sets
    // one.
    ticket.role.clear();
    loggedIn[c.index()] = login.account;

    record("login " + login.account);
    c.sendMessage(tokenAnswer(ticket.check, ticket.token));
    c.sendMessage(loginAnswer(0, options.loginsvrIdType, zone, rolesOf(name)));
}

void LoginService::State::onSelect(GameConnection& c, const ReceivedMessage& m) {
    SelectRequest select;
    if (!readOr(c, m, [&](ByteView b) { select = readSelect(b); })) return;
    std::lock_guard lock(mutex);
    // Taken before the other checks, so each well-formed selection uses up one scripted code, even
    // one that would be refused anyway.
    int code = take(options.selectErrors);
    std::string account, name;
    const bool known = accountOf(c, account, name);
    // A local copy that has to stay alive until the end, because the iterator found below points
    // into it.
    const std::vector<LoginRole> roles = known ? rolesOf(name) : std::vector<LoginRole>{};
    auto role = std::find_if(roles.begin(), roles.end(), [&](const LoginRole& r) { return r.name == select.name; });
    // Past the refusal branch the role is known to exist, which is what makes reading role->onlyId
    // below valid.
    if (code == 0 && (!known || role == roles.end())) {
        code = options.noSuchRoleCode;
    }
    SelectAnswer answer;
    answer.code = code;
    if (code != 0) {
        record("select refused " + std::to_string(code));
        c.sendMessage(selectAnswer(answer));
        return;
    }
    // Binds the ticket to this role: a game login with another player name is now refused.
    tickets[account].role = select.name;
    answer.name = select.name;
    // The client is sent to the local machine, at the port on which the game server listens.
    answer.ip = {127, 0, 0, 1};
    answer.port = game->port();
    answer.gamesvrIdType = options.gamesvrIdType;
    answer.onlyId = role->onlyId;
    answer.subline = static_cast<std::uint8_t>(options.subline);
    record("select " + select.name);
    c.sendMessage(selectAnswer(answer));
}

void LoginService::State::onCreate(GameConnection& c, const ReceivedMessage& m) {
    CreateRoleRequest create;
    if (!readOr(c, m, [&](ByteView b) { create = readCreateRole(b); })) return;
    std::lock_guard lock(mutex);
    int code = take(options.createErrors);
    std::string account, name;
    const bool known = accountOf(c, account, name);
    std::vector<LoginRole> roles = known ? rolesOf(name) : std::vector<LoginRole>{};
    // An empty name counts as taken. The shared roles are searched even when this account does not
    // have them, and the loop below covers the roles made on every account, so a name is unique
    // across the service.
    const bool taken = create.name.empty() || std::any_of(options.roles.begin(), options.roles.end(),
                                                          [&](const LoginRole& r) { return r.name == create.name; });
    bool madeElsewhere = false;
    for (const auto& [_, made] : created)
        for (const LoginRole& r : made) madeElsewhere = madeElsewhere || r.name == create.name;
    if (code == 0 && (!known || taken || madeElsewhere)) code = options.nameTakenCode;
    if (code != 0) {
        record("create refused " + std::to_string(code));
        c.sendMessage(createRoleAnswer(static_cast<std::int8_t>(code), "", ""));
        return;
    }
    LoginRole role;
    role.name = create.name;
    role.job = create.job;
    role.sex = create.sex;
    role.level = options.newRoleLevel;
    // Makes the new role the most recent one: existing times 10 and 25 give 26. For the first role
    // of an account it stays 0.
    for (const LoginRole& r : roles) role.lastlogintime = std::max(role.lastlogintime, r.lastlogintime + 1);
    // The size is read before the role is added, so the third role of an account carries 2 here
    // and differs from those made on it before.
    role.onlyId = {0x4E, 0x45, 0x57, static_cast<std::uint8_t>(roles.size()), 0, 0, 0, 0};
    // Stored for later logins and selections through rolesOf, while the local list gets the role
    // too so that the update below includes it.
    created[name].push_back(role);
    roles.push_back(role);
    record("create " + create.name + " job " + std::to_string(create.job) + " sex " + std::to_string(create.sex) +
           " country " + std::to_string(create.countryId));
    c.sendMessage(createRoleAnswer(0, create.name, account));
    c.sendMessage(roleListUpdate(roles));
}

void LoginService::State::onGameLogin(GameConnection& c, const ReceivedMessage& m) {
    // The callback is copied under the lock but run after it is released, so it may call methods
    // such as update() or steps(), which lock the same mutex.
    std::function<void(GameConnection&)> after;
    {
        std::lock_guard lock(mutex);
        after = options.afterGameLogin;
    }
    if (answerGameLogin(c, m) && after) after(c);
}

bool LoginService::State::answerGameLogin(GameConnection& c, const ReceivedMessage& m) {
    GameLoginRequest login;
    if (!readOr(c, m, [&](ByteView b) { login = readGameLogin(b); })) return false;
    std::lock_guard lock(mutex);
    int code = take(options.gameLoginErrors);
    if (code == 0) {
        auto ticket = tickets.find(login.account);
        // Account, check number and token must all fit the ticket. The ticket is not used up, so
        // the same one can serve a repeated game login.
        if (ticket == tickets.end() || ticket->second.check != login.tokenCheck ||
            ticket->second.token != login.token ||
            (!ticket->second.role.empty() && ticket->second.role != login.player)) {
            code = options.badTokenCode;
        }
    }
    if (code != 0) {
        record("gamelogin refused " + login.account + " " + std::to_string(code));
        c.sendMessage(gameLoginAnswer(code));
        return false;
    }
    record("gamelogin " + login.account);
    lastRole = login.player;
    c.sendMessage(gameLoginAnswer(0));
    // The client still gets its success answer before the close. Returning false keeps
    // afterGameLogin from running on the closed connection.
    if (options.kickAfterGameLogin) {
        record("kick");
        c.close();
        return false;
    }
    return true;
}

void LoginService::State::onHeartbeat(GameConnection& c, const ReceivedMessage& m) {
    std::uint8_t check = 0;
    if (!readOr(c, m, [&](ByteView b) { check = readHeartbeatAnswer(b); })) return;
    std::lock_guard lock(mutex);
    // erase() reports whether the number was pending, so a repeated or unknown answer records no
    // step.
    if (pendingBeats.erase(check) != 0) record("heartbeat " + std::to_string(check));
}

// The handlers capture the shared state and not this object, so a message that arrives after the
// service is destroyed still finds valid data.
LoginService::LoginService(GameServer& loginServer, GameServer& gameServer, LoginOptions options)
    : state_(std::make_shared<State>(std::move(options), gameServer)), game_(gameServer) {
    auto s = state_;
    loginServer.onMessage(kPreLoginId, [s](GameConnection& c, const ReceivedMessage& m) {
        s->onPreLogin(c, m);
    });
    loginServer.onMessage(kLoginId,
                          [s](GameConnection& c, const ReceivedMessage& m) { s->onLogin(c, m); });
    loginServer.onMessage(kSelectId,
                          [s](GameConnection& c, const ReceivedMessage& m) { s->onSelect(c, m); });
    loginServer.onMessage(kCreateRoleId,
                          [s](GameConnection& c, const ReceivedMessage& m) { s->onCreate(c, m); });
    serveGameServer(gameServer);
}

// Lets a further server accept the same tickets, since it shares the state. Heartbeats, kick() and
// the port given at selection still concern only the game server passed to the constructor.
void LoginService::serveGameServer(GameServer& other) {
    auto s = state_;
    other.onMessage(kGameLoginId, [s](GameConnection& c, const ReceivedMessage& m) { s->onGameLogin(c, m); });
    other.onMessage(kHeartbeatId, [s](GameConnection& c, const ReceivedMessage& m) { s->onHeartbeat(c, m); });
}

LoginService::~LoginService() = default;

// The change runs with the mutex held, so no handler sees it half done. It must not call other
// methods of the service that lock, or it would deadlock.
void LoginService::update(const std::function<void(LoginOptions&)>& change) {
    std::lock_guard lock(state_->mutex);
    change(state_->options);
}

void LoginService::kick() {
    // The connections are dropped before the step is recorded, and outside the lock.
    game_.dropAll();
    std::lock_guard lock(state_->mutex);
    state_->record("kick");
}

int LoginService::sendHeartbeat() {
    std::uint8_t check;
    {
        std::lock_guard lock(state_->mutex);
        // The number is 8 bits wide and starts at 1; after 255 it wraps to 0.
        check = ++state_->lastBeat;
        // Marked as pending before anything is sent, so that even an immediate answer is
        // recognised. The lock is released before the sending starts.
        state_->pendingBeats.insert(check);
    }
    const Bytes message = makeHeartbeat(1, check);
    for (GameConnection& c : game_.connections()) {
        if (c.isOpen()) c.sendMessage(message);
    }
    return check;
}

std::string LoginService::lastGameLoginRole() const {
    std::lock_guard lock(state_->mutex);
    return state_->lastRole;
}

std::vector<std::string> LoginService::steps() const {
    std::lock_guard lock(state_->mutex);
    return state_->steps;
}

// Each successful call consumes one occurrence, including those recorded before the call. With
// "login" recorded twice, two calls return at once and a third waits for another. After a timeout
// the count stays as it was, so a later call waits for the same occurrence.
bool LoginService::waitForStep(const std::string& step, std::chrono::milliseconds timeout) {
    std::unique_lock lock(state_->mutex);
    const size_t want = state_->taken[step] + 1;
    const bool seen = state_->changed.wait_for(lock, timeout, [&] {
        return static_cast<size_t>(std::count(state_->steps.begin(), state_->steps.end(), step)) >=
               want;
    });
    if (seen) state_->taken[step] = want;
    return seen;
}

}  // namespace devserver

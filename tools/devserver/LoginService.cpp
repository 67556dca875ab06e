#include "devserver/LoginService.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include "MsgDefines/AvaterLoginEncoder.h"
#include "MsgDefines/HeartbeatCheckDecoder.h"
#include "MsgDefines/NormalUserLogin.h"
#include "MsgDefines/PreAuthDecoder.h"
#include "MsgDefines/PreLoginEncoder.h"
#include "MsgDefines/SelectAvaterDecoder.h"
#include "MsgDefines/SelectAvaterEncoder.h"
#include "MsgDefines/TradeUserLogin.h"
#include "MsgDefines/UserTokenDeocder.h"
#include "MsgDefines/stUserLoginRet.h"
#include "MsgDefines/stUserReLoginRet.h"
#include "StructDefines/stSelectPlayerInfo.h"
#include "devserver/GameServer.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"
#include "rt/Settings.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/MD5.h"

namespace devserver {

namespace {

std::shared_ptr<rt::ByteArray> arrayOf(ByteView bytes) {
    return std::make_shared<rt::ByteArray>(bytes);
}

Bytes bytesOf(network::StructBase& m) { return m.data()->vector(); }

// A received client message read into the client's class of it.
template <class T>
std::shared_ptr<T> decode(const ReceivedMessage& m) {
    auto t = std::make_shared<T>();
    t->read(arrayOf(m.message));
    return t;
}

Bytes bytesField(network::StructBase& m, const char* name) {
    return m.GetValue(name).asBytes()->vector();
}

// "<name>@<zone>" split; false when there is no "@" or the zone is no number.
bool splitAccount(const std::string& account, std::string& name, int& zone) {
    const size_t at = account.rfind('@');
    if (at == std::string::npos) return false;
    name = account.substr(0, at);
    const char* first = account.data() + at + 1;
    const char* last = account.data() + account.size();
    auto [end, ec] = std::from_chars(first, last, zone);
    return ec == std::errc() && end == last && first != last;
}

}  // namespace

struct LoginService::State {
    struct Ticket {
        std::int32_t check = 0;
        Bytes token;
        std::string role;  // the role chosen since, if any
    };

    explicit State(LoginOptions o, GameServer& g)
        : options(std::move(o)), game(&g), random(std::random_device{}()) {}

    // Callers hold `mutex`.
    void record(std::string step) {
        steps.push_back(std::move(step));
        changed.notify_all();
    }
    // The next scripted code of the queue, 0 when it is empty.
    static int take(std::deque<int>& queue) {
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
    void onGameLogin(GameConnection& c, const ReceivedMessage& m);
    void onHeartbeat(const ReceivedMessage& m);
    // Checks a login request; 0 when it is good.
    int checkLogin(const ReceivedMessage& m, MsgDefines::NormalUserLogin& login,
                   const std::string& account);
    Bytes loginAnswer(int code, int zone, bool withRoles);

    std::mutex mutex;  // guards everything below
    std::condition_variable changed;
    LoginOptions options;
    GameServer* game;
    std::mt19937 random;
    std::map<size_t, Bytes> passkeys;        // login-server connection: its passkey
    std::map<size_t, std::string> loggedIn;  // login-server connection: the account as sent
    std::map<std::string, Ticket> tickets;   // account as sent: the token issued to it
    std::set<std::uint8_t> pendingBeats;     // check numbers of heartbeats not yet answered
    std::uint8_t lastBeat = 0;
    std::vector<std::string> steps;
    std::map<std::string, size_t> taken;  // per step: how many waitForStep returned
};

void LoginService::State::onPreLogin(GameConnection& c, const ReceivedMessage& m) {
    auto pre = decode<MsgDefines::PreLoginEncoder>(m);
    const int expected = rt::Settings::current().getInt("login.preLoginCheckCode");
    std::lock_guard lock(mutex);
    if (pre->GetValue("dwCheckCode").toInt() != expected) {
        record("prelogin refused");
        c.close();
        return;
    }
    Bytes passkey = randomBytes(8);
    passkeys[c.index()] = passkey;
    MsgDefines::PreAuthDecoder answer;
    answer.setCmd(MsgDefines::PreAuthDecoder::value);
    answer.SetValue("fsvrver", 1);
    answer.SetValue("passkey", arrayOf(passkey));
    record("prelogin");
    c.sendMessage(bytesOf(answer));
}

int LoginService::State::checkLogin(const ReceivedMessage& m, MsgDefines::NormalUserLogin& login,
                                    const std::string& account) {
    if (const int scripted = take(options.loginErrors)) return scripted;
    std::string name;
    int zone = 0;
    if (!splitAccount(account, name, zone)) return options.unknownAccountCode;
    auto known = options.accounts.find(name);
    if (known == options.accounts.end() ||
        std::find(options.zoneIds.begin(), options.zoneIds.end(), zone) == options.zoneIds.end()) {
        return options.unknownAccountCode;
    }
    if (login.GetValue("tokenlogin").toInt() == 1) {
        // The ticket login signs the account, the login time and the zone with the shared key.
        auto ticket = decode<MsgDefines::TradeUserLogin>(m);
        const std::string signature = starling::utils::MD5::hash(
            "qid=" + account + "&time=" + ticket->GetValue("checkParam1").toString() +
            "&server_id=" + std::to_string(zone) +
            rt::Settings::current().getString("login.ticketSignKey"));
        return ticket->GetValue("szPassMd5Str").toString() == signature ? 0
                                                                        : options.wrongPasswordCode;
    }
    auto passkey = passkeys.find(m.connection);
    if (passkey == passkeys.end()) return options.wrongPasswordCode;  // no pre-login before
    const std::string& password = known->second.password;
    const Bytes digest =
        starling::utils::BaseFunctions::passwdCypto(password, rt::ByteArray(passkey->second))
            ->vector();
    const auto crc =
        static_cast<std::int32_t>(starling::utils::BaseFunctions::passwordCrc32(password));
    if (bytesField(login, "szPassMd5") != digest || login.GetValue("dwPassCrc32").toInt() != crc) {
        return options.wrongPasswordCode;
    }
    return 0;
}

Bytes LoginService::State::loginAnswer(int code, int zone, bool withRoles) {
    MsgDefines::stUserLoginRet answer;
    answer.setCmd(MsgDefines::stUserLoginRet::value);
    answer.SetValue("nErrorCode", code);
    answer.SetValue("fsvrver", 1);
    Bytes out;
    if (code == 0) {
        answer.SetValue("loginsvr_id_type", options.loginsvrIdType);
        answer.SetValue("nSvrZoneid", zone);
        answer.SetValue("nSvrIndex", 1);
        const std::vector<LoginRole> none;
        const std::vector<LoginRole>& roles = withRoles ? options.roles : none;
        answer.SetValue("Playercount", static_cast<int>(roles.size()));
        out = bytesOf(answer);
        for (const LoginRole& role : roles) {
            StructDefines::stSelectPlayerInfo r;
            r.SetValue("szName", role.name);
            r.SetValue("nlevel", role.level);
            r.SetValue("countryId", 1);
            r.feature->SetValue("sex", role.sex);
            r.feature->SetValue("job", role.job);
            r.SetValue("dwUserOnlyId", arrayOf(role.onlyId));
            r.SetValue("lastlogintime", role.lastlogintime);
            const Bytes b = bytesOf(r);
            out.insert(out.end(), b.begin(), b.end());
        }
        const auto size = static_cast<std::uint32_t>(out.size() - kHeadPrefix);
        for (int i = 0; i < 4; ++i)
            out[static_cast<size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    } else {
        out = bytesOf(answer);
    }
    return out;
}

void LoginService::State::onLogin(GameConnection& c, const ReceivedMessage& m) {
    auto login = decode<MsgDefines::NormalUserLogin>(m);
    const std::string account = login->GetValue("szAccount").toString();
    std::lock_guard lock(mutex);
    const int code = checkLogin(m, *login, account);
    std::string name;
    int zone = 0;
    splitAccount(account, name, zone);
    if (code != 0) {
        record("login refused " + account + " " + std::to_string(code));
        c.sendMessage(loginAnswer(code, zone, false));
        return;
    }
    Ticket& ticket = tickets[account];
    ticket.check = static_cast<std::int32_t>(random() & 0x7FFFFFFF);
    ticket.token = randomBytes(24);
    ticket.role.clear();
    loggedIn[c.index()] = account;

    MsgDefines::UserTokenDeocder token;
    token.setCmd(MsgDefines::UserTokenDeocder::value);
    token.SetValue("tokencheck", ticket.check);
    token.SetValue("logintoken", arrayOf(ticket.token));
    record("login " + account);
    c.sendMessage(bytesOf(token));
    c.sendMessage(loginAnswer(0, zone, options.accounts[name].hasRoles));
}

void LoginService::State::onSelect(GameConnection& c, const ReceivedMessage& m) {
    auto select = decode<MsgDefines::SelectAvaterEncoder>(m);
    const std::string roleName = select->GetValue("szName").toString();
    MsgDefines::SelectAvaterDecoder answer;
    answer.setCmd(MsgDefines::SelectAvaterDecoder::value);
    std::lock_guard lock(mutex);
    int code = take(options.selectErrors);
    auto account = loggedIn.find(c.index());
    auto role = std::find_if(options.roles.begin(), options.roles.end(),
                             [&](const LoginRole& r) { return r.name == roleName; });
    if (code == 0 && (account == loggedIn.end() || role == options.roles.end())) {
        code = options.noSuchRoleCode;
    }
    if (code != 0) {
        answer.SetValue("nErrorCode", code);
        record("select refused " + std::to_string(code));
        c.sendMessage(bytesOf(answer));
        return;
    }
    tickets[account->second].role = roleName;
    answer.SetValue("szName", roleName);
    answer.SetValue("ip", arrayOf(Bytes{127, 0, 0, 1}));
    answer.SetValue("port", static_cast<int>(game->port()));
    answer.SetValue("gamesvr_id_type", options.gamesvrIdType);
    answer.SetValue("dwUserOnlyId", arrayOf(role->onlyId));
    answer.SetValue("btmapsubline", options.subline);
    record("select " + roleName);
    c.sendMessage(bytesOf(answer));
}

void LoginService::State::onGameLogin(GameConnection& c, const ReceivedMessage& m) {
    auto login = decode<MsgDefines::AvaterLoginEncoder>(m);
    const std::string account = login->GetValue("szAccount").toString();
    const std::int32_t check = login->GetValue("tokencheck").toInt();
    const Bytes token = bytesField(*login, "logintoken");
    const std::string player = login->GetValue("szPlayerName").toString();
    std::lock_guard lock(mutex);
    int code = take(options.gameLoginErrors);
    if (code == 0) {
        auto ticket = tickets.find(account);
        if (ticket == tickets.end() || ticket->second.check != check ||
            ticket->second.token != token ||
            (!ticket->second.role.empty() && ticket->second.role != player)) {
            code = options.badTokenCode;
        }
    }
    MsgDefines::stUserReLoginRet answer;
    answer.setCmd(MsgDefines::stUserReLoginRet::value);
    answer.SetValue("nErrorCode", code);
    answer.SetValue("fsvrver", 1);
    if (code != 0) {
        record("gamelogin refused " + account + " " + std::to_string(code));
        c.sendMessage(bytesOf(answer));
        return;
    }
    record("gamelogin " + account);
    c.sendMessage(bytesOf(answer));
    if (options.kickAfterGameLogin) {
        record("kick");
        c.close();
    }
}

void LoginService::State::onHeartbeat(const ReceivedMessage& m) {
    ByteView body = m.body();
    if (body.size() < 2) return;
    std::lock_guard lock(mutex);
    if (pendingBeats.erase(body[1]) != 0) record("heartbeat " + std::to_string(body[1]));
}

LoginService::LoginService(GameServer& loginServer, GameServer& gameServer, LoginOptions options)
    : state_(std::make_shared<State>(std::move(options), gameServer)), game_(gameServer) {
    // Every message object takes the client's socket singleton when it is made: make it here,
    // on the client's thread, before the servers' threads construct messages.
    (void)network::TcpSock::getMe();
    auto s = state_;
    loginServer.onMessage(
        MsgDefines::PreLoginEncoder::value,
        [s](GameConnection& c, const ReceivedMessage& m) { s->onPreLogin(c, m); });
    loginServer.onMessage(MsgDefines::NormalUserLogin::value,
                          [s](GameConnection& c, const ReceivedMessage& m) { s->onLogin(c, m); });
    loginServer.onMessage(MsgDefines::SelectAvaterEncoder::value,
                          [s](GameConnection& c, const ReceivedMessage& m) { s->onSelect(c, m); });
    gameServer.onMessage(
        MsgDefines::AvaterLoginEncoder::value,
        [s](GameConnection& c, const ReceivedMessage& m) { s->onGameLogin(c, m); });
    gameServer.onMessage(MsgDefines::HeartbeatCheckDecoder::value,
                         [s](GameConnection&, const ReceivedMessage& m) { s->onHeartbeat(m); });
}

LoginService::~LoginService() = default;

void LoginService::update(const std::function<void(LoginOptions&)>& change) {
    std::lock_guard lock(state_->mutex);
    change(state_->options);
}

void LoginService::kick() {
    game_.dropAll();
    std::lock_guard lock(state_->mutex);
    state_->record("kick");
}

int LoginService::sendHeartbeat() {
    std::uint8_t check;
    {
        std::lock_guard lock(state_->mutex);
        check = ++state_->lastBeat;
        state_->pendingBeats.insert(check);
    }
    MsgDefines::HeartbeatCheckDecoder beat;
    beat.setCmd(MsgDefines::HeartbeatCheckDecoder::value);
    beat.SetValue("isneedACK", 1);
    beat.SetValue("checknum", check);
    const Bytes message = bytesOf(beat);
    for (GameConnection& c : game_.connections()) {
        if (c.isOpen()) c.sendMessage(message);
    }
    return check;
}

std::vector<std::string> LoginService::steps() const {
    std::lock_guard lock(state_->mutex);
    return state_->steps;
}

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

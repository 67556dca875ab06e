// The test servers' login exchange, driven by a hand-made client over plain sockets: the whole
// way from the pre-login to the game server, and the refusals the service can script.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "MsgDefines/AvaterLoginEncoder.h"
#include "MsgDefines/HeartbeatCheckEncoder.h"
#include "MsgDefines/NormalUserLogin.h"
#include "MsgDefines/PreAuthDecoder.h"
#include "MsgDefines/PreLoginEncoder.h"
#include "MsgDefines/SelectAvaterDecoder.h"
#include "MsgDefines/SelectAvaterEncoder.h"
#include "MsgDefines/TradeUserLogin.h"
#include "MsgDefines/UserTokenDeocder.h"
#include "MsgDefines/stUserLoginRet.h"
#include "MsgDefines/stUserReLoginRet.h"
#include "devserver/GameServer.h"
#include "devserver/LoginService.h"
#include "devserver/WorldService.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/Settings.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/MD5.h"
#include "tools/devserver/PlainClient.h"

using namespace std::chrono_literals;
using devserver::Bytes;
using devserver_test::PlainClient;

namespace {

// Goes into the settings as the pre-login check code; a client that sends one more than this is
// turned away.
constexpr int kCheckCode = 0x13572468;
// Shared by the settings and the tests' own ticket signatures, so a signature made with it is
// accepted.
const char* kSignKey = "0123456789abcdef0123456789abcdef";

// A client connection that sends the client's message classes and reads server messages.
class Client {
public:
    explicit Client(std::uint16_t port) : sock_(port) {}

    bool connected() const { return sock_.connected(); }
    // Wraps the message in a client frame and does not wait for an answer, so a test may send
    // several messages before it reads.
    void send(network::Struct& m) {
        ASSERT_TRUE(sock_.send(devserver::encodeClientFrame(m.data()->vector())));
    }
    // The next server message, or an empty one when none came within 5 s or the server closed.
    Bytes next() {
        // Reads in slices of 100 ms so that the deadline and a closed connection are noticed in
        // time. One read can bring several messages or part of one: whole ones are queued for
        // later calls, and an unfinished rest stays in pending_ until more bytes arrive.
        auto end = std::chrono::steady_clock::now() + 5s;
        while (queue_.empty() && !sock_.closed() && std::chrono::steady_clock::now() < end) {
            Bytes got = sock_.readSome(100ms);
            pending_.insert(pending_.end(), got.begin(), got.end());
            auto r = devserver::decodeServerFrames(pending_);
            EXPECT_EQ(r.error, "");
            queue_.insert(queue_.end(), r.messages.begin(), r.messages.end());
            pending_.erase(pending_.begin(),
                           pending_.begin() + static_cast<std::ptrdiff_t>(r.consumed));
        }
        if (queue_.empty()) return {};
        Bytes m = queue_.front();
        queue_.erase(queue_.begin());
        return m;
    }
    // Takes the next message and hands it to the decoder class T. A wrong id is reported but does
    // not stop the test, so the values read afterwards may then be meaningless.
    template <class T>
    std::shared_ptr<T> expect() {
        Bytes m = next();
        EXPECT_EQ(devserver::messageId(m), T::value);
        return std::make_shared<T>(std::make_shared<rt::ByteArray>(std::move(m)));
    }
    // True only when the server closes within 5 s and sends nothing more before that. Messages
    // already queued by next() are not looked at, so take the expected ones first.
    bool closedByServer() {
        Bytes rest;
        return sock_.readToClose(rest, 5000ms) && rest.empty();
    }

private:
    PlainClient sock_;
    // Bytes received but not yet decoded; queue_ holds the decoded messages in their order of
    // arrival.
    Bytes pending_;
    std::vector<Bytes> queue_;
};

class LoginServiceTest : public ::testing::Test {
protected:
    // The settings become current before the service and any client message are made; preLogin()
    // sets no check code itself. The service is attached to both servers before they start.
    void SetUp() override {
        rt::Settings::setCurrent(rt::Settings::loadFromText(
            std::string(R"({"login":{"preLoginCheckCode":)") + std::to_string(kCheckCode) +
            R"(,"ticketSignKey":")" + kSignKey + R"("}})"));
        devserver::LoginOptions o;
        // The second value says whether the account has the roles below. With false the login
        // succeeds but lists none.
        o.accounts["张三"] = {"pass密码", true};
        o.accounts["empty"] = {"pw", false};
        o.roles = {{"warrior", 1, 0, 12, 50, {1, 2, 3, 4, 5, 6, 7, 8}},
                   {"mage", 2, 1, 30, 70, {9, 9, 9, 9, 9, 9, 9, 9}}};
        // Accounts log in as name@zone, and 3 is the only zone here: 张三@4 and a bare 张三 are both
        // refused with -2.
        o.zoneIds = {3};
        service = std::make_unique<devserver::LoginService>(loginServer, gameServer, o);
        loginServer.start();
        gameServer.start();
    }

    // Pre-login and answer; the passkey.
    std::shared_ptr<rt::ByteArray> preLogin(Client& c) {
        MsgDefines::PreLoginEncoder pre;
        c.send(pre);
        auto auth = c.expect<MsgDefines::PreAuthDecoder>();
        auto key = auth->GetValue("passkey").asBytes();
        return std::make_shared<rt::ByteArray>(key->vector());
    }

    // Sends the digest made with the passkey and the CRC of the plain password, and leaves the
    // answer to the caller.
    void sendPasswordLogin(Client& c, const std::string& account, const std::string& password,
                           const std::shared_ptr<rt::ByteArray>& passkey) {
        MsgDefines::NormalUserLogin login;
        login.SetValue("force_login", 1);
        login.SetValue("szAccount", account);
        login.SetValue("szPassMd5", starling::utils::BaseFunctions::passwdCypto(password, passkey));
        login.SetValue("dwPassCrc32",
                       static_cast<int>(starling::utils::BaseFunctions::passwordCrc32(password)));
        c.send(login);
    }

    // Takes exactly one message. After an accepted login the token message comes first and has to
    // be read before this is called.
    int loginCode(Client& c) {
        return c.expect<MsgDefines::stUserLoginRet>()->GetValue("nErrorCode").toInt();
    }

    // Declared before the service, which was built on both servers and so has to be destroyed
    // before them.
    devserver::GameServer loginServer, gameServer;
    std::unique_ptr<devserver::LoginService> service;
};

TEST_F(LoginServiceTest, PasswordLoginLeadsToTheGameServer) {
    Client c(loginServer.port());
    ASSERT_TRUE(c.connected());
    auto passkey = preLogin(c);
    EXPECT_EQ(passkey->length(), 8u);
    sendPasswordLogin(c, "张三@3", "pass密码", passkey);

    auto token = c.expect<MsgDefines::UserTokenDeocder>();
    // The check number and the token are what the game server asks for later, on a connection of
    // its own. They are the only link between the two logins.
    const int check = token->GetValue("tokencheck").toInt();
    const Bytes tokenBytes = token->GetValue("logintoken").asBytes()->vector();
    auto ret = c.expect<MsgDefines::stUserLoginRet>();
    EXPECT_EQ(ret->GetValue("nErrorCode").toInt(), 0);
    EXPECT_EQ(ret->GetValue("nSvrZoneid").toInt(), 3);
    // The roles come in the order of the options, so index 1 is the mage. The count is asserted
    // before the list is indexed.
    ASSERT_EQ(ret->ncount, 2);
    EXPECT_EQ(ret->playsers[1]->GetValue("szName").toString(), "mage");
    EXPECT_EQ(ret->playsers[1]->GetValue("sex").toInt(), 1);
    EXPECT_EQ(ret->playsers[1]->GetValue("job").toInt(), 2);
    EXPECT_EQ(ret->playsers[1]->GetValue("lastlogintime").toInt(), 70);
    EXPECT_TRUE(service->waitForStep("login 张三@3", 1s));

    MsgDefines::SelectAvaterEncoder select;
    // The server goes by the name: other tests select with the name alone.
    select.SetValue("nselectidx", 1);
    select.SetValue("szName", "mage");
    c.send(select);
    auto chosen = c.expect<MsgDefines::SelectAvaterDecoder>();
    EXPECT_EQ(chosen->GetValue("nErrorCode").toInt(), 0);
    EXPECT_EQ(chosen->GetValue("szTGWip").toString(), "");
    EXPECT_EQ(chosen->GetValue("ip").asBytes()->vector(), (Bytes{127, 0, 0, 1}));
    // The mask keeps the low 16 bits, so a port that comes back with its sign extended still
    // compares equal: -25536 & 0xFFFF is 40000.
    EXPECT_EQ(chosen->GetValue("port").toInt() & 0xFFFF, gameServer.port());
    // The eight nines are the mage's id from the options, so the answer is about the chosen role
    // and not the first one.
    EXPECT_EQ(chosen->GetValue("dwUserOnlyId").asBytes()->vector(), Bytes(8, 9));

    // The world enters the role the client logged in with, by its name.
    devserver::WorldService world(gameServer, *service);
    // The game server needs no pre-login; the first message on this connection is the login with
    // the token.
    Client g(gameServer.port());
    MsgDefines::AvaterLoginEncoder enter;
    enter.SetValue("tokencheck", check);
    enter.SetValue("logintoken", std::make_shared<rt::ByteArray>(tokenBytes));
    enter.SetValue("szAccount", "张三@3");
    enter.SetValue("szPlayerName", "mage");
    g.send(enter);
    EXPECT_EQ(g.expect<MsgDefines::stUserReLoginRet>()->GetValue("nErrorCode").toInt(), 0);
    const Bytes stage = g.next();
    ASSERT_EQ(devserver::messageId(stage), devserver::kStageId);
    // The name is a zero-padded field of 48 bytes at offset 26. The size is checked first because
    // the string below is read straight from the buffer.
    ASSERT_GE(stage.size(), 26u + 48u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stage.data()) + 26), "mage") << "the stage's szName";

    // A heartbeat that asks for an answer; the answer is recorded.
    ASSERT_TRUE(service->waitForStep("gamelogin 张三@3", 1s));
    const int n = service->sendHeartbeat();
    Bytes beat = g.next();
    ASSERT_EQ(devserver::messageId(beat), 0xFFFE);
    // The first body byte asks for an answer and the second is the heartbeat's number, which the
    // client has to send back.
    EXPECT_EQ(beat[8], 1);
    EXPECT_EQ(beat[9], n);
    MsgDefines::HeartbeatCheckEncoder answer;
    answer.SetValue("checknum", n);
    g.send(answer);
    EXPECT_TRUE(service->waitForStep("heartbeat " + std::to_string(n), 5s));

    // Kicked: the server closes the game connection.
    service->kick();
    // Also fails if the server sends anything after the heartbeat instead of just closing.
    EXPECT_TRUE(g.closedByServer());
}

TEST_F(LoginServiceTest, LoginRefusalsCarryTheirCodes) {
    {
        // A wrong check code gets no answer message at all; the connection is simply closed.
        Client c(loginServer.port());
        MsgDefines::PreLoginEncoder pre;
        pre.SetValue("dwCheckCode", kCheckCode + 1);
        c.send(pre);
        EXPECT_TRUE(c.closedByServer());
        EXPECT_TRUE(service->waitForStep("prelogin refused", 1s));
    }
    {
        // A pre-login one byte short of its layout.
        PlainClient raw(loginServer.port());
        // Built by hand because the client's encoder only makes messages of the right length. A
        // body of 7 bytes and the head of 8 give the 15 in the recorded step.
        ASSERT_TRUE(raw.send(devserver::encodeClientFrame(devserver::makeMessage(0x0101, Bytes(7)))));
        Bytes rest;
        EXPECT_TRUE(raw.readToClose(rest, 5000ms));
        EXPECT_TRUE(service->waitForStep("malformed pre-login: 15 bytes, its layout has 16", 1s));
    }
    struct Case {
        const char* account;
        const char* password;
        int scripted;  // queued before the login, 0 for none
        int code;
    };
    // A wrong password gives -3; a foreign zone, an unknown account or a missing zone gives -2. In
    // the last case everything is right and the queued 0xFFFF is answered instead.
    for (const Case& k : {Case{"张三@3", "wrong", 0, -3}, Case{"张三@4", "pass密码", 0, -2},
                          Case{"nobody@3", "pass密码", 0, -2}, Case{"张三", "pass密码", 0, -2},
                          Case{"张三@3", "pass密码", 0xFFFF, 0xFFFF}}) {
        SCOPED_TRACE(std::string(k.account) + " " + k.password);
        if (k.scripted)
            service->update([&](devserver::LoginOptions& o) { o.loginErrors = {k.scripted}; });
        Client c(loginServer.port());
        // The argument is evaluated before the call, so the pre-login is finished before the login
        // is sent.
        sendPasswordLogin(c, k.account, k.password, preLogin(c));
        EXPECT_EQ(loginCode(c), k.code);
        EXPECT_TRUE(service->waitForStep(
            "login refused " + std::string(k.account) + " " + std::to_string(k.code), 1s));
    }
    {
        // The right password digested with another connection's passkey.
        Client other(loginServer.port());
        auto stale = preLogin(other);
        Client c(loginServer.port());
        // The passkey is thrown away, but the exchange is needed: this connection must have its
        // own for the stale one to be wrong.
        preLogin(c);
        sendPasswordLogin(c, "张三@3", "pass密码", stale);
        EXPECT_EQ(loginCode(c), -3);
    }
    // The scripted code was used once; an account without roles lists none.
    Client c(loginServer.port());
    // Had the scripted 0xFFFF stayed in the queue, this login would be refused too.
    sendPasswordLogin(c, "empty@3", "pw", preLogin(c));
    EXPECT_EQ(devserver::messageId(c.next()), MsgDefines::UserTokenDeocder::value);
    auto ret = c.expect<MsgDefines::stUserLoginRet>();
    EXPECT_EQ(ret->GetValue("nErrorCode").toInt(), 0);
    EXPECT_EQ(ret->ncount, 0);
}

TEST_F(LoginServiceTest, TicketLoginChecksTheSignature) {
    for (bool good : {false, true}) {
        Client c(loginServer.port());
        preLogin(c);
        // The signature is the MD5 of account, time and zone in this form with the key appended.
        // The same three values are sent as fields below, so a change here must be made there too.
        // The false case ends in another key.
        const std::string signature = starling::utils::MD5::hash(
            std::string("qid=张三@3&time=1700000000&server_id=3") + (good ? kSignKey : "x"));
        MsgDefines::TradeUserLogin login;
        login.SetValue("tokenlogin", 1);
        login.SetValue("szAccount", "张三@3");
        login.SetValue("checkParam1", "1700000000");
        login.SetValue("szPassMd5Str", signature);
        login.SetValue("nZoneId", 3);
        c.send(login);
        // Only the accepted login is preceded by a token message.
        if (good) {
            EXPECT_EQ(devserver::messageId(c.next()), MsgDefines::UserTokenDeocder::value);
            EXPECT_EQ(loginCode(c), 0);
        } else {
            EXPECT_EQ(loginCode(c), -3);
        }
    }
}

// A channel account logs in only by the ticket login carrying the channel's parameters of its
// own user with the token the channel issued; its password login is refused.
TEST_F(LoginServiceTest, AChannelAccountLogsInWithItsChannelsTokenOnly) {
    // The account's name is the channel and its user id joined by an underscore, here and_test and
    // 10001. An entry in channelTokens makes it a channel account.
    service->update([](devserver::LoginOptions& o) {
        o.accounts["and_test_10001"] = {"", true};
        o.channelTokens["and_test_10001"] = "tok-1";
    });
    const std::string good = R"({"pf":"and_test","productCode":"p","channel":"and_test","userId":"10001","token":"tok-1"})";
    // The ticket signature is right in every case, so the custom data alone decides. A numeric
    // token, empty data and text that is not JSON are refused with -3 like a wrong token, and the
    // server goes on answering.
    const struct {
        const char* what;
        std::string customData;
        int code;
    } cases[] = {
        {"its user and token", good, 0},
        {"another token", R"({"pf":"and_test","productCode":"p","channel":"and_test","userId":"10001","token":"tok-2"})", -3},
        {"another user", R"({"pf":"and_test","productCode":"p","channel":"and_test","userId":"10002","token":"tok-1"})", -3},
        {"another channel", R"({"pf":"and_other","productCode":"p","channel":"x","userId":"10001","token":"tok-1"})", -3},
        {"a token of no text", R"({"pf":"and_test","productCode":"p","channel":"and_test","userId":"10001","token":1})", -3},
        {"no parameters", "", -3},
        {"no JSON", "tok-1", -3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Client c(loginServer.port());
        preLogin(c);
        MsgDefines::TradeUserLogin login;
        login.SetValue("tokenlogin", 1);
        login.SetValue("szAccount", "and_test_10001@3");
        login.SetValue("checkParam1", "1700000000");
        login.SetValue("szPassMd5Str", starling::utils::MD5::hash(
                                           std::string("qid=and_test_10001@3&time=1700000000&server_id=3") + kSignKey));
        login.SetValue("szCustomData", k.customData);
        c.send(login);
        if (k.code == 0) {
            EXPECT_EQ(devserver::messageId(c.next()), MsgDefines::UserTokenDeocder::value);
        }
        EXPECT_EQ(loginCode(c), k.code);
    }
    // The empty password matches the account's stored one, yet the login is refused because a
    // channel account takes no password login.
    Client c(loginServer.port());
    const auto passkey = preLogin(c);
    sendPasswordLogin(c, "and_test_10001@3", "", passkey);
    EXPECT_EQ(loginCode(c), -3);
    const auto steps = service->steps();
    // Whole texts are compared, so refused logins do not count: of all these attempts just the
    // first case got in.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "login and_test_10001@3"), 1);
}

TEST_F(LoginServiceTest, ScriptedSelectionAndGameLoginAnswers) {
    // The codes are queues: each request takes one, and once a queue is empty the real checks
    // decide. The kick follows an accepted game login only.
    service->update([](devserver::LoginOptions& o) {
        o.selectErrors = {-5};
        o.gameLoginErrors = {-6};
        o.kickAfterGameLogin = true;
    });
    Client c(loginServer.port());
    sendPasswordLogin(c, "张三@3", "pass密码", preLogin(c));
    auto token = c.expect<MsgDefines::UserTokenDeocder>();
    const int check = token->GetValue("tokencheck").toInt();
    const Bytes tokenBytes = token->GetValue("logintoken").asBytes()->vector();
    EXPECT_EQ(loginCode(c), 0);

    // All three go out before any answer is read. The first gets the scripted -5 although the role
    // exists, the second -8 for an unknown name, and the third is accepted, so refusals leave the
    // connection open.
    for (const char* role : {"warrior", "nobody", "warrior"}) {
        MsgDefines::SelectAvaterEncoder select;
        select.SetValue("szName", role);
        c.send(select);
    }
    EXPECT_EQ(c.expect<MsgDefines::SelectAvaterDecoder>()->GetValue("nErrorCode").toInt(), -5);
    EXPECT_EQ(c.expect<MsgDefines::SelectAvaterDecoder>()->GetValue("nErrorCode").toInt(), -8);
    EXPECT_EQ(c.expect<MsgDefines::SelectAvaterDecoder>()->GetValue("szName").toString(),
              "warrior");

    // -6 as scripted, then a wrong token, then the right one, after which the player is kicked.
    Client g(gameServer.port());
    for (int attempt = 0; attempt < 3; ++attempt) {
        MsgDefines::AvaterLoginEncoder enter;
        // The second attempt alters the check number and keeps the token, which is enough for -7.
        // The third succeeds with the original pair, so failed attempts do not use the token up.
        enter.SetValue("tokencheck", attempt == 1 ? check + 1 : check);
        enter.SetValue("logintoken", std::make_shared<rt::ByteArray>(tokenBytes));
        enter.SetValue("szAccount", "张三@3");
        enter.SetValue("szPlayerName", "warrior");
        g.send(enter);
    }
    for (int code : {-6, -7, 0}) {
        EXPECT_EQ(g.expect<MsgDefines::stUserReLoginRet>()->GetValue("nErrorCode").toInt(), code);
    }
    EXPECT_TRUE(g.closedByServer());
    // The whole list in order, across both servers: each refusal is one step with its code, and
    // the kick comes last.
    EXPECT_EQ(service->steps(),
              (std::vector<std::string>{
                  "prelogin", "login 张三@3", "select refused -5", "select refused -8",
                  "select warrior", "gamelogin refused 张三@3 -6", "gamelogin refused 张三@3 -7",
                  "gamelogin 张三@3", "kick"}));
}

}  // namespace

// The push registration over the remote-notification substitute and the test server's
// "/addtoken.php": the body, the token kept until a 200, activation, no supported style, and the
// stage-ready step of the shell that sends it.
#include "PhoneFixture.h"

#include "rt/RemoteNotifier.h"
#include "sdk/PushNotifications.h"
#include "starling/utils/Base64.h"

namespace {

using namespace phonetest;
using sdk::PushNotifications;

constexpr const char* kSupported = R"({"remoteNotifier":{"supportedStyles":["alert","badge","sound"],"token":"tok-1"}})";

class Push : public PhoneTest {
protected:
    void SetUp() override {
        PhoneTest::SetUp();
        use(kSupported);
        Kelb_Main::szAccount = "ios_boltra_7";
        Kelb_Main::dwUserOnlyId2 = "1a_2";
        Game::mainPlayer()->set_m_szName("Kni\"ght");
    }
    // The registrations the test server received.
    size_t registrations() const {
        size_t n = 0;
        for (const auto& r : http.requests()) n += r.path == devserver::SdkEndpoints::kPushRegistration;
        return n;
    }
    // Sends the token and waits for the answer's status to be heard.
    void send(PushNotifications& push) {
        const size_t before = registrations();
        log.clear();
        push.sendTokenToGame();
        ASSERT_TRUE(waitUntil([&] {
            for (const auto& t : log.traces())
                if (t.rfind("\n in httpstatus handler", 0) == 0) return true;
            return false;
        }));
        EXPECT_EQ(registrations(), before + 1);
    }
};

TEST_F(Push, TheTokenIsRegisteredOnceWithAnEscapedBase64Body) {
    auto push = std::make_shared<PushNotifications>();
    EXPECT_EQ(push->preferredStyles, (std::vector<std::string>{"alert", "badge", "sound"}));
    push->sendTokenToGame();  // no token yet: nothing
    settle();
    EXPECT_EQ(push->sToken, "tok-1");
    send(*push);
    const auto req = http.requests().back();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(starling::utils::Base64::decode(req.body),
              R"({"account":"ios_boltra_7",onlyid:"1a_2","name":"Kni\"ght","token":"tok-1"})");
    EXPECT_EQ(req.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(push->sToken, "");
    push->sendTokenToGame();  // registered: the same token is not sent again
    driver.turns(5);
    EXPECT_EQ(registrations(), 1u);
}

TEST_F(Push, AFailedRegistrationKeepsTheTokenForTheNextTry) {
    endpoints.setStatus(devserver::SdkEndpoints::kPushRegistration, 500);
    auto push = std::make_shared<PushNotifications>();
    settle();
    send(*push);
    EXPECT_EQ(push->sToken, "tok-1");
    EXPECT_TRUE(waitUntil([&] { return traced("\n In IOError handler2032 ioError"); }));
    endpoints.setStatus(devserver::SdkEndpoints::kPushRegistration, 200);
    send(*push);
    EXPECT_EQ(push->sToken, "");
}

TEST_F(Push, ActivationSubscribesAgainAndHandsTheTokenOverAgain) {
    auto push = std::make_shared<PushNotifications>();
    settle();
    send(*push);
    ASSERT_EQ(push->sToken, "");
    rt::Application::nativeApplication()->setActive(false);
    rt::Application::nativeApplication()->setActive(true);
    settle();
    EXPECT_EQ(rt::RemoteNotifier::subscriptions().size(), 2u);
    EXPECT_EQ(rt::RemoteNotifier::subscriptions().back(), push->preferredStyles);
    EXPECT_EQ(push->sToken, "tok-1");

    // Notifications and status reports are only traced.
    rt::RemoteNotifier::injectNotification(rt::JSON::parse(R"({"aps":{"alert":"hi"}})"));
    rt::RemoteNotifier::injectStatus("registered", "info");
    settle();
    EXPECT_TRUE(traced("nRemoteNotificationEvent type: notification"));
    EXPECT_TRUE(traced(R"(
data:{"aps":{"alert":"hi"}})"));
    EXPECT_TRUE(traced("\nevent code registered"));
}

TEST_F(Push, WithoutASupportedStyleActivationOnlyTraces) {
    use(R"({"remoteNotifier":{"token":"tok-1"}})");
    auto push = std::make_shared<PushNotifications>();
    settle();
    EXPECT_EQ(push->sToken, "");  // unsupported: no token
    rt::Application::nativeApplication()->setActive(false);
    rt::Application::nativeApplication()->setActive(true);
    settle();
    EXPECT_TRUE(traced("Remote Notifications not supported on this Platform !"));
    EXPECT_EQ(rt::RemoteNotifier::subscriptions().size(), 1u);
}

TEST_F(Push, TheGameStageBeingReadySendsTheToken) {
    Kelb_Main::m_pushNotifi = std::make_shared<PushNotifications>();
    settle();
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_GAME);
    driver.turn(400);
    EXPECT_EQ(registrations(), 0u);
    driver.turn(200);
    EXPECT_TRUE(waitUntil([&] { return registrations() == 1; }));
}

}  // namespace

// The device-information class over its substitute: status events, exact names, device values
// and the fallbacks when there is no extension.
#include "DeviceInfoFixture.h"

#include "anes/deviceInfo/native/VomraReachability.h"
#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/StatusEvent.h"

#include <unistd.h>

namespace {

using namespace devicetest;

// Runs the deviceInfo class against the substitute extension: asks it for values, sends status
// events from the native side, and takes the extension away. An event is first queued by the host
// and reaches the class only when the driver turns; the class then traces it or passes it on as a
// DeviceEvent, so tests turn the driver or call settle() before they look. use() resets the class,
// so a test that needs other settings calls it before the first request creates the context.
// Without a usable context, operations answer fixed fallbacks.
TEST_F(DeviceInfoTest, NetworkStatusFromTheBackgroundReachesTheApplicationInOrderAfterTheCall) {
    listen("networkstatus");
    ASSERT_TRUE(deviceInfo::isSupported());  // the context reports the network at once
    extension()->setNetworkStatus("WWAN");
    extension()->setNetworkStatus("NO");
    rt::ExtensionHost::instance().drainBackground();
    EXPECT_TRUE(events.empty());  // queued, not delivered inside this code
    driver.turn();
    ASSERT_EQ(events.size(), 3u);
    const char* words[] = {"WIFI", "WWAN", "NO"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i]->type(), "networkstatus");
        EXPECT_EQ(events[i]->text(), words[i]);
        EXPECT_TRUE(events[i]->object.isNull());
    }
    // Reachability with the connection required but not on demand is no network.
    using anes::deviceInfo::native::VomraReachability;
    extension()->setReachabilityFlags(VomraReachability::kReachable | VomraReachability::kConnectionRequired);
    settle(1);
    EXPECT_EQ(events.back()->text(), "NO");
}

TEST_F(DeviceInfoTest, TheTableHasItsTwentyNineNamesExactly) {
    auto context = deviceInfo::context();
    ASSERT_TRUE(context);
    // Script and native side meet only through these strings, so a spelling such as
    // "dataStatitics" has to stay the same on both.
    const char* names[] = {"isSupported", "getDeviceID", "getDevicePower", "getDeviceMute",
                           "getSystemTime", "onResume", "getNetwork", "getADIdentifier", "getAppID",
                           "getIDFV", "getManifestMeta", "getDeviceModel", "gps_init",
                           "getMacAddress", "getLongitude", "getIMSI", "getOSVersion",
                           "getHardware", "getBaseStation", "dataStatitics", "IAP_init",
                           "IAP_canMakePayments", "IAP_getProductInformation",
                           "IAP_getStoredProductInformation", "IAP_purchaseProduct",
                           "IAP_finishTransaction", "IAP_restoreTransactions",
                           "IAP_getCurrentTransactions", "IAP_getStoredTransaction"};
    for (const char* n : names) EXPECT_TRUE(context->hasFunction(n)) << n;
    EXPECT_TRUE(context->call("isSupported").asBool());
    // A function without a result answers null, which differs from an unknown name: that throws.
    EXPECT_TRUE(context->call("IAP_init").isNull());
    // Another case, another extension's name, and a name the script side asks for on Android.
    for (const char* n : {"IAP_Init", "login", "Width"}) EXPECT_THROW(context->call(n), rt::ArgumentError) << n;
}

TEST_F(DeviceInfoTest, LogLinesAreTracedDecodedAndUnknownCodesOnlyTraced) {
    // Listening for the unknown code is what gives the empty event list below its meaning: the
    // class doesn't forward it even when someone waits for it.
    listen("mystery");
    // Besides its answer, this call makes the native side send two log lines, which arrive as
    // status events and are traced after the turn.
    EXPECT_EQ(deviceInfo::getOSVersion(), "14.0");
    rt::ExtensionHost::instance().dispatchStatusEventAsync(kId, "mystery", "x");
    settle(1);
    EXPECT_TRUE(traced("NSLOG 当前系统名称-->iOS"));
    EXPECT_TRUE(traced("NSLOG 当前系统版本号-->14.0"));
    EXPECT_TRUE(traced("code: mystery level: x"));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(uncaught.reports().empty());
}

TEST_F(DeviceInfoTest, WithOpenlogTheErrorOutputArrivesAsLogLinesEachWriteOnce) {
    use(R"({"deviceInfo":{"plist":{"openlog":"1"}}})");
    // The first request creates the context, which has to exist before anything is written to the
    // error output.
    ASSERT_TRUE(deviceInfo::isSupported());
    // The reader runs on a thread of its own: give it real time between turns.
    auto arrived = [&](const char* line) {
        // The comma expression sleeps 2 ms after a miss and yields false, so the loop goes on; a
        // hit returns at once without sleeping.
        return driver.runUntil([&] { return traced(line) || (::usleep(2000), false); }, 1000);
    };
    // Writes straight to descriptor 2, so no stream buffer can split or delay it. The count is in
    // bytes: ten characters and the line break.
    ASSERT_EQ(::write(2, "first line\n", 11), 11);
    EXPECT_TRUE(arrived("NSLOG first line\n"));
    // Written only after the first line has arrived, so the two can't be read as one piece. Each
    // character takes three bytes in UTF-8, so 2 * 3 + 1 = 7.
    ASSERT_EQ(::write(2, "第二\n", 7), 7);
    EXPECT_TRUE(arrived("NSLOG 第二\n"));
    size_t nslog = 0;
    // rfind with position 0 is a prefix test. Only the first text contains "line", so a total of 1
    // shows that it wasn't delivered twice.
    for (const auto& t : log.traces()) nslog += t.rfind("NSLOG ", 0) == 0 && t.find("line") != std::string::npos;
    EXPECT_EQ(nslog, 1u);
}

TEST_F(DeviceInfoTest, DeviceValuesOnAPhone) {
    use(R"({"deviceInfo":{"device":{"batteryLevel":0.5,"audioRoute":"Speaker"},
                          "plist":{"RY_GAME_ID":"77"}}})");
    EXPECT_EQ(deviceInfo::getLongitude(), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(deviceInfo::getBaseStation(), (std::vector<std::string>{"0", "0"}));
    // The level 0.5 is given as a percentage with six decimals; the unknown level further down is
    // a plain "100".
    EXPECT_EQ(deviceInfo::getDevicePower(), "50.000000");
    EXPECT_EQ(deviceInfo::getMacAddress(), "");
    EXPECT_EQ(deviceInfo::getIMSI(), "");
    EXPECT_EQ(deviceInfo::getDeviceModel(), "iPhone");
    EXPECT_EQ(deviceInfo::getBundleInfo(""), "");
    EXPECT_EQ(deviceInfo::getBundleInfo("RY_GAME_ID"), "77");
    EXPECT_EQ(deviceInfo::getBundleInfo("absent"), "");
    // The clock is set in milliseconds and the answer is in whole seconds: 1704067200500 becomes
    // 1704067200, and the half second is dropped.
    driver.clock().setWall(1704067200500.0);
    EXPECT_EQ(deviceInfo::getSystemTime(), 1704067200u);
    // A readable route: not muted, and the route is reported.
    EXPECT_FALSE(deviceInfo::getDeviceMute());
    settle(1);
    EXPECT_TRUE(traced("code: AudioRoute level: Speaker"));

    use("{}");
    EXPECT_EQ(deviceInfo::getDevicePower(), "100");  // the battery state is unknown
    EXPECT_FALSE(deviceInfo::getDeviceMute());

    // The application id: a null answer is not kept, the next answer is.
    auto& host = rt::ExtensionHost::instance();
    // A silent step makes the native side answer null, which the caller sees as an empty text.
    host.script(kId, "getAppID", rt::ScriptStep::silent());
    EXPECT_EQ(deviceInfo::getAppID(), "");
    host.script(kId, "getAppID", rt::ScriptStep::answering("com.store.a"));
    EXPECT_EQ(deviceInfo::getAppID(), "com.store.a");
    EXPECT_EQ(deviceInfo::getAppID(), "com.store.a");
    // Three reads follow the scripting but only two reach the native side: the null was asked for
    // again, and the third read used the kept id.
    EXPECT_EQ(callsOf("getAppID").size(), 2u);
}

// Every operation, with the fallback it answers when there is no extension.
void expectFallbacks() {
    EXPECT_FALSE(deviceInfo::isSupported());
    // The fallback texts are of two kinds: these getters answer "context is null", while those
    // from getBundleInfo on answer an empty text. A caller can't detect the missing context by
    // testing for emptiness alone.
    EXPECT_EQ(deviceInfo::getDevicePower(), "context is null");
    EXPECT_EQ(deviceInfo::getHardware(), "context is null");
    EXPECT_EQ(deviceInfo::getOSVersion(), "context is null");
    EXPECT_EQ(deviceInfo::getDeviceid(), "context is null");
    EXPECT_EQ(deviceInfo::getIMSI(), "context is null");
    EXPECT_EQ(deviceInfo::getMacAddress(), "context is null");
    EXPECT_EQ(deviceInfo::getBundleInfo("k"), "");
    EXPECT_EQ(deviceInfo::getIDFV(), "");
    EXPECT_EQ(deviceInfo::getADIdentifier(), "");
    EXPECT_EQ(deviceInfo::getDeviceBuildVersion(), "");
    EXPECT_EQ(deviceInfo::getDeviceModel(), "");
    EXPECT_FALSE(deviceInfo::getDeviceMute());
    EXPECT_EQ(deviceInfo::getSystemTime(), 0u);
    // No value at all, where a phone answers a pair of "0" texts.
    EXPECT_FALSE(deviceInfo::getLongitude());
    EXPECT_FALSE(deviceInfo::getBaseStation());
    // Taken from the applicationID setting, so a caller of this function must install settings
    // with that id.
    EXPECT_EQ(deviceInfo::getAppID(), "com.fallback.app");
    // Calls without a checked answer only have to return without throwing.
    deviceInfo::getNetworkStatus("x");
    deviceInfo::onResume();
    deviceInfo::GPS_Init();
    EXPECT_FALSE(deviceInfo::leanMode());
    EXPECT_FALSE(deviceInfo::immersiveMode(1));
    EXPECT_EQ(deviceInfo::Width(), 0);
    EXPECT_EQ(deviceInfo::Height(), 0);
    deviceInfo::IAP_Init();
    EXPECT_FALSE(deviceInfo::IAP_canMakePayments());
    deviceInfo::IAP_getProducts({rt::Value("a")});
    deviceInfo::IAP_purchaseProduct("a", 1);
    EXPECT_FALSE(deviceInfo::IAP_finishTransaction("1"));
    deviceInfo::IAP_restorePurchases();
    // An empty array and not null, so a caller can loop over it without a test.
    EXPECT_EQ(deviceInfo::IAP_getCurrentTransactions().asArray()->length(), 0u);
    EXPECT_TRUE(deviceInfo::IAP_getReturnedProducts("1").isNull());
    EXPECT_FALSE(deviceInfo::IAP_getReturnedTransaction("1"));
    deviceInfo::data_init();
    deviceInfo::data_register("acc");
    auto order = std::make_shared<rt::DynamicObject>();
    order->set("orderId", "o1");
    deviceInfo::data_paystart(order);
    deviceInfo::data_payfinish();
    deviceInfo::data_quest(rt::Value::newObject());
    deviceInfo::data_event("e", rt::Value::null());
    deviceInfo::setExtRoleData();
    // Comes last because a disposed class stays without a context until use() resets it; with no
    // context to end, it must still return normally.
    deviceInfo::dispose();
}

TEST_F(DeviceInfoTest, WithoutTheExtensionEveryOperationTakesItsFallback) {
    struct Case {
        const char* settings;
        rt::PlatformKind kind;
    };
    // Two ways to have no extension: a platform without one, and a phone whose settings switch it
    // off.
    const Case cases[] = {
        {R"({"applicationID":"com.fallback.app"})", rt::PlatformKind::Desktop},
        {R"({"applicationID":"com.fallback.app","deviceInfo":{"enabled":false}})", rt::PlatformKind::IOS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        use(c.settings, c.kind);
        expectFallbacks();
        settle(1);
    }
    // The fallbacks are answered on the script side, so the native side has no record of a call.
    EXPECT_TRUE(callsOf("isSupported").empty());
    EXPECT_TRUE(traced("IAP_Init deviceinfo context is null"));
    EXPECT_TRUE(uncaught.reports().empty());
}

TEST_F(DeviceInfoTest, TheDesktopNeverAsksEvenAGivenContext) {
    // Made while the profile is still a phone, because the desktop wouldn't create one.
    auto context = deviceInfo::context();
    ASSERT_TRUE(context);
    use("{}", rt::PlatformKind::Desktop);
    // Set after use(), whose reset would otherwise discard it. The context is live, so the
    // fallback below comes from the platform check.
    deviceInfo::setContext(context);
    EXPECT_EQ(deviceInfo::getDevicePower(), "context is null");
    EXPECT_TRUE(deviceInfo::isWindows());
    EXPECT_TRUE(callsOf("getDevicePower").empty());
}

TEST_F(DeviceInfoTest, DisposeEndsTheContextForGood) {
    // Holding the pointer keeps the object alive, so its state can still be read after the class
    // has let go of it.
    auto context = deviceInfo::context();
    ASSERT_TRUE(context);
    // A listener is added so that the count of 0 afterwards shows that dispose removed it.
    deviceInfo::productInformationFailed()->add(rt::fn([] {}));
    deviceInfo::dispose();
    EXPECT_TRUE(context->disposed());
    EXPECT_EQ(deviceInfo::productInformationFailed()->numListeners(), 0u);
    // Elsewhere this request creates a context when there is none; after dispose it must not bring
    // one back.
    EXPECT_FALSE(deviceInfo::isSupported());
    EXPECT_EQ(deviceInfo::getDeviceid(), "context is null");
    EXPECT_FALSE(deviceInfo::initialised());
    EXPECT_TRUE(uncaught.reports().empty());
}

}  // namespace

// Analytics reports: the script side's role and payment reports, and the substitute's five
// recording clients.
#include "DeviceInfoFixture.h"

#include "rt/Json.h"

namespace {

using namespace devicetest;

// Makes report calls through the script-side deviceInfo class and checks both ends: the recorded
// native "dataStatitics" calls and the report lists that the extension's analytics clients keep. A
// test begins with start(), which installs a property list and registers a new extension object,
// so nothing carries over from an earlier start. data_init() then starts the clients that have an
// id, and later account, payment and role calls add to their lists. reports() reads the client end
// and sent() the native-call end.
class Analytics : public DeviceInfoTest {
protected:
    // Settings with this property list, and a native side that never started its clients.
    void start(const std::string& plist, rt::PlatformKind kind = rt::PlatformKind::IOS) {
        // The list is spliced in as raw JSON, so it must be a complete object: {"A":"b"} becomes
        // {"deviceInfo":{"plist":{"A":"b"}}}.
        use(R"({"deviceInfo":{"plist":)" + plist + "}}", kind);
        // use() resets only the script class. Whether the clients have started is state of the
        // extension object, so a second start() in one test needs a new one.
        rt::ExtensionHost::instance().registerSubstitute(std::make_shared<DeviceInfoExtension>());
        // Without this, the Android half of the payment test would still find the payload of "o1"
        // beside "o2".
        rt::ExtensionHost::instance().clearCalls(kId);
    }
    // The reference points into the extension registered at the time of the call, so read it
    // before the next start().
    static const std::vector<std::string>& reports(std::string_view client) {
        return extension()->analytics().client(client).reports;
    }
    // The texts of the native "dataStatitics" calls of one kind.
    std::vector<std::string> sent(std::string_view kind) const {
        std::vector<std::string> out;
        // A call with no second argument still counts, as an empty text, so the size of the result
        // is the number of calls.
        for (const auto& c : callsOf("dataStatitics"))
            if (c.args.at(0).toString() == kind) out.push_back(c.args.size() > 1 ? c.args[1].toString() : "");
        return out;
    }
    static std::shared_ptr<rt::DynamicObject> order(const char* id) {
        return rt::JSON::parse(std::string(R"({"orderId":")") + id +
                               R"(","userId":"u1","paymentType":"iap","currencyType":"CNY","money":6,)"
                               R"("virtualmoney":60,"productName":"gold","productCount":1})")
            .asObject();
    }
};

const char* kAllClients =
    R"({"RY_GAME_ID":"g","RY_TRACK_ID":"t","TD_GAMEANALITICS_ID":"ga","TD_ADTRACKING_ID":"ad","DATAEYE_ID":"de"})";

TEST_F(Analytics, OnlyEnabledClientsReportAndAClientChannelCarriesToTheClientsAfterIt) {
    struct Case {
        const char* plist;
        // The channel of each client in start order, "" for a disabled one.
        std::vector<std::string> channels;
    };
    // In the first case the running channel is "base" until the first client's "own" replaces it,
    // and the third client, which has no channel, inherits "own". In the second, "base" lasts
    // until the fifth client brings "de".
    const Case cases[] = {
        {R"({"CHANNEL_LABEL":"base","RY_GAME_ID":"g","RY_GAME_CHANNEL":"own","TD_GAMEANALITICS_ID":"t"})",
         {"own", "", "own", "", ""}},
        {R"({"CHANNEL_LABEL":"base","RY_GAME_ID":"g","TD_ADTRACKING_ID":"a","DATAEYE_ID":"d","DATAEYE_CHANNEL":"de"})",
         {"base", "", "", "base", "de"}},
        // A disabled client's channel changes nothing; an empty id is no id.
        {R"({"CHANNEL_LABEL":"base","RY_TRACK_ID":"","RY_TRACK_CHANNEL":"x","TD_ADTRACKING_ID":"a"})",
         {"", "", "", "base", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plist);
        start(c.plist);
        deviceInfo::data_init();
        deviceInfo::data_init();  // the clients start once
        deviceInfo::data_register("acc");
        for (size_t i = 0; i < 5; ++i) {
            const auto& client = extension()->analytics().client(
                anes::deviceInfo::native::AnalyticsClients::kClients[i]);
            SCOPED_TRACE(client.key);
            // An empty expected channel can stand for "disabled" because the cases all set
            // CHANNEL_LABEL, so an enabled client has some channel.
            const bool enabled = !c.channels[i].empty();
            EXPECT_EQ(client.enabled, enabled);
            EXPECT_EQ(client.channel, c.channels[i]);
            if (!enabled) EXPECT_TRUE(client.reports.empty());
            else EXPECT_EQ(client.reports.at(0).find(R"({"report":"start")"), 0u);
        }
    }
    start(kAllClients);
    deviceInfo::data_init();
    deviceInfo::data_register("acc");
    // Only the account is passed in; the other fields are defaults. The same call gives the next
    // client a report of another shape.
    EXPECT_EQ(reports("RY_GAME_ID").back(),
              R"({"report":"register","account":"acc","gender":2,"age":"-1","server":"0","accountType":"unknown","role":""})");
    EXPECT_EQ(reports("TD_GAMEANALITICS_ID").back(), R"({"report":"account","accountId":"acc"})");
    EXPECT_TRUE(extension()->analytics().hasAccount());
}

TEST_F(Analytics, APaymentStartedIsFinishedOnceAndSixIsSixHundred) {
    start(kAllClients);
    deviceInfo::data_init();
    deviceInfo::data_payfinish();  // nothing started
    EXPECT_TRUE(sent("payfinish").empty());
    deviceInfo::data_paystart(order("o1"));
    EXPECT_EQ(deviceInfo::lastOrderID(), "o1");
    deviceInfo::data_payfinish();
    deviceInfo::data_payfinish();
    ASSERT_EQ(sent("payfinish").size(), 1u);
    // On iOS the payload is the whole order as JSON, compared as text, so the key order counts
    // too.
    EXPECT_EQ(sent("payfinish")[0], rt::JSON::stringify(rt::Value(order("o1"))));
    // The order's money of 6 is reported multiplied by 100, as 600.
    EXPECT_EQ(reports("TD_ADTRACKING_ID").back(),
              R"({"report":"pay","account":"u1","orderId":"o1","amount":600,"currencyType":"CNY","paymentType":"iap"})");
    EXPECT_EQ(reports("RY_GAME_ID").back().find(R"({"report":"pay","orderId":"o1")"), 0u);
    EXPECT_EQ(reports("TD_GAMEANALITICS_ID").back(), R"({"report":"chargeSuccess","orderId":"o1"})");

    // Off iOS the finish carries the bare order id, which the native side cannot read.
    start(kAllClients, rt::PlatformKind::Android);
    deviceInfo::data_init();
    deviceInfo::data_paystart(order("o2"));
    deviceInfo::data_payfinish();
    EXPECT_EQ(sent("payfinish"), std::vector<std::string>{"o2"});
    EXPECT_EQ(reports("TD_ADTRACKING_ID").size(), 1u);  // its start only
}

TEST_F(Analytics, RoleDataEntersAServerOnceThenReportsChangesUntilItLeaves) {
    start(kAllClients);
    deviceInfo::data_init();
    // This is the class's own role object, so values set here are what the next check reports.
    const auto& role = deviceInfo::roleData();
    role->set("roleId", "5");
    role->set("roleName", "[S12]Knight");
    role->set("roleLevel", "3");
    role->set("zoneId", "9");
    // The first call sends "enterServer"; the second finds the server already entered and sends an
    // empty "_id".
    deviceInfo::checkExtendData();
    deviceInfo::checkExtendData();
    auto roles = sent("roleData");
    ASSERT_EQ(roles.size(), 2u);
    // The "[S12]" tag is cut from the name, and fields not set above appear with their defaults.
    EXPECT_EQ(roles[0],
              R"({"userId":"","roleId":"5","roleName":"Knight","roleLevel":"3","zoneId":"9","zoneName":"zonename",)"
              R"("balance":"0","vip":"1","partyName":"无帮派","_id":"enterServer","extra":"0","rolepos":"-1"})");
    EXPECT_NE(roles[1].find(R"("_id":"")"), std::string::npos);
    EXPECT_EQ(reports("DATAEYE_ID").back().find(R"({"report":"login")"), 0u);

    role->set("_id", "leaveServer");
    role->set("roleName", "[S12]");  // only the tag: kept as it is
    deviceInfo::setExtRoleData();
    EXPECT_FALSE(deviceInfo::boEnterServer());
    EXPECT_EQ(reports("DATAEYE_ID").back(), R"({"report":"logout"})");
    EXPECT_NE(sent("roleData").back().find(R"("roleName":"[S12]")"), std::string::npos);
    // Leaving cleared the entered state, so this check enters again, although the role was last
    // given "leaveServer".
    deviceInfo::checkExtendData();
    EXPECT_NE(sent("roleData").back().find(R"("_id":"enterServer")"), std::string::npos);
}

TEST_F(Analytics, TheDesktopReportsNothing) {
    start(kAllClients, rt::PlatformKind::Desktop);
    deviceInfo::data_init();
    deviceInfo::data_register("acc");
    deviceInfo::data_paystart(order("o1"));
    deviceInfo::data_payfinish();
    // The same four fields as in the role test, so the silence is due to the platform and not to
    // missing data.
    deviceInfo::roleData()->set("roleId", "5");
    deviceInfo::roleData()->set("roleName", "a");
    deviceInfo::roleData()->set("roleLevel", "1");
    deviceInfo::roleData()->set("zoneId", "1");
    deviceInfo::checkExtendData();
    EXPECT_TRUE(callsOf("dataStatitics").empty());
    EXPECT_EQ(deviceInfo::lastOrderID(), "");
}

}  // namespace

// The VIP service page on the shell's headless stage with the web view substitute: the signed
// address from the desktop settings (the digest worked out beforehand from the same values),
// role ids, values that would change the query, the viewport, a device without a channel user,
// page errors with their bounded reloads, and closing by another window's showing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "anes/sdk/GameProxy.h"
#include "anes/sdk/native/ChannelExtension.h"
#include "rt/ExtensionHost.h"
#include "rt/Json.h"
#include "support/LoginScreen.h"
#include "Kelb_Main.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/StageWebView.h"
#include "sdk/ljSdk.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudLayout.h"
#include "ui/QQvip/qqVipDialog.h"
#include "ui/vip/vipDialog.h"

namespace {

using ui::QQvip::qqVipDialog;
// The id under which the extension host keeps the channel's calls. Clearing and reading the
// recorded calls must use the same id, or the role report is looked for in the wrong list.
constexpr const char* kChannel = "com.ane.sdk";

// The user's openId and openKey stand beside the app's own fields, so the desktop page can be
// signed without a channel login. With the android profile these two are not used, and a missing
// channel user leaves the address empty.
constexpr const char* kSettings = R"({"qqvip":{"host":"https://vip.example","appId":"1101234567",
    "appKey":"AbCdEf0123456789","openId":"0123456789ABCDEF0123456789ABCDEF",
    "openKey":"FEDCBA9876543210FEDCBA9876543210"}})";

// Settings, profile and the Kelb_Main values are global, so each test starts from the desktop
// settings, user "123_45" and zone "7", and a test needing others changes them before it opens the
// window.
class QQVip : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_vip"});
        testsupport::installKitLayout(dir, "qqVip");
        testsupport::installKitLayout(dir, "vip");
        startGame();
        use(kSettings);
        Kelb_Main::dwUserOnlyId2 = "123_45";
        Kelb_Main::nSvrZoneid = "7";
        // Emptied last, so the load counts in the tests start from zero.
        rt::StageWebView::clearLoads();
    }
    void TearDown() override {
        // instance() is asked instead of getme(), so a window that is already gone is not created
        // again just to be closed.
        if (auto d = qqVipDialog::instance()) d->Close();
        if (auto d = ui::vip::vipDialog::instance()) d->Close();
        rt::Settings::setCurrent(rt::Settings());
        rt::PlatformProfile::reset();
        starling::utils::SystemUtil::reset();
        Shell::TearDown();
    }
    // Makes the settings current, with the profile written into them when one is given. The order
    // matters: the platform profile is built from the current settings, so these are set first,
    // and SystemUtil and ljSdk are reset last so that neither keeps state from the previous
    // platform.
    static void use(const char* settings, const char* profile = nullptr) {
        auto json = rt::Settings::loadFromText(settings).json();
        if (profile) json["profile"] = profile;
        rt::Settings::setCurrent(rt::Settings(json));
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
        starling::utils::SystemUtil::reset();
        sdk::ljSdk::reset();
    }
    // Showing the window signs and loads the page within the call, so the tests read qqURL and the
    // loads without running a frame.
    static std::shared_ptr<qqVipDialog> open() {
        auto d = qqVipDialog::getme();
        d->setVisible(true);
        return d;
    }
};

TEST_F(QQVip, TheSignedAddressOfTheDesktopSettings) {
    auto d = open();
    const std::string q =
        "appid=1101234567&openid=0123456789ABCDEF0123456789ABCDEF&openkey=FEDCBA9876543210FEDCBA9876543210"
        "&partition=7&roleid=4500000123&";
    // q already ends with "&", so the signature follows it directly.
    const std::string url = "https://vip.example/m/game/embed?" + q + "signature=4baf4313120fc190e1a7d3c270291bb7";
    EXPECT_EQ(d->qqURL, url);
    EXPECT_EQ(rt::StageWebView::loads(), (std::vector<std::string>{url}));
    ASSERT_TRUE(d->webView);
    EXPECT_EQ(d->webView->location(), url);
    EXPECT_FALSE(d->webView->useNative());
    EXPECT_TRUE(d->webView->stageAttached());
    EXPECT_EQ(d->roleid, "4500000123");
    EXPECT_EQ(d->paramKey, (std::vector<std::string>{"appid", "openid", "openkey", "partition", "roleid"}));
    EXPECT_EQ(url.find("AbCdEf0123456789"), std::string::npos) << "the key stays out of the address";
    // The stage is 1366 x 768: the scale is 1.
    ASSERT_TRUE(d->webView->viewPort());
    const auto vp = *d->webView->viewPort();
    EXPECT_DOUBLE_EQ(vp.x, d->x() + 17);
    EXPECT_DOUBLE_EQ(vp.y, d->y() + 52);
    EXPECT_DOUBLE_EQ(vp.width, 1075);
    // The height follows the width in the proportion 751 to 1336, about 604.3 for 1075.
    EXPECT_DOUBLE_EQ(vp.height, 1075.0 * 751 / 1336);

    // A second opening keeps the view there is.
    const auto view = d->webView;
    d->openSwv();
    EXPECT_EQ(d->webView, view);
    EXPECT_EQ(rt::StageWebView::loads().size(), 1u);
}

TEST_F(QQVip, RoleIdsAndQueryValues) {
    struct Case {
        const char* unique;
        const char* roleid;
    };
    // The part after the underscore comes first, then the part before it padded with zeros to
    // eight digits: "123_45" gives "45" and "00000123". A longer number is not cut, and without an
    // underscore there is only the padded number.
    for (const Case c : {Case{"123_45", "4500000123"}, Case{"123456789_7", "7123456789"}, Case{"77", "00000077"}}) {
        EXPECT_EQ(qqVipDialog::roleIdOf(c.unique), c.roleid) << c.unique;
    }
    EXPECT_EQ(qqVipDialog::query({{"a", "1"}, {"b", "x"}}), "a=1&b=x&");

    // A value that would change the query loads no page.
    Kelb_Main::nSvrZoneid = "7&roleid=1";
    auto d = open();
    EXPECT_TRUE(d->qqURL.empty());
    EXPECT_TRUE(rt::StageWebView::loads().empty());
}

TEST_F(QQVip, NoChannelUserOnADeviceLoadsNothing) {
    use(kSettings, "android");
    auto d = open();
    // The view exists even so; only the address and the load are missing.
    ASSERT_TRUE(d->webView);
    EXPECT_TRUE(d->qqURL.empty());
    EXPECT_TRUE(rt::StageWebView::loads().empty());
}

// On a phone the page is signed with the channel's meta-data "QQ_ID" and "QQ_KEY" and its
// logged-in user (its id and token); an app-scheme error hands the link to the channel's role
// report, with the opening's state.
TEST_F(QQVip, OnAPhoneTheChannelsMetaDataAndUserSignThePage) {
    testsupport::writeLoginLayouts(dir);
    // The desktop app id and key differ from the channel's, so the expected address can only come
    // from the channel's values.
    use(R"({"qqvip":{"host":"https://vip.example","appId":"desktop-id","appKey":"desktop-key"},
            "channel":{"plist":{"CHANNEL_LABEL":"and_test","QQ_ID":"1109876543","QQ_KEY":"ZyXw9876"},
                       "login":{"userId":"u42","token":"tok42"}}})",
        "android");
    auto& host = rt::ExtensionHost::instance();
    host.registerSubstitute(std::make_shared<anes::sdk::native::ChannelExtension>());
    host.clearCalls(kChannel);
    anes::sdk::GameProxy::reset();
    // Drains the extension's background work and runs a frame until the condition holds, at most
    // 200 times, and returns whether it does. Init and login finish this way, not within their
    // calls.
    auto settled = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            host.drainBackground();
            stage.frame();
        }
        return done();
    };
    sdk::ljSdk::init();
    ASSERT_TRUE(settled([] { return sdk::ljSdk::isInited; }));
    // Login starts only once init has been reported.
    sdk::ljSdk::login();
    ASSERT_TRUE(settled([] { return sdk::ljSdk::isSDKLogined; }));

    auto d = open();
    // MD5 of "appid=1109876543&openid=u42&openkey=tok42&partition=7&roleid=4500000123&appkey=ZyXw9876".
    const std::string url = "https://vip.example/m/game/embed?appid=1109876543&openid=u42&openkey=tok42&partition=7"
                            "&roleid=4500000123&signature=85ad0e84e6060fb63c3745132b9bed27";
    EXPECT_EQ(d->qqURL, url);
    EXPECT_EQ(rt::StageWebView::loads(), (std::vector<std::string>{url}));

    d->webView->inject(rt::StageWebView::ERROR_EVENT, "weixin://pay?x=1");
    const auto reports = host.callsOf(kChannel, "set_role_data");
    ASSERT_FALSE(reports.empty());
    // The latest report is read, since login may have sent role data through the same function.
    const rt::Value report = rt::JSON::parse(reports.back().args.at(0).toString());
    EXPECT_EQ(report.get("_id").toString(), "urlScheme");
    EXPECT_EQ(report.get("url").toString(), "weixin://pay?x=1");
    EXPECT_EQ(report.get("state").toString(), "onError_4500000123");
    EXPECT_EQ(rt::StageWebView::loads().size(), 2u) << "reloaded after the error";
}

TEST_F(QQVip, ErrorsReloadThreeTimesAWindow) {
    auto d = open();
    const std::string url = d->qqURL;
    // Four errors against one first load and three reloads: the fourth adds nothing, so four loads
    // remain.
    for (int i = 0; i < 4; ++i) d->webView->inject(rt::StageWebView::ERROR_EVENT, "weixin://pay?x=" + std::to_string(i));
    EXPECT_EQ(rt::StageWebView::loads(), (std::vector<std::string>(4, url)));
    // Neither a finished page nor a move to another address on the host starts a load.
    d->webView->inject(rt::StageWebView::COMPLETE);
    d->webView->inject(rt::StageWebView::LOCATION_CHANGING, "https://vip.example/other");
    EXPECT_EQ(rt::StageWebView::loads().size(), 4u);
}

TEST_F(QQVip, AnotherWindowShowingClosesThePage) {
    auto d = open();
    // This reference keeps the view alive after its window is gone, so its disposal can be
    // checked.
    const auto view = d->webView;
    ui::vip::vipDialog::getme()->setVisible(true);
    EXPECT_FALSE(qqVipDialog::instance());
    EXPECT_TRUE(view->disposed());
    EXPECT_FALSE(view->viewPort());
    // A new window signs and loads the page again.
    open();
    // One load from each window: the closed one's address is not reused without loading.
    EXPECT_EQ(rt::StageWebView::loads().size(), 2u);
}

}  // namespace

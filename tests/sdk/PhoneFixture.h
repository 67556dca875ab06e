// A phone (the ios profile unless a test picks another) with the channel, voice and push
// services on their substitutes, the test HTTP server playing the login and push hosts, folder
// roots and the temporary folder in a test folder, a frame driver and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "anes/sdk/GameProxy.h"
#include "anes/sdk/native/ChannelExtension.h"
#include "anes/yaya/native/YayaExtension.h"
#include "anes/yaya/YaYaVoiceSDK.h"
#include "devserver/HttpServer.h"
#include "devserver/SdkEndpoints.h"
#include "rt/Application.h"
#include "rt/ExtensionHost.h"
#include "rt/FrameDriver.h"
#include "rt/Json.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "sdk/ljSdk.h"
#include "sdk/yaya/yayasdk.h"
#include "starling/utils/SystemUtil.h"
#include "support/LoginScreen.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/UncaughtCapture.h"
#include "support/Wait.h"

namespace phonetest {

inline constexpr const char* kChannel = "com.ane.sdk";
inline constexpr const char* kVoice = "com.tarnvomir.yaya.ane";

class PhoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.installRoots();
        testsupport::writeLoginLayouts(dir);
        ::setenv("TMPDIR", dir.path().c_str(), 1);
        http.start();
        use("{}");
    }
    void TearDown() override {
        rt::Application::nativeApplication()->removeEventListeners();
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }

    // Installs the settings (merged over the hosts of the test server) and the profile, and
    // starts the services afresh, as a new run would.
    void use(std::string_view settings, rt::PlatformKind kind = rt::PlatformKind::IOS) {
        auto json = rt::Settings::loadFromText(settings).json();
        json["sdk"]["loginHost"] = http.url("");
        json["sdk"]["pushHost"] = http.url("");
        if (!json["sdk"].contains("yayaAppId")) json["sdk"]["yayaAppId"] = "1234567";
        json["profile"] = rt::PlatformProfile::kindName(kind);
        rt::Settings::setCurrent(rt::Settings(json));
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
        // Fresh native sides, as a new process has them.
        auto& host = rt::ExtensionHost::instance();
        host.registerSubstitute(std::make_shared<anes::sdk::native::ChannelExtension>());
        host.registerSubstitute(std::make_shared<anes::yaya::native::YayaExtension>());
        for (const char* id : {kChannel, kVoice, "com.vomira.deviceInfo"}) {
            host.clearCalls(id);
            host.clearScripts(id);
        }
        log.clear();
        starling::utils::SystemUtil::reset();
        anes::deviceInfo::deviceInfo::reset();
        anes::sdk::GameProxy::reset();
        anes::yaya::YaYaVoiceSDK::reset();
        sdk::ljSdk::reset();
        sdk::yaya::yayasdk::inited = false;
        sdk::yaya::yayasdk::logined = false;
        Kelb_Main::m_pushNotifi = nullptr;
    }

    // Lets the substitutes' background thread answer and the loop deliver, a few rounds.
    void settle(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            rt::ExtensionHost::instance().drainBackground();
            driver.turn();
        }
    }
    // Turns until the condition holds (real time passes for the HTTP server).
    bool waitUntil(const std::function<bool()>& done) { return testsupport::waitFor(driver, done); }

    static std::vector<rt::ExtensionCallRecord> callsOf(const char* id, std::string_view function) {
        return rt::ExtensionHost::instance().callsOf(id, function);
    }
    // The role reports the channel received, parsed.
    static std::vector<rt::Value> roleReports() {
        std::vector<rt::Value> out;
        for (const auto& c : callsOf(kChannel, "set_role_data")) out.push_back(rt::JSON::parse(c.args.at(0).toString()));
        return out;
    }
    bool traced(std::string_view line) const {
        for (const auto& t : log.traces())
            if (t == line) return true;
        return false;
    }

    testsupport::TempDir dir;
    devserver::HttpServer http;
    devserver::SdkEndpoints endpoints{http};
    rt::FrameDriver driver;
    testsupport::LogCapture log;
    testsupport::UncaughtCapture uncaught;
};

}  // namespace phonetest

// A phone (the ios profile by default) with the device-information substitute, folder roots in a
// temporary folder, a frame driver, captured log lines and the DeviceEvents that reach the
// application object.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "anes/deviceInfo/DeviceEvent.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "anes/deviceInfo/native/DeviceInfoExtension.h"
#include "rt/Application.h"
#include "rt/ExtensionContext.h"
#include "rt/ExtensionHost.h"
#include "rt/FrameDriver.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/UncaughtCapture.h"

namespace devicetest {

using anes::deviceInfo::DeviceEvent;
using anes::deviceInfo::deviceInfo;
using anes::deviceInfo::native::DeviceInfoExtension;

inline constexpr const char* kId = "com.vomira.deviceInfo";

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.installRoots();
        use("{}");
    }
    void TearDown() override {
        rt::Application::nativeApplication()->removeEventListeners();
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }

    // Installs settings and a profile, and starts the class afresh, as a new run would.
    void use(std::string_view settings, rt::PlatformKind kind = rt::PlatformKind::IOS) {
        rt::Settings::setCurrent(rt::Settings::loadFromText(settings));
        rt::PlatformProfile::setCurrent(withKind(kind));
        deviceInfo::reset();
    }
    static rt::PlatformProfile withKind(rt::PlatformKind kind) {
        const char* name = rt::PlatformProfile::kindName(kind);
        auto json = rt::Settings::current().json();
        json["profile"] = name;
        return rt::PlatformProfile::fromSettings(rt::Settings(json));
    }

    // Records the DeviceEvents of a type that reach the application object.
    void listen(std::string_view type) {
        rt::Application::nativeApplication()->addEventListener(
            type, rt::fn([this](DeviceEvent& e) { events.push_back(std::static_pointer_cast<DeviceEvent>(e.clone())); }));
    }
    // Lets the store's thread answer and the loop deliver, a few rounds.
    void settle(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            rt::ExtensionHost::instance().drainBackground();
            driver.turn();
        }
    }
    bool traced(std::string_view line) const {
        const auto& t = log.traces();
        return std::find(t.begin(), t.end(), line) != t.end();
    }
    std::vector<rt::ExtensionCallRecord> callsOf(std::string_view function) const {
        return rt::ExtensionHost::instance().callsOf(kId, function);
    }
    static std::shared_ptr<DeviceInfoExtension> extension() { return DeviceInfoExtension::install(); }

    testsupport::TempDir dir;
    rt::FrameDriver driver;
    testsupport::LogCapture log;
    testsupport::UncaughtCapture uncaught;
    std::vector<std::shared_ptr<DeviceEvent>> events;
};

}  // namespace devicetest

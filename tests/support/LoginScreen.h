// The login screen for tests that reach it: its layouts ("server" and "notice" of the sample
// world) written by the resource kit into the application folder of a temporary folder with
// installed roots, and the connect of the test login panel for session tests that log in with
// the account and password already in the session.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "Kelb_Main.h"
#include "assetkit/AssetKit.h"
#include "support/HudLayout.h"
#include "support/TempDir.h"
#include "ui/login/NewselectserverDialog.h"

namespace testsupport {

inline void writeLoginLayouts(const TempDir& dir) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    ASSERT_TRUE(src);
    for (const char* name : {"server", "notice"}) {
        std::ostringstream o, e;
        ASSERT_EQ(assetkit::AssetKit::run({"layout", std::string(src) + "/assets/ui/" + name + ".json",
                                           dir.file("kit/layouts")},
                                          o, e),
                  0)
            << e.str();
    }
    // The kit writes outside the application folder; what it wrote is copied in.
    std::filesystem::create_directories(dir.file("app/assets/ui"));
    std::filesystem::copy(dir.file("kit/layouts"), dir.file("app/assets/ui"),
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    // The shell builds the main screen when the login screen shows.
    installHudLayout(dir);
    // The experience ball builds from its own layout.
    installKitLayout(dir, "expadd");
}

// Chooses a test server of that address and zones in the login screen, as the test panel's
// drop-down list does: the session's server (Kelb_Main::szIp, nPort, nSvrZoneid, nTrueZoneid)
// and the screen's current server agree, also when the screen is built again.
inline void chooseTestServer(const std::string& ip, const std::string& port, const std::string& zone,
                             const std::string& trueZone) {
    rt::Value entry = rt::Value::newObject();
    entry.set("name", "test");
    entry.set("ip", ip);
    entry.set("port", port);
    entry.set("zoneid", zone);
    entry.set("trueid", trueZone);
    entry.set("tradeid", "4");
    ui::login::NewselectserverDialog::getme()->selectServer(entry);
}

// What the test login panel's login does with the account and password typed: a password
// login at Kelb_Main::szIp and nPort.
inline void connectAsTestPanel() {
    Kelb_Main::isISP = false;
    ui::login::NewselectserverDialog::getme()->connectTestServer();
}

}  // namespace testsupport

// The full-package gift and the activity records end to end: the client enters the sample town on
// the test servers, whose daily service pushes the scripts that show the gift window and write a
// record, and the main screen's reply 51 that hides the window; the claim reaches the server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "anes/deviceInfo/native/DeviceInfoExtension.h"
#include "ascript/parser/Script.h"
#include "component/K3Button.h"
#include "devserver/DailyService.h"
#include "devserver/ScriptService.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "rt/NavigateToURL.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "support/HudLayout.h"
#include "support/map/TownSessionFixture.h"
#include "support/starling/Tap.h"
#include "ui/active/downloadfullpackage.h"
#include "ui/active/yunData.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace {

using namespace std::chrono_literals;
using ui::active::downloadfullpackage;

class DownloadGiftEndToEnd : public maptest::TownSessionFixture {
protected:
    void SetUp() override {
        script = devserver::parseDaily("download http://127.0.0.1:8080/full\n");
        startSession({sampleTown()}, devserver::WorldOptions{});
        Game::create();
        scripts = std::make_unique<devserver::ScriptService>(game);
        daily = std::make_unique<devserver::DailyService>(*scripts, script);
        testsupport::installKitLayout(dir, "downloadTip");
        // The window on the UI layers of the stage, where a player taps it.
        installUiLayers({"ui_base", "ui_active"});
    }
    void TearDown() override {
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
        anes::deviceInfo::deviceInfo::reset();
        if (auto d = downloadfullpackage::instance()) d->Close();
        daily.reset();
        scripts.reset();
        TownSessionFixture::TearDown();
    }
    size_t callsOf(const std::string& function) const {
        size_t n = 0;
        for (const auto& c : scripts->calls()) n += c.function == function ? 1 : 0;
        return n;
    }

    devserver::DailyScript script;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::DailyService> daily;
};

TEST_F(DownloadGiftEndToEnd, TheServersScriptsShowTheWindowAndWriteARecord) {
    logIn();
    ASSERT_TRUE(frames([&] { return inGame(); }));
    // The headless shell has no native stage: the interpreter and the game's script names as the
    // client's start sets them up.
    if (!ascript::parser::Script::__globaldy) {
        ascript::parser::Script::init(rt::Value::newObject());
        downloadfullpackage::registerScriptNames();
        ui::active::yunData::registerScriptNames();
    }

    // The desktop reads no property list: the download page.
    rt::clearNavigationRecords();
    ui::lua::LuaScript::sendLuaPack("dailyservice_downloadgift");
    ASSERT_TRUE(frames([&] {
        const auto w = downloadfullpackage::instance();
        return w && w->visible() && w->getButton(downloadfullpackage::kActionBtn);
    }));
    const auto d = downloadfullpackage::instance();
    EXPECT_EQ(downloadfullpackage::uarl, "http://127.0.0.1:8080/full");
    EXPECT_EQ(d->itembox1->m_nItemId, 3);
    EXPECT_EQ(d->itembox2->m_nItemId, 40);
    EXPECT_EQ(d->getButton(downloadfullpackage::kActionBtn)->text(), "立即下载");
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(downloadfullpackage::kActionBtn)));
    ASSERT_EQ(rt::navigationRecords().size(), 1u);
    EXPECT_EQ(rt::navigationRecords()[0].url, "http://127.0.0.1:8080/full");
    EXPECT_EQ(rt::navigationRecords()[0].window, "_blank");

    // A phone with the full package: the server's next script makes it a claim.
    auto json = rt::Settings::current().json();
    json["profile"] = rt::PlatformProfile::kindName(rt::PlatformKind::Android);
    json["deviceInfo"]["plist"]["ISFULLPACKAGE"] = "1";
    rt::Settings::setCurrent(rt::Settings(json));
    rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
    anes::deviceInfo::deviceInfo::reset();
    anes::deviceInfo::native::DeviceInfoExtension::install();
    ui::lua::LuaScript::sendLuaPack("dailyservice_downloadgift");
    ASSERT_TRUE(frames([&] { return d->getButton(downloadfullpackage::kActionBtn)->text() == "点击领取"; }));
    ASSERT_TRUE(testsupport::tap(*stage, *d->getButton(downloadfullpackage::kActionBtn)));
    ASSERT_TRUE(frames([&] { return callsOf("download_gift") == 1; }));
    for (const auto& c : scripts->calls()) {
        if (c.function == "download_gift") {
            EXPECT_EQ(c.text, "download_gift()");
        }
    }
    EXPECT_EQ(rt::navigationRecords().size(), 1u);

    ui::lua::LuaScript::sendLuaPack("dailyservice_hidegift");
    ASSERT_TRUE(frames([&] { return !d->visible(); }));

    // The record the server's script wrote, read back where it lies.
    ui::lua::LuaScript::sendLuaPack("dailyservice_record");
    ASSERT_TRUE(frames([&] { return ui::active::yunData::getChatLog(devserver::kRecordId) == devserver::kRecordText; }));
    EXPECT_NE(ui::active::yunData::mfile.find(std::string("/yunActive/yac_") + devserver::kRecordId + ".dat"),
              std::string::npos);
}

}  // namespace

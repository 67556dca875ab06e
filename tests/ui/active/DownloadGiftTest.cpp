// The full-package gift window built from the kit's layout "downloadTip" beside the main
// screen's panel 5: the action button by the property-list value "ISFULLPACKAGE" (claim or
// download), the download page opened only for an http or https address with a host, the
// information panel folded out and in, a second showlog, the main screen's reply 51, and server
// scripts reaching the window by name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "anes/deviceInfo/native/DeviceInfoExtension.h"
#include "ascript/parser/Script.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "rt/ExtensionHost.h"
#include "rt/NavigateToURL.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/active/downloadfullpackage.h"
#include "ui/control.h"
#include "ui/item/itembox.h"

namespace {

using ui::active::downloadfullpackage;
constexpr auto kDevice = anes::deviceInfo::native::DeviceInfoExtension::kExtensionID;
// Two item tags joined by "-": the part before it fills itembox1 (item 3), the part after it
// itembox2 (item 40). The attributes use single quotes, so the text can also stand inside a
// double-quoted script string without escaping.
const std::string kGift = "<i id='3' co='2'/>-<i id='40' co='1'/>";

// The window on a headless stage with the main screen shown beside it. The tests set the phone's
// state with package(), open the window with show(), press its buttons with tap(), then compare
// the sent script calls and the opened pages as whole lists.
class DownloadGift : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_active", "itemicons", "ui_control"}, {"adobeblack"});
        testsupport::installKitLayout(dir, "downloadTip");
        testsupport::installHudLayout(dir);
        startGame();
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        hud = ui::control::getme();
        hud->setVisible(true);
        stage.root()->addChild(hud);
        // The window is placed by panel 5's position and width, so frames run until that panel
        // exists.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(hud->getPanel(5)); }, [&] { stage.frame(); });
        // Start-up may leave calls and records behind. The tests compare complete lists and sizes,
        // so these start empty.
        testsupport::forgetScriptCalls();
        rt::clearNavigationRecords();
        rt::ExtensionHost::instance().clearScripts(kDevice);
    }
    void TearDown() override {
        // Scripted answers belong to the shared extension host, not to the fixture: a throwing
        // getManifestMeta left here would reach the next test.
        rt::ExtensionHost::instance().clearScripts(kDevice);
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
        anes::deviceInfo::deviceInfo::reset();
        if (auto d = downloadfullpackage::instance()) d->Close();
        Shell::TearDown();
    }
    // A phone whose property list holds "ISFULLPACKAGE" with value (none: the key is missing);
    // the desktop reads no property list.
    static void package(std::optional<std::string> value) {
        // Starts from empty settings rather than the current ones, so a value set by an earlier
        // call cannot linger and a missing key is really missing.
        auto json = rt::Settings::loadFromText("{}").json();
        json["profile"] = rt::PlatformProfile::kindName(rt::PlatformKind::Android);
        if (value) json["deviceInfo"]["plist"]["ISFULLPACKAGE"] = *value;
        rt::Settings::setCurrent(rt::Settings(json));
        // The profile is read from the current settings, so these must be replaced first.
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
        anes::deviceInfo::deviceInfo::reset();
        anes::deviceInfo::native::DeviceInfoExtension::install();
    }
    // Shown, once its layout is in.
    std::shared_ptr<downloadfullpackage> show(const std::string& url) {
        // showlog is called before the layout is in; frames then run until the action button
        // exists, because tap() uses the button without a null check.
        auto d = downloadfullpackage::getme();
        d->showlog(url, kGift);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->getButton(downloadfullpackage::kActionBtn)); }, [&] { stage.frame(); });
        EXPECT_TRUE(d->getButton(downloadfullpackage::kActionBtn));
        return d;
    }
    static void tap(downloadfullpackage& d, int id) {
        // The event goes straight to the button, with no touch or hit test, so a button on a
        // hidden panel can be pressed too. The button must exist.
        d.getButton(id)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    }
    static std::vector<std::string> opened() {
        std::vector<std::string> out;
        // Address and target window are joined by a space, so one list comparison checks both,
        // along with order and number.
        for (const auto& r : rt::navigationRecords()) out.push_back(r.url + " " + r.window);
        return out;
    }

    std::shared_ptr<ui::control> hud;
};

TEST_F(DownloadGift, TheButtonFollowsThePackage) {
    // The kit's main screen has no panel 1: it counts as 0.
    const auto p5 = hud->getPanel(5);
    ASSERT_TRUE(p5);
    ASSERT_FALSE(hud->getPanel(1));
    package("1");
    auto d = show("http://127.0.0.1/full");
    EXPECT_TRUE(d->visible());
    // Ten units right of panel 5, with the fraction cut off: a sum of 160.5 would give 160.
    EXPECT_EQ(d->x(), std::trunc(hud->x() + p5->x() + p5->width() + 10));
    EXPECT_EQ(d->y(), std::trunc(hud->y() + p5->y()));
    EXPECT_EQ(d->itembox1->parent(), d->getPanel(downloadfullpackage::kItemsPanel).get());
    EXPECT_EQ(d->itembox1->x(), 115);
    EXPECT_EQ(d->itembox2->x(), 264);
    EXPECT_EQ(d->itembox1->m_nItemId, 3);
    EXPECT_EQ(d->itembox2->m_nItemId, 40);
    EXPECT_EQ(d->getButton(downloadfullpackage::kActionBtn)->text(), "点击领取");
    tap(*d, downloadfullpackage::kActionBtn);
    // With the value "1" a tap sends the claim to the server and opens no page.
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>{"download_gift()"});
    EXPECT_TRUE(opened().empty());
    tap(*d, downloadfullpackage::kActionBtn);
    EXPECT_EQ(testsupport::sentScriptCalls().size(), 2u) << "no change after a claim";

    // "0", empty, missing, a failed read: the download page.
    testsupport::forgetScriptCalls();
    // "11" is in the list because only the exact value "1" means a claim. The same window is
    // reused, so each showlog has to choose the button anew.
    for (const auto& value : std::vector<std::optional<std::string>>{"0", "", std::nullopt, "11"}) {
        package(value);
        d->showlog("https://example.test/full", kGift);
        EXPECT_EQ(d->getButton(downloadfullpackage::kActionBtn)->text(), "立即下载") << value.value_or("(missing)");
        EXPECT_EQ(d->statBut, 0);
    }
    package("1");
    // The property is "1" here, which alone would give the claim (statBut 1); only the throwing
    // read can bring statBut to 0.
    rt::ExtensionHost::instance().script(kDevice, "getManifestMeta", rt::ScriptStep::throwing("no list"));
    d->showlog("https://example.test/full", kGift);
    EXPECT_EQ(d->statBut, 0);
    tap(*d, downloadfullpackage::kActionBtn);
    EXPECT_EQ(opened(), std::vector<std::string>{"https://example.test/full _blank"});
    EXPECT_TRUE(testsupport::sentScriptCalls().empty());
}

TEST_F(DownloadGift, OnlyWebAddressesOpen) {
    auto d = show("http://127.0.0.1/full");
    // Two addresses with other schemes, two without a host, an empty one and one with a space in
    // the host. uarl takes each of them as given; the refusal comes at the tap, not in showlog.
    for (const std::string url : {"file:///etc/passwd", "javascript:x", "http:///", "http://", "", "http://a b"}) {
        d->showlog(url, kGift);
        EXPECT_EQ(downloadfullpackage::uarl, url);
        tap(*d, downloadfullpackage::kActionBtn);
    }
    EXPECT_TRUE(opened().empty());
    // Port and query must arrive unchanged, and the earlier refusals must not block the button.
    d->showlog("http://127.0.0.1:8080/full?x=1", kGift);
    tap(*d, downloadfullpackage::kActionBtn);
    EXPECT_EQ(opened(), std::vector<std::string>{"http://127.0.0.1:8080/full?x=1 _blank"});
}

TEST_F(DownloadGift, InformationPanelGiftsAndAgain) {
    auto d = show("http://127.0.0.1/full");
    const auto info = d->getPanel(downloadfullpackage::kInfoPanel);
    EXPECT_FALSE(info->visible());
    EXPECT_EQ(info->x(), 15);
    EXPECT_EQ(info->y(), 143);
    // This button toggles the panel: the first tap shows it, the second hides it.
    tap(*d, downloadfullpackage::kShowBtn);
    EXPECT_TRUE(info->visible());
    tap(*d, downloadfullpackage::kShowBtn);
    EXPECT_FALSE(info->visible());
    tap(*d, downloadfullpackage::kCloseInfoBtn);
    EXPECT_FALSE(info->visible()) << "button 5 hides it whatever its state";
    // Opened once more, so that button 5 is also tried on a visible panel, after the hidden one
    // above.
    tap(*d, downloadfullpackage::kShowBtn);
    tap(*d, downloadfullpackage::kCloseInfoBtn);
    EXPECT_FALSE(info->visible());

    // A gift without "-": item 0 with count 0 in the second cell.
    d->showlog("http://127.0.0.1/other", "<i id='3' co='2'/>");
    EXPECT_EQ(d->itembox1->m_nItemId, 3);
    EXPECT_EQ(d->itembox2->m_nItemId, 0);
    EXPECT_EQ(downloadfullpackage::uarl, "http://127.0.0.1/other");
    // Placed again where the main screen now is.
    hud->setX(hud->x() + 40);
    // Read after the main screen has moved but before showlog: the difference of 40 shows that the
    // window is placed anew by showlog and does not follow the main screen by itself.
    const double before = d->x();
    d->showlog("http://127.0.0.1/again", kGift);
    EXPECT_EQ(d->x(), before + 40);
}

TEST_F(DownloadGift, ScriptsReachTheWindowByName) {
    ascript::parser::Script::init(rt::Value::newObject());
    downloadfullpackage::registerScriptNames();
    package("1");
    ascript::parser::Script::execute("downloadfullpackage.getme().showlog(\"http://127.0.0.1/full\", \"" + kGift + "\");");
    const auto d = downloadfullpackage::instance();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->visible());
    // The window is already visible, but its button arrives only with the layout, some frames
    // later.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->getButton(downloadfullpackage::kActionBtn)); }, [&] { stage.frame(); });
    EXPECT_EQ(d->getButton(downloadfullpackage::kActionBtn)->text(), "点击领取") << "the caption chosen before the layout was in";
    EXPECT_EQ(d->statBut, 1);
    EXPECT_EQ(downloadfullpackage::uarl, "http://127.0.0.1/full");
    const auto api = ascript::parser::Script::getDef("downloadfullpackage");
    // Scripts must not find setbutton on the registered name, nor __onClick on the object that
    // getme returns.
    EXPECT_TRUE(api.get("setbutton").isUndefined());
    EXPECT_TRUE(api.get("getme").asFunction().call(std::span<const rt::Value>()).get("__onClick").isUndefined()) << "only showlog";
}

}  // namespace

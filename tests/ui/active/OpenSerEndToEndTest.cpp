// The open-server window end to end: the own character in the sample town against the test
// server, whose open-server service answers the window's list and red dots from the sample
// source; the page calls are recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/LayoutWriter.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "devserver/OpenSerService.h"
#include "devserver/ScriptService.h"
#include "starling/utils/SystemUtil.h"
#include "support/creatures/OwnCharacterSession.h"
#include "ui/active/OpenSerFixture.h"
#include "ui/active/YunOpenSerCell.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::active::yunOpenserDialog;

class OpenSerEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void enter() {
        enterWorld({}, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            service = std::make_unique<devserver::OpenSerService>(
                *scripts, devserver::parseOpenSer(maptest::kitSource("assets/openserver/openSer.txt")));
        });
        const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        for (const char* a : {"ui_base", "ui_yunOpenSer"}) app(textures + a + ".vmpk", maptest::atlasPackage(a));
        const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/yunOpenSerdialog.json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        app("assets/ui/yunOpenSerdialog.Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        opensertest::installTexts({"openser.json", "ui.json", "scriptbridge.json"});
    }
    void TearDown() override {
        if (auto d = yunOpenserDialog::instance()) d->Close();
        OwnCharacterSession::TearDown();
    }
    bool recorded(const std::string& call) {
        return run([&] {
            const auto all = records("script");
            return std::find(all.begin(), all.end(), "script " + call) != all.end();
        });
    }
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::OpenSerService> service;
};

TEST_F(OpenSerEndToEnd, TheWindowListsTheServersActivitiesSwitchesTabsShowsDotsAndCloses) {
    enter();
    ui::lua::LuaScript::script("opendialog`ui_yunopenser");
    auto d = yunOpenserDialog::instance();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui::control::showBGPanel);
    ASSERT_TRUE(recorded("huodong_KaiQu(yunOpenserDialog`1)"));
    // The sample list: 3 2 12 10 7 9 1 99; the first tab's contest page is asked for.
    ASSERT_TRUE(run([&] { return d->cellCount() == 7; }));
    EXPECT_EQ(d->curCell(), d->cellOf("3"));
    EXPECT_EQ(d->cellOf("1")->y(), 6 * 78);
    ASSERT_TRUE(recorded("jingjihuodong_sys(yunOpenserDialog`5,1,0)"));
    EXPECT_TRUE(d->getPanel(yunOpenserDialog::kDesPanel)->visible());

    // The dots: 3=1 lights boss kills, 15=1 finance; 4=0 darkens the level contest.
    ui::lua::LuaScript::sendLuaPack("shifouyoujianglingqu", "yunOpenserDialog`21,1", 1, false, false);
    ASSERT_TRUE(run([&] { return d->cellOf("2")->redTipShown(); }));
    EXPECT_TRUE(d->cellOf("12")->redTipShown());
    EXPECT_FALSE(d->cellOf("3")->redTipShown());

    // The second tab's page: its answer asks for the dots again.
    d->cellOf("2")->showRedTip(false);
    const size_t before = records("script").size();
    d->cellOf("2")->m_cBtn->onClick();
    ASSERT_TRUE(recorded("bossjisha_sys(yunOpenserDialog`3,0)"));
    ASSERT_TRUE(run([&] { return d->cellOf("2")->redTipShown(); }));
    EXPECT_GT(records("script").size(), before + 1);

    // Closing asks for the main screen's dots.
    d->getCloseBtn()->onClick();
    ASSERT_TRUE(recorded("shifouyoujianglingqu(control`21,1)"));
    EXPECT_FALSE(yunOpenserDialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

}  // namespace

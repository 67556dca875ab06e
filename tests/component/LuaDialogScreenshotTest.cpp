// A server-described dialog from the kit's server layout text, filled by component commands, as
// it is drawn.
#include <gtest/gtest.h>

#include "component/DialogFixture.h"
#include "rt/FileUtil.h"
#include "ui/LuaDialog.h"

namespace {

using ServerDescribed = uitest::Dialogs;

TEST_F(ServerDescribed, ScreenshotOfTheKitsLayoutFilledByCommands) {
    widgetAtlas();
    const std::string layout = rt::readFileText(source("ui", "luadialog", ".json"), 1 << 20);
    const auto d = ui::LuaDialog::getme("luaui", rt::Value(layout));
    d->setPosition(20, 40);
    d->setVisible(true);
    ASSERT_TRUE(loadUntil("ui_widgets"));
    d->OnScriptMsg({"99+1$1$0$服务器的窗口+13$13$9$60*100+5$0$15$领取奖励"
                    "+4$3$12$2*2*10*11&1&0&甲*11&1&0&乙*11&1&0&丙@12&0&2&1*11&1&0&丁"});
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("ui_luadialog"));
}

}  // namespace

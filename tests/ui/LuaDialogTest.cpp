// Server-described dialogs built from the kit's server layout text and driven by component
// commands: the answer number, each action, malformed and misdirected commands, item grids,
// lists of cells and their tap bindings, and the one dialog at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3UIManager.h"
#include "devserver/ScriptService.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "session/SessionFixture.h"
#include "support/LogCapture.h"
#include "ui/LuaDialog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::LuaDialog;
using Strings = std::vector<std::string>;

std::string layoutText() {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    EXPECT_TRUE(src);
    return rt::readFileText(std::string(src ? src : ".") + "/assets/ui/luadialog.json", 1 << 20);
}

class ServerDialog : public sessiontest::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Kelb_Main::ClientMapchangeComplete = true;
        dialog = LuaDialog::getme("luaui", rt::Value(layoutText()));
    }
    // Applies the commands as one answer 99.
    void answer(const std::string& commands) { dialog->OnScriptMsg({"99+" + commands}); }
    Strings callTexts() {
        Strings out;
        for (const auto& m : sent)
            if (devserver::messageId(m) == devserver::kScriptCallId) out.push_back(devserver::readScriptCall(m).text);
        sent.clear();
        return out;
    }
    std::shared_ptr<component::K3Label> label() { return dialog->getLabel(1); }

    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::shared_ptr<LuaDialog> dialog;
};

TEST_F(ServerDialog, OnlyAnswer99AppliesItsCommands) {
    ASSERT_TRUE(label());
    for (const char* other : {"2+1$1$0$Hello", "98+1$1$0$Hello"}) {
        dialog->OnScriptMsg({other});
        EXPECT_EQ(label()->text(), "");
    }
    answer("1$1$0$Hello+1$1$1$30*40+5$0$15$取");
    EXPECT_EQ(label()->text(), "Hello");
    EXPECT_EQ(label()->x(), 30);
    EXPECT_EQ(label()->y(), 40);
    EXPECT_EQ(dialog->getButton(5)->text(), "取");

    struct Case {
        std::string command;
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"1$1$2$1", [&] { return !label()->visible(); }},
        {"1$1$2$0", [&] { return label()->visible(); }},
        {"1$1$3$2*0.5", [&] { return label()->scaleX() == 2 && label()->scaleY() == 0.5; }},
        {"1$1$3$2", [&] { return label()->scaleX() == 2; }},  // one part: nothing
        {"1$1$4$0", [&] { return label()->alpha() == 0; }},
        {"13$13$9$30*120", [&] { return dialog->getProgressbar(13)->maxValue() == 120 && dialog->getProgressbar(13)->value() == 30; }},
        {"14$8$14$abc", [&] { return true; }},  // an edit has no finder: not found, nothing
        {"1$1$13$x", [&] { return label()->text() == "Hello"; }},
        {"1$1$99$x", [&] { return label()->text() == "Hello"; }},
    };
    for (const Case& c : cases) {
        answer(c.command);
        EXPECT_TRUE(c.holds()) << c.command;
    }
    // The command record is kept on the component.
    EXPECT_EQ(label()->getExtendData().get("vo").get("comp_active").toInt(), 99);
}

TEST_F(ServerDialog, MalformedAndMissingCommandsOnlyTrace) {
    testsupport::LogCapture log;
    answer("1$1$0");
    ASSERT_EQ(log.traces().size(), 3u);
    EXPECT_EQ(log.traces()[1], "【LuaDialog】:发生错误1！lua控制ui发生错误，发来的脚本无法编译");
    EXPECT_EQ(log.traces()[2], "【LuaDialog】:发生错误！找不到相应的组件！(-1,-1)");
    log.clear();
    answer("77$1$0$x+1$0$0$x");  // no label 77; 1 is a label, not a button
    EXPECT_EQ(log.traces()[1], "【LuaDialog】:发生错误！找不到相应的组件！(77,1)");
    EXPECT_EQ(log.traces()[2], "【LuaDialog】:发生错误！找不到相应的组件！(1,0)");
    EXPECT_EQ(label()->text(), "");
}

TEST_F(ServerDialog, AnActionOnTheWrongClassRaisesAndChangesNothing) {
    answer("2$2$6$x");  // the animation stops: a fine command first
    const rt::Value before = dialog->getAnimation(2)->getExtendData();
    for (const char* wrong : {"2$2$0$text", "2$2$9$1*2", "2$2$15$x"}) {
        EXPECT_THROW(answer(wrong), rt::TypeError) << wrong;
        EXPECT_TRUE(dialog->getAnimation(2)->getExtendData() == before) << wrong;
    }
    // Through the dispatcher the error reaches the caller's report.
    EXPECT_THROW(ui::lua::LuaScript::script("opendialog`luaui`99+2$2$0$text"), rt::TypeError);
}

TEST_F(ServerDialog, ItemGridsFillOnlyWhenTheCountsAgree) {
    const auto grid = dialog->getPanel(3);
    grid->addChild(std::make_shared<component::K3Panel>());
    answer("3$3$10$2*2*<a/>*<b/>*<c/>");
    EXPECT_EQ(grid->numChildren(), 1);
    answer("3$3$10$2*2*<a/>*<b/>*<c/>*<d/>");
    ASSERT_EQ(grid->numChildren(), 4);
    const std::pair<int, int> places[] = {{0, 0}, {86, 0}, {0, 86}, {86, 86}};
    for (int i = 0; i < 4; ++i) {
        const auto box = std::dynamic_pointer_cast<ui::item::itembox>(grid->getChildAt(i));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->x(), places[i].first);
        EXPECT_EQ(box->y(), places[i].second);
        EXPECT_EQ(box->Type(), -999);
        EXPECT_EQ(box->itemXml(), std::string("<") + char('a' + i) + "/>");
    }
}

TEST_F(ServerDialog, TapsSendTheirCallsAndARefilledListSendsOnce) {
    answer("5$0$7$f1+5$0$7$luacloseui");
    dialog->getButton(5)->callclick();
    EXPECT_EQ(callTexts(), Strings{"f1()"});
    EXPECT_TRUE(dialog->closed());
    EXPECT_FALSE(LuaDialog::instance());

    dialog = LuaDialog::getme("luaui", rt::Value(layoutText()));
    // Two cells from template 10: their label's text and a binding on their button ("#" is "*"
    // inside cells, "^" a back-quote in the call).
    const std::string list = "4$3$12$2*1*10*11&1&0&A@12&0&7&lingqu^1*11&1&0&B@12&0&7&lingqu^2";
    answer(list);
    answer(list);
    const auto panel = dialog->getPanel(4);
    ASSERT_EQ(panel->numChildren(), 2);
    const auto second = std::dynamic_pointer_cast<component::K3Panel>(panel->getChildAt(1));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->visible());
    EXPECT_EQ(second->x(), 130);
    EXPECT_EQ(second->getTyped<component::K3Label>(11)->text(), "B");
    second->getTyped<component::K3Button>(12)->callclick();
    EXPECT_EQ(callTexts(), Strings{"lingqu`2()"});
    EXPECT_EQ(dialog->handleLst.size(), 2u);
}

TEST_F(ServerDialog, OneDialogAtATimeOpenedByTheServer) {
    EXPECT_EQ(LuaDialog::getme("luaui", rt::Value(layoutText())), dialog);
    const auto old = dialog;
    EXPECT_TRUE(ui::lua::LuaScript::script("luaOpenStaticDialog`other`" + layoutText()));
    EXPECT_TRUE(old->closed());
    const auto now = LuaDialog::instance();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->curName, "other");
    EXPECT_TRUE(now->visible() || now->isloading());  // shown once its atlas is in memory
    // Registered under its name, which routes the server's answers to it.
    EXPECT_TRUE(ui::lua::LuaScript::script("opendialog`other`99+1$1$0$服务器"));
    EXPECT_EQ(now->getLabel(1)->text(), "服务器");
    EXPECT_TRUE(ui::lua::LuaScript::script("luaclosedialog_plus`ui::LuaDialog"));
    EXPECT_TRUE(now->closed());
}

// A layout text that is no JSON is refused with one trace line: no error, nothing closed.
TEST_F(ServerDialog, ALayoutTextThatIsNoJsonIsRefusedWithOneLine) {
    testsupport::LogCapture log;
    EXPECT_FALSE(ui::lua::LuaScript::script("luaOpenStaticDialog`other`<dialog>not json</dialog>"));
    ASSERT_EQ(log.traces().size(), 1u);
    EXPECT_TRUE(log.traces()[0].starts_with("Could not parse JSON: ")) << log.traces()[0];
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(LuaDialog::instance(), dialog);
    EXPECT_FALSE(dialog->closed());
}

// addcomtodialog: a button under a control of the dialog; a tap on it sends the stored call.
TEST_F(ServerDialog, AddedComponentsSendTheStoredCall) {
    using ui::lua::LuaScript;
    EXPECT_FALSE(LuaScript::script("addcomtodialog`closedDialog`3`K3Button`0,0,50,20`,,Go`fn$1^2"));
    EXPECT_TRUE(LuaScript::script("addcomtodialog`luaui`3`K3Button`4,5,50,20`,,Go`fn$1^2"));
    const auto grid = dialog->getPanel(3);
    ASSERT_EQ(grid->numChildren(), 1);
    const auto button = std::dynamic_pointer_cast<component::K3Button>(grid->getChildAt(0));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->x(), 4);
    EXPECT_EQ(button->text(), "Go");
    EXPECT_EQ(dialog->m_nLuastr, "fn`1,2");
    button->callclick();
    EXPECT_EQ(callTexts(), Strings{"fn`1,2()"});
    // A second component keeps one listener: one call per tap.
    EXPECT_TRUE(LuaScript::script("addcomtodialog`luaui`3`K3Label`0,30,50,20`,,L`g"));
    button->callclick();
    EXPECT_EQ(callTexts(), Strings{"g()"});
}

}  // namespace

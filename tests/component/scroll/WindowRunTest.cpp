// The edit and the list in a real X11 window (SDL's x11 driver), driven from outside by xdotool
// through the X server's test extension: typed keys arrive through SDL's own text input, and the
// real pointer drags the list. Runs as the CTest case ui_toolkit_tests_window_x11 under
// xvfb-run; elsewhere the cases are skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "component/K3Edit.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "starling/display/Quad.h"
#include "starling/events/Event.h"
#include "starling/utils/StageTimer.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/starling/HeadlessStage.h"

namespace {

using component::K3Edit;
using component::K3ListBox;
using starling::events::Event;
using testsupport::HeadlessStage;

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HeadlessStage::realWindow())
            GTEST_SKIP() << "needs a real X11 window: runs as ui_toolkit_tests_window_x11 under xvfb-run";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
        dir.installRoots();
        stage = std::make_unique<HeadlessStage>(400, 300);
        timer = starling::utils::StageTimer::install(stage->starling());
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(stage->nativeStage().window(), &info)) << SDL_GetError();
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        window = std::to_string(static_cast<unsigned long>(info.info.x11.window));
        stage->frames(3);
        // The keyboard goes to the window, and the pointer starts over it.
        xdotool("windowfocus " + window + " mousemove --window " + window + " 390 290");
    }

    // Runs xdotool with the arguments and waits for it.
    static void xdotool(const std::string& args) {
        const std::string command = "xdotool " + args;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // A pointer event at a window point (stage and window are the same size here).
    void pointer(const std::string& action, int x, int y) {
        xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " " + action);
    }
    // Frames (with a little real time each) until done, for a few seconds at most.
    bool waitFor(const std::function<bool()>& done) { return testsupport::waitFor(stage->driver(), done, 3000); }

    testsupport::TempDir dir;
    std::unique_ptr<HeadlessStage> stage;
    std::shared_ptr<starling::utils::StageTimer> timer;
    std::string window;
};

TEST_F(WindowRun, TypedKeysArriveThroughSdlTextInputAsChanges) {
    auto edit = std::make_shared<K3Edit>();
    edit->setPosition(50, 40);
    edit->setSize(100, 20);
    edit->setIsTextChange(true);
    stage->root()->addChild(edit);
    int changes = 0;
    edit->addEventListener(Event::CHANGE, rt::fn([&] { ++changes; }));
    stage->frame();

    pointer("click 1", 60, 45);
    ASSERT_TRUE(waitFor([&] { return edit->hasFocus(); })) << "the click did not open the edit";
    xdotool("type --delay 20 abc");
    EXPECT_TRUE(waitFor([&] { return changes >= 3; }));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(edit->text(), "abc");
}

TEST_F(WindowRun, TheRealPointerDragsAList) {
    auto list = std::make_shared<K3ListBox>();
    list->setSize(200, 200);
    stage->root()->addChild(list);
    for (int i = 0; i < 20; ++i) {
        auto row = std::make_shared<component::K3Panel>();
        row->setSize(200, 30);
        row->addSuperChild(std::make_shared<starling::display::Quad>(200, 30, i % 2 ? 0x406080 : 0x608040));
        list->Addcom2(row);
    }
    list->refresh();
    stage->frame();
    ASSERT_EQ(list->getContents()->y(), 0);

    pointer("mousedown 1", 100, 180);
    stage->frames(2);
    // Each move of the pointer moves the rows up.
    for (int y = 160; y >= 40; y -= 20) {
        const double before = list->getContents()->y();
        pointer("", 100, y);
        ASSERT_TRUE(waitFor([&] { return list->getContents()->y() < before; }))
            << "the list did not follow the pointer to " << y << " (content at " << before << ")";
    }
    pointer("mouseup 1", 100, 40);
    waitFor([&] { return !list->isScrolling(); });
    EXPECT_LT(list->getContents()->y(), -60);
    EXPECT_GE(list->getContents()->y(), 200 - 600);
}

}  // namespace

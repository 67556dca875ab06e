// The side panels that fold their body away, on the shell's headless stage with the kit's
// layouts: the player taps the fold button, and taps it again while the body is still on its way
// out. The second tap brings the body back from where it got to, with the panel's in look; the
// tap after that folds it all the way, with the folded look.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Dialog.h"
#include "support/ActivityMapLayouts.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/starling/Tap.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/active/active_jianianhuainfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/jialanshengdian/jialanshendianPanel.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"
#include "ui/tongtiantar/weizhibossinfoDialog.h"
#include "ui/yanmoyu/YanmoYu.h"

namespace {

using component::K3Dialog;

// One header row and one item row, enough for the game to start with an item table; the panels
// under test are not checked against it.
const char* kItems =
    "id,name,type,job,sex,icon\n"
    "1001,铜钱袋,1,0,0,3\n";

// Keeps the one open panel in a member, so that a test that stops halfway still gets its panel
// closed.
class FoldPanels : public shelltest::Shell {
protected:
    // The kit's atlases and the layouts go in before the game starts, and the event texts before a
    // panel is opened. A panel missing from the list of layouts has to be added here before it
    // gets a row in the table below.
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_active", "ui_seafantasy", "ui_copy", "ui_tongtiantar", "ui_bossChallenge", "itemicons"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        testsupport::installActivityMapLayouts(dir);
        for (const char* layout : {"yanmoyu", "jialanshendianPanel", "canghaihuanjing", "fbInfo", "ui_tontiantainfo", "uiweizhiBossinfo"})
            testsupport::installKitLayout(dir, layout);
        startGameWithItems(kItems);
        // The server selection may be up after the start; it is closed so that it does not lie
        // over the panels the test taps.
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"actmaps.json", "events.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        ui::control::getme();
        // Comes last, so that script calls recorded during the start are not left over for the
        // test.
        testsupport::forgetScriptCalls();
    }
    // The panel is closed while the shell still stands, hence before the base class tears it down.
    // After a full run the test has closed its panels itself and left the member null.
    void TearDown() override {
        ui::alertdialogmanager::close();
        if (opened) opened->Close();
        Shell::TearDown();
    }

    // Frames of the fake clock until done, for at most `ms` of it.
    bool within(int ms, const std::function<bool()>& done) {
        // The condition is asked before the time is checked, so one that already holds costs no
        // frame, and the last frame is still judged. The limit rounds up to whole frames: 100 ms
        // gives 7 frames, 112 ms, while 400 ms gives exactly 25.
        for (int spent = 0; !done(); spent += 16) {
            if (spent >= ms) return false;
            stage.frame(16);
        }
        return true;
    }
    // Matches the member pointer type in the table, whatever the panel's class. A failure is added
    // by hand because the fatal assertions cannot be used in a function that returns a value; the
    // caller has to check for null.
    template <class D>
    std::shared_ptr<K3Dialog> shown() {
        auto d = D::getme();
        // Remembered before the wait, so that TearDown also closes a panel that was not laid out
        // in time.
        opened = d;
        d->setVisible(true);
        if (!within(2000, [&] { return d->nComplete; })) {
            ADD_FAILURE() << "not in time: " << "laid out";
            return nullptr;
        }
        return d;
    }

    std::shared_ptr<K3Dialog> opened;
};

// Gives panels of unrelated classes one signature for the table. The cast to a reference throws
// when the class is wrong, so a row has to name the same class here as in its opener.
template <class D>
bool bodyIn(const K3Dialog& d) {
    return dynamic_cast<const D&>(d).m_bShow;
}

TEST_F(FoldPanels, ATapDuringTheFoldBringsTheBodyBackFromWhereItIs) {
    struct Panel {
        const char* name;
        std::shared_ptr<K3Dialog> (FoldPanels::*open)();
        // Child ids in the panel's layout: the part that slides, and the button that is tapped.
        int body, button;
        // The child that shows while the body is folded away and is hidden while it is in; empty
        // for a panel without one.
        std::optional<int> strip;
        bool vertical;
        const char* imageIn;
        const char* imageFolded;
        // The window's own record of the body being in, where it keeps one.
        bool (*recordsIn)(const K3Dialog&);
    };
    using namespace ui;
    // The first row reads: child 1 slides sideways, button 4 folds it, child 6 shows when folded,
    // and the button changes from tarinfo_lBtn to tarinfo_rBtn. A null last entry skips the check
    // of the panel's own record.
    const Panel panels[] = {
        {"treasure snatch", &FoldPanels::shown<active::active_duobaoinfo>, 1, 4, 6, false, "tarinfo_lBtn", "tarinfo_rBtn", nullptr},
        {"contest", &FoldPanels::shown<active::active_zhengfenginfo>, 1, 5, 8, false, "tarinfo_lBtn", "tarinfo_rBtn", nullptr},
        {"carnival", &FoldPanels::shown<active::active_jianianhuainfo>, 1, 4, 6, false, "main_lbtn2", "main_rbtn2", nullptr},
        {"flame realm", &FoldPanels::shown<yanmoyu::YanmoYu>, 1, 4, 15, false, "yanmoyu_lBtn", "yanmoyu_rBtn", nullptr},
        {"sanctuary", &FoldPanels::shown<jialanshengdian::jialanshendianPanel>, 1, 4, 7, false, "jialaninfo_lBtn", "jialaninfo_rBtn",
         nullptr},
        {"activity rank", &FoldPanels::shown<active::ActRankInfoDialog>, 1, 4, 5, false, "main_lTaskBtn", "main_rTaskBtn",
         &bodyIn<active::ActRankInfoDialog>},
        {"sea realm", &FoldPanels::shown<seafantasy::CanghaiDialog>, 1, 6, 48, false, "main_lTaskBtn", "main_rTaskBtn",
         &bodyIn<seafantasy::CanghaiDialog>},
        {"sky tower", &FoldPanels::shown<tongtiantar::tongtianinfoDailog>, 1, 2, 18, false, "tarinfo_lBtn", "tarinfo_rBtn",
         &bodyIn<tongtiantar::tongtianinfoDailog>},
        {"dungeon", &FoldPanels::shown<copy::FBInfoDialog>, 1, 5, 27, false, "main_lTaskBtn", "main_rTaskBtn",
         &bodyIn<copy::FBInfoDialog>},
        {"boss respawns", &FoldPanels::shown<tongtiantar::weizhibossinfoDialog>, 1, 2, std::nullopt, true, "main_upBtn", "main_downBtn",
         &bodyIn<tongtiantar::weizhibossinfoDialog>},
    };
    // A fatal assertion leaves the whole test, so the rows after a failing panel are not run.
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        const auto d = (this->*p.open)();
        ASSERT_TRUE(d);
        const auto body = d->getComponent(p.body);
        const auto button = d->getButton(p.button);
        ASSERT_TRUE(body && button);
        // Both folds go towards negative places, left or up, so one coordinate is enough for the
        // checks below.
        const auto at = [&] { return p.vertical ? body->y() : body->x(); };
        const auto look = [&](bool folded) {
            EXPECT_EQ(button->getImageURL(), folded ? p.imageFolded : p.imageIn);
            if (p.strip) {
                EXPECT_EQ(d->getComponent(*p.strip)->visible(), folded);
            }
            if (p.recordsIn) {
                EXPECT_EQ(p.recordsIn(*d), !folded);
            }
        };
        // Without this a body that began at a negative place would pass the next wait before it
        // had moved.
        ASSERT_GE(at(), 0);

        ASSERT_TRUE(testsupport::tap(stage, *button));
        ASSERT_TRUE(within(100, [&] { return at() < 0; })) << "the body starts out";
        // Taken on the first frame that finds the body below 0, so it is a place on the way, and
        // the measure for the full fold further down.
        const double reached = at();
        ASSERT_TRUE(testsupport::tap(stage, *button)) << "while it slides";
        ASSERT_TRUE(within(400, [&] { return !body->isMoving(); }));
        // Judged after the body has come to rest; a second tap that was ignored would leave it at
        // the folded place, below 0.
        EXPECT_EQ(at(), 0) << "back from " << reached << ", not on to the folded place";
        look(false);

        ASSERT_TRUE(testsupport::tap(stage, *button));
        ASSERT_TRUE(within(400, [&] { return !body->isMoving(); }));
        // A body that merely stopped where the first fold was interrupted would be equal to this
        // place, not beyond it.
        EXPECT_LT(at(), reached) << "all the way out";
        look(true);
        d->Close();
        opened = nullptr;
    }
}

}  // namespace

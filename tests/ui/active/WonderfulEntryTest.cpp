// The entry pages of the wonderful-days window (the monster party's and the treasure's buttons)
// and the wheel's recharge jump, on the kit's layout: one table of taps with what is sent, in
// which order, and what stays open; the handler kinds of the other event windows' rows on the
// same frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamemap.h"
#include "support/game/ShownNotices.h"
#include "ui/active/WonderfulFixture.h"
#include "ui/alertdialogmanager.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/treasure/treasuredialog.h"

namespace {

using ui::active::YunEntryPage;
using ui::active::YunEntryRow;
using wonderfultest::YunWonderfulDailog;

// Recorded calls are compared as text: the function's name, then its arguments in brackets, where
// a backtick parts the window's name from the rest.
constexpr const char* kPartyCall = "Wonderful_shuaguai_enter()";
constexpr const char* kRechargeCall = "chongzhitubiao_jilu(ChongZhiDialog`1)";
constexpr const char* kTreasureCall = "cangbaoge_getrecord(treasuredialog`7)";

std::vector<std::string> notices() { return testsupport::shownNotices(); }

class WonderfulEntry : public wonderfultest::Wonderful {
public:
    void SetUp() override {
        Wonderful::SetUp();
        for (const char* l : {"treasuredialog", "treasure2dialog", "itemshowpanel"}) testsupport::installKitLayout(dir, l);
        // The five sources are gathered into one list because a single table goes in under the key
        // "string"; it has to be stored before setGlobalString is given that key.
        std::vector<assetkit::GlobalText> texts;
        for (const char* f : {"ui", "events", "wheel", "treasure", "recharge"}) {
            const auto t = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(std::string("assets/texts/") + f + ".json"));
            texts.insert(texts.end(), t.begin(), t.end());
        }
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(texts)));
        starling::utils::BdfManager::setGlobalString("string");
        testsupport::clearShownNotices();
    }
    void TearDown() override {
        // The windows go before the base class takes its fixture down.
        closeAll();
        Wonderful::TearDown();
    }
    // What a tap opened goes again.
    static void closeAll() {
        if (auto t = ui::treasure::treasuredialog::instance()) t->Close();
        if (auto r = ui::mall::ChongZhiDialog::instance()) r->Close();
        if (auto w = YunWonderfulDailog::instance()) w->Close();
        if (ui::alertdialogmanager::current()) ui::alertdialogmanager::cancel();
        // The cover and the map id are global and outlast the windows. With 3101 left from the
        // cross-server row, a later charge tap would give that map's notice instead of opening the
        // recharge window.
        ui::control::getme()->setBGpanelVisible(false, 1);
        gamemap::getme()->m_nMapID = 0;
    }
    // Not part of SetUp, so that a test can leave this layout out and make the recharge window's
    // build fail.
    void installRecharge() { testsupport::installKitLayout(dir, "ui_chong"); }
    // The id must be one of the tabs the window was opened with.
    void select(YunWonderfulDailog& d, const std::string& id) {
        d.onCell(d.m_cells.at(id));
        settle();
    }
};

TEST_F(WonderfulEntry, EachButtonsOrderOfClosingAndSendingAndWhatStaysOpen) {
    struct Row {
        const char* name;
        const char* tab;
        int button;
        std::function<void(WonderfulEntry&)> setup;
        std::vector<std::string> calls;  // after the tap, in order
        // False when the window is gone or another one has taken its place.
        bool windowKept;
        std::vector<std::string> notices;
        bool treasure, recharge, cover;
    };
    // The keys are captured by value, since the setup runs long after this call has returned.
    // closeAll does not put the list back, so a row that depends on the keys has to set them
    // itself.
    auto openKeys = [](std::vector<std::string> keys) {
        return [keys](WonderfulEntry&) { ui::control::getme()->openBtnindexLst = keys; };
    };
    auto none = [](WonderfulEntry&) {};
    const Row rows[] = {
        // Closed first, then the static entry call.
        {"party", "14", 102, none, {kCloseCall, kPartyCall}, false, {}, false, false, false},
        // Opened: the treasure window asks for its records, then this window closes, under the cover.
        {"treasure open", "16", 24, openKeys({"4"}),
         {kTreasureCall, "cangbaoge_shangxianfasong()", kCloseCall}, false, {}, true, false, true},
        // Not yet open: the treasure class's notice, nothing sent, the window stays.
        {"treasure shut", "16", 24, openKeys({}), {}, true, {"等级不足，功能尚未开启"}, false, false, true},
        {"charge", "17", 125, none,
         {kCloseCall, kRechargeCall}, false, {}, false, true, true},
        {"charge cross-server", "17", 125,
         [](WonderfulEntry&) { gamemap::getme()->m_nMapID = 3101; },
         {kCloseCall}, false, {"跨服地图无法充值！"}, false, false, false},
    };
    installRecharge();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Runs before the window opens, so the keys or the map id are already in place by then.
        r.setup(*this);
        auto d = openWith("0+1+14+16+17");
        testsupport::clearShownNotices();
        // Selected, left and selected again: still one listener.
        select(*d, r.tab);
        select(*d, "1");
        select(*d, r.tab);
        // One more chance for a second listener to be added, which could send the button's calls
        // twice.
        d->refreshCurAct();
        // Drops what opening and selecting sent, such as the time call, so the record below starts
        // at the tap.
        forgetCalls();
        ASSERT_TRUE(d->getButton(r.button));
        d->getButton(r.button)->onClick();
        settle();
        // Whole lists are compared: an extra, missing or swapped call fails the row.
        EXPECT_EQ(calls(), r.calls);
        EXPECT_EQ(YunWonderfulDailog::instance() == d, r.windowKept);
        EXPECT_EQ(notices(), r.notices);
        EXPECT_EQ(ui::treasure::treasuredialog::instance() != nullptr, r.treasure);
        EXPECT_EQ(ui::mall::ChongZhiDialog::instance() != nullptr, r.recharge);
        EXPECT_EQ(ui::control::showBGPanel, r.cover);
        EXPECT_FALSE(ui::alertdialogmanager::current());
        // Released only after the comparison with instance() above, which needs the window this
        // row opened.
        d.reset();
        closeAll();
    }
}

TEST_F(WonderfulEntry, ARechargeWindowThatCannotBeBuiltAlertsAndDropsTheCover) {
    // Its layout is not there: the build throws.
    auto d = openWith("0+17");
    // Shows that the cover was up before the tap, so its absence at the end is the failed build's
    // doing.
    EXPECT_TRUE(ui::control::showBGPanel);
    d->getButton(125)->onClick();
    EXPECT_FALSE(YunWonderfulDailog::instance());
    EXPECT_FALSE(ui::mall::ChongZhiDialog::instance());
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "窗口打开失败，请稍后再试");
    EXPECT_FALSE(ui::control::showBGPanel);
}

TEST_F(WonderfulEntry, TabsWithoutAButtonSetNothingUpAndSelectingSendsOnlyTheTime) {
    auto d = openWith("0+1+14+16");
    // Both buttons are there whichever tab is shown, so a missing listener below means that the
    // page was not set up.
    ASSERT_TRUE(d->getButton(102) && d->getButton(24));
    select(*d, "14");
    // Nothing is forgotten after opening, so this also relies on openWith leaving the record
    // empty.
    EXPECT_EQ(calls(), (std::vector<std::string>{timeCall("14")}));
    EXPECT_TRUE(d->getButton(102)->hasEventListener("triggered"));
    EXPECT_FALSE(d->getButton(24)->hasEventListener("triggered"));
    select(*d, "16");
    EXPECT_TRUE(d->getButton(24)->hasEventListener("triggered"));
}

// The other windows' handler kinds, on this frame's selected tab.
TEST_F(WonderfulEntry, EntryKindsOfTheOtherWindows) {
    struct Row {
        const YunEntryRow& row;
        const char* tab;
        bool merchant;
        std::vector<std::string> calls;
        bool windowKept;
    };
    // The enter calls carry the selected tab: festival on "7" sends jierishuaguai_enter(7) and
    // closes afterwards, while mergeSer leaves the window open. The merchant's call has no id and
    // comes after the closing.
    const Row rows[] = {
        {YunEntryRow::festival(), "7", false, {"jierishuaguai_enter(7)", kCloseCall}, false},
        {YunEntryRow::hundredSer(), "2", false, {"BaiFushuaguai_enter(2)", kCloseCall}, false},
        {YunEntryRow::mergeSer(), "8", false, {"hefushuaguai_enter(8)"}, true},
        {YunEntryRow::festival(), "14", true, {kCloseCall, "JieRishengmishangrenMove()"}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row.enterFn + " " + r.tab);
        auto d = openWith(std::string("0+1+") + r.tab);
        select(*d, r.tab);
        // The page is made by hand on this window and its handlers are called directly, so no
        // button or listener takes part.
        auto page = std::make_shared<YunEntryPage<YunWonderfulDailog>>(*d, r.row);
        forgetCalls();
        rt::Event e("triggered");
        if (r.merchant)
            page->onMerchantGo(e);
        else
            page->onEnterBtn(e);
        EXPECT_EQ(calls(), r.calls);
        EXPECT_EQ(YunWonderfulDailog::instance() == d, r.windowKept);
        // Needed above all after the mergeSer row, whose window is still open when the next one is
        // made.
        closeAll();
    }
}

// A suite name of its own lets a test filter pick or skip the picture comparison.
class WonderfulEntryScreenshot : public WonderfulEntry {};

TEST_F(WonderfulEntryScreenshot, TheMonsterPartyPage) {
    // Tab 14 stands first and select is not called: the picture relies on the window opening on
    // it.
    auto d = openWith("0+14+16+1");
    // Answers the time call with 3725 s, that is 1 hour, 2 minutes and 5 seconds, so the page is
    // drawn with a known count-down.
    reply("98+3725");
    settle();
    EXPECT_TRUE(stage.matchesReference("wonderful_party"));
}

}  // namespace

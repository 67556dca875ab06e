// The open-server window's fund, finance and wheel pages on the kit's layout and texts: the fund's
// buy area and level selection, buys and claims against the stored states, the finance rows and
// their scroll, and the wheel's chosen number of draws, spin, stop and clearing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/WorldWriter.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "rt/Random.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/sprintf.h"
#include "support/game/ShownNotices.h"
#include "ui/active/OpenSerFixture.h"
#include "ui/active/Turntable.h"
#include "ui/active/YunOpenFinanceCell.h"
#include "ui/active/YunOpenSerCell.h"
#include "ui/active/YunRecordCell.h"
#include "ui/active/YunTurnPage.h"
#include "ui/alertdialogmanager.h"
#include "support/OutsideText.h"
#include "support/Wait.h"

namespace {

using namespace ui::active;
using opensertest::OpenSer;
using starling::utils::sprintf;

// Each call names the window, then after the backtick the page's route number and an argument.
// Route numbers differ from tab ids: tab 11 sends route 12 and tab 12 sends route 14. The argument
// is 0 when a page opens; buys and claims put other numbers in that place.
constexpr const char* kFundOpen = "chaobajijin_sys(yunOpenserDialog`11,0)";
constexpr const char* kFinanceOpen = "chaozhilicai_sys(yunOpenserDialog`14,0)";
constexpr const char* kWheelOpen = "chaobazhuanpan_sys(yunOpenserDialog`12,0)";

std::vector<std::string> notices() { return testsupport::shownNotices(); }

// Leaves each test with an open window whose tabs 10, 11 and 12 exist and whose page 10 is shown.
// Tests then alternate faked server replies with taps, and compare the recorded script calls, the
// notices and the state of components looked up by number.
class OpenSerFund : public OpenSer {
protected:
    void SetUp() override {
        OpenSer::SetUp();
        // installTexts resets the global table before filling it, so the three sources the base
        // set-up installed have to be listed again beside the two added ones.
        opensertest::installTexts({"openser.json", "ui.json", "scriptbridge.json", "openfund.json", "mysteryshop.json"});
        testsupport::clearShownNotices();
        d = open();
        ASSERT_TRUE(d);
        // Route 1 carries the activity list. The tabs come from this reply, so select() has no
        // cell to tap before it.
        reply("1+10+11+12");
        settle();
    }
    void TearDown() override {
        // The generator is global to the process, so a draw scripted by a wheel test would
        // otherwise carry over into the next test.
        rt::Random::global().clearScript();
        OpenSer::TearDown();
    }
    // Passes 320 ms of stage time, enough for the finance list's smooth scroll to reach its end.
    void settle() { stage.frames(20, 16); }
    void tick(int64_t ms) {
        stage.frame(ms);
        stage.frame(1);
    }
    // The tab of the activity tapped, its calls forgotten first.
    void select(const char* id) {
        // Calls sent by the tap are added to those already recorded, so a test that compares
        // calls() after selecting has to run forgetCalls() first.
        d->cellOf(id)->m_cBtn->onClick();
        settle();
    }
    bool shown(int id) const { return d->getComponent(id)->visible(); }
    std::string label(int id) const { return d->getLabel(id)->text(); }
    std::shared_ptr<component::K3Button> button(int id) const { return d->getButton(id); }
    // Afterwards calls() holds just what this click sent. The handler is run directly, with no
    // touch passing through the stage, so tests also use it on buttons that are hidden or greyed
    // to check that the handler itself refuses.
    void tap(int id) {
        forgetCalls();
        button(id)->onClick();
    }
    void tapLevel(int level) {
        d->getPanel(yunOpenserDialog::FUND_TBL().at(std::to_string(level)).panel)->callclick();
    }
    // "11+<seconds>+<eligible>+<flag>=5000+<state>=<amount>..." with levels of amounts 100, 200, ...
    static std::string fund(const std::string& eligible, const std::string& flag, const std::vector<int>& states) {
        // For example, eligible 1, flag 1 and states 2 2 0 1 1 give
        // 11+600+1+1=5000+2=100+2=200+0=300+1=400+1=500. State 0 is claimable, 1 is due later and
        // 2 is claimed. An empty list of states leaves only the header up to 5000.
        std::string a = "11+600+" + eligible + "+" + flag + "=5000";
        for (size_t i = 0; i < states.size(); ++i) a += "+" + std::to_string(states[i]) + "=" + std::to_string(100 * (i + 1));
        return a;
    }
    // Centres are compared instead of left edges, so the marker may have another width than the
    // level's panel.
    double markerCentre() const {
        const auto m = d->getPanel(yunOpenserDialog::kFundMarker);
        return m->x() + m->width() / 2;
    }
    double levelCentre(int level) const {
        const auto p = d->getPanel(yunOpenserDialog::FUND_TBL().at(std::to_string(level)).panel);
        return p->x() + p->width() / 2;
    }
    // Rows of another type, or without a label, are left out; the rest keep the list's order.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& r : d->getListBox(305)->getAllChild())
            if (const auto c = std::dynamic_pointer_cast<YunRecordCell>(r); c && c->m_cLabel) out.push_back(c->m_cLabel->text());
        return out;
    }
    // Runs the wheel until it stops and returns the number of ticks taken. The cap of 400 makes a
    // wheel that never stops fail a test instead of hanging it. The turn page and its wheel must
    // exist already.
    int spin() {
        int turns = 0;
        while (d->m_turnPage->m_cTurntable->isRuning() && turns < 400) {
            tick(16);
            ++turns;
        }
        return turns;
    }
    void typeDraws(const std::string& n) { d->getEdit(301)->setText(n); }

    // A strong reference, so the window object outlives Close() until a test resets it.
    std::shared_ptr<yunOpenserDialog> d;
};

// One window goes through all the replies in turn, so state kept from an earlier reply is part of
// what is checked, such as the key left by the last selection.
TEST_F(OpenSerFund, FundBuyAreaLevelSelectionBuyAndClaim) {
    select("10");
    forgetCalls();
    select("10");
    EXPECT_TRUE(calls().empty()) << "the selected tab sends nothing";
    ASSERT_TRUE(d->m_fundOp);
    EXPECT_EQ(d->m_fundOp->parent(), d->getPanel(182).get());
    // Index 0 is the back of the display list, so the panel's other children are drawn over the
    // picture.
    EXPECT_EQ(d->getPanel(182)->getChildIndex(d->m_fundOp), 0);
    const auto op = d->m_fundOp;
    d->initFund();
    EXPECT_EQ(d->m_fundOp, op) << "set up once per window";

    // One reply and the look it must produce: recharge is button 265, buy is button 293, before
    // chooses part 258 over part 260, and claim tells whether button 270 can be touched.
    struct Case {
        const char* name;
        std::string eligible, flag;
        std::vector<int> states;
        bool recharge, buy, before;
        // In these cases the chosen level is the last one whose state is not 1, or level 1 if
        // there is none. States 2 2 0 1 1 give 3, while 0 1 1 1 2 give 5 although level 1 is
        // claimable.
        int level;  // -1: none
        bool claim;
        // Index into the btnText section: 11 goes with a chosen level in state 2, and 10 with
        // states 0 and 1, so only touchability separates claimable from due later.
        int claimText;
    } cases[] = {
        {"not eligible", "0", "0", {1, 1, 1, 1, 1}, true, false, true, -1, false, 10},
        {"eligible, not bought", "1", "0", {1, 1, 1, 1, 1}, false, true, true, -1, false, 10},
        {"bought, levels 2 2 0 1 1", "1", "1", {2, 2, 0, 1, 1}, false, false, false, 3, true, 10},
        {"bought, levels 2 0 0 1 1: the higher claimable", "1", "1", {2, 0, 0, 1, 1}, false, false, false, 3, true, 10},
        {"bought, all due later", "1", "1", {1, 1, 1, 1, 1}, false, false, false, 1, false, 10},
        {"bought, a claimed level last", "1", "1", {0, 1, 1, 1, 2}, false, false, false, 5, false, 11},
        {"bought, no levels", "1", "1", {}, false, false, false, 1, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hidden before each reply, so a visible marker must come from this reply and not from the
        // case before.
        d->getPanel(yunOpenserDialog::kFundMarker)->setVisible(false);
        reply(fund(c.eligible, c.flag, c.states));
        EXPECT_EQ(button(265)->visible(), c.recharge);
        EXPECT_EQ(button(293)->visible(), c.buy);
        EXPECT_EQ(shown(258), c.before);
        EXPECT_EQ(shown(260), !c.before);
        EXPECT_EQ(d->getLabel(264)->text(), sprintf(text("openSer", 8), "5000"));
        EXPECT_EQ(d->m_bFundCanSel, c.level != -1);
        EXPECT_EQ(shown(yunOpenserDialog::kFundMarker), c.level != -1);
        if (c.level == -1) continue;
        // The key is the level plus one because the same argument of the call also carries the
        // purchase, which is 1. Level 3 thus has key 4, the number its claim sends further down.
        EXPECT_EQ(d->m_iFundBuyKey, c.level + 1);
        // Without its entry the level's amount and claim stay as they were.
        if (c.states.empty()) continue;
        EXPECT_DOUBLE_EQ(markerCentre(), levelCentre(c.level));
        EXPECT_EQ(d->getPanel(271)->m_BgName, "yunOpen_yieldRate" + std::to_string(c.level));
        EXPECT_EQ(d->getPanel(272)->m_BgName, "yunOpen_sycee" + std::to_string(c.level));
        EXPECT_EQ(button(270)->touchable(), c.claim);
        EXPECT_EQ(button(270)->text(), text("btnText", c.claimText));
        EXPECT_EQ(d->getLabel(269)->text(), sprintf(text("openSer", 8), std::to_string(100 * c.level)));
    }

    // Not bought: taps on levels do nothing until a reply allows selection.
    d->getPanel(yunOpenserDialog::kFundMarker)->setVisible(false);
    reply(fund("1", "0", {1, 1, 1, 1, 1}));
    tapLevel(4);
    EXPECT_FALSE(shown(yunOpenserDialog::kFundMarker));
    // The last case of the table chose level 1, whose key is 2. Had the tap on level 4 counted,
    // the key would now be 5.
    EXPECT_EQ(d->m_iFundBuyKey, 1 + 1) << "kept from the last selection";
    // The buy checks the stored states: eligible and not bought sends, anything else does not.
    tap(293);
    EXPECT_EQ(calls(), (std::vector<std::string>{"chaobajijin_sys(yunOpenserDialog`11,1)"}));
    reply(fund("0", "0", {1, 1, 1, 1, 1}));
    tap(293);
    EXPECT_TRUE(calls().empty());

    // Bought: the claimable level claims by its index; a tap on a due-later level greys the
    // claim, and its claim sends nothing.
    reply(fund("1", "1", {2, 2, 0, 1, 1}));
    tap(270);
    EXPECT_EQ(calls(), (std::vector<std::string>{"chaobajijin_sys(yunOpenserDialog`11,4)"}));
    // Level 5 has state 1 in this reply, so it can be selected and looked at but not claimed.
    tapLevel(5);
    EXPECT_DOUBLE_EQ(markerCentre(), levelCentre(5));
    EXPECT_FALSE(button(270)->touchable());
    tap(270);
    EXPECT_TRUE(calls().empty());
    // The recharge button leads to recharging.
    reply(fund("0", "0", {}));
    button(265)->onClick();
    settle();
    // The fixture still holds the window, so leaving it shows either as no current instance or as
    // an instance without a parent.
    EXPECT_TRUE(yunOpenserDialog::instance() == nullptr || !yunOpenserDialog::instance()->parent());
}

TEST_F(OpenSerFund, FinanceButtonRowsAndScroll) {
    forgetCalls();
    select("12");
    EXPECT_EQ(calls(), (std::vector<std::string>{kFinanceOpen}));
    const auto list = d->getListBox(yunOpenserDialog::kFinanceList);
    // After the route come the amount for label 325, the buy state, and one name=value=state field
    // per row. Row state 2 is already received and 0 can be claimed, so C, the third row, is the
    // one to scroll to.
    reply("14+8888+2+A=1=2+B=2=2+C=3=0+D=4=1");
    EXPECT_EQ(label(325), sprintf(text("openSer", 34), "8888"));
    EXPECT_FALSE(button(328)->touchable());
    // Without this check, a missing text would make the comparison on the next line pass with two
    // empty strings.
    ASSERT_FALSE(text("btnText", 3).empty());
    EXPECT_EQ(button(328)->text(), text("btnText", 3));
    ASSERT_EQ(list->comCount(), 4);
    const auto row3 = std::dynamic_pointer_cast<YunOpenFinanceCell>(list->getAllChild()[2]);
    ASSERT_TRUE(row3);
    EXPECT_EQ(row3->getIndex(), 3);
    EXPECT_EQ(row3->getState(), YunOpenFinanceCell::STATE_CAN);
    // Smoothly: not there at once, there after the move.
    const double target = list->height() - 3 * list->rowHeight();
    // The target puts the bottom edge of row 3 on the bottom edge of the list: contents at height
    // minus three rows, plus three rows, is the height.
    EXPECT_NE(list->getContents()->y(), target);
    settle();
    EXPECT_EQ(list->getContents()->y(), target);

    // Buy state 0: the button buys; other states other than 2 cannot buy and read "buy".
    reply("14+1+0+A=1=1");
    EXPECT_TRUE(button(328)->touchable());
    EXPECT_EQ(button(328)->text(), text("btnText", 20));
    tap(328);
    // Buying sends -1 where a row's claim sends its row number and opening the page sends 0, so
    // the three requests stay distinct on one route.
    EXPECT_EQ(calls(), (std::vector<std::string>{"chaozhilicai_sys(yunOpenserDialog`14,-1)"}));
    reply("14+1+5+A=1=1");
    EXPECT_FALSE(button(328)->touchable());
    EXPECT_EQ(button(328)->text(), text("btnText", 20));
    // Rows are reused; a shorter reply leaves the rest as they were, a longer one adds rows.
    EXPECT_EQ(list->comCount(), 4);
    EXPECT_EQ(row3->getState(), YunOpenFinanceCell::STATE_CAN);
    reply("14+1+0+A=1=1+B=1=1+C=1=1+D=1=1+E=1=0+F=1=2");
    ASSERT_EQ(list->comCount(), 6);
    // The same object shows that the row was refilled in place, so references to it stay valid
    // after a longer reply.
    EXPECT_EQ(list->getAllChild()[2], row3);
    EXPECT_EQ(std::dynamic_pointer_cast<YunOpenFinanceCell>(list->getAllChild()[4])->getIndex(), 5);
    // A row's claim sends its number.
    forgetCalls();
    std::dynamic_pointer_cast<YunOpenFinanceCell>(list->getAllChild()[4])->getButton(336)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"chaozhilicai_sys(yunOpenserDialog`14,5)"}));
    // The page is set up again on every opening; its rows stay.
    select("10");
    select("12");
    EXPECT_EQ(list->comCount(), 6);
}

// A finance answer arriving while the fund page is shown (its page not yet opened) builds no
// rows; the finance page opened afterwards shows its own answer's rows, and later answers reach them.
TEST_F(OpenSerFund, AFinanceAnswerBeforeItsPageBuildsNothingAndLeavesThePageWhole) {
    ASSERT_EQ(d->shownPage(), 10);
    const auto list = d->getListBox(yunOpenserDialog::kFinanceList);
    // These fields also break the shape of the rows used elsewhere: one is a bare 0 and another
    // has more than three parts. The list must stay empty all the same.
    reply("14+1+2+0+8101=2=1-8102=0=2+1-3=1=0+2");
    EXPECT_EQ(list->comCount(), 0);
    select("12");
    reply("14+8888+2+A=1=2+B=2=0");
    ASSERT_EQ(list->comCount(), 2);
    // Kept across the next reply, so the change from claimable to received must appear on this
    // very row.
    const auto second = std::dynamic_pointer_cast<YunOpenFinanceCell>(list->getAllChild()[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getIndex(), 2);
    EXPECT_EQ(second->getState(), YunOpenFinanceCell::STATE_CAN);
    reply("14+8888+2+A=1=2+B=2=2");
    EXPECT_EQ(second->getState(), YunOpenFinanceCell::STATE_GOT);
}

TEST_F(OpenSerFund, WheelDrawCountConfirmationSpinAndStop) {
    Game::mainPlayer()->set_m_dwMoney(10);
    // The bracketed prefix and the markup characters are there on purpose: the player's own record
    // line must drop the prefix and show the angle brackets escaped.
    Game::mainPlayer()->set_m_szName("[3区]Me<b>");
    forgetCalls();
    select("11");
    EXPECT_EQ(calls(), (std::vector<std::string>{kWheelOpen}));
    EXPECT_EQ(d->getEdit(301)->text(), "0");
    EXPECT_EQ(label(278), text("openSer", 10));
    EXPECT_FALSE(d->getComponent(421)->touchable());
    // The second 0 after the route number's 300 is not shown in a label checked here; the first 0
    // goes to label 304 and the 7 to label 422. Records follow as name=item=count, and Bob must
    // lose his prefix.
    reply("12+300+0+0+7+<i>Ann</i>=Gold=3+[9区]Bob=Gem=1");
    EXPECT_TRUE(shown(280));
    EXPECT_FALSE(shown(298));
    EXPECT_FALSE(button(302)->touchable());
    EXPECT_EQ(label(304), sprintf(text("openSer", 35), 0));
    EXPECT_EQ(label(422), sprintf(text("openSer", 36), "7"));
    EXPECT_EQ(lines(), (std::vector<std::string>{sprintf(text("openSer", 11), "&lt;i&gt;Ann&lt;/i&gt;", "Gold", "3"),
                                                 sprintf(text("openSer", 11), "Bob", "Gem", "1")}));
    // Unlike the finance rows, the records are replaced by each opening answer, so a reply without
    // any empties the list. The 4 in place of 0 goes with the button becoming touchable.
    reply("12+300+4+1+7");
    EXPECT_TRUE(button(302)->touchable());
    EXPECT_TRUE(shown(298));
    EXPECT_TRUE(lines().empty());

    struct Case {
        const char* typed;
        std::string notice;  // empty: the confirmation
    } cases[] = {
        {"0", text("openSer", 13)},
        {"", text("openSer", 13)},
        {"11", sprintf(text("openSer", 16), "11")},
        {"12345678901", sprintf(text("openSer", 16), "12345678901")},
        {"4294967298", sprintf(text("openSer", 16), "4294967298")},  // wraps to 2 in 32 bits
        {"002", ""},
    };
    // The order matters: 002 is the only entry that opens the confirmation, and it comes last so
    // that the dialog is still open when its button is pressed after the loop. It is read as a
    // number, hence the 2 in the title.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        testsupport::clearShownNotices();
        typeDraws(c.typed);
        tap(302);
        // Holds for the valid entry too: nothing goes to the server until the confirmation is
        // accepted.
        EXPECT_TRUE(calls().empty());
        if (c.notice.empty()) {
            ASSERT_TRUE(ui::alertdialogmanager::current());
            EXPECT_EQ(ui::alertdialogmanager::current()->title, sprintf(text("openSer", 15), "2"));
        } else {
            EXPECT_EQ(notices(), (std::vector<std::string>{c.notice}));
            EXPECT_FALSE(ui::alertdialogmanager::current());
        }
    }
    ui::alertdialogmanager::pressButton(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"chaobazhuanpan_sys(yunOpenserDialog`13,2)"}));

    // The draw answer spins; a bet while it spins does nothing; at the stop the prize and the
    // own line at the list's end.
    testsupport::clearShownNotices();
    // Scripted before the draw answer, because that answer starts the spin.
    rt::Random::global().script({0.3});
    // In order: 2 for label 304, 9 for label 422, sector 3 to stop at, then the prize's name and
    // amount.
    reply("13+2+9+3+<b>Gold</b>+5");
    EXPECT_EQ(label(304), sprintf(text("openSer", 35), 2));
    EXPECT_EQ(label(422), sprintf(text("openSer", 36), "9"));
    ASSERT_TRUE(d->m_turnPage->m_cTurntable->isRuning());
    tap(302);
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(ui::alertdialogmanager::current());
    const int turns = spin();
    // A tick lasts 17 ms, 16 plus the extra frame of 1, so 85 to 130 ticks mean a spin of about
    // 1.4 to 2.2 seconds.
    EXPECT_GE(turns, 85);
    EXPECT_LE(turns, 130);
    EXPECT_EQ(notices(), (std::vector<std::string>{sprintf(text("openSer", 14), "&lt;b&gt;Gold&lt;/b&gt;", "5")}));
    EXPECT_EQ(lines(), (std::vector<std::string>{sprintf(text("openSer", 11), "Me&lt;b&gt;", "&lt;b&gt;Gold&lt;/b&gt;", "5")}));
    EXPECT_TRUE(d->m_turnPage->m_curBetData.empty());
    // Converts radians to degrees; adding 360 before the remainder brings a negative angle into
    // range, for example -247.5 to 112.5.
    const double deg = std::fmod(d->getPanel(277)->rotation() * 180 / 3.141592653589793 + 360, 360);
    // Sectors are 45 degrees wide, so the middle of sector 3 is at 135 - 22.5 = 112.5.
    EXPECT_NEAR(deg, 3 * 45 - 22.5, 1.0);
}

// The draw answer has already brought the prize when the window closes, so closing must announce
// it at once, and the stopped wheel must not announce it again.
TEST_F(OpenSerFund, WheelClosedMidSpinAnnouncesThePrizeOnce) {
    Game::mainPlayer()->set_m_dwMoney(10);
    select("11");
    reply("12+300+4+1+7");
    reply("13+3+8+1+Gold+2");
    // Ten ticks are 170 ms, far less than a full spin, so the wheel is surely still turning at the
    // close.
    for (int i = 0; i < 10; ++i) tick(16);
    const auto page = d->m_turnPage;
    const auto wheel = page->m_cTurntable;
    ASSERT_TRUE(wheel && wheel->isRuning());
    // The wheel and the list are held here so that they can still be examined after the window has
    // closed.
    const auto list = d->getListBox(305);
    d->Close();
    EXPECT_EQ(notices(), (std::vector<std::string>{sprintf(text("openSer", 14), "Gold", "2")}));
    const double at = wheel->m_cPointer->rotation();
    for (int i = 0; i < 20; ++i) tick(16);
    EXPECT_EQ(wheel->m_cPointer->rotation(), at);
    EXPECT_EQ(list->comCount(), 0);
    EXPECT_EQ(notices().size(), 1u);
}

// Adds what the reference pictures need on top of the fund fixture: the item icons and the fund's
// picture as a file.
class OpenSerFundPicture : public OpenSerFund {
protected:
    // The base set-up asks for this list through a virtual call, so the icons are loaded before
    // the window opens.
    std::vector<std::string> atlases() const override { return {"ui_base", "ui_yunOpenSer", "itemicons"}; }
    void SetUp() override {
        const auto bytes = assetkit::ImageWriter::jpeg(assetkit::PictureWriter::render(assetkit::WorldWriter::openFundPicture()));
        OpenSerFund::SetUp();
        // The file's base name is the texture name that a test below looks up in the asset
        // manager.
        dir.write("app/assets/icon/picture/yun_active_op18.jpg", std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(OpenSerFundPicture, FundBought) {
    select("10");
    // Loading is not bound to a fixed number of frames, so frames are run until the page reports
    // its picture loaded or the budget ends. The assertion after it keeps a timeout from ending in
    // a picture comparison.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->loadedOps().contains("10"); }, [&] { stage.frame(); });
    ASSERT_TRUE(d->loadedOps().contains("10"));
    reply(fund("1", "1", {2, 2, 0, 1, 1}));
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("yunopenser_fund"));
}

// The window closed (and gone) while the fund's picture still loads: the picture is released.
TEST_F(OpenSerFundPicture, APictureArrivingAfterTheWindowWentIsReleased) {
    const auto assets = starling::utils::AssetManager::getme();
    // Tapped without select(), whose 20 frames could let the picture finish loading. The next line
    // confirms that it is still on its way.
    d->cellOf("10")->m_cBtn->onClick();
    ASSERT_FALSE(assets->getTexture("yun_active_op18"));
    d->onClose();
    // Drops the fixture's own reference; otherwise the window would still exist when the picture
    // arrives.
    d.reset();
    ASSERT_FALSE(yunOpenserDialog::instance());
    stage.frames(60, 16);
    EXPECT_FALSE(assets->getTexture("yun_active_op18"));
}

TEST_F(OpenSerFundPicture, FinanceList) {
    select("12");
    // One row in each of the states 2, 0 and 1, so the reference covers all three looks.
    reply("14+8888+2+第1天=888元宝=2+第2天=1288元宝=0+第3天=1888元宝=1");
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("yunopenser_finance"));
}

TEST_F(OpenSerFundPicture, WheelAfterADraw) {
    Game::mainPlayer()->set_m_dwMoney(10);
    Game::mainPlayer()->set_m_szName("Me");
    select("11");
    reply("12+300+4+1+7+[2区]龙哥=金砖=3+小明=元宝=100");
    // Fixes the random draw so that the wheel stops at the same place in each run and the picture
    // can be compared.
    rt::Random::global().script({0.3});
    reply("13+2+9+3+元宝+100");
    spin();
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("yunopenser_wheel"));
}

// Each field of a win record (a player's name and two server values) reads as written in its
// line, inside the record format's own markup.
TEST_F(OpenSerFund, EveryFieldOfAWheelRecordShowsAsWritten) {
    select("11");
    // Sends one record and returns its line. Each reply replaces the earlier records, so exactly
    // one line is expected; with none, an empty string is returned instead of indexing an empty
    // list.
    const auto line = [&](const std::string& record) {
        reply("12+300+0+0+7+" + record);
        const auto l = lines();
        EXPECT_EQ(l.size(), 1u);
        return l.empty() ? std::string() : l[0];
    };
    const std::string plain(testsupport::kPlainName);
    for (size_t field = 0; field < 3; ++field) {
        SCOPED_TRACE(field);
        const auto record = [field](const std::string& x) {
            std::string parts[] = {"Ann", "Gold", "3"};
            parts[field] = x;
            return parts[0] + "=" + parts[1] + "=" + parts[2];
        };
        // The baseline is the same record with a plain text in the field under test, so a
        // difference can only come from the text put in its place.
        const std::string plainLine = line(record(plain));
        for (const auto& h : testsupport::hostileTexts()) {
            SCOPED_TRACE(h.what);
            // Replies are split at plus signs and records at equals signs, so only a text that
            // fits in one field can be tried.
            if (!testsupport::fitsReplyField(h.text)) continue;
            EXPECT_TRUE(testsupport::readsAsPlain(line(record(h.text)), plainLine, h.text));
        }
    }
}

}  // namespace

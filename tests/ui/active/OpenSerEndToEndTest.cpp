// The open-server window end to end: the own character in the sample town against the test
// server, whose open-server service answers the window's list and red dots from the sample
// source; the page calls are recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
#include "support/game/ShownNotices.h"
#include "ui/active/OpenSerFixture.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "ui/active/YunConsumeSnatchCell.h"
#include "ui/active/YunContestLstCell.h"
#include "ui/active/YunOpenSerCell.h"
#include "ui/active/yun_cbactivelstcell.h"
#include "ui/active/yun_djactivelstcell.h"
#include "ui/item/itembox.h"
#include "Game.h"
#include "component/K3Edit.h"
#include "creatures/MainPlayer.h"
#include "starling/utils/sprintf.h"
#include "ui/active/Turntable.h"
#include "ui/active/YunOpenFinanceCell.h"
#include "ui/active/YunRecordCell.h"
#include "ui/active/YunTurnPage.h"
#include "ui/alertdialogmanager.h"
#include "support/starling/Tap.h"
#include "ui/active/SheetDrag.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::active::yunOpenserDialog;

// Runs the window against the test server: a tap sends a script call, the service answers from its
// source, and the window redraws some frames later. Nothing is ready right after a tap, so the
// tests wait with run() or recorded() for a state or a call before they check it. The service
// keeps its own log of claims, which shows that a claim was not just sent but accepted.
class OpenSerEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    // The sample source, changed first by `change` when given.
    void enter(const std::function<void(devserver::OpenSerSource&)>& change = {}) {
        enterWorld({}, false, [&] {
            // The UI layers on the stage, for the player's taps.
            installUiLayers({});
            scripts = std::make_unique<devserver::ScriptService>(game);
            auto source = devserver::parseOpenSer(maptest::kitSource("assets/openserver/openSer.txt"));
            // The change has to come before the move, because the service takes over the source.
            // After that the tests see its state through the service.
            if (change) change(source);
            service = std::make_unique<devserver::OpenSerService>(*scripts, std::move(source));
        });
        // The atlas folder depends on the platform, so its name is built from platDir(). The
        // layout is kept as JSON and is converted for the path the window loads it from. Tests
        // open the window after enter() has returned, when atlases, layout and texts are in place.
        const std::string textures = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        for (const char* a : {"ui_base", "ui_yunOpenSer", "ui_alert"}) app(textures + a + ".vmpk", maptest::atlasPackage(a));
        const auto layout = assetkit::LayoutWriter::write(maptest::kitSource("assets/ui/yunOpenSerdialog.json"),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        app("assets/ui/yunOpenSerdialog.Xml", std::vector<uint8_t>(layout.begin(), layout.end()));
        opensertest::installTexts({"openser.json", "ui.json", "scriptbridge.json", "openfund.json", "mysteryshop.json"});
    }
    void TearDown() override {
        // The instance is null when the test has closed the window itself. An open one is closed
        // before the session ends, since closing still sends a script call.
        if (auto d = yunOpenserDialog::instance()) d->Close();
        OwnCharacterSession::TearDown();
    }
    // Counts exact matches, arguments included, over what the session has recorded. Where the same
    // call can be sent twice, take a value beforehand and compare.
    size_t count(const std::string& call) {
        const auto all = records("script");
        return size_t(std::count(all.begin(), all.end(), "script " + call));
    }
    // A player's tap on a control, once it is shown and laid out.
    ::testing::AssertionResult tap(const starling::display::DisplayObject& control) {
        // The result of the wait is not looked at: if the control never becomes reachable, the tap
        // that follows reports the failure.
        run([&] { return bool(testsupport::reachable(*stage, control)); }, 300);
        return testsupport::tap(*stage, control);
    }
    // A player's tap on the tab of an activity, the tab column scrolled to it first.
    ::testing::AssertionResult tapTab(const yunOpenserDialog& d, const std::string& id) {
        const auto cell = d.cellOf(id);
        if (!cell) return ::testing::AssertionFailure() << "no tab " << id;
        // A tab further down may lie outside the visible part of the column, where a plain tap
        // would miss it.
        return activetest::tapInSheet(*stage, *d.getTouchSheet(yunOpenserDialog::kTabSheet), *cell->m_cBtn);
    }
    // Waits for the call to appear, but returns at once when the same call was sent earlier in the
    // test. It therefore cannot prove a repeat; use count() with an earlier value for that.
    bool recorded(const std::string& call) {
        return run([&] {
            const auto all = records("script");
            return std::find(all.begin(), all.end(), "script " + call) != all.end();
        });
    }
    // Declared before the service, which is built on it: members are destroyed in reverse order,
    // so the service goes first.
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
    // The sample list: 3 2 12 10 7 9 1 4 11 8 99; the first tab's contest page is asked for.
    ASSERT_TRUE(run([&] { return d->cellCount() == 10; }));
    EXPECT_EQ(d->curCell(), d->cellOf("3"));
    // Eleven ids are listed but ten tabs appear, as 99 gets none. The tabs keep the server's order
    // and not that of the ids: id 1 comes seventh and lies at 6 * 78 = 468.
    EXPECT_EQ(d->cellOf("1")->y(), 6 * 78);
    ASSERT_TRUE(recorded("jingjihuodong_sys(yunOpenserDialog`5,1,0)"));
    EXPECT_TRUE(d->getPanel(yunOpenserDialog::kDesPanel)->visible());

    // The contest list's answer asks for the dots: 3=1 lights boss kills, 15=1 finance; 4=0
    // darkens the level contest. Asked again, they come again.
    const std::string dots = "shifouyoujianglingqu(yunOpenserDialog`21,1)";
    ASSERT_TRUE(run([&] { return count(dots) == 1 && d->cellOf("2")->redTipShown(); }));
    // Switched off by hand, so that the dot coming back shows that a new answer was applied.
    d->cellOf("2")->showRedTip(false);
    ui::lua::LuaScript::sendLuaPack("shifouyoujianglingqu", "yunOpenserDialog`21,1", 1, false, false);
    ASSERT_TRUE(run([&] { return d->cellOf("2")->redTipShown(); }));
    EXPECT_TRUE(d->cellOf("12")->redTipShown());
    EXPECT_FALSE(d->cellOf("3")->redTipShown());

    // The second tab's page: its answer asks for the dots again.
    d->cellOf("2")->showRedTip(false);
    // At least two more records are expected after the tap: the page call, and the dot request
    // that follows the page's answer.
    const size_t before = records("script").size();
    ASSERT_TRUE(tapTab(*d, "2"));
    ASSERT_TRUE(recorded("bossjisha_sys(yunOpenserDialog`3,0)"));
    ASSERT_TRUE(run([&] { return d->cellOf("2")->redTipShown(); }));
    EXPECT_GT(records("script").size(), before + 1);

    // Closing asks for the main screen's dots.
    ASSERT_TRUE(tap(*d->getCloseBtn()));
    // The receiver named in this call is control and not the window, which is gone when the answer
    // comes.
    ASSERT_TRUE(recorded("shifouyoujianglingqu(control`21,1)"));
    EXPECT_FALSE(yunOpenserDialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

// Counts from 1 and gives null outside the list or for a row of another type. Callers that use the
// result unchecked first wait for the list to have its rows.
std::shared_ptr<ui::active::YunContestLstCell> row(const std::shared_ptr<component::K3ListBox>& list, size_t k) {
    const auto& rows = list->getAllChild();
    return k >= 1 && k <= rows.size() ? std::dynamic_pointer_cast<ui::active::YunContestLstCell>(rows[k - 1]) : nullptr;
}

TEST_F(OpenSerEndToEnd, TheContestListJumpsToItsClaimableRowAndAClaimRedrawsThatRowAlone) {
    enter();
    ui::lua::LuaScript::script("opendialog`ui_yunopenser");
    auto d = yunOpenserDialog::instance();
    ASSERT_TRUE(d);
    const auto list = d->getListBox(yunOpenserDialog::kContestList);
    // Tab 3's list: statuses 2, 2, 0; the list (shorter than three rows) is at row 3 at once.
    ASSERT_TRUE(run([&] { return list->comCount() == 3; }));
    EXPECT_EQ(row(list, 1)->getIndex(), "5_1");
    EXPECT_EQ(row(list, 3)->getIndex(), "5_3");
    // Row 3 ends at 3 * 109 = 327, so its lower edge is brought to the list's own lower edge. The
    // height is read from the list, as the layout sets it.
    EXPECT_EQ(list->getContents()->y(), list->height() - 3 * 109);

    auto updates = std::make_shared<std::vector<std::string>>();
    // Listening starts before the claim, so the vector would also show updates of other rows.
    list->addEventListener(ui::active::YunContestLstCell::YUNUIEVENTFRESHEVENT_UPDATE,
                           rt::fn([updates](rt::Event& e) { updates->push_back(e.data.get("p3").toString()); }));
    const std::string dots = "shifouyoujianglingqu(yunOpenserDialog`21,1)";
    // The first list's dot request has to be counted before the base value is taken; arriving
    // late, it would pass for the request that follows the claim.
    ASSERT_TRUE(run([&] { return count(dots) >= 1; }));
    const size_t dotsBefore = count(dots);
    ASSERT_TRUE(tap(*row(list, 3)->m_suregetBtn));
    ASSERT_TRUE(recorded("jingjihuodong_sys(yunOpenserDialog`95,1,3)"));
    ASSERT_TRUE(run([&] { return row(list, 3)->data().status == 1; }));
    EXPECT_EQ(*updates, (std::vector<std::string>{"5_3"}));
    EXPECT_TRUE(row(list, 3)->getLabel(ui::active::yun_djactivelstcell::kGot)->visible());
    EXPECT_FALSE(row(list, 3)->m_suregetBtn->visible());
    ASSERT_TRUE(run([&] { return count(dots) > dotsBefore; })) << "the red dots follow the claim";
    EXPECT_EQ(service->contests().claims(), (std::vector<std::string>{"1,3"}));

    // Tab 4: the gate opens the list tab, which asks for the wings list.
    ASSERT_TRUE(tapTab(*d, "4"));
    ASSERT_TRUE(recorded("CheckHaoliView(yunOpenserDialog`15,2)"));
    ASSERT_TRUE(recorded("jingjihuodong_sys(yunOpenserDialog`6,2,0)"));
    // The rows of kind 5 give way to those of kind 6 in the same list box, so the change from
    // three rows to five is the sign that the new list has been drawn.
    ASSERT_TRUE(run([&] { return list->comCount() == 5; }));
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::active::yun_cbactivelstcell>(row(list, 1)));
    EXPECT_TRUE(d->getButton(yunOpenserDialog::kListTab)->isSelected());
    EXPECT_FALSE(d->getPanel(yunOpenserDialog::kRankPanel)->visible());
}

TEST_F(OpenSerEndToEnd, AClosedListTabOpensTheRankViewWhosePlaceIsClaimed) {
    // Gate 2 belongs to kind 2, the activity on tab 4. With 0 the window goes to the rank page
    // without asking for the list.
    enter([](devserver::OpenSerSource& s) { s.contests.gates[2] = 0; });
    ui::lua::LuaScript::script("opendialog`ui_yunopenser");
    auto d = yunOpenserDialog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->cellCount() == 10; }));
    ASSERT_TRUE(tapTab(*d, "4"));
    ASSERT_TRUE(recorded("jingjihuodong_rank_sys(yunOpenserDialog`16,2,0)"));
    // The own value shows that reply 16 has been drawn, which the checks below rely on.
    ASSERT_TRUE(run([&] { return d->getLabel(415)->text() == "5"; }));
    EXPECT_TRUE(d->getPanel(yunOpenserDialog::kRankPanel)->visible());
    EXPECT_TRUE(d->getButton(yunOpenserDialog::kRankTab)->isSelected());
    EXPECT_EQ(d->getLabel(413)->text(), starling::utils::BdfManager::globalText("openSer", 1));
    const auto caption = d->getLabel(414);
    EXPECT_EQ(caption->text(), starling::utils::BdfManager::globalText("openSer", 28));
    EXPECT_EQ(d->getLabel(415)->x(), caption->x() + caption->m_TextField()->textBounds().width - 6);
    EXPECT_EQ(d->getLabel(401)->text(), "龙哥");
    EXPECT_EQ(d->getLabel(402)->text(), "小明");
    EXPECT_EQ(d->getLabel(403)->text(), starling::utils::BdfManager::globalText("openSer", 2));
    const auto& items = d->levelItems();
    ASSERT_EQ(items.size(), 6u);
    // Items stand 101 apart in their place's panel, so the third is at 2 * 101 = 202.
    EXPECT_EQ(items[2]->x(), 202);
    EXPECT_EQ(d->getLabel(411)->text(), "排名奖励于活动结束时按名次发放,前三名各得一份");
    // Place 1 claimed, place 3 not reached: the got label, and the grey untouchable button.
    EXPECT_TRUE(d->getLabel(407)->visible());
    EXPECT_FALSE(d->getButton(404)->visible());
    EXPECT_FALSE(d->getButton(406)->touchable());
    EXPECT_EQ(d->getButton(406)->getImageURL(), "yunOpen_btnGray1");

    // Place 2 is claimable: the claim answers with the states alone, the awards stay.
    ASSERT_TRUE(d->getButton(405)->touchable());
    ASSERT_TRUE(tap(*d->getButton(405)));
    ASSERT_TRUE(recorded("jingjihuodong_rank_sys(yunOpenserDialog`16,2,1)"));
    ASSERT_TRUE(run([&] { return d->getLabel(408)->visible(); }));
    EXPECT_FALSE(d->getButton(405)->visible());
    EXPECT_EQ(d->levelItems().size(), 6u);
    EXPECT_EQ(service->contests().claims(), (std::vector<std::string>{"rank 2,2"}));

    // The closed list tab: its message, the rank tab kept, nothing sent.
    settle(10);
    // Taken after the session has settled, so that calls still under way are not blamed on the
    // tap. A call that is not sent cannot be waited for, so the test lets some time pass after the
    // tap and then compares the counts.
    const size_t before = records("script").size();
    ASSERT_TRUE(tap(*d->getButton(yunOpenserDialog::kListTab)));
    settle(20);
    EXPECT_EQ(records("script").size(), before);
    // The message depends on the activity: text 31 is the one for activity 4.
    EXPECT_EQ(testsupport::lastShownNotice(), starling::utils::BdfManager::globalText("openSer", 31));
    EXPECT_TRUE(d->getButton(yunOpenserDialog::kRankTab)->isSelected());
}

}  // namespace

// The fund, finance and wheel pages against the sample source's pages.
class OpenSerPagesEndToEnd : public OpenSerEndToEnd {
protected:
    // Opens the window and taps one tab. It waits for the ten tabs first, because a tab cannot be
    // found before the server's list has arrived. Null means that the window or the tab is
    // missing, so callers stop there with ASSERT_TRUE.
    std::shared_ptr<yunOpenserDialog> openOn(const char* id) {
        ui::lua::LuaScript::script("opendialog`ui_yunopenser");
        auto d = yunOpenserDialog::instance();
        EXPECT_TRUE(d && run([&] { return d->cellCount() == 10; }));
        if (!d || !d->cellOf(id)) return nullptr;
        EXPECT_TRUE(tapTab(*d, id));
        return d;
    }
    static std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }
};

TEST_F(OpenSerPagesEndToEnd, NotEligibleTheFundOffersRecharging) {
    enter([](devserver::OpenSerSource& s) { s.fund.eligible = "0"; });
    const auto d = openOn("10");
    ASSERT_TRUE(d);
    ASSERT_TRUE(recorded("chaobajijin_sys(yunOpenserDialog`11,0)"));
    // The size of the data shows that reply 11 has been read; until then the buttons say nothing
    // about eligibility.
    ASSERT_TRUE(run([&] { return d->m_fundData.size() == 7; }));
    EXPECT_TRUE(d->getButton(265)->visible());
    // The recharge button 265 takes the place of the purchase button 293, so exactly one of the
    // two may show.
    EXPECT_FALSE(d->getButton(293)->visible());
    EXPECT_TRUE(d->getPanel(258)->visible());
}

TEST_F(OpenSerPagesEndToEnd, TheFundIsBoughtThenItsLevelsFallDueAndAreClaimedOneByOne) {
    enter();
    const auto d = openOn("10");
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->m_fundData.size() == 7; }));
    EXPECT_TRUE(d->getButton(293)->visible());
    EXPECT_FALSE(d->m_bFundCanSel);
    ASSERT_TRUE(tap(*d->getButton(293)));
    ASSERT_TRUE(recorded("chaobajijin_sys(yunOpenserDialog`11,1)"));
    // Bought: level 1 falls due and is selected.
    ASSERT_TRUE(run([&] { return d->getPanel(260)->visible(); }));
    // The key is the level plus 1, because 1 stands for the purchase: buying sends "11,1" and
    // claiming level 1 sends "11,2". After that claim the key moves on to 3, which is level 2.
    EXPECT_EQ(d->m_iFundBuyKey, 2);
    EXPECT_TRUE(d->getButton(270)->touchable());
    EXPECT_EQ(d->getLabel(269)->text(), starling::utils::sprintf(text("openSer", 8), "1000"));
    ASSERT_TRUE(tap(*d->getButton(270)));
    ASSERT_TRUE(recorded("chaobajijin_sys(yunOpenserDialog`11,2)"));
    ASSERT_TRUE(run([&] { return d->m_iFundBuyKey == 3; }));
    EXPECT_EQ(service->fund().taken(), (std::vector<std::string>{"fund buy", "fund 2"}));
}

TEST_F(OpenSerPagesEndToEnd, BoughtTheHighestDueLevelIsSelectedAndItsClaimSendsItsIndex) {
    enter([](devserver::OpenSerSource& s) {
        s.fund.bought = "1";
        // State 2 is claimed, 0 due and 1 not yet due; the number behind it is the amount that
        // label 269 shows. Level 3 is the one due here, which gives the key 3 + 1 = 4.
        s.fund.levels = {"2=10", "2=20", "0=30", "1=40", "1=50"};
    });
    const auto d = openOn("10");
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->m_iFundBuyKey == 4; }));
    const auto marker = d->getPanel(292), level3 = d->getPanel(255);
    EXPECT_TRUE(marker->visible());
    // The centres are compared and not the left edges, so the check holds even if the marker and
    // the level's panel differ in width.
    EXPECT_DOUBLE_EQ(marker->x() + marker->width() / 2, level3->x() + level3->width() / 2);
    EXPECT_EQ(d->getLabel(269)->text(), starling::utils::sprintf(text("openSer", 8), "30"));
    ASSERT_TRUE(tap(*d->getButton(270)));
    ASSERT_TRUE(recorded("chaobajijin_sys(yunOpenserDialog`11,4)"));
    // Level 3 claimed, level 4 due: it is the one shown now.
    ASSERT_TRUE(run([&] { return d->m_iFundBuyKey == 5; }));
}

TEST_F(OpenSerPagesEndToEnd, TheFinancePlanIsBoughtAndTheListGoesToTheClaimableRow) {
    enter([](devserver::OpenSerSource& s) {
        // The last field is the row's state, and 0 makes the third row the claimable one. Rows
        // with 1 or 2 stand around it, so the list has to pass over rows 1 and 2 to reach it.
        s.fund.financeRows = {"A=1=2", "B=2=2", "C=3=0", "D=4=1", "E=5=1"};
    });
    const auto d = openOn("12");
    ASSERT_TRUE(d);
    ASSERT_TRUE(recorded("chaozhilicai_sys(yunOpenserDialog`14,0)"));
    const auto list = d->getListBox(yunOpenserDialog::kFinanceList);
    ASSERT_TRUE(run([&] { return list->comCount() == 5; }));
    EXPECT_TRUE(d->getButton(328)->touchable());
    // Row 3 is claimable: the list moves there smoothly.
    const double target = list->height() - 3 * list->rowHeight();
    // The move takes several frames, so the test waits for the exact end position. The row's
    // button is tapped further down, when the list is at rest.
    ASSERT_TRUE(run([&] { return list->getContents()->y() == target; }));
    ASSERT_TRUE(tap(*d->getButton(328)));
    // -1 buys the plan, while a positive number names the row to claim, as in "14,3" below.
    ASSERT_TRUE(recorded("chaozhilicai_sys(yunOpenserDialog`14,-1)"));
    ASSERT_TRUE(run([&] { return !d->getButton(328)->touchable(); }));
    EXPECT_EQ(d->getButton(328)->text(), text("btnText", 3));
    // The children count from 0, so index 2 is the row that is claimed with 3.
    ASSERT_TRUE(tap(*std::dynamic_pointer_cast<ui::active::YunOpenFinanceCell>(list->getAllChild()[2])->getButton(336)));
    ASSERT_TRUE(recorded("chaozhilicai_sys(yunOpenserDialog`14,3)"));
    EXPECT_EQ(service->fund().taken(), (std::vector<std::string>{"finance buy", "finance 3"}));
}

TEST_F(OpenSerPagesEndToEnd, TheWheelDrawsTheChosenCountAfterTheConfirmation) {
    enter([](devserver::OpenSerSource& s) { s.fund.draws = 2; });
    Game::mainPlayer()->set_m_dwMoney(50);
    // A notice left from before could otherwise be taken for the answer to a tap, as the checks
    // look at the last one.
    testsupport::clearShownNotices();
    const auto d = openOn("11");
    ASSERT_TRUE(d);
    ASSERT_TRUE(recorded("chaobazhuanpan_sys(yunOpenserDialog`12,0)"));
    const auto list = d->getListBox(305);
    ASSERT_TRUE(run([&] { return list->comCount() == 2; }));
    EXPECT_TRUE(d->getButton(302)->touchable());
    const auto input = d->getEdit(301);
    const auto notices = [] { return testsupport::shownNotices(); };
    // 0 is refused with a text of its own. 51 is above both the 50 money and the 2 draws, and the
    // message repeats the typed number. The last entry has eleven digits and does not fit into 32
    // bits; it has to come back unchanged and must not wrap round to a small count that would be
    // accepted.
    for (const auto& [typed, want] : std::vector<std::pair<std::string, std::string>>{
             {"0", text("openSer", 13)},
             {"51", starling::utils::sprintf(text("openSer", 16), "51")},
             {"12345678901", starling::utils::sprintf(text("openSer", 16), "12345678901")}}) {
        input->setText(typed);
        ASSERT_TRUE(tap(*d->getButton(302)));
        ASSERT_FALSE(notices().empty());
        EXPECT_EQ(notices().back(), want) << typed;
    }
    input->setText("2");
    ASSERT_TRUE(tap(*d->getButton(302)));
    // The bet button opens a question that names the count. The draw goes out after its button 1
    // is tapped, as call 13 with that count; call 12 loads the page.
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, starling::utils::sprintf(text("openSer", 15), "2"));
    ASSERT_TRUE(tap(*ui::alertdialogmanager::button(1)));
    ASSERT_TRUE(recorded("chaobazhuanpan_sys(yunOpenserDialog`13,2)"));
    ASSERT_TRUE(run([&] { return d->m_turnPage->m_cTurntable->isRuning(); }));
    // No draws left: the bet button greys.
    EXPECT_FALSE(d->getButton(302)->touchable());
    // The notice, the new row and the service's log are checked once the wheel has come to rest.
    // The list started with two rows, so the third is this draw's record.
    ASSERT_TRUE(run([&] { return !d->m_turnPage->m_cTurntable->isRuning(); }));
    EXPECT_EQ(notices().back(), starling::utils::sprintf(text("openSer", 14), "元宝", "100"));
    ASSERT_EQ(list->comCount(), 3);
    const auto last = std::dynamic_pointer_cast<ui::active::YunRecordCell>(list->getAllChild()[2]);
    ASSERT_TRUE(last && last->m_cLabel);
    EXPECT_NE(last->m_cLabel->text().find("元宝 x100"), std::string::npos) << last->m_cLabel->text();
    EXPECT_EQ(service->fund().taken(), (std::vector<std::string>{"draw 2"}));
}

// The gift-purchase, boss-kill and siege pages against the sample source's bags, bosses and siege.
TEST_F(OpenSerPagesEndToEnd, GiftBagsBossPagesAndTheSiegeAnswerEveryClaimWithTheirNewState) {
    // One window goes through three pages. In the calls of each, a second number of 0 loads the
    // page and another one claims: the bag, the boss page, or 1 for the siege.
    enter();
    auto d = openOn("1");
    ASSERT_TRUE(d);
    ASSERT_TRUE(recorded("libaogoumai_sys(yunOpenserDialog`2,0)"));
    const auto buy = d->getButton(yunOpenserDialog::kGiftBuyBtn);
    // Bags 0, 1, 0, 2: bag 1 lit, bag 2 grey; a bag change sends nothing.
    ASSERT_TRUE(run([&] { return d->showed; }));
    EXPECT_TRUE(buy->touchable());
    EXPECT_EQ(buy->text(), text("btnText", 0));
    EXPECT_EQ(d->getPanel(156)->width(), 398);
    EXPECT_EQ(d->getPanel(156)->height(), 178);
    // Changing bags works on data already loaded, so the count has to stay the same over both
    // taps. The second tap returns to bag 1, which is the one that can still be bought.
    const size_t before = records("script").size();
    ASSERT_TRUE(tap(*d->getButton(21)));
    EXPECT_FALSE(buy->touchable());
    EXPECT_EQ(buy->text(), text("btnText", 1));
    EXPECT_EQ(d->getPanel(308)->x(), 35);
    ASSERT_TRUE(tap(*d->getButton(20)));
    EXPECT_EQ(records("script").size(), before);
    ASSERT_TRUE(tap(*buy));
    ASSERT_TRUE(recorded("libaogoumai_sys(yunOpenserDialog`2,1)"));
    // The purchase's answer greys the button; the bag was buyable before the tap, so this cannot
    // hold too early.
    ASSERT_TRUE(run([&] { return !buy->touchable(); }));
    EXPECT_EQ(service->gifts().taken(), (std::vector<std::string>{"bag 1"}));

    // Boss kills: page 1 in index order (8101 and 8103 killed), paging without requests, page 3
    // claimed and answered with page 1.
    ASSERT_TRUE(tapTab(*d, "2"));
    ASSERT_TRUE(recorded("bossjisha_sys(yunOpenserDialog`3,0)"));
    // The first name is filled in by the page's answer, so a text in label 66 is the sign to go
    // on.
    ASSERT_TRUE(run([&] { return !d->getLabel(66)->text().empty(); }));
    EXPECT_EQ(d->getLabel(66)->text(), "赤焰魔");
    EXPECT_EQ(d->getLabel(67)->text(), "寒冰尸王");
    EXPECT_FALSE(d->getPanel(52)->visible());
    // The panel marks a boss that has not been killed. The first and third of the page are killed,
    // so the middle one alone shows it.
    EXPECT_TRUE(d->getPanel(53)->visible());
    EXPECT_FALSE(d->getPanel(54)->visible());
    EXPECT_FALSE(d->getButton(64)->touchable());
    const size_t paged = records("script").size();
    ASSERT_TRUE(tap(*d->getButton(65)));
    ASSERT_TRUE(tap(*d->getButton(65)));
    // Two taps on the forward button lead from page 1 to page 3, and the claim then carries that
    // page number.
    EXPECT_EQ(d->curpage, 3);
    EXPECT_EQ(d->getLabel(66)->text(), "烈焰火龙");
    EXPECT_EQ(records("script").size(), paged);
    ASSERT_TRUE(tap(*d->getButton(yunOpenserDialog::kBossGetBtn)));
    ASSERT_TRUE(recorded("bossjisha_sys(yunOpenserDialog`3,3)"));
    // The claim's answer turns the window back to page 1. As the page was 3 before, the change
    // shows that the answer has arrived.
    ASSERT_TRUE(run([&] { return d->curpage == 1; }));
    EXPECT_EQ(service->gifts().taken().back(), "boss page 3");

    // The siege: five items 101 and 95 apart, claimed, then grey with "btnText" 1.
    ASSERT_TRUE(tapTab(*d, "7"));
    ASSERT_TRUE(recorded("shachengzhengba_sys(yunOpenserDialog`4,0)"));
    ASSERT_TRUE(run([&] { return d->m_sbkItems.size() == 5; }));
    EXPECT_EQ(d->m_sbkItems[1]->x(), 101);
    // The fifth item lies 95 lower than the first, on the second line of the grid.
    EXPECT_EQ(d->m_sbkItems[4]->y(), 95);
    const auto claim = d->getButton(yunOpenserDialog::kSbkGetBtn);
    EXPECT_TRUE(claim->touchable());
    ASSERT_TRUE(tap(*claim));
    ASSERT_TRUE(recorded("shachengzhengba_sys(yunOpenserDialog`4,1)"));
    ASSERT_TRUE(run([&] { return !claim->touchable(); }));
    EXPECT_EQ(claim->text(), text("btnText", 1));
    EXPECT_EQ(service->gifts().taken().back(), "siege");
}

// The consume snatch and consume rank pages against the sample source's periods and places.
TEST_F(OpenSerPagesEndToEnd, TheSnatchFollowsTheRunningPeriodAndTheClaimedRankShowsGot) {
    // Three seconds left make the count-down short enough to be waited out at the end of the
    // snatch checks.
    enter([](devserver::OpenSerSource& s) { s.consume.left = "3"; });
    auto d = openOn("8");
    ASSERT_TRUE(d);
    ASSERT_TRUE(recorded("xiaofeipazmo_sys(yunOpenserDialog`9,1,0)"));
    // The server runs period 2: the page selects it and asks for it.
    ASSERT_TRUE(recorded("xiaofeipazmo_sys(yunOpenserDialog`9,2,0)"));
    ASSERT_TRUE(run([&] {
        // Two replies are involved: the first, asked for period 1, names period 2, which is then
        // asked for in turn. The wait takes in the period, the rows, the items and a name
        // together, because the period alone may already be right while the rows are still
        // unfilled.
        return d->getSnatchPeriod() == 2 && d->m_snatchCells.size() == 5 && d->m_snatchCells[0]->awards().size() == 2 &&
               d->m_snatchCells[0]->m_cNameLabel->text() == "龙哥";
    }));
    const std::vector<std::string> badges = {"1", "2", "3", "4-5", "6-10"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d->m_snatchCells[i]->y(), 109.0 * double(i));
        EXPECT_EQ(d->m_snatchCells[i]->m_cRankLabel->text(), badges[i]);
    }
    EXPECT_EQ(d->m_snatchCells[0]->awards()[1]->x(), 101);
    EXPECT_EQ(d->m_snatchCells[3]->m_cNameLabel->text(), "阿木");
    EXPECT_TRUE(d->getLabel(213)->visible());

    // Rank 1's claim; the answer shows it got.
    ASSERT_TRUE(tap(*d->m_snatchCells[0]->m_cGotBtn));
    // The numbers behind 9 are the period and the rank; a rank of 0, as in the calls above, asks
    // for the page without claiming.
    ASSERT_TRUE(recorded("xiaofeipazmo_sys(yunOpenserDialog`9,2,1)"));
    ASSERT_TRUE(run([&] { return d->m_snatchCells[0]->m_cGotLabel->visible(); }));
    EXPECT_EQ(service->consume().taken(), (std::vector<std::string>{"snatch 2,1"}));

    // Period 3 has not begun, the shown period is period 2: neither tap asks.
    const std::string period2 = "xiaofeipazmo_sys(yunOpenserDialog`9,2,0)";
    // The base value for the request at the count-down's end. The wait for that request has a
    // raised limit, since it must outlast the three seconds.
    const size_t asked = count(period2);
    ASSERT_TRUE(tap(*d->getButton(197)));
    ASSERT_TRUE(tap(*d->getButton(196)));
    EXPECT_EQ(d->getSnatchPeriod(), 2);
    // At the count-down's end (three seconds here) period 2 is asked again.
    ASSERT_TRUE(run([&] { return count(period2) == asked + 1; }, 6000));
    // Checked after the count-down, so that a call sent by the tap on period 3 would have had time
    // to be recorded.
    EXPECT_EQ(count("xiaofeipazmo_sys(yunOpenserDialog`9,3,0)"), 0u);

    // The consume rank: the places' winners and awards, the description, place 2 claimed.
    ASSERT_TRUE(tapTab(*d, "9"));
    ASSERT_TRUE(recorded("xiaofeipaihang_sys(yunOpenserDialog`10,0)"));
    // The item count shows that the rank page's answer has been drawn; the labels checked next are
    // filled from the same answer.
    ASSERT_TRUE(run([&] { return d->m_rankItems.size() == 6; }));
    EXPECT_EQ(d->getLabel(225)->text(), "阿木");
    EXPECT_EQ(d->getLabel(227)->text(), text("openSer", 2));
    EXPECT_EQ(d->getLabel(244)->text(), text("openSer", 1));
    EXPECT_FALSE(d->getLabel(241)->text().empty());
    EXPECT_TRUE(d->getPanel(yunOpenserDialog::kCountDownPanel)->visible());
    ASSERT_TRUE(tap(*d->getButton(229)));
    ASSERT_TRUE(recorded("xiaofeipaihang_sys(yunOpenserDialog`10,2)"));
    // The got label replaces the button, so both are waited for before the service's log is read.
    ASSERT_TRUE(run([&] { return d->getLabel(371)->visible() && !d->getButton(229)->visible(); }));
    EXPECT_EQ(service->consume().taken().back(), "rank 2");
}

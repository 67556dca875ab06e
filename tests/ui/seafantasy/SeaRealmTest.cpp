// The sea realm's windows on the shell's headless stage with the kit's layouts, table rows and
// texts: the entry window's stages, award records, enter buttons and re-entry delay, the shop
// beside it; the panel inside the realm on a realm map and on a dungeon map (groups, progress,
// count-down, reward state and cell, claim, leave, bag, slide) and on a map without a row.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "StructDefines/stItem.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Text.h"
#include "starling/text/HtmlText.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/seafantasy/CanghaiShopDialog.h"
#include "ui/seafantasy/Canghaishow.h"
#include "ui/seafantasy/SeafantasyDialog.h"
#include "ui/seafantasy/fantasyShow.h"
#include "ui/seafantasy/seafantasycell.h"
#include "ui/tipmsg/tipmsgStaticClass.h"

namespace {

using ui::seafantasy::CanghaiDialog;
using ui::seafantasy::CanghaiShopDialog;
using ui::seafantasy::Canghaishow;
using ui::seafantasy::fantasyShow;
using ui::seafantasy::SeafantasyDialog;
using ui::seafantasy::seafantasycell;
using Strings = std::vector<std::string>;

// The scale shared by the entry window's award cells and the panel's reward cell, about 0.795. The
// operands are doubles on purpose, as 66 / 83 in integers would be 0.
constexpr double kCellScale = 66.0 / 83.0;

// The text a rich text shows, markup read.
std::string shown(const std::string& html) { return starling::text::HtmlText::parse(html, {}).text(); }

// The headless stage moves on when a test asks for frames, so delays, count-downs and slides run
// on frame time. The server's part is played by handing message strings straight to OnScriptMsg,
// and requests are read back from the recorded script calls.
class SeaRealm : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_seafantasy", "itemicons", "ui_itemshowpanel", "ui_bag"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"seafantasy", "canghaishop", "canghaihuanjing", "itemshowpanel", "ui_lianti"})
            testsupport::installKitLayout(dir, layout);
        shelltest::loadTable(dir, "clientdb_canghai_tbl", testsupport::hudKitSource("assets/tables/clientdb_canghai_tbl.csv"));
        startGameWithItems(testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        // The server selection is closed when the start has opened it, so that each test begins
        // without that window on the stage.
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"searealm.json", "ui.json"});
        // No map change runs in these tests, since panelOn writes the map number directly; the
        // flag is therefore set by hand.
        Kelb_Main::ClientMapchangeComplete = true;
        hud = ui::control::getme();
        stage.frame(10000);
        // Comes last, so that calls sent while the game and the main screen start up do not count
        // in a test's expectations.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        // The three pointers are collected before the first Close, and the list owns a reference
        // to each. A window that goes down together with another, as the shop does with the entry
        // window, is thus still a valid object when its turn comes. Windows that are not open give
        // null and are skipped.
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{SeafantasyDialog::instance(), CanghaiShopDialog::instance(),
                                                                              CanghaiDialog::instance()})
            if (d) d->Close();
        Shell::TearDown();
    }

    // Gets the window and draws frames until its layout is complete. Tests look up labels and
    // buttons by id straight afterwards, so the wait has to come before such a lookup.
    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        return d;
    }
    std::shared_ptr<SeafantasyDialog> entry() {
        auto d = laidOut<SeafantasyDialog>();
        d->setVisible(true);
        return d;
    }
    // The panel built on a map.
    std::shared_ptr<CanghaiDialog> panelOn(int map) {
        // The map number has to be in place before the panel is built, because the panel takes its
        // kind and texts from it: 201 gives the realm group, 203 the dungeon group, 101 neither.
        gamemap::getme()->m_nMapID = map;
        auto p = laidOut<CanghaiDialog>();
        p->setVisible(true);
        return p;
    }
    // Returns the list's children of one row class, in list order. Children of another class are
    // dropped, so the size checks in the tests also prove the rows' type.
    template <class Row>
    static std::vector<std::shared_ptr<Row>> rows(const component::K3Dialog& d, int list) {
        std::vector<std::shared_ptr<Row>> out;
        for (const auto& r : d.getListBox(list)->getAllChild())
            if (auto row = std::dynamic_pointer_cast<Row>(r)) out.push_back(row);
        return out;
    }
    // Reading does not empty the record: a second calls() returns the same entries again. A test
    // that wants to see just the next request calls forgetScriptCalls() first.
    static Strings calls() { return testsupport::sentScriptCalls(); }
    // Writes each item cell as id@x,y with the position cut to whole pixels, so "13@80,0" is item
    // 13, 80 to the right. Children that are no item cells are left out.
    static Strings cells(const component::K3Panel& strip) {
        Strings out;
        for (int i = 0; i < strip.numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(strip.getChildAt(i)))
                out.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(c->x())) + "," + std::to_string(int(c->y())));
        return out;
    }
    // The id must exist in the dialog's layout, as the component is used without a null check.
    static bool shownAt(const component::K3Dialog& d, int id) { return d.getComponent(id)->visible(); }
    // Splits the time into frames of 100 ms, so 2.9 gives 29 frames. Anything finer than a tenth
    // of a second is cut off.
    void seconds(double s) { stage.frames(static_cast<int>(s * 10), 100); }

    std::shared_ptr<ui::control> hud;
};

// ---- the entry window ----

TEST_F(SeaRealm, StagesShowNameAndConditionWithTheirAwardCells) {
    const auto d = entry();
    const auto stages = rows<Canghaishow>(*d, SeafantasyDialog::kStageList);
    ASSERT_EQ(stages.size(), 3u) << "one row per id of the stage list";
    // The label keeps the markup with its sizes scaled to the stage's content scale.
    EXPECT_EQ(stages[0]->m_cLable->text(),
              component::K3Label::scaleFontSizes("沧海一<font size='20'>（等级≥40）</font>", stage.starling().contentScaleFactor()));
    // Cells stand 80 apart in the order of the stage's awards, so the third one starts at 160.
    EXPECT_EQ(cells(*stages[0]->m_cPanle), (Strings{"12@0,0", "13@80,0", "21@160,0"}));
    EXPECT_EQ(cells(*stages[1]->m_cPanle), (Strings{"21@0,0", "22@80,0"}));
    // The strip draws over the row's background, which would hide its cells.
    EXPECT_GT(stages[0]->getChildIndex(stages[0]->m_cPanle.get()), stages[0]->getChildIndex(stages[0]->getPanel(43).get()));
    const auto cell = std::dynamic_pointer_cast<ui::item::itembox>(stages[0]->m_cPanle->getChildAt(0));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->isShowOpera);
    EXPECT_DOUBLE_EQ(cell->scaleX(), kCellScale);
    EXPECT_DOUBLE_EQ(cell->scaleY(), kCellScale);
    // An untouchable cover lets taps through to what lies beneath it.
    EXPECT_FALSE(d->getPanel(SeafantasyDialog::kCover)->touchable());

    // A stage id without a table row: a row with no text and no cells.
    stages[0]->setInfo("999");
    // The row held a text and three cells until now, so these two checks also show that setInfo
    // clears the old content before it fills the row.
    EXPECT_EQ(stages[0]->m_cLable->text(), "");
    EXPECT_EQ(stages[0]->m_cPanle->numChildren(), 0);
}

TEST_F(SeaRealm, RecordsShowOtherPlayersTextsAsPlainTextAndTheItemAfterTheLine) {
    const auto d = entry();
    // The record's parts are split at "=", so markup in a name comes without it.
    d->OnScriptMsg({"7+<u>X</u><br>=东海&<b>=12+a=b=99999+=+张三=北海=22"});
    // The message splits at "+" into the number 7 and four records, and each record at "=" into
    // player, stage and item id. The second names an item the table lacks, the third is a bare
    // "=".
    const auto r = rows<fantasyShow>(*d, SeafantasyDialog::kRecordList);
    ASSERT_EQ(r.size(), 4u) << "one row per record, field 0 skipped";
    // The names show as they came: no line, no bold, no line break.
    EXPECT_EQ(shown(r[0]->m_cLable->text()), "<u>X</u><br>在东海&<b>获得");
    // Checks the style of each run as well, since a tag that took effect would change the look of
    // the line even where its words still match.
    for (const auto& run : starling::text::HtmlText::parse(r[0]->m_cLable->text(), {}).runs) {
        EXPECT_FALSE(run.style.bold);
        EXPECT_FALSE(run.style.underline);
    }
    const auto base = mydb_gamecfg::mydb_item_base_map_get(12);
    ASSERT_TRUE(base);
    EXPECT_EQ(shown(r[0]->m_cItemName->text()), base->name);
    char colour[8];
    // The mask keeps the colour to six hex digits, which with the closing zero fit into the eight
    // bytes. Without it, a value with higher bits set would print longer and be cut.
    std::snprintf(colour, sizeof colour, "%06x", static_cast<unsigned>(base->namecolor & 0xFFFFFF));
    EXPECT_NE(r[0]->m_cItemName->text().find(std::string("#") + colour), std::string::npos);
    // The name starts where the drawn text of the line ends, not at the label's own width, so it
    // follows lines of different length.
    EXPECT_DOUBLE_EQ(r[0]->m_cItemName->x(), r[0]->m_cLable->x() + r[0]->m_cLable->gettextBounds().width);
    EXPECT_EQ(r[0]->m_cItem->m_nItemId, 12);
    EXPECT_FALSE(r[0]->m_cItem->parent()) << "the record's cell is never on the display";
    // An unknown item and an empty record leave empty rows.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(r[i]->m_cLable->text(), "") << i;
        EXPECT_EQ(r[i]->m_cItemName->text(), "") << i;
    }
    // The two empty rows keep their places, so the record after them is still filled and stays at
    // index 3.
    EXPECT_EQ(r[3]->m_cItem->m_nItemId, 22);

    // A touch on the item's name opens its detail panel without action buttons.
    rt::Event touch(starling::events::Event::TRIGGERED);
    // Calls the handler directly, without a touch position; the row need not be laid out in its
    // list for this.
    r[0]->onNameTouch(touch);
    const auto panel = ui::item::itemshowpanel::instance();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->visible());
    ASSERT_TRUE(panel->getItem());
    EXPECT_EQ(panel->getItem()->dwBaseID, 12);
    EXPECT_FALSE(panel->m_isshowbuttons);

    // "7" alone empties the list; other numbers change nothing.
    d->OnScriptMsg({"3+x=y=12"});
    EXPECT_EQ(d->getListBox(SeafantasyDialog::kRecordList)->comCount(), 4);
    d->OnScriptMsg({"7"});
    EXPECT_EQ(d->getListBox(SeafantasyDialog::kRecordList)->comCount(), 0);
}

TEST_F(SeaRealm, EnterButtonsSendTheirStageOnceWithinTheDelay) {
    const auto d = entry();
    EXPECT_EQ(SeafantasyDialog::delayTime(), 3000) << "the kit's delay text";
    // Button ids do not follow the stage order: 4 is stage 1, then 10 down to 6 are stages 2 to 6.
    const struct {
        int button;
        const char* arg;
    } buttons[] = {{4, "1,1"}, {10, "2,2"}, {9, "3,3"}, {8, "4,4"}, {7, "5,5"}, {6, "6,6"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        testsupport::forgetScriptCalls();
        // The last notice is a static shared by all rounds. Without clearing it, the notice of the
        // round before would satisfy the check below.
        ui::tipmsg::tipmsgStaticClass::m_nLastStr.clear();
        d->getButton(b.button)->onClick();
        EXPECT_EQ(calls(), Strings{std::string("CangHaiHuanJingEnter(SeafantasyDialog`") + b.arg + ")"});
        // A second press within the delay: the notice, nothing sent.
        d->getButton(4)->onClick();
        EXPECT_EQ(calls().size(), 1u);
        EXPECT_EQ(ui::tipmsg::tipmsgStaticClass::m_nLastStr, starling::utils::BdfManager::globalText("system", 240));
        // The presses in between must not restart the delay. It runs from the first press: 2.9 s
        // plus 0.2 s makes 3.1 s, just past the 3 s. Had the press at 2.9 s started it anew, the
        // flag would still be set at the end of the round, and the next button would send nothing.
        seconds(2.9);
        d->getButton(10)->onClick();
        EXPECT_EQ(calls().size(), 1u) << "still within 3 s";
        seconds(0.2);
        EXPECT_FALSE(d->m_bHasEnter);
    }
    // Another button sends nothing but starts the delay all the same.
    testsupport::forgetScriptCalls();
    auto other = std::make_shared<component::K3Button>();
    other->setID(5);
    // The same handler is hooked to a button with id 5, which stands for no stage, to reach the
    // case that none of the window's enter buttons in the table above reaches.
    other->addActionListener(rt::fn(d.get(), &SeafantasyDialog::onEnterBtn), 0);
    other->onClick();
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(d->m_bHasEnter);
}

TEST_F(SeaRealm, TheDelayTextFallsBackTo2000WhenItGivesNoPositiveNumber) {
    const struct {
        std::optional<std::string> text;
        int ms;
    } cases[] = {{std::nullopt, 2000}, {"abc", 2000}, {"-5", 2000}, {"0", 2000}, {"1500", 1500}, {"800ms", 800}};
    // Leading digits are enough, so "800ms" gives 800. No text, no number, zero and a negative
    // number all end at 2000.
    for (const auto& c : cases) EXPECT_EQ(SeafantasyDialog::delayFromText(c.text), c.ms) << c.text.value_or("(missing)");
}

TEST_F(SeaRealm, TheShopOpensBesideTheWindowOnceAndGoesWithIt) {
    const auto d = entry();
    d->getButton(SeafantasyDialog::kShopButton)->onClick();
    stage.frames(5);
    const auto shop = CanghaiShopDialog::instance();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->visible());
    EXPECT_EQ(shop->x(), int(d->x() + 756));
    EXPECT_EQ(shop->y(), int(d->y()));
    const auto r = rows<seafantasycell>(*shop, CanghaiShopDialog::kList);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]->m_clabName->text(), "金创药");
    EXPECT_EQ(r[0]->m_clabMoney->text(), "100");
    EXPECT_EQ(r[0]->m_cItem->m_nItemId, 12);
    EXPECT_EQ(r[2]->itemId, "22");
    // The second row's buy button sends that row's own item id, 13.
    r[1]->getButton(7)->onClick();
    EXPECT_EQ(calls(), Strings{"CangHaiHuanJing_FuBen_goumai(13)"});

    // Its own close hides it with its rows; the shop button shows the same window again.
    shop->onClose();
    EXPECT_FALSE(shop->visible());
    d->getButton(SeafantasyDialog::kShopButton)->onClick();
    // Closing the shop by itself hides the window and keeps the object, unlike closing the entry
    // window, which removes it.
    EXPECT_EQ(CanghaiShopDialog::instance(), shop);
    EXPECT_TRUE(shop->visible());
    // Three again and not six: the rows went when the shop was hidden and are built afresh when it
    // is shown.
    EXPECT_EQ(shop->getListBox(CanghaiShopDialog::kList)->comCount(), 3);

    // Closing the entry window removes both.
    d->onClose();
    EXPECT_FALSE(SeafantasyDialog::instance());
    EXPECT_FALSE(CanghaiShopDialog::instance());
}

// ---- the panel inside the realm ----

TEST_F(SeaRealm, OnARealmMapThePanelShowsTheRealmGroupProgressAndCountDown) {
    const auto p = panelOn(201);
    EXPECT_EQ(p->m_iType, CanghaiDialog::TYPE_CANGHAI);
    EXPECT_TRUE(shownAt(*p, 30));
    EXPECT_FALSE(shownAt(*p, 31));
    EXPECT_EQ(p->getLabel(44)->text(), "击杀海妖：");
    EXPECT_EQ(p->getLabel(5)->text(), "沧海幻境");
    EXPECT_EQ(p->getLabel(49)->text(), "沧海幻境");
    // The progress is placed right behind the drawn caption, whose width depends on the row's
    // text.
    EXPECT_DOUBLE_EQ(p->getLabel(8)->x(), p->getLabel(44)->x() + p->getLabel(44)->gettextBounds().width);
    EXPECT_EQ(p->getPanel(50)->x(), 150) << "the kit text's place";

    // Message 52 carries, in order, kills done, kills needed, seconds left, reward state and the
    // reward as item=count=binding: here 3 of 10, 1800 s, state 0, two of item 12, bound.
    hud->OnScriptMsg({"52+3+10+1800+0+12=2=1"});
    EXPECT_EQ(p->getLabel(8)->text(), "(3/10)");
    EXPECT_EQ(p->getLabel(28)->text(), "击败本层海妖后可领取奖励。");
    stage.frame(100);
    EXPECT_EQ(p->getLabel(10)->text(), "00:30:00");
    seconds(2);
    EXPECT_EQ(p->getLabel(10)->text(), "00:29:58");
    ASSERT_TRUE(p->m_cItem);
    EXPECT_EQ(p->m_cItem->m_nItemId, 12);
    EXPECT_EQ(p->m_cItem->getCount(), 2);
    EXPECT_EQ(p->m_cItem->getStitem()->btBinding, 1);
    EXPECT_DOUBLE_EQ(p->m_cItem->scaleX(), kCellScale);
    EXPECT_EQ(p->m_cItem->parent(), p->getPanel(18).get());

    // A second 52: one count-down, from the new value; the reward cell is reused.
    const auto cell = p->m_cItem;
    // The first count-down still has almost half an hour to go. If it kept running beside the new
    // one of 5 s, the label would not rest at zero after 6 s.
    hud->OnScriptMsg({"52+4+10+5+0+13=1"});
    EXPECT_EQ(p->m_cItem, cell);
    EXPECT_EQ(p->m_cItem->m_nItemId, 13);
    EXPECT_EQ(p->m_cItem->getStitem()->btBinding, 0) << "a missing binding flag reads 0";
    EXPECT_TRUE(p->countingDown());
    seconds(6);
    EXPECT_EQ(p->getLabel(10)->text(), "00:00:00");
    EXPECT_FALSE(p->countingDown());

    // An empty reward leaves the cell; 54 changes progress and state.
    hud->OnScriptMsg({"52+1+2+0+1+"});
    EXPECT_EQ(p->m_cItem->m_nItemId, 13);
    // Message 54 has progress and state but no time or reward: 7 of 10, state 1, which shows
    // button 16.
    hud->OnScriptMsg({"54+7+10+1"});
    EXPECT_EQ(p->getLabel(8)->text(), "(7/10)");
    EXPECT_TRUE(shownAt(*p, 16));
}

TEST_F(SeaRealm, RewardStatesSetTheButtonsMarkAndDescription) {
    const auto p = panelOn(202);
    // Opens in state 1, so that the first case, state 0, is already a visible change.
    hud->OnScriptMsg({"52+1+10+60+1+12=1=0"});
    // The four flags belong to button 16, button 23, the mark 22 and the picture 50. State 9
    // stands for a number without a meaning of its own: no button and no mark, just the picture.
    const struct {
        int state;
        bool leave, claim, claimed, picture;
        const char* description;
    } cases[] = {
        {0, false, true, false, true, "击败本层海妖后可领取奖励。"},
        {1, true, false, false, false, "击败本层海妖后可领取奖励。"},
        {9, false, false, false, true, "击败本层海妖后可领取奖励。"},
        {2, false, false, true, true, "本层奖励已领取，可以离开幻境。"},
    };
    // Taken before the 53 messages, so the loop compares button 20 with its own earlier state
    // rather than with a fixed value.
    const bool leave2 = shownAt(*p, 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        hud->OnScriptMsg({"53+" + std::to_string(c.state)});
        EXPECT_EQ(shownAt(*p, 16), c.leave);
        EXPECT_EQ(shownAt(*p, 23), c.claim);
        EXPECT_EQ(shownAt(*p, 22), c.claimed);
        EXPECT_EQ(shownAt(*p, 50), c.picture);
        EXPECT_EQ(p->getLabel(28)->text(), c.description);
        EXPECT_EQ(shownAt(*p, 20), leave2) << "button 20 is the layout's";
    }
}

TEST_F(SeaRealm, ClaimLeaveAndBagSendTheirCalls) {
    const auto p = panelOn(201);
    hud->OnScriptMsg({"52+3+10+1800+0+12=2=1"});
    testsupport::forgetScriptCalls();
    p->getButton(23)->onClick();
    EXPECT_EQ(calls(), Strings{"CangHaiHuanJing_GetJiangli()"}) << "sent at once, without a question";
    testsupport::forgetScriptCalls();

    // Leave: the question first, the call on its first button only.
    for (int button : {16, 20}) {
        SCOPED_TRACE(button);
        // In state 0 button 16 is hidden, as the reward state test shows; onClick reaches its
        // listener all the same, so both leave buttons can be tried in one state.
        p->getButton(button)->onClick();
        EXPECT_TRUE(calls().empty());
        ASSERT_TRUE(ui::alertdialogmanager::current());
        EXPECT_EQ(ui::alertdialogmanager::current()->title, "确定要离开沧海幻境吗？");
        ui::alertdialogmanager::pressButton(2);
        EXPECT_TRUE(calls().empty()) << "the second button only closes the box";
        p->getButton(button)->onClick();
        ASSERT_TRUE(ui::alertdialogmanager::current());
        ui::alertdialogmanager::pressButton(1);
        EXPECT_EQ(calls(), Strings{"CangHaiHuanJingleave()"});
        // Leaves no question box open for the second round, whose first check on the box would
        // otherwise find the old one.
        ui::alertdialogmanager::close();
        testsupport::forgetScriptCalls();
    }

    // The bag in the stage's middle, then its portable shop asked for.
    p->getButton(19)->onClick();
    const auto b = ui::bag::instance();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->visible());
    EXPECT_EQ(b->x(), int(Kelb_Main::StageWidth * 0.5 - b->getAllwidth() * 0.5));
    EXPECT_EQ(b->y(), int(Kelb_Main::StageHeight * 0.5 - b->height() * 0.5));
    // Opening the bag may send requests of its own, so the test looks at the last call and not at
    // the whole list.
    const Strings sent = calls();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "SuiShengShangDian()");
}

TEST_F(SeaRealm, OnTheDungeonMapTheDungeonGroupShowsAndItsLeaveHasItsCall) {
    const auto p = panelOn(203);
    EXPECT_EQ(p->m_iType, CanghaiDialog::TYPE_FB);
    EXPECT_FALSE(shownAt(*p, 30));
    EXPECT_TRUE(shownAt(*p, 31));
    EXPECT_EQ(p->getLabel(5)->text(), "沧海秘境");
    // The reward field is missing altogether here, and progress, time and state are still taken.
    hud->OnScriptMsg({"52+0+1+600+1"});
    EXPECT_EQ(p->getLabel(32)->text(), "击败秘境守卫即可完成副本。");
    EXPECT_EQ(p->getLabel(8)->text(), "(0/1)");
    EXPECT_FALSE(shownAt(*p, 50)) << "state 1: running";
    hud->OnScriptMsg({"54+1+1+0"});
    EXPECT_TRUE(shownAt(*p, 50));
    testsupport::forgetScriptCalls();
    p->getButton(34)->onClick();
    ASSERT_TRUE(ui::alertdialogmanager::current());
    ui::alertdialogmanager::pressButton(1);
    EXPECT_EQ(calls(), Strings{"CangHaiHuanJing_FuBen_likai()"});
}

TEST_F(SeaRealm, TheBodySlidesOutAndBack) {
    const auto p = panelOn(201);
    const auto body = p->getPanel(1);
    const auto arrow = p->getButton(6);
    arrow->onClick();
    // Five frames of 16 ms are 80 ms, still in the middle of the slide; the ten that follow bring
    // it to 240 ms, past its end. m_bShow changes at the end too, so it is still true here.
    stage.frames(5, 16);
    EXPECT_FALSE(shownAt(*p, 48)) << "the touch area comes at the end of the slide";
    EXPECT_TRUE(p->m_bShow);
    stage.frames(10, 16);
    EXPECT_EQ(body->x(), -body->width());
    EXPECT_FALSE(p->m_bShow);
    EXPECT_TRUE(shownAt(*p, 48));
    EXPECT_EQ(arrow->x(), int(body->width()));

    // Back by the touch area: the left arrow and the area's hiding at once.
    p->getPanel(48)->dispatchEvent(std::make_shared<rt::Event>(starling::events::Event::TRIGGERED));
    // The two directions differ: on the way out the touch area appears once the body has arrived,
    // on the way back it goes before the body has moved.
    EXPECT_FALSE(shownAt(*p, 48));
    EXPECT_EQ(arrow->x(), int(p->getPanel(2)->width() + 1));
    stage.frames(15, 16);
    EXPECT_EQ(body->x(), 0);
    EXPECT_TRUE(p->m_bShow);
}

TEST_F(SeaRealm, APanelWithoutARowTakesNoOpenDataButTheRewardState) {
    const auto p = panelOn(101);
    EXPECT_EQ(p->m_iType, CanghaiDialog::TYEP_NONE);
    // Remembers the label's text before any message, so the test does not depend on what the
    // layout puts there.
    const std::string caption = p->getLabel(8)->text();
    hud->OnScriptMsg({"52+3+10+1800+0+12=2=1"});
    hud->OnScriptMsg({"54+5+10+0"});
    EXPECT_EQ(p->getLabel(8)->text(), caption);
    EXPECT_FALSE(p->m_cItem);
    EXPECT_FALSE(p->countingDown());
    hud->OnScriptMsg({"53+2"});
    EXPECT_TRUE(shownAt(*p, 22));
    EXPECT_EQ(p->getLabel(28)->text(), "") << "no row, no description";
    // Closed by the main screen: the count-down stops with it.
    hud->OnScriptMsg({"53+0"});
    p->Close();
    EXPECT_FALSE(CanghaiDialog::instance());
}

// ---- as drawn ----

TEST_F(SeaRealm, TheWindowsAsDrawn) {
    // The entry window with its stages and two records, the shop beside it.
    const auto d = entry();
    d->OnScriptMsg({"7+<b>X</b>=沧海一=12+张三=沧海二=22"});
    d->getButton(SeafantasyDialog::kShopButton)->onClick();
    stage.frames(30);
    EXPECT_TRUE(stage.matchesReference("searealm_entry"));
    d->onClose();

    // The panel on a realm map, its reward claimable.
    auto p = panelOn(201);
    hud->OnScriptMsg({"52+3+10+1800+0+12=2=1"});
    stage.frames(30);
    EXPECT_TRUE(stage.matchesReference("searealm_realm"));
    // The next panel has to be a new one, since its group is settled by the map it is built on.
    // Closing this one first also keeps it out of the third picture.
    p->Close();

    // The panel on the dungeon map, running.
    p = panelOn(203);
    hud->OnScriptMsg({"52+0+1+600+1"});
    stage.frames(30);
    EXPECT_TRUE(stage.matchesReference("searealm_dungeon"));
}

}  // namespace

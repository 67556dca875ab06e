// The festival window end to end: the own character in the sample town against the test server,
// whose event service answers from assets/events/festival.txt: the frame's tabs, time, dots and
// picture, then each shared page kind under the festival's functions and answer numbers, from its
// opening call to the claim, buy, draw or button that follows; and the festival's own gift pages
// (the festival gift, the over-gift with its recharge jump, the resource exchange with its box, the
// lucky box with its records and own results, the whole-people purchase with its tiers).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "component/K3ListBox.h"
#include "mydb_gamecfg.h"
#include "StructDefines/stItemBase.h"
#include "starling/display/Image.h"
#include "starling/textures/TextureAtlas.h"
#include "ui/active/EventWindowSession.h"
#include "ui/active/Turntable.h"
#include "ui/active/YunActGiftCell.h"
#include "ui/active/YunActRankCell.h"
#include "ui/active/YunCollectionWordCell.h"
#include "ui/active/YunFestivalGiftCell.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunMysteryShopCell.h"
#include "ui/active/YunPeoPurchaseCell.h"
#include "ui/active/YunRecordCell.h"
#include "ui/active/YunResExchangeCell.h"
#include "ui/active/YunRushPurchaseCell.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"
#include "rt/Convert.h"
#include "Game.h"
#include "creatures/MainPlayer.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasuredialog.h"

namespace {

using ui::active::YunFestivalDialog;
using Window = std::shared_ptr<YunFestivalDialog>;
using Control = std::shared_ptr<starling::display::DisplayObject>;

// Shared by the tests of the festival window: the base runs the session and the waits, and this
// class adds the window's own resources, an opening that waits for the tabs, and a counter over
// the log of sent calls. The tests rely on openWindow having finished before they tap a tab.
class FestivalEndToEnd : public eventwindowtest::EventWindowSession<YunFestivalDialog> {
protected:
    // Besides the festival's own layout, the list has the treasure windows' layouts, because
    // several tests leave the festival through a button that opens one of them.
    FestivalEndToEnd() {
        atlas = "ui_festival";
        ops = {"festival_op1"};
        layouts = {"festival", "treasuredialog", "treasure2dialog", "itemshowpanel", "ui_chong"};
    }
    // Opens the window by the script text, then waits for its tabs. It returns a value, so gtest's
    // ASSERT macros cannot be used inside; a failure is recorded or signalled by nullptr, and
    // callers must assert on the result before using it.
    Window openWindow() {
        ui::lua::LuaScript::script("opendialog`YunFestivalDialog");
        auto d = YunFestivalDialog::instance();
        EXPECT_TRUE(d);
        // The null test comes first so the wait never dereferences a missing window. 20 is the
        // number of tabs the sample gives; a change in the sample's tab list must be followed here
        // and in the tab order test.
        if (!d || !run([&] { return d->m_cells.size() == 20; })) return nullptr;
        return d;
    }
    // Counts whole-string matches over the entire log, earlier windows of the same test included.
    // One count therefore says little by itself: callers take it before an action and compare
    // afterwards.
    size_t count(const std::string& call) const {
        const auto all = calls();
        return static_cast<size_t>(std::count(all.begin(), all.end(), call));
    }
};

// The two queries call the same function and differ only in the arguments: with the window's name
// for its own tabs, empty when the window closes. Exact matching in count keeps them apart.
constexpr const char* kDotCall = "jieriqingdian_kelingqujiangli(YunFestivalDialog`99)";
constexpr const char* kCloseCall = "jieriqingdian_kelingqujiangli()";

TEST_F(FestivalEndToEnd, TabsTimeDotsAndPicture) {
    enter();
    // Opened directly and not by openWindow, so that the opening call is checked before the wait
    // for the tabs its answer brings.
    ui::lua::LuaScript::script("opendialog`YunFestivalDialog");
    ASSERT_TRUE(recorded("JieRiHuoDongViewControl(YunFestivalDialog`0)"));
    const auto d = YunFestivalDialog::instance();
    ASSERT_TRUE(d);
    // 99 has no row: no tab. 5 first and selected, its page's call before its time's.
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 20; }));
    // Compared as an ordered list: the tabs are not sorted by id, so 10 stands after 22 and before
    // 3.
    EXPECT_EQ(tabIds(*d), (std::vector<std::string>{"5", "9", "19", "18", "22", "10", "3", "27", "29", "7", "14", "28",
                                                    "13", "4", "17", "30", "16", "15", "11", "12"}));
    EXPECT_EQ(d->m_cCurCell, d->m_cells.at("5"));
    ASSERT_TRUE(recorded(kDotCall));
    // The log is copied only after the dot query was seen, the last of the three calls in the
    // expected order, so all three positions come from one snapshot.
    const auto all = calls();
    const auto page = std::find(all.begin(), all.end(), "duihuan_system(YunFestivalDialog`4,0)");
    const auto time = std::find(all.begin(), all.end(), "jierihuodong_shijian(YunFestivalDialog`98,5)");
    // A call that is missing gives the end iterator, which also fails: without the page call, end
    // < time is false; without the time call, the next comparison becomes end < dot query, false
    // again.
    EXPECT_LT(page, time);
    EXPECT_LT(time, std::find(all.begin(), all.end(), kDotCall));
    ASSERT_TRUE(run([&] { return dots(*d) == std::vector<std::string>{"9", "22", "27"}; }));
    // A match searched backwards from position 0 can only sit at the start, so this is a prefix
    // test. The seconds that follow are left out because the clock keeps running while the test
    // waits.
    ASSERT_TRUE(run([&] { return d->getLabel(23)->text().rfind("23小时59分", 0) == 0; }));
    auto assets = starling::utils::AssetManager::getme();
    // Polled because the atlas may not be there on the first passes; the null test must stay ahead
    // of the texture lookup. The comparison is by texture identity, so an equal-looking copy would
    // not pass.
    ASSERT_TRUE(run([&] {
        const auto atlas = assets->getTextureAtlas("festival_op1");
        return atlas && d->m_cActiveOp->texture() == atlas->getTexture("festival_op1");
    }));
    // Closing asks the dots for the main screen; the server answers on its reply 45.
    ASSERT_TRUE(tap(*d->getCloseBtn()));
    EXPECT_FALSE(YunFestivalDialog::instance());
    ASSERT_TRUE(recorded(kCloseCall));
}

// Each shared kind: selecting the tab sends the page's call (none for the entries and 13), the
// answer draws it, and its claim, buy, draw or button sends the call that follows.
TEST_F(FestivalEndToEnd, EachSharedPageKindFromItsCallToItsClaim) {
    enter();
    // Counts only the children that are item boxes, so other decoration in the panel does not
    // disturb the number. A null panel counts as 0, which lets a wait poll it before the page is
    // built.
    auto boxes = [](const std::shared_ptr<component::K3Panel>& p) {
        size_t n = 0;
        for (int i = 0; p && i < p->numChildren(); ++i) n += std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)) != nullptr;
        return n;
    };
    // One row per tab. An empty open means that selecting the tab may send nothing but its time
    // call, a null drawn skips the wait for the answer, and a null act ends the case by closing
    // the window. closesFirst is read only when closes is set.
    struct Case {
        const char* id;
        const char* open;                          // "" for none
        std::function<bool(const Window&)> drawn;  // the answer drawn
        std::function<Control(const Window&)> act;  // the control the player taps
        const char* sent;  // what the act sends
        bool closes = false;
        bool closesFirst = false;  // the window closes before the call goes
    };
    // The number in a call is the page's own and often not the tab's id: tab 5 sends 4, tab 9
    // sends 5, and the wheel on tab 29 asks with 28 but draws with 29. Tabs 9, 19 and 18 share
    // m_giftCells, so their waits look at m_sCurGiftKey to know whose answer is drawn.
    const Case cases[] = {
        {"5", "duihuan_system(YunFestivalDialog`4,0)", [](const Window& d) { return d->m_exchangeCells.size() == 2; },
         [](const Window& d) -> Control { return d->m_exchangeCells[0]->m_cGetBtn; }, "duihuan_system(YunFestivalDialog`4,1)"},
        {"9", "zaixianhaoli(YunFestivalDialog`5,0)", [](const Window& d) { return d->m_sCurGiftKey == "9"; },
         [](const Window& d) -> Control { return d->m_giftCells[0]->m_cGetBtn; }, "zaixianhaoli(YunFestivalDialog`5,1)"},
        {"19", "JieRi_meirichongzhi(YunFestivalDialog`19,0)", [](const Window& d) { return d->m_sCurGiftKey == "19"; },
         [](const Window& d) -> Control { return d->m_giftCells[0]->m_cGetBtn; }, "JieRi_meirichongzhi(YunFestivalDialog`19,1)"},
        {"18", "JieRi_Wholepeople(YunFestivalDialog`97,0,18)", [](const Window& d) { return d->m_sCurGiftKey == "18"; },
         [](const Window& d) -> Control { return d->m_giftCells[0]->m_cGetBtn; }, "JieRi_Wholepeople(YunFestivalDialog`97,1,18)"},
        {"22", "JieRi_Haoli(YunFestivalDialog`96,0,22)",
         [](const Window& d) {
             // The places from the row template 95 (place label 98, holder 99) in the sheet 94.
             const auto& r = d->m_rankCells;
             // The size test guards the indexing after it, since this runs repeatedly before the
             // answer has filled the list. The parent test shows that the row was put into the
             // sheet's contents and not directly on the window.
             return r.size() == 3 && r[0]->parent() == d->getTouchSheet(94)->getContents().get() &&
                    r[0]->m_cRank->text() == "1" && r[0]->m_cName->text() == "Zuz" &&
                    r[1]->m_cName->text() == "[S2]Ada";
         },
         [](const Window& d) -> Control { return d->m_rankCells[0]->m_cGetBtn; }, "JieRi_Haoli(YunFestivalDialog`96,1,22)"},
        {"10", "xianshiqianggou(YunFestivalDialog`7,0)", [](const Window& d) { return d->m_rushPurchaseCells.size() == 2; },
         [](const Window& d) -> Control { return d->m_rushPurchaseCells[0]->m_cBuyBtn; }, "xianshiqianggou(YunFestivalDialog`7,1)"},
        {"3", "QuanmingLibao(YunFestivalDialog`3,0)", [&](const Window& d) { return boxes(d->getPanel(66)) == 2; },
         [](const Window& d) -> Control { return d->getButton(67); }, "QuanmingLibao(YunFestivalDialog`3,1)"},
        {"27", "JieRi_huodong_shengmishangdian(YunFestivalDialog`27,0)", [](const Window& d) { return d->m_shopCells.size() == 2; },
         [](const Window& d) -> Control { return d->m_shopCells[0]->m_cBuyBtn; },
         "JieRi_huodong_shengmishangdian(YunFestivalDialog`27,1)"},
        {"29", "JieRi_zhuanpan_sys(YunFestivalDialog`28,0)", [](const Window& d) { return d->m_turnPage->m_turnItems.size() == 8; },
         [](const Window& d) -> Control { return d->getButton(141); }, "JieRi_zhuanpan_sys(YunFestivalDialog`29,1)"},
        {"7", "", nullptr, [](const Window& d) -> Control { return d->getButton(55); }, "jierishuaguai_enter(7)", true, false},
        {"14", "", nullptr, [](const Window& d) -> Control { return d->getButton(172); }, "JieRishengmishangrenMove()", true, true},
        {"13", "", nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case needs its own window, because every case ends with it closed, by the act
        // itself or by the close button. The server session goes on through all cases, so its
        // states add up for the checks after the loop.
        auto d = openWindow();
        ASSERT_TRUE(d);
        // Taken once the opening's own calls have stopped, so this is the log position at which
        // the calls caused by the tab tap begin. A plain size could let a late opening call slip
        // in behind it.
        const size_t before = quietCalls();
        ASSERT_TRUE(tapTab(*d, c.id));
        const std::string time = std::string("jierihuodong_shijian(YunFestivalDialog`98,") + c.id + ")";
        ASSERT_TRUE(recorded(time));
        if (*c.open) {
            ASSERT_TRUE(recorded(c.open));
        }
        // The wait is also what makes the act possible: most acts index a cell list or use a
        // button that is filled by the answer.
        if (c.drawn) {
            ASSERT_TRUE(run([&] { return c.drawn(d); }));
        }
        if (!*c.open) {
            // No page call: the time call alone.
            const auto all = calls();
            // The slice from the earlier position must hold exactly one entry. This catches an
            // unexpected page call, which merely looking for the time call would miss.
            EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                      std::vector<std::string>{time});
        }
        if (!c.act) {
            ASSERT_TRUE(tap(*d->getCloseBtn()));
            continue;
        }
        // Both queries are already in the log from this opening or from earlier cases, so only a
        // change in their number says anything about the tap.
        const size_t dotsBefore = count(kDotCall);
        const size_t closesBefore = count(kCloseCall);
        // The control is looked up now and not when the table was built, since the cells belong to
        // the window opened for this case.
        ASSERT_TRUE(tap(*c.act(d)));
        ASSERT_TRUE(recorded(c.sent));
        if (c.closes) {
            EXPECT_FALSE(YunFestivalDialog::instance());
            // The closing's dot query for the main screen, before or after the call.
            ASSERT_TRUE(run([&] { return count(kCloseCall) > closesBefore; }));
            // Copied after both calls are known to have gone out. The search runs from the back
            // because earlier cases left the same closing call in the log, and only the latest one
            // belongs to this act.
            const auto all = calls();
            const auto closed = std::find(all.rbegin(), all.rend(), kCloseCall);
            const auto sent = std::find(all.rbegin(), all.rend(), c.sent);
            // Reverse iterators grow towards the start of the log, so closed > sent means the
            // closing call went out earlier. For tab 14 the log ends with closing, then move,
            // giving true; for tab 7 it ends with enter, then closing, giving false.
            EXPECT_EQ(closed > sent, c.closesFirst);
            continue;
        }
        // The server's answer reaches the page; a shop's buy asks no dots.
        settle(10);
        // Checked after some settling, because a stray dot query would go out only once the answer
        // has been handled.
        EXPECT_EQ(count(kDotCall), dotsBefore);
        ASSERT_TRUE(tap(*d->getCloseBtn()));
    }
    // These values are read from the test server, so they show that the taps changed its state and
    // not merely the drawing. The wheel must have been drawn once, with a count of 1, and the two
    // entry calls must stand in the order of the table.
    EXPECT_EQ(events->rowState("YunFestivalDialog", "22", 1), 2);
    EXPECT_EQ(events->goodsState("YunFestivalDialog", "10", 1), 1);
    EXPECT_EQ(events->goodState("YunFestivalDialog", "27", "1"), 2);
    EXPECT_EQ(events->wheelDraws("YunFestivalDialog", "29"), (std::vector<int>{1}));
    EXPECT_EQ(events->entered(), (std::vector<std::string>{"jierishuaguai_enter(7)", "JieRishengmishangrenMove()"}));
}

// Tab 28 has no page call to wait for; its time call tells that the tab was selected. The jump has
// to close the festival and leave the treasure window asking for its records.
TEST_F(FestivalEndToEnd, TheTreasureButtonOpensTheTreasureWindow) {
    enter();
    const auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "28"));
    ASSERT_TRUE(recorded("jierihuodong_shijian(YunFestivalDialog`98,28)"));
    ui::control::getme()->openBtnindexLst = {"4"};
    ASSERT_TRUE(tap(*d->getButton(116)));
    EXPECT_FALSE(YunFestivalDialog::instance());
    EXPECT_TRUE(ui::treasure::treasuredialog::instance());
    ASSERT_TRUE(recorded("cangbaoge_getrecord(treasuredialog`7)"));
    if (auto t = ui::treasure::treasuredialog::instance()) t->Close();
}

// "id@x" of the item cells of a panel.
std::vector<std::string> itemsAt(const std::shared_ptr<component::K3Panel>& p) {
    std::vector<std::string> out;
    // A null panel gives an empty list, so waits can call this early. Positions are cut to whole
    // pixels, and the order is that of the panel's children, which the expected lists depend on.
    for (int i = 0; p && i < p->numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)))
            out.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(c->x())));
    return out;
}

// A row of another type stays in the result as null, so that an index here is still the row's
// index in the list box. Users of the result have to expect null entries.
std::vector<std::shared_ptr<ui::active::YunFestivalGiftCell>> giftRows(const YunFestivalDialog& d) {
    std::vector<std::shared_ptr<ui::active::YunFestivalGiftCell>> out;
    for (const auto& r : d.getListBox(YunFestivalDialog::FESTIVAL_LIST)->getAllChild())
        out.push_back(std::dynamic_pointer_cast<ui::active::YunFestivalGiftCell>(r));
    return out;
}

// The buttons' images of the gift rows.
std::vector<std::string> giftImages(const YunFestivalDialog& d) {
    std::vector<std::string> out;
    for (const auto& r : giftRows(d)) out.push_back(r && r->m_cGetBtn ? r->m_cGetBtn->getImageURL() : "(none)");
    return out;
}

// Goes through the page twice: first with the full answer and a claim, then in a new window where
// only the states arrive, so texts and items must have been kept from the first answer.
TEST_F(FestivalEndToEnd, FestivalGiftRowsClaimAndTheStoredList) {
    enter();
    auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "17"));
    ASSERT_TRUE(recorded("jieirhaoli_dakai(YunFestivalDialog`17,0)"));
    ASSERT_TRUE(run([&] { return giftRows(*d).size() == 3; }));
    const auto rows = giftRows(*d);
    EXPECT_EQ(itemsAt(rows[0]->m_cConsumePanel), (std::vector<std::string>{"8553@0"}));
    // The items stand 91 apart, so three of them are at 0, 91 and 182.
    EXPECT_EQ(itemsAt(rows[1]->m_cAwardPanel), (std::vector<std::string>{"7004@0", "7002@91", "8551@182"}));
    EXPECT_EQ(d->getLabel(YunFestivalDialog::FESTIVAL_DES)->text(), "<font color='#ffcc00'>节日期间消耗材料领取好礼</font>");
    EXPECT_EQ(giftImages(*d), (std::vector<std::string>{"festival_btn", "festival_btn", "festival_btnGray"}));
    // Rows are counted from 1 in the call, so the row at index 1 sends 2. After the tap the images
    // are read anew from the list box, because the answer may replace the rows held here.
    ASSERT_TRUE(tap(*rows[1]->m_cGetBtn));
    ASSERT_TRUE(recorded("jieirhaoli_dakai(YunFestivalDialog`17,2)"));
    ASSERT_TRUE(run([&] { return giftImages(*d)[1] == "festival_btnGray"; }));
    EXPECT_EQ(events->giftPageState("YunFestivalDialog", "17", "2"), 2);
    // Reopened: the server sends the states only, and the list comes from the stored data.
    ASSERT_TRUE(tap(*d->getCloseBtn()));
    // The same variable takes the new window, so the waits that capture it by reference look at
    // the current one.
    d = openWindow();
    ASSERT_TRUE(d);
    const size_t before = quietCalls();
    ASSERT_TRUE(tapTab(*d, "17"));
    ASSERT_TRUE(run([&] { return giftRows(*d).size() == 3; }));
    // The stored list does not replace the question to the server: selecting the tab must still
    // add to the log.
    EXPECT_GT(calls().size(), before);
    EXPECT_EQ(itemsAt(giftRows(*d)[2]->m_cAwardPanel), (std::vector<std::string>{"8551@0", "7002@91", "7004@182"}));
    // The second row is grey at once here. The list alone cannot tell that, so the claimed state
    // must have come with the new answer.
    EXPECT_EQ(giftImages(*d), (std::vector<std::string>{"festival_btn", "festival_btnGray", "festival_btnGray"}));
}

// Follows m_OverGiftState through its three values: 2 before the recharge, when the button leads
// to the recharge window, 0 when the gift can be claimed and 1 when it is claimed. The claimed
// value is not the 2 that other pages' server states use.
TEST_F(FestivalEndToEnd, OverGiftRechargeJumpThenClaim) {
    enter();
    auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "4"));
    ASSERT_TRUE(recorded("jierihuodong_meirichongzhi(YunFestivalDialog`6,0)"));
    const auto panel = d->getPanel(YunFestivalDialog::OVERGIFT_PANEL);
    ASSERT_TRUE(run([&] { return itemsAt(panel).size() == 3; }));
    EXPECT_EQ(itemsAt(panel), (std::vector<std::string>{"7001@0", "7002@115", "7003@230"}));
    // The width ends with the last item: three items of 83 with two gaps of 32 make 249 + 64 =
    // 313, which agrees with the step of 115. The next check centres that width in the parent.
    EXPECT_EQ(panel->width(), 313);
    EXPECT_EQ(panel->x(), (panel->parent()->width() - 313) * 0.5);
    // Not recharged: the button takes the player to the recharge window.
    ASSERT_TRUE(run([&] { return d->m_OverGiftState == 2; }));
    ASSERT_TRUE(tap(*d->getButton(YunFestivalDialog::OVERGIFT_BTN)));
    EXPECT_FALSE(YunFestivalDialog::instance());
    ASSERT_TRUE(ui::mall::ChongZhiDialog::instance());
    // Closed before the festival is opened again, so that the second half starts without the
    // recharge window over it.
    ui::mall::ChongZhiDialog::instance()->Close();
    // Recharged: claimable, then claimed and grey.
    events->recharge("YunFestivalDialog", "4");
    // A new window is needed to see the recharge: it was made directly on the server, and
    // selecting the tab asks for the state again.
    d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "4"));
    ASSERT_TRUE(run([&] { return d->m_OverGiftState == 0; }));
    ASSERT_TRUE(tap(*d->getButton(YunFestivalDialog::OVERGIFT_BTN)));
    ASSERT_TRUE(recorded("jierihuodong_meirichongzhi(YunFestivalDialog`6,1)"));
    ASSERT_TRUE(run([&] { return d->m_OverGiftState == 1; }));
    const auto btn = d->getButton(YunFestivalDialog::OVERGIFT_BTN);
    EXPECT_EQ(btn->getImageURL(), "festival_btnGray2");
    // Grey has to mean dead as well: the image alone would still let a second claim go out.
    EXPECT_FALSE(btn->touchable());
    EXPECT_EQ(btn->textColor(), 0x999999u);
}

TEST_F(FestivalEndToEnd, ResourceExchangeGridBoxAndExchange) {
    enter();
    const auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "30"));
    ASSERT_TRUE(recorded("JieRi_cailiaoduihuan(YunFestivalDialog`30,0)"));
    ASSERT_TRUE(run([&] { return d->m_resExchangeCells.size() == 5; }));
    // The grid is measured from the template the layout supplies, so the expected positions follow
    // a change of its size and only the gaps are fixed here.
    const auto tpl = d->getPanel(YunFestivalDialog::RES_TEMPLATE);
    const double w = tpl->width(), h = tpl->height();
    // Two columns filled row by row, with gaps of 24 across and 10 down. Index 3 is column 1 of
    // row 1, at (w + 24, h + 10); index 4 starts row 2, at (0, 2h + 20).
    const std::pair<double, double> at[] = {{0, 0}, {w + 24, 0}, {0, h + 10}, {w + 24, h + 10}, {0, 2 * h + 20}};
    for (int i = 0; i < 5; ++i) {
        // The cells are keyed by the exchange's number as text, from "1", not by position. Only
        // the first can be exchanged in the sample.
        const auto& c = d->m_resExchangeCells.at(std::to_string(i + 1));
        EXPECT_EQ(c->x(), at[i].first) << i;
        EXPECT_EQ(c->y(), at[i].second) << i;
        EXPECT_EQ(c->m_cBtn->touchable(), i == 0) << i;
    }
    // The box: the two counts, colours and names.
    mydb_gamecfg::mydb_item_base_map_get(8552)->namecolor = 0x00ff00;
    const auto got = mydb_gamecfg::mydb_item_base_map_get(7001);
    ASSERT_TRUE(got);
    const size_t before = quietCalls();
    ASSERT_TRUE(tap(*d->m_resExchangeCells.at("1")->m_cBtn));
    ASSERT_TRUE(ui::alertdialogmanager::current());
    // Colours are written in hexadecimal without leading zeros, so 0x00ff00 set above appears as
    // ff00 and not 00ff00. The second colour is taken from the table with the same conversion.
    EXPECT_EQ(ui::alertdialogmanager::current()->title,
              "确定用5个<font color='#ff00'>兑换碎片</font>兑换1个<font color='#" +
                  rt::toStringRadix(got->namecolor, 16) + "'>" + got->name + "</font>吗？");
    // The second button sends nothing; the first the exchange.
    ASSERT_TRUE(ui::alertdialogmanager::button(2));
    ASSERT_TRUE(tap(*ui::alertdialogmanager::button(2)));
    EXPECT_FALSE(ui::alertdialogmanager::current());
    // Waiting for the log to fall quiet before comparing makes sure that a call sent late by the
    // refusal would be counted too.
    EXPECT_EQ(quietCalls(), before);
    ASSERT_TRUE(tap(*d->m_resExchangeCells.at("1")->m_cBtn));
    ASSERT_TRUE(tap(*ui::alertdialogmanager::button(1)));
    ASSERT_TRUE(recorded("JieRi_cailiaoduihuan(YunFestivalDialog`30,1)"));
    // The exchange uses up what the first cell needs, so its button must go dead by the answer,
    // without reopening the page.
    ASSERT_TRUE(run([&] { return !d->m_resExchangeCells.at("1")->m_cBtn->touchable(); }));
    EXPECT_EQ(events->giftPageState("YunFestivalDialog", "30", "1"), 0);
}

std::vector<std::string> luckyLines(const YunFestivalDialog& d) {
    std::vector<std::string> out;
    // Rows that are no record cell or have no label yet are left out, so the size counts only
    // lines that have text and can serve as the condition of a wait.
    for (const auto& r : d.getListBox(YunFestivalDialog::LUCKY_LIST)->getAllChild())
        if (const auto c = std::dynamic_pointer_cast<ui::active::YunRecordCell>(r); c && c->m_cLabel)
            out.push_back(c->m_cLabel->text());
    return out;
}

std::string luckyLine(const std::string& name, const std::string& item, const std::string& count) {
    // The expected line uses the client's own format string, so the test does not depend on its
    // wording. A missing format gives an empty format here and does not throw.
    const auto format = starling::utils::BdfManager::getGlobalString("active", 16);
    // The name is escaped because the label reads markup: the sample's player "<font size='40'>X"
    // must show as these characters and not enlarge the text. The item and the count go in
    // unescaped.
    return starling::utils::sprintf(format ? *format : std::string(), starling::text::HtmlText::escape(name), item, count);
}

TEST_F(FestivalEndToEnd, LuckyBoxRecordsAndABuyOfTen) {
    enter();
    const auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "16"));
    ASSERT_TRUE(recorded("JieRi_LuckyBox_dakai(YunFestivalDialog`16,0)"));
    ASSERT_TRUE(run([&] { return luckyLines(*d).size() == 3; }));
    const auto one = d->getButton(YunFestivalDialog::LUCKY_BTN1), ten = d->getButton(YunFestivalDialog::LUCKY_BTN2);
    EXPECT_EQ(one->text(), "开启1次");
    EXPECT_EQ(ten->text(), "开启10次");
    for (const auto& b : {one, ten}) {
        EXPECT_EQ(b->getImageURL(), "festival_btn");
        EXPECT_TRUE(b->touchable());
        EXPECT_EQ(b->textColor(), 0xffffccu);
    }
    EXPECT_EQ(d->getLabel(YunFestivalDialog::LUCKY_PRICE1)->text(), "100元宝");
    EXPECT_EQ(d->getLabel(YunFestivalDialog::LUCKY_PRICE2)->text(), "900元宝");
    EXPECT_EQ(d->getLabel(YunFestivalDialog::LUCKY_STATUS)->text(), "今日已开启0次");
    EXPECT_EQ(d->m_cLuckyItem->m_nItemId, 8650);
    // Records keep the order of the answer. The third one carries markup in the name and so tests
    // the escaping.
    EXPECT_EQ(luckyLines(*d), (std::vector<std::string>{luckyLine("Zuz", "强效金创药", "5"), luckyLine("Ada", "转盘元宝袋", "20"),
                                                        luckyLine("<font size='40'>X", "镇魂战刃", "1")}));
    ASSERT_TRUE(tap(*ten));
    ASSERT_TRUE(recorded("JieRi_LuckyBox_dakai(YunFestivalDialog`16,10)"));
    // The three records stay and the ten own results are added behind them, 3 + 10 = 13.
    ASSERT_TRUE(run([&] { return luckyLines(*d).size() == 13; }));
    EXPECT_EQ(d->getLabel(YunFestivalDialog::LUCKY_STATUS)->text(), "今日已开启10次");
    // Own results are not labelled with the raw character name; the expected name takes the same
    // conversion as the window's.
    const std::string me = YunFestivalDialog::getRealName(Game::mainPlayer()->m_szName());
    const auto lines = luckyLines(*d);
    // Indices 3 to 12 are the ten results, so these checks take the first, the second and the
    // last.
    EXPECT_EQ(lines[3], luckyLine(me, "强效金创药", "2"));
    EXPECT_EQ(lines[4], luckyLine(me, "转盘元宝袋", "50"));
    EXPECT_EQ(lines[12], luckyLine(me, "强效金创药", "2"));
    const auto list = d->getListBox(YunFestivalDialog::LUCKY_LIST);
    // The list must end up scrolled to its newest line: the contents are shifted up by what 13
    // rows exceed the visible height. Polled because the shift may follow the lines, and compared
    // in whole pixels because the heights can be fractional.
    ASSERT_TRUE(run([&] { return int(list->getContents()->y()) == int(list->height() - 13 * list->rowHeight()); }));
    EXPECT_EQ(events->luckyOpened("YunFestivalDialog", "16"), 10);

    // A double tap buys once. The buy of ten after the answer goes out and reaches the server
    // after anything the double tap sent.
    const auto count = [&](const std::string& call) { return std::ranges::count(calls(), call); };
    ASSERT_TRUE(tap(*one));
    // Tapped with no wait between, so the first buy is still unanswered when the second tap
    // arrives.
    ASSERT_TRUE(tap(*one));
    // At least 14 and not exactly 14: if both taps bought, the list could jump to 15, and the test
    // should then fail on the count of calls below and not on a timeout here.
    ASSERT_TRUE(run([&] { return luckyLines(*d).size() >= 14; }));
    ASSERT_TRUE(tap(*ten));
    // Two, because the log still holds the buy of ten made earlier in this test.
    ASSERT_TRUE(run([&] { return count("JieRi_LuckyBox_dakai(YunFestivalDialog`16,10)") == 2; }));
    EXPECT_EQ(count("JieRi_LuckyBox_dakai(YunFestivalDialog`16,1)"), 1);
}

// The sample stands one purchase short of the first tier, so a single buy by the player moves the
// tier from closed to claimable, and the claim then moves it to claimed.
TEST_F(FestivalEndToEnd, WholePeoplePurchaseBuyThenClaim) {
    enter();
    const auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "15"));
    ASSERT_TRUE(recorded("Whole_qianggou_dakai(YunFestivalDialog`15,0)"));
    // The number of cells alone is not enough, since cells may exist before they are shown; a
    // visible last cell tells that the answer was drawn.
    ASSERT_TRUE(run([&] { return d->m_cPeoCells.size() == 3 && d->m_cPeoCells[2]->visible(); }));
    EXPECT_EQ(d->getLabel(YunFestivalDialog::PEO_PRICE)->text(), "500元宝");
    EXPECT_EQ(d->m_cPeoItem->m_nItemId, 8550);
    EXPECT_EQ((std::vector<std::string>{d->getLabel(181)->text(), d->getLabel(182)->text(), d->getLabel(183)->text()}),
              (std::vector<std::string>{"全服已购4次", "个人已购0次", "每人限购5次"}));
    const int xs[] = {60, 260, 460};
    for (size_t i = 0; i < 3; ++i) {
        const auto& c = d->m_cPeoCells[i];
        EXPECT_EQ(c->x(), xs[i]);
        EXPECT_EQ(c->getIndex(), int(i) + 1);
        // With 4 purchases in all and the lowest tier at 5, no tier can be claimed yet. The index
        // checked above counts from 1 and is the number the claim sends.
        EXPECT_FALSE(c->m_cGetBtn->touchable());
    }
    EXPECT_EQ(d->m_cPeoCells[1]->m_cDesLabel->text(), "全服累计<font color='#66cc00'>20</font>次");
    // The buy reaches tier 1: claimable; its claim greys it with the claimed caption.
    ASSERT_TRUE(tap(*d->getButton(YunFestivalDialog::PEO_BTN)));
    ASSERT_TRUE(recorded("Whole_qianggou_buy(YunFestivalDialog`15)"));
    // A reference into the window's list, so each later wait reads the cell that stands there at
    // that moment.
    const auto& first = d->m_cPeoCells[0];
    // The fifth purchase meets the tier's 5. The button wakes from the answer to the buy, without
    // selecting the tab again.
    ASSERT_TRUE(run([&] { return first->m_cGetBtn->touchable(); }));
    EXPECT_EQ(d->getLabel(181)->text(), "全服已购5次");
    EXPECT_EQ(first->m_cGetBtn->getImageURL(), "festival_btn1");
    ASSERT_TRUE(tap(*first->m_cGetBtn));
    ASSERT_TRUE(recorded("Whole_qianggou_dakai(YunFestivalDialog`15,1)"));
    ASSERT_TRUE(run([&] { return !first->m_cGetBtn->touchable(); }));
    EXPECT_EQ(first->m_cGetBtn->getImageURL(), "festival_btnGray1");
    EXPECT_EQ(first->m_cGetBtn->text(), "已领取");
    EXPECT_EQ(first->m_cDesLabel->text(), "全服累计<font color='#66cc00'>5</font>次");
    EXPECT_EQ(events->purchaseTierState("YunFestivalDialog", "15", "1"), 2);
}

}  // namespace

// The revelry against the sample's ladder (score 450, tiers 1 and 2 claimed): five cells with
// their scores and items, only tier 3's cover shown and blinking; its claim stops the blink; the
// button and the two links lead to the treasure windows.
TEST_F(FestivalEndToEnd, RevelryLadderClaimAndTreasureJumps) {
    enter();
    auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "11"));
    ASSERT_TRUE(recorded("JieRi_xunbao_dakai(YunFestivalDialog`11,0)"));
    // The list is bound before the answer arrives and fills behind the reference; the wait checks
    // its size before indexing, and takes the last cell's score as the sign that all were filled.
    // It belongs to this window and must not be used once the jumps below reopen it.
    const auto& cells = d->m_revelryPage->m_revelryCells;
    ASSERT_TRUE(run([&] { return cells.size() == 5 && cells[4]->getScore() == 1000; }));
    // Listed singly because the steps are uneven: 130, 124, 130, 130.
    const double xs[] = {38, 168, 292, 422, 552};
    const int scores[] = {100, 200, 400, 700, 1000}, items[] = {7001, 7002, 7003, 7004, 8550};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& c = cells[i];
        EXPECT_EQ(c->parent(), d->getPanel(158).get());
        EXPECT_EQ(c->x(), xs[i]);
        EXPECT_EQ(c->y(), -94);
        EXPECT_EQ(c->getScore(), scores[i]);
        EXPECT_EQ(c->m_cScoreLabel->text(), std::to_string(scores[i]));
        EXPECT_EQ(c->m_cItem->m_nItemId, items[i]);
        EXPECT_EQ(c->getIndex(), int(i) + 1);
        // The last cell has no successor, so its line is hidden.
        EXPECT_EQ(c->m_cLinePanel->visible(), i < 4);
        // At a score of 450 the tiers at 100, 200 and 400 are reached and 700 and 1000 are not.
        // The first two are already claimed, which leaves index 2 as the one cell with a cover.
        EXPECT_EQ(c->m_cCoverPanel->visible(), i == 2);
        EXPECT_EQ(c->blinking(), i == 2);
    }
    EXPECT_EQ(d->getLabel(157)->text(), "450");
    // The cover itself is what the player taps to claim. Index 2 sends 3, as the tiers count from
    // 1.
    ASSERT_TRUE(tap(*cells[2]->m_cCoverPanel));
    ASSERT_TRUE(recorded("JieRi_xunbao_dakai(YunFestivalDialog`11,3)"));
    // Hiding the cover is not enough: the blink is a separate state and has to end with it.
    ASSERT_TRUE(run([&] { return !cells[2]->m_cCoverPanel->visible() && !cells[2]->blinking(); }));
    EXPECT_EQ(events->revelryClaims("YunFestivalDialog", "11"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(events->revelryTierState("YunFestivalDialog", "11", 3), 2);

    // The button and the first link: the treasure window; the second: the treasure exchange.
    ui::control::getme()->openBtnindexLst = {"4"};
    struct Jump {
        int id;
        bool exchange;
    };
    for (const Jump j : {Jump{153, false}, Jump{154, false}, Jump{155, true}}) {
        SCOPED_TRACE(j.id);
        // Each jump closes the festival window, so every round opens it and selects the tab again.
        d = openWindow();
        ASSERT_TRUE(d);
        ASSERT_TRUE(tapTab(*d, "11"));
        // Looked up as a general component because 153 is a button and the other two are links.
        ASSERT_TRUE(tap(*d->getComponent(j.id)));
        EXPECT_FALSE(YunFestivalDialog::instance());
        // Both windows are checked each time, so a jump that opened the wrong one, or both, fails.
        EXPECT_EQ(ui::treasure::treasuredialog::instance() != nullptr, !j.exchange);
        EXPECT_EQ(ui::treasure::treasure2dialog::instance() != nullptr, j.exchange);
        if (auto t = ui::treasure::treasuredialog::instance()) t->Close();
        if (auto t = ui::treasure::treasure2dialog::instance()) t->Close();
    }
}

// The siege rewards: the sample's three items 99 apart in the centred row, the two texts, the
// claim greying the button with the claimed caption; reopened, the two-part answer draws the
// texts and items from the stored entries.
TEST_F(FestivalEndToEnd, SiegeRewardsClaimAndReopen) {
    enter();
    auto d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "12"));
    ASSERT_TRUE(recorded("JieRi_gongchengzhan(YunFestivalDialog`12,0)"));
    // Captures the variable and not the window, and reads the panel anew at each call, so it can
    // be polled while the answer is still on its way.
    const auto row = [&] { return itemsAt(d->getPanel(167)); };
    ASSERT_TRUE(run([&] { return row().size() == 3; }));
    EXPECT_EQ(row(), (std::vector<std::string>{"7001@0", "7002@99", "7003@198"}));
    const auto panel = d->getPanel(167);
    // Three items of 83 with two gaps of 16 make 281, and 83 + 16 is the step of 99 seen in the
    // positions. In a width of 700 the row then starts at 209.5.
    EXPECT_EQ(panel->width(), 3 * 83 + 2 * 16);
    EXPECT_EQ(panel->x(), (700 - panel->width()) * 0.5);
    EXPECT_EQ(d->getLabel(168)->text(), "<font color='#ffcc00'>攻城战胜利方行会成员</font>可领取以下奖励");
    EXPECT_EQ(d->getLabel(170)->text(), "活动时间内只能领取<font color='#66cc00'>一次</font>");
    const auto btn = d->getButton(169);
    EXPECT_EQ(btn->getImageURL(), "festival_btn2");
    EXPECT_TRUE(btn->touchable());
    EXPECT_EQ(btn->text(), "领取");
    ASSERT_TRUE(tap(*btn));
    ASSERT_TRUE(recorded("JieRi_gongchengzhan(YunFestivalDialog`12,1)"));
    // The button changes only with the server's answer, so its image, caption and colour are read
    // after this wait.
    ASSERT_TRUE(run([&] { return !btn->touchable(); }));
    EXPECT_EQ(btn->getImageURL(), "festival_btnGray2");
    EXPECT_EQ(btn->text(), "已领取");
    EXPECT_EQ(btn->textColor(), 0x999999u);
    EXPECT_EQ(events->siegeState("YunFestivalDialog", "12"), 2);
    // The number of claims is checked beside the state, because a claim sent twice would leave the
    // same state.
    EXPECT_EQ(events->siegeClaims("YunFestivalDialog", "12"), 1);
    ASSERT_TRUE(tap(*d->getCloseBtn()));
    d = openWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(tapTab(*d, "12"));
    // The items are the last thing waited for; the texts and the button are compared only once
    // these are in place.
    ASSERT_TRUE(run([&] { return itemsAt(d->getPanel(167)).size() == 3; }));
    EXPECT_EQ(d->getLabel(170)->text(), "活动时间内只能领取<font color='#66cc00'>一次</font>");
    // The caption must come from the server's state, as this window has never been tapped to
    // claim.
    EXPECT_EQ(d->getButton(169)->text(), "已领取");
}

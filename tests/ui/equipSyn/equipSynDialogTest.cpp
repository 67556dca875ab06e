// The synthesis window on the kit's tables: the opening tab, the group list and the product
// grid, the detail view and its needs by need type, the material grid and its picks, the request
// and the reply.
#include <gtest/gtest.h>

#include <algorithm>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "ui/equipSyn/SynthesisFixture.h"

namespace synthesistest {
namespace {

using P = starling::geom::Point;

TEST_F(SynthesisWindow, OpensOnTheThirdTabWithItsFirstGroupAndProductGrid) {
    auto w = equipSynDialog::getme();
    w->setVisible(true);
    // Two frames are too short for the 100 ms delay, so no tab may be chosen yet. This is why the
    // test does not use open(), which runs past that point.
    stage.frames(2);
    EXPECT_FALSE(w->m_cCurTabBtn);
    run(240);
    ASSERT_EQ(w->m_cCurTabBtn, w->getButton(equipSynDialog::kTab3));
    // Groups in numeric order: 2 before 10.
    const auto rows = groups(*w);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->ftype, "2");
    EXPECT_EQ(rows[1]->ftype, "10");
    // The index joins the tab and the row: tab 3, row 0.
    EXPECT_EQ(rows[0]->index, "3_0");
    EXPECT_EQ(rows[0]->btn->state(), "down");
    EXPECT_NE(rows[1]->btn->state(), "down");
    EXPECT_EQ(w->s_ftype.value_or(""), "2");
    EXPECT_EQ(w->getLabel(equipSynDialog::kGroupName)->text(), "进阶");
    // Seven products for a warrior (the taoist's robe left out), in table order, three a row.
    const auto cells = products(*w);
    ASSERT_EQ(cells.size(), 7u);
    // Columns stand 236 apart from 59 and rows 184 apart from 66. Cell 4 is column 1 of row 1, at
    // 295, 250; cell 6 starts row 2, at 59, 434.
    const std::vector<P> at = {{59, 66}, {295, 66}, {531, 66}, {59, 250}, {295, 250}, {531, 250}, {59, 434}};
    const std::vector<int> sids = {10100, 10101, 10102, 10103, 10104, 10105, 10106};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->x(), at[i].x) << i;
        EXPECT_EQ(cells[i]->y(), at[i].y) << i;
        EXPECT_EQ(cells[i]->data->get("sid").toString(), std::to_string(sids[i]));
        EXPECT_EQ(cells[i]->ibo->m_nItemId, sids[i]);
    }
    EXPECT_EQ(cells[0]->lab->text(), "赤焰战刃");
    // The second group; the first tab's own group.
    rows[1]->valueselect();
    EXPECT_EQ(w->s_ftype.value_or(""), "10");
    EXPECT_EQ(products(*w).size(), 1u);
    // Choosing the second group must release the first one's button, which was down before.
    EXPECT_NE(rows[0]->btn->state(), "down");
    w->getButton(equipSynDialog::kTab1)->onClick();
    EXPECT_EQ(w->s_ftype.value_or(""), "21");
    EXPECT_EQ(groups(*w).size(), 1u);
}

TEST_F(SynthesisWindow, TheChosenGroupTappedAgainKeepsItsGridAndLeavesTheDetailView) {
    auto w = open();
    const auto before = products(*w);
    tap(before[4]);
    ASSERT_TRUE(w->getPanel(equipSynDialog::kDetail)->visible());
    EXPECT_EQ(w->wantitmid, "10104");
    groups(*w)[0]->valueselect();
    EXPECT_FALSE(w->getPanel(equipSynDialog::kDetail)->visible());
    // The vectors hold pointers, so this compares the cell objects themselves: a grid rebuilt from
    // other cells would fail even if it looked the same.
    EXPECT_EQ(products(*w), before);
    EXPECT_TRUE(w->wantitmid.empty());
}

TEST_F(SynthesisWindow, ATabWithoutRecipesShowsNoGroupsAndKeepsTheGroupName) {
    auto w = open();
    w->showleftlst(4);
    EXPECT_TRUE(groups(*w).empty());
    EXPECT_EQ(w->getLabel(equipSynDialog::kGroupName)->text(), "进阶");
    EXPECT_EQ(w->leftListCache[4].length, 0u);
    // The eight are the seven products of group 2 and the single one of group 10.
    EXPECT_EQ(w->leftListCache[3].length, 8u) << "the taoist's robe is left out";
}

// geticonlocal is a static function of two numbers, so no window or fixture is needed.
TEST(SynthesisPlaces, IconPlacesByTotalAndPosition) {
    struct Case {
        int total, cur;
        P at;
    };
    // With one icon the position is ignored, so 1,3 gives the same place as 1,0. Totals other than
    // 1 to 4 and positions outside the total, such as 2,2 or 3,-1, fall back to 71, 83.
    const Case cases[] = {
        {1, 0, {0, 0}},      {1, 3, {0, 0}},      {2, 0, {-16, 80}},  {2, 1, {197, 80}},   {2, 2, {71, 83}},
        {3, 0, {-17, 2}},    {3, 1, {176, 2}},    {3, 2, {78, 167}},  {4, 0, {-10, -6}},   {4, 1, {178, -6}},
        {4, 2, {-10, 166}},  {4, 3, {178, 166}},  {4, 4, {71, 83}},   {0, 0, {71, 83}},    {5, 0, {71, 83}},
        {3, -1, {71, 83}},
    };
    for (const Case& c : cases) {
        const P p = equipSynDialog::geticonlocal(c.total, c.cur);
        EXPECT_EQ(p.x, c.at.x) << c.total << "," << c.cur;
        EXPECT_EQ(p.y, c.at.y) << c.total << "," << c.cur;
    }
}

TEST_F(SynthesisWindow, ProductOpensTheDetailViewWithItsNeedsAtTheirPlaces) {
    carried(kStone, 0x501);
    carried(kStone, 0x502);
    auto w = open();
    tap(products(*w)[0]);
    EXPECT_TRUE(w->getPanel(equipSynDialog::kDetail)->visible());
    EXPECT_FALSE(w->getPanel(equipSynDialog::kMaterial)->visible());
    EXPECT_EQ(w->getLabel(equipSynDialog::kProductName)->text(), "赤焰战刃");
    auto n = needs(*w);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0]->x(), 0);
    EXPECT_EQ(countOf(*n[0]), "2/2");
    EXPECT_FALSE(lacking(*n[0]));
    // The ids are joined with a plus sign in bag order: 501_0+502_0.
    EXPECT_EQ(w->needonlyids, id2(0x501) + "+" + id2(0x502));
    // Four needs stand at the four corners.
    w->showneedequiplst(row("id_fixed", "10120#10121#10122#10120", "0"));
    n = needs(*w);
    ASSERT_EQ(n.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(n[size_t(k)]->x(), equipSynDialog::geticonlocal(4, k).x);
        EXPECT_EQ(n[size_t(k)]->y(), equipSynDialog::geticonlocal(4, k).y);
    }
    // The need cells come back blank from the pool.
    w->showneedequiplst(row("level_fixed", "40", "0", "2", "1"));
    n = needs(*w);
    ASSERT_EQ(n.size(), 2u);
    // The four needs shown before left icons, and marks where items were missing, so each trace is
    // checked: a reused cell that kept one would show the previous recipe's state.
    for (const auto& c : n) {
        EXPECT_FALSE(c->hasinfo);
        EXPECT_TRUE(c->sperda.empty());
        EXPECT_FALSE(lacking(*c));
        EXPECT_TRUE(hinted(*c));
        EXPECT_FALSE(c->ibo && c->ibo->visible());
    }
}

// The automatic pick of "level_fixed": what qualifies, the count text, the mark and the ids.
TEST_F(SynthesisWindow, LevelFixedAutomaticPick) {
    // The defaults describe one plain piece, so only what differs is written: 2, 1, 3 after the
    // base is id 2, count 1, strengthening 3, and a fifth value is the soul level.
    struct Held {
        int base;
        uint32_t id;
        int count = 1, streng = 0, soul = 0;
    };
    struct Case {
        const char* name;
        std::vector<Held> bag;
        std::string count, first;
        std::string shown, ids;
        bool lacks;
    };
    // The left number of the count is what the bag holds, not what is taken. With a sword and a
    // helmet for a need of one it reads 2/1, yet only the helmet's id b_0 is sent because
    // firsttest names it. A stack of three covers a need of three with its single id, and a
    // lacking need leaves the ids empty.
    const Case cases[] = {
        {"one of two; strengthened, souled and tier-50 pieces never count",
         {{kSword40, 1}, {kSword40, 2, 1, 3}, {kSword40, 3, 1, 0, 2}, {kArmour50, 4}}, "2", "", "1/2", "", true},
        {"a stack of three for three", {{kSword40, 7, 3}}, "3", "", "3/3", id2(7), false},
        {"wear level 49 is tier 40", {{kRing49, 8}, {kSword40, 9}}, "2", "", "2/2", id2(8) + "+" + id2(9), false},
        {"firsttest pieces first", {{kSword40, 10}, {kHelmet45, 11}}, "1", "10131", "2/1", id2(11), false},
        {"an empty stack adds nothing", {{kSword40, 12, 0}}, "1", "", "0/1", "", true},
    };
    auto w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::bag::m_cAllItemMap->clearItems();
        for (const Held& h : c.bag) carried(h.base, h.id, h.count, h.streng, h.soul);
        // The amount in the shown item stays 1 throughout, so a text such as 1/2 proves that the
        // right number comes from needcount.
        w->showneedequiplst(row("level_fixed", "40", "10130=1", c.count, "0", c.first));
        const auto n = needs(*w);
        ASSERT_EQ(n.size(), 1u);
        EXPECT_EQ(countOf(*n[0]), c.shown);
        EXPECT_EQ(lacking(*n[0]), c.lacks);
        // nonees is true when nothing is lacking.
        EXPECT_EQ(w->nonees, !c.lacks);
        EXPECT_EQ(w->needonlyids, c.ids);
        // For level_fixed the product id is kept even when the need is lacking; an id_fixed recipe
        // clears it in that case.
        EXPECT_EQ(w->wantitmid, "10100");
    }
}

TEST_F(SynthesisWindow, MaterialGridPicksUnpicksAndFillsAutomatically) {
    carried(kSword40, 21);
    carried(kSword40, 22, 1, 5);  // strengthened: not listed
    carried(kArmour50, 23);       // tier 50: not listed
    carried(kHelmet45, 24);
    carried(kRing49, 25);
    auto w = open();
    tap(products(*w)[2]);
    ASSERT_TRUE(w->getPanel(equipSynDialog::kMaterial)->visible());
    auto all = places(*w);
    ASSERT_EQ(all.size(), 21u);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(box(*w, i)) << i;
    EXPECT_FALSE(box(*w, 3));
    EXPECT_EQ(box(*w, 0)->getStitem()->getItemId2(), id2(21));
    EXPECT_EQ(box(*w, 1)->getStitem()->getItemId2(), id2(24));
    // Places stand three a row and 90 apart, so place 4 is column 1 of row 1.
    EXPECT_EQ(all[4]->x(), 90);
    EXPECT_EQ(all[4]->y(), 90);
    auto cells = w->bagselecshow;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(hinted(*cells[0]) && hinted(*cells[1]));

    // The second piece, then the first: cells in pick order; the request in cell order.
    tap(box(*w, 1));
    tap(box(*w, 0));
    EXPECT_EQ(cells[0]->sperda, id2(24));
    EXPECT_EQ(cells[1]->sperda, id2(21));
    EXPECT_FALSE(hinted(*cells[0]));
    EXPECT_TRUE(box(*w, 0)->isSelected && box(*w, 1)->isSelected);
    // All full: the notice, nothing changes.
    tap(box(*w, 2));
    EXPECT_EQ(notices().back(), text(95));
    EXPECT_FALSE(box(*w, 2)->isSelected);
    // The order is that of the cells, not of the bag: the helmet was picked first, giving
    // 18_0+15_0.
    EXPECT_EQ(w->getbagstring(), id2(24) + "+" + id2(21));

    // A picked box tapped again empties its cell, which shows the hint; a lone second pick.
    tap(box(*w, 1));
    EXPECT_FALSE(box(*w, 1)->isSelected);
    EXPECT_FALSE(cells[0]->hasinfo);
    EXPECT_TRUE(hinted(*cells[0]));
    // An emptied cell adds an empty text but keeps its plus sign, so the remaining pick stays in
    // second position.
    EXPECT_EQ(w->getbagstring(), "+" + id2(21));
    // The next pick fills the first empty cell.
    tap(box(*w, 2));
    EXPECT_EQ(cells[0]->sperda, id2(25));

    // Automatic: empty cells take the first unpicked boxes; nothing when all are full.
    tap(box(*w, 0));
    tap(box(*w, 2));
    rt::Event e("triggered");
    // Both cells are empty again after the two taps, so boxes 0 and 1 are taken in grid order; box
    // 2 is not reached.
    w->autoselect(e);
    EXPECT_EQ(cells[0]->sperda, id2(21));
    EXPECT_EQ(cells[1]->sperda, id2(24));
    w->autoselect(e);
    EXPECT_EQ(w->getbagstring(), id2(21) + "+" + id2(24));

    synthesise(*w);
    ASSERT_EQ(calls().size(), 1u);
    // After the leading 1 come the product, its group and the ids in cell order.
    EXPECT_EQ(calls()[0], "zhuangbeihecheng_sys(equipSynDialog`1,10102,2," + id2(21) + "+" + id2(24) + ")");
}

TEST_F(SynthesisWindow, MaterialGridWithoutPiecesShowsTwentyOnePlacesAndAutomaticFillsNothing) {
    carried(kArmour50, 31);
    auto w = open();
    tap(products(*w)[2]);
    ASSERT_EQ(places(*w).size(), 21u);
    EXPECT_FALSE(box(*w, 0));
    // The last place is in row 6, and 6 times 90 is 540.
    EXPECT_EQ(places(*w)[20]->y(), 540);
    rt::Event e("triggered");
    w->autoselect(e);
    // Two empty cells leave just the sign between them.
    EXPECT_EQ(w->getbagstring(), "+");
    synthesise(*w);
    EXPECT_EQ(calls().size(), 1u) << "the empty places are sent as they are";
}

TEST_F(SynthesisWindow, IdFixedWithAnIdNamedTwiceAndOneItemCannotBeRequested) {
    carried(kRefineStone, 41);
    auto w = open();
    tap(products(*w)[3]);
    const auto n = needs(*w);
    ASSERT_EQ(n.size(), 2u);
    // The first need uses up the only stone, so the second need for the same id is lacking
    // although the bag does hold one.
    EXPECT_EQ(countOf(*n[0]), "1/1");
    EXPECT_FALSE(lacking(*n[0]));
    EXPECT_TRUE(lacking(*n[1]));
    EXPECT_TRUE(n[1]->ibo->iconGay());
    // A lacking id_fixed need clears both the product and the ids, so the tap below ends in the
    // notice without a request.
    EXPECT_TRUE(w->wantitmid.empty());
    EXPECT_TRUE(w->needonlyids.empty());
    synthesise(*w);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(notices().back(), text(94));
    // With a second one, one request of the collected ids.
    carried(kRefineStone, 42);
    // The bag has changed but the window still holds its old result, so the needs are evaluated
    // again before the next tap.
    w->showneedequiplst(w->cur_obj);
    // Both needs name the same item and two are held, yet the collected text has one id, 29_0.
    EXPECT_EQ(w->needonlyids, id2(41));
    synthesise(*w);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], "zhuangbeihecheng_sys(equipSynDialog`1,10103,2," + id2(41) + ")");
}

TEST_F(SynthesisWindow, PremiumRecipeWithTooLittleCurrencyWarnsThenRequests) {
    carried(kToken, 51);
    // One less than the 500 the recipe asks for, set before the detail view opens because the
    // needs are judged at that moment.
    Game::mainPlayer()->set_m_dwMoney(499);
    auto w = open();
    tap(products(*w)[4]);
    const auto n = needs(*w);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_FALSE(lacking(*n[0]));
    EXPECT_EQ(n[1]->ibo->m_nItemId, 20);
    // The currency need shows just its price, without the held amount in front.
    EXPECT_EQ(countOf(*n[1]), "500");
    EXPECT_TRUE(lacking(*n[1]));
    EXPECT_EQ(n[1]->x(), 197);
    synthesise(*w);
    EXPECT_EQ(notices().back(), text(94));
    // A lack of currency only brings the notice; the request still goes out, unlike the missing
    // item of an id_fixed recipe.
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], "zhuangbeihecheng_sys(equipSynDialog`1,10104,2," + id2(51) + ")");
    // A second tap sends nothing until the needs are shown again.
    synthesise(*w);
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(SynthesisWindow, EachEvaluationStartsClean) {
    Game::mainPlayer()->set_m_dwMoney(1000);
    carried(kStone, 61);
    carried(kSword40, 62);
    auto w = open();
    // After a lacking recipe, one that lacks nothing: no warning.
    tap(products(*w)[3]);
    EXPECT_FALSE(w->nonees);
    w->onbackMain(nullptr);
    tap(products(*w)[6]);
    EXPECT_FALSE(w->nonees) << "10121 is missing";
    w->showneedequiplst(row("id_fixed", "10120", "0"));
    EXPECT_TRUE(w->nonees);
    // The notices pile up over the test, so the number before the tap is kept and compared instead
    // of expecting an empty list.
    const size_t shown = notices().size();
    synthesise(*w);
    EXPECT_EQ(notices().size(), shown);
    EXPECT_EQ(calls().size(), 1u);
    clearCalls();

    // After a "level_fixed" recipe with picks, a premium recipe without its item sends nothing.
    tap(products(*w)[2]);
    tap(box(*w, 0));
    // 62 is 3e in hex; the second cell is still empty, hence the trailing plus sign.
    ASSERT_EQ(w->getbagstring(), id2(62) + "+");
    w->showneedequiplst(row("id_rmb_fixed", "10122=10", "0"));
    // If the picked cells outlived their recipe, the sword chosen above could be sent for the
    // premium product.
    EXPECT_TRUE(w->bagselecshow.empty());
    // The product id is set here, so the missing request below does not come from an empty
    // product.
    EXPECT_FALSE(w->wantitmid.empty());
    synthesise(*w);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SynthesisWindow, ReplyOneReplaysTheEffectAndShowsTheNeedsOfTheChangedBag) {
    carried(kStone, 71);
    carried(kStone, 72);
    auto w = open();
    tap(products(*w)[0]);
    synthesise(*w);
    ASSERT_EQ(calls().size(), 1u);
    const auto effect = w->getAnimation(equipSynDialog::kEffect);
    struct Case {
        const char* reply;
        bool replays;
    };
    // The number at the start of the reply decides: 01 and 1abc both read as 1 and count as
    // success, while 2, an empty text and letters do not.
    const Case cases[] = {{"2,10100", false}, {"", false}, {"abc", false}, {"01", true}, {"1abc,x", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ui::bag::m_cAllItemMap->clearItems();
        carried(kStone, 73);
        carried(kStone, 74);
        w->showneedequiplst(w->cur_obj);
        ASSERT_EQ(countOf(*needs(*w)[0]), "2/2");
        // One stone is taken away without redrawing, so the text still reads 2/2. It turns to 1/2
        // only if the reply itself evaluates the needs again.
        ui::bag::m_cAllItemMap->clearItems();
        carried(kStone, 73);
        // The effect is stopped and hidden first, so if it runs afterwards, this reply started it
        // and not an earlier one.
        effect->stop();
        effect->setVisible(false);
        w->OnScriptMsg({c.reply});
        EXPECT_EQ(effect->running(), c.replays);
        EXPECT_EQ(countOf(*needs(*w)[0]), c.replays ? "1/2" : "2/2");
        // The new evaluation finds one stone of two and clears the product; without it the product
        // of the last evaluation stays.
        EXPECT_EQ(w->wantitmid.empty(), c.replays);
    }
    // A reply without arguments must be survived; nothing is checked beyond the call returning.
    w->OnScriptMsg({});
}

}  // namespace
}  // namespace synthesistest

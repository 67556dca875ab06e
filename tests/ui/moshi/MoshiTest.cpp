// The demon ornament window's compose page on the headless stage with the kit's layout, atlas,
// texts and tables: the category rows as radio buttons, the recipe grid from its cell pool, the
// recipe detail against the bag, the compose request, the result replies, the help panels and
// what the window disposes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "starling/events/Event.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/moshi/MoshiFixture.h"

namespace {

using namespace moshitest;
using starling::events::Event;

// Keeps the logged script calls whose text starts with the compose function's name, so other calls
// of the window don't disturb the counts. It clears nothing: a later call in the same test returns
// the earlier requests as well.
std::vector<std::string> sentCompose() {
    std::vector<std::string> out;
    for (const auto& c : ui::lua::LuaScript::sentCalls())
        if (c.text.rfind("MoShiZhuangBeiHeCheng(", 0) == 0) out.push_back(c.text);
    return out;
}

// The frames an animation shows until it stops (at most 300 turns).
std::set<std::string> framesPlayed(testsupport::HeadlessStage& stage, const component::K3Animation& a) {
    // A set, so a frame shown for several turns counts once and the size is the number of distinct
    // frames.
    std::set<std::string> seen;
    // The cap ends the loop for an animation that never stops. One that isn't running on entry
    // gives an empty set, so a caller must start it first.
    for (int i = 0; i < 300 && a.running(); ++i) {
        if (!a.nowFrameName().empty()) seen.insert(a.nowFrameName());
        stage.frame();
    }
    return seen;
}

using Moshis = MoshiWindow;

TEST_F(Moshis, TheFirstCategoryIsChosenOnTheNextTurnAndTheGridReusesItsPooledCells) {
    auto w = Moshi::getme();
    // Shown by hand without running a turn, because the state before the first choice is checked
    // below.
    w->setVisible(true);
    auto list = rows(*w);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->index, "A");
    EXPECT_EQ(list[1]->btn->text(), "B");
    // Not yet: the first choice waits for the next turn.
    EXPECT_TRUE(gridCells(*w).empty());
    stage.frame();
    EXPECT_EQ(w->getLabel(Moshi::kCategoryLabel)->text(), "A");
    EXPECT_TRUE(list[0]->btn->isSelected());
    auto a = gridCells(*w);
    ASSERT_EQ(a.size(), 4u);
    // Three cells to a row, 236 apart (59, 295, 531); the fourth wraps back to x 59, 184 lower (66
    // + 184 = 250).
    const std::pair<int, int> places[] = {{59, 66}, {295, 66}, {531, 66}, {59, 250}};
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i]->ClickID, std::to_string(101 + i));
        EXPECT_EQ(a[i]->x(), places[i].first);
        EXPECT_EQ(a[i]->y(), places[i].second);
    }
    EXPECT_TRUE(w->getPanel(Moshi::kGrid)->visible());
    EXPECT_FALSE(w->getPanel(Moshi::kDetail)->visible());

    // Unlike the first choice, this one takes effect within the call, so no turn is run before the
    // grid is read.
    list[1]->valueselect();
    auto b = gridCells(*w);
    ASSERT_EQ(b.size(), 1u);
    // Compares pointers, not contents: the cell that showed 101 is the very object that now shows
    // 201, moved back to the first place.
    EXPECT_EQ(b[0], a[0]);
    EXPECT_EQ(b[0]->ClickID, "201");
    EXPECT_EQ(b[0]->x(), 59);
    EXPECT_EQ(b[0]->y(), 66);
    // Four cells less the one in use leaves three in the pool, and the pool starts with the second
    // cell of the old grid.
    ASSERT_EQ(w->cellpool.size(), 3u);
    EXPECT_EQ(w->cellpool[0], a[1]);
    EXPECT_FALSE(list[0]->btn->isSelected());
    EXPECT_TRUE(list[1]->btn->isSelected());
}

TEST_F(Moshis, CategoryRowsActAsRadioButtons) {
    auto w = open();
    auto list = rows(*w);
    ASSERT_EQ(list.size(), 2u);
    list[1]->valueselect();
    EXPECT_FALSE(list[0]->btn->isSelected());
    EXPECT_TRUE(list[1]->btn->isSelected());
    // Chosen again: it stays chosen and the recipes are laid out again.
    w->getPanel(Moshi::kGrid)->setVisible(false);
    list[1]->valueselect();
    EXPECT_TRUE(list[1]->btn->isSelected());
    // The grid was hidden by hand before the second choice, so its return shows that choosing a
    // chosen row still runs the layout and doesn't stop early.
    EXPECT_TRUE(w->getPanel(Moshi::kGrid)->visible());
    EXPECT_EQ(gridCells(*w).size(), 1u);

    // A touch begun on the first row's button and not yet ended does nothing; its end chooses.
    const auto btn = list[0]->btn;
    // The middle of the button in stage coordinates, which the simulated touch takes.
    const auto p = btn->localToGlobal({btn->width() / 2, btn->height() / 2});
    stage.touch(1, "began", p.x, p.y);
    stage.frame();
    EXPECT_FALSE(btn->isSelected());
    EXPECT_EQ(w->getLabel(Moshi::kCategoryLabel)->text(), "B");
    stage.touch(1, "ended", p.x, p.y);
    stage.frame();
    EXPECT_TRUE(btn->isSelected());
    EXPECT_EQ(w->getLabel(Moshi::kCategoryLabel)->text(), "A");

    // A disposed row no longer listens on the shared dispatcher.
    auto spare = std::make_shared<MoshiCell>(w->getPanel(Moshi::kCategoryRow));
    spare->setinfo("C");
    spare->btn->setSelected(true);
    spare->dispose();
    list[1]->valueselect();
    // The check below asks about the event type, not about one row. It can pass only once the
    // window's own rows are disposed too, and a listener left behind by the spare row would then
    // fail it.
    for (auto& r : list) r->dispose();
    EXPECT_FALSE(MoshiCell::eventDispatherProxy->hasEventListener(MoshiCell::kFreshSelected));
}

TEST_F(Moshis, MaterialCellsSpreadOverTheRowAndSpecificIdsFollowMaterialOrder) {
    auto w = open();
    // The third argument is the item's own id, which the request writes in hexadecimal: 0x61
    // appears as "61" in "61_0". Item 6002 is carried twice, and only the first, 0x62, is expected
    // in the ids.
    bagItem(6001, 1, 0x61);
    bagItem(6002, 1, 0x62);
    bagItem(6002, 1, 0x63);
    struct Case {
        std::string cost;
        std::vector<double> xs;
        std::string dataId;
    };
    // Two cells start at 128 and step 316 (188 + 128), four start at 1.6 and step 189.6 (188 +
    // 1.6), five start at 0 and step 188. Ids are collected from the third material on: 6001 in
    // second place gives none, in third place "61_0". A material missing from the bag, such as
    // 6003, adds nothing.
    const Case cases[] = {
        {"5001=1", {286}, ""},
        {"5001=1#6001=1", {128, 444}, ""},
        {"5001=1#5002=1#6001=1", {76, 294.5, 513}, "61_0"},
        {"5001=1#5002=1#6001=1#6002=1", {1.6, 191.2, 380.8, 570.4}, "61_0+62_0"},
        {"5001=1#5002=1#6002=1#6001=1#6003=1", {0, 188, 376, 564, 752}, "62_0+61_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        // The same window takes every case in turn, so cells or ids left over from the case before
        // would show up as a wrong count or a longer data_ID.
        w->Composite(mydb_gamecfg::Rows{recipeRow("101", c.cost)});
        const auto cells = materialCells(*w);
        ASSERT_EQ(cells.size(), c.xs.size());
        // Despite its name, material_ID holds the number of materials laid out.
        EXPECT_EQ(w->material_ID, static_cast<int>(c.xs.size()));
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_NEAR(cells[i]->x(), c.xs[i], 1e-9) << i;
            EXPECT_EQ(cells[i]->y(), 0);
        }
        EXPECT_EQ(w->data_ID, c.dataId);
    }
    // One specific item asked for twice is sent once.
    w->Composite(mydb_gamecfg::Rows{recipeRow("101", "5001=1#5002=1#6001=1#6001=1")});
    EXPECT_EQ(w->data_ID, "61_0");
}

TEST_F(Moshis, RecipeDetailCountsTheBagAndComposesOnlyWithEveryMaterial) {
    auto w = open();
    // The two plain stacks add up to 2 + 1 = 3, shown as "3/2". Were the two stacks of five below
    // counted as well, the text would be "13/2".
    bagItem(5001, 2, 0x11);
    bagItem(5001, 1, 0x12);
    // Strengthened and soul-infused items are not materials.
    bagItem(5001, 5, 0x13, 1, 0);
    bagItem(5001, 5, 0x14, 0, 2);
    bagItem(5003, 1, 0x21);
    auto cell = gridCells(*w)[0];
    cell->callclick();
    EXPECT_TRUE(w->getPanel(Moshi::kDetail)->visible());
    EXPECT_FALSE(w->getPanel(Moshi::kGrid)->visible());
    EXPECT_EQ(w->m_Prelab->text(), "80%");
    ASSERT_TRUE(w->m_productBox);
    EXPECT_EQ(w->m_productBox->m_cItem()->dwBaseID, 101);
    EXPECT_EQ(w->m_productBox->parent(), w->m_prepan.get());
    EXPECT_EQ(w->compositeID, 101);
    EXPECT_EQ(w->clickID, "101");
    const auto cells = materialCells(*w);
    ASSERT_EQ(cells.size(), 3u);
    // The count text as held/needed, and whether the cell's label shows: it does only for the
    // short material, "0/1".
    const std::pair<std::string, bool> shown[] = {{"3/2", false}, {"0/1", true}, {"1/1", false}};
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->icon->countText(), shown[i].first);
        EXPECT_EQ(cells[i]->m_lab->visible(), shown[i].second);
        EXPECT_EQ(cells[i]->icon->parent(), cells[i]->m_pan.get());
    }
    // One short material is enough to clear the flag, though the other two suffice. The id of the
    // third material is collected all the same.
    EXPECT_FALSE(w->bool_);
    EXPECT_EQ(w->data_ID, "21_0");
    w->getButton(Moshi::kComposeBtn)->callclick();
    EXPECT_TRUE(sentCompose().empty());
    EXPECT_EQ(notices(), std::vector<std::string>{"材料不足"});

    bagItem(5002, 1, 0x31);
    // The flag and counts come from laying the recipe out, so after the bag changes it is laid out
    // again from the rows kept in cur_obj.
    w->Composite(w->cur_obj);
    EXPECT_TRUE(w->bool_);
    stage.frames(70);  // past the button's 1000 ms
    w->getButton(Moshi::kComposeBtn)->callclick();
    // After the leading 1 come compositeID, clickID and data_ID. Item 5002 is now carried but adds
    // no id, being the second material.
    EXPECT_EQ(sentCompose(), std::vector<std::string>{"MoShiZhuangBeiHeCheng(Moshi`1,101,101,21_0)"});
}

TEST_F(Moshis, RepliesPlayTheResultAndRefreshTheCounts) {
    auto w = open();
    // Before any recipe: the flag is still set and the request carries empty parts.
    w->getButton(Moshi::kComposeBtn)->callclick();
    EXPECT_EQ(sentCompose(), std::vector<std::string>{"MoShiZhuangBeiHeCheng(Moshi`1,0,,)"});
    auto anim = w->getAnimation(Moshi::kResult);
    EXPECT_EQ(anim->parent(), w->getPanel(Moshi::kDetail).get());
    // A result may arrive with no recipe laid out; the window must cope with it and leave cur_obj
    // unset.
    w->OnScriptMsg({"1+1"});
    EXPECT_FALSE(w->cur_obj);

    bagItem(5001, 1, 0x11);
    w->Composite(mydb_gamecfg::mydb_moshi_get_id("101"));
    EXPECT_EQ(materialCells(*w)[0]->icon->countText(), "1/2");
    struct Case {
        const char* reply;
        const char* prefix;
        size_t frames;
    };
    // The part after the plus picks the animation: 1 plays ten frames, 0 plays eight, told apart
    // by the prefix of their names.
    for (const Case& c : {Case{"1+1", "moshi_CG_", 10}, Case{"1+0", "moshi_BA_", 8}}) {
        SCOPED_TRACE(c.reply);
        bagItem(5001, 2, 0x12);
        w->OnScriptMsg({c.reply});
        EXPECT_TRUE(anim->visible());
        // One held before plus the new stack of two gives 3. The second round adds the stack under
        // the same id, 0x12, and the count stays 3, not 5.
        EXPECT_EQ(materialCells(*w)[0]->icon->countText(), "3/2");
        const auto frames = framesPlayed(stage, *anim);
        EXPECT_EQ(frames.size(), c.frames);
        for (const auto& f : frames) EXPECT_EQ(f.rfind(c.prefix, 0), 0u) << f;
    }

    // Other replies, and none, change nothing.
    const auto before = materialCells(*w);
    // An unknown first number, a part that is no number, an empty text, a lone part without a
    // plus, and no argument at all.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"3+1"}, {"x+1"}, {""}, {"0"}, std::vector<std::string>{}}) {
        w->OnScriptMsg(args);
        EXPECT_EQ(materialCells(*w), before);
        EXPECT_FALSE(anim->running());
    }
}

TEST_F(Moshis, RecipeCellsKeepOneIconAndARecipeWithoutARowLeavesTheGrid) {
    auto w = open();
    auto cell = gridCells(*w)[0];
    // The cell already shows recipe 101, so this second filling must replace its icon, not add
    // another beside it.
    cell->setinfo("205");
    int icons = 0;
    for (int i = 0; i < cell->m_pan->numChildren(); ++i)
        icons += std::dynamic_pointer_cast<ui::item::itembox>(cell->m_pan->getChildAt(i)) != nullptr;
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(cell->item->m_cItem()->dwBaseID, 205);
    EXPECT_EQ(cell->m_lab->text(), "血煞战鼓");
    EXPECT_EQ(cell->m_lab->textColor(), mydb_gamecfg::mydb_item_base_map_get(205)->namecolor);
    // 205 has no recipe row: the grid stays.
    cell->callclick();
    EXPECT_TRUE(w->getPanel(Moshi::kGrid)->visible());
    EXPECT_FALSE(w->getPanel(Moshi::kDetail)->visible());
    // A wizard has rows of recipe 101 as well; a job without rows leaves the grid too.
    Game::mainPlayer()->m_nJob = 4;
    // The job changed after the grid was built, so the rows must be looked up for the current job
    // at the click.
    gridCells(*w)[1]->callclick();
    EXPECT_TRUE(w->getPanel(Moshi::kGrid)->visible());
}

TEST_F(Moshis, HelpPanelsToggleAndAnyOtherTapClosesThem) {
    auto w = open();
    auto help = w->getPanel(Moshi::kComposeHelp);
    auto btn = w->getButton(Moshi::kComposeHelpBtn);
    ASSERT_FALSE(help->visible());
    // Behind another child of its page first: the press brings it to the front.
    help->parent()->addChildAt(help, 0);
    btn->callclick();
    EXPECT_TRUE(help->visible());
    // The last child is drawn on top, so the panel can't be covered by its siblings.
    EXPECT_EQ(help->parent()->getChildIndex(help.get()), help->parent()->numChildren() - 1);
    btn->callclick();
    EXPECT_FALSE(help->visible());
    btn->callclick();
    ASSERT_TRUE(help->visible());
    w->getLabel(Moshi::kCategoryLabel)->callclick();
    EXPECT_FALSE(help->visible());
    EXPECT_FALSE(w->getLabel(27)->text().empty());

    // The identify page's panel, once the tab built the page.
    EXPECT_EQ(w->type_c, 0);
    w->getTab(Moshi::kTab)->setSelectIndex(1);
    EXPECT_EQ(w->type_c, 1);
    EXPECT_EQ(w->m_cJianDing->parent(), w->getPanel(Moshi::kSlotPanel).get());
    EXPECT_EQ(w->getTabButton(Moshi::kWornTab)->state(), "down");
    auto help1 = w->getPanel(Moshi::kIdentifyHelp);
    auto btn1 = w->getButton(Moshi::kIdentifyHelpBtn);
    ASSERT_TRUE(help1 && btn1);
    ASSERT_FALSE(help1->visible());
    btn1->callclick();
    EXPECT_TRUE(help1->visible());
    btn1->callclick();
    EXPECT_FALSE(help1->visible());
    // Opened once more so that the tap on the label has an open panel to close.
    btn1->callclick();
    w->getLabel(53)->callclick();
    EXPECT_FALSE(help1->visible());
    // Back on the compose page: nothing is reset.
    w->getLabel(Moshi::kMat1Count1)->setText("5");
    w->getTab(Moshi::kTab)->setSelectIndex(0);
    // The text set by hand serves as a marker: had the return to the page reset its labels, the
    // "5" would be gone.
    EXPECT_EQ(w->getLabel(Moshi::kMat1Count1)->text(), "5");
}

TEST_F(Moshis, DisposingLeavesNoCellOfTheWindowAndAnEmptyPool) {
    auto w = open();
    // Weak pointers, so the test itself keeps no cell alive. They are gathered in steps, since the
    // grid cells that go to the pool are no longer found in the grid afterwards.
    std::vector<std::weak_ptr<component::K3Component>> cells;
    for (auto& r : rows(*w)) cells.push_back(r);
    for (auto& c : gridCells(*w)) cells.push_back(c);
    // The second category needs one cell of four, which puts three in the pool for the close to
    // empty.
    rows(*w)[1]->valueselect();
    gridCells(*w)[0]->callclick();
    for (auto& c : materialCells(*w)) cells.push_back(c);
    ASSERT_EQ(w->cellpool.size(), 3u);
    // The test still holds the window through w, so its pool can be read after the close even
    // though instance() is already empty.
    w->onClose();
    EXPECT_FALSE(Moshi::instance());
    EXPECT_TRUE(w->cellpool.empty());
    for (const auto& weak : cells) {
        const auto c = weak.lock();
        EXPECT_TRUE(!c || c->isDisposed());
    }
    EXPECT_FALSE(MoshiCell::eventDispatherProxy->hasEventListener(MoshiCell::kFreshSelected));
}

TEST_F(Moshis, TheHudButtonOpensTheWindowOnlyWithItsFunctionOpen) {
    auto hud = ui::control::getme();
    rt::Event e(Event::TRIGGERED);
    hud->onMoshi(e);
    EXPECT_FALSE(Moshi::instance());
    EXPECT_EQ(notices(), std::vector<std::string>{"魔饰功能尚未开启"});
    // Only this list changes between the two presses, so it alone decides between the notice and
    // the window.
    hud->openBtnindexLst = {"39", "40"};
    hud->onMoshi(e);
    ASSERT_TRUE(Moshi::instance());
    EXPECT_TRUE(ui::control::showBGPanel);
    Moshi::instance()->onClose();
    // The flag set on opening must be cleared by the close.
    EXPECT_FALSE(ui::control::showBGPanel);
}

}  // namespace

namespace {

using MoshiScreenshot = moshitest::MoshiWindow;

// The recipe detail of four materials, two carried in the needed number and two short.
TEST_F(MoshiScreenshot, DetailWithFourMaterials) {
    auto w = open();
    bagItem(5001, 4, 0x11);
    bagItem(5003, 1, 0x21);
    auto cells = gridCells(*w);
    ASSERT_EQ(cells.size(), 4u);
    cells[1]->callclick();
    // Stops here on a wrong number of materials, before any picture is compared.
    ASSERT_EQ(materialCells(*w).size(), 4u);
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("moshi_compose_detail"));
}

}  // namespace

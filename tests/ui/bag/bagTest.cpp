// The bag dialog: its grid, frames and marks, the wallets, the server's commands, the portable
// shop and the placing of the bag beside its neighbours, and closing.
#include <gtest/gtest.h>

#include "support/game/ShownNotices.h"
#include "ui/bag/BagFixture.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "starling/core/Starling.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/shoppanel.h"

namespace bagtest {
namespace {

// Drives a live bag dialog from both sides: items enter through the static store and commands
// through script lines, while the checks read cells, labels, notices, recorded script calls and
// sent messages. The store, the capacity values, the main player and the HUD are not part of one
// dialog, so what a test sets there also shapes the next bag it opens. Some tests forget the
// recorded calls first, so that an exact comparison covers just the step at hand. A mark can exist
// without being drawn, so the helper here counts it as shown only when it also has a parent.
bool shows(const std::shared_ptr<starling::display::Image>& mark) { return mark && mark->parent(); }

TEST_F(Bag, TheGridHasACellPerCapacityWithFramesByColourAndAnswersItsCells) {
    auto b = openBag();
    const auto& cells = b->m_itemboxs();
    ASSERT_EQ(cells.size(), 90u);
    // Stops the test when the frame picture is missing, since two null textures would compare
    // equal in the loop below.
    ASSERT_TRUE(texture("bag_item_di1_1"));
    for (const auto& c : cells) ASSERT_EQ(frameOf(*c), texture("bag_item_di1_1"));
    // Cell k at column k % 6 and row k / 6 of the sheet's content, in four layers.
    EXPECT_EQ(cells[13]->parent()->x(), 1 * 104 + 16);
    // Cell 13 is in column 1 (13 % 6) and row 2 (13 / 6), which puts it at x 120 and y 212.
    EXPECT_EQ(cells[13]->parent()->y(), 2 * 100 + 12);
    EXPECT_EQ(b->getTouchSheet(14)->getContentNumChild(), 4);
    EXPECT_EQ(b->NowNullIndex(), 0);

    bag::addItem(item(7304, 1, 0));  // name colour 6
    bag::addItem(item(7301, 2, 2));  // name colour 3
    EXPECT_EQ(frameOf(*cells[0]), texture("bag_item_di1_1")) << "colour 6 is drawn as 1";
    EXPECT_EQ(frameOf(*cells[2]), texture("bag_item_di3_1"));
    EXPECT_EQ(b->NowNullIndex(), 1) << "the first empty cell, though later ones are empty too";
    EXPECT_EQ(b->NowSelectIndex(bag::getstItem(cells[2]->getStitem()->getItemId())->getItemId()), 2);
    EXPECT_EQ(b->NowSelectIndex("9_9_0_0_0_0_0_0"), -1);
    bag::delItem(bag::getstItem(cells[2]->getStitem()->getItemId()));
    EXPECT_FALSE(cells[2]->hasItem());
    EXPECT_EQ(frameOf(*cells[2]), texture("bag_item_di1_1"));

    // Cell 0 is still filled and cell 2 was just emptied, so these 89 items take cells 1 to 89 and
    // leave no empty one, which is answered with -1.
    for (int i = 1; i < 90; ++i) bag::addItem(item(7300, uint32_t(100 + i), i));
    EXPECT_EQ(b->NowNullIndex(), -1);
}

// An open dialog keeps the 90 cells it was built with when the values change. The next one is
// built in whole rows: 16 rows of 6 give 96 cells, five more than the capacity of 91.
TEST_F(Bag, ACapacityTakesEffectWhenTheBagIsBuiltAgain) {
    auto b = openBag();
    bag::COUNT_MAX = 91;
    bag::COUNT_H = 16;
    EXPECT_EQ(b->m_itemboxs().size(), 90u);
    b->Close();
    bag::addItem(item(7300, 1, 93));
    auto again = openBag();
    ASSERT_EQ(again->m_itemboxs().size(), 96u);
    EXPECT_TRUE(again->m_itemboxs()[93]->hasItem()) << "a cell past the capacity still draws what the server put there";
    EXPECT_FALSE(again->m_itemboxs()[95]->hasItem());
    // Both values are static and would still apply to a bag built later, so they go back to 15
    // rows of 6.
    bag::COUNT_MAX = 90;
    bag::COUNT_H = 15;
}

TEST_F(Bag, ASingleRedrawClearsTheStrongerMarkOnlyAndAWholeRedrawClearsBoth) {
    auto b = openBag();
    bag::addItem(item(101, 1, 4));  // equipment the better-equipment test answers 1 for
    const auto& cell = b->m_itemboxs()[4];
    // Both marks are put on by hand, so that each redraw has something to clear and the difference
    // between the two shows.
    cell->setStronger(true);
    cell->setableDress(true);
    b->Refresh(cell->getStitem()->getItemId());
    EXPECT_FALSE(shows(cell->strongerMark()));
    EXPECT_TRUE(shows(cell->disableMark())) << "an older cannot-wear mark stays";
    b->Refresh("");
    EXPECT_FALSE(shows(cell->disableMark()));
    // Equipment the player cannot wear yet is marked.
    Game::mainPlayer()->set_m_nLevel(10);
    bag::addItem(item(7300, 2, 5));
    EXPECT_TRUE(shows(b->m_itemboxs()[5]->disableMark()));
}

TEST_F(Bag, TheWalletsShowThePlayersMoneyAndFollowTheRefreshEvent) {
    auto& p = *Game::mainPlayer();
    // Four different amounts, because the label numbers do not follow the order of the setters: 47
    // and 49 show the gold pair, 48 and 50 the money pair.
    p.set_m_dwGold(11);
    p.set_m_dwBindGold(22);
    p.set_m_dwMoney(33);
    p.set_m_dwBindMoney(44);
    auto b = openBag();
    auto shown = [&](int id) { return b->getLabel(id)->text(); };
    EXPECT_EQ(shown(47), "11");
    EXPECT_EQ(shown(49), "22");
    EXPECT_EQ(shown(48), "33");
    EXPECT_EQ(shown(50), "44");
    b->setVisible(false);
    // The setter alone leaves the label at 11. The event brings in the new amount, and does so
    // even while the bag is hidden.
    p.set_m_dwGold(5);
    EXPECT_EQ(shown(47), "11");
    ui::control::getme()->dispatchEventWith(ui::mall::GoldRefEvent::REF_GOLDEVENT);
    EXPECT_EQ(shown(47), "5");
}

TEST_F(Bag, ArrangeSendsOneRequestAndTheRepliesShowTheNoticeOrPlayTheSound) {
    auto b = openBag();
    tapOn(b->getButton(33));
    EXPECT_EQ(sentWith(0x0305).size(), 1u);

    ui::lua::LuaScript::script("opendialog`bag`2");
    // Held by reference, so the size taken further down counts the notices shown up to that point.
    const auto& notices = testsupport::shownNotices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), text("system", 32));

    auto assets = starling::utils::AssetManager::getme();
    stage.frame(1000);  // past the gap between two effect sounds
    const auto& settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    // The sound being held by the asset manager stands for its having been played. The silent case
    // therefore comes first: once the sound is held, its absence could no longer be checked.
    settings->setBoEfMusic(false);
    ui::lua::LuaScript::script("opendialog`bag`3");
    EXPECT_FALSE(assets->getSound("sound_sys_arrangebag")) << "effect sounds off";
    settings->setBoEfMusic(true);
    ui::lua::LuaScript::script("opendialog`bag`3");
    EXPECT_TRUE(assets->getSound("sound_sys_arrangebag"));
    const size_t before = notices.size();
    ui::lua::LuaScript::script("opendialog`bag`7");
    EXPECT_EQ(notices.size(), before);
}

TEST_F(Bag, TheShopListsTheServersGoodsAndEachRowBuysItsGood) {
    auto b = openBag();
    tapOn(b->getButton(13));
    EXPECT_EQ(calls(), (std::vector<std::string>{"SuiShengShangDian()"}));
    EXPECT_TRUE(b->m_cShoppanel()->visible());
    const auto& list = b->m_cshoplistbox();
    auto rowAt = [&](int i) { return std::dynamic_pointer_cast<ui::shoppanel>(list->getcom(i)); };

    ui::lua::LuaScript::script("opendialog`bag`1`7300,7301,7302,7303,7304,7305,7306,7307");
    ASSERT_EQ(list->comCount(), 8);
    ui::lua::LuaScript::script("opendialog`bag`1`101,7301,7302,7303,7304");
    ASSERT_EQ(list->comCount(), 5);
    EXPECT_EQ(rowAt(0)->itemID(), 101);
    EXPECT_EQ(rowAt(4)->itemID(), 7304);
    // The rows are reused from the list before. Row 1 showed 7301 and keeps it, because 0 is
    // skipped yet still counts as a place, while row 2 changes from 7302 to 102, giving three
    // rows.
    ui::lua::LuaScript::script("opendialog`bag`1`101,0,102");
    ASSERT_EQ(list->comCount(), 3);
    EXPECT_EQ(rowAt(1)->itemID(), 7301) << "a part that is no positive id leaves its row";
    EXPECT_EQ(rowAt(2)->itemID(), 102);
    EXPECT_EQ(rowAt(2)->getLabel(29)->text(), "幽冥头巾");
    ui::lua::LuaScript::script("opendialog`bag`1`7300,7301,7302,7303,7304,7305,7306,7307");
    EXPECT_EQ(list->comCount(), 8);
    EXPECT_EQ(rowAt(0)->getLabel(32)->text(), "120");

    // Drops the call recorded when the shop was opened. Two clicks must then give two requests for
    // one piece each, as a row stays usable after a purchase.
    forgetCalls();
    rowAt(0)->buyButton()->onClick();
    rowAt(0)->buyButton()->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"SuiShengShangDian_BuyItem(7300,1)", "SuiShengShangDian_BuyItem(7300,1)"}));
}

TEST_F(Bag, TheShopAndTheWarehouseStandBesideTheBagInTheMiddleOfTheStage) {
    auto b = openBag();
    ASSERT_EQ(b->width(), 700);
    ASSERT_EQ(b->m_cShoppanel()->width(), 300);
    EXPECT_EQ(b->getAllwidth(), 1000);
    rt::Event e("triggered");
    b->__onSSClick(e);
    // The bag (700), the shop (300) and a gap of 2 are centred as one block: 683 - 1002 / 2 = 182.
    EXPECT_EQ(b->x(), 182);
    EXPECT_EQ(b->y(), 768 / 2 - 620 / 2);

    // The warehouse: its list asked for, placed at the bag's x + 702, the shop hidden.
    b->openWarehouse();
    const auto lists = sentWith(0x0303);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(devserver::messageBody(lists[0])[1], 2) << "btPosition: the warehouse";
    auto w = warehouseDialog::instance();
    ASSERT_TRUE(w);
    EXPECT_FALSE(b->m_cShoppanel()->visible());
    EXPECT_EQ(b->x(), int(1366 * 0.5 - (700 + w->width() + 2) * 0.5));
    EXPECT_EQ(w->x(), b->x() + 702);
    EXPECT_EQ(w->y(), b->y());
    // Made visible here so that the check after the next click sees a real change from shown to
    // hidden.
    w->setVisible(true);

    // The shop hides the warehouse; closing it brings the warehouse back, the bag where it is.
    b->__onSSClick(e);
    EXPECT_FALSE(w->visible());
    EXPECT_TRUE(b->m_cShoppanel()->visible());
    const int x = b->x();
    b->__onSSClick(e);
    EXPECT_FALSE(b->m_cShoppanel()->visible());
    EXPECT_TRUE(w->visible());
    EXPECT_EQ(b->x(), x);

    // Without neighbours the bag is centred alone.
    w->Close();
    // The shop was hidden by the last click, so this one shows it again and the close handler then
    // has something to close. Alone, the bag stands at 683 - 350 = 333.
    b->__onSSClick(e);
    b->__onCloseshop(nullptr);
    EXPECT_EQ(b->x(), 1366 / 2 - 350);
}

TEST_F(Bag, ClosingSendsTheAttributeHintFirstAndDisposingClosesTheNeighbours) {
    auto hud = ui::control::getme();
    // The HUD's flag makes no difference to the call sent, and it is off after closing whichever
    // way it started.
    for (bool drug : {false, true}) {
        SCOPED_TRACE(drug);
        auto b = openBag();
        hud->setBuyDrug(drug);
        forgetCalls();
        b->onClose();
        EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_huoqukeshengji(control`13)"}));
        EXPECT_FALSE(bag::instance());
        EXPECT_FALSE(hud->getBuyDrug());
    }
    auto b = openBag();
    b->openWarehouse();
    b->EquipRecoverytoBag();
    // Both neighbours must exist before the bag closes, otherwise their absence afterwards would
    // prove nothing.
    ASSERT_TRUE(warehouseDialog::instance());
    ASSERT_TRUE(EquipRecoveryDialog::instance());
    b->Close();
    EXPECT_FALSE(warehouseDialog::instance());
    EXPECT_FALSE(EquipRecoveryDialog::instance());
}

}  // namespace
}  // namespace bagtest

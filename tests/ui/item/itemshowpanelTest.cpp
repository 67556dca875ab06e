// The item detail panel: what it shows and where for equipment and other items, the equipment
// lines, the button rules and row layout, the actions' requests, the quantity selector and the
// body-training line.
#include <gtest/gtest.h>

#include "ItemPanelFixture.h"
#include "StructDefines/cNpProperty.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "devserver/Frames.h"
#include "rt/Convert.h"
#include "starling/events/Event.h"
#include "support/game/ShownNotices.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/warehouseDialog.h"

namespace {

using itemtest::ItemPanel;
using StructDefines::stItem;
using ui::item::itemshowpanel;
using C = ui::item::itemboxContainerPanel;

// The event is dispatched straight to the button, with no touch and no hit test, so it reaches a
// hidden or covered button as well. A test that cares whether the button is offered has to check
// row() too.
void press(itemshowpanel& p, int id) { p.getButton(id)->dispatchEventWith(starling::events::Event::TRIGGERED, false); }

// The shown buttons of the row, by id, in the row's order.
std::vector<int> row(itemshowpanel& p) {
    // The ids come out in the order of m_cBtnGroup, which is also the order of the x places that
    // the layout test checks.
    std::vector<int> ids;
    for (const auto& b : p.m_cBtnGroup)
        if (b->visible()) ids.push_back(b->ID());
    return ids;
}

// One panel goes through all the cases without being reset, so a button left over from the case
// before would turn up in the next row and fail it.
TEST_F(ItemPanel, ButtonRulesAndTheRowLayout) {
    auto p = panel();
    struct Case {
        const char* name;
        int base, count, ntype;
        bool warehouse;
        std::vector<int> shown;
        int width;
    };
    // The widths follow from buttons 150 wide: one gives 150, two at 0 and 250 give 250 + 150 =
    // 400, three at 0, 180 and 360 give 360 + 150 = 510.
    const Case cases[] = {
        {"a sword in the bag", itemtest::kSword, 1, C::TYPE_BAG, false, {22, 50}, 400},
        {"a jewel in the bag", itemtest::kJewel, 1, C::TYPE_BAG, false, {22}, 150},
        {"the sword with the warehouse open", itemtest::kSword, 1, C::TYPE_BAG, true, {25}, 150},
        {"worn", itemtest::kSword, 1, C::TYPE_EQUIP, false, {23}, 150},
        {"potions in the bag", itemtest::kPotion, 20, C::TYPE_BAG, false, {26, 50, 101}, 510},
        {"a single potion", itemtest::kPotion, 1, C::TYPE_BAG, false, {26, 50}, 400},
        {"a usual item", itemtest::kMedal, 1, C::TYPE_BAG, false, {26, 50}, 400},
        {"in the warehouse", itemtest::kPotion, 3, C::TYPE_STORE, false, {29}, 150},
        {"in the forging list", itemtest::kSword, 1, C::TYPE_FORGING, false, {51}, 150},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Both windows are set before the showing, because the row is chosen inside showitempanel.
        // Setting them for every case also closes them again after the warehouse case.
        ui::bag::getme()->setVisible(k.warehouse);
        ui::warehouseDialog::getme()->setVisible(k.warehouse);
        p->showitempanel(item(k.base, 3, k.count), k.ntype);
        EXPECT_EQ(row(*p), k.shown);
        EXPECT_EQ(p->m_cBtnPanel->width(), k.width);
        EXPECT_EQ(p->m_cBtnPanel->x(), (p->getPanel(30)->width() - k.width) * 0.5);
        // Two buttons stand 250 apart and three 180 apart. For a single button the step does not
        // matter, since its index 0 puts it at 0.
        const int step = k.shown.size() == 2 ? 250 : 180;
        for (size_t i = 0; i < k.shown.size(); ++i) EXPECT_EQ(p->getButton(k.shown[i])->x(), int(i) * step);
    }
    // With the windows closed again, the showings below start from the ordinary bag row and not
    // from the lone button 25.
    ui::bag::getme()->setVisible(false);
    ui::warehouseDialog::getme()->setVisible(false);
    // A list no rule names keeps the buttons of the showing before; the split button follows
    // the count in the bag only.
    p->showitempanel(item(itemtest::kPotion, 3, 20), C::TYPE_BAG);
    // The potions in the bag gave 26, 50 and 101. This list keeps 26 and 50, while 101 goes
    // although the count is still 20.
    p->showitempanel(item(itemtest::kPotion, 3, 20), C::TYPE_MAIL);
    EXPECT_EQ(row(*p), (std::vector<int>{26, 50}));
    // A cell of another player's things offers nothing, and the frame loses the row's room.
    p->showitempanel(item(itemtest::kPotion, 3, 1), C::TYPE_RAPE);
    EXPECT_TRUE(row(*p).empty());
    EXPECT_FALSE(p->m_bHaveBtn);
    // Guild storage: button 94 alone, centred in a row 150 wide.
    p->showitempanel(item(itemtest::kPotion, 3, 1), C::TYPE_GUILD_STORE, nullptr, 0, std::nullopt, true, 1);
    // The call passes 1 where the other showings pass -1 or leave the argument out, and with it
    // the row offers 94 and not 93.
    EXPECT_TRUE(p->getButton(94)->visible());
    EXPECT_FALSE(p->getButton(93)->visible());
    EXPECT_EQ(p->m_cBtnPanel->width(), 150);
    EXPECT_TRUE(p->m_cBtnPanel->visible());
}

// The showings share one panel and differ in which rows they have, so each group of checks adds or
// drops the fixed heights of those rows: 132 for the quantity, 65 for the buttons, 48 for the
// second description.
TEST_F(ItemPanel, AnOtherItemIsLaidOutByItsDescriptionAndQuantityRow) {
    auto p = panel();
    p->showitempanel(item(itemtest::kPotion, 3, 5), C::TYPE_BAG);
    ASSERT_TRUE(p->visible());
    EXPECT_TRUE(p->getPanel(95)->visible());
    EXPECT_EQ(p->getLabel(102)->text(), "5");
    EXPECT_EQ(p->m_cSplitBar->value(), 5);
    // Everything below the description moves with its text height, so the height is measured after
    // the showing has set the text, and cut to a whole number as the expected places need.
    const int h = int(p->getLabel(65)->gettextBounds().height);
    // No second description: 48 higher and shorter.
    EXPECT_EQ(p->getPanel(21)->y(), 260 + h + 132 - 48);
    // With the quantity row, the button row and no second description this is h + 449. The chat
    // link showing below loses 132 and 65 of it and comes to h + 252.
    EXPECT_EQ(p->getPanel(30)->height(), 300 + h + 132 + 65 - 48);
    EXPECT_EQ(p->getPanel(30)->y(), -124);
    EXPECT_EQ(p->getLabel(66)->text(), text("itemshowpanel", 103));
    EXPECT_EQ(p->m_cNamelab->text(), "强效金创药");
    // From a chat link: no quantity or button row, 65 shorter, beside the visible chat window.
    auto chat = ui::chatsystem::chatDialog::getme();
    chat->setVisible(true);
    // The window joins the stage some frames after it is made visible. The limit of 100 frames
    // lets the test go on and fail instead of looping for ever.
    for (int i = 0; i < 100 && !chat->parent(); ++i) stage.frame();
    stage.frame(300);  // the slide ends
    // The place and size are set only after the slide, so that the slide cannot move the window
    // away from the values the checks below count on.
    chat->setPosition(10, 40);
    chat->setSize(300, 400);
    // This start differs from both expected coordinates, so the x and y checked below can only
    // come from the showing itself.
    p->setPosition(0, 50);
    p->showitempanel(item(itemtest::kPotion, 3, 5), C::TYPE_BAG, nullptr, 0, std::nullopt, false, -1, true);
    EXPECT_FALSE(p->getPanel(95)->visible());
    EXPECT_FALSE(p->getPanel(21)->visible());
    EXPECT_EQ(p->getPanel(30)->height(), 300 + h + 65 - 48 - 65);
    EXPECT_EQ(p->x(), 10 + chat->width() + 59);
    EXPECT_EQ(p->y(), 180);
    // A second description that begins with "【" sits 6 further left; its row stays where it is.
    p->showitempanel(item(itemtest::kMedal, 3, 1), C::TYPE_BAG);
    EXPECT_EQ(p->getLabel(90)->x(), 0);
    EXPECT_TRUE(p->getPanel(45)->visible());
    // Neither the 132 of a quantity row nor the 48 of a missing second description enters here.
    // The height is measured again because the medal has a text of its own.
    EXPECT_EQ(p->getPanel(21)->y(), 260 + int(p->getLabel(65)->gettextBounds().height));
    // The level requirement above the player's level is red.
    EXPECT_EQ(p->m_cLevellab->textColor(), 0xC10D0Cu);
    EXPECT_EQ(p->m_cJoblab->textColor(), 0xF6E1A0u) << "job 0 is never red";
}

TEST_F(ItemPanel, PlacementKeepsTheFrameOnTheStage) {
    auto p = panel();
    // The panel goes 20 right of and 180 below the given point, but never left of 0 or above 180.
    // So (100, 100) gives (120, 280), (0, -300) would give y -120 and is held at 180, and (-100,
    // 0) would give x -80 and is held at 0.
    const struct {
        double x, y;
        double wantX, wantY;
    } cases[] = {{100, 100, 120, 280}, {0, -300, 20, 180}, {-100, 0, 0, 180}};
    for (const auto& k : cases) {
        p->showitempanel(item(itemtest::kPotion, 3, 5), C::TYPE_BAG, nullptr, 0, starling::geom::Point(k.x, k.y));
        EXPECT_EQ(p->x(), k.wantX);
        EXPECT_EQ(p->y(), k.wantY);
    }
    // Near the lower right corner the frame is pushed back inside.
    p->showitempanel(item(itemtest::kPotion, 3, 5), C::TYPE_BAG, nullptr, 0, starling::geom::Point(1300, 700));
    const auto frame = p->getPanel(30);
    // The limits are the stage's 1366 by 768. Panel 30 begins above the panel's origin, so its
    // real lower edge lies higher than the sum in the next check, which is therefore the stricter
    // one.
    EXPECT_LE(int(p->x()) + frame->width(), 1366);
    EXPECT_LE(int(p->y()) + frame->height(), 768);
}

// attributeLines works on a bare record and fills a Lines, so the texts and row counts can be
// checked without showing a panel.
TEST_F(ItemPanel, EquipmentLinesAddTheBonusesAndAlternateTheColumns) {
    auto sword = item(itemtest::kSword, 3);
    sword->btStrengCount = 5;
    sword->btSoulCount = 3;
    sword->Nonpareils.push_back(std::make_shared<StructDefines::cNpProperty>(1, stItem::NONPAREIL_TYPE_Lucky, 3));
    sword->Nonpareils.push_back(nullptr);
    sword->Nonpareils.push_back(std::make_shared<StructDefines::cNpProperty>(1, 13, 8));
    itemshowpanel::Lines l;
    ASSERT_TRUE(itemshowpanel::attributeLines(*sword, l));
    // DC 20-60 + strengthening 5-12 + soul 2-4; AC 0-10 + 2-3; the other ranges are 0-0.
    EXPECT_EQ(l.R, 2);
    // Each range is the sum of its parts: 20 + 5 + 2 = 27 and 60 + 12 + 4 = 76, then 0 + 2 = 2 and
    // 10 + 3 = 13. A range of 0-0 gets no line, which leaves R at 2.
    EXPECT_EQ(l.range, "<font size='22'><font color='#ffffbb'>" + text("itemshowpanel", 11) +
                           "</font> <font color='#ffffbb'>27-76</font><br>" +
                           "<font size='22'><font color='#ffffbb'>" + text("itemshowpanel", 14) +
                           "</font> <font color='#ffffbb'>2-13</font><br>");
    // Luck 2, HP 300, hit 5, crit 1550 (per cent), then the two extra properties: five lines.
    EXPECT_EQ(l.S, 6);
    // S counts places in two columns and not lines, so five lines give 6, that is three rows with
    // the last one half empty.
    const std::string line = "<font size='22'><font color='#ffffbb'>";
    // The first, third and fifth lines go left, the second and fourth right. The null entry
    // between the two extra properties must not take a place, or property 13 would land on the
    // left.
    EXPECT_EQ(l.left, line + text("itemshowpanel", 16) + "2</font><br>" + line + text("itemshowpanel", 19) +
                          "5</font><br>" + line + text("nonpareilsropert", 17) + "： +3</font><br>");
    EXPECT_EQ(l.right, line + text("itemshowpanel", 17) + "300</font><br>" + line + text("itemshowpanel", 21) +
                           "15.5%</font><br>" + line + text("nonpareilsropert", 13) + "：8</font><br>");
    EXPECT_EQ(l.X, 0);

    // Refined properties: 3, 5, 7, 9 and 11 never show and do not shift the columns.
    auto refined = item(itemtest::kSword, 4);
    // Of the four, 3 and 5 are dropped, so 22 is the first shown and goes left, and 1 is the
    // second and goes right. Had the dropped ones counted, both would stand on the right.
    for (int t : {3, 22, 5, 1}) refined->XL_Nonpareils.push_back(std::make_shared<StructDefines::cNpProperty>(1, t, 1550));
    refined->updataXLprops();
    itemshowpanel::Lines r;
    ASSERT_TRUE(itemshowpanel::attributeLines(*refined, r));
    EXPECT_EQ(r.X, 2);
    EXPECT_NE(r.xlLeft.find(text("xiliannonpareilsropert", 22) + "：15.50%"), std::string::npos) << r.xlLeft;
    EXPECT_NE(r.xlRight.find(text("xiliannonpareilsropert", 1) + "："), std::string::npos) << r.xlRight;

    // Without an effect record the showing stops: nothing is laid out or shown.
    auto bare = item(itemtest::kSword, 5);
    bare->ItemEffectBase.reset();
    itemshowpanel::Lines none;
    EXPECT_FALSE(itemshowpanel::attributeLines(*bare, none));
}

TEST_F(ItemPanel, AStrengthenedSwordShowsItsStarsBonusTextsAndLayout) {
    auto sword = item(itemtest::kSword, 3);
    sword->btStrengCount = 5;
    sword->btSoulCount = 3;
    auto p = panel();
    p->showitempanel(sword, C::TYPE_BAG);
    ASSERT_TRUE(p->visible());
    EXPECT_EQ(p->getPanel(30)->y(), -180);
    EXPECT_EQ(p->getLabel(57)->text(), "+5");
    int shown = 0;
    // All twelve stars are visible whatever their picture. The fifth has the first picture and the
    // sixth the second, so the change falls exactly at the strengthening count of 5.
    for (size_t k = 0; k < p->m_cstarArr.size(); ++k) shown += p->m_cstarArr[k]->visible();
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(p->m_cstarArr[4]->getImageURL(), "itempanel_star1");
    EXPECT_EQ(p->m_cstarArr[5]->getImageURL(), "itempanel_star2");
    // Labels 75 and 76 show each bonus on its own and in its own colour, strengthening 5-12 and
    // soul 2-4, while the attribute lines hold the sum.
    EXPECT_NE(p->getLabel(75)->text().find("ffc602'>+(5-12)"), std::string::npos) << p->getLabel(75)->text();
    EXPECT_NE(p->getLabel(76)->text().find("00ccff'>+(2-4)"), std::string::npos);
    EXPECT_EQ(p->getLabel(60)->text(), "3/10");
    EXPECT_EQ(p->m_cSoulBar->maxValue(), 10);
    // R 2, S 4 (two rows), X 0; gain lines visible (experience and devotion), so panels 44 and
    // 21 are 48 lower.
    const int T = (2 + 2 + 0) * 28;
    // T is 4 rows of 28, so 112: two range rows, four column places in two rows, and no refined
    // ones. That puts panel 44 at 480 and panel 21 at 556, and makes the frame 660 high.
    EXPECT_EQ(p->getPanel(44)->y(), 320 + T + 48);
    EXPECT_EQ(p->getPanel(21)->y(), 396 + T + 48);
    EXPECT_EQ(p->getPanel(30)->height(), 500 + T + 48);
    EXPECT_EQ(p->getLabel(53)->text(), text("system", 155) + "800");
    EXPECT_EQ(p->getLabel(54)->text(), text("system", 157) + "5");
    EXPECT_EQ(p->getLabel(54)->y(), 30);
    EXPECT_EQ(p->getLabel(66)->text(), text("itemshowpanel", 63));
    EXPECT_EQ(p->m_cJoblab->textColor(), 0xF6E1A0u);
    // The panel's own copy: the caller's record is never changed.
    EXPECT_NE(p->getItem(), sword);
    EXPECT_EQ(p->getItemBox()->m_cItem()->dwBaseID, itemtest::kSword);
}

// The steps build on each other: the bag, equipment and warehouse filled by one step decide which
// cell is the first free one in the next, so their order matters.
TEST_F(ItemPanel, WearTakeOffAndWarehouseMovesGoToTheRightCells) {
    auto p = panel();
    // Rings: the free slot, else the lower score, the left one at equal scores.
    auto eq = ui::character::characterDialog::getEquipArr();
    auto ring = item(itemtest::kRing, 10);
    p->showitempanel(ring, C::TYPE_BAG);
    press(*p, 22);
    auto moves = sentWith(0x0307);
    ASSERT_EQ(moves.size(), 1u);
    // The message body starts 8 bytes in. Its byte 19 is the list the item goes to and byte 21 the
    // place in that list.
    EXPECT_EQ(int(moves[0][8 + 19]), C::TYPE_EQUIP);
    EXPECT_EQ(int(moves[0][8 + 21]), stItem::EQUIP_RING_LEFT);
    EXPECT_FALSE(p->visible());
    eq->setItem(item(itemtest::kRing, 11, 1, C::TYPE_EQUIP, stItem::EQUIP_RING_LEFT));
    // With the left slot taken the free right one is chosen without comparing scores. Once both
    // hold the same ring, the tie goes to the left.
    EXPECT_EQ(p->isLRPosition(*item(itemtest::kRing, 10)), stItem::EQUIP_RING_RIGHT);
    eq->setItem(item(itemtest::kRing, 12, 1, C::TYPE_EQUIP, stItem::EQUIP_RING_RIGHT));
    EXPECT_EQ(p->isLRPosition(*item(itemtest::kRing, 10)), stItem::EQUIP_RING_LEFT) << "equal scores";
    EXPECT_EQ(p->isLRPosition(*item(itemtest::kSword, 10)), stItem::EQUIP_WEAPONS);

    // Take off: the first bag cell no stored item holds.
    for (int i : {0, 1, 3}) ui::bag::addItem(item(itemtest::kPotion, 100 + uint32_t(i), 1, C::TYPE_BAG, i));
    // The ring's move is still recorded, so the record is emptied to let the size of 1 below count
    // this press alone.
    sent.clear();
    p->showitempanel(item(itemtest::kSword, 20, 1, C::TYPE_EQUIP, 3), C::TYPE_EQUIP);
    press(*p, 23);
    moves = sentWith(0x0307);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(int(moves[0][8 + 19]), C::TYPE_BAG);
    EXPECT_EQ(int(moves[0][8 + 21]), 2);
    // A full bag: nothing is sent and the notice shows.
    ui::bag::COUNT_MAX = 4;
    // This fills the gap at cell 2, so cells 0 to 3 are all held and the bag of four has no room.
    ui::bag::addItem(item(itemtest::kPotion, 200, 1, C::TYPE_BAG, 2));
    sent.clear();
    p->showitempanel(item(itemtest::kSword, 20, 1, C::TYPE_EQUIP, 3), C::TYPE_EQUIP);
    press(*p, 23);
    EXPECT_TRUE(sentWith(0x0307).empty());
    EXPECT_EQ(testsupport::lastShownNotice(), text("bossTreasure", 0));
    // COUNT_MAX is shared by everything that uses the bag, so it has to be put back. The checks
    // above it are EXPECTs, which carry on after a failure, so this line is still reached.
    ui::bag::COUNT_MAX = 90;

    // To and from the warehouse.
    ui::warehouseDialog::addItem(item(itemtest::kPotion, 300, 1, C::TYPE_STORE, 0));
    sent.clear();
    p->showitempanel(item(itemtest::kMedal, 30), C::TYPE_STORE);
    press(*p, 29);
    moves = sentWith(0x0307);
    ASSERT_EQ(moves.size(), 1u);
    // Cells 0 to 3 were filled above and the bag is 90 large again, so 4 is the first free cell.
    EXPECT_EQ(int(moves[0][8 + 21]), 4);
    EXPECT_TRUE(p->visible()) << "the panel stays";
    sent.clear();
    // The row offers button 25 only with both windows open, as the button rules test shows.
    ui::bag::getme()->setVisible(true);
    ui::warehouseDialog::getme()->setVisible(true);
    p->showitempanel(item(itemtest::kMedal, 31), C::TYPE_BAG);
    press(*p, 25);
    moves = sentWith(0x0307);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(int(moves[0][8 + 19]), C::TYPE_STORE);
    // The potion stored above holds warehouse cell 0, so the medal goes to 1.
    EXPECT_EQ(int(moves[0][8 + 21]), 1);
}

TEST_F(ItemPanel, UseSplitAndTheQuantitySelector) {
    auto p = panel();
    p->showitempanel(item(itemtest::kPotion, 9876, 20), C::TYPE_BAG);
    // Plus at the full count keeps it; minus stops at 1.
    press(*p, 98);
    EXPECT_EQ(p->getLabel(102)->text(), "20");
    // From 20, nineteen presses reach 1, and the remaining six must change nothing.
    for (int i = 0; i < 25; ++i) press(*p, 97);
    EXPECT_EQ(p->getLabel(102)->text(), "1");
    EXPECT_EQ(p->m_cSplitBar->value(), 1);
    // One: a single use (0x026C).
    press(*p, 26);
    // The quantity decides the way an item is used: 1 sends the message and makes no script call,
    // while 5 below makes one script call carrying the base id, the quantity and the item's id
    // text.
    EXPECT_EQ(sentWith(0x026C).size(), 1u);
    EXPECT_TRUE(calls().empty());
    for (int i = 0; i < 4; ++i) press(*p, 98);
    ASSERT_EQ(p->getLabel(102)->text(), "5");
    press(*p, 26);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], "LoopUseItem(7002,5," + p->getItemBox()->m_cItem()->szI64IDstr() + ")");
    // Split 5.
    press(*p, 101);
    const auto splits = sentWith(0x030F);
    ASSERT_EQ(splits.size(), 1u);
    // In the split message the item's id begins at byte 4 of the body and the quantity to split
    // off is at byte 12.
    EXPECT_EQ(devserver::readLE32(splits[0], 8 + 4), 9876u);
    EXPECT_EQ(devserver::readLE32(splits[0], 8 + 12), 5u);
    EXPECT_TRUE(p->visible());
    // A medal is not used in batches.
    sent.clear();
    p->showitempanel(item(itemtest::kMedal, 2, 3), C::TYPE_BAG);
    press(*p, 26);
    // The one call is still the potion's, so an unchanged size means that the medal added none,
    // even with a count of 3.
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(ItemPanel, DraggingTheKnobPastTheEndStopsAtTheFullCount) {
    auto p = panel();
    p->showitempanel(item(itemtest::kPotion, 3, 10), C::TYPE_BAG);
    p->setPosition(0, 200);
    stage.frame();
    auto knob = p->getButton(106);
    // The selector opens at the full 10. Three steps down leave the knob room to travel to the
    // right.
    for (int i = 0; i < 3; ++i) press(*p, 97);
    ASSERT_EQ(p->getLabel(102)->text(), "7");
    // The knob's centre is taken in stage coordinates after the presses have moved it, since the
    // touch has to begin on the knob where it now stands.
    const auto at = knob->localToGlobal(starling::geom::Point(knob->width() / 2, knob->height() / 2));
    stage.touch(1, starling::events::TouchPhase::BEGAN, at.x, at.y);
    stage.frame();
    stage.touch(1, starling::events::TouchPhase::MOVED, at.x + 60, at.y);
    stage.frame();
    // The value halfway depends on the width of the bar, so only its growth beyond 7 is checked.
    const int mid = rt::parseIntLenient(p->getLabel(102)->text());
    EXPECT_GT(mid, 7);
    stage.touch(1, starling::events::TouchPhase::MOVED, at.x + 400, at.y);
    stage.frame();
    stage.touch(1, starling::events::TouchPhase::MOVED, at.x + 500, at.y);
    stage.frame();
    EXPECT_EQ(p->getLabel(102)->text(), "10");
    const double stopped = knob->x();
    stage.touch(1, starling::events::TouchPhase::MOVED, at.x + 300, at.y);
    stage.frame();
    EXPECT_EQ(knob->x(), stopped) << "the drag ended at the limit";
    stage.touch(1, starling::events::TouchPhase::ENDED, at.x + 300, at.y);
    stage.frame();
}

TEST_F(ItemPanel, DiscardAsksFirstForValuableItems) {
    auto p = panel();
    p->showitempanel(item(itemtest::kPotion, 3, 2), C::TYPE_BAG);
    press(*p, 50);
    EXPECT_EQ(sentWith(0x033D).size(), 1u);
    EXPECT_FALSE(p->visible());
    // The potion's request went out at once. It is cleared so that the last check counts the
    // medal's alone, which may be sent only after the answer.
    sent.clear();
    p->showitempanel(item(itemtest::kMedal, 4), C::TYPE_BAG);
    press(*p, 50);
    EXPECT_TRUE(sentWith(0x033D).empty());
    const auto& alert = ui::alertdialogmanager::current();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "<font color='#c158f2'>屠魔勋章</font>是贵重物品，确定要丢弃吗？");
    EXPECT_EQ(alert->oneBtnName, text("system", 8));
    EXPECT_EQ(alert->twoBtnName, text("system", 9));
    // Button 1 is the one that confirms; the discard request goes out with this press and not
    // before.
    ui::alertdialogmanager::pressButton(1);
    EXPECT_EQ(sentWith(0x033D).size(), 1u);
}

// The training number comes either with the showing, as the 9 here, or later as a script's answer
// to a question the panel asks. The text counts from 8 under this name: 9 shows as step 1 and 16
// as step 8.
TEST_F(ItemPanel, TheBodyTrainingLineAndALateAnswer) {
    auto p = panel();
    p->showitempanel(item(itemtest::kSword, 3), C::TYPE_EQUIP, nullptr, 0, std::nullopt, true, -1, false, 9);
    EXPECT_TRUE(p->getPanel(111)->visible());
    EXPECT_NE(p->getLabel(113)->text().find("color='#66cc00'>练体:灵体1阶"), std::string::npos);
    p->showitempanel(item(itemtest::kSword, 3), C::TYPE_EQUIP, nullptr, 0, std::nullopt, true, -1, false, 0, 3);
    EXPECT_FALSE(p->getPanel(111)->visible());
    // One call in all shows that the first showing, which was given its number, asked nothing.
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], "LianTiSetEquipTips(itemshowpanel`1,3)");
    // The part before the plus sign repeats the 1 sent in the question and the part after it is
    // the training number. A 0 takes the line away again, and an answer beginning with 2 does not
    // bring it up.
    p->OnScriptMsg({"1+16"});
    EXPECT_TRUE(p->getPanel(111)->visible());
    EXPECT_NE(p->getLabel(113)->text().find("color='#66cc00'>练体:灵体8阶"), std::string::npos);
    p->OnScriptMsg({"1+0"});
    EXPECT_FALSE(p->getPanel(111)->visible());
    p->OnScriptMsg({"2+5"});
    EXPECT_FALSE(p->getPanel(111)->visible());
    // An answer that comes after another item was shown is dropped.
    p->showitempanel(item(itemtest::kRing, 8), C::TYPE_BAG);
    // This answer begins with the expected 1 and has a valid number, so only the change of item
    // can be what keeps the line hidden.
    p->OnScriptMsg({"1+9"});
    EXPECT_FALSE(p->getPanel(111)->visible());
}

}  // namespace

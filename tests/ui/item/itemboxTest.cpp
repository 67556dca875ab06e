// The item cell: counts and levels, the base item's frame and icon, the shine on the icon tick,
// marks, the descriptions it is filled from, emptying, taps (strays inside and outside a
// scrolling list, the types that never open the detail panel, the trade cell), the delayed icon
// and the move request.
#include <gtest/gtest.h>

#include "ItemPanelFixture.h"
#include "component/K3Label.h"
#include "component/K3TouchSheet.h"
#include "devserver/Frames.h"
#include "starling/display/Image.h"
#include "starling/display/Quad.h"
#include "support/starling/Tap.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "ui/business/businessDialog.h"
#include "ui/item/itemboxContainerPanel.h"

namespace {

using itemtest::ItemPanel;
using ui::item::itembox;
using C = ui::item::itemboxContainerPanel;

TEST_F(ItemPanel, CountsShowFromTwoAndInTenThousandsPastSevenDigits) {
    auto c = cell(C::TYPE_BAG);
    const struct {
        int n;
        bool shown;
        const char* text;
    } cases[] = {{1, false, ""}, {0, false, ""}, {2, true, "2"}, {9999999, true, "9999999"},
                 {10000000, true, "1000万"}, {10000001, true, "1001万"}, {12345678, true, "1235万"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.n);
        c->changeCount2("");
        c->changeCount(k.n);
        EXPECT_EQ(c->getCount(), k.n);
        EXPECT_EQ(c->countlabel()->visible(), k.shown);
        if (k.shown) {
            EXPECT_EQ(c->countText(), k.text);
        }
    }
    // The soul level takes the count's place until the next count.
    c->changeZLCount(3);
    EXPECT_TRUE(c->Zlcountlabel()->visible());
    EXPECT_EQ(c->Zlcountlabel()->text(), "+3");
    EXPECT_FALSE(c->countlabel()->visible());
    c->changeCount(5);
    EXPECT_EQ(c->countText(), "5");
    EXPECT_FALSE(c->Zlcountlabel()->visible());
    c->changeQHCount(7);
    EXPECT_EQ(c->Qhcountlabel()->text(), "+7");
    c->changeQHCount(0);
    EXPECT_FALSE(c->Qhcountlabel()->visible());
}

TEST_F(ItemPanel, ABaseItemShowsItsQualityFrameAndIconCentred) {
    auto c = cell(C::TYPE_BAG);
    c->setBaseItiemMsg(itemtest::kSword);
    EXPECT_EQ(c->colorbg()->texture(), icon("itemiconMc5_5"));
    EXPECT_EQ(c->image()->texture(), icon("itemicon_57"));  // the table names the blade picture
    EXPECT_EQ(c->image()->x(), 41 - c->image()->width() / 2);
    EXPECT_EQ(c->getCount(), 1);
    // Quality 6 is drawn with the frame of quality 1.
    c->setBaseItiemMsg(itemtest::kJewel);
    EXPECT_EQ(c->colorbg()->texture(), icon("itemiconMc5_1"));
    // Below 1: the empty icon, the frame as it was.
    c->changeCount(4);
    c->setBaseItiemMsg(0);
    EXPECT_EQ(c->image()->texture(), icon("itemicon_0"));
    EXPECT_EQ(c->colorbg()->texture(), icon("itemiconMc5_1"));
    EXPECT_EQ(c->getCount(), 1);
    EXPECT_TRUE(c->countlabel()->visible()) << "the count label is left as it was";
    // A base id the table does not know.
    c->setBaseItiemMsg(6999);
    EXPECT_EQ(c->image()->texture(), icon("itemicon_0"));
}

TEST_F(ItemPanel, ShineFamiliesStepOneFramePerTickAndLoop) {
    struct Case {
        int god, colour;
        const char* family;
    };
    const Case cases[] = {{1, 4, "itemiconMc2"}, {1, 5, "itemiconMc1"}, {2, 5, "itemiconMc3"},
                          {3, 5, "itemiconMc4"}, {2, 4, ""},            {0, 5, ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.family);
        auto c = cell(C::TYPE_BAG);
        auto base = mydb_gamecfg::mydb_item_base_map_get(itemtest::kSword);
        auto record = item(itemtest::kSword);
        auto own = std::make_shared<StructDefines::stItemBase>(*base);
        own->goditemcolor = k.god;
        own->namecolortype = k.colour;
        c->m_cItem()->dwBaseID = itemtest::kSword;
        c->m_cItem()->ItemBase = own;
        c->setHideEffect(false);
        EXPECT_EQ(c->listensToTick(), *k.family != 0);
        EXPECT_EQ(c->m_effect_AnImg()->visible(), *k.family != 0);
        c->dispose();
    }
    // Frames 1 to 10 on the shell's ticks, then 1 again.
    auto c = cell(C::TYPE_BAG);
    c->setBaseItiemMsg(itemtest::kSword);
    ASSERT_EQ(c->shineFamily(), "itemiconMc1");
    for (int n = 1; n <= 11; ++n) {
        Game::IconAmiModel()->dispatchEvent(std::make_shared<starling::events::Event>(Game::kIconAniEvent));
        EXPECT_EQ(c->m_effect_AnImg()->texture(), icon("itemiconMc1_" + std::to_string(n == 11 ? 1 : n))) << n;
    }
    // Emptying and hiding stop listening; a cell without shine never listens.
    c->ClearImage();
    EXPECT_FALSE(c->listensToTick());
    c->setBaseItiemMsg(itemtest::kSword);
    c->setHideEffect(true);
    EXPECT_FALSE(c->listensToTick());
    EXPECT_FALSE(c->m_effect_AnImg()->visible());
    auto plain = cell(C::TYPE_BAG);
    plain->setBaseItiemMsg(itemtest::kPotion);
    EXPECT_FALSE(plain->listensToTick());
}

TEST_F(ItemPanel, MarksSitBelowTheShineAndSelectionMarksAreIndependent) {
    auto c = cell(C::TYPE_BAG);
    c->setBaseItiemMsg(itemtest::kSword);
    c->setableDress(true);
    c->setStronger(true);
    const int shine = c->getChildIndex(c->m_effect_AnImg());
    EXPECT_EQ(shine, c->numChildren() - 1);
    EXPECT_LT(c->getChildIndex(c->disableMark()), shine);
    EXPECT_LT(c->getChildIndex(c->strongerMark()), shine);
    EXPECT_EQ(c->strongerMark()->x(), 60);
    EXPECT_EQ(c->strongerMark()->y(), 53);
    c->setableDress(false);
    EXPECT_FALSE(c->disableMark()->parent());
    c->setSelectImage();
    c->setisSelect(true);
    ASSERT_TRUE(c->selectMark());
    EXPECT_EQ(c->selectMark()->x(), 82 - c->selectMark()->width() - 6);
    c->clearSelectImage();
    EXPECT_FALSE(c->selectMark());
    EXPECT_TRUE(c->selectMark2()) << "the second mark stays";
    c->ClearImage();
    EXPECT_FALSE(c->strongerMark()->parent());
    EXPECT_TRUE(c->selectMark2());
}

TEST_F(ItemPanel, DescriptionTextsFillTheCellAndABadOneShowsNothing) {
    auto c = cell(C::TYPE_BAG);
    c->setNonpareilByIdx("<i idx=7002 co=5>");
    EXPECT_EQ(c->m_cItem()->dwBaseID, itemtest::kPotion);
    EXPECT_EQ(c->countText(), "5");
    c->setNonpareilByIdx("<I IDX=7001>");
    EXPECT_EQ(c->m_cItem()->dwBaseID, itemtest::kSword);
    EXPECT_EQ(c->getCount(), 0);
    EXPECT_FALSE(c->countlabel()->visible());

    c->setNonpareilByXml("<i><id>7002</id><co>12</co></i>");
    EXPECT_EQ(c->m_cItem()->dwBaseID, itemtest::kPotion);
    EXPECT_EQ(c->countText(), "12");
    EXPECT_EQ(c->itemXml(), "<i><id>7002</id><co>12</co></i>");
    c->setNonpareilByXml("<i><id>7001</id><co>3</co>");
    EXPECT_EQ(c->m_cItem()->dwBaseID, itemtest::kPotion) << "a malformed text changes nothing";
    EXPECT_EQ(c->countText(), "12");
    // The server's award texts give the two as attributes.
    c->setNonpareilByXml("<i id='7001' co='3'/>");
    EXPECT_EQ(c->m_cItem()->dwBaseID, itemtest::kSword);
    EXPECT_EQ(c->countText(), "3");
}

TEST_F(ItemPanel, EmptyingACellThatNeverHeldAnItemMakesNoRecord) {
    auto c = cell(C::TYPE_BAG);
    c->ClearImage();
    EXPECT_FALSE(c->hasItem());
    c->setitem(item(itemtest::kPotion, 4, 20));
    EXPECT_TRUE(c->hasItem());
    EXPECT_EQ(c->countText(), "20");
    c->ClearImage();
    EXPECT_FALSE(c->hasItem());
    EXPECT_FALSE(c->image()->texture());
    EXPECT_EQ(c->getCount(), 0);
}

// A press at (x, y), a move to (x + dx, y + dy) and the release there.
void drag(testsupport::HeadlessStage& stage, double x, double y, double dx, double dy) {
    stage.touch(1, starling::events::TouchPhase::BEGAN, x, y);
    stage.frame();
    stage.touch(1, starling::events::TouchPhase::MOVED, x + dx, y + dy);
    stage.frame();
    stage.touch(1, starling::events::TouchPhase::ENDED, x + dx, y + dy);
    stage.frame();
}

TEST_F(ItemPanel, AFingerThatStraysTooFarDoesNotTap) {
    // Outside a list: up to 10 pixels beyond the cell's stage bounds (to the right and below:
    // the shine's place widens them to the left and up).
    auto c = cell(C::TYPE_BAG, 100, 100);
    c->setitem(item(itemtest::kPotion, 4, 20));
    const struct {
        double dx, dy;
        bool taps;
    } outside[] = {{92, 0, true}, {93, 0, false}, {0, 92, true}, {0, 93, false}, {92, 92, true}};
    for (const auto& k : outside) {
        SCOPED_TRACE(testing::Message() << k.dx << "," << k.dy);
        if (auto p = ui::item::itemshowpanel::instance()) p->setVisible(false);
        drag(stage, 100, 100, k.dx, k.dy);
        const auto p = ui::item::itemshowpanel::instance();
        EXPECT_EQ(p && p->visible(), k.taps);
    }
    // Inside a scrolling list: one move of more than 10 pixels along either axis.
    auto sheet = std::make_shared<component::K3TouchSheet>();
    sheet->setSize(600, 400);
    sheet->setPosition(300, 200);
    Game::getme()->UIRoot->addChild(sheet);
    auto inList = std::make_shared<itembox>(C::TYPE_BAG);
    inList->setitem(item(itemtest::kPotion, 5, 20));
    sheet->addChild(inList);
    inList->setPosition(100, 100);
    const struct {
        double dx, dy;
        bool taps;
    } inside[] = {{10, 0, true}, {11, 0, false}, {-11, 0, false}, {0, 11, false}, {0, -11, false}, {0, -10, true}};
    for (const auto& k : inside) {
        SCOPED_TRACE(testing::Message() << "in a list " << k.dx << "," << k.dy);
        if (auto p = ui::item::itemshowpanel::instance()) p->setVisible(false);
        drag(stage, 440, 340, k.dx, k.dy);
        const auto p = ui::item::itemshowpanel::instance();
        EXPECT_EQ(p && p->visible(), k.taps);
    }
}

TEST_F(ItemPanel, TheWholeSquareTakesTapsUnlessTheFrameIsDrawnElsewhere) {
    // Something touchable under the cell, as a list's slot background is.
    auto under = std::make_shared<starling::display::Quad>(200, 200);
    under->setPosition(60, 60);
    Game::getme()->UIRoot->addChild(under);
    // Before the frame's picture is there only the icon draws, and the icon takes no touches.
    auto c = cell(C::TYPE_BAG, 100, 100);
    c->setitem(item(itemtest::kPotion, 4, 20));
    c->setcolorbg(nullptr);
    const struct {
        double x, y;
        bool cell;
    } points[] = {{141, 141, true}, {100, 100, true}, {181.5, 181.5, true}, {99, 141, false}, {141, 182.5, false}};
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const auto hit = stage.stage().hitTest({p.x, p.y});
        EXPECT_EQ(hit == c, p.cell) << (hit ? hit->className() : "nothing");
    }
    ASSERT_TRUE(testsupport::tap(stage, *c));
    ASSERT_TRUE(panel()->visible());
    EXPECT_EQ(panel()->getItem()->dwBaseID, itemtest::kPotion);
    panel()->setVisible(false);

    // An owner that draws the frame in a layer of its own (the bag) is pressed through the frame:
    // the cell's square over it lets the touch through.
    auto frames = std::make_shared<component::K3Panel>();
    frames->setPosition(100, 100);
    Game::getme()->UIRoot->addChildAt(frames, Game::getme()->UIRoot->getChildIndex(c));
    frames->addChild(c->colorbg());
    c->setdefaultbg();
    const auto hit = stage.stage().hitTest({141, 141});
    EXPECT_TRUE(hit == c->colorbg()) << (hit ? hit->className() : "nothing");
    stage.tap(141, 141);
    EXPECT_TRUE(panel()->visible());
}

TEST_F(ItemPanel, TapsOpenAndCloseTheDetailsAndOwnTypesOnlyClose) {
    auto a = cell(C::TYPE_BAG, 100, 100);
    auto b = cell(C::TYPE_BAG, 300, 100);
    a->setitem(item(itemtest::kPotion, 4, 20));
    b->setitem(item(itemtest::kSword, 5));
    stage.tap(140, 140);
    ASSERT_TRUE(panel()->visible());
    EXPECT_EQ(panel()->getItem()->dwBaseID, itemtest::kPotion);
    stage.tap(340, 140);
    EXPECT_TRUE(panel()->visible());
    EXPECT_EQ(panel()->getItem()->dwBaseID, itemtest::kSword) << "another cell shows its item";
    // The second tap on the same cell closes the panel, a third opens it again.
    b->callclick();
    EXPECT_FALSE(panel()->visible());
    b->callclick();
    EXPECT_TRUE(panel()->visible());

    for (int type : {itembox::kOwnTapType, C::TYPE_STRENGBAG}) {
        SCOPED_TRACE(type);
        auto own = cell(type, 500, 100);
        own->setitem(item(itemtest::kPotion, 6, 2));
        own->LianTiBool = 3;
        own->callclick();
        EXPECT_FALSE(panel()->visible());
        a->callclick();
        ASSERT_TRUE(panel()->visible());
        own->callclick();
        EXPECT_FALSE(panel()->visible()) << "closes an open panel";
        EXPECT_EQ(own->LianTiBool, -1);
    }
    // A trade cell offers its item while the panel is hidden, and shows details while it is shown.
    testsupport::installKitLayout(dir, "business");
    auto trade = cell(C::TYPE_BUSINESS, 700, 100);
    trade->setitem(item(itemtest::kRing, 7));
    trade->callclick();
    EXPECT_FALSE(panel()->visible());
    ASSERT_FALSE(ui::business::businessDialog::getme()->m_cMyItem.empty());
    EXPECT_EQ(ui::business::businessDialog::getme()->m_cMyItem[0]->m_cItem()->dwBaseID, itemtest::kRing);
    a->callclick();
    trade->callclick();
    EXPECT_TRUE(panel()->visible());
    EXPECT_EQ(panel()->getItem()->dwBaseID, itemtest::kRing);
    // A cell that does not show tips ignores taps.
    panel()->setVisible(false);
    a->isShowTip = false;
    stage.tap(140, 140);
    EXPECT_FALSE(panel()->visible());
}

TEST_F(ItemPanel, TheDelayedIconShowsWhenItArrivesOrTheEmptyIconAfterTheChecks) {
    auto c = cell(C::TYPE_BAG);
    c->startCheckImage({rt::Value(3)});
    stage.frames(3, 30);
    EXPECT_EQ(c->image()->texture(), icon("itemicon_3"));
    auto late = cell(C::TYPE_BAG, 300);
    late->startCheckImage({rt::Value(99)});
    stage.frames(400, 30);
    EXPECT_EQ(late->image()->texture(), icon("itemicon_0"));
}

TEST_F(ItemPanel, AMoveRequestCarriesTheItemAndBothPlaces) {
    auto c = cell(C::TYPE_BAG);
    c->setitem(item(itemtest::kSword, 0x01020304, 1, C::TYPE_BAG, 7));
    c->sendMoveItemMsg(C::TYPE_EQUIP, 3, 0);
    const auto moves = sentWith(0x0307);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(devserver::readLE32(moves[0], 16), 0x01020304u);
    const auto at = [&](size_t o) { return int(moves[0][8 + o]); };
    EXPECT_EQ(at(16), C::TYPE_BAG);
    EXPECT_EQ(at(18), 7);
    EXPECT_EQ(at(19), C::TYPE_EQUIP);
    EXPECT_EQ(at(21), 3);
}

}  // namespace

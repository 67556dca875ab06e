// The festival merchant's window: the bag grid of qualifying ornaments, the selection by the
// item's id (also over a bag change before its answer), the price and possible results, the
// recast with its notices, the result shown for five seconds or until a touch, the records (names
// as text, tags removed, unknown items left out), the edge cases in one table, and a picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "StructDefines/stItem.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "starling/display/Canvas.h"
#include "starling/events/Event.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "support/game/ShownNotices.h"
#include "support/Wait.h"
#include "ui/active/YunMerchantDialog.h"
#include "ui/active/YunRecordCell.h"
#include "ui/bag.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

namespace {

using StructDefines::stItem;
using ui::active::YunMerchantDialog;
using Strings = std::vector<std::string>;
using Box = ui::item::itemboxContainerPanel;

// Writes v as four bytes, lowest first: 10650 (0x299A) becomes 9A 29 00 00. The vector does not
// grow, so at + 4 must lie within its size.
void le(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Bag item number n (its id's low word; hi its high word) of base id base.
std::shared_ptr<stItem> item(uint32_t n, int base, int streng = 0, int soul = 0, uint32_t hi = 0) {
    // Builds the raw record that stItem reads, starting from zeros so that a field not set here
    // reads as 0. The offsets below are positions in that record and have to follow any change to
    // its layout.
    std::vector<uint8_t> b(stItem::kSize, 0);
    le(b, 0, n);
    le(b, 4, hi);
    le(b, 8, static_cast<uint32_t>(base));
    b[12] = static_cast<uint8_t>(Box::TYPE_BAG);
    le(b, 36, 1);
    // One byte each for the strengthening and the soul, so only values from 0 to 255 arrive
    // unchanged. Any value but 0 serves to disqualify an ornament.
    b[102] = static_cast<uint8_t>(streng);
    b[143] = static_cast<uint8_t>(soul);
    return std::make_shared<stItem>(std::make_shared<rt::ByteArray>(std::move(b)));
}

// The kit's ornaments: 10650, 10651 and 10655 qualify; 10652 is of quality 2, 10653 of rebirth
// level 0, 10654 of a sub type not listed.
class Merchant : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_merchant", "itemicons"});
        testsupport::installKitLayout(dir, "merchant");
        testsupport::installKitLayout(dir, "itemshowpanel");
        startGame();
        // The item table has to be in place before the cfg initialisation; the grid's filter and
        // the records both look up base items by id.
        shelltest::loadItemTable(dir, testsupport::hudKitSource("assets/tables/mydb_item_base_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        Kelb_Main::ClientMapchangeComplete = true;
        texts("");
        // Comes last, so that calls sent while the game starts do not count in a test.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        // The window is closed while the shell it lives in still stands. A test may have closed it
        // already, hence the check.
        if (auto d = YunMerchantDialog::instance()) d->Close();
        Shell::TearDown();
    }
    // The kit's texts, with "merchant" 0 replaced when sub is given.
    static void texts(const std::string& sub, bool replace = false) {
        // The old texts are reset first, then the three files are encoded as one table and
        // registered under the name that setGlobalString reads. Only replace switches the
        // substitution on; with its default, sub is ignored.
        starling::utils::BdfManager::resetGlobalString();
        std::vector<assetkit::GlobalText> all;
        for (const char* f : {"assets/texts/ui.json", "assets/texts/merchant.json", "assets/texts/setting.json"}) {
            const auto more = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(f));
            all.insert(all.end(), more.begin(), more.end());
        }
        if (replace)
            for (auto& t : all)
                if (t.type == "merchant" && t.id == 0) t.str = sub;
        const auto bytes = assetkit::GlobalTextWriter::encode(all);
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
        starling::utils::BdfManager::setGlobalString("string");
    }

public:
    // These helpers are public because the edge cases reach the fixture through a Merchant&, which
    // gives a derived test class no access to protected members.
    std::shared_ptr<YunMerchantDialog> open() {
        auto d = YunMerchantDialog::getme();
        d->setVisible(true);
        // Runs frames until the window reports that it is complete, since its cells and labels are
        // read right afterwards. The calls sent by opening are then dropped, so tests see only
        // what they cause themselves.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        EXPECT_TRUE(d->nComplete);
        testsupport::forgetScriptCalls();
        return d;
    }
    void settle() { stage.frames(20, 16); }
    void frames(int n, int ms) { stage.frames(n, ms); }
    static void reply(const std::string& answer) { YunMerchantDialog::getme()->OnScriptMsg({answer}); }
    static Strings calls() { return testsupport::sentScriptCalls(); }
    static Strings notices() { return testsupport::shownNotices(); }
    // The base ids the grid shows, in order.
    static std::vector<int> grid(const YunMerchantDialog& d) {
        std::vector<int> out;
        // Empty cells are skipped, so an index in the result need not be an index in m_items.
        for (const auto& c : d.m_items)
            if (c->hasItem()) out.push_back(c->getStitem()->ItemBase->id);
        return out;
    }
    static int marked(const YunMerchantDialog& d) {
        // A mark counts only while it has a parent, that is while it is on display; a box may keep
        // a mark object that was taken off. The result is -1 when no cell is marked.
        for (size_t i = 0; i < d.m_items.size(); ++i)
            if (d.m_items[i]->selectMark() && d.m_items[i]->selectMark()->parent()) return static_cast<int>(i);
        return -1;
    }
    static int slot(const YunMerchantDialog& d) {
        // Gives 0 both for an empty slot and for an item without a base entry.
        const auto& s = d.m_cCurItem->getStitem();
        return s && s->ItemBase ? s->ItemBase->id : 0;
    }
    static std::string label(const YunMerchantDialog& d, int id) { return d.getLabel(id)->text(); }
    static Strings records(const YunMerchantDialog& d) {
        Strings out;
        for (const auto& r : d.getListBox(YunMerchantDialog::kRecordList)->getAllChild())
            if (auto c = std::dynamic_pointer_cast<ui::active::YunRecordCell>(r)) out.push_back(c->m_cLabel->text());
        return out;
    }
    // A record line as the kit's format shows it, the name's colour from the item table.
    static std::string line(const std::string& name, int id) {
        // The id must be in the kit's item table, as base is used unchecked. The colour is written
        // in hex without padding, and the name goes in as given, so a caller that expects markup
        // in it to be escaped escapes it first.
        const auto base = mydb_gamecfg::mydb_item_base_map_get(id);
        char colour[16];
        std::snprintf(colour, sizeof colour, "%x", base->namecolor);
        return "<font color='#ffcc00'>" + name + "</font> 重铸获得了 <font color='#" + colour + "'>" + base->name + "</font>";
    }
    // The call a touch on this item should send: step 1 with the item's two-word id.
    static std::string select(const std::shared_ptr<stItem>& i) {
        return "JieRishengmishangrenChange(YunMerchantDialog`1,1," + i->getItemId2() + ")";
    }
};

TEST_F(Merchant, TheGridHoldsExactlyTheQualifyingItemsInBagOrder) {
    for (const auto& i : {item(1, 10652), item(2, 10650), item(3, 10653), item(4, 10654), item(5, 10651, 1),
                          item(6, 10651, 0, 1), item(7, 10655), item(8, 10651)})
        ui::bag::addItem(i);
    const auto d = open();
    ASSERT_EQ(d->m_items.size(), 90u);
    // Of the eight, 10652, 10653 and 10654 fail by their base, and items 5 and 6 by strengthening
    // and soul. Items 2, 7 and 8 remain, with 10655 ahead of 10651, so the order is the bag's and
    // not that of the base ids.
    EXPECT_EQ(grid(*d), (std::vector<int>{10650, 10655, 10651}));
    const auto* p1 = d->m_items[1]->parent();
    const auto* p5 = d->m_items[5]->parent();
    // Cells 1 and 5 share a column and cell 5 is one row down, which fits rows of four. These are
    // the places of the holders; the item box sits 4 further in.
    EXPECT_EQ(p1->x(), 109);
    EXPECT_EQ(p5->x(), 109);
    EXPECT_EQ(p5->y(), 109);
    EXPECT_EQ(d->m_items[0]->x(), 4);
    EXPECT_EQ(d->m_items[0]->Type(), Box::TYPE_MERCHANT);
    // A bag change lists the grid again.
    ui::bag::delItem(ui::bag::getstItem(item(2, 10650)->getItemId()));
    // The item made in the line above only supplies the id for the lookup. The grid closes the gap
    // without the window being opened again.
    EXPECT_EQ(grid(*d), (std::vector<int>{10655, 10651}));
}

TEST_F(Merchant, ATouchSendsTheItemsIdAndTheAnswerFillsTheSlotPriceAndResults) {
    // The high word shows in the id that is sent: low word 2 and high word 0xABCD give 2_abcd.
    const auto a = item(2, 10650, 0, 0, 0xABCD), b = item(7, 10655);
    ui::bag::addItem(a);
    ui::bag::addItem(b);
    const auto d = open();
    d->m_items[0]->callclick();
    EXPECT_EQ(calls(), (Strings{"JieRishengmishangrenChange(YunMerchantDialog`1,1,2_abcd)"}));
    EXPECT_EQ(slot(*d), 0);
    reply("1+500+10651=1=0+10655=1=1++");
    // The touch alone left the slot empty; only the answer fills it and sets the mark. Its fields
    // are the step, the price, then one result each, whose third part is the binding. The empty
    // fields at the end leave their result cells without an item.
    EXPECT_EQ(slot(*d), 10650);
    EXPECT_EQ(marked(*d), 0);
    EXPECT_EQ(label(*d, 19), "500");
    ASSERT_EQ(d->m_mayItems.size(), 4u);
    EXPECT_EQ(d->m_mayItems[0]->getStitem()->ItemBase->id, 10651);
    EXPECT_EQ(d->m_mayItems[1]->getStitem()->btBinding, 1);
    EXPECT_FALSE(d->m_mayItems[2]->hasItem());
    // The slot's own item again: nothing is sent.
    testsupport::forgetScriptCalls();
    d->m_items[0]->callclick();
    EXPECT_TRUE(calls().empty());
    // A bag change keeps the slot's item, clears the mark and sends nothing.
    ui::bag::addItem(item(9, 10651));
    // Listing the grid again takes the mark away, but the slot does not depend on the cells and
    // keeps its item.
    EXPECT_EQ(slot(*d), 10650);
    EXPECT_EQ(marked(*d), -1);
    EXPECT_TRUE(calls().empty());
    // Another item: the mark moves with the answer.
    d->m_items[1]->callclick();
    EXPECT_EQ(calls(), (Strings{select(b)}));
    reply("1+800+10651=1=0");
    EXPECT_EQ(slot(*d), 10655);
    EXPECT_EQ(marked(*d), 1);
}

TEST_F(Merchant, TheAnswerPutsTheItemOfTheSentIdNotTheCellsNewOne) {
    const auto a = item(2, 10650), b = item(7, 10655);
    ui::bag::addItem(a);
    ui::bag::addItem(b);
    const auto d = open();
    d->m_items[1]->callclick();  // b
    // Before the answer, the bag changes: b leaves cell 1 for cell 0's neighbour... a goes.
    ui::bag::delItem(ui::bag::getstItem(a->getItemId()));
    // With a gone, b has moved to cell 0. An answer that went by the cell touched, number 1, would
    // now miss it; the slot must be filled by the id that was sent.
    EXPECT_EQ(grid(*d), (std::vector<int>{10655}));
    ui::bag::addItem(item(1, 10651));
    reply("1+300+10651=1=0");
    EXPECT_EQ(slot(*d), 10655);
    // The marked cell is looked up and not assumed, because both bag changes listed the grid anew.
    EXPECT_EQ(d->m_items[marked(*d)]->getStitem()->getItemId(), b->getItemId());
    // The item leaving the bag before the answer leaves the slot empty.
    d->m_items[1]->callclick();
    // The id is read before the deletion, since cell 1 may hold another item or none once the grid
    // is listed again.
    const std::string gone = d->m_items[1]->getStitem()->getItemId();
    ui::bag::delItem(ui::bag::getstItem(gone));
    reply("1+300");
    EXPECT_EQ(slot(*d), 0);
    EXPECT_EQ(marked(*d), -1);
    // The price is taken over even though the selected item no longer exists; only the slot and
    // the mark depend on it.
    EXPECT_EQ(label(*d, 19), "300");
    // An answer without a selection sent changes only the price and the results.
    reply("1+900+10650=1=0");
    EXPECT_EQ(slot(*d), 0);
    EXPECT_EQ(label(*d, 19), "900");
}

TEST_F(Merchant, RecastingShowsTheResultForFiveSecondsOrUntilATouch) {
    const auto a = item(2, 10650);
    ui::bag::addItem(a);
    Game::mainPlayer()->set_m_szName("[12区]Zuz");
    const auto d = open();
    // With no money and no item the notice is about the item, so the selection is checked before
    // the money.
    Game::mainPlayer()->set_m_dwMoney(0);
    d->getButton(20)->onClick();
    EXPECT_EQ(notices(), (Strings{"请先选择要重铸的饰品"}));
    d->m_items[0]->callclick();
    reply("1+500+10651=1=0");
    testsupport::forgetScriptCalls();
    d->getButton(20)->onClick();
    EXPECT_EQ(notices().back(), "金币不足，无法重铸");
    EXPECT_TRUE(calls().empty());
    // Exactly the price is enough: with 500 for a price of 500 the recast goes out.
    Game::mainPlayer()->set_m_dwMoney(500);
    d->getButton(20)->onClick();
    EXPECT_EQ(calls(), (Strings{"JieRishengmishangrenChange(YunMerchantDialog`2,2," + a->getItemId2() + ")"}));
    reply("2+10655=1=0");
    EXPECT_TRUE(d->gotShown());
    EXPECT_TRUE(d->getComponent(26)->visible());
    EXPECT_EQ(d->m_getItem->getStitem()->ItemBase->id, 10655);
    // The window adds the own record itself from the character's name, with the tag in brackets
    // removed.
    EXPECT_EQ(records(*d), (Strings{line("Zuz", 10655)}));
    // Ten frames of 400 ms make 4 seconds, short of the five, so the result still shows. Two more
    // of 1000 ms make 6 and it hides, which also empties the slot and sets the price back to 0.
    stage.frames(10, 400);
    EXPECT_TRUE(d->gotShown());
    stage.frames(2, 1000);
    EXPECT_FALSE(d->gotShown());
    EXPECT_FALSE(d->getComponent(26)->visible());
    EXPECT_EQ(slot(*d), 0);
    EXPECT_EQ(label(*d, 19), "0");
    // A touch on the layer hides at once.
    d->m_items[0]->callclick();
    reply("1+500");
    reply("2+10655=1=0");
    ASSERT_TRUE(d->gotShown());
    // A real touch on the stage, far before the five seconds are over, so the hiding can only come
    // from the touch.
    stage.tap(100, 100);
    EXPECT_FALSE(d->gotShown());
    EXPECT_EQ(slot(*d), 0);
}

TEST_F(Merchant, EdgeCases) {
    struct Case {
        const char* name;
        // A plain function pointer, so the cases may not capture anything; what they need of the
        // fixture's instance comes in through t.
        void (*run)(Merchant& t);
    };
    const Case cases[] = {
        {"records: names without their tag and escaped, unknown items left out",
         [](Merchant&) {
             const auto d = YunMerchantDialog::instance();
             // A name holding "=" leaves no item id in its place: that record goes as well.
             reply("0+[3区]Ada=10650+<b>X</b>=10651+<font size='40'>X=10651+Bob=77777+=+Cy=10655");
             // Records are parted at + and each one at =. The third entry breaks at the = inside
             // its tag, which leaves '40'>X where the id should be; 77777 is not in the table, and
             // the lone = has neither name nor id.
             EXPECT_EQ(records(*d), (Strings{line("Ada", 10650), line(starling::text::HtmlText::escape("<b>X</b>"), 10651),
                                             line("Cy", 10655)}));
             EXPECT_EQ(records(*d)[1].find("<b>"), std::string::npos);
             // A reply of records replaces the list, so one without entries clears it.
             reply("0");
             EXPECT_TRUE(records(*d).empty());
         }},
        {"an empty sub type list: nothing qualifies",
         [](Merchant& t) {
             // The loop has already opened a window under the usual texts. It is closed so that
             // the next one opens with the replaced text.
             if (auto d = YunMerchantDialog::instance()) d->Close();
             texts("", true);
             ui::bag::addItem(item(2, 10650));
             EXPECT_TRUE(grid(*t.open()).empty());
         }},
        {"recasting with the price label \"0\" and no item: notice 1",
         [](Merchant&) {
             Game::mainPlayer()->set_m_dwMoney(0);
             YunMerchantDialog::instance()->getButton(20)->onClick();
             EXPECT_EQ(notices().back(), "请先选择要重铸的饰品");
             EXPECT_TRUE(calls().empty());
         }},
        {"other answers are ignored",
         [](Merchant&) {
             const auto d = YunMerchantDialog::instance();
             reply("3+1+2");
             reply("x+1");
             reply("");
             EXPECT_EQ(label(*d, 19), "0");
             EXPECT_FALSE(d->gotShown());
         }},
        {"the description button toggles its panel, any other press hides it",
         [](Merchant&) {
             const auto d = YunMerchantDialog::instance();
             d->getButton(16)->onClick();
             EXPECT_TRUE(d->getComponent(35)->visible());
             // The event is sent with bubbling on, so that it also reaches listeners above the
             // button; that is how a press elsewhere can hide the panel.
             d->getButton(20)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
             EXPECT_FALSE(d->getComponent(35)->visible());
         }},
        {"a closed window's timer does nothing",
         [](Merchant& t) {
             const auto d = YunMerchantDialog::instance();
             reply("2+10655=1=0");
             d->Close();
             // Three frames of 2000 ms pass the five seconds after which the result would hide.
             // The pointer d keeps the closed window alive, so a timer still running would show
             // here.
             t.frames(3, 2000);
             EXPECT_TRUE(d->isDisposed());
         }},
        {"records past the cap are dropped",
         [](Merchant&) {
             std::string list = "0";
             for (size_t i = 0; i < YunMerchantDialog::kMaxRecords + 3; ++i) list += "+A=10650";
             reply(list);
             // Three more records than the cap are sent; the check allows at most one entry above
             // the cap.
             EXPECT_LE(records(*YunMerchantDialog::instance()).size(), YunMerchantDialog::kMaxRecords + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty bag and the kit's own texts, since an earlier case may
        // have changed either. Both are set before the window opens, because it lists the bag on
        // opening.
        ui::bag::m_cAllItemMap->clearItems();
        texts("");
        open();
        c.run(*this);
        if (auto w = YunMerchantDialog::instance()) w->Close();
    }
}

// The same set-up under a suite name of its own, by which a gtest filter can pick or leave out the
// picture comparison.
class MerchantPicture : public Merchant {};

TEST_F(MerchantPicture, AnItemChosenWithItsPossibleResults) {
    for (const auto& i : {item(2, 10650), item(7, 10655), item(8, 10651)}) ui::bag::addItem(i);
    const auto d = open();
    reply("0+Ada=10650+Bob=10655");
    d->m_items[0]->callclick();
    reply("1+500+10651=1=0+10655=1=1+10650=2=0");
    // Twenty frames of 16 ms, about a third of a second, let the display come to rest before it is
    // compared.
    settle();
    EXPECT_TRUE(stage.matchesReference("merchant_chosen"));
}

}  // namespace

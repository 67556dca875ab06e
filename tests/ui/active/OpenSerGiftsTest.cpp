// The open-server window's gift-purchase, boss-kill and siege pages on the kit's layout, texts,
// item and monster tables: the bag states on the buy button, the grids built once, the boss pages
// in index order with their arrows and award row, the siege award and its stored grid, and the
// replies that lack fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "ui/active/OpenSerFixture.h"
#include "ui/active/YunOpenSerCell.h"
#include "ui/active/yunData.h"
#include "ui/item/itembox.h"

namespace {

using namespace ui::active;
using opensertest::OpenSer;

// Sixteen bosses of the kit's monster table (8101 to 8116), their indexes reversed in pairs so
// that the server's order is not the shown one; `killed` lists the ids of status 2.
std::string bossList(const std::vector<int>& killed = {}, size_t count = 16) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        const int index = int(i % 2 ? i : i + 2);  // 2, 1, 4, 3, ... as the list goes
        const int id = 8100 + index;
        const bool dead = std::find(killed.begin(), killed.end(), id) != killed.end();
        out += (i ? "-" : "") + std::to_string(id) + "=" + (dead ? "2" : "0") + "=" + std::to_string(index);
    }
    return out;
}

std::string bossReply(const std::string& states, const std::string& list) {
    return "3+" + states + "+" + list + "+1-3=1=0-12=2=0-40=1=0+2-8363=1=1+3-20015=9=0+4-41=1=0";
}

class OpenSerGifts : public OpenSer {
protected:
    void SetUp() override {
        OpenSer::SetUp();
        shelltest::loadTable(dir, "mydb_monster_tbl", testsupport::hudKitSource("assets/tables/mydb_monster_tbl.csv"));
        mydb_gamecfg::Init_mydb_cfg();
        yunOpenserDialog::clearStores();
        d = open();
        ASSERT_TRUE(d);
        reply("1+1+2+7");
        forgetCalls();
    }

public:
    std::shared_ptr<component::K3Button> button(int id) const { return d->getButton(id); }
    std::shared_ptr<component::K3Panel> panel(int id) const { return d->getPanel(id); }
    std::string label(int id) const { return d->getLabel(id)->text(); }
    std::vector<std::shared_ptr<ui::item::itembox>> cells(int panelId) const {
        std::vector<std::shared_ptr<ui::item::itembox>> out;
        const auto p = panel(panelId);
        for (int i = 0; i < p->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i))) out.push_back(c);
        return out;
    }
    // A button's look: lit (its image, taps, the bright caption) or grey, with its caption.
    void expectButton(int id, bool lit, const std::string& image, int caption) const {
        const auto b = button(id);
        EXPECT_EQ(b->getImageURL(), image);
        EXPECT_EQ(b->touchable(), lit);
        EXPECT_EQ(b->textColor(), lit ? yunOpenserDialog::COLOR_ENABLE : yunOpenserDialog::COLOR_UNENABLE);
        EXPECT_EQ(b->text(), text("btnText", caption));
    }
    void selectTab(const char* id) {
        d->cellOf(id)->m_cBtn->onClick();
        forgetCalls();
    }

    std::shared_ptr<yunOpenserDialog> d;
};

TEST_F(OpenSerGifts, BagStatesLightTheBuyButtonAndTheGridsAreBuiltOnce) {
    // The first tab (activity 1) asked for the bags.
    reply("2+0+1+0+2+1-3=5=0-12=2=0-40=1=0-8363=1=1-20015=50=0-41=2=0+2-8350=1=1+3-8353=1=1-8357=1=1+4");
    expectButton(33, true, "yunOpen_btn", 0);
    EXPECT_TRUE(button(20)->isSelected());
    EXPECT_TRUE(panel(29)->visible());
    EXPECT_EQ(panel(308)->getImageURL(), "yunOpen_giftBagOp1");
    EXPECT_EQ(panel(308)->x(), 104);
    EXPECT_EQ(panel(308)->y(), -154);
    EXPECT_EQ(panel(309)->getImageURL(), "yunOpen_giftBagWord1");
    EXPECT_EQ(button(33)->getRecordID(), 192);

    // Six items in rows of four and two, 105 and 95 apart, the grid sized and centred.
    const auto grid = cells(156);
    ASSERT_EQ(grid.size(), 6u);
    EXPECT_EQ(grid[3]->x(), 315);
    EXPECT_EQ(grid[4]->x(), 0);
    EXPECT_EQ(grid[4]->y(), 95);
    EXPECT_EQ(grid[0]->getStitem()->dwBaseID, 3);
    EXPECT_EQ(panel(156)->width(), 398);
    EXPECT_EQ(panel(156)->height(), 178);
    EXPECT_EQ(panel(156)->x(), int((panel(29)->width() - 398) / 2));
    EXPECT_EQ(panel(156)->y(), int((panel(29)->height() - 178) / 2));
    // A bag without items: an empty grid of 0 × 0 in the middle of its page.
    EXPECT_TRUE(cells(159).empty());
    EXPECT_EQ(panel(159)->width(), 0);
    EXPECT_EQ(panel(159)->x(), int(panel(32)->width() / 2));

    // Another bag shows its stored state and sends nothing.
    button(21)->onClick();
    EXPECT_TRUE(calls().empty());
    expectButton(33, false, "yunOpen_btnGray", 1);
    EXPECT_FALSE(button(20)->isSelected());
    EXPECT_FALSE(panel(29)->visible());
    EXPECT_TRUE(panel(30)->visible());
    EXPECT_EQ(panel(308)->x(), 35);
    EXPECT_EQ(panel(308)->getImageURL(), "yunOpen_giftBagOp2");
    EXPECT_EQ(button(33)->getRecordID(), 193);

    // The buy of bag 3; its answer changes the states alone, the grids stay.
    button(22)->onClick();
    button(33)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"libaogoumai_sys(yunOpenserDialog`2,3)"}));
    const auto kept = cells(158);
    reply("2+0+1+2+2+1-20015=1=0+2-20015=1=0+3-20015=1=0+4-20015=1=0");
    expectButton(33, false, "yunOpen_btnGray", 1);
    EXPECT_EQ(cells(158), kept);
    EXPECT_EQ(cells(156).size(), 6u);
}

TEST_F(OpenSerGifts, BossPagesFollowTheIndexOrderAndPagingSendsNothing) {
    selectTab("2");
    reply(bossReply("0+1+2+0", bossList({8102, 8105})));
    EXPECT_EQ(calls(), (std::vector<std::string>{"shifouyoujianglingqu(yunOpenserDialog`21,1)"}));
    forgetCalls();
    // Page 1: bosses of indexes 1 to 4, names up to their "_", killed ones without panel 52 + j.
    EXPECT_EQ(label(66), "赤焰魔");
    EXPECT_EQ(label(67), "寒冰尸王");
    EXPECT_EQ(label(69), "毒蛛女王");
    EXPECT_FALSE(panel(53)->visible());
    EXPECT_TRUE(panel(52)->visible());
    EXPECT_EQ(panel(48)->getImageURL(), "yunopen_bossion1");
    expectButton(63, true, "yunOpen_btn1", 0);
    EXPECT_EQ(button(63)->getRecordID(), 197);
    EXPECT_EQ(label(312), "初级首领");
    EXPECT_EQ(label(310), "初级首领" + text("system", 237));
    const auto awards = cells(140);
    ASSERT_EQ(awards.size(), 3u);
    EXPECT_EQ(awards[2]->x(), 206);
    EXPECT_EQ(button(64)->getImageURL(), "yunOpen_arrowLGray");
    EXPECT_FALSE(button(64)->touchable());
    EXPECT_EQ(button(65)->getImageURL(), "yunOpen_arrowBtn_right");

    // Page 2 (state 1: "btnText" 1 on grey), page 3 (state 2: "btnText" 0 on grey), page 4 and
    // its grey right arrow; no request on the way.
    button(65)->onClick();
    expectButton(63, false, "yunOpen_btnGray1", 1);
    EXPECT_EQ(label(66), "石像巨人");
    EXPECT_FALSE(panel(52)->visible()) << "8105 is index 5";
    EXPECT_EQ(panel(48)->getImageURL(), "yunopen_bossion5");
    button(65)->onClick();
    expectButton(63, false, "yunOpen_btnGray1", 0);
    button(65)->onClick();
    EXPECT_EQ(label(69), "混沌魔帝");
    EXPECT_EQ(button(65)->getImageURL(), "yunOpen_arrowRightGray");
    EXPECT_FALSE(button(65)->touchable());
    EXPECT_EQ(button(64)->getImageURL(), "yunOpen_arrowBtn_left");
    button(65)->onClick();
    EXPECT_EQ(label(312), "至尊首领");
    EXPECT_TRUE(calls().empty());

    // The claim of page 3; the answer shows page 1.
    button(64)->onClick();
    button(63)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"bossjisha_sys(yunOpenserDialog`3,3)"}));
    reply(bossReply("0+1+2+0", bossList({8102, 8105})));
    EXPECT_EQ(label(312), "初级首领");
    EXPECT_EQ(label(66), "赤焰魔");
}

TEST_F(OpenSerGifts, SiegeAwardsStateAndTheStoredGridOfAReopenedWindow) {
    selectTab("7");
    reply("4+0+20015=200=0-8364=3=0-40=2=0-3=20=0-12=10=0");
    EXPECT_TRUE(calls().empty()) << "no red-dot query follows a siege answer";
    const auto grid = cells(75);
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_EQ(grid[1]->x(), 101);
    EXPECT_EQ(grid[4]->x(), 0);
    EXPECT_EQ(grid[4]->y(), 95);
    expectButton(74, true, "yunOpen_btn", 0);
    button(74)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"shachengzhengba_sys(yunOpenserDialog`4,1)"}));
    reply("4+2");
    expectButton(74, false, "yunOpen_btnGray", 1);
    EXPECT_EQ(cells(75), grid) << "an answer without awards keeps the grid";

    // Reopened: the first answer, states only, shows the stored awards at once.
    d->Close();
    d = open();
    reply("1+7");
    reply("4+2");
    EXPECT_EQ(cells(75).size(), 5u);
}

TEST_F(OpenSerGifts, RepliesShortOfTheirFields) {
    struct Case {
        const char* what;
        const char* tab;
        std::vector<std::string> replies;
        std::function<void(OpenSerGifts&)> check;
    };
    const Case cases[] = {
        {"a gift reply of fewer than nine fields changes the states and builds no grid", "1",
         {"2+1+0+0"},
         [](OpenSerGifts& f) {
             f.expectButton(33, false, "yunOpen_btnGray", 1);
             EXPECT_TRUE(f.cells(156).empty());
             // The full reply afterwards builds them.
             reply("2+1+0+0+0+1-3=1=0+2-3=1=0+3-3=1=0+4-3=1=0");
             EXPECT_EQ(f.cells(157).size(), 1u);
         }},
        {"a boss reply of the number alone stores nothing and draws page 1 from the store", "2",
         {bossReply("1+0+0+0", bossList()), "3"},
         [](OpenSerGifts& f) {
             f.expectButton(63, false, "yunOpen_btnGray1", 1);
             EXPECT_EQ(f.label(66), "赤焰魔");
             EXPECT_EQ(f.cells(140).size(), 3u);
         }},
        {"a boss list short of sixteen: slots past it have the portrait of their place, no name, alive", "2",
         {bossReply("0+0+0+0", bossList({}, 13))},
         [](OpenSerGifts& f) {
             f.button(65)->onClick();
             f.button(65)->onClick();
             f.button(65)->onClick();
             EXPECT_EQ(f.label(66), "九幽魔君") << "indexes 1 to 12 and 14";
             EXPECT_EQ(f.label(67), "");
             EXPECT_TRUE(f.panel(53)->visible());
             EXPECT_EQ(f.panel(49)->getImageURL(), "yunopen_bossion14");
         }},
        {"a boss without a monster row: no name, alive", "2",
         {"3+0+0+0+0+99999=2=1-8101=0=2+1-3=1=0"},
         [](OpenSerGifts& f) {
             EXPECT_EQ(f.label(66), "");
             EXPECT_TRUE(f.panel(52)->visible());
             EXPECT_EQ(f.label(67), "赤焰魔");
             EXPECT_EQ(f.label(68), "");
             EXPECT_EQ(f.cells(140).size(), 1u);
         }},
        {"a siege reply without awards keeps an empty grid and reads its state", "7",
         {"4+1"},
         [](OpenSerGifts& f) {
             EXPECT_TRUE(f.cells(75).empty());
             f.expectButton(74, false, "yunOpen_btnGray", 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->Close();
        yunOpenserDialog::clearStores();
        d = open();
        reply("1+" + std::string(c.tab));
        for (const auto& r : c.replies) reply(r);
        c.check(*this);
    }
}

class OpenSerGiftsPicture : public OpenSerGifts {
protected:
    std::vector<std::string> atlases() const override { return {"ui_base", "ui_yunOpenSer", "itemicons"}; }
};

TEST_F(OpenSerGiftsPicture, GiftBagPage) {
    reply("2+0+1+0+2+1-3=5=0-12=2=0-40=1=0-8363=1=1-20015=50=0-41=2=0+2-8350=1=1-8364=2=0+3-8353=1=1+4-20015=500=0");
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("yunopenser_giftbag"));
}

TEST_F(OpenSerGiftsPicture, BossPage) {
    selectTab("2");
    reply(bossReply("1+0+2+0", bossList({8102, 8104})));
    stage.frames(10, 50);
    EXPECT_TRUE(stage.matchesReference("yunopenser_boss"));
}

}  // namespace

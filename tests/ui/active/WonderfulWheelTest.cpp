// The wheel page of the wonderful-days window on the kit's layout: the spin's geometry on driven
// turns, the open and draw answers, the stop with its notice and win line, the bet button's
// guards and the page's edge cases (one table), and clearing mid-spin.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "Game.h"
#include "rt/Random.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/sprintf.h"
#include "support/game/ShownNotices.h"
#include "ui/active/Turntable.h"
#include "ui/active/WonderfulFixture.h"
#include "ui/active/YunRecordCell.h"
#include "ui/item/itembox.h"

namespace {

using ui::active::Turntable;
using ui::active::YunRecordCell;
using wonderfultest::YunWonderfulDailog;

constexpr double kPi = std::numbers::pi;
constexpr const char* kOpenCall = "Wonderful_zhuanpan_sys(YunWonderfulDailog`17,0)";
constexpr const char* kBetCall = "Wonderful_zhuanpan_sys(YunWonderfulDailog`18,1)";
// Prize list for the wheel: eight entries parted by "-", whose position is the sector they fill,
// so "8651=50=1" at index 3 gives sector 3 item 8651 with count 50. It holds no "+", which lets an
// open answer carry the whole list as one field.
constexpr const char* kAwards = "8650=1=0-8651=20=1-7002=5=1-8651=50=1-7001=1=0-7002=10=1-8651=100=1-7003=1=0";

// Degrees in [0, 360).
double norm360(double deg) { return std::fmod(std::fmod(deg, 360) + 360, 360); }

std::vector<std::string> notices() { return testsupport::shownNotices(); }

// Fixture for the wheel tests: it opens the window on the wheel's tab, builds server answers, and
// reads the win list back as text. The notices and the scripted random values live outside the
// window, so they are reset here around every test.
class WonderfulWheel : public wonderfultest::Wonderful {
public:
    void SetUp() override {
        Wonderful::SetUp();
        // Cleared after the base set-up, so that a test's notice list starts empty whatever was
        // raised before.
        testsupport::clearShownNotices();
    }
    void TearDown() override {
        // The script sits on the global generator; left in place, its values would reach the next
        // test that draws a random number.
        rt::Random::global().clearScript();
        Wonderful::TearDown();
    }
    // The window on the wheel's tab (its open call forgotten).
    std::shared_ptr<YunWonderfulDailog> openWheel() {
        auto d = openWith("0+17+1");
        return d;
    }
    // The open answer with the given flag and win lines.
    static std::string openAnswer(const std::string& flag, const std::vector<std::string>& wins) {
        // The fields after "17+0" are the draws left (label 131), the two numbers of label 132,
        // and the flag. The win lines follow, as many as there are, and the prizes come last.
        // Without wins the prizes stand directly after the flag: "17+0+5+2+30+0+8650=1=0-...".
        std::string a = "17+0+5+2+30+" + flag;
        for (const auto& w : wins) a += "+" + w;
        return a + "+" + kAwards;
    }
    // Reads the win list as displayed, from top to bottom. Children of list box 119 that are not
    // record cells, or have no label, are skipped, so an index in the result counts win lines
    // only.
    static std::vector<std::string> lines(const YunWonderfulDailog& d) {
        std::vector<std::string> out;
        for (const auto& r : d.getListBox(119)->getAllChild())
            if (const auto c = std::dynamic_pointer_cast<YunRecordCell>(r); c && c->m_cLabel) out.push_back(c->m_cLabel->text());
        return out;
    }
    // Turns until the wheel stops (at most 400).
    int spin(YunWonderfulDailog& d) {
        // The bound turns a wheel that fails to stop into a return value of 400 instead of an
        // endless loop, which is why callers check for less than 400. A missing or resting wheel
        // returns 0.
        int turns = 0;
        while (d.m_turnPage->m_cTurntable && d.m_turnPage->m_cTurntable->isRuning() && turns < 400) {
            tick(16);
            ++turns;
        }
        return turns;
    }
    static std::string text(const char* section, int n) { return starling::utils::BdfManager::globalText(section, n); }
};

TEST_F(WonderfulWheel, TurnsStopHalfASectorBeforeTheDrawnOne) {
    auto pointer = std::make_shared<component::K3Panel>();
    pointer->setPosition(10, 20);
    int stops = 0;
    // The turntable takes the pointer, the number of sectors, the stop callback and the pivot.
    // Setting a pivot alone would shift the panel on screen, so the position has to move by the
    // same amount: 10 + 17 = 27 and 20 + 68 = 88.
    Turntable t(pointer, 8, rt::fn([&] { ++stops; }), 17, 68);
    // Turned about its pivot without moving.
    EXPECT_EQ(pointer->pivotX(), 17);
    EXPECT_EQ(pointer->x(), 27);
    EXPECT_EQ(pointer->y(), 88);
    // Start angles are in radians. The random value picks the number of full turns: 0.2 gives six,
    // 0.7 and 0.99 give seven. Sectors 0 and 7 cover both ends of the wheel, and the starts cover
    // a pointer already turned either way.
    struct Case {
        int index;
        double start;
        double random;
        int fullTurns;
    } cases[] = {{0, 0, 0.2, 6}, {3, 1.0, 0.2, 6}, {7, -2.5, 0.2, 6}, {0, 0, 0.7, 7}, {3, 1.0, 0.7, 7}, {7, -2.5, 0.99, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        pointer->setRotation(c.start);
        // Scripted before startRotate, which draws the value that settles the length of the spin.
        rt::Random::global().script({c.random});
        t.startRotate(c.index);
        // Detaching from the frame event leaves the spin running, as the next check shows, and
        // makes the loop below the one thing that advances it.
        t.removeEnterFrame();  // the turns are driven here
        ASSERT_TRUE(t.isRuning());
        const double step = t.m_nAccelerat;
        double turned = 0, fastest = 0, last = 0;
        int turns = 0;
        while (t.isRuning() && turns < 400) {
            const double before = pointer->rotation();
            t.onEnterFrame();
            ++turns;
            if (t.isRuning()) {
                fastest = std::max(fastest, t.m_nCurSpeed);
                last = t.m_nCurSpeed;
                // The rotation can wrap round during a frame, so the plain difference may be off
                // by a full turn. remainder brings it into [-pi, pi]: going from 3.1 to -3.1
                // counts as about 0.083 rather than -6.2. This holds as long as a frame moves the
                // pointer less than half a turn.
                const double moved = std::remainder(pointer->rotation() - before, 2 * kPi);
                EXPECT_LE(moved, t.m_nCurSpeed + 1e-9);
                // The frame on which the wheel stops is not added, since this branch needs it to
                // be still running. The tolerance of one degree on the whole way below leaves room
                // for that last movement.
                turned += moved;
            }
        }
        EXPECT_LE(fastest, Turntable::SPEED_MAX + step);
        EXPECT_LT(last, step * 2 + 1e-9);  // it slowed down to nothing before the stop
        EXPECT_GE(turns, 85);
        EXPECT_LE(turns, 130);
        // Sectors are 45 degrees wide and the pointer rests half a sector before the drawn one:
        // sector 3 stops at 112.5 degrees, sector 0 at -22.5, which is 337.5.
        const double want = c.index * 45 - 22.5;
        const double off = norm360(pointer->rotation() * 180 / kPi - want);
        // Distance on a circle, taken the shorter way round: an offset of 359.5 degrees counts as
        // 0.5.
        EXPECT_LT(std::min(off, 360 - off), 1.0) << pointer->rotation();
        // The whole way: the full turns plus the way from the start to the sector.
        const double way = c.fullTurns * 2 * kPi + c.index * kPi / 4 - kPi / 8 - std::fmod(c.start, 2 * kPi);
        EXPECT_NEAR(turned, way, kPi / 180);
    }
    // One callback for each of the six spins above, so a stop is reported once and not again on
    // later frames.
    EXPECT_EQ(stops, 6);
    // Ignored while a spin runs; clear keeps the spin's state.
    t.startRotate(1);
    const double accel = t.m_nAccelerat;
    t.startRotate(5);
    EXPECT_EQ(t.m_nAccelerat, accel);
    t.clear();
    EXPECT_TRUE(t.isRuning());
}

TEST_F(WonderfulWheel, OpenAnswerFillsThePrizesCountsPanelAndWins) {
    // Opened step by step instead of through openWheel, because that helper forgets the calls and
    // the wheel's opening call is what is checked here.
    auto d = open();
    reply("0+17+1");
    settle();
    EXPECT_TRUE(sent(kOpenCall));
    const auto& page = *d->m_turnPage;
    ASSERT_EQ(page.m_turnItems.size(), 8u);
    // Panels by sector. The ids are not consecutive: sector 0 sits in 118, and sectors 1 to 7 in
    // 135 to 141.
    const int panels[] = {118, 135, 136, 137, 138, 139, 140, 141};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(page.m_turnItems[i]->parent(), d->getPanel(panels[i]).get());
        EXPECT_DOUBLE_EQ(page.m_turnItems[i]->scaleX(), 60.0 / 83);
        EXPECT_DOUBLE_EQ(page.m_turnItems[i]->scaleY(), 60.0 / 83);
    }
    EXPECT_EQ(d->getLabel(126)->text(), text("active", 6));
    EXPECT_FALSE(d->getComponent(143)->touchable());
    // The two wins take different texts: 8650 is equipment, shown with its colour and without a
    // count, while 8651 is a goods item, shown with its count. Flag 1 shows panel 127 in place of
    // 124; the later answer with flag 0 swaps them back.
    reply(openAnswer("1", {"Zuz=8650=1", "<b>[12区]Ada</b>=8651=20"}));
    EXPECT_EQ(page.m_turnItems[0]->m_nItemId, 8650);
    EXPECT_EQ(page.m_turnItems[3]->m_nItemId, 8651);
    EXPECT_EQ(page.m_turnItems[3]->m_nCount, 50);
    EXPECT_EQ(page.m_turnItems[7]->m_nItemId, 7003);
    EXPECT_FALSE(shown(*d, 124));
    EXPECT_TRUE(shown(*d, 127));
    EXPECT_EQ(label(*d, 131), "5");
    EXPECT_EQ(label(*d, 132), starling::utils::sprintf(text("active", 7), "2", "30"));
    const auto l = lines(*d);
    ASSERT_EQ(l.size(), 2u);
    const auto helmet = mydb_gamecfg::mydb_item_base_map_get(8650);
    char colour[16];
    // The colour is taken from the item's table row and printed in lower-case hex, so the expected
    // line follows the table data instead of repeating a value.
    std::snprintf(colour, sizeof colour, "%x", helmet->namecolor);
    EXPECT_EQ(l[0], starling::utils::sprintf(text("active", 9), "Zuz", colour, "幸运战盔"));
    // The server tag goes, the rest of the name is shown as text.
    EXPECT_EQ(l[1], starling::utils::sprintf(text("active", 8), starling::text::HtmlText::escape("<b>Ada</b>"), "20", "转盘元宝袋"));
    // Another open answer rebuilds the list from the server's lines.
    reply(openAnswer("0", {"Bob=8651=20"}));
    EXPECT_EQ(lines(*d).size(), 1u);
    EXPECT_TRUE(shown(*d, 124));
    EXPECT_FALSE(shown(*d, 127));
}

TEST_F(WonderfulWheel, ADrawSpinsThenAnnouncesAndAddsTheOwnLine) {
    auto d = openWheel();
    // No win lines in the answer, so the single line found after the spin must come from the draw
    // itself.
    reply(openAnswer("0", {}));
    forgetCalls();
    tick(6000);  // past the bet button's cool-down
    d->getButton(128)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{kBetCall}));
    forgetCalls();
    // The fields after 18 are the draws left (4), the two numbers of label 132 (3 and 40), the
    // sector (3), the item and its count. The labels change at once, while the notice and the win
    // line wait for the wheel to stop.
    reply("18+4+3+40+3+8651+50");
    EXPECT_EQ(label(*d, 131), "4");
    EXPECT_EQ(label(*d, 132), starling::utils::sprintf(text("active", 7), "3", "40"));
    const auto wheel = d->m_turnPage->m_cTurntable;
    ASSERT_TRUE(wheel && wheel->isRuning());
    // Pressed during the spin (and after the cool-down): nothing is sent.
    tick(6000);
    d->getButton(128)->onClick();
    EXPECT_TRUE(calls().empty());
    const int turns = spin(*d);
    EXPECT_LT(turns, 400);
    // The draw's data is emptied once the prize is announced, which keeps a later close from
    // announcing it a second time.
    EXPECT_TRUE(d->m_turnPage->m_curBetData.empty());
    EXPECT_EQ(notices(), (std::vector<std::string>{starling::utils::sprintf(text("active", 10), "50转盘元宝袋")}));
    const auto l = lines(*d);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0], starling::utils::sprintf(text("active", 8), starling::text::HtmlText::escape(Game::mainPlayer()->m_szName()),
                                             "50", "转盘元宝袋"));
    // Sector 3 gives 3 * 45 - 22.5 = 112.5 degrees, the same resting rule as in the driven turns
    // above.
    const double off = norm360(d->getPanel(142)->rotation() * 180 / kPi - (3 * 45 - 22.5));
    EXPECT_LT(std::min(off, 360 - off), 1.0);
    // Later than 5000 ms after the last press it sends; a second press within them does not.
    tick(6000);
    d->getButton(128)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{kBetCall}));
    forgetCalls();
    d->getButton(128)->onClick();
    EXPECT_TRUE(calls().empty());
}

// The page's edge cases, each on a window open on the wheel with the server's answer drawn.
TEST_F(WonderfulWheel, EdgeCases) {
    const auto helmet = mydb_gamecfg::mydb_item_base_map_get(8650);
    ASSERT_TRUE(helmet);
    // Kept because the first case writes another colour into this shared table row and has to put
    // it back.
    const uint32_t colour = helmet->namecolor;
    struct Case {
        const char* name;
        std::function<void(WonderfulWheel&, YunWonderfulDailog&)> run;
    } cases[] = {
        {"equipment line in its colour, lower-case hex",
         [&](WonderfulWheel& t, YunWonderfulDailog& d) {
             // A colour with letters among its digits, since only those can tell lower-case from
             // upper-case hex. The old value returns before the checks, so a failing ASSERT, which
             // leaves the lambda early, cannot leave the table changed.
             helmet->namecolor = 0xFF00FF;
             d.m_turnPage->addTurnRecord("Zuz=8650=1");
             helmet->namecolor = colour;
             ASSERT_EQ(t.lines(d).size(), 1u);
             EXPECT_NE(t.lines(d)[0].find("ff00ff"), std::string::npos) << t.lines(d)[0];
             EXPECT_EQ(t.lines(d)[0], starling::utils::sprintf(text("active", 9), "Zuz", "ff00ff", "幸运战盔"));
             // A goods line: the count and the name.
             d.m_turnPage->addTurnRecord("Bob=7002=5");
             EXPECT_EQ(t.lines(d)[1], starling::utils::sprintf(text("active", 8), "Bob", "5", "强效金创药"));
         }},
        {"a list that fits does not scroll, a longer one ends at the bottom",
         [](WonderfulWheel& t, YunWonderfulDailog& d) {
             const auto list = d.getListBox(119);
             d.m_turnPage->addTurnRecord("A=8651=1");
             YunWonderfulDailog::scrollToListBoxEnd(list);
             t.tick(400);
             EXPECT_EQ(list->getContents()->y(), 0);
             // Five more lines make six of 30 each, 180 in height. The contents then end at the
             // list's height minus 180, a negative y that lines the last row up with the bottom
             // edge.
             for (int i = 0; i < 5; ++i) d.m_turnPage->addTurnRecord("A=8651=1");
             YunWonderfulDailog::scrollToListBoxEnd(list);
             for (int i = 0; i < 30; ++i) t.tick(16);
             EXPECT_EQ(list->getContents()->y(), int(list->height() - 6 * 30));
         }},
        {"flag 2 hides both panels",
         [](WonderfulWheel& t, YunWonderfulDailog& d) {
             reply(openAnswer("2", {}));
             EXPECT_FALSE(t.shown(d, 124));
             EXPECT_FALSE(t.shown(d, 127));
         }},
        {"a second draw answer mid-spin replaces the prize without restarting",
         [](WonderfulWheel& t, YunWonderfulDailog& d) {
             reply("18+4+3+40+2+8651+50");
             const auto wheel = d.m_turnPage->m_cTurntable;
             for (int i = 0; i < 10; ++i) t.tick(16);
             // Read after ten frames, when the spin is well under way; a restart by the second
             // answer would show up as a change in one of these two values.
             const double accel = wheel->m_nAccelerat, speed = wheel->m_nCurSpeed;
             reply("18+3+4+50+5+7002+10");
             EXPECT_EQ(wheel->m_nAccelerat, accel);
             EXPECT_EQ(wheel->m_nCurSpeed, speed);
             t.spin(d);
             // The prize comes from the second answer (ten of 7002), while the resting place below
             // stays that of the first: sector 2, at 67.5 degrees.
             EXPECT_EQ(notices(), (std::vector<std::string>{starling::utils::sprintf(text("active", 10), "10强效金创药")}));
             // It stops on the first answer's sector.
             const double off = norm360(d.getPanel(142)->rotation() * 180 / kPi - (2 * 45 - 22.5));
             EXPECT_LT(std::min(off, 360 - off), 1.0);
         }},
        {"closed mid-spin: the prize at once, once, and no line",
         [](WonderfulWheel& t, YunWonderfulDailog& d) {
             reply("18+4+3+40+0+8650+1");
             for (int i = 0; i < 10; ++i) t.tick(16);
             // Wheel, page and list are held here so that they can still be examined after the
             // window has closed.
             const auto wheel = d.m_turnPage->m_cTurntable;
             const auto page = d.m_turnPage;
             const auto list = d.getListBox(119);
             d.Close();
             EXPECT_EQ(notices(), (std::vector<std::string>{starling::utils::sprintf(text("active", 10), "幸运战盔")}));
             EXPECT_TRUE(page->m_turnItems.empty());
             // The close has to end the turning as well: twenty more frames must leave the pointer
             // where it was, and must add neither a line nor a second notice.
             const double at = wheel->m_cPointer->rotation();
             for (int i = 0; i < 20; ++i) t.tick(16);
             EXPECT_EQ(wheel->m_cPointer->rotation(), at);
             EXPECT_EQ(list->comCount(), 0);
             EXPECT_EQ(notices().size(), 1u);
         }},
        {"the wheel's activity stops mid-spin, then comes back",
         [](WonderfulWheel& t, YunWonderfulDailog& d) {
             reply("18+4+3+40+0+8650+1");
             t.tick(16);
             // A list without 17 takes the wheel's activity away. The pending prize is announced
             // and the prize cells are cleared, as on a close, but the window stays open and must
             // be able to fill the page again.
             reply("0+1");
             t.settle();
             EXPECT_EQ(notices().size(), 1u);
             EXPECT_TRUE(d.m_turnPage->m_turnItems.empty());
             reply("0+17+1");
             t.settle();
             d.m_cells.at("17")->m_cBtn->onClick();
             reply(openAnswer("0", {}));
             ASSERT_EQ(d.m_turnPage->m_turnItems.size(), 8u);
             EXPECT_EQ(d.m_turnPage->m_turnItems[0]->m_nItemId, 8650);
             // A new draw has to start although the earlier spin was cut short; a running state
             // left over from it would make the turntable ignore this start.
             reply("18+3+4+50+1+8651+20");
             EXPECT_TRUE(d.m_turnPage->m_cTurntable->isRuning());
             t.spin(d);
             EXPECT_EQ(notices().size(), 2u);
         }},
        {"a prize without a table row: no notice and no line",
         [](WonderfulWheel& t, YunWonderfulDailog& d) {
             // The wheel still turns and stops for an unknown item. Only the notice and the line
             // are left out, and the draw's data is emptied as usual.
             reply("18+4+3+40+1+999999+1");
             t.spin(d);
             EXPECT_TRUE(notices().empty());
             EXPECT_TRUE(t.lines(d).empty());
             EXPECT_TRUE(d.m_turnPage->m_curBetData.empty());
             d.m_turnPage->addTurnRecord("Zuz=424242=3");
             d.m_turnPage->addTurnRecord("");
             EXPECT_TRUE(t.lines(d).empty());
         }},
        {"a sector out of range stops where its sector modulo eight lies",
         [](WonderfulWheel& t, YunWonderfulDailog& d) {
             // 11 modulo 8 is 3, so the pointer must rest at 112.5 degrees.
             reply("18+4+3+40+11+8651+1");
             EXPECT_LT(t.spin(d), 400);
             const double off = norm360(d.getPanel(142)->rotation() * 180 / kPi - (3 * 45 - 22.5));
             EXPECT_LT(std::min(off, 360 - off), 1.0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = openWheel();
        reply(openAnswer("0", {}));
        // Dropped after the page is filled, so that the counts inside a case start from zero and
        // do not include the case before.
        testsupport::clearShownNotices();
        c.run(*this, *d);
        // Looked up again instead of using d, since a case may have closed the window itself.
        if (auto w = YunWonderfulDailog::instance()) w->Close();
        settle();
    }
}

TEST_F(WonderfulWheel, DescriptionShowsOnItsButtonAndHidesOnAnyOtherPress) {
    auto d = openWheel();
    EXPECT_FALSE(shown(*d, 144));
    // Buttons send their press up to the window, which hides the panel unless it came from the
    // description's own button.
    d->getButton(120)->dispatchEventWith("triggered", true);
    EXPECT_TRUE(shown(*d, 144));
    EXPECT_EQ(d->getLabel(145)->text(), text("active", 11));
    d->getButton(128)->dispatchEventWith("triggered", true);
    EXPECT_FALSE(shown(*d, 144));
}

// The page after a draw on sector 3 with its win list (the pointer at rest on its sector).
TEST_F(WonderfulWheel, PageAfterADrawPicture) {
    auto d = openWheel();
    reply(openAnswer("1", {"Zuz=8650=1", "<b>[12区]Ada</b>=8651=20"}));
    settle();
    // A fixed random value gives the same spin on each run, so the picture does not depend on
    // chance.
    rt::Random::global().script({0.2});
    reply("18+4+3+40+3+8651+50");
    spin(*d);
    // Another 480 ms after the stop, to let movement that the stop set off, such as the list's
    // scrolling, finish before the picture is taken.
    for (int i = 0; i < 30; ++i) tick(16);
    settle();
    EXPECT_TRUE(stage.matchesReference("wonderful_wheel"));
}

}  // namespace

// The castle siege windows on the shell's headless stage with the kit's layouts, atlas, texts and
// table rows: the siege window's holder, its reward page, claims, travel and description panel;
// the castle lord and worship windows; the rebirth sanctuary window's texts, slide and distance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Game/ShellFixture.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "creatures/MainPlayer.h"
#include "creatures/NPC.h"
#include "mydb_gamecfg.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/sbk/sbkchengzhu.h"
#include "ui/sbk/sbkdialog.h"
#include "ui/sbk/sbkmobaiexp.h"
#include "ui/sbk/zhuanshengsdialog.h"

namespace {

using ui::sbk::sbkchengzhu;
using ui::sbk::sbkdialog;
using ui::sbk::sbkmobaiexp;
using ui::sbk::zhuanshengsdialog;
using Strings = std::vector<std::string>;
using starling::utils::BdfManager;

// Each test opens one of the siege windows, gives it a server reply, a tab selection or a button
// event, and compares its labels, panels and position with the script calls recorded meanwhile.
// SetUp loads the kit, replaces one table row, starts the game and then empties the call record,
// so calls() holds what the test itself caused. Windows are reached through getme(), which
// supplies one, and instance(), which is null once the window has closed. Layout and slides
// advance only as the stage runs frames, so a test must step the stage before it reads their
// result.
class CastleSiege : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_sbk", "itemicons"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"ui_sbkdailog", "ui_sbkchangzhu", "ui_mobaiexpalert", "zhuanshengshandialog"})
            testsupport::installKitLayout(dir, layout);
        // The kit's row 87 with a lower text long enough to lift the sanctuary's panel.
        std::string rows = testsupport::hudKitSource("assets/tables/clientdb_activeNpc.csv");
        // The leading line break ties the match to the start of a row, so the same words inside
        // another row's cell are not taken.
        const size_t at = rows.find("\n活动使者,87,");
        ASSERT_NE(at, std::string::npos);
        // Seventeen sentences, each ending in a break, make at least seventeen lines. The
        // sanctuary test needs its two lower texts to be higher than 400 together.
        std::string tall;
        for (int i = 0; i < 17; ++i) tall += "转生圣殿中的守护者会考验每一位挑战者。<br>";
        // The replaced span starts after the line break that was found and stops before the next
        // one, so both breaks stay and the neighbouring rows are untouched.
        rows.replace(at + 1, rows.find('\n', at + 1) - at - 1, "活动使者,87,,圣殿之门已经开启。," + tall + ",,,进入后限时三十分钟。,");
        shelltest::loadTable(dir, "clientdb_activeNpc", rows);
        startGame();
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"sbk.json", "plates.json"});
        mp = Game::mainPlayer();
        // The tests without an NPC rely on this cell: the sanctuary window then takes 20 as its
        // anchor.
        mp->set_m_nNewMapX(20);
        mp->set_m_nNewMapY(20);
        hud = ui::control::getme();
        // Forgets what the start of the game sent, so that the first expectation can compare the
        // whole record.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        // instance() is asked here instead of getme(), so that a window the test has already
        // closed is not made again just to be closed.
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{sbkdialog::instance(), sbkchengzhu::instance(),
                                                                               sbkmobaiexp::instance(), zhuanshengsdialog::instance()})
            if (d) d->Close();
        Shell::TearDown();
    }
    // Shows the window and steps the stage until the layout reports nComplete. The limit of 50
    // frames lets a layout that never completes fail in the test's expectations instead of hanging
    // the run.
    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        d->setVisible(true);
        for (int i = 0; i < 50 && !d->nComplete; ++i) stage.frame();
        return d;
    }
    // Reading does not empty the record. A test that wants only later calls has to use
    // forgetScriptCalls() first.
    static Strings calls() { return testsupport::sentScriptCalls(); }
    // Writes each item box among the panel's direct children as id, count and whole-number
    // position, in child order: item 10451, two of them, at 152,52 gives "10451x2@152,52". Other
    // children are skipped, so decoration does not disturb the comparison.
    static Strings cells(const component::K3Panel& p) {
        Strings out;
        for (int i = 0; i < p.numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p.getChildAt(i)))
                out.push_back(std::to_string(c->m_nItemId) + "x" + std::to_string(c->m_nCount) + "@" + std::to_string(int(c->x())) +
                              "," + std::to_string(int(c->y())));
        return out;
    }
    void select(const sbkdialog& d, int page) { d.getTab(sbkdialog::kTab)->setSelectIndex(page); }
    // Twenty frames are enough for the sanctuary window to finish sliding in or out; the five used
    // further down leave it midway.
    void slide() { stage.frames(20, 20); }

    std::shared_ptr<creatures::MainPlayer> mp;
    std::shared_ptr<ui::control> hud;
};

TEST_F(CastleSiege, TheWindowAsksForTheHolderAndShowsItOrTheEmptySign) {
    const auto d = laidOut<sbkdialog>();
    // Nothing has been clicked yet: showing the window is enough to send the request.
    EXPECT_EQ(calls(), Strings{"gongchengzhan_huanghuiname(sbkdialog`1)"});
    EXPECT_EQ(d->getLabel(15)->text(), BdfManager::globalText("sbk", 0));
    // The server may also send this text as the name, and the window then has to show the empty
    // sign just as for a missing name.
    const std::string none = BdfManager::globalText("system", 182);
    const struct {
        std::string reply;
        const char* sign;
        std::string name;
    } cases[] = {
        {"1+沙城帮", "sbk_guildBg", "沙城帮"},
        {"1+", "sbk_word2", ""},
        {"1", "sbk_word2", ""},
        {"1+" + none, "sbk_word2", ""},
        {"1+<b>帮</b>", "sbk_guildBg", "<b>帮</b>"},  // plain text, as the server gave it
    };
    // One window takes all the replies in turn, so each must also undo the one before: the second
    // case has to clear the name the first has set. The last case leaves its name standing for the
    // check after the loop.
    for (const auto& c : cases) {
        d->OnScriptMsg({c.reply});
        EXPECT_EQ(d->getPanel(33)->getImageURL(), c.sign) << c.reply;
        EXPECT_EQ(d->getLabel(13)->text(), c.name) << c.reply;
    }
    // The field before the plus selects the kind of reply, so a name under 2 must not reach the
    // label.
    d->OnScriptMsg({"2+别的帮"});
    EXPECT_EQ(d->getLabel(13)->text(), "<b>帮</b>") << "reply 2 changes nothing";
}

TEST_F(CastleSiege, TheRewardPageFillsOnceAndItsButtonsClaim) {
    const auto d = laidOut<sbkdialog>();
    // Drops the request sent on opening, so that the final comparison sees the three claims alone.
    testsupport::forgetScriptCalls();
    select(*d, 1);
    const Strings first = cells(*d->getPanel(24));
    // Two columns 108 apart and rows 88 apart, filled row by row: the fifth item has index 4, so
    // column 0 and row 2, which gives x 44 and y 52 + 2 * 88 = 228.
    EXPECT_EQ(first, (Strings{"10450x1@44,52", "10451x2@152,52", "10452x3@44,140", "10453x1@152,140", "10454x5@44,228"}));
    EXPECT_EQ(cells(*d->getPanel(23)).size(), 2u);
    EXPECT_EQ(cells(*d->getPanel(25)).size(), 1u);
    const auto holder = d->getPanel(24);
    for (int i = 0; i < holder->numChildren(); ++i)
        if (const auto cell = std::dynamic_pointer_cast<ui::item::itembox>(holder->getChildAt(i))) {
            EXPECT_FALSE(cell->isShowOpera);
        }
    // Page 1 is entered twice more. A fill that ran on each selection and added to the panel would
    // leave fifteen boxes instead of five.
    for (int page : {0, 1, 0, 1}) select(*d, page);
    EXPECT_EQ(cells(*d->getPanel(24)), first) << "filled once";
    // The claim numbers do not follow the button order: 20 sends 3, 21 sends 2 and 22 sends 4.
    for (int id : {20, 21, 22}) d->getButton(id)->onClick();
    EXPECT_EQ(calls(), (Strings{"chengzhu_sys(3)", "chengzhu_sys(2)", "chengzhu_sys(4)"}));
}

TEST_F(CastleSiege, TheDescriptionOpensOnPageZeroAndAnyTabSelectionHidesIt) {
    const auto d = laidOut<sbkdialog>();
    const auto opener = d->getPanel(40), panel = d->getPanel(42);
    EXPECT_TRUE(opener->visible());
    EXPECT_FALSE(panel->visible());
    // The opener is a panel, not a button, so the test sends the trigger event itself, bubbling,
    // in place of onClick().
    opener->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(d->getLabel(44)->text(), BdfManager::globalText("uidescript", 8));
    select(*d, 1);
    EXPECT_FALSE(panel->visible());
    EXPECT_FALSE(opener->visible());
    select(*d, 0);
    EXPECT_TRUE(opener->visible());
    opener->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    // The description is closed by a trigger on itself, without a change of tab.
    d->getPanel(42)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_FALSE(panel->visible());
}

TEST_F(CastleSiege, TheCastleButtonTravelsAndTheCloseButtonClosesThroughTheMainScreen) {
    const auto d = laidOut<sbkdialog>();
    testsupport::forgetScriptCalls();
    d->getButton(17)->onClick();
    const Strings sent = calls();
    ASSERT_EQ(sent.size(), 1u);
    // Only the start and the end are compared; what stands between them is left open. The end
    // holds 1002, 62 and 57 twice, once as the target and once inside the findpoint call.
    EXPECT_TRUE(sent[0].starts_with("xfxmove(")) << sent[0];
    EXPECT_TRUE(sent[0].ends_with(",1002~62~57~'findpoint`1002`62`57')")) << sent[0];
    // The background panel is raised by hand first. Otherwise the last check could pass without
    // the close button having done anything.
    hud->setBGpanelVisible(true, 1);
    d->getButton(10)->onClick();
    EXPECT_FALSE(sbkdialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

TEST_F(CastleSiege, TheLordAndWorshipWindowsCloseAndTheWorshipIsSentOnce) {
    auto lord = laidOut<sbkchengzhu>();
    lord->getButton(6)->onClick();
    EXPECT_FALSE(sbkchengzhu::instance());
    auto w = laidOut<sbkmobaiexp>();
    const auto text = w->getLabel(4);
    EXPECT_EQ(text->text(), BdfManager::globalText("mobaiexpalertstr", 1));
    EXPECT_EQ(text->width(), 488);
    EXPECT_EQ(text->height(), 120);
    // No frame is run between this click and the check of instance(), so the window has to send
    // and close within the click.
    w->getButton(5)->onClick();
    EXPECT_EQ(calls(), Strings{"chengzhu_sys(1,1)"});
    EXPECT_FALSE(sbkmobaiexp::instance()) << "closed in the same step";
    w = laidOut<sbkmobaiexp>();
    w->getButton(6)->onClick();
    // The record still holds the worship sent by the first window, so a size of one means that
    // button 6 added nothing.
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_FALSE(sbkmobaiexp::instance());
}

TEST_F(CastleSiege, TheSanctuaryShowsRowEightySevenCentredAndEntersWithoutClosing) {
    const auto d = zhuanshengsdialog::getme();
    // laidOut() does not fit here, because the row has to be set before the window is shown.
    d->setuiinfo("87");
    d->setVisible(true);
    for (int i = 0; i < 50 && !d->nComplete; ++i) stage.frame();
    const rt::Value row = mydb_gamecfg::mydb_activenpc_get("87");
    EXPECT_EQ(d->getLabel(2)->text(), row.get("des1").toString());
    EXPECT_EQ(d->getLabel(3)->text(), row.get("des2").toString());
    EXPECT_EQ(d->getLabel(6)->text(), row.get("des3").toString());
    const auto p = d->getPanel(10);
    // Height of the two lower texts with the gap of 20 between them. The panel is centred on a 400
    // high area starting at 219, so a height of 500 would give y = (400 - 500) * 0.5 + 219 = 169.
    const int l = static_cast<int>(d->getLabel(3)->gettextBounds().height + d->getLabel(6)->gettextBounds().height + 20);
    EXPECT_EQ(p->x(), 18);
    EXPECT_EQ(p->y(), static_cast<int>((400 - l) * 0.5 + 219));
    // Makes sure the case is the intended one: at 400 or less the panel would sit at 219 or lower
    // and the upward shift would go untested.
    EXPECT_GT(l, 400) << "the long text";
    EXPECT_LT(p->y(), 219);
    EXPECT_EQ(d->getLabel(6)->y(), static_cast<int>(d->getLabel(3)->gettextBounds().height + 20));
    slide();
    d->getButton(4)->onClick();
    EXPECT_EQ(calls(), Strings{"ZhuangshenShengdianjinru()"});
    EXPECT_FALSE(d->isclosing);
}

TEST_F(CastleSiege, TheSanctuaryClosesSixCellsFromItsNpcAndSlidesOutWhenClosedWhileSlidingIn) {
    auto npc = addCreature<creatures::NPC>("87", 0, 0, 100, 50);
    npc->set_m_dwCretTypeId(87);
    // Enters the NPC under 87, the number the window is given as its row. The test after this one
    // leaves the entry out and gets the player's cell as anchor.
    CreatureManager::m_NpcHashByID()->put(rt::Value(87), rt::Value(npc));
    const struct {
        int x, y;
        bool closes;
    } cases[] = {{105, 55, false}, {106, 50, true}, {100, 44, true}};
    // The distance counts for each axis alone: 5 cells off on both axes stays open, although the
    // straight line is about 7, while 6 on x or 6 on y closes.
    for (const auto& c : cases) {
        mp->set_m_nNewMapX(100);
        mp->set_m_nNewMapY(50);
        const auto d = zhuanshengsdialog::getme();
        d->setuiinfo("87");
        // The layout is completed before the show, so that no frame passes between setVisible()
        // and the reading of x. The window is then still a full width left of the screen.
        for (int i = 0; i < 50 && !d->nComplete; ++i) stage.frame();
        d->setVisible(true);
        EXPECT_EQ(d->mLastShowX, 100);
        EXPECT_EQ(d->x(), -d->width());
        slide();
        mp->set_m_nNewMapX(c.x);
        mp->set_m_nNewMapY(c.y);
        d->CheckNpcDialog();
        EXPECT_EQ(d->isclosing, c.closes) << c.x << "," << c.y;
        // isclosing is set at once, but the instance goes away only when the slide out has ended.
        slide();
        EXPECT_EQ(!zhuanshengsdialog::instance(), c.closes);
        // A window that stayed open is closed by hand, so that the next case starts with a new one
        // and its own slide.
        if (!c.closes) d->Close();
    }
    // Closed during the slide-in: it slides out; no distance check while it closes.
    mp->set_m_nNewMapX(100);
    mp->set_m_nNewMapY(50);
    const auto d = zhuanshengsdialog::getme();
    for (int i = 0; i < 50 && !d->nComplete; ++i) stage.frame();
    d->setVisible(true);
    stage.frames(5, 20);
    d->getButton(5)->onClick();
    EXPECT_TRUE(d->isclosing);
    // The player is now 100 cells away, far past the limit, yet the check must leave the running
    // close alone.
    mp->set_m_nNewMapX(200);
    d->CheckNpcDialog();
    EXPECT_TRUE(d->isclosing);
    slide();
    EXPECT_FALSE(zhuanshengsdialog::instance());
}

TEST_F(CastleSiege, WithoutItsNpcTheSanctuaryIsAnchoredAtThePlayerAndAShowAgainReadsItAnew) {
    const auto d = zhuanshengsdialog::getme();
    d->setuiinfo("87");
    for (int i = 0; i < 50 && !d->nComplete; ++i) stage.frame();
    d->setVisible(true);
    slide();
    EXPECT_EQ(d->mLastShowX, 20);
    mp->set_m_nNewMapX(24);
    // Showing a window that is already open reads the anchor again, here 24 instead of 20, but
    // must not send it back to the left edge.
    d->setVisible(true);
    EXPECT_EQ(d->mLastShowX, 24);
    EXPECT_EQ(d->x(), 0) << "no second slide";
}

TEST_F(CastleSiege, TheWindowsAsDrawn) {
    auto d = laidOut<sbkdialog>();
    // The holder is supplied before the picture is taken, so the reference shows the guild sign
    // and name.
    d->OnScriptMsg({"1+沙城帮"});
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("sbk_information"));
    select(*d, 1);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("sbk_rewards"));
    // Each window is closed before the next opens, so that no picture contains two of them.
    d->Close();
    auto lord = laidOut<sbkchengzhu>();
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("sbk_lord"));
    lord->Close();
    auto w = laidOut<sbkmobaiexp>();
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("sbk_worship"));
    w->Close();
    const auto z = zhuanshengsdialog::getme();
    z->setuiinfo("87");
    z->setVisible(true);
    for (int i = 0; i < 50 && !z->nComplete; ++i) stage.frame();
    // The picture is compared only after the slide, with the window at rest.
    slide();
    EXPECT_TRUE(stage.matchesReference("sbk_sanctuary"));
}

}  // namespace

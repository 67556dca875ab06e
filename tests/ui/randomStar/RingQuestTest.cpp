// The ring quest's windows on the shell's headless stage with the kit's layouts and texts: the
// ring window's stars, quest text, rewards, rings and purchases left, pulse, buttons, route to the
// target and distance check; the completion window's texts, finish options and the steps after a
// finished ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "creatures/NPC.h"
#include "gamemap.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "rt/Text.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/randomStarOver.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using questMsg::npcdialog;
using ui::randomStar::randomStarDialog;
using ui::randomStar::randomStarOver;
using Strings = std::vector<std::string>;

// The colour and text are what the labels must show. The font size is rescaled to the screen, so
// named() compares the parts around the size and not this string as a whole.
constexpr const char* kName = "<font size='26' color='#66cb01'>环任务使者</font>";
// Two co marks, one for each reward label: label 12 of the ring window takes the first, 100, and
// label 13 the second, 25.
constexpr const char* kReward = "<i id='30' co='100'/><i id='31' co='25'/>";

// The fixture starts the game on the headless stage with only the two ring windows' layouts added
// to the HUD. Windows are reached through their shared instances, and the NPC and the tracker's
// ring data live in shared state, so a test sets that state first, opens the window next, and then
// clears the recorded script calls before the step it checks.
class RingQuest : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_randomStar"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"randomStarTask", "randomStarOver"}) testsupport::installKitLayout(dir, layout);
        startGameWithItems("id,name,type,job,sex,icon\n3,小红药,1,0,0,1\n");
        // If the start left the server selection open it is closed here, so that it neither covers
        // the stage nor appears in the reference pictures.
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"ringquest.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        mp = Game::mainPlayer();
        mp->set_m_nNewMapX(40);
        mp->set_m_nNewMapY(40);
        hud = ui::control::getme();
        // A static pair of name and NPC id. The name becomes the prefix of the quest text, and 703
        // is the id under which the anchoring test registers its NPC.
        npcdialog::m_huanTaskNpc = {kName, 703};
        // Drops whatever the start of the game sent, so the first calls a test reads are its own.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        ui::alertdialogmanager::close();
        // Static state outlives the fixture, so it is emptied here, or the next test would inherit
        // the name prefix.
        npcdialog::m_huanTaskNpc = {};
        // Either window may never have been made or may already be closed, so each instance is
        // tested for null. Both go before the shell that draws them is torn down.
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{randomStarDialog::instance(), randomStarOver::instance()})
            if (d) d->Close();
        Shell::TearDown();
    }

    // Returns the shared window, drawing frames until its layout has loaded. Panels and labels may
    // be read only after nComplete. It does not show the window, and it also serves to pick up a
    // ring window that the code under test has opened itself.
    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        return d;
    }
    // The ring window shown, its slide over.
    std::shared_ptr<randomStarDialog> ringWindow() {
        auto d = laidOut<randomStarDialog>();
        d->setVisible(true);
        slide();
        return d;
    }
    std::shared_ptr<randomStarOver> overWindow() {
        auto d = laidOut<randomStarOver>();
        d->setVisible(true);
        // The texts and rewards come from hud->cur_HuanTaskInfo at this call, so a test fills that
        // record before calling overWindow() and calls setinfo() again after changing it.
        d->setinfo();
        slide();
        return d;
    }
    static std::shared_ptr<questMsg::StructDef::stQuestInfo> quest(int star, const std::string& dis = "清剿野猪",
                                                                  const std::string& reward = kReward) {
        // A new message each time, so a test can alter one after handing it over without touching
        // another's.
        auto q = std::make_shared<questMsg::StructDef::stQuestInfo>();
        q->id = 9001;
        q->questtype = 5;
        q->dis = dis;
        q->jiangli = reward;
        q->setStar(star);
        return q;
    }
    // The stars lit, star 1 first ("1" lit, "0" not).
    static std::string stars(const randomStarDialog& d) {
        std::string out;
        // Walks the panels in the order of kStarPanels, which is not the order of their ids. With
        // star 3 the result is "1110000000".
        for (int id : randomStarDialog::kStarPanels) out += d.getPanel(id)->getImageURL() == "char_star1" ? "1" : "0";
        return out;
    }
    static Strings calls() { return testsupport::sentScriptCalls(); }
    // The label shows the NPC's name (its font size scaled to the screen) and then the text.
    static bool named(const std::string& shown, const std::string& body) {
        // The start is matched up to the opening quote of the size and the end from the colour
        // onwards, so any size passes. An empty body would still require the name and the line
        // break.
        return shown.rfind("<font size='", 0) == 0 && shown.ends_with("color='#66cb01'>环任务使者</font><br>" + body);
    }
    void slide() { stage.frames(20, 20); }  // 400 ms: a slide is over
    static std::string text(int n) { return starling::utils::BdfManager::globalText("system", n); }

    std::shared_ptr<creatures::MainPlayer> mp;
    std::shared_ptr<ui::control> hud;
};

// ---- the ring window ----

TEST_F(RingQuest, StarsAreClampedAndLitInThePanelsOrderTenPlayTheAnimation) {
    const auto d = ringWindow();
    // Numbers outside 0 to 10 are pulled to the nearer end: -3 lights none, 15 lights ten. The
    // animation belongs to the full row only, so 9 must not start it while 10 and 15 must.
    const struct {
        int num;
        const char* lit;
        bool animation;
    } cases[] = {{-3, "0000000000", false}, {9, "1111111110", false}, {10, "1111111111", true}, {15, "1111111111", true}, {7, "1111111000", false}};
    const auto anim = d->getAnimation(37);
    EXPECT_FALSE(anim->visible()) << "hidden until it plays";
    for (const auto& c : cases) {
        // Stopped and hidden before each row. Otherwise the animation started by 10 would still be
        // running at 15 and would hide a missing start, and at 7 it would look like a wrong one.
        anim->stop();
        anim->setVisible(false);
        d->setStar(c.num);
        EXPECT_EQ(stars(*d), c.lit) << c.num;
        EXPECT_EQ(anim->running(), c.animation) << c.num;
        EXPECT_EQ(anim->visible(), c.animation) << "shown by its own start only";
    }
    // Star 5 is panel 16, the fifth of the list, not panel 19.
    d->setStar(5);
    // Five stars light panels 16 and 18 but not 19, so lighting by rising id would fail here.
    EXPECT_EQ(d->getPanel(16)->getImageURL(), "char_star1");
    EXPECT_EQ(d->getPanel(19)->getImageURL(), "char_star2");
    EXPECT_EQ(d->getPanel(18)->getImageURL(), "char_star1");
}

TEST_F(RingQuest, TheTaskInfoIsACopyWithTheNpcNameTheStarsAndTheRewards) {
    const auto d = ringWindow();
    auto q = quest(7);
    // Shown first, so that the check below proves setTaskInfo() hides it and not that it was
    // hidden from the beginning.
    d->getButton(42)->setVisible(true);
    d->setTaskInfo(q);
    // Text and star are both changed after the call. A window that kept the pointer would now hold
    // "changed" and one star in its record.
    q->dis = "changed";  // the pooled message is cleared after the handler
    q->setStar(1);
    EXPECT_TRUE(named(d->getLabel(8)->text(), "清剿野猪")) << d->getLabel(8)->text();
    EXPECT_EQ(stars(*d), "1111111000");
    EXPECT_EQ(d->getLabel(12)->text(), "100");
    EXPECT_EQ(d->getLabel(13)->text(), "25");
    EXPECT_FALSE(d->getButton(42)->visible());
    ASSERT_TRUE(d->m_taskInfo);
    EXPECT_NE(d->m_taskInfo, q);
    EXPECT_EQ(d->m_taskInfo->dis, "清剿野猪");

    // Without the NPC's name no prefix; reward texts with fewer marks leave the rest empty.
    npcdialog::m_huanTaskNpc = {};
    // Each row gives the first two co values found. A value without its closing quote still
    // counts, so "co='7" yields 7, a third mark is ignored, and a missing one empties its label
    // instead of leaving the last row's number.
    const struct {
        const char* reward;
        const char* first;
        const char* second;
    } rewards[] = {{"<i id='30' co='300'/>", "300", ""}, {"", "", ""}, {"co='7", "7", ""}, {"co='1'co='2'co='3'", "1", "2"}};
    for (const auto& r : rewards) {
        d->setTaskInfo(quest(0, "任务", r.reward));
        EXPECT_EQ(d->getLabel(8)->text(), "任务");
        EXPECT_EQ(d->getLabel(12)->text(), r.first) << r.reward;
        EXPECT_EQ(d->getLabel(13)->text(), r.second) << r.reward;
    }
    // A null quest must leave the record of the last row in place, so its text is still there to
    // read.
    d->setTaskInfo(nullptr);
    EXPECT_EQ(d->m_taskInfo->dis, "任务") << "none changes nothing";
}

TEST_F(RingQuest, TheRingsAndPurchasesLeftArrangeTheWindow) {
    struct Case {
        int rings, buys;
        bool area, notice, buy, accept, refresh, label36, pulsing, buyTouchable;
    };
    // Rings left decide between the accept area and the notice, purchases left decide whether the
    // buy button can be touched. With 0 and 0 the button is still visible but untouchable, and
    // with 3 and 0 it is hidden and untouchable as well.
    const Case cases[] = {
        // No rings, purchases left: the notice and the buy button; refresh and 36 as they were.
        {0, 2, false, true, true, false, true, true, true, true},
        // No rings, no purchases: refresh and 36 hidden, the pulse stopped, buy inert.
        {0, 0, false, true, true, false, false, false, false, false},
        // Rings, no purchases: accept, 36 and refresh shown, the pulse on.
        {3, 0, true, false, false, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rings) + "," + std::to_string(c.buys));
        // setResidue() leaves some parts as they were, so each row needs a new window; reusing one
        // would carry over what the row before had hidden or stopped.
        if (auto old = randomStarDialog::instance()) old->Close();
        const auto d = ringWindow();
        // The pulse runs from the moment the window is shown, so a stopped pulse after
        // setResidue() is the work of that call.
        ASSERT_TRUE(d->pulsing());
        d->setResidue(c.rings, c.buys);
        EXPECT_EQ(d->getPanel(26)->visible(), c.area);
        EXPECT_EQ(d->getLabel(48)->visible(), c.notice);
        EXPECT_EQ(d->getButton(42)->visible(), c.buy);
        EXPECT_EQ(d->getButton(27)->visible(), c.accept);
        EXPECT_EQ(d->getButton(29)->visible(), c.refresh);
        EXPECT_EQ(d->getLabel(36)->visible(), c.label36);
        EXPECT_EQ(d->pulsing(), c.pulsing);
        EXPECT_EQ(d->getButton(42)->touchable(), c.buyTouchable);
        // The count is written even when it is 0, in the same text as any other count.
        EXPECT_EQ(d->getLabel(30)->text(), starling::utils::sprintf(text(219), rt::Value(std::to_string(c.rings))));
        if (c.buys <= 0) {
            EXPECT_EQ(d->getLabel(48)->text(), text(176));
        }
    }
    // With the continue button shown, every count ends in the continue layout.
    for (const auto& [rings, buys] : std::vector<std::pair<int, int>>{{0, 2}, {0, 0}, {5, 1}}) {
        // The window is the one the last row above left open. showContinue() comes before the
        // count, and setResidue() must respect it even for 0 rings, where it would otherwise show
        // the notice and the buy button.
        const auto d = randomStarDialog::instance();
        d->showContinue();
        d->setResidue(rings, buys);
        EXPECT_TRUE(d->getPanel(26)->visible()) << rings << "," << buys;
        EXPECT_FALSE(d->getLabel(48)->visible());
        EXPECT_FALSE(d->getButton(42)->visible());
        EXPECT_FALSE(d->getButton(27)->visible());
        EXPECT_TRUE(d->getButton(33)->visible());
    }
}

TEST_F(RingQuest, ThePulseRisesAndFallsAndStopsOnceWithTheWindow) {
    const auto d = ringWindow();
    const auto pulse = d->getPanel(49);
    double high = 0;
    bool fell = false;
    // 200 frames have to hold a full rise and the following fall; a slower pulse would need more
    // of them.
    for (int i = 0; i < 200; ++i) {
        stage.frame();
        high = std::max(high, pulse->alpha());
        // high keeps the largest value so far, so the low value counts as a fall only after the
        // peak was reached. The dim frames at the beginning do not count.
        if (high >= 1 && pulse->alpha() < 0.5) fell = true;
    }
    EXPECT_GE(high, 1.0);
    EXPECT_TRUE(fell);
    // The counter behind the panel's alpha may run past 0 or 1 before it turns, but by no more
    // than one ALPHA_OFFSET at either end.
    EXPECT_GE(d->m_nAlpha, -randomStarDialog::ALPHA_OFFSET);
    EXPECT_LE(d->m_nAlpha, 1 + randomStarDialog::ALPHA_OFFSET);
    d->setResidue(0, 0);
    EXPECT_FALSE(d->pulsing());
    // The value is taken after the stop and compared ten frames later: a stopped pulse keeps its
    // alpha and does not jump back to a fixed one.
    const double still = pulse->alpha();
    stage.frames(10);
    EXPECT_EQ(pulse->alpha(), still);
    d->setResidue(0, 0);  // stopped already: nothing more
    d->Close();
    EXPECT_FALSE(randomStarDialog::instance());
    stage.frames(5);  // a disposed window's pulse is gone
}

TEST_F(RingQuest, TheButtonsSendTheirCalls) {
    // Buying sends three calls in a fixed order: the purchase, then the panel, then the new count,
    // so the count is asked for after the purchase. Button 43 only closes and sends nothing.
    const struct {
        int button;
        Strings calls;
        bool closes;
    } cases[] = {
        {29, {"huanrenwu_shuaxingxingji()"}, false},
        {27, {"huanrenwu_jieshourenwu()"}, false},
        {42, {"huanrenwu_goumai(randomStarDialog`3)", "huanrenwu_dakaimianban()", "huanrenwu_huoquhuanshu(control`4)"}, false},
        {43, {}, true},
    };
    for (const auto& c : cases) {
        const auto d = ringWindow();
        // Cleared after the window is up, so that only what the click sends is compared.
        testsupport::forgetScriptCalls();
        d->getButton(c.button)->onClick();
        EXPECT_EQ(calls(), c.calls) << c.button;
        // A close has two stages: isclosing is set by the click at once, and the shared instance
        // disappears only when the slide is over, which is why slide() stands between the two
        // checks.
        EXPECT_EQ(d->isclosing, c.closes) << c.button;
        slide();
        EXPECT_EQ(!randomStarDialog::instance(), c.closes) << c.button;
        if (!c.closes) d->Close();
    }
}

TEST_F(RingQuest, OnlyReplyFourPlaysTheRefreshSoundAndOnlyWithEffectSounds) {
    const auto d = ringWindow();
    const auto& settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    ASSERT_TRUE(settings);
    const auto assets = starling::utils::AssetManager::getme();
    // Only the first field of the reply counts, ended by a back-quote or a plus: "4`x`y" and "4+1"
    // play the sound, while "14" and "x4" contain a 4 but are other replies.
    const struct {
        const char* reply;
        bool sounds;
        bool played;
    } cases[] = {{"4", true, true}, {"4`x`y", true, true}, {"4+1", true, true}, {"4", false, false}, {"3", true, false},
                 {"", true, false}, {"x4", true, false}, {"14", true, false}};
    for (const auto& c : cases) {
        settings->setBoEfMusic(c.sounds);
        stage.frame(1000);  // past the gap between two effect sounds
        // With the sound removed beforehand, finding it after the reply means that this reply
        // loaded it and not an earlier row.
        assets->removeSound(randomStarDialog::kRefreshSound);
        d->OnScriptMsg({c.reply});
        EXPECT_EQ(assets->getSound(randomStarDialog::kRefreshSound) != nullptr, c.played) << c.reply;
    }
    // A reply without any part must be accepted too; the test only asks that the call returns.
    d->OnScriptMsg({});
}

TEST_F(RingQuest, ContinueTravelsOnlyToAnotherMapAndAlwaysClosesWithAReadableRoute) {
    const auto gm = gamemap::getme();
    struct Case {
        const char* route;
        int map;
        bool travels;
        bool closes;
    };
    // The three numbers are map, x and y. On map 7 the route to 12 sends the path command and
    // closes the window; on map 12 itself it only closes.
    const Case cases[] = {
        {"去<a href='event:xfxmove`12,30,41'>矿区</a>", 7, true, true},
        {"去<a href='event:xfxmove`12,30,41'>矿区</a>", 12, false, true},
        // A back-quote in the map field, or fewer than three numbers: nothing, the window stays.
        {"xfxmove`12`sendluapack`x,30,41'", 7, false, false},
        {"xfxmove`12,30'", 7, false, false},
        {"xfxmove`12,a,41'", 7, false, false},
        {"no route", 7, false, false},
        {"", 7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        hud->cur_HuanTaskInfo.goto_ = c.route;
        gm->m_nMapID = c.map;
        // 55 is a marker: it must become -1 when the player travels and stay 55 in the other rows.
        gm->m_nPathDestMap = 55;
        const auto d = ringWindow();
        testsupport::forgetScriptCalls();
        d->getButton(33)->onClick();
        const Strings sent = calls();
        const bool travelled = !sent.empty() && sent.front().find("findpoint`12`30`41") != std::string::npos;
        EXPECT_EQ(travelled, c.travels) << (sent.empty() ? "" : sent.front());
        if (!c.travels) {
            EXPECT_TRUE(sent.empty());
        }
        EXPECT_EQ(gm->m_nPathDestMap, c.travels ? -1 : 55) << "the map's route marks";
        EXPECT_EQ(!randomStarDialog::instance(), c.closes);
        if (!c.closes) d->Close();
    }
    // The command is written from the numbers read.
    const auto r = randomStarDialog::routeOf("xfxmove`102,20,15'");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->command(), "findpoint`102`20`15");
    // The third number must end at the quote. Anything appended to it refuses the whole route, so
    // no further command can ride along with the numbers.
    EXPECT_FALSE(randomStarDialog::routeOf("xfxmove`102,20,15`findnpc`1'"));
    // A map number of ten digits is refused, not cut short.
    EXPECT_FALSE(randomStarDialog::routeOf("xfxmove`1234567890,20,15'"));
}

TEST_F(RingQuest, TheWindowsAreAnchoredAtTheRingNpcAndCloseSixCellsAway) {
    auto npc = addCreature<creatures::NPC>("703", 0, 0, 40, 40);
    npc->set_m_dwCretTypeId(703);
    // The windows look the NPC up by id, so it has to be in this table before a window opens, or
    // there is no cell to anchor to.
    CreatureManager::m_NpcHashByID()->put(rt::Value(703), rt::Value(npc));
    mp->set_m_nNewMapX(43);
    mp->set_m_nNewMapY(42);
    // Each axis is measured alone from the NPC at (40, 40). (45, 45) is five away on both and
    // stays open, while (46, 40) and (40, 34) are six away on one axis and close.
    const struct {
        int x, y;
        bool closes;
    } cases[] = {{45, 45, false}, {35, 35, false}, {46, 40, true}, {40, 34, true}};
    for (bool over : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(over) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
            // Back within reach before the next window opens, since the row before may have left
            // the player six cells away.
            mp->set_m_nNewMapX(43);
            mp->set_m_nNewMapY(42);
            std::shared_ptr<component::K3Dialog> d = over ? std::shared_ptr<component::K3Dialog>(overWindow())
                                                          : std::shared_ptr<component::K3Dialog>(ringWindow());
            const auto cell = over ? randomStarOver::instance()->npcCell() : randomStarDialog::instance()->npcCell();
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->x, 40);
            EXPECT_EQ(cell->y, 40);
            EXPECT_EQ(d->x(), 0);
            mp->set_m_nNewMapX(c.x);
            mp->set_m_nNewMapY(c.y);
            const auto check = [&] {
                if (over) randomStarOver::instance()->CheckNpcDialog();
                else randomStarDialog::instance()->CheckNpcDialog();
            };
            check();
            EXPECT_EQ(d->isclosing, c.closes);
            if (c.closes) {
                // The second check runs while the window is already on its way out. An unchanged x
                // shows that it did not start the slide again.
                const double x = d->x();
                check();  // sliding out: not tested again
                EXPECT_EQ(d->x(), x);
            }
            slide();
            EXPECT_EQ(over ? !randomStarOver::instance() : !randomStarDialog::instance(), c.closes);
            if (!c.closes) d->Close();
        }
    }
}

TEST_F(RingQuest, CallsBeforeTheLayoutIsLoadedApplyOnceItIs) {
    // Taken with getme() and not laidOut(), so the three calls below reach a window that may have
    // no panels yet and has to keep them until it does.
    const auto d = randomStarDialog::getme();
    d->showContinue();
    d->setTaskInfo(quest(3));
    d->setResidue(4, 1);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
    EXPECT_EQ(stars(*d), "1110000000");
    EXPECT_EQ(d->getLabel(12)->text(), "100");
    // The continue layout was asked for first and the count of 4 rings came last; the kept calls
    // must still end with continue shown and accept hidden.
    EXPECT_TRUE(d->getButton(33)->visible());
    EXPECT_FALSE(d->getButton(27)->visible());
}

// ---- the completion window ----

TEST_F(RingQuest, TheCompletionWindowShowsTheRecordsTextAndRewards) {
    // Set before overWindow(), which reads the record while it opens the window.
    hud->cur_HuanTaskInfo.rewards = "<i id='30' co='300'/><i id='31' co='15'/>";
    hud->cur_HuanTaskInfo.rtaskinfo = quest(5, "野猪已清剿");
    auto d = overWindow();
    EXPECT_TRUE(named(d->getLabel(27)->text(), "野猪已清剿")) << d->getLabel(27)->text();
    EXPECT_EQ(d->getLabel(7)->text(), "300");
    // The text grows sideways: a long line widens the label past its layout width.
    const double laidOutWidth = d->getLabel(27)->width();
    hud->cur_HuanTaskInfo.rtaskinfo = quest(5, std::string(120, 'w'));
    d->setinfo();
    EXPECT_GT(d->getLabel(27)->gettextBounds().width, laidOutWidth);
    hud->cur_HuanTaskInfo.rtaskinfo = quest(5, "野猪已清剿");
    d->setinfo();
    EXPECT_EQ(d->getLabel(10)->text(), "15");
    // No rewards keeps the labels, no quest keeps the text, no name gives no prefix.
    hud->cur_HuanTaskInfo.rewards.clear();
    hud->cur_HuanTaskInfo.rtaskinfo = nullptr;
    d->setinfo();
    EXPECT_EQ(d->getLabel(7)->text(), "300");
    EXPECT_TRUE(named(d->getLabel(27)->text(), "野猪已清剿"));
    npcdialog::m_huanTaskNpc = {};
    hud->cur_HuanTaskInfo.rtaskinfo = quest(5, "下一环");
    // A reward text with one mark empties label 10, whereas the empty text above left both labels
    // alone.
    hud->cur_HuanTaskInfo.rewards = "<i id='30' co='9'/>";
    d->setinfo();
    EXPECT_EQ(d->getLabel(27)->text(), "下一环");
    EXPECT_EQ(d->getLabel(7)->text(), "9");
    EXPECT_EQ(d->getLabel(10)->text(), "");

    // The finish options and close.
    const struct {
        int button;
        Strings calls;
    } buttons[] = {{15, {"huanrenwu_wanchengrenwu(1,randomStarOver`1)"}},
                   {16, {"huanrenwu_wanchengrenwu(2,randomStarOver`1)"}},
                   {21, {"huanrenwu_wanchengrenwu(3,randomStarOver`1)"}}};
    // Buttons 15, 16 and 21 send options 1, 2 and 3. None of them closes the window; that waits
    // for the server's answer, which the next test feeds in.
    for (const auto& b : buttons) {
        testsupport::forgetScriptCalls();
        d->getButton(b.button)->onClick();
        EXPECT_EQ(calls(), b.calls);
        EXPECT_FALSE(d->isclosing);
    }
    d->getButton(24)->onClick();
    EXPECT_TRUE(d->isclosing);
}

TEST_F(RingQuest, OnlyAFinishedRingClosesTheCompletionWindowAndOpensTheNextRing) {
    const auto& tracker = hud->m_cQuestPanel;
    struct Case {
        const char* answer;
        int circle, total, status, mainStatus;
        bool acts;
        bool ringWindow;
    };
    // Only "1+2" has an effect. It opens the next ring's window if rings remain (4 of 10) but not
    // at 10 of 10, where the two calls are sent all the same. In the last row the completed main
    // quest suppresses both the calls and the ring window.
    const Case cases[] = {
        {"1+1", 4, 10, 0, 0, false, false},
        {"2+2", 4, 10, 0, 0, false, false},
        {"1", 4, 10, 0, 0, false, false},
        {"1+2", 4, 10, 0, 0, true, true},
        {"1+2", 10, 10, 0, 0, true, false},
        {"1+2", 4, 10, 1, 0, true, true},
        // The main quest completed: only the completion window closes.
        {"1+2", 4, 10, 0, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " " + std::to_string(c.circle) + "/" + std::to_string(c.total));
        // A row that opened the ring window leaves it behind, and it would make the check for no
        // window at 400 ms fail.
        if (auto r = randomStarDialog::instance()) r->Close();
        const auto d = overWindow();
        hud->cur_HuanTaskInfo.circle = c.circle;
        hud->cur_HuanTaskInfo.totalcircle = c.total;
        hud->cur_HuanTaskStatus = c.status;
        tracker->MainquestID = 100;
        tracker->MainquestStatus = c.mainStatus;
        testsupport::forgetScriptCalls();
        d->OnScriptMsg({c.answer});
        stage.frames(20, 20);  // 400 ms: not yet
        EXPECT_FALSE(d->isclosing);
        EXPECT_FALSE(randomStarDialog::instance());
        stage.frames(10, 20);  // past 500 ms
        // Differs from c.acts in the last row only: there the completion window closes although
        // nothing is sent.
        const bool closing = c.acts || c.mainStatus == 2;
        EXPECT_EQ(d->isclosing, closing && c.answer == std::string("1+2"));
        EXPECT_EQ(bool(randomStarDialog::instance()), c.ringWindow);
        if (c.ringWindow) {
            const auto r = laidOut<randomStarDialog>();
            EXPECT_TRUE(r->visible());
            EXPECT_EQ(r->getButton(33)->visible(), c.status == 1) << "the continue layout for a ring under way";
        }
        const Strings two{"huanrenwu_dakaimianban()", "huanrenwu_huoquhuanshu(control`4)"};
        // At 10 of 10 the calls are still expected, so they do not depend on the ring window being
        // opened.
        EXPECT_EQ(calls(), c.acts ? two : Strings{});
        slide();
        EXPECT_EQ(!randomStarOver::instance(), closing && c.answer == std::string("1+2"));
        if (auto o = randomStarOver::instance()) o->Close();
    }
}

TEST_F(RingQuest, TheMainQuest759WalksOnAtOnceAndAClosedWindowLeavesNoHiddenWindow) {
    const auto& tracker = hud->m_cQuestPanel;
    tracker->MainquestID = 759;
    tracker->MainquestStatus = 2;
    std::vector<std::string> ran;
    // The recorder is static and its lambda refers to the local list, so it is set back to null
    // before this test ends.
    questMsg::questpanel::commandRecorder = [&](const std::string& command, bool) { ran.push_back(command); };
    tracker->strGotoNext = "<a href='event:findnpc`500`33`40'>老者</a>";
    ui::control::isluaReady = true;
    const auto d = overWindow();
    d->OnScriptMsg({"1+2"});
    // The link's "event:" prefix is gone from the command. No frame has been drawn since the
    // answer, so it cannot have come from the delayed steps.
    EXPECT_EQ(ran, Strings{"findnpc`500`33`40"}) << "the tracker's go-to, before the delay";
    questMsg::questpanel::commandRecorder = nullptr;
    ui::control::isluaReady = false;
    testsupport::forgetScriptCalls();
    // 30 frames of 20 ms make 600 ms, past the 500 ms delay.
    stage.frames(30, 20);
    EXPECT_TRUE(calls().empty()) << "the main quest completed: only the window closes";
    slide();
    EXPECT_FALSE(randomStarOver::instance());

    // Closed before the delay, a ring under way: the steps make no ring window.
    tracker->MainquestID = 100;
    tracker->MainquestStatus = 0;
    hud->cur_HuanTaskInfo.circle = 10;
    hud->cur_HuanTaskInfo.totalcircle = 10;
    hud->cur_HuanTaskStatus = 1;
    const auto again = overWindow();
    again->OnScriptMsg({"1+2"});
    // Closing does not cancel the delayed steps. They still send their two calls, but must not
    // call up either window, which would create it anew without showing it.
    again->Close();
    testsupport::forgetScriptCalls();
    stage.frames(30, 20);
    EXPECT_FALSE(randomStarOver::instance()) << "not built again";
    EXPECT_FALSE(randomStarDialog::instance()) << "no hidden ring window";
    EXPECT_EQ(calls(), (Strings{"huanrenwu_dakaimianban()", "huanrenwu_huoquhuanshu(control`4)"}));
}

TEST_F(RingQuest, TheWindowsAsDrawn) {
    hud->randomcount_store = 7;
    const auto d = ringWindow();
    d->setTaskInfo(quest(7, "矿区的野猪越来越多了，去<font color='#ffcc00'>矿区</font>清剿一番，再回来找我。"));
    d->setResidue(7, 2);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("ringquest_window"));
    // Closed so that the second picture holds the completion window alone.
    d->Close();
    hud->cur_HuanTaskInfo.rewards = "<i id='30' co='300'/><i id='31' co='15'/>";
    hud->cur_HuanTaskInfo.rtaskinfo = quest(7, "野猪已清剿，回来领赏吧。");
    overWindow();
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("ringquest_completion"));
}

}  // namespace

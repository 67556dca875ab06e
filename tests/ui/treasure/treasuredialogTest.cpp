// The treasure lottery on the headless stage: the opening check and what the window asks for
// when it is built, the showcase, draws with their throttle and question, the server's
// commands, the two record lists, the storage grid with its pools and selection, and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "rt/ByteArray.h"
#include "rt/Text.h"
#include "starling/media/AudioEngine.h"
#include "starling/media/RecordingAudioDevice.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/K3Sound.h"
#include "support/ShortTone.h"
#include "support/game/ShownNotices.h"
#include "ui/item/itemshowpanel.h"
#include "ui/alertdialogmanager.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/treasure/TreasureFixture.h"
#include "ui/treasure/getiteminfocell.h"

namespace {

using namespace treasuretest;
using testsupport::forgetScriptCalls;
using testsupport::sentScriptCalls;
using ui::treasure::getiteminfocell;
using ui::treasure::mygetiteminfocell;

// The script calls recorded since the last forgetScriptCalls(), in the order sent, kept if they
// start with "cangbaoge_". The exchange's cbg_jifen calls drop out, but its
// cangbaoge_getjifenrecord would pass the filter.
std::vector<std::string> lotteryCalls() {
    std::vector<std::string> out;
    for (const auto& c : sentScriptCalls())
        if (c.rfind("cangbaoge_", 0) == 0) out.push_back(c);
    return out;
}

// The list's children that are of type Row, in display order; others are skipped by the cast. The
// server list holds getiteminfocell rows and the own list mygetiteminfocell rows, so the caller
// has to name the type that fits the list.
template <class Row>
std::vector<std::shared_ptr<Row>> rows(const treasuredialog& d, int list) {
    std::vector<std::shared_ptr<Row>> out;
    for (const auto& r : d.getListBox(list)->getAllChild())
        if (auto row = std::dynamic_pointer_cast<Row>(r)) out.push_back(row);
    return out;
}

// Feeds the window one server message with its fields joined by "+": "4" with {"520", "7409=3"}
// arrives as "4+520+7409=3". Without further fields the command number stands alone, which is how
// the tests send a message that lacks its points.
void command(treasuredialog& d, const std::string& first, const std::vector<std::string>& more = {}) {
    std::string text = first;
    for (const auto& f : more) text += "+" + f;
    d.OnScriptMsg({text});
}

using Lottery = TreasureWindow;

// The records are requested because infolst is empty here; the 7 in that call is the command
// number under which the answer comes back to OnScriptMsg.
TEST_F(Lottery, TheOpeningCheckAndWhatABuiltWindowAsksFor) {
    // Closed: the main screen's refusal, no window, no call.
    ui::control::getme()->openBtnindexLst = {};
    testsupport::clearShownNotices();
    EXPECT_FALSE(treasuredialog::checkOpen());
    EXPECT_FALSE(treasuredialog::instance());
    EXPECT_EQ(testsupport::shownNotices(), std::vector<std::string>{"等级不足，功能尚未开启"});
    EXPECT_TRUE(lotteryCalls().empty());

    // Open, with nothing cached: the records and the points are asked for.
    ui::control::getme()->openBtnindexLst = {"4"};
    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(lotteryCalls(), (std::vector<std::string>{"cangbaoge_getrecord(treasuredialog`7)",
                                                        "cangbaoge_shangxianfasong()"}));
    // Opened again while shown: nothing more.
    EXPECT_TRUE(treasuredialog::checkOpen());
    EXPECT_EQ(treasuredialog::instance(), d);
    EXPECT_EQ(lotteryCalls().size(), 2u);

    // The showcase: two to a row in each group; the draw options' two texts each.
    for (int panel : {treasuredialog::kShowcase1, treasuredialog::kShowcase2}) {
        SCOPED_TRACE(panel);
        // Item i stands at x = (i % 2) * 100 and y = (i / 2) * 96, so the fourth is at 100, 96.
        // Children that are not item boxes are left out of the comparison.
        std::vector<std::pair<double, double>> places;
        for (int i = 0; i < d->getPanel(panel)->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(d->getPanel(panel)->getChildAt(i)))
                places.emplace_back(c->x(), c->y());
        EXPECT_EQ(places, (std::vector<std::pair<double, double>>{{0, 0}, {100, 0}, {0, 96}, {100, 96}}));
    }
    std::vector<std::string> options;
    for (const auto& l : d->txtlst) options.push_back(l->text());
    EXPECT_EQ(options, (std::vector<std::string>{"消耗", "100元宝", "消耗", "450元宝", "消耗", "880元宝"}));
    // This 880 is the player's money and not the price of the ten draws above it; the label
    // follows the wallet, as the last test shows.
    EXPECT_EQ(d->getLabel(treasuredialog::kMoneyLabel)->text(), "880");
    EXPECT_EQ(d->getLabel(treasuredialog::kPointsLabel)->text(), "0");
}

// A filled infolst is what saves the record request. The points are requested even though 360 is
// cached, and the cached value shows until the answer comes.
TEST_F(Lottery, AReopenedWindowShowsTheCacheAtOnceAndAsksOnlyForThePoints) {
    auto& cache = *treasureData::getme();
    cache.infolst = {"[12区]张三+7401+1", "李四+7402+1"};
    cache.mytreasure = wins(3);
    treasureData::myjf = 360;
    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(lotteryCalls(), std::vector<std::string>{"cangbaoge_shangxianfasong()"});
    EXPECT_EQ(d->getLabel(treasuredialog::kPointsLabel)->text(), "360");
    const auto server = rows<getiteminfocell>(*d, treasuredialog::kServerList);
    ASSERT_EQ(server.size(), 2u);
    EXPECT_EQ(server[0]->lmy->text(), "张三");  // the server tag taken off
    EXPECT_EQ(server[0]->lmyl->text(), "寻宝获得：");
    EXPECT_EQ(server[0]->_id, 7401);
    EXPECT_EQ(server[1]->lmy->text(), "李四");
    // The row is laid out from measured text: the phrase starts 4 after the name, and the item's
    // name starts 8 before the phrase's measured end. With a name 40 wide and a phrase 60 wide
    // they start at 44 and 96.
    EXPECT_EQ(server[0]->lmyl->x(), server[0]->lmy->gettextBounds().width + 4);
    EXPECT_EQ(server[0]->llmy->x(), server[0]->lmyl->x() + server[0]->lmyl->gettextBounds().width - 8);

    // A tap on the item's name shows its detail panel (the list lays its rows out 100 ms after
    // its last change).
    stage.frames(10);
    auto& name = *server[1]->llmy;
    // The tap aims at the middle of the measured text, not of the label, and is converted to stage
    // coordinates because the row sits inside a list.
    tapAt(name.localToGlobal({name.gettextBounds().width / 2, name.height() / 2}));
    const auto panel = ui::item::itemshowpanel::instance();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->visible());
    ASSERT_TRUE(panel->getItem());
    EXPECT_EQ(panel->getItem()->dwBaseID, 7402);
}

// An accepted draw blocks further draws for 2200 ms, whichever of the draw buttons is used, so the
// ten-draw tap also holds back the single draw.
TEST_F(Lottery, DrawsAreThrottledAndAskFirstWhileTheBoxIsCleared) {
    auto d = open();
    ASSERT_TRUE(d);
    forgetScriptCalls();
    const auto draw10 = d->getButton(treasuredialog::kDraw10Btn);
    draw10->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(lotteryCalls(), std::vector<std::string>{"cangbaoge_choujiang(10,treasuredialog`4)"});
    stage.frame(2199);
    d->getButton(treasuredialog::kDraw1Btn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(lotteryCalls().size(), 1u) << "2199 ms after an accepted tap";
    // This brings the time to exactly 2200 ms after the first draw. The tap refused 1 ms earlier
    // did not restart the wait, or this one would be refused too.
    stage.frame(1);
    d->getButton(treasuredialog::kDraw5Btn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(lotteryCalls().back(), "cangbaoge_choujiang(5,treasuredialog`4)");

    // The box cleared: a tap asks; OK ticks the box and draws nothing.
    const auto box = d->getCheckbox(treasuredialog::kNoConfirmBox);
    box->setSelected(false);
    // The window keeps its own copy of the box's state in m_check, so the event is sent by hand
    // after the change to let its handler run.
    box->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_FALSE(d->m_check);
    // Longer than the 2200 ms throttle, so the next tap is certain to reach the question.
    stage.frame(3000);
    forgetScriptCalls();
    draw10->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "确定要寻宝吗？");
    ui::alertdialogmanager::pressButton(1);
    EXPECT_TRUE(d->m_check);
    EXPECT_TRUE(box->selected());
    EXPECT_TRUE(lotteryCalls().empty());
    // No time has passed since the tap that raised the question, yet this one draws: asking does
    // not start the throttle.
    draw10->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(lotteryCalls(), std::vector<std::string>{"cangbaoge_choujiang(10,treasuredialog`4)"});
}

TEST_F(Lottery, ADrawsResultShowsThePointsTheNewestOwnWinsAndTheEffect) {
    using ui::setting::MsgDef::stUserSettingsEndecoder;
    // Effect sounds are switched off so that the draw result below shows its effect without
    // playing anything.
    stUserSettingsEndecoder::settinginfo()->setBoEfMusic(false);
    auto d = open();
    ASSERT_TRUE(d);
    // Filling the cache directly redraws nothing. The command below appends one valid win to these
    // 24, which makes 25.
    treasureData::getme()->mytreasure = wins(24);
    stage.frame();
    // A field without "=" is not a win; the points come first.
    command(*d, "4", {"520", "7409=3", "broken"});
    EXPECT_EQ(treasureData::myjf, 520);
    EXPECT_EQ(d->getLabel(treasuredialog::kPointsLabel)->text(), "520");
    ASSERT_EQ(treasureData::getme()->getLst().size(), 25u);
    const auto own = rows<mygetiteminfocell>(*d, treasuredialog::kOwnList);
    ASSERT_EQ(own.size(), 19u) << "the 19 newest of 25";
    EXPECT_EQ(own[0]->_id, 7409);
    EXPECT_EQ(own[0]->lmy->text(), "获得");
    // The rows run from the newest back, so row 18 is entry 25 - 18 = 7. The sample wins repeat
    // their item numbers every ten entries, which gives 7401 + 6 = 7407.
    EXPECT_EQ(own[18]->_id, 7401 + 6 % 10);  // entry 7 of 25
    const auto effect = d->getAnimation(treasuredialog::kDrawAnimation);
    EXPECT_TRUE(effect->visible());
    EXPECT_TRUE(effect->running());

    // Without the points field nothing changes.
    command(*d, "4");
    command(*d, "3");
    EXPECT_EQ(treasureData::myjf, 520);
    // Here command 3 brings the points alone, and the 25 stored wins stay, as the last check
    // confirms. treasureData::setLst with the same two fields would empty the storage.
    command(*d, "3", {"610"});
    EXPECT_EQ(d->getLabel(treasuredialog::kPointsLabel)->text(), "610");
    // These commands carry well-formed points and a win, so a handler that overlooked the command
    // number would change the points to 700 or add an entry.
    for (const char* n : {"1", "2", "6", "9", "x"}) command(*d, n, {"700", "7401=1"});
    EXPECT_EQ(treasureData::myjf, 610);
    EXPECT_EQ(treasureData::getme()->getLst().size(), 25u);
}

// The draw's sound: only with effect sounds on, and neither effect nor sound again while the
// effect still runs.
TEST_F(Lottery, TheDrawSoundFollowsTheEffectSoundSetting) {
    using ui::setting::MsgDef::stUserSettingsEndecoder;
    auto d = open();
    ASSERT_TRUE(d);
    // The headless run needs an output device before a sound can be played.
    starling::media::AudioEngine::instance().installDevice(std::make_shared<starling::media::RecordingAudioDevice>());
    const auto effect = d->getAnimation(treasuredialog::kDrawAnimation);
    const struct {
        bool sounds, running, played;
    } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sounds) + "/" + std::to_string(c.running));
        // A fresh tone under the same name for each case, because sampledata serves as the sign of
        // playing: it is null until the sound is played, and a reused tone would carry the mark
        // over.
        auto sound = testsupport::shortTone();
        starling::utils::AssetManager::getme()->addSound("sound_sys_treasure", sound);
        stUserSettingsEndecoder::settinginfo()->setBoEfMusic(c.sounds);
        effect->stop();
        // Visibility is what counts as still running. In the second case the effect is stopped but
        // visible, and the sound is held back all the same.
        effect->setVisible(c.running);
        command(*d, "4", {"10", "7401=1"});
        EXPECT_EQ(sound->sampledata != nullptr, c.played);
        EXPECT_TRUE(effect->visible());
        stage.frame(600);  // past the effect sounds' rate limit
    }
    // The engine is shared by the whole process, so the recording device is taken out again for
    // the tests that follow.
    starling::media::AudioEngine::instance().installDevice(nullptr);
}

// The limit holds back the drawing and not the data: an answer inside the 5000 ms still goes into
// infolst at once and appears with the next redraw.
TEST_F(Lottery, TheWholeServerListIsDrawnAtMostOncePer5000Ms) {
    auto d = open();
    ASSERT_TRUE(d);
    // The server lists oldest first; the list keeps the newest first.
    command(*d, "7", {"张三=7401", "没有物品", "李四=7402"});
    EXPECT_EQ(treasureData::getme()->infolst, (std::vector<std::string>{"李四+7402+1", "张三+7401+1"}));
    EXPECT_EQ(rows<getiteminfocell>(*d, treasuredialog::kServerList).size(), 2u);
    stage.frame(3000);
    command(*d, "7", {"王五=7403"});
    EXPECT_EQ(treasureData::getme()->infolst.size(), 3u);
    EXPECT_EQ(rows<getiteminfocell>(*d, treasuredialog::kServerList).size(), 2u) << "3 s after the last redraw";
    stage.frame(2000);
    // Now 5000 ms after the last redraw. The answer at 3000 ms did not restart the wait, and a
    // command 7 without entries is enough to draw what is cached.
    command(*d, "7");
    const auto shown = rows<getiteminfocell>(*d, treasuredialog::kServerList);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->lmy->text(), "王五");
}

// However many answers come, the list keeps the newest 11 first, as the main screen's news of a
// draw keeps it.
TEST_F(Lottery, TheWholeServerListKeepsTheNewestEleven) {
    auto d = open();
    ASSERT_TRUE(d);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> wins;
        // The names count up through all rounds, from p0 to p1999, so the eleven newest are p1999
        // down to p1989.
        for (int i = 0; i < 100; ++i) wins.push_back("p" + std::to_string(round * 100 + i) + "=7401");
        command(*d, "7", wins);
    }
    auto& list = treasureData::getme()->infolst;
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list.front(), "p1999+7401+1");
    EXPECT_EQ(list.back(), "p1989+7401+1");
    // Lets the redraw limit run out; otherwise the next answer would reach the cache but not the
    // rows.
    stage.frame(5000);
    command(*d, "7", {"last=7403"});
    const auto shown = rows<getiteminfocell>(*d, treasuredialog::kServerList);
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[0]->lmy->text(), "last");
    EXPECT_EQ(shown[1]->lmy->text(), "p1999");
}

// The grid is filled up to a multiple of 11 with at least 66 places, and a full last row gets an
// empty one after it: 65 gives 66, but 66 gives 77. The filling stops at 280, so 279 gets one
// empty cell, not seven, and 300 stored items get none while still all being shown.
TEST_F(Lottery, TheStorageGridsCellsAndEmptyCells) {
    auto d = open();
    ASSERT_TRUE(d);
    selectPage(*d, 1);
    const struct {
        int stored, empty;
    } cases[] = {{0, 66}, {65, 1}, {66, 11}, {77, 11}, {279, 1}, {300, 0}, {3, 63}};
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        treasureData::getme()->mytreasure = wins(c.stored);
        // Assigning the cache does not touch the grid, so it is redrawn by hand.
        d->showmytreasure();
        const Grid g = grid(*d);
        ASSERT_EQ(static_cast<int>(g.cells.size()), c.stored);
        EXPECT_EQ(g.empty, c.empty);
        EXPECT_EQ(std::max(c.stored, treasuredialog::gridCells(c.stored)), c.stored + c.empty);
        if (c.stored > 12) {
            // Index 12 is the thirteenth cell; with 11 to a row it is the second in the second
            // row.
            EXPECT_EQ(g.cells[12]->x(), 93);  // row 2, column 2
            EXPECT_EQ(g.cells[12]->y(), 93);
            // A cell's data is its position in the storage counted from 1, the number sent to the
            // server when it is taken out.
            EXPECT_EQ(g.cells.back()->data.toInt(), c.stored);
        }
        made = std::max(made, c.stored);
    }
    // The pools: never more cells than the largest storage shown.
    EXPECT_EQ(gridMade.count(treasuredialog::kCellMade), 300u);
    EXPECT_LE(gridMade.count(treasuredialog::kPanelMade), 66u);
}

TEST_F(Lottery, TakingOutTheSelectedOrEverything) {
    auto d = open();
    ASSERT_TRUE(d);
    treasureData::getme()->mytreasure = wins(8);
    selectPage(*d, 1);
    forgetScriptCalls();
    d->getButton(treasuredialog::kTakeSelectedBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    // With nothing selected the call still goes out, with an empty position field. The leading 1
    // stands for the selected items and 0, further down, for everything.
    EXPECT_EQ(lotteryCalls(), std::vector<std::string>{"cangbaoge_lingqu(1,,treasuredialog`5)"});

    auto g = grid(*d);
    ASSERT_EQ(g.cells.size(), 8u);
    // A second tap takes a cell out of the selection again, so 3 drops out and 2 and 7 remain.
    for (int pos : {2, 7, 3, 3}) g.cells[static_cast<size_t>(pos - 1)]->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(d->cur_selectlst, (std::vector<int>{2, 7}));
    EXPECT_TRUE(g.cells[1]->isSelected);
    EXPECT_FALSE(g.cells[2]->isSelected);
    forgetScriptCalls();
    d->getButton(treasuredialog::kTakeSelectedBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    d->getButton(treasuredialog::kTakeAllBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(lotteryCalls(), (std::vector<std::string>{"cangbaoge_lingqu(1,2+7,treasuredialog`5)",
                                                        "cangbaoge_lingqu(0,0,treasuredialog`5)"}));

    testsupport::clearShownNotices();
    // The answer names the positions removed. Eight entries become six, and 7403 moves up into the
    // second cell.
    command(*d, "5", {"2", "7"});
    EXPECT_EQ(testsupport::shownNotices(), std::vector<std::string>{"物品已放入背包"});
    EXPECT_TRUE(d->cur_selectlst.empty());
    // The grid is read again because the answer rebuilt it. Cells come from a pool, so a selection
    // mark left on a reused one would show on an item nobody chose.
    g = grid(*d);
    ASSERT_EQ(g.cells.size(), 6u);
    EXPECT_EQ(g.cells[1]->m_nItemId, 7403);
    for (const auto& c : g.cells) EXPECT_FALSE(c->isSelected);
}

TEST_F(Lottery, ADrawWhileTheStorageShowsReachesTheGridWhenThePageIsSelectedAgain) {
    auto d = open();
    ASSERT_TRUE(d);
    treasureData::getme()->mytreasure = wins(2);
    selectPage(*d, 1);
    ASSERT_EQ(grid(*d).cells.size(), 2u);
    command(*d, "4", {"90", "7405=1"});
    EXPECT_EQ(d->getLabel(treasuredialog::kPointsLabel)->text(), "90");
    EXPECT_EQ(treasureData::getme()->getLst().size(), 3u);
    // The draw has changed the points and the cache, but the grid keeps its two cells until its
    // page is selected again. Leaving for page 0 rebuilds the own list in the same way.
    EXPECT_EQ(grid(*d).cells.size(), 2u);
    selectPage(*d, 0);
    EXPECT_EQ(rows<mygetiteminfocell>(*d, treasuredialog::kOwnList).size(), 3u);
    selectPage(*d, 1);
    EXPECT_EQ(grid(*d).cells.size(), 3u);
}

TEST_F(Lottery, TheRechargeAndExchangeButtonsLeaveForTheirWindows) {
    // The recharge window is built from this layout, so it must be in place before the button is
    // pressed.
    testsupport::installKitLayout(dir, "ui_chong");
    auto d = open();
    ASSERT_TRUE(d);
    d->getButton(treasuredialog::kRechargeBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_FALSE(treasuredialog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    if (auto r = ui::mall::ChongZhiDialog::instance()) r->Close();

    // The exchange: refused, the lottery stays; allowed, it gives way under the cover.
    d = open();
    ASSERT_TRUE(d);
    ui::control::getme()->openBtnindexLst = {};
    d->getButton(treasuredialog::kExchangeBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_EQ(treasuredialog::instance(), d);
    EXPECT_FALSE(ui::treasure::treasure2dialog::instance());
    ui::control::getme()->openBtnindexLst = {"4"};
    d->getButton(treasuredialog::kExchangeBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_FALSE(treasuredialog::instance());
    EXPECT_TRUE(ui::treasure::treasure2dialog::instance());
    // The background cover has to be up after the change of windows, although the lottery under it
    // has closed.
    EXPECT_TRUE(ui::control::showBGPanel);
    if (auto x = ui::treasure::treasure2dialog::instance()) x->Close();
}

TEST_F(Lottery, TheWalletAndLeaving) {
    using ui::setting::MsgDef::stUserSettingsEndecoder;
    auto d = open();
    ASSERT_TRUE(d);
    // Changing the money does not by itself refresh the label; the window redraws it on the
    // REF_GOLDEVENT sent through control.
    Game::mainPlayer()->set_m_dwMoney(50);
    ui::control::getme()->dispatchEventWith(ui::mall::GoldRefEvent::REF_GOLDEVENT);
    EXPECT_EQ(d->getLabel(treasuredialog::kMoneyLabel)->text(), "50");

    // The rate is lowered to 30 first so that the return to FRAMERATEMAX on closing can be seen.
    stUserSettingsEndecoder::settinginfo()->setBoFps(false);
    Kelb_Main::getme()->setFps(30);
    d->getButton(treasuredialog::kCloseBtn)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_FALSE(treasuredialog::instance());
    EXPECT_EQ(static_cast<int>(stage.nativeStage().frameRate()), Kelb_Main::FRAMERATEMAX);
    // The closed window no longer hears the wallet.
    ui::control::getme()->dispatchEventWith(ui::mall::GoldRefEvent::REF_GOLDEVENT);
}

}  // namespace

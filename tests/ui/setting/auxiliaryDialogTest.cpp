// The assist-settings dialog on the shell's stage: the slider geometry for taps and drags, the
// potion list, what saving writes and sends (read by offset), what it applies, the quality
// fallback, the pages built with the window, saving on close and the way back to the server list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Tab.h"
#include "creatures/BaseCreature.h"
#include "gamemap.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/item/itembox.h"
#include "ui/login/RoleScreenFixture.h"
#include "ui/setting/auxiliaryDialog.h"
#include "support/Wait.h"
#include "support/starling/Tap.h"

namespace {

using ui::setting::auxiliaryDialog;
using ui::setting::Drugspanel;
using ui::setting::MsgDef::stUserSettingsEndecoder;

// A creature that counts its image-layer rebuilds.
class LayerCounter : public creatures::BaseCreature {
public:
    int layers = 0;
    // The base method is not called, so a test can put the creature into the shared creature maps
    // and count rebuilds without building an image layer.
    void setImageLayer() override { ++layers; }
};

// Each test starts from the role-screen fixture plus what this window needs: its kit, its texts,
// an item table and the item configuration. The helpers drive the window through real stage
// touches and read its result either from a label or from the bytes sent.
class AssistSettings : public roletest::RoleScreens {
protected:
    void SetUp() override {
        RoleScreens::SetUp();
        loadKit({"ui_setting"});
        const std::string src = std::getenv("VOMIRA_SOURCE_DIR");
        // The text table is built into the test's own directory first, then registered under the
        // name "string", the same name that setGlobalString selects. The source path comes from
        // VOMIRA_SOURCE_DIR, which has to be set for the run.
        kit({"strings", src + "/assets/texts/setting.json", dir.file("kit/setting")});
        addData("string", dir.file("kit/setting"));
        starling::utils::BdfManager::setGlobalString("string");
        // The rows are chosen for the tests below: 3, 11 and 16 fill the HP list, 1, 5 and 41 are
        // the fallbacks for empty slots, and 16 alone has a level requirement (30), so it is the
        // one a low player is refused. Changing an id or a level here changes those expectations.
        shelltest::loadItemTable(dir,
                                 "id,name,wearlvl,dis,namecolor\n1,小药,0,a,1\n3,金创药,0,b,1\n5,魔法药,0,c,1\n"
                                 "11,强效药,0,d,1\n16,万年药,30,e,1\n41,回城卷,0,f,1\n42,随机卷,0,g,1\n");
        mydb_gamecfg::Init_mydb_cfg();
        stUserSettingsEndecoder::boReceived = true;
    }
    std::shared_ptr<auxiliaryDialog> dialog() {
        auto d = auxiliaryDialog::getme();
        d->setVisible(true);
        return d;
    }
    // A touch that begins on the HP bar and ends at a point of the dialog's content space.
    void tapAt(const std::shared_ptr<auxiliaryDialog>& d, double x, double y) {
        // The bar's x and y are in its parent's space, so both points go through the parent.
        // Beginning at the bar's middle lets the end point lie outside the bar, as with x = 80 or
        // 320 against a bar from 100 to 308.
        auto bar = d->getPanel(13);
        const auto from = bar->parent()->localToGlobal({bar->x() + bar->width() / 2, y});
        const auto p = bar->parent()->localToGlobal({x, y});
        stage.touch(1, "began", from.x, from.y);
        stage.frame();
        stage.touch(1, "ended", p.x, p.y);
        stage.frame();
    }
    static std::string valueText(const std::shared_ptr<auxiliaryDialog>& d) { return d->getLabel(12)->text(); }
    // The settings sent last, as its bytes.
    devserver::Bytes lastSettings() const {
        // With nothing sent the result is empty, so a size check fails cleanly instead of back()
        // being called on an empty list.
        const auto all = sentWith(0x02AA);
        return all.empty() ? devserver::Bytes{} : all.back();
    }
};

// The expected positions follow knob x = 84 + 2 * percent: the 208 wide bar has 200 units of
// travel, 4 in from either end, and the 40 wide knob is centred on the value. So 50 gives 184, 1
// gives 86 and 100 gives 284.
TEST_F(AssistSettings, TheKnobFollowsValuesAndTapsWithinTheBarsInnerLength) {
    auto d = dialog();
    auto bar = d->getPanel(13);
    auto knob = d->m_cHpBtn;
    ASSERT_EQ(bar->x(), 100);
    ASSERT_EQ(bar->width(), 208);
    ASSERT_EQ(knob->width(), 40);
    d->changeBloodBtn(knob, 50);
    EXPECT_EQ(knob->x(), 184);
    const double y = bar->y() + 10;
    struct Case {
        double tapX;
        double knobX;
        std::string shown;
    };
    // The tap point becomes the knob's centre: 204 - 20 = 184, which is 50 %. The taps at 80 and
    // 320 lie beyond the ends and are clamped to 1 % and 100 %, never to 0.
    for (const Case& c : {Case{204, 184, "50%"}, Case{80, 86, "1%"}, Case{320, 284, "100%"}}) {
        SCOPED_TRACE(c.tapX);
        // Starting each case from 30 % (knob at 144) makes sure the tap itself has to move the
        // knob, since no case ends there.
        d->changeBloodBtn(knob, 30);
        tapAt(d, c.tapX, y);
        EXPECT_EQ(knob->x(), c.knobX);
        EXPECT_EQ(valueText(d), c.shown);
    }
    // Setting a value directly is clamped like a tap: 0 shows as 1 % and 150 as 100 %, and the
    // sentence in label 151 carries the clamped number too.
    d->changeBlood(15, 0);
    EXPECT_EQ(valueText(d), "1%");
    d->changeBlood(15, 150);
    EXPECT_EQ(valueText(d), "100%");
    EXPECT_EQ(d->getLabel(151)->text(), "生命低于100%时自动喝药");
    d->changeBloodBtn(knob, 0);
    EXPECT_EQ(knob->x(), 86);
    // Text that holds no percentage reads as the lowest value, 1.
    EXPECT_EQ(auxiliaryDialog::getBtnBlood("no percent"), 1);
}

TEST_F(AssistSettings, ADragPastTheLowestStopsAtOneAndIgnoresMovesUntilANewTouch) {
    auto d = dialog();
    auto knob = d->m_cHpBtn;
    d->changeBloodBtn(knob, 5);
    // The touch takes hold of the knob's centre, 20 in from either edge of its 40 width.
    const auto start = knob->parent()->localToGlobal({knob->x() + 20, knob->y() + 20});
    stage.touch(1, "began", start.x, start.y);
    stage.frame();
    // From 94 (5 %): a step left moves the knob, the next passes the lowest position (86), the
    // one after puts it there and ends the drag.
    double at = start.x;
    // The limit is checked on the move after the overshoot, which is why 84 is seen for one step
    // before 86.
    for (double knobX : {89.0, 84.0, 86.0}) {
        at -= 5;
        stage.touch(1, "moved", at, start.y);
        stage.frame();
        EXPECT_EQ(knob->x(), knobX);
    }
    EXPECT_EQ(valueText(d), "1%");
    // State 0 means that no drag is running, although the finger is still down. The next move of
    // 40 would otherwise carry the knob away from 86.
    EXPECT_EQ(d->state, 0);
    stage.touch(1, "moved", at + 40, start.y);  // the same touch: ignored
    stage.frame();
    EXPECT_EQ(knob->x(), 86);
    stage.touch(1, "ended", at + 40, start.y);
    stage.frame();
    const auto again = knob->parent()->localToGlobal({knob->x() + 20, knob->y() + 20});
    stage.touch(2, "began", again.x, again.y);
    stage.frame();
    stage.touch(2, "moved", again.x + 20, again.y);
    stage.frame();
    // 86 + 20 = 106, and (106 - 84) / 2 gives the 11 % checked next.
    EXPECT_EQ(knob->x(), 106) << "a new touch drags again";
    EXPECT_EQ(valueText(d), "11%");
}

TEST_F(AssistSettings, SavingWritesTheControlsAppliesThemAndSendsTheStore) {
    auto player = std::make_shared<LayerCounter>();
    auto monster = std::make_shared<LayerCounter>();
    // Saving walks both creature maps, so one counter goes into each; a count of exactly 1 also
    // shows that one save rebuilds a creature's layer once.
    CreatureManager::NowProcessPlayer()->put(rt::Value("p1"), rt::Value(player));
    CreatureManager::NowProcessCreature()->put(rt::Value("m1"), rt::Value(monster));
    auto d = dialog();
    // The defaults give every control a known value before the changes below, and clearing the
    // record afterwards leaves only what the save sends.
    d->DefaultSettings();
    sent.clear();
    d->changeBloodBtn(d->m_cHpBtn, 70);
    d->getCheckbox(70)->setSelected(false);  // music off
    d->getCheckbox(171)->setSelected(true);  // reduced frame rate
    d->getCheckbox(64)->setSelected(true);   // hide other players
    d->getCheckbox(72)->setSelected(true);   // refuse team invitations
    auto assets = starling::utils::AssetManager::getme();
    d->SaveSettings();
    const auto& s = stUserSettingsEndecoder::settinginfo();
    EXPECT_EQ(s->nHpValue(), 70);
    EXPECT_FALSE(s->boBGMusic());
    EXPECT_TRUE(s->boFps());
    EXPECT_EQ(player->layers, 1);
    EXPECT_EQ(monster->layers, 1);
    EXPECT_FALSE(assets->soundOpen()) << "the music is switched off";
    EXPECT_EQ(Game::mainPlayer()->m_nGroupType, 1);
    auto bytes = lastSettings();
    // 66 bytes are 8 of head, boNewHuman at 8, the four-byte count at 9 to 12 and 53 options from
    // 13 on. An option's offset is therefore 13 plus its index: the HP threshold at 22 is option
    // 9.
    ASSERT_EQ(bytes.size(), 66u);
    EXPECT_EQ(bytes[8], 0) << "boNewHuman";
    EXPECT_EQ(bytes[13], 0) << "music";
    EXPECT_EQ(bytes[22], 70) << "HP threshold";
    EXPECT_EQ(bytes[51], 1) << "hide other players";
    EXPECT_EQ(bytes[56], 1) << "refuse team invitations";
    EXPECT_EQ(bytes[58], 1) << "frame rate";

    // The counter keeps running across saves, so the check compares with the value taken just
    // before the music is switched on.
    const int starts = gamemap::getme()->bgSoundStarts();
    d->getCheckbox(70)->setSelected(true);  // music on again
    d->SaveSettings();
    EXPECT_TRUE(assets->soundOpen());
    EXPECT_EQ(gamemap::getme()->bgSoundStarts(), starts + 1) << "the map's track starts again";
}

TEST_F(AssistSettings, EmptySlotsSaveTheirFallbacksAndAQualityAboveTheTableFallsBackToOne) {
    auto d = dialog();
    auto store = std::make_shared<stUserSettingsEndecoder>();
    // Only the quality is set; the item ids of a new store stay 0, which is what sends the slots
    // to their fallbacks.
    store->setNPickItemLvl(9);
    sent.clear();
    d->LoadSettings(store);  // no items, quality 9 of 5
    EXPECT_EQ(d->m_iCurQuality, 1);
    EXPECT_EQ(d->getLabel(182)->text(), "白色");
    const auto& s = stUserSettingsEndecoder::settinginfo();
    EXPECT_EQ(s->nPickItemLvl(), 1);
    EXPECT_EQ(s->HPDrugid(), 1);
    EXPECT_EQ(s->MPDrugid(), 5);
    EXPECT_EQ(s->nHpReturnID(), 41);
    // Several values are replaced during the load, yet only one message goes out.
    EXPECT_EQ(sentWith(0x02AA).size(), 1u) << "the fallback is saved at once";
    // The drop-down lists the other levels.
    EXPECT_EQ(d->getLabel(211)->text(), "绿色");
    // Labels 211 to 214 hold the four levels other than the current one, so with level 1 chosen
    // they run from level 2 to level 5.
    EXPECT_EQ(d->getLabel(214)->text(), "橙色");
}

TEST_F(AssistSettings, TheHpListShowsItsThreePotionsEachTimeItOpens) {
    auto d = dialog();
    auto rows = [&] {
        std::vector<int> ids;
        // The cast keeps only potion rows, whatever else the list box may hold as children.
        for (const auto& r : d->m_clistbox->getAllChild())
            if (auto row = std::dynamic_pointer_cast<Drugspanel>(r)) ids.push_back(row->m_nItemID);
        return ids;
    };
    d->getPanel(16)->dispatchEventWith(starling::events::Event::TRIGGERED, true, rt::Value(1));
    EXPECT_EQ(rows(), (std::vector<int>{3, 11, 16}));
    EXPECT_TRUE(d->m_cDrugsPanel->visible());
    d->getPanel(16)->dispatchEventWith(starling::events::Event::TRIGGERED, true, rt::Value(1));
    // The second opening appends 3, 11 and 16 to the rows already there, because the panel was
    // never hidden in between.
    EXPECT_EQ(rows().size(), 6u) << "rows of an earlier opening go only when the list hides";
    // A potion above the player's level is refused; another goes into the slot.
    Game::mainPlayer();
    // Row 2 is potion 16, which needs level 30: the refusal leaves the panel open. Row 1 is potion
    // 11 without a requirement, so picking it fills the slot, hides the panel and empties the
    // list.
    auto high = std::dynamic_pointer_cast<Drugspanel>(d->m_clistbox->getAllChild().at(2));
    high->dispatchEventWith(starling::events::Event::TRIGGERED, true, rt::Value(1));
    EXPECT_TRUE(d->m_cDrugsPanel->visible());
    auto low = std::dynamic_pointer_cast<Drugspanel>(d->m_clistbox->getAllChild().at(1));
    low->dispatchEventWith(starling::events::Event::TRIGGERED, true, rt::Value(1));
    EXPECT_FALSE(d->m_cDrugsPanel->visible());
    EXPECT_EQ(d->m_cHPItembox->m_cItem()->dwBaseID, 11);
    EXPECT_TRUE(d->m_clistbox->getAllChild().empty());
}

TEST_F(AssistSettings, APotionIsPickedByATapOnItsRowNotByTheMousePassingOrGoingDown) {
    auto d = dialog();
    Game::mainPlayer();
    const auto slot = d->getPanel(16);
    // Frames are run until the slot can really be hit. Unlike the test above, which dispatches the
    // event itself, this one goes through the pointer, so a covered slot would not receive the
    // tap.
    ASSERT_TRUE(testsupport::waitWithin(
        testsupport::kWaitBudget, [&] { return bool(testsupport::reachable(stage, *slot)); }, [&] { stage.frame(); }))
        << testsupport::reachable(stage, *slot).message();
    ASSERT_TRUE(testsupport::tap(stage, *slot));
    auto row = std::dynamic_pointer_cast<Drugspanel>(d->m_clistbox->getAllChild().at(1));
    ASSERT_TRUE(row && row->m_cItem);
    const auto& icon = *row->m_cItem;
    ASSERT_TRUE(testsupport::waitWithin(
        testsupport::kWaitBudget, [&] { return bool(testsupport::reachable(stage, icon)); }, [&] { stage.frame(); }))
        << testsupport::reachable(stage, icon).message();
    // Move, press and release all use this one point, the icon's centre, so only the phase of the
    // pointer differs between the checks and only the release may pick.
    const auto p = icon.localToGlobal({icon.width() / 2, icon.height() / 2});
    stage.mouseMove(p.x, p.y);
    stage.frame();
    EXPECT_TRUE(d->m_cDrugsPanel->visible()) << "the mouse passing over the row picked the potion";
    stage.mouseDown(p.x, p.y);
    stage.frame();
    EXPECT_TRUE(d->m_cDrugsPanel->visible()) << "a press that may yet scroll the list picked the potion";
    stage.mouseUp(p.x, p.y);
    stage.frame();
    EXPECT_FALSE(d->m_cDrugsPanel->visible());
    EXPECT_EQ(d->m_cHPItembox->m_cItem()->dwBaseID, 11);
}

TEST_F(AssistSettings, EveryPageIsBuiltWithTheWindowAndItsCloseButtonSaves) {
    // The store's values reach the boxes of the pages not shown, and saving reads them back.
    const auto& s = stUserSettingsEndecoder::settinginfo();
    // The store's own field names (the monster box reads "boBlock5").
    for (const char* field : {"boBGMusic", "boNoTrade", "boPickItemGold", "boBlock5"}) s->SetValue(field, rt::Value(1));
    // The fields are set before the window is opened, so that the boxes take their state from the
    // store.
    auto d = dialog();
    const auto tab = d->getTab(1);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->getTabIndex(), 0) << "the protection page first";
    struct Box {
        int id;
        const char* field;
    };
    for (const Box& b : {Box{70, "boBGMusic"}, Box{222, "boNoTrade"}, Box{87, "boPickItemGold"}, Box{69, "boBlock5"}}) {
        const auto box = d->getCheckbox(b.id);
        ASSERT_TRUE(box) << b.id;
        EXPECT_TRUE(box->selected()) << b.field;
        // A box without a stage is not attached to the display tree, yet it exists and already
        // carries its value.
        EXPECT_FALSE(box->stage()) << b.id << " is on a page not shown";
    }
    d->getCheckbox(222)->setSelected(false);
    // Opening the window may itself have sent settings, so the check counts from here.
    const size_t before = sentWith(0x02AA).size();
    d->getCloseBtn()->onClick();
    EXPECT_EQ(sentWith(0x02AA).size(), before + 1) << "closing saves";
    EXPECT_FALSE(s->boNoTrade());
    EXPECT_TRUE(s->boBGMusic()) << "a box of a page never shown keeps its value";
}

TEST_F(AssistSettings, BackToTheServerListAsksFirst) {
    auto d = dialog();
    d->getButton(74)->onClick();
    const auto& alert = ui::alertdialogmanager::current();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "确定要返回选服界面吗?");
    EXPECT_EQ(alert->twoBtnName, "取消");
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_SELCHAR);
    // Button 2 is the one labelled "取消" (cancel): it closes the question and leaves the game on
    // the screen it was on.
    ui::alertdialogmanager::pressButton(2);
    EXPECT_FALSE(ui::alertdialogmanager::current());
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_SELCHAR);
}

}  // namespace

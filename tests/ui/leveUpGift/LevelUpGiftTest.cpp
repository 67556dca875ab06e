// The level-up gift window and the feature preview on the shell's headless stage with the kit's
// layouts and texts: the gift's digits and cells for the player's sex and job, the claim, a level
// without a gift; the preview table's rows and the preview window's pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/StrongEqManager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/leveUpGift/comingsoonManager.h"
#include "ui/leveUpGift/comingsoondialog.h"
#include "ui/leveUpGift/levelUpDialog.h"
#include "ui/login/NewselectserverDialog.h"

namespace {

using ui::leveUpGift::comingsoondialog;
using ui::leveUpGift::comingsoonManager;
using ui::leveUpGift::levelUpDialog;
using Strings = std::vector<std::string>;

// Opens the gift and preview windows for a chosen level, sex and job and reads the pictures they
// build back as short strings. The gift tests set the player's fields first, because the window
// looks its gift up by them when setInfo runs; the preview goes by the player's level. Either
// window closes itself when nothing is found, so tests ask instance() whether it is still there.
// The preview table is static and parsed once, so the fixture drops it before and after each test.
// The four items here are the ones the gifts may name.
const char* kItems =
    "id,name,type,job,sex,icon\n"
    "101,幽冥斗笠,2,0,0,3\n"
    "102,幽冥头巾,2,0,0,3\n"
    "103,幽冥护心,2,0,0,3\n"
    "104,幽冥手链,2,0,0,3\n";

class LevelUpGift : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_control", "ui_leveupgift", "itemicons"}, {"adobeblack"});
        testsupport::installHudLayout(dir);
        for (const char* layout : {"levelupItems", "commingsoondialog"}) testsupport::installKitLayout(dir, layout);
        startGameWithItems(kItems);
        if (auto d = ui::login::NewselectserverDialog::instance()) d->Close();
        testsupport::installKitTexts({"offline.json"});
        mp = Game::mainPlayer();
        // Together with the level these make the gift's key: level 30 looks up "30+1+2".
        mp->m_nSex = 1;
        mp->m_nJob = 2;
        hud = ui::control::getme();
        // A table parsed by an earlier test would otherwise still answer, whatever texts are
        // installed now.
        comingsoonManager::_data.reset();
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{levelUpDialog::instance(), comingsoondialog::instance()})
            if (d) d->Close();
        comingsoonManager::_data.reset();
        Shell::TearDown();
    }
    template <class D>
    std::shared_ptr<D> laidOut() {
        auto d = D::getme();
        // Waits on the held pointer, not on instance(), since a window may close itself while it
        // is being laid out.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->nComplete; }, [&] { stage.frame(); });
        return d;
    }
    // The gift window as the main screen's reply 6 shows it.
    std::shared_ptr<levelUpDialog> gift(const std::string& level) {
        auto d = laidOut<levelUpDialog>();
        d->setVisible(true);
        // May close the window when the level has no gift; the pointer returned then refers to a
        // closed window.
        d->setInfo(level);
        return d;
    }
    // Gives each picture as "name@x", for example "lvupaward_num0@34", so one comparison covers
    // picture, order and place. A missing panel gives an empty list.
    static Strings digits(const levelUpDialog& d) {
        Strings out;
        const auto p = d.getPanel(levelUpDialog::kDigits);
        for (int i = 0; p && i < p->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<component::K3Component>(p->getChildAt(i)))
                out.push_back(c->getImageURL() + "@" + std::to_string(int(c->x())));
        return out;
    }
    // Gives each cell as item id, count and place: "102x5@75" is five of item 102 at x 75.
    // Children that are not item boxes are skipped.
    static Strings cells(const levelUpDialog& d) {
        Strings out;
        const auto p = d.getPanel(levelUpDialog::kCells);
        for (int i = 0; p && i < p->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)))
                out.push_back(std::to_string(c->m_nItemId) + "x" + std::to_string(c->m_nCount) + "@" + std::to_string(int(c->x())));
        return out;
    }
    static void setText(const std::string& section, const std::string& text) {
        // The new text holds this single record with id 0. The parsed strings are reset and the
        // bytes replaced before setGlobalString parses them again.
        std::vector<assetkit::GlobalText> records{{section, 0, text}};
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(records)));
        starling::utils::BdfManager::setGlobalString("string");
    }

    // The running game's own player; tests change its sex, job or level before opening a window.
    std::shared_ptr<creatures::MainPlayer> mp;
    std::shared_ptr<ui::control> hud;
};

TEST_F(LevelUpGift, TheGiftOfTheLevelSexAndJobShowsItsDigitsAndCells) {
    // Cells stand 75 apart and the last one takes 83, so two give 75 + 83 = 158 and one gives 83.
    const struct {
        const char* level;
        Strings digits;
        Strings cells;
        double width;
    } cases[] = {
        {"30", {"lvupaward_num3@0", "lvupaward_num0@34"}, {"101x1@0", "102x5@75"}, 158},
        {"40", {"lvupaward_num4@0", "lvupaward_num0@34"}, {"103x2@0"}, 83},
    };
    for (const auto& c : cases) {
        const auto d = gift(c.level);
        ASSERT_TRUE(levelUpDialog::instance()) << c.level;
        EXPECT_EQ(d->cur_level, c.level);
        EXPECT_EQ(digits(*d), c.digits) << c.level;
        EXPECT_EQ(cells(*d), c.cells) << c.level;
        const auto row = d->getPanel(levelUpDialog::kCells);
        EXPECT_EQ(row->width(), c.width) << c.level;
        // Centred in its parent and then moved 8 to the right.
        EXPECT_EQ(row->x(), (row->parent()->width() - c.width) * 0.5 + 8) << c.level;
        const auto cell = std::dynamic_pointer_cast<ui::item::itembox>(row->getChildAt(0));
        EXPECT_EQ(cell->scaleX(), 0.8);
        EXPECT_FALSE(cell->isShowOpera);
        EXPECT_EQ(cell->Type(), ui::item::itembox::kOwnTapType);
    }
    // The level 100's three digits.
    levelUpDialog::setTexNumber("100", levelUpDialog::getme()->getPanel(levelUpDialog::kDigits), "lvupaward_num", 34);
    // The panel still held the two digits of level 40; exactly three entries show that they were
    // replaced, not added to.
    EXPECT_EQ(digits(*levelUpDialog::getme()), (Strings{"lvupaward_num1@0", "lvupaward_num0@34", "lvupaward_num0@68"}));
}

TEST_F(LevelUpGift, ClaimingAsksTheServerMarksTheGainsAndCloses) {
    const auto d = gift("30");
    // Raised first, so that the check at the end can see the close take it down.
    hud->setBGpanelVisible(true);
    // The manager outlives the window, so the flag is cleared to make sure that the claim is what
    // sets it.
    ui::StrongEqManager::Instance()->isChangeEq = false;
    d->getButton(levelUpDialog::kClaimButton)->onClick();
    EXPECT_EQ(testsupport::sentScriptCalls(), Strings{"quest_plvgetitem(30)"});
    EXPECT_TRUE(ui::StrongEqManager::Instance()->isChangeEq);
    EXPECT_FALSE(levelUpDialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

TEST_F(LevelUpGift, ALevelWithoutAGiftClosesAtOnce) {
    // 31 has no entry; the entry before the first "^" (30+1+2 there too) is never read; another
    // sex or job has none of its own.
    const struct {
        const char* level;
        int sex, job;
    } cases[] = {{"31", 1, 2}, {"30", 2, 2}, {"40", 1, 3}, {"", 1, 2}};
    for (const auto& c : cases) {
        mp->m_nSex = c.sex;
        mp->m_nJob = c.job;
        // The returned pointer is dropped on purpose: what counts is that instance() is null
        // afterwards.
        gift(c.level);
        EXPECT_FALSE(levelUpDialog::instance()) << c.level << " " << c.sex << " " << c.job;
    }
    // Closing for want of a gift must not send a claim, in any of the four cases.
    EXPECT_TRUE(testsupport::sentScriptCalls().empty());
    // Parsed: the later entries hold; the one before "^" is gone; an entry without "#" gives none.
    setText("levelupeq", "50+1+2#104=1^50+1+2#101=1^50+1+2#102=3^51+1+2");
    // The earlier windows have closed themselves, so this is a new one that parses the text just
    // set.
    const auto d = laidOut<levelUpDialog>();
    // Of the three "50+1+2" entries the first stands before "^" and is skipped, and 102=3 then
    // overwrites 101=1.
    EXPECT_EQ(d->lstobj.at("50+1+2"), "102=3");
    // The key exists with an empty gift; at() would throw if the entry had been left out.
    EXPECT_EQ(d->lstobj.at("51+1+2"), "");
    // An empty gift counts as none, so the window closes just as for an unknown level.
    d->setInfo("51");
    EXPECT_FALSE(levelUpDialog::instance());
}

TEST_F(LevelUpGift, TheMainScreensReply6ShowsTheGift) {
    hud->OnScriptMsg({"6+30"});
    stage.frames(5);
    // instance() rather than getme(), which could create the window and hide that the reply failed
    // to.
    const auto d = levelUpDialog::instance();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->visible());
    EXPECT_EQ(cells(*d).size(), 2u);
}

TEST_F(LevelUpGift, ThePreviewTableAnswersALevelsLaterRow) {
    const auto r20 = comingsoonManager::getLvData(20);
    ASSERT_TRUE(r20);
    EXPECT_EQ(r20->get("clvl").toInt(), 30);
    EXPECT_EQ(r20->get("oc").toInt(), 7);
    EXPECT_EQ(r20->get("des").toInt(), 1);
    // A level without a row gives null, not a row of zeros.
    EXPECT_FALSE(comingsoonManager::getLvData(21));
    // Read once: a new text changes nothing until the next run.
    setText("comingsoon", "21+22+3+0");
    // The string table has changed, but the rows parsed by the first call still answer.
    EXPECT_FALSE(comingsoonManager::getLvData(21));
    // Missing and bad fields read 0.
    comingsoonManager::_data.reset();
    // With the parsed rows dropped, the next getLvData reads this text: "^" parts the rows and "+"
    // the fields.
    setText("comingsoon", "21+x^22");
    // Row 21 has the unreadable "x" as its second field, and row 22 has no field beyond its level.
    EXPECT_EQ(comingsoonManager::getLvData(21)->get("clvl").toInt(), 0);
    EXPECT_EQ(comingsoonManager::getLvData(22)->get("oc").toInt(), 0);
}

TEST_F(LevelUpGift, ThePreviewWindowShowsItsFeatureOrClosesAtOnce) {
    // Set before the window is built, because the level picks the row to show.
    mp->set_m_nLevel(20);
    const auto d = laidOut<comingsoondialog>();
    d->setVisible(true);
    ASSERT_TRUE(comingsoondialog::instance());
    // The row's clvl, the 30 read in the table test above; its oc, 7, ends the three picture names
    // below.
    EXPECT_EQ(d->getLabel(comingsoondialog::kLevelLabel)->text(), "30");
    EXPECT_EQ(d->getPanel(comingsoondialog::kBody)->getImageURL(), "coming_body_txt7");
    EXPECT_EQ(d->getPanel(comingsoondialog::kTitle)->getImageURL(), "coming_tital_txt7");
    EXPECT_EQ(d->getPanel(comingsoondialog::kPicture)->getImageURL(), "coming_pic_txt7");
    for (int id : comingsoondialog::kCloseButtons) {
        // The first pass closes the window already open; each later pass gets a new one, as the
        // button before has closed the last.
        laidOut<comingsoondialog>()->getButton(id)->onClick();
        EXPECT_FALSE(comingsoondialog::instance()) << id;
    }
    mp->set_m_nLevel(21);
    hud->setBGpanelVisible(true);
    // No row for level 21, so the window closes itself during layout and takes the raised
    // background panel down too.
    laidOut<comingsoondialog>();
    EXPECT_FALSE(comingsoondialog::instance());
    EXPECT_FALSE(ui::control::showBGPanel);
}

TEST_F(LevelUpGift, TheWindowsAsDrawn) {
    gift("30");
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("levelup_gift"));
    // Closed so that the second picture shows the preview alone.
    levelUpDialog::getme()->Close();
    mp->set_m_nLevel(20);
    laidOut<comingsoondialog>()->setVisible(true);
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("coming_soon"));
}

}  // namespace

// The windows the server and the login screen open on their own: the revive window with its
// count-down and choices, the welcome window and the advertisement picture, on the shell's
// headless stage with the kit's layouts, atlas and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/WorldWriter.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "rt/FileUtil.h"
#include "rt/NavigateToURL.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/AssetManager.h"
#include "support/HudLayout.h"
#include "support/KitTexts.h"
#include "support/ScriptCalls.h"
#include "support/Wait.h"
#include "ui/AdvertisementDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/reviveDialog.h"
#include "ui/welcomedialog.h"

namespace {

using component::K3Dialog;
using component::K3UIManager;
using ui::AdvertisementDialog;
using ui::reviveDialog;
using ui::welcomedialog;

// The killer line and the count as the window writes them, with the kit's texts.
std::string killerLine(const std::string& name) {
    // The second font tag opens inside the first, so the name takes its own colour and the rest of
    // the line keeps white. An empty name still gives the whole sentence, which the row
    // "1++10+0+1" relies on.
    return "<font size='28' color='#ffffff'>你被<font size='28' color='#00ffff'>" + name + "</font>杀死了</font><br>";
}
// Whole strings are compared, so the order of the tags and the single closing tag at the end are
// part of the expected text. The count of 5 with the default suffix reads "5秒后回城复活" once the tags
// are taken out.
std::string message(const std::string& line, int count, const std::string& suffix = "秒后回城复活") {
    return line + "<font size='30' color='#ff0000'>" + std::to_string(count) + "<font size='28' color='#ffffff'>" +
           suffix + "</font>";
}

// Base of the tests here: a started game on a headless stage, with no script calls recorded yet.
// Tests drive a window either through the script bridge or by calling its OnScriptMsg directly.
// The difference matters, because the bridge closes a window that a delivery leaves hidden, while
// a direct call leaves it open.
class SystemWindows : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        loadKit({"ui_base", "ui_sysdialog"});
        for (const char* layout : {"revive", "welcomedialog", "addialog"}) testsupport::installKitLayout(dir, layout);
        startGame();
        testsupport::installKitTexts({"sysdialog.json", "ui.json"});
        Kelb_Main::ClientMapchangeComplete = true;
        stage.frame(10000);
        // The tests compare the recorded script calls as complete lists, so whatever the start-up
        // sent has to be dropped here.
        testsupport::forgetScriptCalls();
    }
    void TearDown() override {
        // The windows are looked up by name, not through a test's own pointer, so they are closed
        // even when a failed assertion ended the test early. This has to come before the shell
        // itself is taken down.
        for (const char* n : {"reviveDialog", "welcomedialog", "AdvertisementDialog"})
            if (auto d = K3UIManager::creategetmeDialog(n)) d->Close();
        Shell::TearDown();
    }

    // The text has three parts split by backquotes: the command, the window's name and its data.
    // In the data of the revive window, plus signs split the fields: command, killer, count, price
    // and button arrangement.
    static bool script(const std::string& s) { return ui::lua::LuaScript::script(s); }
    // One second of the count-down (the stage timer runs on every second frame).
    void second() {
        stage.frame(1000);
        // This frame adds no time. It only supplies the second frame that the timer needs, so two
        // calls of second() still advance the count by two.
        stage.frame(0);
    }
    // A plain window of that name shown on the UI root.
    static std::shared_ptr<K3Dialog> windowOnRoot(const std::string& name) {
        auto d = std::make_shared<K3Dialog>(name);
        d->setVisible(true);
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a window.
        EXPECT_EQ(d->parent(), K3UIManager::UIRoot().get()) << name;
        return d;
    }
    // A file of the application folder (read-only to the client).
    void writeAppFile(const std::string& rel, const std::vector<uint8_t>& bytes) const {
        const std::filesystem::path path = dir.file("app/" + rel);
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before the client looks for it. Binary mode keeps the picture's bytes unchanged
        // on every platform.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void writeAdvertisementPicture() const {
        const auto jpg =
            assetkit::ImageWriter::jpeg(assetkit::PictureWriter::render(assetkit::WorldWriter::advertisementPicture()));
        // The path comes from the window's own constant, so the test and the window cannot drift
        // apart on where the picture lies.
        writeAppFile(AdvertisementDialog::kPictureFile, jpg);
    }
    static void tap(const std::shared_ptr<component::K3Component>& c) {
        // The event is sent straight to the component and bubbles up to its parents. No touch
        // position or hit test is involved, so a tap here says nothing about whether a player
        // could reach the control.
        c->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    }
    // The label's rich text as the window wrote it (the label scales its sizes to the stage).
    std::string labelHtml(const reviveDialog& d, int id) const {
        const auto l = d.getLabel(id);
        // A missing label gives an empty string, so the comparison fails with a readable message
        // instead of a crash.
        return l ? l->m_TextField()->htmlText() : std::string();
    }
    // Expected texts go through the same scaling as the label's own. At the factor 0.5 a size of
    // 28 becomes 14 and the count's 30 becomes 15.
    static std::string onStage(const std::string& html) { return component::K3Label::scaleFontSizes(html, 0.5); }
};

// ---- the revive window ----

TEST_F(SystemWindows, TheDeathShowsTheKillerAndCountOnTheOverLayerAndClosesTheOtherWindows) {
    const auto hero = Game::mainPlayer();
    hero->set_m_boAutoHoot(true);
    // These five windows cover three outcomes of a death: the bag and the shop are closed, the
    // minimap and the fight window stay, and the chat stays open but is hidden.
    const auto bag = windowOnRoot("bag");
    const auto shop = windowOnRoot("shopdialog");  // adjacent to the bag
    const auto kept = windowOnRoot("minimapDialog");  // listed in "revive" 0
    const auto fight = windowOnRoot("KfyzFighting");
    const auto chat = windowOnRoot("chatDialog");

    // Command 1 with the killer, a count of 5, a price of 20 and button arrangement 1, which shows
    // both buttons.
    ASSERT_TRUE(script("opendialog`reviveDialog`1+野猪王+5+20+1"));
    const auto d = reviveDialog::instance();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->parent(), K3UIManager::OverUI().get());
    EXPECT_TRUE(d->visible());
    // No second has passed yet, so the label has to show the full count of 5.
    EXPECT_EQ(labelHtml(*d, 4), onStage(message(killerLine("野猪王"), 5)));
    EXPECT_EQ(d->getButton(5)->x(), 40);
    EXPECT_EQ(d->getButton(5)->y(), 226);
    EXPECT_EQ(d->getButton(6)->x(), 234);
    EXPECT_EQ(d->getButton(6)->y(), 226);
    EXPECT_TRUE(d->getLabel(8)->visible());
    EXPECT_EQ(d->getLabel(8)->x(), 40);
    EXPECT_EQ(d->getLabel(8)->text(), "原地复活需要20元宝");
    EXPECT_FALSE(hero->m_boAutoHoot());

    EXPECT_TRUE(bag->closed());
    EXPECT_TRUE(shop->closed());
    EXPECT_FALSE(kept->closed());
    EXPECT_FALSE(fight->closed());
    EXPECT_FALSE(chat->closed());
    EXPECT_FALSE(chat->visible());
    // The cover lies behind the window, over the whole stage.
    ASSERT_TRUE(d->m_cCoverCanvas);
    EXPECT_EQ(d->getChildIndex(d->m_cCoverCanvas), 0);
    // The bounds are taken in the stage's coordinates, because the cover is a child of the window
    // and its own position is relative to that. The tolerance of 1 allows for rounding.
    const auto cover = d->m_cCoverCanvas->getBounds(stage.starling().stage().get());
    EXPECT_NEAR(cover.x, 0, 1);
    EXPECT_NEAR(cover.y, 0, 1);
    EXPECT_NEAR(cover.width, Kelb_Main::StageWidth, 1);
}

TEST_F(SystemWindows, TheCountDropsEachSecondThenAsksTheAutomaticReviveEverySecondUntilCommandTwo) {
    ASSERT_TRUE(script("opendialog`reviveDialog`1+野猪王+3+0+1"));
    const auto d = reviveDialog::instance();
    ASSERT_TRUE(d);
    second();
    EXPECT_EQ(labelHtml(*d, 4), onStage(message(killerLine("野猪王"), 2)));
    second();
    EXPECT_EQ(labelHtml(*d, 4), onStage(message(killerLine("野猪王"), 1)));
    // Two seconds bring the count from 3 to 1, and nothing may be sent while it is above 0.
    EXPECT_TRUE(testsupport::sentScriptCalls().empty());
    second();
    second();
    second();
    // The third second brings the count to 0 and sends the first call. The fourth and fifth each
    // send it again, because the request repeats until the server answers with command 2.
    EXPECT_EQ(testsupport::sentScriptCalls(),
              (std::vector<std::string>{"FuHuoQianDuan(1)", "FuHuoQianDuan(1)", "FuHuoQianDuan(1)"}));
    // The label keeps the last count above 0.
    EXPECT_EQ(labelHtml(*d, 4), onStage(message(killerLine("野猪王"), 1)));

    ASSERT_TRUE(script("opendialog`reviveDialog`2"));
    // Left hidden by the delivery, the bridge closes it: the next death builds it anew.
    EXPECT_FALSE(reviveDialog::instance());
    // The test's own pointer keeps the object alive after the instance is gone, so its closed
    // state can still be read.
    EXPECT_TRUE(d->closed());
    testsupport::forgetScriptCalls();
    // Two more seconds show that the count-down ended with the window: a timer still running would
    // send a call in each of them.
    second();
    second();
    EXPECT_TRUE(testsupport::sentScriptCalls().empty());

    // A count that starts at 0 is written as 0, unlike one that runs down, whose label stops at 1.
    // The first second already asks for the revive.
    ASSERT_TRUE(script("opendialog`reviveDialog`1+野猪王+0+0+1"));
    ASSERT_TRUE(reviveDialog::instance());
    EXPECT_EQ(labelHtml(*reviveDialog::instance(), 4), onStage(message(killerLine("野猪王"), 0)));
    second();
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>{"FuHuoQianDuan(1)"});
    // A count at the int's lower end asks for the revive at once and stays there.
    testsupport::forgetScriptCalls();
    ASSERT_TRUE(script("opendialog`reviveDialog`1+野猪王+-2147483648+0+1"));
    second();
    second();
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"FuHuoQianDuan(1)", "FuHuoQianDuan(1)"}));
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would not be an int literal. Counting down from this value would overflow, hence
    // the check that it stays put after two seconds.
    EXPECT_EQ(reviveDialog::instance()->m_nCount, -2147483647 - 1);
    // A command the window does not know changes nothing.
    EXPECT_TRUE(script("opendialog`reviveDialog`7"));
    EXPECT_TRUE(reviveDialog::instance()->visible());
}

TEST_F(SystemWindows, TheReviveMessageAndButtonsFollowTheServersData) {
    // The position is compared only when the button is shown, so hidden rows can leave it at 0.
    struct Place {
        bool shown;
        double x, y;
    };
    // One message with the state it meets (map and special-map flag) and what the window should
    // then show: the text, the places of buttons 5 and 6, and the price label.
    struct Row {
        const char* data;
        int mapId;
        bool dbqb;
        std::string html;
        Place priced, inTown;
        bool priceShown;
        double priceX;
        std::string price;
    };
    const Place priced{true, 40, 226}, inTown{true, 234, 226}, hidden{false, 0, 0};
    const std::string none = "<font size='28' color='#ffffff'>你已经死亡</font><br>";
    // The first four rows vary the text: no killer field, an empty name, a name withheld while
    // isDBQB is set, and map 1008 with its own suffix. The other four vary the last field: 2
    // leaves only the town button, centred at 137; 3 leaves only the priced one there and moves
    // the price label along; 4 hides both; the unlisted 9 acts like 1. The price label shows only
    // for a price above 0.
    const Row rows[] = {
        {"1", 0, false, message(none, 0), priced, inTown, false, 40, ""},
        {"1++10+0+1", 0, false, message(killerLine(""), 10), priced, inTown, false, 40, ""},
        {"1+野猪王+10+0+1", 0, true, message(killerLine(""), 10), priced, inTown, false, 40, ""},
        {"1+野猪王+10+0+1", 1008, false, message(killerLine("野猪王"), 10, "秒后原地复活"), priced, inTown, false, 40, ""},
        {"1+野猪王+10+20+2", 0, false, message(killerLine("野猪王"), 10), hidden, {true, 137, 225}, true, 40,
         "原地复活需要20元宝"},
        {"1+野猪王+10+30+3", 0, false, message(killerLine("野猪王"), 10), {true, 137, 225}, hidden, true, 137,
         "原地复活需要30元宝"},
        {"1+野猪王+10+0+4", 0, false, message(killerLine("野猪王"), 10), hidden, hidden, false, 40, ""},
        {"1+野猪王+10+5+9", 0, false, message(killerLine("野猪王"), 10), priced, inTown, true, 40, "原地复活需要5元宝"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.data);
        // Map and flag have to be set before the message is delivered, since the text written for
        // it depends on both.
        gamemap::getme()->m_nMapID = r.mapId;
        ui::control::getme()->isDBQB = r.dbqb;
        const auto d = reviveDialog::getme();
        d->OnScriptMsg({r.data});
        EXPECT_EQ(labelHtml(*d, 4), onStage(r.html));
        for (const auto& [id, want] : {std::pair{5, r.priced}, std::pair{6, r.inTown}}) {
            const auto b = d->getButton(id);
            EXPECT_EQ(b->visible(), want.shown) << "button " << id;
            if (want.shown) {
                EXPECT_EQ(b->x(), want.x) << "button " << id;
                EXPECT_EQ(b->y(), want.y) << "button " << id;
            }
        }
        EXPECT_EQ(d->getLabel(8)->visible(), r.priceShown);
        if (r.priceShown) {
            EXPECT_EQ(d->getLabel(8)->x(), r.priceX);
            EXPECT_EQ(d->getLabel(8)->text(), r.price);
        }
        // Closing here gives the next row a newly built window, so no button position or label
        // carries over.
        d->Close();
    }
}

TEST_F(SystemWindows, AKillerNameWithMarkupIsShownAsText) {
    const auto d = reviveDialog::getme();
    // The name field holds an opening font tag of size 99, followed by X.
    d->OnScriptMsg({"1+<font size='99'>X+10+0+1"});
    starling::text::TextStyle base;
    // The label's text is parsed back into runs to judge what a player would see. If the name were
    // taken as markup, the tag would vanish from the joined text and its size would show up in the
    // largest one.
    const auto parsed = starling::text::HtmlText::parse(labelHtml(*d, 4), base);
    std::string shown;
    double largest = 0;
    for (const auto& run : parsed.runs) {
        shown += run.text;
        largest = std::max(largest, run.style.size);
    }
    EXPECT_EQ(shown, "你被<font size='99'>X杀死了\n10秒后回城复活");
    EXPECT_EQ(largest, 15);  // the count's 30 on the half-size stage
}

TEST_F(SystemWindows, TheTownReviveLeavesTheInstanceAndThePricedOneKeepsIt) {
    const auto hud = ui::control::getme();
    ASSERT_TRUE(script("opendialog`reviveDialog`1+野猪王+10+20+1"));
    auto d = reviveDialog::instance();
    ASSERT_TRUE(d);

    // The flag is set by hand, so the test can tell which of the two choices clears it.
    hud->isCopy = true;
    tap(d->getButton(5));
    // The priced button sends 2 and the town button sends 1, the same argument as the automatic
    // revive when the count runs out.
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>{"FuHuoQianDuan(2)"});
    EXPECT_TRUE(hud->isCopy);
    EXPECT_TRUE(d->visible());
    // Command 2 after the priced choice inside an instance: the instance's screen stays.
    d->OnScriptMsg({"2"});
    EXPECT_TRUE(hud->isCopy);
    EXPECT_FALSE(d->visible());

    testsupport::forgetScriptCalls();
    d->OnScriptMsg({"1+野猪王+10+20+1"});
    hud->isDBQB = true;
    tap(d->getButton(6));
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>{"FuHuoQianDuan(1)"});
    EXPECT_FALSE(hud->isCopy);
    EXPECT_FALSE(hud->isDBQB);  // the screen's special-map state reset
}

// ---- the welcome window ----

TEST_F(SystemWindows, TheWelcomeWindowShowsOnOneAndHidesOnTwoByItsFirstPiece) {
    // The rows run in order on one game, each starting from what the row before left. That is how
    // "3" proves that a shown window stays, and why "2" comes before each later "1".
    struct Row {
        const char* data;
        bool shown;
    };
    // Another number keeps the shown window as it is.
    for (const Row& r : {Row{"1", true}, Row{"3", true}, Row{"2", false}, Row{"1,5", true}, Row{"2", false},
                         Row{"1+5", true}}) {
        SCOPED_TRACE(r.data);
        ASSERT_TRUE(script(std::string("opendialog`welcomedialog`") + r.data));
        // Hidden after a delivery, the window is closed by the bridge.
        const auto d = welcomedialog::instance();
        // A closed window has no instance, which counts as not shown here.
        EXPECT_EQ(d != nullptr && d->visible(), r.shown);
        if (d) {
            EXPECT_EQ(d->parent(), K3UIManager::UIRoot().get());
        }
    }
}

TEST_F(SystemWindows, TheGreetingReportsItWalksToTheGuideAndCloses) {
    ASSERT_TRUE(script("opendialog`welcomedialog`1"));
    const auto d = welcomedialog::instance();
    ASSERT_TRUE(d);
    // Puts the main screen's cover up first, so that the check at the end can tell that closing
    // the window took it away.
    ui::control::getme()->setBGpanelVisible(true, 1);
    testsupport::forgetScriptCalls();
    tap(d->getButton(2));
    EXPECT_EQ(testsupport::sentScriptCalls(), std::vector<std::string>{"HuangYingJieMian_QianDuan()"});
    EXPECT_TRUE(d->closed());
    EXPECT_FALSE(welcomedialog::instance());
    const auto cover = ui::control::getme()->_coverCanvas;
    // Both outcomes count as gone: no cover object at all, or one that is no longer attached to
    // the display tree.
    EXPECT_TRUE(!cover || !cover->parent());
}

TEST_F(SystemWindows, TheFullPictureLiesBehindTheContentWhenTheFileIsThere) {
    // The file has to exist before the window is built. Without it the window falls back to the
    // logo, as the WelcomeLogo cases show.
    writeAppFile(welcomedialog::kPictureFile,
                 assetkit::ImageWriter::png(assetkit::PictureWriter::render(assetkit::WorldWriter::welcomePicture())));
    const auto d = welcomedialog::getme();
    d->setVisible(true);
    // The picture arrives some frames after the window is shown, so frames are run until it is
    // there or the wait budget ends.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(d->bgimg); }, [&] { stage.frame(); });
    ASSERT_TRUE(d->bgimg);
    EXPECT_EQ(d->getChildIndex(d->bgimg), 0);
    EXPECT_EQ(d->bgimg->texturewidth(), 800u);
    // The logo stays out: label 1 keeps its place.
    EXPECT_EQ(d->getLabel(1)->x(), 268);
    stage.frames(5, 50);
    EXPECT_TRUE(stage.matchesReference("sysdialog_welcome"));
}

// An application id with the logo picture and the place of label 1 expected for it.
struct LogoCase {
    const char* app;
    const char* background;
    double x, y;
};

class WelcomeLogo : public SystemWindows, public ::testing::WithParamInterface<LogoCase> {
protected:
    void SetUp() override {
        // The profile must be in place before the base SetUp starts the game and before any window
        // is built. It is made from a settings text that holds nothing but the application id.
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(
            rt::Settings::loadFromText(std::string(R"({"applicationID":")") + GetParam().app + "\"}")));
        SystemWindows::SetUp();
    }
    void TearDown() override {
        SystemWindows::TearDown();
        // The profile is global, so it is reset to keep the id out of later tests. This follows
        // the base TearDown, so the windows still close under the profile they were built with.
        rt::PlatformProfile::reset();
    }
};

TEST_P(WelcomeLogo, WithoutThePictureTheLogoFollowsTheApplicationId) {
    const auto d = welcomedialog::getme();
    EXPECT_FALSE(d->bgimg);
    EXPECT_EQ(d->getImageURL(), GetParam().background);
    EXPECT_EQ(d->getLabel(1)->x(), GetParam().x);
    EXPECT_EQ(d->getLabel(1)->y(), GetParam().y);
}

// The first two ids share one logo and place, and the third stands for any id without a special
// case. The names are built from the index (App0, App1, App2) because GoogleTest does not accept
// the dots of an id in a test name.
INSTANTIATE_TEST_SUITE_P(Apps, WelcomeLogo,
                         ::testing::Values(LogoCase{"com.gowt.brimo", "welcom_wcl1", 314, 352},
                                           LogoCase{"com.vomira.kelb.boltra", "welcom_wcl1", 314, 352},
                                           LogoCase{"com.other.game", "welcom_wcl", 268, 360}),
                         [](const ::testing::TestParamInfo<LogoCase>& i) { return "App" + std::to_string(i.index); });

// ---- the advertisement ----

TEST_F(SystemWindows, TheAdvertisementIsCentredOnTheTopLayerAndItsPictureComesLater) {
    writeAdvertisementPicture();
    const auto d = AdvertisementDialog::getme();
    d->Adshow("");
    EXPECT_EQ(d->parent(), K3UIManager::TopUIRoot().get());
    // Centred from the window's own size, which has to be right before the picture has arrived.
    EXPECT_EQ(d->x(), (Kelb_Main::StageWidth - d->width()) / 2);
    EXPECT_EQ(d->y(), (Kelb_Main::StageHeight - d->height()) / 2);
    const auto assets = starling::utils::AssetManager::getme();
    // Straight after the call the texture is still absent: the window opens first and the picture
    // is loaded while frames run.
    EXPECT_FALSE(assets->getTexture(AdvertisementDialog::kPicture));
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->data && d->data->parent(); }, [&] { stage.frame(); });
    ASSERT_TRUE(d->data);
    EXPECT_EQ(d->data->parent(), d->getPanel(1).get());
    EXPECT_EQ(d->data->texturewidth(), 720u);
    stage.frames(5, 50);
    EXPECT_TRUE(stage.matchesReference("sysdialog_advertisement"));

    // Closing drops the picture from memory.
    d->Close();
    EXPECT_FALSE(assets->getTexture(AdvertisementDialog::kPicture));
}

TEST_F(SystemWindows, ATouchOpensOnlyAWebLinkAndClosesTheWindow) {
    struct Row {
        const char* url;
        std::vector<std::string> opened;
    };
    // Only the http and https links are expected to open. The file and javascript links must leave
    // no navigation record, yet the window closes in every row.
    const Row rows[] = {{"", {}}, {"http://ad.test/a", {"http://ad.test/a"}}, {"https://ad.test/b", {"https://ad.test/b"}},
                        {"file:///etc/passwd", {}}, {"javascript:alert(1)", {}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.url);
        // The records are global, so each row clears them to compare only its own link.
        rt::clearNavigationRecords();
        const auto d = AdvertisementDialog::getme();
        d->Adshow(r.url);
        EXPECT_EQ(AdvertisementDialog::updataUrl, r.url);
        tap(d->getPanel(1));
        std::vector<std::string> opened;
        for (const auto& n : rt::navigationRecords()) {
            opened.push_back(n.url);
            EXPECT_EQ(n.window, "_blank");
        }
        EXPECT_EQ(opened, r.opened);
        EXPECT_TRUE(d->closed());
        EXPECT_FALSE(AdvertisementDialog::instance());
    }
}

TEST_F(SystemWindows, AWindowClosedBeforeItsPictureArrivesGetsNothing) {
    writeAdvertisementPicture();
    const auto d = AdvertisementDialog::getme();
    d->Adshow("");
    d->Close();
    stage.frames(20);
    // Either result passes: the picture was never made, or it was made but not attached to
    // anything.
    EXPECT_TRUE(d->data == nullptr || d->data->parent() == nullptr);
}

TEST_F(SystemWindows, APictureArrivingAfterItsWindowClosedLeavesMemory) {
    writeAdvertisementPicture();
    const auto assets = starling::utils::AssetManager::getme();
    AdvertisementDialog::getme()->Adshow("");
    // Without a load still under way, closing the window would not test the late arrival, so the
    // test stops here in that case.
    ASSERT_TRUE(assets->isLoading());
    AdvertisementDialog::getme()->Close();
    // The load is bounded by real time and not by the stage's clock, so a load that never ends
    // fails the test instead of hanging it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
    while (assets->isLoading() && std::chrono::steady_clock::now() < end) stage.frame();
    ASSERT_FALSE(assets->isLoading()) << "the load did not end within 3 s";
    EXPECT_FALSE(assets->getTexture(AdvertisementDialog::kPicture));
}

// ---- pictures ----

TEST_F(SystemWindows, ScreenshotTheReviveWindowCountingDown) {
    // The bag is open when the death comes, so the picture also shows that it is gone.
    windowOnRoot("bag");
    ASSERT_TRUE(script("opendialog`reviveDialog`1+野猪王+10+20+1"));
    // Two seconds take the count from 10 to 8, and the reference picture is taken at that number.
    second();
    second();
    stage.frames(5, 50);
    EXPECT_TRUE(stage.matchesReference("sysdialog_revive"));
}

}  // namespace

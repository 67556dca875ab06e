// The screens each progress state builds and tears down, the way back to the server list, the
// hardware keys per state and profile, and the login background with its clouds.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Game/ShellFixture.h"
#include "component/K3Edit.h"
#include "support/HudLayout.h"
#include "support/game/SentArrived.h"
#include "Kelb_Main/StartWorld.h"
#include "component/K3Button.h"
#include "component/K3Component.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "MsgDefines/AvatarMsgs/InitGameStageDecoder.h"
#include "MsgDefines/stCretPing.h"
#include "devserver/GameServer.h"
#include "devserver/WorldService.h"
#include "gamemap.h"
#include "rt/ByteArray.h"
#include "network/TcpSock.h"
#include "rt/Application.h"
#include "rt/KeyboardEvent.h"
#include "rt/MainLoop.h"
#include "sdk/ljSdk.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/createhero.h"
#include "ui/login/loadmap.h"
#include "ui/login/selectrole.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace {

using starling::utils::AssetManager;
using ui::login::NewselectserverDialog;

// A dialog of no kept kind, on the UI root.
class tipDialog : public component::SingletonDialog<tipDialog> {
public:
    tipDialog() : SingletonDialog("tipDialog") {}
};

class Screens : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        // The chat window the shell reaches (the Enter key, the return to the server list).
        testsupport::installKitLayout(dir, "chat");
        Kelb_Main::isReconnect = false;
    }
    void TearDown() override {
        Kelb_Main::isReconnect = false;
        network::TcpSock::getMe()->close();
        Shell::TearDown();
    }
    // Puts a dialog on the UI root as it shows.
    template <class D>
    std::shared_ptr<D> shown() {
        auto d = D::getme();
        game->UIRoot->addChild(d);
        d->setVisible(true);
        return d;
    }
    void keyUp(uint32_t code, bool* prevented = nullptr) {
        rt::KeyboardEvent e(rt::KeyboardEvent::KEY_UP, true, true, 0, code);
        Kelb_Main::getme()->onKeyUp(e);
        if (prevented) *prevented = e.isDefaultPrevented();
    }
    // The game-server socket connected to the test server.
    bool connectTo(const devserver::GameServer& server) {
        auto sock = network::TcpSock::getMe();
        sock->ConnectServer("127.0.0.1", server.port());
        return stage.driver().runUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return sock->connected();
        });
    }
    // The global text table from texts.
    void texts(const std::string& json) {
        const std::string source = dir.write("kit/string.json", json);
        starttest::kit({"strings", source, dir.file("kit/string")});
        auto bytes = std::make_shared<rt::ByteArray>(rt::readFileBytes(dir.file("kit/string"), 1 << 20));
        AssetManager::getme()->addByteArray("string", starling::utils::BdfManager::decodeBDF(bytes));
        starling::utils::BdfManager::setGlobalString("string");
    }
};

TEST_F(Screens, ReturningToTheServerListKeepsOnlyItsDialogsAndMakesANewHud) {
    startGame();
    const auto hud = ui::control::getme();
    const auto chat = shown<ui::chatsystem::chatDialog>();
    const auto tip = shown<tipDialog>();
    const auto loading = ui::login::loadmap::getme();
    game->UIRoot->addChild(loading);
    ASSERT_TRUE(chat->visible());

    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN);
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_FALSE(tipDialog::instance()) << "every other dialog closes";
    EXPECT_EQ(ui::chatsystem::chatDialog::instance(), chat);
    EXPECT_FALSE(chat->visible());
    EXPECT_FALSE(chat->parent());
    EXPECT_EQ(ui::login::loadmap::instance(), loading) << "the map-loading screen stays";
    EXPECT_NE(ui::control::instance(), hud) << "a new main screen";
    const auto servers = NewselectserverDialog::getme();
    EXPECT_TRUE(servers->visible());
    EXPECT_EQ(servers->parent(), game->UIRoot.get());
    stage.frames(20);
    EXPECT_EQ(servers->x(), static_cast<int>((Kelb_Main::StageWidth - servers->width()) * 0.5));
}

TEST_F(Screens, AReconnectReplaysTheStatesWithoutTouchingTheScreens) {
    startGame();
    const auto tip = shown<tipDialog>();
    const auto picture = game->backgroundimg->texture();
    Kelb_Main::isReconnect = true;
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN);
    EXPECT_EQ(tipDialog::instance(), tip) << "no dialog closes";
    EXPECT_EQ(game->backgroundimg->texture(), picture);

    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOADMAP);
    EXPECT_EQ(tipDialog::instance(), tip);
    EXPECT_FALSE(ui::login::loadmap::instance() && ui::login::loadmap::instance()->visible());

    Kelb_Main::getme()->stageNotice("重连", true);
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_GAME);
    EXPECT_FALSE(Kelb_Main::isReconnect) << "the game state ends the reconnect";
    EXPECT_EQ(Kelb_Main::getme()->stageNoticeText(), "");
}

TEST_F(Screens, RoleSelectionAddsTheMaskingWordsEachTime) {
    texts(R"({"maskingword":{"0":"badword","1":"","5":"worse"}})");
    startGame(Kelb_Main::PROG_LOGIN);
    const size_t before = component::K3Component::m_cPatternV().size();
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_SELCHAR);
    EXPECT_EQ(component::K3Component::m_cPatternV().size(), before + 2) << "empty texts are skipped";
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_SELCHAR);
    EXPECT_EQ(component::K3Component::m_cPatternV().size(), before + 4);
}

TEST_F(Screens, AReconnectInRoleSelectionEntersAgainWithTheChosenRole) {
    texts(R"({"maskingword":{"0":"badword"}})");
    devserver::GameServer server;
    server.start();
    startGame(Kelb_Main::PROG_LOGIN);
    ASSERT_TRUE(connectTo(server));
    // The role chosen before the connection broke; the screen shows another.
    Kelb_Main::selectroleid = 3;
    Kelb_Main::selectrolename = "hero";
    const auto roles = ui::login::selectrole::getme();
    roles->m_nSelectID = 0;
    roles->m_strSelectName = "other";
    const auto picture = game->backgroundimg->texture();
    const size_t patterns = component::K3Component::m_cPatternV().size();

    Kelb_Main::isReconnect = true;
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_SELCHAR);
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_SELCHAR);
    ASSERT_TRUE(server.waitForMessage(0x0107, std::chrono::seconds(5))) << "the role selection is sent again";
    EXPECT_EQ(roles->m_nSelectID, 3);
    EXPECT_EQ(roles->m_strSelectName, "hero");
    EXPECT_EQ(game->backgroundimg->texture(), picture) << "no background change";
    EXPECT_EQ(component::K3Component::m_cPatternV().size(), patterns) << "no filter texts";
    Kelb_Main::selectroleid = -1;
    Kelb_Main::selectrolename.clear();
}

// Back (Escape on the desktop) in role selection, one case per dialog shown.
TEST_F(Screens, BackInRoleSelectionLeavesTheTopLoginDialog) {
    startGame(Kelb_Main::PROG_SELCHAR);
    const auto roles = shown<ui::login::selectrole>();
    roles->Players[0] = std::make_shared<StructDefines::stSelectPlayerInfo>();
    const auto create = shown<ui::login::createhero>();

    // The role creation on top: it slides out and the role list comes back.
    bool prevented = false;
    keyUp(27, &prevented);
    EXPECT_TRUE(prevented);
    stage.frames(20);
    EXPECT_EQ(create->x(), Kelb_Main::StageWidth);
    EXPECT_TRUE(roles->visible());
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_SELCHAR);

    // Only the role list: back to the server list, which closes the role list.
    create->setVisible(false);
    keyUp(27, &prevented);
    EXPECT_TRUE(prevented);
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_FALSE(ui::login::selectrole::instance());
    EXPECT_TRUE(NewselectserverDialog::getme()->visible());

    // Neither shown: the key is still taken and the state stays.
    Kelb_Main::g_gameProc = Kelb_Main::PROG_SELCHAR;
    keyUp(27, &prevented);
    EXPECT_TRUE(prevented);
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_SELCHAR);
}

TEST_F(Screens, MapLoadingClosesTheLoginScreensAndHidesTheHud) {
    startGame(Kelb_Main::PROG_SELCHAR);
    const auto roles = shown<ui::login::selectrole>();
    const auto servers = NewselectserverDialog::getme();
    const auto tip = shown<tipDialog>();
    const auto chat = shown<ui::chatsystem::chatDialog>();
    const auto hud = ui::control::getme();
    hud->setVisible(true);
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOADMAP);
    EXPECT_FALSE(ui::login::selectrole::instance());
    EXPECT_FALSE(NewselectserverDialog::instance());
    EXPECT_FALSE(tipDialog::instance());
    EXPECT_EQ(ui::chatsystem::chatDialog::instance(), chat);
    EXPECT_FALSE(chat->visible());
    const auto loading = ui::login::loadmap::getme();
    EXPECT_TRUE(loading->visible() || loading->isloading()) << "shown, or shown once its atlas is in";
    EXPECT_FALSE(hud->visible());
}

TEST_F(Screens, EnteringTheGameAsksForTheMallThenReportsTheStageReady) {
    devserver::GameServer server;
    server.start();
    startGame(Kelb_Main::PROG_LOADMAP);
    ASSERT_TRUE(connectTo(server));
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_GAME);
    EXPECT_TRUE(ui::control::getme()->visible());
    ASSERT_TRUE(server.waitForMessage(0x043F, std::chrono::seconds(5)));
    stage.frames(20, 16);  // 320 ms: not yet
    ASSERT_TRUE(testsupport::sentArrived(server, stage.driver()));
    for (const auto& m : server.received()) EXPECT_NE(m.id, 0x0209);
    stage.frames(20, 16);
    ASSERT_TRUE(server.waitForMessage(0x0209, std::chrono::seconds(5)));
    EXPECT_TRUE(Kelb_Main::ClientMapchangeComplete);
    const auto got = server.received();
    std::vector<uint16_t> ids;
    for (const auto& m : got)
        if (m.id != MsgDefines::stCretPing::value) ids.push_back(m.id);  // the test's own probe
    EXPECT_EQ(ids, (std::vector<uint16_t>{0x043F, 0x0209}));
}

// Back to the server list before the stage is reported: the report is the left session's, and
// the next connection never hears it.
TEST_F(Screens, LeavingBeforeTheStageIsReportedTakesTheReportAlong) {
    devserver::GameServer server;
    server.start();
    startGame(Kelb_Main::PROG_LOADMAP);
    ASSERT_TRUE(connectTo(server));
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_GAME);
    ASSERT_TRUE(server.waitForMessage(0x043F, std::chrono::seconds(5)));
    Kelb_Main::getme()->toSelectServer();
    ASSERT_TRUE(connectTo(server));
    stage.frames(40, 16);  // 640 ms: the report would be due
    ASSERT_TRUE(testsupport::sentArrived(server, stage.driver()));
    for (const auto& m : server.received()) EXPECT_NE(m.id, 0x0209);
}

TEST_F(Screens, BackToTheServerListLeavesTheServerAndForgetsTheRole) {
    startGame();
    ui::sbk::kf_sbkdialog::s_bTIsMatching = true;
    ui::sbk::kf_sbkdialog::s_bShCanBuy = false;
    const auto hud = ui::control::getme();
    hud->m_cQuestPanel->updatevo(0, rt::DynamicObject::make());
    hud->m_cQuestPanel->showTaskLst();
    auto icon = std::make_shared<component::K3Panel>();
    hud->m_cTIPGroug.push_back(icon);
    ui::chatsystem::chatDialog::getme();
    ui::chatsystem::chatDialog::AddChat(3, "", "a line");
    ui::login::loadmap::getme()->setVisible(true);
    anes::deviceInfo::deviceInfo::roleData()->set("zoneId", "7");

    Kelb_Main::getme()->toLogin(true);
    EXPECT_FALSE(ui::sbk::kf_sbkdialog::s_bTIsMatching);
    EXPECT_TRUE(ui::sbk::kf_sbkdialog::s_bShCanBuy);
    EXPECT_TRUE(hud->m_cQuestPanel->taskShowLst.empty());
    EXPECT_FALSE(icon->visible());
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_TRUE(ui::chatsystem::chatDialog::slot(0).empty());
    EXPECT_EQ(sdk::ljSdk::ljObj()->get("_id").toString(), "leave");
    const auto& role = anes::deviceInfo::deviceInfo::roleData();
    EXPECT_EQ(role->get("_id").toString(), "leaveServer");
    EXPECT_FALSE(role->hasOwnProperty("zoneId"));
    EXPECT_FALSE(ui::login::loadmap::getme()->visible());
    EXPECT_TRUE(NewselectserverDialog::getme()->visible());
}

// The sounds are cleared before the login screen returns, so the login music stays; the login
// package, when it was let go in game, is loaded again last.
TEST_F(Screens, BackToTheServerListClearsTheSoundsBeforeTheLoginMusicAndReloadsTheLoginPackage) {
    starttest::writePackage(dir, "ui_login", 32, 32, "#808000");
    startGame();
    const auto assets = AssetManager::getme();
    assets->PlayBGSound("bgsound_map", -1);
    ASSERT_TRUE(assets->getSound("bgsound_map"));
    ASSERT_FALSE(assets->getTextureAtlas("ui_login"));

    Kelb_Main::getme()->toSelectServer();
    EXPECT_FALSE(assets->getSound("bgsound_map"));
    ASSERT_TRUE(assets->getSound("bgsound_login"));
    EXPECT_GT(assets->getSound("bgsound_login")->nLoopTime, 1) << "for ever";
    EXPECT_TRUE(stage.driver().runUntil([&] { return assets->getTextureAtlas("ui_login") != nullptr; }));
}

// Back (Escape on the desktop) in game, one case per topmost dialog.
TEST_F(Screens, BackInGameClosesTheTopDialogOrAsks) {
    startGame();
    NewselectserverDialog::getme()->Close();  // in game only the main screen is up
    // No dialog: the question; its confirm returns to the server list.
    bool prevented = false;
    keyUp(27, &prevented);
    EXPECT_TRUE(prevented);
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "是否返回登录界面");
    EXPECT_EQ(ui::alertdialogmanager::current()->oneBtnName, "确 定");
    EXPECT_EQ(ui::alertdialogmanager::current()->twoBtnName, "取 消");

    // The alert open on top: it is cancelled and nothing else closes.
    const auto tip = shown<tipDialog>();
    game->UIRoot->addChild(ui::alertdialogmanager::dialog());
    keyUp(27);
    EXPECT_FALSE(ui::alertdialogmanager::current());
    EXPECT_EQ(tipDialog::instance(), tip);

    // A dialog with a close button on top: it closes.
    keyUp(27);
    EXPECT_FALSE(tipDialog::instance());

    // The character panel hidden but topmost: the question.
    const auto panel = ui::character::characterDialog::getme();
    game->UIRoot->addChild(panel);
    panel->setVisible(false);
    keyUp(27);
    EXPECT_TRUE(ui::alertdialogmanager::current());
    ui::alertdialogmanager::pressButton(1);
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
}

TEST_F(Screens, KeysPerStateAndProfile) {
    startGame();
    // The desktop: the phone's back key does nothing on key up but is suppressed on key down.
    bool prevented = true;
    keyUp(16777238, &prevented);
    EXPECT_FALSE(prevented);
    EXPECT_FALSE(ui::alertdialogmanager::current());
    for (uint32_t code : {27u, 16777238u, 13u}) {
        rt::KeyboardEvent down(rt::KeyboardEvent::KEY_DOWN, true, true, 0, code);
        Kelb_Main::getme()->onKeyDown(down);
        EXPECT_EQ(down.isDefaultPrevented(), code != 13) << code;
    }
    // Key 79 shows and hides the main screen, in any state.
    const auto hud = ui::control::getme();
    hud->setVisible(true);
    keyUp(79);
    EXPECT_FALSE(hud->visible());
    keyUp(79);
    EXPECT_TRUE(hud->visible());
    // Enter in game shows the hidden chat.
    EXPECT_FALSE(ui::chatsystem::chatDialog::instance() && ui::chatsystem::chatDialog::instance()->visible());
    keyUp(13);
    EXPECT_TRUE(ui::chatsystem::chatDialog::getme()->visible());
    // Enter gave the chat's input the focus: typed there, Escape is a letter.
    ui::chatsystem::chatDialog::getme()->getEdit(30)->loseFocus();

    // At the login screen without the server list page: the channel's exit question.
    Kelb_Main::g_gameProc = Kelb_Main::PROG_LOGIN;
    keyUp(27);
    EXPECT_TRUE(ui::alertdialogmanager::current());
}

TEST_F(Screens, AndroidsBackKeyAsksInGame) {
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"profile":"android"})"));
    rt::PlatformProfile::reset();
    starling::utils::SystemUtil::reset();
    startGame();
    NewselectserverDialog::getme()->Close();
    bool prevented = false;
    keyUp(27, &prevented);
    EXPECT_FALSE(prevented) << "Escape is no back key on a phone";
    keyUp(16777238, &prevented);
    EXPECT_TRUE(prevented);
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, "是否返回登录界面");
    rt::Settings::setCurrent(rt::Settings());
    rt::PlatformProfile::reset();
    starling::utils::SystemUtil::reset();
}

// The automatic login polls until the server list shows, then logs the desktop's account in
// once (with the test panel hidden); the one edition without it never does.
TEST_F(Screens, AutologinWaitsForTheServerListThenLogsInOnce) {
    startGame(Kelb_Main::PROG_LOGIN);
    Kelb_Main::szAccount = "player1";
    const auto servers = NewselectserverDialog::getme();
    servers->getPanel(4)->setVisible(false);
    const auto login = servers->getButton(2);
    ASSERT_TRUE(login);
    login->setVisible(true);
    login->setEnabled(false);
    servers->setVisible(false);

    Kelb_Main::getme()->Autologin();
    stage.frames(10);
    EXPECT_FALSE(login->enabled()) << "no login while the list is hidden";
    servers->setVisible(true);
    stage.frame(16);
    EXPECT_TRUE(login->enabled()) << "logged in on the next poll";
    login->setEnabled(false);
    stage.frames(10);
    EXPECT_FALSE(login->enabled()) << "the polling stopped";
    Kelb_Main::szAccount.clear();
}

// ---- the login background ----

class Background : public Screens {
protected:
    void SetUp() override {
        Screens::SetUp();
        starttest::writePackage(dir, "login_dlbg", 2048, 1024, "#305070");
        starttest::writePackage(dir, "ui_bgimg", 64, 32, "#703050");
        for (int n = 1; n <= 10; ++n)
            if (n != 2) starttest::writePackage(dir, "ui_cloud_" + std::to_string(n), 16, 16, "#f0f0f0");
    }
    // The cloud frame shown now (0: none).
    int cloudShown() {
        const auto t = game->backCloudAnima->texture();
        for (int n = 1; n <= 10; ++n)
            if (t && t == AssetManager::getme()->getTexture("ui_cloud_" + std::to_string(n))) return n;
        return 0;
    }
};

TEST_F(Background, TheLoginPictureFillsTheDesignSizeAndTheCloudsSkipMissingFrames) {
    startGame(Kelb_Main::PROG_LOADING);
    game->setBackGround("login_dlbg");
    // At once: the picture, whatever its own size, fills the design size from the origin.
    ASSERT_TRUE(game->backgroundimg->texture());
    EXPECT_EQ(game->backgroundimg->parent(), game->bagcgroundsprite.get());
    EXPECT_DOUBLE_EQ(game->bagcgroundsprite->scaleX(), 1366.0 / 2048);
    EXPECT_DOUBLE_EQ(game->bagcgroundsprite->scaleY(), 768.0 / 1024);
    EXPECT_EQ(game->bagcgroundsprite->x(), 0);
    EXPECT_EQ(game->backCloudAnima->parent(), game->bagcgroundsprite.get());
    EXPECT_EQ(cloudShown(), 0) << "the clouds are still loading";

    // Once loaded, the clouds step every 100 ms; frame 2 is missing and skipped.
    ASSERT_TRUE(stage.driver().runUntil([] { return AssetManager::getme()->getTexture("ui_cloud_10") != nullptr; }));
    std::vector<int> frames;
    for (int i = 0; i < 300 && frames.size() < 12; ++i) {
        stage.frame(16);
        const int n = cloudShown();
        if (n && (frames.empty() || frames.back() != n)) frames.push_back(n);
    }
    ASSERT_GE(frames.size(), 10u);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), 2), 0);
    const auto at = std::find(frames.begin(), frames.end(), 10);
    ASSERT_NE(at, frames.end());
    ASSERT_NE(at + 1, frames.end());
    EXPECT_EQ(*(at + 1), 1) << "the cycle goes on";
    EXPECT_EQ(*(at - 1), 9);

    // Another picture stops the clouds; the cloud image stays where it was.
    game->setBackGround("ui_bgimg");
    const int still = game->cloudindex;
    stage.frames(30);
    EXPECT_EQ(game->cloudindex, still);
    EXPECT_EQ(game->backCloudAnima->parent(), game->bagcgroundsprite.get());
}

TEST_F(Background, ClearingTwiceDoesNoHarmAndThePictureComesBackAboveTheMap) {
    startGame(Kelb_Main::PROG_LOADING);
    game->setBackGround("ui_bgimg", true);
    EXPECT_EQ(game->backgroundimg->parent(), game->TopBGLayer.get());
    // The picture is stored under its package's key, exempt from recycling: only the clearing
    // lets it go.
    const std::string key = "assets/" + starling::utils::SystemUtil::platDir() + "/textures/ui_bgimg.vmpk:ui_bgimg";
    const auto assets = AssetManager::getme();
    ASSERT_TRUE(assets->getTextureAtlas(key));
    const auto picture = assets->getTexture(key);
    ASSERT_TRUE(picture);
    game->clearBackGround();
    EXPECT_EQ(game->TopBGLayer->numChildren(), 0);
    EXPECT_FALSE(game->bagcgroundsprite->parent());
    EXPECT_FALSE(assets->getTextureAtlas(key));
    EXPECT_FALSE(assets->getTexture(key));
    EXPECT_TRUE(picture->isDisposed());
    game->clearBackGround();

    game->setBackGround("ui_bgimg");
    EXPECT_EQ(game->getChildIndex(game->bagcgroundsprite.get()), game->getChildIndex(gamemap::getme().get()) + 1);
    EXPECT_LT(game->getChildIndex(game->bagcgroundsprite.get()), game->getChildIndex(game->UIRoot.get()));
}

// Whether the object and each of its ancestors are visible and it is on the stage.
bool showsOnStage(const starling::display::DisplayObject& o) {
    if (!o.stage()) return false;
    for (const starling::display::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return true;
}

// A stage message from the game: the loading screen covers the map from the top UI layer, over
// the picture "ui_bgimg" in place of the map, the main screen hidden; the game state takes both
// away again.
TEST_F(Background, AMapChangeInTheGameShowsTheLoadingScreenOverItsPicture) {
    // The kit's login atlas, whose bar the screen draws, as the package the client loads.
    std::ostringstream o, e;
    ASSERT_EQ(assetkit::AssetKit::run({"atlas", std::string(std::getenv("VOMIRA_SOURCE_DIR")) +
                                           "/assets/textures/ui_login.json", dir.file("kit/login"), "--vmpk"},
                                      o, e),
              0)
        << e.str();
    std::filesystem::create_directories(starttest::texturesDir(dir));
    std::filesystem::copy_file(dir.file("kit/login/ui_login.vmpk"), starttest::texturesDir(dir, "ui_login.vmpk"));
    startGame(Kelb_Main::PROG_GAME);
    const auto hud = ui::control::getme();
    uint32_t firstBar = 0;
    // The first entry, then a change from the game on the way back (the game state released the
    // picture of the first).
    for (const int file : {2, 3}) {
        SCOPED_TRACE(file);
        hud->setVisible(true);
        devserver::StageEntry entry;
        entry.mapId = 100 + file;
        entry.fileId = static_cast<uint32_t>(file);
        const devserver::Bytes message = devserver::makeStage(entry);
        auto bytes = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(message.begin(), message.end()));
        gamemap::boIsChangeMap = false;
        gamemap::getme()->ChangeMap(std::make_shared<MsgDefines::AvatarMsgs::InitGameStageDecoder>(bytes));
        EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOADMAP);
        const auto screen = ui::login::loadmap::instance();
        ASSERT_TRUE(screen);
        const auto picture = [] { return AssetManager::getme()->getTexture("ui_bgimg"); };
        ASSERT_TRUE(stage.driver().runUntil(
            [&] { return screen->nComplete && picture() && game->backgroundimg->texture() == picture(); }));
        stage.frames(3);
        EXPECT_TRUE(screen->loading());
        EXPECT_TRUE(showsOnStage(*screen));
        EXPECT_EQ(screen->parent(), game->LoadMapUI.get());
        EXPECT_TRUE(showsOnStage(*game->backgroundimg));
        EXPECT_EQ(game->backgroundimg->parent(), game->bagcgroundsprite.get());
        EXPECT_EQ(game->getChildIndex(game->bagcgroundsprite.get()), game->getChildIndex(gamemap::getme().get()) + 1);
        EXPECT_FALSE(hud->visible());
        // The picture is what is drawn beside the screen's panel (the window is half the design
        // size), not the map.
        const auto shot = stage.screenshot();
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->getPixel32(shot->width() / 2, shot->height() - 40) & 0xFFFFFF, 0x703050u);
        // Half way, the bar is drawn as on the first change.
        screen->setValue(50);
        stage.frames(2);
        const uint32_t bar = stage.screenshot()->getPixel32(150, 336);
        EXPECT_NE(bar & 0xFFFFFF, 0x703050u) << "the bar is drawn";
        if (file == 2) firstBar = bar;
        EXPECT_EQ(bar, firstBar);

        Kelb_Main::SetGameProgress(Kelb_Main::PROG_GAME, false);
        EXPECT_FALSE(screen->visible());
        EXPECT_FALSE(game->bagcgroundsprite->parent());
        EXPECT_TRUE(hud->visible());
    }
}

}  // namespace

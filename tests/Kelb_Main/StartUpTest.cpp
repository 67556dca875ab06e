// The main class's start on the fake clock, as the program starts it: the native notice and
// pictures, the gate, the door following the load, the text table and state colours, the layers,
// the pictures' removal, the server list; its variants (one door frame, small textures, no
// content base), the gate with missing and broken pictures, the design size's fit, the content
// base from the update service, the worker check and the duplicate finder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <cmath>
#include <string>
#include <vector>

#include "Kelb_Main/StartWorld.h"
#include "ascript/parser/Script.h"
#include "component/K3UIManager.h"
#include "creatures/enumCreature.h"
#include "devserver/HttpServer.h"
#include "devserver/UpdateService.h"
#include "rt/CodeModule.h"
#include "launcher/Qorn_Mobile.h"
#include "rt/Application.h"
#include "rt/Clock.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/media/SoundMixer.h"
#include "starling/native/Stage.h"
#include "starling/text/BitmapFont.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "ui/login/NewselectserverDialog.h"

namespace {

using starling::utils::AssetManager;
using starttest::StartWorld;

// The native notice, the pictures and the gate, watched turn by turn until the login screen
// stands with the start pictures gone.
struct Watch {
    bool noticeWhileLoading = true;  // the notice showed until Starling started
    bool noticeHiddenAfter = true;
    bool gateInputsComplete = true;  // the gate opened only with all its inputs there
    std::vector<int> doorFrames;     // the door frame shown, each time it changed
    int64_t startGameAt = -1, removedAt = -1;
};

Watch runToLogin(StartWorld& w, const std::shared_ptr<Kelb_Main>& main, int maxTurns = 3000) {
    Watch seen;
    bool gateWasOpen = false;
    std::shared_ptr<starling::native::BitmapData> shown;
    const bool done = w.runUntil(
        [&] {
            starling::core::Starling* s = main->getStarling();
            const bool started = s && s->isStarted();
            if (!started && main->stageNoticeText() != "游戏初始化") seen.noticeWhileLoading = false;
            if (started && !main->stageNoticeText().empty()) seen.noticeHiddenAfter = false;
            if (main->boStart && !gateWasOpen) {
                gateWasOpen = true;
                if (!s || !s->context() || main->mDoorImages.empty()) seen.gateInputsComplete = false;
            }
            if (main->mDoorImg && main->mDoorImg->bitmapData() != shown) {
                shown = main->mDoorImg->bitmapData();
                for (size_t i = 0; i < main->mDoorImages.size(); ++i) {
                    auto b = std::dynamic_pointer_cast<starling::native::Bitmap>(main->mDoorImages[i]->content());
                    if (b && b->bitmapData() == shown) seen.doorFrames.push_back(static_cast<int>(i));
                }
            }
            const int64_t now = rt::getTimer();
            if (!main->isLoadingAssets && seen.startGameAt < 0) seen.startGameAt = now;
            if (seen.startGameAt >= 0 && !main->mBackground && seen.removedAt < 0) seen.removedAt = now;
            return Kelb_Main::g_gameProc == Kelb_Main::PROG_LOGIN && seen.removedAt >= 0 &&
                   ui::login::NewselectserverDialog::getme()->x() ==
                       static_cast<int>((Kelb_Main::StageWidth - ui::login::NewselectserverDialog::getme()->width()) * 0.5);
        },
        maxTurns);
    EXPECT_TRUE(done) << "login screen not reached; state " << Kelb_Main::g_gameProc;
    return seen;
}

// The test server's address without the trailing "/".
std::string serviceBase(const devserver::HttpServer& http) {
    std::string u = http.url("/");
    u.pop_back();
    return u;
}

rt::Value withCdn(const std::string& cdn) {
    rt::Value p = rt::Value::newObject();
    p.set("cdn", rt::Value(cdn));
    return p;
}

TEST(KelbStart, ReachesTheLoginScreenOnTheFakeClock) {
    StartWorld w;
    w.makeAll();
    w.openStage();
    const auto& main = w.start(withCdn("http://cdn.test/res/"));
    EXPECT_EQ(AssetManager::szRemoteCDNUrl, "http://cdn.test/res/");
    EXPECT_EQ(starling::media::SoundMixer::audioPlaybackMode(), "ambient");

    // At once: the notice centred on the native stage, Starling made but not started.
    EXPECT_EQ(main->stageNoticeText(), "游戏初始化");
    ASSERT_EQ(main->mLoadAni->parent(), w.stage.get());
    EXPECT_DOUBLE_EQ(main->mLoadAni->x, w.stage->stageWidth() * 0.5 - main->mLoadAni->width() * 0.5);
    ASSERT_TRUE(main->getStarling());
    EXPECT_FALSE(main->getStarling()->isStarted());
    EXPECT_EQ(main->getStarling()->stage()->stageWidth(), 1366);
    EXPECT_EQ(main->getStarling()->stage()->stageHeight(), 768);

    const Watch seen = runToLogin(w, main);
    EXPECT_TRUE(seen.noticeWhileLoading);
    EXPECT_TRUE(seen.noticeHiddenAfter);
    EXPECT_TRUE(seen.gateInputsComplete);
    EXPECT_TRUE(main->boStart);

    // The door opened across the second half of the load, frame after frame, with its sound.
    EXPECT_TRUE(main->playOpenDoor);
    ASSERT_FALSE(seen.doorFrames.empty());
    EXPECT_TRUE(std::is_sorted(seen.doorFrames.begin(), seen.doorFrames.end()));

    // At 1: the text table and the state colours, then the game's layers.
    EXPECT_EQ(creatures::enumCreature::NORMALSTATE, 16777215u);
    EXPECT_EQ(creatures::enumCreature::POSIONSTATE, 65280u);
    EXPECT_EQ(creatures::enumCreature::PETRIFACTIONSTATE, 8421504u);
    EXPECT_EQ(creatures::enumCreature::FIREWARNING, 16711680u);
    const auto game = Game::getme();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->numChildren(), 7);
    EXPECT_EQ(component::K3UIManager::UIRoot(), game->UIRoot);

    // The script interpreter started on the native stage, with only its own host names.
    using ascript::parser::Script;
    EXPECT_EQ(Script::_root.sharedObject().get(), static_cast<rt::Object*>(w.stage.get()));
    ASSERT_TRUE(Script::vm);
    EXPECT_EQ(Script::execute("return parseInt('12') + 1;").toInt(), 13);
    EXPECT_TRUE(Script::getDef("Kelb_Main").isUndefined());

    // The native pictures went 150 ms after the game started.
    EXPECT_GE(seen.removedAt - seen.startGameAt, 150);
    EXPECT_LT(seen.removedAt - seen.startGameAt, 150 + 40);
    EXPECT_FALSE(main->mDoorImg);
    EXPECT_TRUE(main->mDoorImages.empty());
    EXPECT_EQ(w.stage->getChildIndex(main.get()) >= 0, true);

    // The login screen: the server list shown, the login picture placed, the clouds on it.
    EXPECT_TRUE(ui::login::NewselectserverDialog::getme()->visible());
    ASSERT_TRUE(game->backgroundimg->texture());
    EXPECT_EQ(game->backgroundimg->parent(), game->bagcgroundsprite.get());
    EXPECT_DOUBLE_EQ(game->bagcgroundsprite->scaleX(), 1366.0 / 128);
    EXPECT_EQ(game->backCloudAnima->parent(), game->bagcgroundsprite.get());
    EXPECT_TRUE(main->getStarling()->hasStageEnterFrameListener(rt::fn(game.get(), &Game::__onCloudRun)));
}

TEST(KelbStart, LoadingJpgIsTheOnlyDoorFrame) {
    StartWorld w;
    w.makeAll();
    w.picture(w.dir.file("app/loading.jpg"), 683, 384, "#445566");
    w.openStage();
    const auto& main = w.start(withCdn("http://cdn.test/"));
    ASSERT_TRUE(w.runUntil([&] { return main->mDoorImages.size() == 1 && main->mDoorImages[0]->content(); }));
    // The picture on the stage is "loading.jpg", not the textures' background.
    ASSERT_TRUE(main->mBackground->content());
    EXPECT_EQ(main->mBackground->content()->bounds().width, 683);
    // Its one frame shows from 0.5 on and stays.
    main->onLoadProgress(0.5);
    const auto frame = std::dynamic_pointer_cast<starling::native::Bitmap>(main->mDoorImages[0]->content());
    EXPECT_EQ(main->mDoorImg->bitmapData(), frame->bitmapData());
    main->onLoadProgress(0.8);
    EXPECT_EQ(main->mDoorImg->bitmapData(), frame->bitmapData());
    runToLogin(w, main);
}

TEST(KelbStart, SmallTexturesTakeTheFontOutsideTheLargeFolder) {
    StartWorld w;
    w.makeAll();
    std::filesystem::remove_all(w.dir.file("app/assets/fonts/4096"));
    starling::textures::Texture::setMaxSize(2048);
    w.openStage();
    const auto& main = w.start(withCdn("http://cdn.test/"));
    runToLogin(w, main);
    EXPECT_FALSE(starling::text::BitmapFont::boCanLargeTexture);
    EXPECT_TRUE(AssetManager::getme()->getTexture("adobeblack_0"));
}

TEST(KelbStart, WithoutAContentBaseTheUpdateServiceGivesIt) {
    devserver::HttpServer http;
    devserver::UpdateService update(http);
    http.start();
    StartWorld w(R"("update":{"serviceUrl":")" + serviceBase(http) + R"("})");
    w.makeAll();
    update.answerText(devserver::UpdateService::updateJson("7", "http://content.test/base/"));
    w.openStage();
    AssetManager::szRemoteCDNUrl = "";
    const auto& main = w.start();
    ASSERT_TRUE(w.runUntil([] { return AssetManager::szRemoteCDNUrl == "http://content.test/base/"; }, 5000));
    const auto req = http.waitForRequest("/getUpdate.php", std::chrono::seconds(5));
    ASSERT_TRUE(req);
    EXPECT_EQ(req->query, "ver=&plat=android&appid=com.vomira.kelb.boltra&appver=1.0.0");
    runToLogin(w, main);
}

// The answer of the update service, one case per answer: the base is set only by a JSON answer
// with `content`.
TEST(KelbStart, UpdateAnswersKeepOrSetTheContentBase) {
    devserver::HttpServer http;
    devserver::UpdateService update(http);
    http.start();
    const std::string base = serviceBase(http);
    const struct {
        const char* name;
        std::function<void()> answer;
        const char* expected;
    } cases[] = {
        {"nochange", [&] { update.answerText("nochange"); }, "kept"},
        {"json", [&] { update.answerText(R"({"content":"http://new/"})"); }, "http://new/"},
        {"broken", [&] { update.answerText("{not json"); }, "kept"},
        {"error", [&] { update.answerStatus(500); }, "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWorld w(R"("update":{"serviceUrl":")" + base + R"("})");
        c.answer();
        AssetManager::szRemoteCDNUrl = "kept";
        // Without a stage only the content base is asked for.
        auto main = std::make_shared<Kelb_Main>();
        rt::Event added(rt::Event::ADDED_TO_STAGE);
        const size_t before = http.requests().size();
        main->onAddToStage(added);
        ASSERT_TRUE(w.runUntil([&] { return http.requests().size() > before; }, 5000));
        // The answer's turn: a few more turns in real time.
        for (int i = 0; i < 200 && std::string(c.expected) != AssetManager::szRemoteCDNUrl; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            w.frame();
        }
        for (int i = 0; i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            w.frame();
        }
        EXPECT_EQ(AssetManager::szRemoteCDNUrl, c.expected);
    }
}

// The gate with a start picture or door frame found nowhere or not decoding: logged, counted
// done, and the start goes on to the login screen.
struct GateCase {
    const char* name;
    void (*change)(StartWorld&);
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class KelbStartGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(KelbStartGate, ReachesTheLoginScreen) {
    StartWorld w;
    w.makeAll();
    GetParam().change(w);
    w.openStage();
    const auto& main = w.start(withCdn("http://cdn.test/"));
    const Watch seen = runToLogin(w, main);
    EXPECT_TRUE(seen.gateInputsComplete);
    EXPECT_TRUE(main->boStart);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, KelbStartGate,
    ::testing::Values(
        GateCase{"NoStartPicture", [](StartWorld& w) { std::filesystem::remove(w.textures("background.jpg")); }},
        GateCase{"BrokenStartPicture",
                 [](StartWorld& w) { w.dir.write("app/assets/res_and/textures/background.jpg", "not a picture"); }},
        GateCase{"DoorFrameMissing", [](StartWorld& w) { std::filesystem::remove(w.textures("kaimentx_3.jpg")); }},
        GateCase{"BrokenDoorFrame", [](StartWorld& w) { w.dir.write("app/assets/res_and/textures/kaimentx_5.jpg", "broken"); }},
        GateCase{"BrokenStorageCopyOfADoorFrame",
                 [](StartWorld& w) {
                     w.dir.write("documents/Vomira/com_vomira_kelb_boltra_1_0_0/assets/res_and/textures/kaimentx_1.jpg",
                                 "a stored copy that does not decode");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The gate's three inputs held back and let through one after another, in every order the
// start allows (the door frames are asked for only after the picture): it opens once, on the
// last of them, and not before; a frame that does not decode counts as its arrival.
enum class GateInput { Root, Picture, Frames };

struct GateOrder {
    const char* name;
    std::vector<GateInput> order;
    int brokenFrame;  // -1: none
};

void PrintTo(const GateOrder& c, std::ostream* os) { *os << c.name; }

class KelbStartGateOrder : public ::testing::TestWithParam<GateOrder> {};

TEST_P(KelbStartGateOrder, OpensOnTheLastInput) {
    StartWorld w;
    w.makeAll();
    w.openStage();
    const auto& main = w.start(withCdn("http://cdn.test/"));
    // Held: the picture's decode cancelled, the render context hidden from the main class.
    ASSERT_TRUE(main->mBackground);
    main->mBackground->unload();
    const auto starling = main->mStarling;
    main->mStarling.reset();
    w.frame();
    ASSERT_TRUE(starling->context()) << "Starling made its context on the first turn";

    // A turn; the door frames are held as soon as they are asked for.
    bool framesHeld = false;
    auto turn = [&] {
        w.frame();
        if (main->mDoorImages.size() == 9 && !framesHeld) {
            framesHeld = true;
            for (const auto& l : main->mDoorImages) l->unload();
        }
    };
    const auto& order = GetParam().order;
    for (size_t step = 0; step < order.size(); ++step) {
        SCOPED_TRACE(step);
        switch (order[step]) {
            case GateInput::Root:
                main->mStarling = starling;
                starling->dispatchEventWith(starling::events::Event::ROOT_CREATED);
                turn();
                break;
            case GateInput::Picture:
                // Decoded on the next turn; the door frames are asked for 10 ms later.
                main->mBackground->loadBytes(rt::readFileBytes(w.textures("background.jpg"), 1 << 20));
                turn();
                ASSERT_TRUE(main->mBackground->content());
                break;
            case GateInput::Frames:
                for (int i = 0; i < 5 && !framesHeld; ++i) turn();
                ASSERT_TRUE(framesHeld);
                for (int i = 0; i < 9; ++i) {
                    if (i == GetParam().brokenFrame)
                        main->mDoorImages[i]->loadBytes(std::vector<uint8_t>{'n', 'o'});
                    else
                        main->mDoorImages[i]->loadBytes(
                            rt::readFileBytes(w.textures("kaimentx_" + std::to_string(i + 1) + ".jpg"), 1 << 20));
                }
                turn();
                break;
        }
        if (step + 1 < order.size()) {
            EXPECT_FALSE(main->boStart) << "the gate opened before its last input";
        }
    }
    EXPECT_TRUE(main->boStart);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(main->mDoorImages[i]->content() != nullptr, i != GetParam().brokenFrame) << i;
    const Watch seen = runToLogin(w, main);
    EXPECT_TRUE(seen.noticeHiddenAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, KelbStartGateOrder,
    ::testing::Values(GateOrder{"RootPictureFrames", {GateInput::Root, GateInput::Picture, GateInput::Frames}, -1},
                      GateOrder{"PictureRootFrames", {GateInput::Picture, GateInput::Root, GateInput::Frames}, -1},
                      GateOrder{"PictureFramesRoot", {GateInput::Picture, GateInput::Frames, GateInput::Root}, -1},
                      GateOrder{"AFrameFailsLast", {GateInput::Picture, GateInput::Root, GateInput::Frames}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KelbStart, TheDoorFollowsTheLoadFromHalfWay) {
    StartWorld w;
    w.makeAll();
    w.openStage();
    const auto& main = w.start(withCdn("http://cdn.test/"));
    ASSERT_TRUE(w.runUntil([&] {
        return main->mDoorImages.size() == 9 &&
               std::all_of(main->mDoorImages.begin(), main->mDoorImages.end(), [](const auto& l) { return l->content(); });
    }));
    auto frameShown = [&]() -> int {
        for (size_t i = 0; i < main->mDoorImages.size(); ++i) {
            auto b = std::dynamic_pointer_cast<starling::native::Bitmap>(main->mDoorImages[i]->content());
            if (b->bitmapData() == main->mDoorImg->bitmapData()) return static_cast<int>(i);
        }
        return -1;
    };
    main->mDoorImg->setBitmapData(nullptr);
    main->playOpenDoor = false;
    // Each request of the door's sound is seen once and taken away again.
    const auto assets = AssetManager::getme();
    assets->removeAllSound();
    int doorSounds = 0;
    const struct {
        double p;
        int frame;
    } steps[] = {{0.3, -1}, {0.5, 0}, {0.55, 1}, {0.61, 2}, {0.75, 5}, {0.9, 5}, {0.95, 8}, {0.99, 8}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.p);
        main->onLoadProgress(step.p);
        EXPECT_EQ(frameShown(), step.frame);
        EXPECT_EQ(main->playOpenDoor, step.p >= 0.5);
        if (const auto sound = assets->getSound("bgsound_openDoor")) {
            ++doorSounds;
            EXPECT_EQ(sound->nLoopTime, 1) << "played once, not for ever";
            assets->removeAllSound();
        }
    }
    EXPECT_EQ(doorSounds, 1);
}

TEST(KelbStart, TheDesignSizeGrowsToTheScreensAspect) {
    const struct {
        double w, h;
        int width, height;
    } cases[] = {
        {2208, 1242, 1366, 768},  // 16:9: sx < sy by a hair, the height is kept
        {2048, 1536, 1366, 1024}, // 4:3: the height grows
        {1366, 768, 1366, 768},
        {2560, 1080, 1820, 768},  // wider: the width grows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Kelb_Main::StageWidth = 1366;
        Kelb_Main::StageHeight = 768;
        Kelb_Main::fitDesignSize(c.w, c.h);
        EXPECT_EQ(Kelb_Main::StageWidth, c.width);
        EXPECT_EQ(Kelb_Main::StageHeight, c.height);
    }
}

TEST(KelbStart, NoWorkerModuleIsFetchedAndDuplicatesAreCounted) {
    devserver::HttpServer http;
    http.start();
    StartWorld w;
    // A version list that names a different worker module than the application's copy.
    w.dir.write("app/workerswfs/loadworker.swf", "the application's module");
    w.dir.write("documents/Vomira/com_vomira_kelb_boltra_1_0_0/lastversion.json",
                R"({"files":{"workerswfs/loadworker.swf":{"crc":305419896}}})");
    AssetManager::szRemoteCDNUrl = http.url("/");
    auto main = std::make_shared<Kelb_Main>();
    main->init();
    for (int i = 0; i < 10; ++i) w.frame();
    EXPECT_TRUE(http.requests().empty()) << "nothing is downloaded";
    EXPECT_FALSE(rt::File(w.dir.file("documents/Vomira/com_vomira_kelb_boltra_1_0_0/workerswfs/loadworker.swf")).exists());
    EXPECT_TRUE(main->hasEventListener(rt::Event::ENTER_FRAME)) << "continueInit ran";

    const std::string hundred(100, 'x');
    w.dir.write("dups/a.bin", hundred);
    w.dir.write("dups/sub/b.bin", hundred);
    w.dir.write("dups/c.bin", "other");
    main->getfilecrc(rt::File(w.dir.file("dups")));
    EXPECT_EQ(main->totlesize, 100);
    EXPECT_EQ(main->map1->size(), 2u);
}

}  // namespace

namespace {

// ---- activation and the window's size, per profile ----

TEST(KelbActivation, TheDesktopKeepsDrawingAndFitsTheWindowOnEachResize) {
    StartWorld w;
    w.makeAll();
    w.openStage();
    const auto& main = w.start(withCdn("http://cdn.test/"));
    // The first resize (the start picture's) sets the window to the design size.
    ASSERT_TRUE(w.runUntil([&] { return main->boInit; }));
    EXPECT_EQ(w.stage->stageWidth(), 1366);
    EXPECT_EQ(w.stage->stageHeight(), 768);

    // Deactivated while the start assets load: only the sound is handled.
    ASSERT_TRUE(w.runUntil([&] { return main->getStarling()->isStarted(); }));
    rt::Application::nativeApplication()->setActive(false);
    EXPECT_TRUE(main->getStarling()->isStarted());
    EXPECT_EQ(rt::Application::nativeApplication()->systemIdleMode(), "keepAwake");
    rt::Application::nativeApplication()->setActive(true);

    // Two resizes while the start picture shows: it covers the window after each.
    for (const auto& [width, height] : {std::pair{1000, 700}, std::pair{1600, 900}}) {
        SCOPED_TRACE(width);
        if (!main->mBackground) break;
        // The player drags the window to a new size.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = width;
        e.window.data2 = height;
        w.stage->injectEvent(e);
        w.frame();
        EXPECT_EQ(main->stagefullwidth, width);
        EXPECT_EQ(Kelb_Main::StageWidth, 1366) << "the design size stays on the desktop";
        EXPECT_EQ(Kelb_Main::StageHeight, 768);
        if (main->mBackground && main->mBackground->content()) {
            EXPECT_NEAR(main->mBackground->width(), width, 0.5);
            EXPECT_NEAR(main->mBackground->height(), height, 0.5);
        }
        const auto vp = main->getStarling()->viewPort();
        EXPECT_NEAR(vp.width / vp.height, 1366.0 / 768, 0.01);
    }

    runToLogin(w, main);
    // After the start: deactivation keeps Starling running and lets the screen dim.
    rt::Application::nativeApplication()->setActive(false);
    EXPECT_TRUE(main->getStarling()->isStarted());
    EXPECT_EQ(rt::Application::nativeApplication()->systemIdleMode(), "normal");
    rt::Application::nativeApplication()->setActive(true);
    EXPECT_EQ(rt::Application::nativeApplication()->systemIdleMode(), "keepAwake");
}

TEST(KelbActivation, APhoneStopsDrawingInTheBackgroundAndFitsItsFullScreenOnce) {
    StartWorld w(R"("profile":"android")");
    w.makeAll();
    w.openStage();
    const auto& main = w.start(withCdn("http://cdn.test/"));
    runToLogin(w, main);
    // No extension reports a size: the stage's full-screen size is measured, once.
    const int fullW = w.stage->fullScreenWidth(), fullH = w.stage->fullScreenHeight();
    EXPECT_EQ(main->stagefullwidth, fullW);
    EXPECT_EQ(main->stagefullheight, fullH);
    int expectW = 1366, expectH = 768;
    {
        Kelb_Main::StageWidth = 1366;
        Kelb_Main::StageHeight = 768;
        Kelb_Main::fitDesignSize(fullW, fullH);
        expectW = Kelb_Main::StageWidth;
        expectH = Kelb_Main::StageHeight;
    }
    main->onResize(nullptr);
    EXPECT_EQ(Kelb_Main::StageWidth, expectW);
    EXPECT_EQ(Kelb_Main::StageHeight, expectH);
    EXPECT_EQ(main->getStarling()->stage()->stageWidth(), expectW);

    rt::Application::nativeApplication()->setActive(false);
    EXPECT_FALSE(main->getStarling()->isStarted());
    rt::Application::nativeApplication()->setActive(true);
    EXPECT_TRUE(main->getStarling()->isStarted());
}

}  // namespace

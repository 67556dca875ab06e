// The launcher from start to hand-over on the headless stage, against the test server's update
// service and content: the version query, "nochange", a verified resource update with consent,
// the store redirect, silence, the slides and the channel bootstrap.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Kelb_Main.h"
#include "assetkit/LauncherWriter.h"
#include "launcher/LauncherFixture.h"
#include "launcher/Qorn_Mobile.h"
#include "launcher/ljsdkLoader.h"
#include "rt/Application.h"
#include "rt/Charset.h"
#include "rt/CodeModule.h"
#include "rt/FileUtil.h"
#include "rt/MainLoop.h"
#include "rt/NavigateToURL.h"
#include "rt/ProgressEvent.h"
#include "rt/StageOrientationEvent.h"
#include "sdk/ljSdk.h"
#include "support/LogCapture.h"

namespace {

using launcher::Qorn_Mobile;
namespace fs = std::filesystem;

// Gives each test a running server, the launcher's pictures and the registered code modules. Most
// tests go through start(); some set up or call Qorn_Mobile directly to reach a single step.
// TearDown runs before the fixture's destructor, so the launcher is reset while the stage and the
// server still exist.
class LauncherTest : public ::testing::Test, public launchertest::LauncherFixture {
protected:
    LauncherTest() : LauncherFixture("", true) {}
    void SetUp() override {
        http.start();
        serviceUrl = http.url("/");
        // The server's address is known only once it runs, so the settings are built again
        // afterwards with serviceUrl in them. The base is kept without its final slash.
        serviceUrl.pop_back();
        useSettings(R"("launcher":{"channelTimeoutMs":3000})");
        assetkit::LauncherWriter::pictures(dir.file("app"));
        // The hand-over loads the game as a code module, and loading one that is not registered
        // throws.
        launcher::registerCodeModules();
    }
    void TearDown() override {
        Qorn_Mobile::reset();
        launcher::ljsdkLoader::reset();
        // The game's instance lives for the process: forget what this test's launcher handed it.
        Kelb_Main::getme()->loaderParameters = rt::Value();
        Kelb_Main::getme()->setLjsdkLoader(nullptr);
    }
    // Runs the launcher's entry point on the headless stage and returns the instance. A test that
    // needs the instance earlier may call getme() before this, as the slides test does.
    std::shared_ptr<Qorn_Mobile> start() {
        launcher::Qorn_ios_ruvex::start(stage->nativeStage());
        return Qorn_Mobile::getme();
    }
    // The parameters become an object when the launcher hands over. TearDown sets them back to an
    // empty value, or the next test's wait would end at once.
    bool handedOver() { return Kelb_Main::getme()->loaderParameters.isObject(); }
    std::string handedCdn() { return Kelb_Main::getme()->loaderParameters.get("cdn").toString(); }
    void writeStored(const std::string& name, const std::string& text) {
        // The texts written by these tests are plain ASCII, which has the same bytes in Cp936, so
        // storedText can compare the raw bytes without decoding them.
        rt::writeFileAtomic(stored(name), rt::encodeText(text, rt::Charset::Cp936));
    }
    std::string appid() { return rt::Settings::current().getString("applicationID"); }
    std::string storedText(const std::string& name) {
        const auto bytes = rt::readFileBytes(stored(name), 4096);
        return std::string(bytes.begin(), bytes.end());
    }
    // The launcher has one alert member for consent, store and failure messages, so being visible
    // is not enough and the text is compared too.
    static bool failureShown(const Qorn_Mobile& launcher) {
        return launcher.mAlert && launcher.mAlert->visible &&
               launcher.mAlert->m_TextField->htmlText() == Qorn_Mobile::kUpdateFailedText;
    }
    static bool logged(const testsupport::LogCapture& log, std::string_view start) {
        // Compares only the start of each line, so a test can leave out details that vary, such as
        // a path after the colon.
        return std::any_of(log.traces().begin(), log.traces().end(),
                           [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }
};

// Writes past `bytes` fail (EFBIG) while it lives: a full or limited disk.
class FileSizeLimit {
public:
    // The limit holds for the whole process, including the server and worker threads, so an
    // instance should live only as long as the test needs it.
    explicit FileSizeLimit(rlim_t bytes) {
        // A write past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write returns EFBIG instead.
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handling does. The other way round, a write in
        // between could still end the process.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    // A copy would restore the limit when it is destroyed, while the first instance is still meant
    // to hold it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
};

TEST_F(LauncherTest, NochangeHandsOverTheContentBaseOfTheUpdateRecord) {
    writeStored("update.info", R"({"ver":"7","cdn":"http://cdn.example/r/"})");
    start();
    ASSERT_TRUE(waitFor([&] { return handedOver(); }));
    EXPECT_EQ(handedCdn(), "http://cdn.example/r/");
    auto req = http.waitForRequest("/getUpdate.php", std::chrono::seconds(1));
    ASSERT_TRUE(req);
    // ver comes from the stored record and appver from the settings' versionNumber; spCom is sent
    // even when it is empty.
    EXPECT_EQ(req->query, "ver=7&plat=android&appid=" + appid() + "&spCom=&appver=1.0.5");
    // The launcher and its background go 2000 ms after the hand-over.
    auto launcher = Qorn_Mobile::getme();
    EXPECT_TRUE(launcher->parent());
    // 130 turns of 16 ms make 2080 ms, just past the 2000 ms.
    for (int i = 0; i < 130; ++i) driver().turn(16);
    EXPECT_FALSE(launcher->parent());
    EXPECT_FALSE(launcher->mBackGroundBmp->bitmapData());
}

TEST_F(LauncherTest, AnUpdateIsFetchedWithConsentVerifiedAndRecorded) {
    dir.write("app/filesversion.json", launchertest::listBytes(R"({"ver":"1","files":{}})"));
    // The sizes add up to 1048576 + 524288 = 1572864 bytes, which is 1.5 times 1048576 and appears
    // as 1.50MB in the alert.
    const std::string list =
        content({{"ui/a.png", std::string(1048576, 'a')}, {"ui/b.png", std::string(524288, 'b')}}, "9");
    // The list is written after content() has read the folder, so it does not name itself. It is
    // served compressed here and plain in the failure tests.
    dir.write("content/filesversion.json", launchertest::listBytes(list, true));
    // The address is given without a final slash. The launcher adds one, as the handed-over base
    // and the record below show.
    update->answerText(devserver::UpdateService::updateJson("9", http.url("/c")));
    auto launcher = start();
    ASSERT_TRUE(waitFor([&] { return launcher->mAlert && launcher->mAlert->visible; }));
    EXPECT_EQ(launcher->mAlert->m_TextField->htmlText(),
              "有必要的资源文件需要更新,更新的数据为1.50MB,若更新请确认,取消将退出游戏.");
    auto listReq = http.waitForRequest("/c/filesversion.json", std::chrono::seconds(1));
    ASSERT_TRUE(listReq);
    // The list is requested with the new version as its query.
    EXPECT_EQ(listReq->query, "9");
    // The alert's handler is called directly in place of a click. Nothing is downloaded before it,
    // and the progress bar exists as soon as it returns.
    launcher->mAlert->onYes(nullptr);
    ASSERT_TRUE(launcher->mProgressBar);
    ASSERT_TRUE(waitFor([&] { return handedOver(); }));
    EXPECT_EQ(handedCdn(), http.url("/c/"));
    // dir.read takes a path relative to the temporary folder, so the folder's own path and the
    // slash after it are cut off.
    EXPECT_EQ(dir.read(stored("ui/b.png").substr(dir.path().size() + 1)), std::string(524288, 'b'));
    const auto info = rt::readFileBytes(stored("update.info"), 4096);
    EXPECT_EQ(std::string(info.begin(), info.end()), R"({"ver":"9","cdn":")" + http.url("/c/") + R"("})");
    EXPECT_FALSE(launcher->mProgressBar);
}

// A file whose every answer is corrupt (three tries): the player is told before the game
// starts on the files as they are, the log says why, and "update.info" keeps its version.
TEST_F(LauncherTest, AFailedUpdateIsShownAndLoggedThenStartsTheGameAndKeepsTheUpdateRecord) {
    testsupport::LogCapture log;
    writeStored("update.info", R"({"ver":"7","cdn":"http://cdn.example/r/"})");
    dir.write("app/filesversion.json", launchertest::listBytes(R"({"ver":"1","files":{}})"));
    const std::string list = content({{"ui/a.png", "aaaa"}, {"ui/b.png", "bbbb"}}, "9");
    dir.write("content/filesversion.json", launchertest::listBytes(list));
    // Only b.png is damaged. a.png still passes its check, which gives "1 of 2 files" in the log.
    http.setFault("/c/ui/b.png", devserver::HttpFault::CorruptBody);
    update->answerText(devserver::UpdateService::updateJson("9", http.url("/c/")));
    auto launcher = start();
    ASSERT_TRUE(waitFor([&] { return launcher->mAlert && launcher->mAlert->visible; }));
    // This first yes consents to the download. The second one, further down, closes the failure
    // message and lets the game start.
    launcher->mAlert->onYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return failureShown(*launcher); }));
    EXPECT_FALSE(handedOver()) << "the game waits for the player";
    EXPECT_TRUE(logged(log, "update failed: 1 of 2 files not verified"));
    const auto requests = http.requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/c/ui/b.png"; }), 3);
    launcher->mAlert->onYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return handedOver(); }));
    // With version 7 still recorded, the next start asks for the update again. The content base of
    // the old record is kept as well.
    EXPECT_EQ(storedText("update.info"), R"({"ver":"7","cdn":"http://cdn.example/r/"})");
    // The verified file stays in the storage folder although the update as a whole failed.
    EXPECT_TRUE(fs::exists(stored("ui/a.png")));
    EXPECT_FALSE(fs::exists(stored("ui/b.png")));
}

// The newest list arrives but cannot be saved (here: a file-size limit it exceeds): the worker
// would find no list to compare and call the update done. The update has failed instead.
TEST_F(LauncherTest, AFileListThatCannotBeSavedFailsTheUpdate) {
    testsupport::LogCapture log;
    writeStored("update.info", R"({"ver":"7","cdn":"http://cdn.example/r/"})");
    dir.write("app/filesversion.json", launchertest::listBytes(R"({"ver":"1","files":{}})"));
    const std::string list = content({{"ui/a.png", "aaaa"}}, "9");
    // Members other than `ver` and `files` are kept as they are: padding past the limit.
    dir.write("content/filesversion.json",
              launchertest::listBytes(R"({"pad":")" + std::string(64 * 1024, 'x') + R"(",)" + list.substr(1)));
    update->answerText(devserver::UpdateService::updateJson("9", http.url("/c/")));
    // The limit is set after the test has written its own files, as it would hit those too. The
    // served list is uncompressed and longer than 65536 bytes, so it cannot fit in 16384, while
    // the small files still can.
    FileSizeLimit limit(16 * 1024);
    auto launcher = start();
    // No consent is asked for here: the failure comes before there is anything to compare.
    ASSERT_TRUE(waitFor([&] { return failureShown(*launcher); }));
    // A wait of zero only looks at requests that have already come in. It shows that the list was
    // fetched and that saving it was the step that failed.
    EXPECT_TRUE(http.waitForRequest("/c/filesversion.json", std::chrono::seconds(0)));
    EXPECT_TRUE(logged(log, "update failed: file list not saved:"));
    launcher->mAlert->onYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return handedOver(); }));
    EXPECT_EQ(storedText("update.info"), R"({"ver":"7","cdn":"http://cdn.example/r/"})");
    EXPECT_FALSE(fs::exists(stored("filesversion.json")));
    EXPECT_FALSE(fs::exists(stored("ui/a.png")));
}

// An answer without a version, whose list is saved before the worker is ready: the file check
// still starts (it would otherwise wait for ever).
TEST_F(LauncherTest, WithoutAVersionTheCheckStartsWhenTheWorkerIsReadyAfterTheList) {
    const std::string list = launchertest::listBytes(R"({"files":{}})");
    dir.write("app/filesversion.json", list);
    writeStored("filesversion.json", R"({"files":{}})");
    auto launcher = Qorn_Mobile::getme();
    // The launcher is not started. These two fields are set by hand to the state in which the list
    // has arrived and the worker has not yet reported.
    launcher->mThisCDN = http.url("/c/");
    launcher->mFileVersionLoaded = true;
    bool complete = false;
    auto worker = launcher::UpdateWorker::getMe();
    // The listeners are added before init(), so that the worker's "init" event finds them.
    // onUpdateInit then has to start the check itself, since no later event about the list will
    // come.
    worker->addEventListener("init", rt::fn(launcher, &Qorn_Mobile::onUpdateInit));
    worker->addEventListener(rt::Event::COMPLETE, rt::fn([&] { complete = true; }));
    worker->init();
    EXPECT_TRUE(waitFor([&] { return complete; }, 5000));
}

TEST_F(LauncherTest, TheConsentAlertAndTheBarOverTheBackground) {
    // Without an answer the launcher does not move on by itself, so the progress events below can
    // be fed to it by hand.
    update->answerSilence();
    auto launcher = start();
    ASSERT_TRUE(waitFor([&] { return launcher->mBackGroundBmp->bitmapData() != nullptr; }));
    auto event = [](const char* type, double loaded, double total) {
        return std::make_shared<rt::ProgressEvent>(type, false, false, loaded, total);
    };
    // For "begin" the two numbers are the file count and the total bytes: 10 files and 12582912
    // bytes, shown as 12.00MB. For "next" they are the current file and the count, for "progress"
    // the bytes so far and the total.
    launcher->onProgress(event("begin", 10, 12582912));
    launcher->confirmDownload();
    launcher->onProgress(event("next", 3, 10));
    launcher->onProgress(event("progress", 1572864, 12582912));
    EXPECT_EQ(launcher->mProgressBar->m_TextField->htmlText(), "(3/10)1.50MB/12.00MB");
    EXPECT_EQ(launcher->mProgressBar->getValue(), 1572864);
    // This scale is not the share already loaded, which would be 1572864 / 12582912 = 0.125; that
    // is held by the bar's value.
    EXPECT_DOUBLE_EQ(launcher->mProgressBar->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(launcher->mProgressBar->y, 384.0 / 5 * 4);
    EXPECT_TRUE(stage->matchesReference("launcher_consent"));
}

TEST_F(LauncherTest, TheStoreAlertOpensThePageOrLeavesWithZero) {
    // The third argument is the store page. With it the launcher offers the page and does not go
    // on to a resource update.
    update->answerText(devserver::UpdateService::updateJson("3", "http://c/", "http://store.example/app"));
    auto launcher = start();
    ASSERT_TRUE(waitFor([&] { return launcher->mAlert && launcher->mAlert->visible; }));
    EXPECT_EQ(launcher->mAlert->m_TextField->htmlText(), "有新版本需要更新,前往更新,若更新请确认,取消将退出游戏.");
    launcher->mAlert->onYes(nullptr);
    ASSERT_FALSE(rt::navigationRecords().empty());
    EXPECT_EQ(rt::navigationRecords().back().url, "http://store.example/app");
    // Opening the page leaves the program running and the game not started. The same alert can
    // then still be declined, which is what ends the program.
    EXPECT_FALSE(rt::MainLoop::instance().exitRequested());
    launcher->mAlert->onNo(nullptr);
    EXPECT_TRUE(rt::MainLoop::instance().exitRequested());
    EXPECT_EQ(rt::MainLoop::instance().exitCode(), 0);
    EXPECT_FALSE(handedOver());
}

TEST_F(LauncherTest, SilenceDeletesTheStorageFilesAndAsksAgainWithoutAVersion) {
    writeStored("update.info", R"({"ver":"7","cdn":"http://cdn.example/r/"})");
    writeStored("filesversion.json", "{}");
    writeStored("lastversion.json", "{}");
    update->answerSilence();
    start();
    std::optional<devserver::HttpRequest> first, second;
    ASSERT_TRUE(waitFor([&] {
        // The wait is zero because waitFor has to keep turning frames: the launcher's time-out
        // runs on the frame clock. The first request seen is the one with version 7, and the next
        // is the repeat.
        if (!first) first = http.waitForRequest("/getUpdate.php", std::chrono::milliseconds(0));
        else if (!second) second = http.waitForRequest("/getUpdate.php", std::chrono::milliseconds(0));
        return second.has_value();
    }));
    EXPECT_EQ(first->param("ver"), "7");
    EXPECT_EQ(second->param("ver"), "");
    EXPECT_EQ(second->query.rfind("ver=&plat=android&", 0), 0u);
    for (const char* name : {"update.info", "filesversion.json", "lastversion.json"})
        EXPECT_FALSE(fs::exists(stored(name))) << name;
    ASSERT_TRUE(waitFor([&] { return handedOver(); }));
    // The content base was read from update.info before the file was deleted, so it is still
    // handed over.
    EXPECT_EQ(handedCdn(), "http://cdn.example/r/");
}

TEST_F(LauncherTest, SlidesShowInNumberOrderWithTheirFadesThenTheLauncherGoesOnWithoutABackground) {
    // The background picture is removed so that the launcher also has to finish without one.
    fs::remove(dir.file("app/assets/res_and/textures/background.jpg"));
    for (const char* name : {"10.png", "2.png", "logo.PNG"})
        assetkit::LauncherWriter::slide(dir.file(std::string("app/chameleon/") + name), 64, 32, 0xFF0000FF);
    // This file is listed by its name, since the list is made before any picture is decoded.
    dir.write("app/flash/3.png", "not a picture");
    assetkit::LauncherWriter::startHbd(dir.file("app"), "1000,0.1");
    // The slides and timings are read when the launcher is created, so the files above have to
    // exist before this call.
    auto launcher = Qorn_Mobile::getme();
    ASSERT_EQ(launcher->loaderArr.size(), 3u);
    // Names are sorted by number within a folder, so 2 comes before 10, and the slides of
    // "chameleon" come before those of "flash". logo.PNG has no number and is left out.
    EXPECT_EQ(launcher->loaderArr[0].name(), "2.png");
    EXPECT_EQ(launcher->loaderArr[1].name(), "10.png");
    EXPECT_EQ(launcher->loaderArr[2].name(), "3.png");
    EXPECT_EQ(launcher->TimeNum, 1000);
    EXPECT_DOUBLE_EQ(launcher->TimeAlp, 0.1);
    start();
    // The channel service is ready 200 ms later, the show starts 1000 ms after that.
    ASSERT_TRUE(waitFor([&] { return launcher->mHbloaderBmp->bitmapData() != nullptr; }));
    EXPECT_GE(rt::getTimer(), 1200);
    const int shownAt = launcher->mShowTime;
    int frames = 0;
    // TimeAlp is added once per turn, so an alpha of 1 takes 1 / 0.1 = 10 turns. The bound of 50
    // ends the loop if the fade gets stuck.
    while (launcher->mHbloaderBmp->alpha() < 1 && frames < 50) {
        driver().turn(16);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    auto first = launcher->mHbloaderBmp->bitmapData();
    // The picture may be empty between two slides. Only a different picture that is really there
    // counts as the second slide.
    ASSERT_TRUE(waitFor([&] { return launcher->mHbloaderBmp->bitmapData() != first && launcher->mHbloaderBmp->bitmapData(); }));
    EXPECT_GE(launcher->mShowTime - shownAt, 2500);
    // 3.png cannot be decoded, and the launcher has to pass over it to get this far.
    ASSERT_TRUE(waitFor([&] { return handedOver(); }));
    EXPECT_FALSE(launcher->mBackGroundBmp->bitmapData());
    EXPECT_EQ(Kelb_Main::getme()->ljsdkLoader(), launcher::ljsdkLoader::getMe());
    EXPECT_EQ(launcher::ljsdkLoader::getMe()->ljsdk(), sdk::ljSdk::getMe()) << "the game's wrapper is attached";
}

TEST_F(LauncherTest, OnAPhoneOnlyTheLandscapeOrientationsOccurAndTheDeviceStaysAwakeWhileActive) {
    // This replaces the settings made in SetUp, including the channel time-out. The service
    // address stays, because useSettings puts serviceUrl in each time.
    useSettings(R"("profile":"android")");
    start();
    ASSERT_TRUE(waitFor([&] { return handedOver(); }));
    struct Case {
        const char* after;
        bool cancelled;
    };
    for (const Case& c : {Case{"default", true}, Case{"upsideDown", true}, Case{"unknown", true},
                          Case{"rotatedLeft", false}, Case{"rotatedRight", false}}) {
        // The event is made cancelable, as preventDefault() would otherwise have no effect. The
        // launcher refuses an orientation by cancelling the change.
        auto e = std::make_shared<rt::StageOrientationEvent>(rt::StageOrientationEvent::ORIENTATION_CHANGING,
                                                             false, true, "rotatedLeft", c.after);
        stage->nativeStage().dispatchEvent(e);
        EXPECT_EQ(e->isDefaultPrevented(), c.cancelled) << c.after;
    }
    const auto& app = rt::Application::nativeApplication();
    app->dispatchEvent(std::make_shared<rt::Event>(rt::Event::ACTIVATE));
    EXPECT_EQ(app->systemIdleMode(), "keepAwake");
    app->dispatchEvent(std::make_shared<rt::Event>(rt::Event::DEACTIVATE));
    EXPECT_EQ(app->systemIdleMode(), "normal");
}

TEST(ljsdkLoaderTest, TheInitialisationOutcomeIsReplayedToTheAttachedWrapper) {
    struct Case {
        const char* name;
        bool attachFirst;
        // 1 reports success, and 0 stands for a failure here.
        int code;
        bool attachNull;
        bool inited;
    };
    const Case cases[] = {
        {"attached after success", false, 1, false, true},
        {"attached before the outcome", true, 1, false, true},
        {"attached after a failure", false, 0, false, false},
        {"null attached", false, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher::ljsdkLoader::reset();
        // The flags are static, so the success of one case would otherwise be seen by the next.
        sdk::ljSdk::isInited = false;
        auto loader = launcher::ljsdkLoader::getMe();
        auto wrapper = c.attachNull ? nullptr : sdk::ljSdk::getMe();
        if (c.attachFirst) loader->set_ljsdk(wrapper);
        // Attaching a wrapper before the outcome is known must not mark it as initialised.
        EXPECT_FALSE(sdk::ljSdk::isInited);
        loader->onInit(c.code, "m");
        // Here the outcome came first, so the loader has to have kept it and pass it on when the
        // wrapper is attached.
        if (!c.attachFirst) loader->set_ljsdk(wrapper);
        EXPECT_EQ(sdk::ljSdk::isInited, c.inited);
        // The loader's own flag follows the code alone. With a null wrapper and code 1 it is true
        // while the wrapper's flag stays false.
        EXPECT_EQ(launcher::ljsdkLoader::isInited, c.code == 1);
    }
    launcher::ljsdkLoader::reset();
}

TEST(CodeModuleTest, AMissingModuleIsAnArgumentError) {
    EXPECT_FALSE(rt::hasCodeModule("nothing.swf"));
    EXPECT_THROW(rt::loadCodeModule("nothing.swf", rt::Value()), rt::ArgumentError);
    // Registering has to be repeatable within one process, since LauncherTest does it before each
    // of its tests.
    launcher::registerCodeModules();
    EXPECT_TRUE(rt::hasCodeModule(Qorn_Mobile::kGameModule));
}

}  // namespace

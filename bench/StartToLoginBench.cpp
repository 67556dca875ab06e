// The client's start on the sample world, headless, from the game module on the stage to the
// login screen (PROG_LOGIN with the start pictures gone), with the turns driven on a fake clock
// without sleeping; against loading start assets through the asset manager's queue alone: the
// core set (the start picture and the nine door frames, the login and base packages, the bitmap
// font, the tables), and every picture and package the start has read by the login screen (the
// core set with the loading pictures, the login background, its clouds and the logo). Goal:
// within 2 times.
//
// The start runs once per process (its classes are the game's singletons), so every iteration
// runs in a child process of its own and reports its time through a pipe.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "assetkit/WorldWriter.h"
#include "launcher/Qorn_Mobile.h"
#include "rt/CodeModule.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "rt/Settings.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"

namespace {

namespace fs = std::filesystem;

// The folder of the world and the runs, removed at exit (kept in storage that outlives the
// statics, since the exit handler runs after them).
const std::string& benchRoot() {
    static const std::string* root = [] {
        auto* r = new std::string(
            (fs::temp_directory_path() / ("vomira-startbench-" + std::to_string(getpid()))).string());
        std::atexit([] {
            std::error_code ec;
            if (getpid() == std::stoi(benchRoot().substr(benchRoot().rfind('-') + 1))) fs::remove_all(benchRoot(), ec);
        });
        return r;
    }();
    return *root;
}

// The world, written once per benchmark process.
const std::string& world() {
    static const std::string dir = [] {
        fs::remove_all(benchRoot());
        assetkit::WorldWriter::Options o;
        o.sources = std::string(VOMIRA_SOURCE_DIR) + "/assets";
        o.app = (fs::path(benchRoot()) / "app").string();
        assetkit::WorldWriter::write(o);
        return o.app;
    }();
    return dir;
}

// The same start of every child: offscreen, the world's settings and roots, fresh storage.
void prepare(int n) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path root = fs::path(benchRoot()) / ("run" + std::to_string(n));
    fs::create_directories(root / "storage");
    fs::create_directories(root / "documents");
    rt::Settings::setCurrent(rt::Settings::load(std::string(VOMIRA_SOURCE_DIR) + "/app/settings.json"));
    rt::FileRoots::set(rt::RootPaths{world(), (root / "storage").string(), (root / "documents").string()});
}

// Runs work in a child process and answers its seconds (negative when it failed).
double inChild(const std::function<double()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        double seconds = -1;
        try {
            seconds = work();
        } catch (...) {
        }
        (void)!write(fds[1], &seconds, sizeof seconds);
        _exit(0);
    }
    close(fds[1]);
    double seconds = -1;
    if (read(fds[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_StartToLogin(benchmark::State& state) {
    world();
    int n = 0;
    for (auto _ : state) {
        const double s = inChild([&] {
            prepare(++n);
            rt::FrameDriver driver;
            Kelb_Main::renderMode = "software";
            auto stage = std::make_shared<starling::native::Stage>(1366, 768, "bench");
            launcher::registerCodeModules();
            rt::Value parameters = rt::Value::newObject();
            parameters.set("cdn", rt::Value("http://127.0.0.1:9/"));
            auto main = std::dynamic_pointer_cast<Kelb_Main>(
                rt::loadCodeModule(launcher::Qorn_Mobile::kGameModule, parameters));
            const auto t0 = std::chrono::steady_clock::now();
            stage->addChild(main);
            const bool ok = driver.runUntil(
                [&] {
                    return Kelb_Main::g_gameProc == Kelb_Main::PROG_LOGIN && !main->isLoadingAssets &&
                           !main->mBackground;
                },
                100000, 16);
            return ok ? since(t0) : -1.0;
        });
        if (s < 0) {
            state.SkipWithError("the start did not reach the login screen");
            return;
        }
        state.SetIterationTime(s);
    }
}

// Loads the assets through the queue alone; answers the seconds, or -1 when the queue did not
// finish.
double queueAlone(const std::vector<std::string>& names) {
    rt::FrameDriver driver;
    auto stage = std::make_shared<starling::native::Stage>(1366, 768, "bench");
    starling::core::Starling starling([] { return std::make_shared<starling::display::Sprite>(); }, stage,
                                      std::nullopt, "software");
    starling.start();
    if (!driver.runUntil([&] { return starling.context() != nullptr; }, 100)) return -1.0;
    const auto t0 = std::chrono::steady_clock::now();
    const auto assets = starling::utils::AssetManager::getme();
    std::vector<starling::utils::AssetManager::RawAsset> start;
    for (const std::string& n : names) start.emplace_back(n);
    assets->enqueue(start);
    double progress = 0;
    assets->loadQueue(rt::fn([&](double p) { progress = p; }));
    const bool ok = driver.runUntil([&] { return progress >= 1; }, 100000, 16);
    return ok ? since(t0) : -1.0;
}

std::string texturesDir() { return "assets/" + starling::utils::SystemUtil::platDir() + "/textures/"; }

// The start picture, the nine door frames, the login and base packages, the bitmap font and the
// tables.
std::vector<std::string> coreStartAssets() {
    const std::string tex = texturesDir();
    std::vector<std::string> names{tex + "background.jpg"};
    for (int i = 1; i <= 9; ++i) names.push_back(tex + "kaimentx_" + std::to_string(i) + ".jpg");
    for (std::string s : {tex + "ui_login.vmpk", tex + "ui_base.vmpk", std::string("assets/fonts/4096/adobeblack_0.png"),
                          std::string("assets/fonts/4096/adobeblack.fnt"), std::string("assets/config/")})
        names.push_back(std::move(s));
    return names;
}

void runQueueBench(benchmark::State& state, int first, const std::function<std::vector<std::string>()>& names) {
    world();
    int n = first;
    for (auto _ : state) {
        const double s = inChild([&] {
            prepare(++n);
            return queueAlone(names());
        });
        if (s < 0) {
            state.SkipWithError("the queue did not finish");
            return;
        }
        state.SetIterationTime(s);
    }
}

void BM_StartAssetsThroughTheQueue(benchmark::State& state) { runQueueBench(state, 100, coreStartAssets); }

// Every picture and package the start has read by the time the login screen shows: the core set
// and the loading pictures, the login background, its ten cloud packages and the logo.
void BM_AllStartAssetsThroughTheQueue(benchmark::State& state) {
    runQueueBench(state, 200, [] {
        const std::string tex = texturesDir();
        std::vector<std::string> names = coreStartAssets();
        for (int i = 1; i <= 4; ++i) names.push_back(tex + "loading" + std::to_string(i) + ".png");
        names.push_back(tex + "login_dlbg.vmpk");
        for (int i = 1; i <= 10; ++i) names.push_back(tex + "ui_cloud_" + std::to_string(i) + ".vmpk");
        names.push_back("logo.png");
        return names;
    });
}

BENCHMARK(BM_StartToLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartAssetsThroughTheQueue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AllStartAssetsThroughTheQueue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

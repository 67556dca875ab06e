// The shell's start-up (see Shell.h).

#include "Shell.h"

#include <SDL.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "Game.h"
#include "Kelb_Main.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "component/K3Edit.h"
#include "launcher/Qorn_Mobile.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/EventDispatcher.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/MainLoop.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/Text.h"
#include "starling/utils/SystemUtil.h"
#include "component/K3Button.h"
#include "rt/WorkerDomain.h"
#include "starling/core/Starling.h"
#include "starling/media/AudioEngine.h"
#include "starling/native/BitmapData.h"
#include "starling/native/Stage.h"
#include "starling/text/FontMap.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "rt/Random.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/createhero.h"
#include "ui/login/heroMagic.h"
#include "ui/login/selectrole.h"
#include "CreatureManager.h"
#include "creatures/BaseCreature.h"
#include "starling/display/Image.h"

namespace shell {

bool savePng(const std::string& path) {
    if (!launcher::Qorn_Mobile::getme()->main) return false;
    starling::core::Starling* s = Kelb_Main::getme()->getStarling();
    const auto shot = s ? s->screenshot() : nullptr;
    return shot && shot->savePng(path);
}

namespace {

std::string defaultAppDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "appdir";
    return (exe.parent_path() / "appdir").string();
}

const char* progressName(int p) {
    switch (p) {
        case Kelb_Main::PROG_LOADING: return "loading";
        case Kelb_Main::PROG_LOGIN: return "login";
        case Kelb_Main::PROG_SELCHAR: return "selchar";
        case Kelb_Main::PROG_LOADMAP: return "loadmap";
        case Kelb_Main::PROG_GAME: return "game";
        default: return "?";
    }
}

int progressOf(const std::string& name) {
    for (int p = Kelb_Main::PROG_LOGIN; p <= Kelb_Main::PROG_GAME; ++p)
        if (name == progressName(p)) return p;
    return -1;
}

// The launcher loaded the game module and took itself and its background off the stage.
bool handedOver() {
    const auto& launcher = launcher::Qorn_Mobile::getme();
    return launcher->main && !launcher->parent() && !launcher->mBackGroundBmp->parent();
}

// The start pictures are gone and nothing of the start is loading any more.
bool standing() {
    const auto& main = Kelb_Main::getme();
    return !main->isLoadingAssets && !main->mBackground && main->mDoorImages.empty();
}

// The login screen's clouds show their first frame (other screens have no clouds).
bool atCycleStart() {
    if (Kelb_Main::g_gameProc != Kelb_Main::PROG_LOGIN) return true;
    const auto game = Game::getme();
    const auto first = starling::utils::AssetManager::getme()->getTexture("ui_cloud_1");
    return game && first && game->backCloudAnima->texture() == first && game->cloudindex == 2;
}

// A dialog shown and at rest in the middle of the stage (the role screens slide in).
bool centred(const component::K3Dialog* d) {
    return d && d->visible() && d->nComplete &&
           static_cast<int>(d->x()) == static_cast<int>((Kelb_Main::StageWidth - d->width()) * 0.5);
}

// A role screen's hero magic is settled: it plays, or its atlas is in and the table has no magic
// for the hero shown (a role whose job and sex it does not list), so none will come.
bool magicSettled(bool playing, bool atlas, int job, int sex) {
    return playing || (atlas && !ui::login::heroMagic::hasMagic(job, sex));
}

// Every creature on the map shows its body: a texture of its own package, not nothing and not
// one of the stand-ins drawn while its package is on its way.
bool bodiesDrawn() {
    const auto& assets = starling::utils::AssetManager::getme();
    for (const auto& c : CreatureManager::values()) {
        if (!c || c->isDead() || !c->m_DressImage) continue;
        const auto body = c->m_DressImage->texture();
        if (!body) return false;
        for (const char* standIn : {"default_mot_1", "default_man_1", "default_wom_1"})
            if (body == assets->getTextureInAtlas("creature_atlas", standIn)) return false;
    }
    return true;
}

// The screen of the progress state stands: the role screens once one of them is centred with
// its hero's magic settled, the game once every creature's body is drawn.
bool screenStands(int state) {
    if (!handedOver() || Kelb_Main::g_gameProc != state || !standing()) return false;
    if (state == Kelb_Main::PROG_GAME) return bodiesDrawn();
    if (state != Kelb_Main::PROG_SELCHAR) return true;
    const auto create = ui::login::createhero::instance();
    const auto select = ui::login::selectrole::instance();
    return (centred(create.get()) &&
            magicSettled(create->m_bIsLoaded, create->m_cHeroAtlas != nullptr, create->m_nJob, create->m_nSex)) ||
           (centred(select.get()) &&
            magicSettled(select->m_bIsLoaded, select->m_cHeroAtlas != nullptr, select->m_job, select->m_sex));
}

// Writes <state>.png into a folder once for each progress state whose screen stands and has
// settled for kSettleMs (and, at the login screen, where its clouds start their cycle).
class StateShots : public rt::EventDispatcher {
public:
    explicit StateShots(std::string dir) : dir_(std::move(dir)) {}
    // A picture could not be written.
    bool failed = false;

    // Whether the state's picture is written, or no pictures are asked for.
    bool taken(int state) const { return dir_.empty() || (taken_ >> state & 1) != 0; }

    void onFrame(rt::Event&) {
        const int state = Kelb_Main::g_gameProc;
        if (dir_.empty() || state < 0 || state > Kelb_Main::PROG_GAME || taken(state)) return;
        if (!screenStands(state)) {
            since_ = -1;
            return;
        }
        if (since_ < 0) since_ = rt::nowMs64();
        if (rt::nowMs64() - since_ < kSettleMs || !atCycleStart()) return;
        taken_ |= 1u << state;
        since_ = -1;
        const std::string path = dir_ + "/" + progressName(state) + ".png";
        if (!savePng(path)) {
            std::cerr << "vomira: no screenshot written to " << path << "\n";
            failed = true;
        }
    }

private:
    // How long a screen stands before its picture: slides and fades are over.
    static constexpr int64_t kSettleMs = 800;
    std::string dir_;
    unsigned taken_ = 0;
    int64_t since_ = -1;
};

// Ends the run once the progress state is reached and its screen stands, or at the time-out.
class ExitWatch : public rt::EventDispatcher {
public:
    // screenshot: where the frame the run ends on is written ("" for none).
    // shots: the state pictures, whose state ends the run only once its picture is written.
    ExitWatch(int state, int64_t timeoutMs, std::string screenshot, std::shared_ptr<StateShots> shots)
        : state_(state), timeoutMs_(timeoutMs), start_(rt::nowMs64()), screenshot_(std::move(screenshot)),
          shots_(std::move(shots)) {}
    // The screenshot could not be written.
    bool shotFailed = false;

    void onFrame(rt::Event&) {
        if (state_ >= 0 && handedOver() && Kelb_Main::g_gameProc == state_ && standing() && shots_->taken(state_)) {
            if (++settled_ >= kSettleFrames && (screenshot_.empty() || atCycleStart())) return finish(0);
        }
        if (rt::nowMs64() - start_ >= timeoutMs_) {
            std::cerr << "vomira: timed out in state "
                      << (handedOver() ? progressName(Kelb_Main::g_gameProc) : "launcher") << "\n";
            return finish(kExitTimedOut);
        }
    }

private:
    // Frames after the state is reached, so its screen has drawn.
    static constexpr int kSettleFrames = 3;
    void finish(int code) {
        if (code == 0) std::cout << "reached " << progressName(Kelb_Main::g_gameProc) << "\n" << std::flush;
        // Taken now, before the rest of the turn (the stage timer service) changes the screen.
        if (!screenshot_.empty()) shotFailed = !savePng(screenshot_);
        rt::MainLoop::instance().exit(code);
    }

    int state_;
    int64_t timeoutMs_;
    int64_t start_;
    std::string screenshot_;
    std::shared_ptr<StateShots> shots_;
    int settled_ = 0;
};

// Plays the player's taps into the game, each once, when its screen is ready (and its picture
// taken, with --screenshot-dir): on the desktop's test login panel the edition's test server is
// chosen, the saved account's password (from VOMIRA_PASSWORD, never from the command line)
// typed and the login button tapped; on a phone, once the channel's user is logged in and the
// server list has chosen a server, the login screen's Enter; on the role creation its Start
// with the proposed name; on the role screen, with a chosen role, its Enter.
class EnterTaps : public rt::EventDispatcher {
public:
    explicit EnterTaps(std::shared_ptr<StateShots> shots) : shots_(std::move(shots)) {}

    void onFrame(rt::Event&) {
        using ui::login::NewselectserverDialog;
        if (!launcher::Qorn_Mobile::getme()->main || !shots_->taken(Kelb_Main::g_gameProc)) return;
        if (!login_ && Kelb_Main::g_gameProc == Kelb_Main::PROG_LOGIN) {
            const auto login = NewselectserverDialog::instance();
            const auto panel = login ? login->getPanel(4) : nullptr;
            if (login && login->visible() && panel && panel->visible() && login->m_cPasswordEdit &&
                login->m_cAccountEdit && !login->m_cAccountEdit->text().empty()) {
                login_ = true;
                const char* password = std::getenv("VOMIRA_PASSWORD");
                login->selectServer(NewselectserverDialog::changetestserver(anes::deviceInfo::deviceInfo::getAppID()));
                login->m_cPasswordEdit->setText(password ? password : "");
                std::cout << "enter: login " << login->m_cAccountEdit->text() << "\n" << std::flush;
                login->onLoginPlat(nullptr);
            }
        }
        if (!server_ && Kelb_Main::g_gameProc == Kelb_Main::PROG_LOGIN && !starling::utils::SystemUtil::isWindows()) {
            const auto login = NewselectserverDialog::instance();
            const auto enter = login ? login->getButton(8) : nullptr;
            if (login && login->visible() && login->isLogined() && NewselectserverDialog::lastServer.isObject() &&
                enter && enter->visible() && enter->enabled()) {
                server_ = true;
                std::cout << "enter: server " << NewselectserverDialog::lastServer.get("server_id").toString() << "\n"
                          << std::flush;
                login->__onEnter(nullptr);
            }
        }
        if (!create_ && Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR) {
            const auto create = ui::login::createhero::instance();
            if (centred(create.get()) && create->m_cNameEdit && !create->m_cNameEdit->text().empty()) {
                create_ = true;
                std::cout << "enter: create\n" << std::flush;
                create->__StartGame(nullptr);
            }
        }
        if (!role_ && Kelb_Main::g_gameProc == Kelb_Main::PROG_SELCHAR) {
            const auto roles = ui::login::selectrole::instance();
            if (roles && roles->visible() && !roles->isEmpty() && roles->m_nSelectID >= 0) {
                role_ = true;
                std::cout << "enter: role\n" << std::flush;
                roles->EnterGame();
            }
        }
    }

private:
    std::shared_ptr<StateShots> shots_;
    bool login_ = false;
    bool server_ = false;
    bool create_ = false;
    bool role_ = false;
};

void printRoots() {
    const auto& profile = rt::PlatformProfile::current();
    auto roots = rt::FileRoots::current();
    std::cout << profile.name() << " " << profile.versionNumber() << " (" << profile.applicationID() << ", "
              << rt::PlatformProfile::kindName(profile.kind()) << ")\n";
    std::cout << "application folder: " << roots.application << "\n";
    std::cout << "storage folder:     " << roots.storage << "\n";
    std::cout << "documents folder:   " << roots.documents << "\n";
}


}  // namespace

namespace {

enum class Parsed { Taken, NotOurs, Wrong };

// Takes the shell's argument at argv[i] and its value (i then on the value).
Parsed parseArgument(Options& o, int argc, char** argv, int& i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--app-dir") {
        o.appDir = value();
    } else if (a == "--headless") {
        o.headless = true;
    } else if (a == "--exit-at") {
        o.exitAt = value();
        if (progressOf(o.exitAt) < 0) return Parsed::Wrong;
    } else if (a == "--screenshot") {
        o.screenshot = value();
    } else if (a == "--screenshot-dir") {
        o.shotDir = value();
        if (o.shotDir.empty()) return Parsed::Wrong;
    } else if (a == "--seed") {
        const double n = rt::parseFloat(value());
        if (!(n >= 0) || n != std::floor(n) || n > 9007199254740991.0) return Parsed::Wrong;
        o.seed = static_cast<uint64_t>(n);
    } else if (a == "--timeout") {
        o.timeoutSeconds = rt::parseFloat(value());
        if (!(o.timeoutSeconds > 0)) return Parsed::Wrong;
    } else if (a == "--enter") {
        o.enter = true;
    } else if (a == "--roots") {
        o.roots = true;
    } else {
        return Parsed::NotOurs;
    }
    return Parsed::Taken;
}

}  // namespace

int usage(std::ostream& o, const char* program, const char* more) {
    o << "usage: " << program
      << " [--app-dir DIR] [--headless] [--exit-at login|selchar|loadmap|game] [--screenshot FILE]"
         " [--screenshot-dir DIR] [--seed N] [--timeout SECONDS] [--enter] [--roots]"
      << more << "\n";
    return 2;
}

int parseArguments(int argc, char** argv, Options& options, const char* program, const char* moreUsage,
                   const MoreArgument& more) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const Parsed parsed = parseArgument(options, argc, argv, i);
        if (parsed == Parsed::Taken) continue;
        if (parsed == Parsed::Wrong) return usage(std::cerr, program, moreUsage);
        if (a == "--help" || a == "-h") {
            usage(std::cout, program, moreUsage);
            return 0;
        }
        if (more && more(a, [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; })) continue;
        std::cerr << program << ": unknown argument: " << a << "\n";
        return usage(std::cerr, program, moreUsage);
    }
    return -1;
}

int run(Options o, const char* program, const std::function<void(const Started&)>& beforeLoop) {
    if (o.appDir.empty()) {
        const char* env = std::getenv("VOMIRA_APP_DIR");
        o.appDir = env && *env ? env : defaultAppDir();
    }
    o.appDir = std::filesystem::absolute(o.appDir).lexically_normal().string();
    if (o.appDir.size() > 1 && o.appDir.back() == '/') o.appDir.pop_back();

    if (o.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Kelb_Main::renderMode = "software";
    }

    int code = 0;
    try {
        {
            rt::Settings settings = rt::Settings::load(o.appDir + "/settings.json");
            if (o.noFrameRateProbe) {
                auto json = settings.json();
                json["hud"]["frameRateProbe"] = false;
                settings = rt::Settings(json);
            }
            rt::Settings::setCurrent(std::move(settings));
        }
        rt::FileRoots::setApplicationDirectory(o.appDir);
        if (o.roots) {
            printRoots();
            return 0;
        }
        // A save past the file-size limit fails as on a full disk; the temporary files of saves
        // that a kill or a crash cut short go now.
        rt::failWritesPastTheSizeLimit();
        for (const std::string& root : {rt::FileRoots::storage(), rt::FileRoots::documents()})
            rt::removeStaleTemporaryFiles(root);
        auto stage = std::make_shared<starling::native::Stage>(Kelb_Main::kDesignWidth, Kelb_Main::kDesignHeight,
                                                               rt::PlatformProfile::current().name());
        starling::native::Stage::installPresentHook();

        launcher::registerCodeModules();
        launcher::Qorn_ios_ruvex::start(*stage);

        if (o.seed) rt::Random::global().seed(*o.seed);
        if (!o.shotDir.empty()) std::filesystem::create_directories(o.shotDir);
        // Registered first: a state's picture is taken before its taps and the end of the run.
        const auto shots = std::make_shared<StateShots>(o.shotDir);
        if (!o.shotDir.empty()) shots->addEventListener(rt::Event::ENTER_FRAME, rt::fn(shots, &StateShots::onFrame));
        auto watch = std::make_shared<ExitWatch>(
            o.exitAt.empty() ? -1 : progressOf(o.exitAt),
            o.exitAt.empty() ? INT64_MAX / 2 : static_cast<int64_t>(o.timeoutSeconds * 1000), o.screenshot, shots);
        if (!o.exitAt.empty()) watch->addEventListener(rt::Event::ENTER_FRAME, rt::fn(watch, &ExitWatch::onFrame));
        const auto taps = std::make_shared<EnterTaps>(shots);
        if (o.enter) taps->addEventListener(rt::Event::ENTER_FRAME, rt::fn(taps, &EnterTaps::onFrame));
        if (beforeLoop) beforeLoop(Started{[shots](int state) { return shots->taken(state); }});
        code = rt::MainLoop::instance().run();

        // Without --exit-at the last frame is taken when the loop ends.
        if (!o.screenshot.empty() && o.exitAt.empty()) watch->shotFailed = !savePng(o.screenshot);
        if (!o.screenshot.empty() && watch->shotFailed) {
            std::cerr << program << ": no screenshot written to " << o.screenshot << "\n";
            if (code == 0) code = 1;
        }
        if (shots->failed && code == 0) code = 1;
        rt::WorkerDomain::terminateAll();
        starling::media::AudioEngine::instance().shutdown();
    } catch (const rt::Error& e) {
        std::cerr << program << ": " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return 1;
    }
    starling::text::FontMap::clearCache();
    return code;
}

}  // namespace shell

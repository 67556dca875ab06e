// vomira-worldcheck: the client, started as the shell starts it (Shell.h), headless or not, with
// the player's taps into the game and the check of the sample world (WorldCheck.h).
//
//   vomira-worldcheck [shell arguments] [--steps LIST | --list]
//
// Status 0 when every step passed, else 4 naming the step that failed (at the latest after
// --timeout seconds); with --screenshot-dir it writes the picture of each screen on its way.
// --steps takes only the steps of LIST, their names separated by commas (say "log in,enter the
// map,recharge"); --list prints every step's name in the order the check takes them, one a
// line, and exits. --exit-at does not go with the check.
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Shell.h"
#include "WorldCheck.h"
#include "gamemap.h"
#include "rt/Text.h"

namespace {

constexpr const char* kProgram = "vomira-worldcheck";
constexpr const char* kMoreUsage = " [--steps LIST | --list]";

}  // namespace

int main(int argc, char** argv) {
    shell::Options options;
    std::optional<std::string> steps;
    bool listSteps = false;
    const int parsed = shell::parseArguments(argc, argv, options, kProgram, kMoreUsage,
                                             [&](const std::string& a, const std::function<std::string()>& value) {
                                                 if (a == "--steps") steps = value();
                                                 else if (a == "--list") listSteps = true;
                                                 else return false;
                                                 return true;
                                             });
    if (parsed >= 0) return parsed;
    if (listSteps) {
        if (steps) return shell::usage(std::cerr, kProgram, kMoreUsage);
        for (const std::string& name : WorldCheck::names()) std::cout << name << "\n";
        return 0;
    }
    if (!options.exitAt.empty()) {
        std::cerr << kProgram << ": the check and --exit-at do not go together\n";
        return shell::usage(std::cerr, kProgram, kMoreUsage);
    }
    // The check plays the way in.
    options.enter = true;
    options.noFrameRateProbe = true;
    const std::string shotDir = options.shotDir;
    const auto timeoutMs = static_cast<int64_t>(options.timeoutSeconds * 1000);
    // A window step's picture shows the windows alone: the map view is hidden for it.
    auto windowPicture = [shotDir](const std::string& step) {
        if (shotDir.empty()) return true;
        const auto map = gamemap::ins();
        const bool shown = map && map->visible();
        if (map) map->setVisible(false);
        const bool written = shell::savePng(shotDir + "/" + step + ".png");
        if (map) map->setVisible(shown);
        return written;
    };
    // The town's picture shows the map with its creatures.
    auto worldPicture = [shotDir](const std::string& step) {
        return shotDir.empty() || shell::savePng(shotDir + "/" + step + ".png");
    };
    if (steps) {
        // The names are checked before the start-up.
        if (const std::string unknown = WorldCheck::unknownStep(rt::split(*steps, ",")); !unknown.empty()) {
            std::cerr << kProgram << ": no world check step is named " << unknown << "\n";
            return shell::usage(std::cerr, kProgram, kMoreUsage);
        }
    }
    std::shared_ptr<WorldCheck> check;
    return shell::run(std::move(options), kProgram, [&](const shell::Started& started) {
        check = std::make_shared<WorldCheck>(timeoutMs, started.pictureTaken, windowPicture, worldPicture);
        if (steps) check->setSteps(rt::split(*steps, ","));
        check->addEventListener(rt::Event::ENTER_FRAME, rt::fn(check, &WorldCheck::onFrame));
    });
}

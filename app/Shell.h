// The shell's start-up, shared by the client and the world check so both start the same way:
// the application folder and its settings, the folder roots, the stage and the launcher on it,
// the progress pictures, the exit at a progress state, the player's taps into the game, the main
// loop, and the stop of the workers and the audio before SDL.
//
// The arguments the shell takes (parseArgument):
//
//   [--app-dir DIR] [--headless] [--exit-at login|selchar|loadmap|game] [--screenshot FILE]
//   [--screenshot-dir DIR] [--seed N] [--timeout SECONDS] [--enter] [--roots]
//
// The application folder (holding settings.json) is DIR, else $VOMIRA_APP_DIR, else the folder
// "appdir" beside the executable. --exit-at ends the run with status 0 once that progress state
// is reached and its screen stands (the start pictures are gone and the start assets are in),
// or with status 3 after --timeout seconds (60 by default), naming the state reached; the screen
// stands once the launcher has handed over and left the stage.
// --enter plays the player's taps into the game: the test login panel's login with the saved
// account (on a phone profile the channel's login, which the login screen starts itself, then
// Enter on the server list's chosen server), then Start on the role creation with the name it
// proposes, or Enter on the role screen; the screens' own rules decide the rest.
// --screenshot writes the last frame as PNG; so that the picture is the same on every run, a
// run that takes one at the login screen ends on the frame where the clouds start their cycle.
// --screenshot-dir writes <state>.png into DIR once for each progress state whose screen stands
// and has settled (the login screen where its clouds start their cycle, the role screens centred
// with their hero's magic playing, or with its atlas in when the table has no magic for the
// hero); with --enter each screen's taps wait for its picture. --seed seeds the game's random
// numbers (the proposed role name and its first job and sex). --roots prints the version and the
// folder roots and exits.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace shell {

constexpr int kExitTimedOut = 3;

struct Options {
    std::string appDir;
    std::string exitAt;
    std::string screenshot;
    std::string shotDir;
    std::optional<uint64_t> seed;
    bool headless = false;
    bool roots = false;
    bool enter = false;
    double timeoutSeconds = 60;
    // The run's frames are no player's: the HUD's frame-rate probe is off, so that its pictures
    // and the server's records do not depend on the machine.
    bool noFrameRateProbe = false;
};

// A program's own argument: true when it takes it, its value read through value().
using MoreArgument = std::function<bool(const std::string& argument, const std::function<std::string()>& value)>;

// Prints the program's usage line, the shell's arguments and then `more`; returns 2.
int usage(std::ostream& o, const char* program, const char* more = "");

// Reads the arguments: the shell's into options, any other to more. Returns -1 to go on, else the
// status to exit with (0 after --help, 2 after the usage for an unknown or wrong argument).
int parseArguments(int argc, char** argv, Options& options, const char* program, const char* moreUsage = "",
                   const MoreArgument& more = {});

// What the run offers a program before the main loop starts.
struct Started {
    // Whether the picture of that progress state is written, or none is asked for.
    std::function<bool(int state)> pictureTaken;
};

// Starts the shell and runs the main loop until it ends; beforeLoop, when given, is called once
// the launcher is on the stage, before the loop. Returns the exit status; errors are printed
// prefixed with the program's name.
int run(Options options, const char* program, const std::function<void(const Started&)>& beforeLoop = {});

// Writes the game's last frame as PNG; false when the game has not started or the file could not
// be written.
bool savePng(const std::string& path);

}  // namespace shell

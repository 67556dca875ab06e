// The client executable: opens the window (or runs headless on SDL's offscreen driver with the
// software renderer), starts the launcher on the stage (its slides, the version check against the
// update service, the resource update and the hand-over to the game module with its content base)
// and runs the main loop.
//
//   vomira [--app-dir DIR] [--headless] [--exit-at login|selchar|loadmap|game]
//          [--screenshot FILE] [--screenshot-dir DIR] [--seed N] [--timeout SECONDS] [--enter]
//          [--roots]
//
// Shell.h describes each argument. At exit the workers are stopped and the audio is closed
// before SDL.
#include <utility>

#include "Shell.h"

int main(int argc, char** argv) {
    shell::Options options;
    if (const int code = shell::parseArguments(argc, argv, options, "vomira"); code >= 0) return code;
    return shell::run(std::move(options), "vomira");
}

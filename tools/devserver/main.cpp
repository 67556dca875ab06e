// vomira-devserver: the local game and HTTP test servers as a program, for running the client
// by hand against loopback. Prints the two ports and runs until SIGINT or SIGTERM.
//
//   vomira-devserver [--game-port N] [--http-port N] [--http-root DIR] [--heartbeat-ms N]
#include <signal.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>

#include "devserver/Answers.h"
#include "devserver/GameServer.h"
#include "devserver/HttpServer.h"

namespace {

bool parseNumber(std::string_view text, unsigned long max, unsigned long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out <= max;
}

int usage() {
    std::fputs("usage: vomira-devserver [--game-port N] [--http-port N] [--http-root DIR] "
               "[--heartbeat-ms N]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long gamePort = 0, httpPort = 0, heartbeatMs = 0;
    std::string httpRoot;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (i + 1 >= argc) {
            return usage();
        }
        std::string_view value = argv[++i];
        bool ok = true;
        if (arg == "--game-port") {
            ok = parseNumber(value, 65535, gamePort);
        } else if (arg == "--http-port") {
            ok = parseNumber(value, 65535, httpPort);
        } else if (arg == "--heartbeat-ms") {
            ok = parseNumber(value, 3600000, heartbeatMs);
        } else if (arg == "--http-root") {
            httpRoot = value;
        } else {
            ok = false;
        }
        if (!ok) {
            return usage();
        }
    }

    // The servers' threads inherit this mask, so the signals reach only the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devserver::GameServer game;
    devserver::HttpServer http;
    try {
        devserver::answerHeartbeats(game);
        game.start(static_cast<std::uint16_t>(gamePort));
        if (!httpRoot.empty()) {
            http.serveFolder(httpRoot);
        }
        http.start(static_cast<std::uint16_t>(httpPort));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vomira-devserver: %s\n", e.what());
        return 1;
    }
    std::printf("game port %u\nhttp port %u\n", game.port(), http.port());
    std::fflush(stdout);

    // With --heartbeat-ms, every open connection gets a heartbeat that asks for an answer.
    std::uint8_t checknum = 0;
    for (;;) {
        int sig;
        if (heartbeatMs == 0) {
            sigwait(&stopSignals, &sig);
            break;
        }
        timespec wait{static_cast<time_t>(heartbeatMs / 1000),
                      static_cast<long>(heartbeatMs % 1000) * 1000000L};
        if (sigtimedwait(&stopSignals, nullptr, &wait) >= 0) {
            break;
        }
        ++checknum;
        for (auto& c : game.connections()) {
            c.sendMessage(devserver::makeHeartbeat(1, checknum));
        }
    }
    http.stop();
    game.stop();
    return 0;
}

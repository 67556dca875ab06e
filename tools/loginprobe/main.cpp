// vomira-loginprobe: runs the client's session layer, without display and without screens,
// against a login server: the pre-login, the password login, the role list, the role selection,
// the move to the game server and its login. It prints each step and the final progress state,
// keeps the game-server session for --hold seconds while the session answers what it answers
// (the heartbeat), and exits 0 when the game-server login succeeded and the session was held.
// At the end it prints the heap in use at the game-server login and the most in use after it
// ("memory: login N KiB, peak M KiB", see rt/HeapUse.h).
//
//   VOMIRA_PASSWORD=... vomira-loginprobe HOST PORT ACCOUNT [--zone Z] [--hold SECONDS]
//                                         [--settings FILE] [--timeout SECONDS]
//
// The password comes from the environment variable VOMIRA_PASSWORD, never from the command
// line, where every local user could read it.
// The settings file (by default $VOMIRA_APP_DIR/settings.json when that exists) supplies the
// values the login server shares with its clients, such as the pre-login check code.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "Kelb_Main.h"
#include "MsgDefines/stUserLoginRet.h"
#include "MsgDefines/stUserReLoginRet.h"
#include "MsgProc.h"
#include "network/Struct.h"
#include "network/TcpSock.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/EventDispatcher.h"
#include "rt/HeapUse.h"
#include "rt/Log.h"
#include "rt/MainLoop.h"
#include "rt/Settings.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/selectrole.h"

namespace {

const char* progressName(int p) {
    switch (p) {
        case Kelb_Main::PROG_LOADING: return "PROG_LOADING";
        case Kelb_Main::PROG_LOGIN: return "PROG_LOGIN";
        case Kelb_Main::PROG_SELCHAR: return "PROG_SELCHAR";
        case Kelb_Main::PROG_LOADMAP: return "PROG_LOADMAP";
        case Kelb_Main::PROG_GAME: return "PROG_GAME";
        default: return "?";
    }
}

// Drives the pump once per frame and reports what changed.
class Probe : public rt::EventDispatcher {
public:
    Probe(int64_t holdMs, int64_t timeoutMs) : holdMs_(holdMs), timeoutMs_(timeoutMs) {
        start_ = rt::nowMs64();
    }

    void onFrame(rt::Event&) {
        MsgProc::DoMsg();
        if (loggedIn_) peakHeap_ = std::max(peakHeap_, rt::heapBytesInUse());
        const int p = Kelb_Main::g_gameProc;
        if (listedRoles_ >= 0) {
            std::cout << "roles: " << listedRoles_;
            if (!Kelb_Main::selectrolename.empty()) {
                std::cout << ", chosen " << Kelb_Main::selectroleid << " " << Kelb_Main::selectrolename;
            }
            std::cout << "\n" << std::flush;
            listedRoles_ = -1;
        }
        if (p != lastProgress_) {
            std::cout << "progress: " << progressName(p) << "\n" << std::flush;
            lastProgress_ = p;
            // The player enters with the chosen role.
            if (p == Kelb_Main::PROG_SELCHAR && !Kelb_Main::selectrolename.empty()) {
                std::cout << "step: entering with " << Kelb_Main::selectrolename << "\n"
                          << std::flush;
                ui::login::selectrole::enterChosenRole();
            }
        }
        if (const auto& a = ui::alertdialogmanager::current(); a && (!alertSeen_ || a->title != lastAlert_)) {
            alertSeen_ = true;
            lastAlert_ = a->title;
            std::cout << "alert: " << a->title << "\n" << std::flush;
        }
        if (const std::string notice = Kelb_Main::getme()->stageNoticeText(); notice != lastNotice_) {
            lastNotice_ = notice;
            if (!notice.empty()) std::cout << "notice: " << notice << "\n" << std::flush;
        }
        const auto sock = network::TcpSock::getMe();
        const int64_t now = rt::nowMs64();
        if (p == Kelb_Main::PROG_LOADMAP && sock->connected() && !loggedIn_ && gameLoginAnswered_) {
            loggedIn_ = true;
            heldSince_ = now;
            loginHeap_ = peakHeap_ = rt::heapBytesInUse();
            std::cout << "game server login: ok\n" << std::flush;
        }
        if (loggedIn_) {
            if (!sock->connected()) return finish(1, "game server closed the session");
            if (now - heldSince_ >= holdMs_) return finish(0, "held the session");
        } else if (now - start_ >= timeoutMs_) {
            return finish(1, "timed out");
        } else if (alertSeen_ && !sock->connected()) {
            return finish(1, "login failed");
        }
    }

private:
    void finish(int code, const char* why) {
        if (loggedIn_) {
            std::cout << "memory: login " << loginHeap_ / 1024 << " KiB, peak " << peakHeap_ / 1024
                      << " KiB\n";
        }
        std::cout << "answered heartbeats: " << heartbeats_ << "\n"
                  << "final progress: " << progressName(Kelb_Main::g_gameProc) << "\n"
                  << (code == 0 ? "ok: " : "failed: ") << why << "\n"
                  << std::flush;
        network::TcpSock::getMe()->close();
        rt::MainLoop::instance().exit(code);
    }

public:
    // What the probe reports of the messages as they arrive: a heartbeat that asks for an
    // answer (the session answers it when pumped), the login answer's role count and the game
    // server's login answer.
    void onSocketActive(rt::Event&) {
        const auto& queue = network::TcpSock::getMe()->m_MsgList;
        if (queue.empty()) return;
        const auto& m = queue.back();
        const int id = network::Struct::ReadPackCmd(m);
        if (id == 0xFFFE) {
            if (m->getInt(8) != 0) ++heartbeats_;
            return;
        }
        if (id != MsgDefines::stUserLoginRet::value && id != MsgDefines::stUserReLoginRet::value) return;
        try {
            // Read from a copy: the queued message stays as it came for the session.
            const auto copy = std::make_shared<rt::ByteArray>(m->vector());
            if (id == MsgDefines::stUserLoginRet::value) {
                MsgDefines::stUserLoginRet ret(copy);
                if (ret.GetValue("nErrorCode").toInt() == 0) listedRoles_ = ret.ncount;
            } else {
                MsgDefines::stUserReLoginRet ret(copy);
                gameLoginAnswered_ = ret.GetValue("nErrorCode").toInt() == 0;
            }
        } catch (const std::exception&) {
            // The session reports a message it cannot read.
        }
    }

private:
    int heartbeats_ = 0;
    int listedRoles_ = -1;  // the roles of a login answer not reported yet
    bool gameLoginAnswered_ = false;
    size_t loginHeap_ = 0;
    size_t peakHeap_ = 0;
    std::string lastNotice_;
    int64_t holdMs_;
    int64_t timeoutMs_;
    int64_t start_ = 0;
    int64_t heldSince_ = 0;
    int lastProgress_ = -1;
    std::string lastAlert_;
    bool alertSeen_ = false;
    bool loggedIn_ = false;
};

int usage() {
    std::cerr << "usage: VOMIRA_PASSWORD=... vomira-loginprobe HOST PORT ACCOUNT [--zone Z]"
                 " [--hold SECONDS] [--settings FILE] [--timeout SECONDS]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string positional[3];
    int npos = 0;
    std::string zone = "1";
    std::string settingsFile;
    double holdSeconds = 3;
    double timeoutSeconds = 30;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--zone") {
            zone = value();
        } else if (a == "--hold") {
            holdSeconds = rt::parseFloat(value());
        } else if (a == "--timeout") {
            timeoutSeconds = rt::parseFloat(value());
        } else if (a == "--settings") {
            settingsFile = value();
        } else if (a == "--help" || a == "-h") {
            return usage();
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "vomira-loginprobe: unknown option " << a << "\n";
            return usage();
        } else if (npos < 3) {
            positional[npos++] = a;
        } else {
            return usage();
        }
    }
    if (npos != 3 || !(holdSeconds >= 0) || !(timeoutSeconds > 0)) return usage();
    const char* password = std::getenv("VOMIRA_PASSWORD");
    if (!password) {
        std::cerr << "vomira-loginprobe: set the password in the environment variable "
                     "VOMIRA_PASSWORD\n";
        return usage();
    }
    const int port = rt::parseIntLenient(positional[1]);
    if (port <= 0 || port > 65535) {
        std::cerr << "vomira-loginprobe: bad port " << positional[1] << "\n";
        return 2;
    }

    if (settingsFile.empty()) {
        const char* dir = std::getenv("VOMIRA_APP_DIR");
        if (dir && *dir && std::filesystem::exists(std::string(dir) + "/settings.json")) {
            settingsFile = std::string(dir) + "/settings.json";
        }
    }
    try {
        if (!settingsFile.empty()) rt::Settings::setCurrent(rt::Settings::load(settingsFile));
    } catch (const std::exception& e) {
        std::cerr << "vomira-loginprobe: " << e.what() << "\n";
        return 2;
    }
    // Only the probe's own lines go to the output; the session's traces go to stderr.
    rt::setLogSink([](rt::LogLevel, const std::string& line) { std::cerr << line << "\n"; });

    MsgProc::Init();
    // Without display and resources there are no screens: the session goes on without them.
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
    // The server and the account as the test login panel sends them (after the screen was
    // built, which reads its saved account).
    Kelb_Main::isISP = false;
    Kelb_Main::szAccount = positional[2];
    Kelb_Main::setSzPassword(password);
    Kelb_Main::szIp = positional[0];
    Kelb_Main::nPort = std::to_string(port);
    Kelb_Main::nSvrZoneid = zone;
    Kelb_Main::nTrueZoneid = zone;

    auto probe = std::make_shared<Probe>(static_cast<int64_t>(holdSeconds * 1000),
                                         static_cast<int64_t>(timeoutSeconds * 1000));
    network::TcpSock::getMe()->addEventListener(
        rt::Event::CONNECT, rt::fn(probe.get(), [](rt::Event&) {
            std::cout << "step: connected to " << network::TcpSock::getMe()->host() << ":"
                      << network::TcpSock::getMe()->port() << "\n"
                      << std::flush;
        }));
    network::TcpSock::getMe()->addEventListener(network::TcpSock::SOCKET_ACTIVE,
                                                rt::fn(probe.get(), &Probe::onSocketActive));
    probe->addEventListener(rt::Event::ENTER_FRAME, rt::fn(probe.get(), &Probe::onFrame));
    std::cout << "step: connecting to " << positional[0] << ":" << port << " as "
              << Kelb_Main::getAccount() << "\n"
              << std::flush;
    ui::login::NewselectserverDialog::connectTestServer();
    return rt::MainLoop::instance().run();
}

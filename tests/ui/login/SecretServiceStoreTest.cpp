// The desktop password store against a real Secret Service (a keyring daemon on a session bus of
// the test's own, its home and data folders in a temporary folder: the user's keyring and session
// bus are never touched), and where no Secret Service answers. Each case runs in its own process,
// so each one's bus address is the one the process connects to.
#include <gtest/gtest.h>

#include <gio/gio.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/login/SecretServiceStore.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// Starts a program with this process's environment; stdinText, when given, is written to its
// standard input, which is then closed. Answers the process id, or -1.
pid_t spawn(const std::vector<std::string>& args, const std::string* stdinText = nullptr) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int in[2] = {-1, -1};
    if (stdinText && pipe(in) == 0) {
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_addclose(&actions, in[1]);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (in[0] >= 0) {
        close(in[0]);
        if (pid > 0 && !stdinText->empty()) (void)!write(in[1], stdinText->data(), stdinText->size());
        close(in[1]);
    }
    return pid;
}

// Ends a started program: asked first, killed after a second.
void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid = -1;
}

// Whether a name has an owner on the bus at address, asked on a connection of its own.
bool nameHasOwner(const std::string& address, const char* name) {
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!bus) return false;
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name),
                                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 500, nullptr, nullptr);
    gboolean owned = false;
    if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return owned;
}

// Points this process (and what it starts) at folders and a bus address below dir.
void useTemporarySession(const testsupport::TempDir& dir, const std::string& address) {
    for (const char* sub : {"home", "data", "config", "cache", "run"})
        std::filesystem::create_directories(dir.file(sub));
    chmod(dir.file("run").c_str(), 0700);
    setenv("HOME", dir.file("home").c_str(), 1);
    setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    setenv("XDG_CACHE_HOME", dir.file("cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", dir.file("run").c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    unsetenv("DISPLAY");  // no prompt window and no bus started for a display
}

class RealSecretService : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string busProgram = findProgram("dbus-daemon");
        const std::string keyringProgram = findProgram("gnome-keyring-daemon");
        if (busProgram.empty() || keyringProgram.empty())
            GTEST_SKIP() << "dbus-daemon or gnome-keyring-daemon is missing";
        address_ = "unix:path=" + dir_.file("bus");
        useTemporarySession(dir_, address_);
        // A session bus that starts nothing by itself: the keyring daemon is started here.
        const std::string config = dir_.write("bus.conf",
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>" + address_ + "</listen><auth>EXTERNAL</auth>\n"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        bus_ = spawn({busProgram, "--config-file=" + config, "--nofork", "--nopidfile"});
        if (!waitUntil([&] { return std::filesystem::exists(dir_.file("bus")); }))
            GTEST_SKIP() << "the private session bus did not come up";
        const std::string unlock = "test password";
        keyring_ = spawn({keyringProgram, "--foreground", "--unlock", "--components=secrets"}, &unlock);
        if (!waitUntil([&] { return nameHasOwner(address_, "org.freedesktop.secrets"); }))
            GTEST_SKIP() << "the keyring daemon did not come up on the private bus";
    }

    void TearDown() override {
        stop(keyring_);
        stop(bus_);
    }

    // Checks done() every 50 ms for at most 5 s.
    template <class F>
    static bool waitUntil(F done) {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    testsupport::TempDir dir_;
    std::string address_;
    pid_t bus_ = -1;
    pid_t keyring_ = -1;
};

TEST_F(RealSecretService, StoresReadsBackAndClearsPerAppAndAccount) {
    auto store = ui::login::makeSecretServiceStore(2000);
    testsupport::LogCapture log;
    ASSERT_TRUE(store->store("com.vomira.kelb.boltra", "玩家", "密码 pw"));
    ASSERT_TRUE(store->store("com.vomira.kelb.boltra", "other", "second"));
    EXPECT_EQ(store->lookup("com.vomira.kelb.boltra", "玩家").value_or("(none)"), "密码 pw");
    EXPECT_FALSE(store->lookup("com.vomira.kelb.other", "玩家"));  // keyed by the app id too
    // Storing again replaces.
    ASSERT_TRUE(store->store("com.vomira.kelb.boltra", "玩家", "new"));
    EXPECT_EQ(store->lookup("com.vomira.kelb.boltra", "玩家").value_or("(none)"), "new");

    store->clear("com.vomira.kelb.boltra", "玩家");
    EXPECT_FALSE(store->lookup("com.vomira.kelb.boltra", "玩家"));
    EXPECT_EQ(store->lookup("com.vomira.kelb.boltra", "other").value_or("(none)"), "second");
    EXPECT_TRUE(log.traces().empty()) << log.traces().front();

    // Nothing of it reached a file of the temporary home but the keyring's own (encrypted) one.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(dir_.read(std::filesystem::relative(entry.path(), dir_.path()).string()).find("second"),
                  std::string::npos)
            << entry.path();
    }
}

// Where no Secret Service answers, the store remembers nothing and says so in one line; the
// later calls add only verbose lines, so each login does not repeat it on the console.
void expectNothingRemembered(int timeoutMs) {
    auto store = ui::login::makeSecretServiceStore(timeoutMs);
    testsupport::LogCapture log;
    EXPECT_FALSE(store->store("com.vomira.kelb.boltra", "tester", "s3cret-pw"));
    ASSERT_EQ(log.traces().size(), 1u);
    EXPECT_NE(log.traces()[0].find("the password is not remembered"), std::string::npos) << log.traces()[0];
    EXPECT_EQ(log.traces()[0].find("s3cret"), std::string::npos);
    EXPECT_FALSE(store->lookup("com.vomira.kelb.boltra", "tester"));
    EXPECT_FALSE(store->store("com.vomira.kelb.boltra", "tester", "s3cret-pw"));
    EXPECT_EQ(log.traces().size(), 1u);
    EXPECT_EQ(log.verbose().size(), 2u);
    EXPECT_TRUE(log.errors().empty());
}

TEST(SecretServiceUnanswered, NoSessionBus) {
    testsupport::TempDir dir;
    useTemporarySession(dir, "unix:path=" + dir.file("no-bus"));
    expectNothingRemembered(2000);
}

// A bus that takes the connection but never says a word: each call ends at its time-out.
TEST(SecretServiceUnanswered, SilentBusEndsAtTheTimeOut) {
    testsupport::TempDir dir;
    const std::string path = dir.file("silent");
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof(addr.sun_path));
    path.copy(addr.sun_path, path.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    useTemporarySession(dir, "unix:path=" + path);
    const auto started = Clock::now();
    expectNothingRemembered(200);
    // Two calls of 200 ms each; a call waiting for the bus's own time-outs takes 25 s.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(10));
    close(listener);
}

}  // namespace

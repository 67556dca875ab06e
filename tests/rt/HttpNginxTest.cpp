// URLLoader and URLStream against a real web server: nginx on a loopback port with a
// configuration of its own in a temporary folder. Skipped only when nginx is not installed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HttpTestSupport.h"
#include "rt/ByteArray.h"
#include "rt/FrameDriver.h"
#include "rt/Settings.h"
#include "rt/URLLoader.h"
#include "rt/URLRequest.h"
#include "rt/URLStream.h"
#include "support/TempDir.h"

namespace {

using httptest::pump;
using httptest::Recorder;
using namespace std::chrono_literals;

// The first executable of that name on PATH or in the usual system folders.
std::optional<std::string> findProgram(const std::string& name) {
    std::vector<std::string> dirs;
    if (const char* path = std::getenv("PATH")) {
        std::string p = path;
        size_t start = 0;
        while (start <= p.size()) {
            size_t end = p.find(':', start);
            if (end == std::string::npos) end = p.size();
            if (end > start) dirs.push_back(p.substr(start, end - start));
            start = end + 1;
        }
    }
    for (const char* d : {"/usr/sbin", "/usr/local/sbin", "/sbin", "/usr/bin"}) dirs.push_back(d);
    for (const auto& d : dirs) {
        std::string f = d + "/" + name;
        if (::access(f.c_str(), X_OK) == 0) return f;
    }
    return std::nullopt;
}

// A loopback port that was free a moment ago.
uint16_t freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

bool accepts(uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// nginx in the foreground as one process (no workers), with everything it writes inside the
// temporary folder. Killed with the test process if that dies first; stopped by the destructor.
class Nginx {
public:
    Nginx(std::string binary, const testsupport::TempDir& dir)
        : binary_(std::move(binary)), dir_(dir) {}
    ~Nginx() { stop(); }

    // Starts it serving dir/www over HTTP (and over HTTPS when a certificate is given), with
    // `extra` added to the server block ("@PORT@" and "@TLSPORT@" in it read as the ports).
    // Answers an empty text on success, else what went wrong.
    std::string start(const std::string& certFile = "", const std::string& keyFile = "",
                      const std::string& extra = "") {
        for (int attempt = 0; attempt < 3; ++attempt) {
            port_ = freePort();
            tlsPort_ = certFile.empty() ? 0 : freePort();
            writeConfig(certFile, keyFile, extra);
            std::string err = launch();
            if (err.empty()) return "";
            stop();
            if (attempt == 2) return err;
        }
        return "not started";
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        auto end = std::chrono::steady_clock::now() + 5s;
        while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(-pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
        pid_ = -1;
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string tlsURL(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(tlsPort_) + path;
    }

private:
    void writeConfig(const std::string& certFile, const std::string& keyFile,
                     std::string extra) {
        const std::string& d = dir_.path();
        std::string user;
        if (::geteuid() == 0) {
            // As root nginx would switch to an unprivileged user that cannot read the folder.
            const passwd* pw = ::getpwuid(::geteuid());
            const group* gr = ::getgrgid(::getegid());
            if (pw && gr) user = "user " + std::string(pw->pw_name) + " " + gr->gr_name + ";\n";
        }
        std::string conf = "daemon off;\nmaster_process off;\n" + user +
                           "pid " + d + "/nginx.pid;\n"
                           "error_log " + d + "/logs/error.log warn;\n"
                           "events { worker_connections 64; }\n"
                           "http {\n"
                           "  access_log " + d + "/logs/access.log;\n"
                           "  default_type application/octet-stream;\n"
                           "  client_body_temp_path " + d + "/tmp/body;\n"
                           "  proxy_temp_path " + d + "/tmp/proxy;\n"
                           "  fastcgi_temp_path " + d + "/tmp/fastcgi;\n"
                           "  uwsgi_temp_path " + d + "/tmp/uwsgi;\n"
                           "  scgi_temp_path " + d + "/tmp/scgi;\n"
                           "  server {\n"
                           "    listen 127.0.0.1:" + std::to_string(port_) + ";\n";
        if (!certFile.empty()) {
            conf += "    listen 127.0.0.1:" + std::to_string(tlsPort_) + " ssl;\n"
                    "    ssl_certificate " + certFile + ";\n"
                    "    ssl_certificate_key " + keyFile + ";\n";
        }
        for (auto [mark, port] : {std::pair<std::string, uint16_t>{"@PORT@", port_},
                                  std::pair<std::string, uint16_t>{"@TLSPORT@", tlsPort_}}) {
            for (size_t at; (at = extra.find(mark)) != std::string::npos;)
                extra.replace(at, mark.size(), std::to_string(port));
        }
        conf += "    root " + d + "/www;\n" + extra +
                "  }\n"
                "}\n";
        dir_.write("nginx.conf", conf);
        std::filesystem::create_directories(d + "/logs");
        std::filesystem::create_directories(d + "/tmp");
    }

    std::string launch() {
        const std::string& d = dir_.path();
        std::vector<std::string> args = {binary_, "-p", d + "/", "-c", d + "/nginx.conf",
                                         "-e", d + "/logs/error.log"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ < 0) return "fork failed";
        if (pid_ == 0) {
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(127);
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return "nginx exited: " + dir_.read("logs/error.log");
            }
            if (accepts(port_) && (tlsPort_ == 0 || accepts(tlsPort_))) return "";
            std::this_thread::sleep_for(10ms);
        }
        return "nginx did not answer: " + dir_.read("logs/error.log");
    }

    std::string binary_;
    const testsupport::TempDir& dir_;
    pid_t pid_ = -1;
    uint16_t port_ = 0;
    uint16_t tlsPort_ = 0;
};

// A test CA and a server certificate for 127.0.0.1 signed by it, in the folder: ca.pem,
// server.pem, server.key. Answers what went wrong, or "".
std::string makeCertificates(const std::string& openssl, const testsupport::TempDir& dir) {
    const std::string d = dir.path();
    dir.write("san.cnf", "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    const std::string o = openssl + " ";
    const std::string quiet = " >/dev/null 2>&1";
    std::vector<std::string> steps = {
        o + "req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj /CN=VomiraTestCA -keyout " + d + "/ca.key -out " + d + "/ca.pem",
        o + "req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 "
            "-keyout " + d + "/server.key -out " + d + "/server.csr",
        o + "x509 -req -days 2 -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
            "/ca.key -CAcreateserial -extfile " + d + "/san.cnf -out " + d + "/server.pem",
    };
    for (const auto& s : steps)
        if (std::system((s + quiet).c_str()) != 0) return s;
    return "";
}

class HttpNginxTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Settings::setCurrent(rt::Settings());
        auto bin = findProgram("nginx");
        if (!bin) GTEST_SKIP() << "nginx is not installed (scripts/setup installs it); skipped";
        nginx_.emplace(*bin, dir);
    }

    // Starts nginx with HTTPS as well, its certificate signed by a test CA (dir/ca.pem), and
    // www/notice.txt to serve. Skips the test without openssl.
    void startTls(const std::string& extra = "") {
        auto openssl = findProgram("openssl");
        if (!openssl) GTEST_SKIP() << "openssl is not installed; skipped";
        ASSERT_EQ(makeCertificates(*openssl, dir), "");
        dir.write("www/notice.txt", "hello over tls");
        ASSERT_EQ(nginx_->start(dir.file("server.pem"), dir.file("server.key"), extra), "");
    }

    // Loads the url with a fresh loader up to its terminal event; answers its events.
    std::vector<std::string> loadEvents(const std::string& url,
                                        std::shared_ptr<rt::URLLoader>* out = nullptr) {
        Recorder rec;
        auto loader = std::make_shared<rt::URLLoader>();
        rec.attach(*loader);
        loader->load(rt::URLRequest::make(url));
        EXPECT_TRUE(pump(driver, [&] { return rec.ended(); })) << url;
        if (out) *out = loader;
        return rec.events;
    }

    rt::FrameDriver driver;
    testsupport::TempDir dir;
    std::optional<Nginx> nginx_;
};

TEST_F(HttpNginxTest, RangeChunksAndAWholeLoadMatchTheFile) {
    const std::string file = httptest::patternBytes(600000);
    dir.write("www/assets/map.vmpk", file);
    std::string err = nginx_->start();
    ASSERT_EQ(err, "");
    const std::string url = nginx_->url("/assets/map.vmpk?305419896");

    // Whole: the first progress announces the size, the data is the file.
    Recorder whole;
    auto loader = std::make_shared<rt::URLLoader>();
    loader->dataFormat = "binary";
    whole.attach(*loader);
    loader->load(rt::URLRequest::make(url));
    ASSERT_TRUE(pump(driver, [&] { return whole.ended(); }));
    ASSERT_EQ(whole.events.back(), "complete");
    EXPECT_EQ(whole.events[1], "httpStatus 200");
    EXPECT_EQ(whole.events[2], "progress 0/600000");
    const auto& bytes = loader->data.asBytes();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file);

    // In Range chunks of 256000 bytes, the last one asking up to the total itself.
    const uint32_t total = 600000, range = 256000;
    auto stream = std::make_shared<rt::URLStream>();
    Recorder rec;
    rec.attach(*stream);
    rt::ByteArray got;
    int chunks = 0;
    for (uint32_t start = 0; start < total; start += range, ++chunks) {
        uint32_t end = std::min(start + range - 1, total);
        auto req = rt::URLRequest::make(url);
        req->requestHeaders.push_back(
            {"Range", "bytes=" + std::to_string(start) + "-" + std::to_string(end)});
        rec.events.clear();
        stream->load(req);
        ASSERT_TRUE(pump(driver, [&] { return rec.ended(); }));
        ASSERT_EQ(rec.events.back(), "complete");
        EXPECT_EQ(rec.events[1], "httpStatus 206");
        stream->readBytes(got, got.length(), stream->bytesAvailable());
    }
    EXPECT_EQ(chunks, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.data()), got.size()), file);

    // A missing file: its status, then the stream error.
    Recorder missing;
    auto l2 = std::make_shared<rt::URLLoader>();
    missing.attach(*l2);
    l2->load(rt::URLRequest::make(nginx_->url("/nope.bin")));
    ASSERT_TRUE(pump(driver, [&] { return missing.ended(); }));
    EXPECT_EQ(missing.events, (std::vector<std::string>{"open", "httpStatus 404", "ioError 2032"}));
}

// HTTPS with a test CA: trusted through the setting it succeeds; against the system's store the
// same server is a security failure.
TEST_F(HttpNginxTest, HttpsVerifiesAgainstTheConfiguredCA) {
    startTls();
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string d = dir.path();

    struct Case {
        std::string settings;
        std::vector<std::string> events;
    } cases[] = {
        {R"({"http":{"caFile":")" + d + R"(/ca.pem"}})",
         {"open", "httpStatus 200", "progress 0/14", "progress 14/14", "complete"}},
        {"{}", {"open", "securityError 2048"}},
    };
    for (const auto& c : cases) {
        rt::Settings::setCurrent(rt::Settings::loadFromText(c.settings));
        std::shared_ptr<rt::URLLoader> loader;
        const auto events = loadEvents(nginx_->tlsURL("/notice.txt"), &loader);
        EXPECT_EQ(events, c.events) << c.settings;
        if (!events.empty() && events.back() == "complete") {
            EXPECT_EQ(loader->data.toString(), "hello over tls");
        }
    }
}

// A redirect may stay on https, but never leads from https to plain http.
TEST_F(HttpNginxTest, RedirectsNeverLeaveHttps) {
    dir.write("www/plain.txt", "plain");
    startTls("    location = /to-https { return 302 https://127.0.0.1:@TLSPORT@/notice.txt; }\n"
             "    location = /to-http { return 302 http://127.0.0.1:@PORT@/plain.txt; }\n"
             "    location = /up { return 302 https://127.0.0.1:@TLSPORT@/to-http; }\n");
    if (IsSkipped() || HasFatalFailure()) return;
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"http":{"caFile":")" +
                                                        dir.file("ca.pem") + R"("}})"));

    const std::vector<std::string> refused = {"open", "securityError 2048"};
    struct Case {
        std::string url;
        std::vector<std::string> events;
    } cases[] = {
        {nginx_->tlsURL("/to-https"),
         {"open", "httpStatus 200", "progress 0/14", "progress 14/14", "complete"}},
        {nginx_->tlsURL("/to-http"), refused},
        // Once on https, the transfer stays there, however it started.
        {nginx_->url("/up"), refused},
    };
    for (const auto& c : cases) EXPECT_EQ(loadEvents(c.url), c.events) << c.url;
    // The refused hops were never asked for.
    const std::string log = dir.read("logs/access.log");
    EXPECT_NE(log.find("GET /to-http "), std::string::npos) << log;
    EXPECT_EQ(log.find("/plain.txt"), std::string::npos) << log;
}

}  // namespace

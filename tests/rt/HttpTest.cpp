// URLLoader, URLStream and their transport against the test HTTP server over loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "HttpTestSupport.h"
#include "devserver/ClosedPort.h"
#include "devserver/HttpServer.h"
#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "rt/HttpResponseHead.h"
#include "rt/HttpTransport.h"
#include "rt/NavigateToURL.h"
#include "rt/Settings.h"
#include "rt/URLLoader.h"
#include "rt/URLRequest.h"
#include "rt/URLStream.h"
#include "rt/URLVariables.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using httptest::pump;
using httptest::Recorder;
using namespace std::chrono_literals;

// Each test gets its own loop driver, scratch folder and server. The fixture doesn't start the
// server: a test registers its handlers, folder and faults first, then calls start(). Members are
// destroyed in reverse order, so the server goes before the folder it may be serving, and the
// driver goes last.
class HttpTest : public ::testing::Test {
protected:
    // The current settings outlive a test, and one test below lowers maxBodyBytes to 1000. Putting
    // the defaults back before each test keeps that cap from failing the larger downloads
    // elsewhere.
    void SetUp() override { rt::Settings::setCurrent(rt::Settings()); }

    // Loads `request` with a fresh loader and runs until its terminal event.
    std::shared_ptr<rt::URLLoader> loadToEnd(const std::shared_ptr<rt::URLRequest>& request,
                                             Recorder& rec, std::string_view format = "text") {
        auto loader = std::make_shared<rt::URLLoader>();
        loader->dataFormat = format;
        // The recorder is attached before load(), so "open" can't slip past it.
        rec.attach(*loader);
        loader->load(request);
        // A non-fatal check, because gtest's ASSERT_ macros need a function returning void and
        // this one returns the loader. After a timeout the caller still gets the loader, with
        // whatever state it reached.
        EXPECT_TRUE(pump(driver, [&] { return rec.ended(); })) << "no terminal event";
        return loader;
    }

    rt::FrameDriver driver;
    testsupport::TempDir dir;
    devserver::HttpServer server;
};

TEST_F(HttpTest, GetAppendsTheDataTextToTheUrlVerbatim) {
    server.handle("GET", "/q", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("ok");
    });
    server.start();
    auto vars = rt::URLVariables::make();
    vars->set("name", rt::Value("a b&c"));
    vars->set("city", rt::Value("中"));
    // How data joins the url: "/q" has no query, so "?" goes between and the text's own "&" stays,
    // giving "&a=1". "/q?ver=1" already has one, so "&" joins "b=2" to it. Empty data leaves the
    // url untouched. URLVariables are percent-encoded first: the space becomes %20, "&" becomes
    // %26, and the Chinese character its three UTF-8 bytes E4 B8 AD.
    struct Case {
        std::string url;
        rt::Value data;
        std::string query;
    } cases[] = {
        {"/q", rt::Value("&a=1"), "&a=1"},
        {"/q?ver=1", rt::Value("b=2"), "ver=1&b=2"},
        {"/q?305419896", rt::Value(), "305419896"},
        {"/q", rt::Value(vars), "name=a%20b%26c&city=%E4%B8%AD"},
    };
    for (const auto& c : cases) {
        auto req = rt::URLRequest::make(server.url(c.url));
        req->data = c.data;
        Recorder rec;
        auto loader = loadToEnd(req, rec);
        // Requests are looked up by path without the query. The path is the same in each round, so
        // the query check below also shows that the request belongs to this round.
        auto got = server.waitForRequest("/q", 2000ms);
        ASSERT_TRUE(got) << c.url;
        EXPECT_EQ(got->method, "GET");
        EXPECT_EQ(got->query, c.query) << c.url;
        EXPECT_EQ(loader->data.toString(), "ok");
    }
}

TEST_F(HttpTest, PostSendsTheBodyWithItsContentTypeAndTheHeadersInOrder) {
    server.handle("POST", "/order", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("done");
    });
    server.start();
    // contentType supplies the header when the caller gives none. In the second case the caller's
    // own Content-Type line wins, and contentType must not add another beside it.
    struct Case {
        std::vector<rt::URLRequestHeader> headers;
        std::string contentType;
        std::string expectType;
    } cases[] = {
        {{{"X-First", "1"}, {"X-Second", "2"}},
         "application/json:charset=utf-8",
         "application/json:charset=utf-8"},
        {{{"Accept", "text/html"}, {"Content-Type", "application/x-www-form-urlencoded"}},
         "application/json",
         "application/x-www-form-urlencoded"},
    };
    for (const auto& c : cases) {
        auto req = rt::URLRequest::make(server.url("/order"));
        req->method = "POST";
        req->data = rt::Value(std::string(R"({"id":7,"note":"x"})"));
        req->contentType = c.contentType;
        req->requestHeaders = c.headers;
        Recorder rec;
        auto loader = loadToEnd(req, rec);
        auto got = server.waitForRequest("/order", 2000ms);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->method, "POST");
        EXPECT_EQ(got->body, R"({"id":7,"note":"x"})");
        std::vector<std::string> types, names;
        // Header names are case-insensitive, so they are lowered before comparing. Each match is
        // collected instead of stopping at the first: a Content-Type sent twice would make two
        // entries and fail the comparison with a one-element list.
        for (const auto& [name, value] : got->headers) {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            if (lower == "content-type") types.push_back(value);
            names.push_back(name);
        }
        EXPECT_EQ(types, std::vector<std::string>{c.expectType});
        // The caller's lines keep their order.
        auto first = std::find(names.begin(), names.end(), c.headers[0].name);
        auto second = std::find(names.begin(), names.end(), c.headers[1].name);
        // Both names must be found before the positions are compared, since end() would also count
        // as "later" than a real match.
        ASSERT_NE(first, names.end());
        ASSERT_NE(second, names.end());
        EXPECT_LT(first, second);
        EXPECT_EQ(loader->data.toString(), "done");
    }
}

TEST_F(HttpTest, EventsComeInOrderAndTheFirstProgressCarriesTheTotal) {
    const std::string body = httptest::patternBytes(300000);
    dir.write("www/big.bin", body);
    server.serveFolder(dir.file("www"));
    // A chunked answer announces no length, so the same body is served once with a known total and
    // once without.
    server.setFault("/chunked.bin", devserver::HttpFault::Chunked);
    dir.write("www/chunked.bin", body);
    server.start();

    for (std::string path : {"/big.bin", "/chunked.bin"}) {
        // An unknown length is reported as a total of 0, in the last progress event as well as the
        // first.
        const double total = path == "/big.bin" ? 300000 : 0;
        Recorder rec;
        // Taken before load(), so the check on turns[0] proves that load() itself sends nothing:
        // "open" has to wait for a later turn of the loop.
        uint64_t loadTurn = driver.loop().turnCount();
        auto loader = loadToEnd(rt::URLRequest::make(server.url(path)), rec, "binary");
        // The shortest possible run is open, httpStatus, the progress with 0 bytes, the progress
        // with the full count, and complete. The fixed indexes below rely on at least these five.
        ASSERT_GE(rec.events.size(), 5u) << path;
        EXPECT_EQ(rec.events[0], "open");
        EXPECT_GT(rec.turns[0], loadTurn) << "events start on a later turn";
        EXPECT_EQ(rec.events[1], "httpStatus 200");
        EXPECT_EQ(rec.events[2], "progress 0/" + std::to_string(int(total)));
        EXPECT_EQ(rec.events.back(), "complete");
        EXPECT_EQ(rec.events[rec.events.size() - 2],
                  "progress 300000/" + std::to_string(int(total)));
        // Progress events: loaded grows, the total stays, at most one per turn.
        double last = -1;
        uint64_t lastTurn = 0;
        // Covers the events from the first progress up to the one before "complete". last starts
        // at -1 so that the opening progress with 0 bytes still passes the strictly-greater check.
        // A turn number that must grow each time means two progress events can't share a turn.
        for (size_t i = 2; i + 1 < rec.events.size(); ++i) {
            auto* p = dynamic_cast<rt::ProgressEvent*>(rec.raw[i].get());
            ASSERT_NE(p, nullptr) << rec.events[i];
            EXPECT_GT(p->bytesLoaded, last);
            EXPECT_EQ(p->bytesTotal, total);
            EXPECT_GT(rec.turns[i], lastTurn);
            last = p->bytesLoaded;
            lastTurn = rec.turns[i];
        }
        EXPECT_EQ(loader->bytesLoaded, 300000u);
        ASSERT_TRUE(loader->data.isBytes());
        const auto& bytes = loader->data.asBytes();
        // The bytes are handed over rewound, so a reader starts at the first byte without setting
        // the position.
        EXPECT_EQ(bytes->position(), 0u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()), body);
    }
}

TEST_F(HttpTest, FailuresEndInOneErrorEventAndNeverInComplete) {
    dir.write("www/big.bin", std::string(5000, 'x'));
    dir.write("www/chunked.bin", std::string(5000, 'x'));
    server.serveFolder(dir.file("www"));
    server.setFault("/chunked.bin", devserver::HttpFault::Chunked);
    server.setFault("/gone", devserver::HttpFault::NotFound);
    server.setFault("/broken", devserver::HttpFault::ServerError);
    server.start();
    // Holds a port number on which nothing accepts, so the connection is refused at once and the
    // case needs no timeout.
    devserver::ClosedPort closed;
    const std::string refused = "http://127.0.0.1:" + std::to_string(closed.port()) + "/x";

    // What arrives before the failure depends on how far the exchange got. An error status is
    // still reported through httpStatus before the ioError; a refused connection or failed
    // handshake has no status to report.
    struct Case {
        std::string url;
        std::vector<std::string> events;  // without "progress"
    } cases[] = {
        {server.url("/gone"), {"open", "httpStatus 404", "ioError 2032"}},
        {server.url("/broken"), {"open", "httpStatus 500", "ioError 2032"}},
        {refused, {"open", "ioError 2032"}},
        // A TLS handshake with a server that speaks plain HTTP.
        {"https://127.0.0.1:" + std::to_string(server.port()) + "/big.bin",
         {"open", "securityError 2048"}},
    };
    for (const auto& c : cases) {
        Recorder rec;
        loadToEnd(rt::URLRequest::make(c.url), rec);
        // A few turns beyond the terminal event, so that a second error or a late "complete" would
        // still be recorded and break the exact comparison.
        driver.turns(5);
        EXPECT_EQ(rec.without("progress"), c.events) << c.url;
        // Stricter than the filtered comparison above: the unfiltered list must also hold exactly
        // open, httpStatus and ioError.
        if (c.events[1].starts_with("httpStatus")) {
            EXPECT_EQ(rec.events.size(), 3u) << "an error status sends no progress";
        }
        auto* e = dynamic_cast<rt::ErrorEvent*>(rec.raw.back().get());
        ASSERT_NE(e, nullptr);
        // The 2032 text carries the full url as it was requested. The handshake case ends in 2048
        // and is left out of this check.
        if (e->errorID == 2032) {
            EXPECT_EQ(e->text, "Error #2032: Stream Error. URL: " + c.url);
        }
    }

    // Bodies over the cap: refused on the announced length, or cut off while arriving.
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"http":{"maxBodyBytes":1000}})"));
    // Both files hold 5000 bytes against a cap of 1000. The first announces its length up front;
    // the chunked one does not, so its bytes have to be counted as they come in. The lowered cap
    // applies to loads started after it was set, though the server was already running.
    for (std::string path : {"/big.bin", "/chunked.bin"}) {
        Recorder rec;
        loadToEnd(rt::URLRequest::make(server.url(path)), rec);
        driver.turns(5);
        EXPECT_EQ(rec.events.back(), "ioError 2032") << path;
        EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "complete"), 0) << path;
    }
}

// Nobody listens for the failure: it is logged, with the url's secrets masked.
TEST_F(HttpTest, AFailedLoadIsLoggedWithoutItsSecrets) {
    // The capture has to exist before the load, or the error could be logged before anyone
    // collects it.
    testsupport::LogCapture log;
    devserver::ClosedPort closed;
    const std::string base = "http://127.0.0.1:" + std::to_string(closed.port()) + "/login";
    auto loader = std::make_shared<rt::URLLoader>();
    loader->load(rt::URLRequest::make(base + "?user=bob&token=t0k3n&sign=5e1f"));
    ASSERT_TRUE(pump(driver, [&] { return !log.errors().empty(); }));
    // One failed load makes one log entry, not one for each layer it passes through.
    ASSERT_EQ(log.errors().size(), 1u);
    // Masking works per query parameter: the address and user=bob stay readable for diagnosis,
    // while the values of token and sign are replaced by ***.
    EXPECT_NE(log.errors()[0].find(base + "?user=bob&token=***&sign=***"), std::string::npos)
        << log.errors()[0];
}

TEST_F(HttpTest, AStalledServerTimesOutOnTheLoopClock) {
    server.setFault("/slow", devserver::HttpFault::Stall);
    // The stall lasts 20 seconds of real time, far longer than the test runs. The timeout must
    // therefore come from the loop clock, which the test moves by hand.
    server.setStallTime(20s);
    server.handle("GET", "/slow", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("late");
    });
    server.start();
    Recorder rec;
    auto loader = std::make_shared<rt::URLLoader>();
    rec.attach(*loader);
    loader->load(rt::URLRequest::make(server.url("/slow")));
    // Connected and waiting for the answer.
    ASSERT_TRUE(pump(driver, [&] { return !server.requests().empty(); }));
    // Lets any pending event out first, so that "open" alone really means the load is waiting.
    driver.turns(3);
    EXPECT_EQ(rec.events, std::vector<std::string>{"open"});
    // Advances the loop's clock by 29000 ms without waiting. The load must still be pending here,
    // and must have failed after the next 1100 ms, which places the limit for an answer at about
    // 30 seconds of loop time.
    driver.turn(29000);
    EXPECT_EQ(rec.events, std::vector<std::string>{"open"});
    driver.turn(1100);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"open", "ioError 2032"}));
    EXPECT_FALSE(loader->loading());
    server.stop();
}

// A listening socket whose accept queue is full: further connects get no answer at all.
class SilentPort {
public:
    // The zeroed address has port 0, which lets the system pick a free one; getsockname() then
    // reads back which it was. If bind, listen or getsockname fails, port_ stays 0, and the test
    // checks for that before using the port.
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 0) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        // Nobody calls accept(), so these connections stay in the queue and use it up. The sockets
        // are non-blocking because a connect that finds the queue full would otherwise hang the
        // constructor. The results of connect() are ignored: some of them are meant to stay
        // unfinished.
        for (int i = 0; i < 3; ++i) {
            int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
            fillers_.push_back(c);
        }
    }
    // The fillers are kept as members so the queue stays occupied for the object's whole life;
    // they are closed here together with the listener.
    ~SilentPort() {
        for (int c : fillers_) ::close(c);
        ::close(fd_);
    }
    uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
    std::vector<int> fillers_;
};

TEST_F(HttpTest, AConnectThatNeverCompletesTimesOutOnTheLoopClock) {
    SilentPort silent;
    // A port of 0 means the constructor gave up early, so there would be nothing to connect to.
    ASSERT_NE(silent.port(), 0);
    std::this_thread::sleep_for(50ms);  // the queue fills
    Recorder rec;
    auto loader = std::make_shared<rt::URLLoader>();
    rec.attach(*loader);
    loader->load(rt::URLRequest::make("http://127.0.0.1:" + std::to_string(silent.port()) + "/"));
    // The condition never holds, so this simply runs the loop for 200 ms of real time, enough for
    // the connect attempt to start. The result is ignored because it can't be true.
    pump(driver, [] { return false; }, 200ms);
    EXPECT_EQ(rec.events, std::vector<std::string>{"open"});
    // Still pending after 14000 ms and failed after 1000 more, so connecting has a limit of about
    // 15 seconds. That is a separate, shorter limit than the one for a stalled answer, which
    // outlasts 29000 ms.
    driver.turn(14000);
    EXPECT_EQ(rec.events, std::vector<std::string>{"open"});
    driver.turn(1000);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"open", "ioError 2032"}));
}

TEST_F(HttpTest, CloseStopsEveryLaterEvent) {
    dir.write("www/f.bin", httptest::patternBytes(200000));
    server.serveFolder(dir.file("www"));
    server.start();
    // Closed right after load, and from inside each kind of event.
    for (std::string at : {"load", "open", "httpStatus", "progress"}) {
        Recorder rec;
        auto loader = std::make_shared<rt::URLLoader>();
        // The hook runs during delivery, so close() is called while the loader is in the middle of
        // sending that event. It captures the loader by reference, which adds no owner.
        rec.also = [&](rt::Event& e) {
            if (e.type() == at) loader->close();
        };
        rec.attach(*loader);
        loader->load(rt::URLRequest::make(server.url("/f.bin")));
        // Closed before the loop has turned at all: even the "open" that load() has coming must be
        // dropped.
        if (at == "load") loader->close();
        if (at != "load") {
            ASSERT_TRUE(pump(driver, [&] {
                return !rec.events.empty() && rec.raw.back()->type() == at;
            }));
        }
        // Real time for the transfer to go on if close() had not stopped it; the count below would
        // then be too high.
        pump(driver, [] { return false; }, 300ms);
        // The event that triggers the close is the last one recorded. Closing in httpStatus leaves
        // open and httpStatus, so 2; closing in the first progress leaves 3; closing right after
        // load leaves none.
        size_t expected = at == "load" ? 0 : at == "open" ? 1 : at == "httpStatus" ? 2 : 3;
        EXPECT_EQ(rec.events.size(), expected) << at;
        EXPECT_FALSE(loader->loading());
    }
}

TEST_F(HttpTest, AClosedStreamIsSilentAndKeepsWhatItReceived) {
    dir.write("www/f.bin", httptest::patternBytes(400000));
    server.serveFolder(dir.file("www"));
    server.start();
    auto stream = std::make_shared<rt::URLStream>();
    Recorder rec;
    uint32_t kept = 0;
    // The first progress reports 0 bytes, so the hook waits for one with data. It reads
    // bytesAvailable() after close(), so a kept above 0 already shows that closing did not discard
    // the buffer.
    rec.also = [&](rt::Event& e) {
        auto* p = dynamic_cast<rt::ProgressEvent*>(&e);
        if (p && p->bytesLoaded > 0) {
            stream->close();
            kept = stream->bytesAvailable();
        }
    };
    rec.attach(*stream);
    stream->load(rt::URLRequest::make(server.url("/f.bin")));
    ASSERT_TRUE(pump(driver, [&] { return kept > 0; }));
    EXPECT_FALSE(stream->connected());
    pump(driver, [] { return false; }, 300ms);
    // The two progress events are the opening one with 0 bytes and the first one with data, in
    // which the stream was closed.
    EXPECT_EQ(rec.events.size(), 4u) << "open, httpStatus, progress, progress";
    EXPECT_EQ(stream->bytesAvailable(), kept);
    // Reading goes on after close(), from the first byte received.
    EXPECT_EQ(static_cast<char>(stream->readUnsignedByte()), httptest::patternBytes(1)[0]);
    stream->close();  // again: harmless
}

TEST_F(HttpTest, ALoadKeepsItsLoaderAliveUntilItEnds) {
    server.handle("GET", "/a", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("kept");
    });
    server.start();
    Recorder rec;
    std::weak_ptr<rt::URLLoader> weak;
    std::string data;
    // The loader is reached through the event's currentTarget. Capturing a shared_ptr here would
    // keep it alive and defeat the test.
    rec.also = [&](rt::Event& e) {
        if (e.type() == "complete") data = e.currentTargetAs<rt::URLLoader>()->data.toString();
    };
    {
        auto loader = std::make_shared<rt::URLLoader>();
        rec.attach(*loader);
        loader->load(rt::URLRequest::make(server.url("/a")));
        // The only handle that survives the block. From here on the running load itself has to own
        // the loader.
        weak = loader;
    }
    EXPECT_FALSE(weak.expired());
    ASSERT_TRUE(pump(driver, [&] { return rec.ended(); }));
    EXPECT_EQ(rec.events.back(), "complete");
    EXPECT_EQ(data, "kept");
    // The load may drop its reference after delivering the terminal event, so one more turn passes
    // before the loader is expected to be gone.
    driver.turn();
    EXPECT_TRUE(weak.expired()) << "released after its terminal event";
}

TEST_F(HttpTest, AtMostEightTransfersRunAndTheRestWaitInOrder) {
    server.setFault("/wait", devserver::HttpFault::Stall);
    server.setStallTime(20s);
    server.handle("GET", "/wait", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("w");
    });
    server.start();
    std::vector<std::shared_ptr<rt::URLLoader>> loaders;
    std::vector<int> opened;
    for (int i = 0; i < 10; ++i) {
        auto l = std::make_shared<rt::URLLoader>();
        // Each listener copies its own index, so opened shows the order in which the transport
        // started the loads.
        l->addEventListener("open", rt::fn([&opened, i] { opened.push_back(i); }));
        l->addEventListener("ioError", rt::fn([] {}));
        l->load(rt::URLRequest::make(server.url("/wait?" + std::to_string(i))));
        loaders.push_back(l);
    }
    auto& transport = rt::HttpTransport::current();
    // load() only queues. No transfer starts until the loop turns, so all ten are still waiting
    // here.
    EXPECT_EQ(transport.queuedCount(), 10u);
    // One turn fills the eight slots from the front of the queue: 0 to 7 start, 8 and 9 wait.
    driver.turn();
    EXPECT_EQ(transport.runningCount(), 8u);
    EXPECT_EQ(transport.queuedCount(), 2u);
    EXPECT_EQ(opened, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Closing a running load frees its slot, and the next turn gives it to the load that has
    // waited longest, number 8. Number 9 stays queued.
    loaders[3]->close();
    driver.turn();
    EXPECT_EQ(opened, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Covers loads that are running, queued and already closed. Both counts must be 0 straight
    // away, with no turn in between.
    for (auto& l : loaders) l->close();
    EXPECT_EQ(transport.runningCount() + transport.queuedCount(), 0u);
    server.stop();
}

TEST_F(HttpTest, RedirectsAreFollowed) {
    server.handle("GET", "/old", [](const devserver::HttpRequest&) {
        devserver::HttpResponse r = devserver::HttpResponse::text("moved", 302);
        // A Location without scheme and host is resolved against the url that was redirected.
        r.headers.emplace_back("Location", "/new");
        return r;
    });
    server.handle("GET", "/new", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("here");
    });
    server.start();
    Recorder rec;
    auto loader = loadToEnd(rt::URLRequest::make(server.url("/old")), rec);
    // There is a single httpStatus, for the final answer. The 302 on the way shows only in the
    // event's redirected flag and responseURL.
    EXPECT_EQ(rec.without("progress"),
              (std::vector<std::string>{"open", "httpStatus 200", "complete"}));
    auto* status = dynamic_cast<rt::HTTPStatusEvent*>(rec.raw[1].get());
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->redirected);
    EXPECT_EQ(status->responseURL, server.url("/new"));
    EXPECT_EQ(loader->data.toString(), "here");
}

// Builds a redirect answer; location may be a path on the same server or an absolute url.
devserver::HttpResponse redirectTo(const std::string& location, int status = 302) {
    devserver::HttpResponse r = devserver::HttpResponse::text("moved", status);
    r.headers.emplace_back("Location", location);
    return r;
}

// The caller's headers are for the origin of the requested url: a redirect to another origin
// (here another port) gets the request without them, but with its body where the body goes on.
TEST_F(HttpTest, RedirectsTakeTheCallersHeadersOnlyToTheirOwnOrigin) {
    // Same host, different port: that alone makes it another origin.
    devserver::HttpServer other;
    other.handle("GET", "/there", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("there");
    });
    other.handle("POST", "/there", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("there");
    });
    other.start();
    const std::string there = other.url("/there");
    server.handle("GET", "/start", [](const devserver::HttpRequest&) {
        return redirectTo("/same");
    });
    // The second hop of the GET chain. /start leads to /same on this server, and /same leads to
    // the other server, so one load shows the headers being kept and then dropped.
    server.handle("GET", "/same", [&](const devserver::HttpRequest&) { return redirectTo(there); });
    server.handle("POST", "/keep", [&](const devserver::HttpRequest&) {
        return redirectTo(there, 307);
    });
    server.handle("POST", "/see", [](const devserver::HttpRequest&) {
        return redirectTo("/got", 303);
    });
    server.handle("GET", "/got", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("got");
    });
    server.start();

    auto request = [](const std::string& url, bool post) {
        auto req = rt::URLRequest::make(url);
        req->requestHeaders = {{"X-Token", "t0k"}, {"X-Client", "7"}};
        if (post) {
            req->method = "POST";
            req->data = rt::Value(std::string("b=1"));
            req->contentType = "application/json";
        }
        return req;
    };

    // GET: kept on the first origin's hops, dropped on the other's.
    Recorder rec;
    auto loader = loadToEnd(request(server.url("/start"), false), rec);
    EXPECT_EQ(loader->data.toString(), "there");
    auto same = server.waitForRequest("/same", 2000ms);
    auto away = other.waitForRequest("/there", 2000ms);
    ASSERT_TRUE(same && away);
    EXPECT_EQ(same->header("X-Token"), "t0k");
    EXPECT_EQ(same->header("X-Client"), "7");
    // An empty string here means the header did not arrive.
    EXPECT_EQ(away->header("X-Token"), "");
    EXPECT_EQ(away->header("X-Client"), "");

    // 307 repeats the POST with its body and content type; 303 fetches the target with GET.
    struct Case {
        std::string path;
        // The final request lands on a different server in each case, so the case says which one
        // to ask.
        devserver::HttpServer* at;
        std::string target;
        std::string method, body, type, token;
    } cases[] = {
        {"/keep", &other, "/there", "POST", "b=1", "application/json", ""},
        {"/see", &server, "/got", "GET", "", "", "t0k"},
    };
    // /keep leaves the origin: method, body and content type go along, but X-Token doesn't. /see
    // stays on it: X-Token is kept, while the switch to GET drops the body and its content type.
    for (const auto& c : cases) {
        Recorder r;
        loadToEnd(request(server.url(c.path), true), r);
        EXPECT_EQ(r.events.back(), "complete") << c.path;
        auto got = c.at->waitForRequest(c.target, 2000ms);
        ASSERT_TRUE(got) << c.path;
        EXPECT_EQ(got->method, c.method) << c.path;
        EXPECT_EQ(got->body, c.body) << c.path;
        EXPECT_EQ(got->header("Content-Type"), c.type) << c.path;
        EXPECT_EQ(got->header("X-Token"), c.token) << c.path;
    }
}

TEST_F(HttpTest, EndlessOrForeignRedirectsFail) {
    server.handle("GET", "/loop", [](const devserver::HttpRequest&) { return redirectTo("/loop"); });
    server.handle("GET", "/ftp", [](const devserver::HttpRequest&) {
        return redirectTo("ftp://127.0.0.1/x");
    });
    server.handle("GET", "/file", [](const devserver::HttpRequest&) {
        return redirectTo("file:///etc/passwd");
    });
    server.start();
    for (const char* path : {"/loop", "/ftp", "/file"}) {
        Recorder rec;
        loadToEnd(rt::URLRequest::make(server.url(path)), rec);
        // No httpStatus is sent in these cases: a redirect that can't be followed is reported as a
        // stream error, not as a 3xx answer.
        EXPECT_EQ(rec.events, (std::vector<std::string>{"open", "ioError 2032"})) << path;
    }
    size_t loops = 0;
    // The server has also recorded the /ftp and /file requests, so only /loop is counted. The
    // original request comes on top of the redirects followed, hence 1 + kMaxRedirects.
    for (const auto& r : server.requests()) loops += r.path == "/loop" ? 1 : 0;
    EXPECT_EQ(loops, 1u + rt::HttpTransport::kMaxRedirects);
}

TEST_F(HttpTest, StreamReadsRangeChunksThatMatchTheFile) {
    const std::string file = httptest::patternBytes(600000);
    dir.write("www/pkg.vmpk", file);
    server.serveFolder(dir.file("www"));
    server.start();

    // The downloader's chunks: the last end is the total itself.
    const uint32_t total = 600000, range = 256000;
    auto stream = std::make_shared<rt::URLStream>();
    Recorder rec;
    rec.attach(*stream);
    rt::ByteArray got;
    int chunks = 0;
    for (uint32_t start = 0; start < total; start += range, ++chunks) {
        // Range ends are inclusive. The starts 0, 256000 and 512000 give the ends 255999, 511999
        // and 600000; the last is one past the final byte, 599999, and the server has to shorten
        // it.
        uint32_t end = std::min(start + range - 1, total);
        auto req = rt::URLRequest::make(server.url("/pkg.vmpk?305419896"));
        req->requestHeaders.push_back(
            {"Range", "bytes=" + std::to_string(start) + "-" + std::to_string(end)});
        // The stream and recorder are reused for each chunk. Clearing the list keeps indexes such
        // as events[1] relative to the current load.
        rec.events.clear();
        stream->load(req);
        // connected() is already true when load() returns, before the loop has delivered "open".
        EXPECT_TRUE(stream->connected());
        ASSERT_TRUE(pump(driver, [&] { return rec.ended(); }));
        EXPECT_EQ(rec.events[1], "httpStatus 206");
        // The size after that shortening. For the last chunk min(600000, 599999) - 512000 + 1 =
        // 88000; the first two are 256000 each.
        uint32_t size = std::min(end, total - 1) - start + 1;
        // The total is the length of this range, not of the whole file.
        EXPECT_EQ(rec.events[2], "progress 0/" + std::to_string(size));
        EXPECT_EQ(rec.events.back(), "complete");
        EXPECT_FALSE(stream->connected());
        EXPECT_EQ(stream->bytesAvailable(), size);
        // Writes at the current end of got, so the chunks line up one after another. It also
        // empties the stream, which is why the next read must throw.
        stream->readBytes(got, got.length(), stream->bytesAvailable());
        EXPECT_THROW(stream->readUnsignedByte(), rt::EOFError);
    }
    EXPECT_EQ(chunks, 3);
    ASSERT_EQ(got.length(), total);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.data()), got.size()), file);
}

TEST_F(HttpTest, StreamBytesAreReadableAtEachProgress) {
    const std::string file = httptest::patternBytes(120000);
    dir.write("www/f.bin", file);
    server.serveFolder(dir.file("www"));
    server.start();
    auto stream = std::make_shared<rt::URLStream>();
    std::string seen;
    Recorder rec;
    // Drains the stream inside each progress event. seen then holds what earlier events delivered,
    // so seen plus what is available must equal bytesLoaded.
    rec.also = [&](rt::Event& e) {
        auto* p = dynamic_cast<rt::ProgressEvent*>(&e);
        if (!p) return;
        // Everything counted so far can be read, and nothing more.
        EXPECT_EQ(seen.size() + stream->bytesAvailable(), static_cast<size_t>(p->bytesLoaded));
        while (stream->bytesAvailable() > 0) seen += static_cast<char>(stream->readUnsignedByte());
        // With the buffer drained, a read of four bytes has to throw at once instead of waiting
        // for more data.
        EXPECT_THROW(stream->readInt(), rt::EOFError);
    };
    rec.attach(*stream);
    stream->load(rt::URLRequest::make(server.url("/f.bin")));
    ASSERT_TRUE(pump(driver, [&] { return rec.ended(); }));
    EXPECT_EQ(rec.events.back(), "complete");
    EXPECT_EQ(seen, file);
}

TEST_F(HttpTest, VariablesFormatAndBadHeaders) {
    server.handle("GET", "/vars", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("a=1&b=x+y&a=2&c=%E4%B8%AD");
    });
    server.handle("GET", "/junk", [](const devserver::HttpRequest&) {
        return devserver::HttpResponse::text("no pairs here");
    });
    server.start();
    Recorder rec;
    auto loader = loadToEnd(rt::URLRequest::make(server.url("/vars")), rec, "variables");
    auto vars = loader->data.instanceAs<rt::URLVariables>();
    ASSERT_NE(vars, nullptr);
    // A "+" in the answer is decoded as a space, just as %20 would be.
    EXPECT_EQ(vars->get("b").toString(), "x y");
    EXPECT_EQ(vars->get("c").toString(), "中");
    // A name that occurs twice turns into an array of its values, even with another pair between
    // them.
    ASSERT_TRUE(vars->get("a").isArray());
    EXPECT_EQ(vars->get("a").asArray()->length(), 2u);
    // Written back, both values of a stand together where a first appeared, and the space comes
    // out as %20, not as the "+" it arrived with.
    EXPECT_EQ(vars->toString(), "a=1&a=2&b=x%20y&c=%E4%B8%AD");

    Recorder bad;
    // The transfer succeeds, but its text has no name=value pair. The load then ends in the error
    // 2101 in place of "complete".
    loadToEnd(rt::URLRequest::make(server.url("/junk")), bad, "variables");
    EXPECT_EQ(bad.events.back(), "ioError 2101");

    auto req = rt::URLRequest::make(server.url("/vars"));
    // The line break in the value would let it start a header line of its own. load() rejects it
    // with an exception before anything is queued, so the loader isn't left in the loading state.
    req->requestHeaders.push_back({"X-Bad", "a\r\nInjected: 1"});
    rt::URLLoader l;
    EXPECT_THROW(l.load(req), rt::ArgumentError);
    EXPECT_FALSE(l.loading());
}

TEST(Navigate, RecordsEachRequestWithItsWindow) {
    // The records are shared by the whole process, so earlier entries are cleared before counting.
    rt::clearNavigationRecords();
    auto req = rt::URLRequest::make("https://pay.example/order?id=1");
    req->data = rt::Value("&u=2");
    rt::navigateToURL(req, "_blank");
    auto recs = rt::navigationRecords();
    ASSERT_EQ(recs.size(), 1u);
    // The same joining as for a GET: the url already has a query, so "&" is added, and the "&" at
    // the front of the data stays. That gives "id=1", "&", "&u=2".
    EXPECT_EQ(recs[0].url, "https://pay.example/order?id=1&&u=2");
    EXPECT_EQ(recs[0].window, "_blank");
    EXPECT_THROW(rt::navigateToURL(nullptr), rt::TypeError);
}

}  // namespace

namespace {

TEST_F(HttpTest, LocalUrlsAreReadFromTheFolderRootsOnly) {
    dir.installRoots();
    ::setenv("TMPDIR", dir.file("tmp").c_str(), 1);  // this test's own process
    dir.write("app/workerswfs/updatefilesworker.swf", "module bytes");
    dir.write("storage/v1/lastversion.json", "{}");
    dir.write("documents/notes.txt", "n");
    dir.write("tmp/unpacked.bin", "t");
    dir.write("elsewhere/secret.txt", "s");
    // For files of one byte. Local loads have no httpStatus; their progress events go straight
    // from 0 to the full size.
    const std::vector<std::string> one = {"open", "progress 0/1", "progress 1/1", "complete"};
    const std::vector<std::string> refused = {"open", "securityError 2048"};
    struct Case {
        std::string url;
        std::vector<std::string> events;
    } cases[] = {
        {"file://" + dir.file("documents/notes.txt"), one},
        {dir.file("tmp/unpacked.bin"), one},
        {"file://" + dir.file("elsewhere/secret.txt"), refused},
        {dir.file("elsewhere/secret.txt"), refused},
        {"file://" + dir.file("app/../elsewhere/secret.txt"), refused},
        {"file:///etc/passwd?x=1", refused},
        // Relative paths and the root schemes cannot climb out of their root.
        {"../elsewhere/secret.txt", {"open", "ioError 2032"}},
        {"app-storage:/../elsewhere/secret.txt", {"open", "ioError 2032"}},
        {"workerswfs/updatefilesworker.swf",
         {"open", "progress 0/12", "progress 12/12", "complete"}},
        {"app:/workerswfs/updatefilesworker.swf?1",
         {"open", "progress 0/12", "progress 12/12", "complete"}},
        {"app-storage:/v1/lastversion.json", {"open", "progress 0/2", "progress 2/2", "complete"}},
        {"app:/missing.swf", {"open", "ioError 2032"}},
    };
    for (const auto& c : cases) {
        Recorder rec;
        loadToEnd(rt::URLRequest::make(c.url), rec, "binary");
        EXPECT_EQ(rec.events, c.events) << c.url;
    }
}

}  // namespace

namespace {

// Feeds the text one line at a time, with the line end included, as feed() expects it. A last
// piece without a line break is passed on as it is. Results of feed() are not looked at here; the
// tests judge the finished head.
rt::HttpResponseHead readHead(std::string_view text) {
    rt::HttpResponseHead head;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        head.feed(text.substr(start, end - start));
        start = end;
    }
    return head;
}

TEST(HttpResponseHead, KeepsTheFinalResponseOfAChain) {
    // The 100 and the 301 with a Location are passed over, and the 206 is kept. Its indented "  b"
    // continues the line before it and is joined with one space. Lines after the blank line that
    // ends the final head are trailers and are ignored.
    auto head = readHead(
        "HTTP/1.1 100 Continue\r\n\r\n"
        "HTTP/1.1 301 Moved\r\nLocation: /b\r\nContent-Length: 5\r\n\r\n"
        "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-9/600000\r\n"
        "X-Long: a\r\n  b\r\nContent-Length: 10\r\n\r\n"
        "X-Trailer: late\r\n\r\n");
    ASSERT_TRUE(head.done());
    EXPECT_EQ(head.status(), 206);
    // The length comes from the 206 alone, neither the 5 of the redirect nor the 600000 in
    // Content-Range.
    EXPECT_EQ(head.contentLength(), 10u);
    ASSERT_NE(head.find("x-long"), nullptr);
    EXPECT_EQ(*head.find("x-long"), "a b");
    EXPECT_EQ(head.find("x-trailer"), nullptr);
    // Content-Range, X-Long and Content-Length; the redirect's Location has not leaked in.
    EXPECT_EQ(head.headers().size(), 3u);

    // A 3xx without a Location is an answer of its own; odd lengths count as none.
    struct Case {
        const char* text;
        int status;
        uint64_t length;
    } cases[] = {
        {"HTTP/1.1 304 Not Modified\r\n\r\n", 304, 0},
        {"HTTP/2 200\r\ncontent-length: 12x\r\n\r\n", 200, 0},
        {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", 200, 0},
        {"HTTP/1.0 404 Not Found\r\nno colon here\r\nContent-Length: 9\r\n\r\n", 404, 9},
    };
    // "12x" is not a whole number, and the twenty nines exceed the 64-bit maximum of
    // 18446744073709551615, so both give length 0, not a cut-off value. A line without a colon is
    // skipped and the Content-Length after it still counts.
    for (const auto& c : cases) {
        auto h = readHead(c.text);
        EXPECT_TRUE(h.done()) << c.text;
        EXPECT_EQ(h.status(), c.status) << c.text;
        EXPECT_EQ(h.contentLength(), c.length) << c.text;
    }

    rt::HttpResponseHead big;
    big.feed("HTTP/1.1 200 OK\r\n");
    using Result = rt::HttpResponseHead::Result;
    Result r = Result::More;
    // Stops as soon as feed() answers something other than More. The bound of kMaxLines + 1 header
    // lines makes the test fail, not run forever, if the limit is never reported.
    for (size_t i = 0; i <= rt::HttpResponseHead::kMaxLines && r == Result::More; ++i)
        r = big.feed("X-N: 1\r\n");
    EXPECT_EQ(r, Result::TooLarge);
}

}  // namespace

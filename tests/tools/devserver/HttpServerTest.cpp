/*
 * Starts an HTTP server over a temporary folder with two files and reads from it with an httplib
 * client, comparing status, headers and body with the known content. Registered endpoints answer
 * next to the files, and faults set for a path change or hold back the answers of both. The server
 * records the requests it gets: a wait hands out each one once, while the full list keeps them all
 * and is used to count them.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <string>

#include "devserver/ClosedPort.h"
#include "devserver/HttpServer.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;
using devserver::HttpFault;
using devserver::HttpRequest;
using devserver::HttpResponse;

namespace {

// The bytes follow from their position, so a piece from the wrong place shows. Since 37 is odd,
// 256 bytes in a row within a block all differ, and i / 256 shifts each further block by one: byte
// 0 is 0, byte 256 is 1.
std::string fileBytes(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        s[i] = static_cast<char>((i * 37 + i / 256) & 0xFF);
    }
    return s;
}

class HttpServerTest : public ::testing::Test {
protected:
    // Runs before each test, so each has its own folder and server. The port that client() uses is
    // known only after the start.
    void SetUp() override {
        content = fileBytes(1000);
        tmp.write("files/data.bin", content);
        tmp.write("files/list.json", R"({"files":["data.bin"]})");
        server.serveFolder(tmp.file("files"));
        server.start();
    }

    httplib::Client client() {
        httplib::Client c("127.0.0.1", server.port());
        c.set_connection_timeout(5);
        c.set_read_timeout(5);
        // With this off, httplib hands over the body as it was received, so an encoded answer
        // could not pass for a plain one.
        c.set_decompress(false);
        return c;
    }

    // Declared before the server and so destroyed after it: the folder is there for as long as the
    // server may read from it.
    testsupport::TempDir tmp;
    std::string content;
    devserver::HttpServer server;
};

TEST_F(HttpServerTest, StaticFileWholeAndInThreeRanges) {
    auto c = client();
    auto whole = c.Get("/data.bin");
    ASSERT_TRUE(whole) << httplib::to_string(whole.error());
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, content);
    EXPECT_EQ(whole->get_header_value("Content-Length"), "1000");

    std::string joined;
    // Both ends of a range are included, so 0-332 is 333 bytes. The three parts have 333, 333 and
    // 334 bytes and make up the 1000 without gap or overlap.
    for (auto [from, to] : {std::pair{0, 332}, {333, 665}, {666, 999}}) {
        std::string range = std::to_string(from) + "-" + std::to_string(to);
        auto part = c.Get("/data.bin", {{"Range", "bytes=" + range}});
        ASSERT_TRUE(part);
        EXPECT_EQ(part->status, 206);
        EXPECT_EQ(part->get_header_value("Content-Range"), "bytes " + range + "/1000");
        EXPECT_EQ(part->body.size(), static_cast<std::size_t>(to - from + 1));
        joined += part->body;
    }
    EXPECT_EQ(joined, content);

    // Answers come in identity encoding, also to a client that accepts gzip.
    auto json = c.Get("/list.json", {{"Accept-Encoding", "gzip, deflate"}, {"Range", "bytes=1-7"}});
    ASSERT_TRUE(json);
    EXPECT_EQ(json->get_header_value("Content-Type"), "application/json");
    EXPECT_FALSE(json->has_header("Content-Encoding"));
    // Bytes 1 to 7 of the file are the seven characters after the opening brace, the quotes
    // included.
    EXPECT_EQ(json->body, R"("files")");
    auto recorded = server.requests();
    // One request for the whole file, three for its ranges and one for the list, in the order of
    // their arrival.
    ASSERT_EQ(recorded.size(), 5u);
    EXPECT_EQ(recorded[4].header("accept-encoding"), "gzip, deflate");
}

TEST_F(HttpServerTest, RegisteredEndpointsAnswerAndRequestsAreRecorded) {
    server.handle("POST", "/api/login", [](const HttpRequest& r) {
        // param() gives the decoded value, so a%20b becomes "a b", and the size is that of the
        // body "hello", 5.
        return HttpResponse::json(R"({"user":")" + r.param("user") + R"(","got":)" +
                                  std::to_string(r.body.size()) + "}");
    });
    // The path is also that of a file in the folder; the registered handler goes first.
    server.handle("GET", "/data.bin", [](const HttpRequest&) {
        HttpResponse r = HttpResponse::text("replaced");
        r.headers.emplace_back("X-Served-By", "handler");
        return r;
    });
    auto c = client();
    auto res = c.Post("/api/login?user=a%20b&x=1", {{"X-Token", "t1"}}, "hello", "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(res->body, R"({"user":"a b","got":5})");

    auto replaced = c.Get("/data.bin");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->body, "replaced");
    EXPECT_EQ(replaced->get_header_value("X-Served-By"), "handler");

    auto req = server.waitForRequest("/api/login", 1s);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->method, "POST");
    // The recorded query stays as it was sent, with %20 still in it; only param() decodes.
    EXPECT_EQ(req->query, "user=a%20b&x=1");
    EXPECT_EQ(req->param("x"), "1");
    // Header names are found whatever their case: it was sent as X-Token.
    EXPECT_EQ(req->header("x-token"), "t1");
    EXPECT_EQ(req->header("Content-Type"), "text/plain");
    EXPECT_EQ(req->body, "hello");
    // The wait above has already handed out the only login request, but the full list below still
    // has it.
    EXPECT_FALSE(server.waitForRequest("/api/login", 30ms));
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(HttpServerTest, ErrorStatusesAndBodyFaults) {
    server.handle("GET", "/notice", [](const HttpRequest&) {
        return HttpResponse::json(R"({"notice":"hello"})");
    });
    std::string noticeBody = R"({"notice":"hello"})";
    // What the CorruptBody fault is expected to send: the same length, with every bit inverted.
    std::string inverted = content;
    for (char& ch : inverted) {
        ch = static_cast<char>(~ch);
    }
    struct Case {
        const char* path;
        HttpFault fault;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"/missing.bin", HttpFault::None, 404, "not found"},
        {"/data.bin", HttpFault::NotFound, 404, "not found"},
        {"/notice", HttpFault::ServerError, 500, "server error"},
        {"/data.bin", HttpFault::CorruptBody, 200, inverted},
        {"/notice", HttpFault::EmptyBody, 200, ""},
        {"/data.bin", HttpFault::Chunked, 200, content},
        {"/notice", HttpFault::Chunked, 200, noticeBody},
    };
    auto c = client();
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.path) + " fault " + std::to_string(static_cast<int>(k.fault)));
        // Set without a count, the fault holds until it is cleared at the end of the round. It
        // works on the file and on the registered endpoint alike.
        server.setFault(k.path, k.fault);
        auto res = c.Get(k.path);
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, k.status);
        EXPECT_EQ(res->body, k.body);
        bool chunked = k.fault == HttpFault::Chunked;
        // A chunked answer carries no Content-Length, as its length is given chunk by chunk. The
        // others have one, even with an empty body.
        EXPECT_EQ(res->has_header("Content-Length"), !chunked);
        EXPECT_EQ(res->get_header_value("Transfer-Encoding"), chunked ? "chunked" : "");
        server.setFault(k.path, HttpFault::None);
    }
}

TEST_F(HttpServerTest, ACountedFaultAnswersTheFirstRequestsOnlyAndAQueryIsIgnored) {
    // Only the next two requests get the fault; the third is answered from the file again.
    server.setFault("/data.bin", HttpFault::NotFound, 2);
    auto c = client();
    httplib::Headers range = {{"Range", "bytes=10-19"}};
    for (int i = 0; i < 2; ++i) {
        // The query is not part of the path that the fault and the file are looked up by, so ?123
        // changes nothing here.
        auto res = c.Get("/data.bin?123", range);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << i;
    }
    auto res = c.Get("/data.bin?123456.5", range);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 206);
    EXPECT_EQ(res->body, content.substr(10, 10));
    // A range that runs past the end ends at the last byte, from a file or a faulty answer.
    server.setFault("/data.bin", HttpFault::CorruptBody, 1);
    // The count of 1 makes the first round a faulty answer and the second a normal one. The last
    // byte is 999, so 990-1000 gives 10 bytes from both.
    for (int i = 0; i < 2; ++i) {
        auto tail = c.Get("/data.bin", {{"Range", "bytes=990-1000"}});
        ASSERT_TRUE(tail);
        EXPECT_EQ(tail->status, 206);
        EXPECT_EQ(tail->body.size(), 10u);
    }
    // The file has 22 bytes, so 0-22 asks for one too many. The whole file comes back, still as a
    // partial answer.
    auto json = c.Get("/list.json", {{"Range", "bytes=0-22"}});
    ASSERT_TRUE(json);
    EXPECT_EQ(json->status, 206);
    EXPECT_EQ(json->body, R"({"files":["data.bin"]})");
    auto reqs = server.requests();
    // Three requests with a query, two for the tail and one for the list.
    ASSERT_EQ(reqs.size(), 6u);
    EXPECT_EQ(reqs[2].query, "123456.5");
    EXPECT_EQ(reqs[2].header("range"), "bytes=10-19");
}

TEST_F(HttpServerTest, TruncatedBodyEndsTheConnectionEarly) {
    server.setFault("/data.bin", HttpFault::Truncated);
    auto c = client();
    std::string got;
    // The body is collected as it arrives, because a failed request gives no result to take it
    // from. Half of the 1000 bytes come through before the connection ends.
    auto res = c.Get("/data.bin", [&](const char* data, std::size_t n) {
        got.append(data, n);
        return true;
    });
    EXPECT_FALSE(res);
    EXPECT_EQ(got, content.substr(0, 500));
}

TEST_F(HttpServerTest, StallHoldsTheRequestAndStopReleasesIt) {
    server.setStallTime(100ms);
    server.setFault("/data.bin", HttpFault::Stall);
    auto c = client();
    auto late = c.Get("/data.bin");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->body, content) << "a short stall ends in the normal answer";

    // Far longer than the client's limit of 200 ms, so the client gives up first and reports a
    // read error.
    server.setStallTime(60s);
    auto waiting = client();
    waiting.set_read_timeout(0, 200000);  // 200 ms
    auto timedOut = waiting.Get("/data.bin");
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(timedOut.error(), httplib::Error::Read);

    // The request blocks until it is answered or fails, so it runs on another thread with a client
    // of its own.
    auto held = std::async(std::launch::async, [&] { return client().Get("/data.bin"); });
    // Each wait hands out one request: the late one, then the timed-out one, then the held one.
    // Without the first two, stop() could run before the held request has arrived.
    ASSERT_TRUE(server.waitForRequest("/data.bin", 5s));
    ASSERT_TRUE(server.waitForRequest("/data.bin", 5s));
    ASSERT_TRUE(server.waitForRequest("/data.bin", 5s));  // the held one has arrived
    auto stopped = std::async(std::launch::async, [&] { server.stop(); });
    // 20 s is well below the stall time of 60 s, so stop() cannot simply have waited for the stall
    // to end.
    ASSERT_EQ(stopped.wait_for(20s), std::future_status::ready);
    ASSERT_EQ(held.wait_for(20s), std::future_status::ready);
}

// Needs no server, so it does without the fixture. The error is Connection, not the Read error of
// a server that accepts and then stalls.
TEST(HttpServer, ClosedPortRefusesTheConnection) {
    devserver::ClosedPort closed;
    httplib::Client c("127.0.0.1", closed.port());
    c.set_connection_timeout(5);
    auto res = c.Get("/");
    EXPECT_FALSE(res);
    EXPECT_EQ(res.error(), httplib::Error::Connection);
}

}  // namespace

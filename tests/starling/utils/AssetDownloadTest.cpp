// Downloads from the test server's content folder: chunks and their Range requests, the CRC check
// and its retries with a new suffix, shared and paused downloads, every failure reaching each
// waiter once with null, and a queued file found nowhere fetched and then processed.
#include <gtest/gtest.h>

#include <zlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/VersionListWriter.h"
#include "devserver/ClosedPort.h"
#include "devserver/HttpServer.h"
#include "rt/DynamicObject.h"
#include "rt/Json.h"
#include "rt/Random.h"
#include "rt/Settings.h"
#include "starling/utils/AssetUrlLoader.h"
#include "support/Wait.h"
#include "AssetFixture.h"

namespace {

using devserver::HttpFault;
using devserver::HttpRequest;
using testsupport::bytesText;
using testsupport::textBytes;
using starling::utils::AssetUrlLoader;

// The i / 251 term breaks the 256-byte period that i * 31 alone would have. A chunk is 256000
// bytes, a multiple of 256, so without the term the second chunk would equal the first and a
// misplaced chunk would pass. With seed 1, byte 0 is 1 and byte 256000 is (1019 + 1) & 0xFF = 252.
std::vector<uint8_t> pattern(size_t n, int seed = 1) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 31 + i / 251 + seed) & 0xFF);
    return b;
}

// The inner call with Z_NULL yields zlib's starting value. Tests compare the decimal text of the
// result with a request's query.
uint32_t crcOf(const std::vector<uint8_t>& b) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), b.data(), static_cast<uInt>(b.size())));
}

// Equal bytes, told by size and the first difference rather than by printing them.
::testing::AssertionResult sameBytes(const std::string& got, const std::string& want) {
    if (got == want) return ::testing::AssertionSuccess();
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    return ::testing::AssertionFailure() << got.size() << " bytes against " << want.size()
                                         << ", first difference at " << i;
}

// What one waiter saw: how often it was called and the bytes (empty for null).
struct Seen {
    int calls = 0;
    bool null = false;
    std::string bytes;
};

class AssetDownload : public testsupport::AssetFixture {
protected:
    void SetUp() override {
        // The base installs settings of its own, so it has to run before the ones below replace
        // them.
        AssetFixture::SetUp();
        // Short idle limit so a stalled answer ends within the test.
        rt::Settings::setCurrent(rt::Settings::loadFromText(
            R"({"applicationID":"com.x.y","versionNumber":"1.0","http":{"idleTimeoutMs":2000}})"));
        // Longer than the 2000 ms idle limit, so the client gives up before the stall is over.
        http.setStallTime(std::chrono::milliseconds(5000));
    }
    void TearDown() override {
        http.stop();
        AssetFixture::TearDown();
    }

    // Puts files into the content folder, writes the storage folder's file list of the listed
    // ones (made by the kit from the folder) and starts the server.
    void serve(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& listed,
               const std::vector<std::pair<std::string, std::vector<uint8_t>>>& unlisted = {}) {
        for (const auto& [path, bytes] : listed) dir.write("cdn/" + path, bytesText(bytes));
        // The list is made from what the folder holds at this moment, so the unlisted files are
        // written afterwards; written earlier, they would get an entry and a CRC to be checked
        // against.
        std::string list = assetkit::VersionListWriter::contentList(dir.file("cdn"));
        store("filesversion.json", assetkit::VersionListWriter::fileList(list, true));
        for (const auto& [path, bytes] : unlisted) dir.write("cdn/" + path, bytesText(bytes));
        http.serveFolder(dir.file("cdn"));
        http.start();
        AssetManager::szRemoteCDNUrl = http.url("/");
    }

    // The callback shares ownership of seen, so a late call still finds it. The bytes are copied
    // out, which keeps the result comparable even if the array is emptied afterwards.
    rt::Function waiter(const std::shared_ptr<Seen>& seen) {
        return rt::fn([seen](const rt::Value& v) {
            ++seen->calls;
            seen->null = !v.isBytes();
            if (v.isBytes()) seen->bytes = bytesText(v.asBytes()->vector());
        });
    }

    // True as soon as one call has come. A second call goes unnoticed here, so tests of exactly
    // one call look at the count afterwards.
    bool waitCalled(const std::shared_ptr<Seen>& seen, int turns = 3000) {
        return testsupport::waitFor(stage->driver(), [&] { return seen->calls > 0; }, turns);
    }

    // The path starts with a slash and leaves out the query, which is kept apart in r.query.
    // Requests stay in the server's order, and tests index the result to tell size requests from
    // chunks.
    std::vector<HttpRequest> requestsFor(const std::string& path) const {
        std::vector<HttpRequest> out;
        for (const HttpRequest& r : http.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    // The Range headers of the chunk requests (the size request of an attempt has none, or the
    // whole-file range after a failure).
    std::vector<std::string> chunkRanges(const std::string& path) const {
        std::vector<std::string> out;
        for (const HttpRequest& r : requestsFor(path)) {
            std::string range = r.header("Range");
            // A request without the header gives an empty string, so both shapes of the size
            // request drop out here.
            if (!range.empty() && range != "bytes=0-99999999") out.push_back(range);
        }
        return out;
    }
    std::string stored(const std::string& rel) const {
        std::string root = starling::utils::SystemUtil::documentsDirectory()
                               .resolvePath(starling::utils::SystemUtil::userStoragePath())
                               .nativePath();
        // dir.read takes a path relative to the temporary folder, so that prefix and the separator
        // after it are cut off. The storage folder must therefore lie inside the temporary one.
        return dir.read(root.substr(dir.path().size() + 1) + "/" + rel);
    }

    devserver::HttpServer http;
};

// 600000 bytes make chunks of 256000, 256000 and 88000, while 256000 bytes fill exactly one and
// must not lead to an empty second request.
TEST_F(AssetDownload, FilesComeInChunksOfRangeRequestsCheckedAndStored) {
    const auto big = pattern(600000);
    const auto exact = pattern(256000, 7);
    serve({{"assets/big.vmpk", big}, {"assets/exact.bin", exact}});
    auto seenBig = std::make_shared<Seen>();
    auto seenExact = std::make_shared<Seen>();
    auto loader = assets->download("/assets/big.vmpk", waiter(seenBig));
    ASSERT_NE(loader, nullptr);
    // The leading slash is no part of the key: both spellings give the one running loader. This
    // call passes no waiter, so seenBig is still called once.
    EXPECT_EQ(assets->download("assets/big.vmpk"), loader) << "one download per path";
    assets->download("assets/exact.bin", waiter(seenExact));
    ASSERT_TRUE(waitCalled(seenBig));
    ASSERT_TRUE(waitCalled(seenExact));

    EXPECT_EQ(seenBig->calls, 1);
    EXPECT_TRUE(sameBytes(seenBig->bytes, bytesText(big)));
    EXPECT_TRUE(sameBytes(stored("assets/big.vmpk"), bytesText(big)));
    // The last range ends at the file size, 600000, though the last byte is number 599999; HTTP
    // cuts a range end beyond the file to the file's end. For exact.bin the chunk's own end,
    // 255999, comes first.
    EXPECT_EQ(chunkRanges("/assets/big.vmpk"),
              (std::vector<std::string>{"bytes=0-255999", "bytes=256000-511999",
                                        "bytes=512000-600000"}));
    for (const HttpRequest& r : requestsFor("/assets/big.vmpk"))
        EXPECT_EQ(r.query, std::to_string(crcOf(big)));
    EXPECT_TRUE(sameBytes(seenExact->bytes, bytesText(exact)));
    EXPECT_EQ(chunkRanges("/assets/exact.bin"), std::vector<std::string>{"bytes=0-255999"});
    // Finished downloads leave the dictionary, which lets the next call start a new loader instead
    // of joining an old one.
    EXPECT_TRUE(assets->downloadDic().empty());

    // Once done, a new request fetches again.
    auto again = std::make_shared<Seen>();
    EXPECT_NE(assets->download("assets/exact.bin", waiter(again)), nullptr);
    ASSERT_TRUE(waitCalled(again));
    EXPECT_TRUE(sameBytes(again->bytes, bytesText(exact)));
}

TEST_F(AssetDownload, ABadAnswerIsFetchedAgainWithANewSuffixAndEveryWaiterGetsTheFile) {
    const auto file = pattern(256000, 3);
    serve({{"assets/a.bin", file}}, {{"assets/unlisted.bin", pattern(1000, 9)}});
    // The first attempt's size request and chunk answer inverted bytes.
    http.setFault("/assets/a.bin", HttpFault::CorruptBody, 2);
    rt::Random::global().script({0.25});
    auto first = std::make_shared<Seen>();
    auto second = std::make_shared<Seen>();
    assets->download("assets/a.bin", waiter(first));
    assets->download("assets/a.bin", waiter(second));
    ASSERT_TRUE(waitCalled(first));
    ASSERT_TRUE(waitCalled(second));
    EXPECT_TRUE(sameBytes(first->bytes, bytesText(file)));
    EXPECT_TRUE(sameBytes(second->bytes, bytesText(file)));
    // Both counts are above zero by now, so a sum of 2 means one call each.
    EXPECT_EQ(first->calls + second->calls, 2);

    std::vector<HttpRequest> reqs = requestsFor("/assets/a.bin");
    // The file fills one chunk, so an attempt is a size request and a chunk request: entries 0 and
    // 1 belong to the failed attempt, 2 and 3 to the good one.
    ASSERT_EQ(reqs.size(), 4u);
    const std::string crc = std::to_string(crcOf(file));
    // With the scripted 0.25 the number is 249999.75, and its text follows the CRC's digits in the
    // query of the second attempt.
    const std::string suffix = rt::Value(0.25 * 999999).toString();
    EXPECT_EQ(reqs[0].query, crc);
    EXPECT_EQ(reqs[0].header("Range"), "");
    EXPECT_EQ(reqs[2].query, crc + suffix);
    EXPECT_EQ(reqs[2].header("Range"), "bytes=0-99999999");
    EXPECT_EQ(reqs[3].header("Range"), "bytes=0-255999");

    // A file the list does not know is stored unchecked, with an empty version.
    http.setFault("/assets/unlisted.bin", HttpFault::CorruptBody, 2);
    // Two faults cover one attempt. A retry would have brought the plain bytes, so receiving
    // inverted ones proves that the first attempt was accepted without a check.
    auto unlisted = std::make_shared<Seen>();
    assets->download("assets/unlisted.bin", waiter(unlisted));
    ASSERT_TRUE(waitCalled(unlisted));
    std::string inverted = bytesText(pattern(1000, 9));
    for (char& c : inverted) c = static_cast<char>(~c);
    EXPECT_TRUE(sameBytes(unlisted->bytes, inverted));
    EXPECT_TRUE(sameBytes(stored("assets/unlisted.bin"), inverted));
    EXPECT_EQ(requestsFor("/assets/unlisted.bin").at(0).query, "");
}

TEST_F(AssetDownload, APausedDownloadResumesFromTheBytesItHolds) {
    const auto file = pattern(600000, 5);
    serve({{"assets/p.bin", file}});
    auto seen = std::make_shared<Seen>();
    auto loader = assets->download("assets/p.bin", waiter(seen));
    // The length must be caught at exactly one chunk; with the second appended it reads 512000 and
    // the condition no longer holds.
    ASSERT_TRUE(testsupport::waitFor(stage->driver(),
                                     [&] { return loader->downloaddata->length() == 256000; }));
    assets->pauseDownload();
    const size_t before = requestsFor("/assets/p.bin").size();
    stage->frames(30);
    EXPECT_EQ(requestsFor("/assets/p.bin").size(), before);
    EXPECT_EQ(seen->calls, 0);
    assets->continueDownload();
    ASSERT_TRUE(waitCalled(seen));
    EXPECT_TRUE(sameBytes(seen->bytes, bytesText(file)));
    // No range appears twice, so the resumed download went on after the bytes it held rather than
    // starting over.
    EXPECT_EQ(chunkRanges("/assets/p.bin"),
              (std::vector<std::string>{"bytes=0-255999", "bytes=256000-511999",
                                        "bytes=512000-600000"}));
}

// Without a content address the request names the application's own copy, which is read whole
// whatever range was asked: a file larger than one chunk arrives at once, in one request.
TEST_F(AssetDownload, WithoutAContentAddressTheApplicationCopyArrivesWholeAtAnySize) {
    AssetManager::szRemoteCDNUrl = "";
    for (const size_t size : {size_t{1000}, size_t{AssetUrlLoader::range}, size_t{600000}}) {
        SCOPED_TRACE(size);
        // The size is part of the path, so a round cannot pick up the file stored by an earlier
        // one.
        const std::string path = "assets/app" + std::to_string(size) + ".bin";
        const auto file = pattern(size, 4);
        app(path, file);
        auto seen = std::make_shared<Seen>();
        assets->download(path, waiter(seen));
        ASSERT_TRUE(waitCalled(seen));
        EXPECT_FALSE(seen->null);
        EXPECT_TRUE(sameBytes(seen->bytes, bytesText(file)));
        EXPECT_TRUE(sameBytes(stored(path), bytesText(file)));
        EXPECT_FALSE(assets->isBadFile(path));
    }
}

TEST_F(AssetDownload, EveryFailureReachesEachWaiterOnceWithNullAndMarksThePathBad) {
    // Two chunks long, 256000 and 44000 bytes, so a full attempt takes three requests.
    const auto file = pattern(300000, 2);
    struct Case {
        const char* name;
        HttpFault fault;
    } cases[] = {
        {"notfound", HttpFault::NotFound},
        {"stall", HttpFault::Stall},
        {"nolength", HttpFault::Chunked},
        {"corrupt", HttpFault::CorruptBody},
        {"empty", HttpFault::EmptyBody},
        {"drop", HttpFault::Truncated},  // the connection drops in the middle of a chunk
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const Case& c : cases) files.push_back({std::string("assets/") + c.name + ".bin", file});
    serve(files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("assets/") + c.name + ".bin";
        // No count is given here, and the fault lasts through the retries: corrupt.bin fails in
        // four attempts.
        http.setFault("/" + path, c.fault);
        auto a = std::make_shared<Seen>();
        auto b = std::make_shared<Seen>();
        assets->download(path, waiter(a));
        assets->download(path, waiter(b));
        ASSERT_TRUE(waitCalled(a, 6000));
        ASSERT_TRUE(waitCalled(b));
        // Further frames give an unwanted second call time to happen before the counts are read.
        stage->frames(20);
        EXPECT_EQ(a->calls, 1);
        EXPECT_EQ(b->calls, 1);
        EXPECT_TRUE(a->null && b->null);
        EXPECT_TRUE(assets->isBadFile(path));
        EXPECT_FALSE(assets->downloadDic().find(path));
        // Nothing of a failed download may show up in the storage folder, not even a chunk that
        // had arrived before the failure.
        EXPECT_EQ(stored(path), "");
        // A bad path answers null on a later turn and fetches nothing.
        const size_t asked = requestsFor("/" + path).size();
        auto later = std::make_shared<Seen>();
        EXPECT_EQ(assets->download(path, waiter(later)), nullptr);
        // The null comes on the next frame and not from inside download(), so a caller can finish
        // its own step before the callback runs.
        EXPECT_EQ(later->calls, 0);
        stage->frame();
        EXPECT_EQ(later->calls, 1);
        EXPECT_TRUE(later->null);
        EXPECT_EQ(requestsFor("/" + path).size(), asked);
    }
    // Four attempts for the answers that may be retried, one for the others.
    EXPECT_EQ(requestsFor("/assets/corrupt.bin").size(), 4u * 3);
    // Corrupt bytes show up at the CRC check after both chunks, hence three requests per attempt
    // above; an answer without a length ends its attempt at the size request, hence one.
    EXPECT_EQ(requestsFor("/assets/nolength.bin").size(), 4u);
    EXPECT_EQ(requestsFor("/assets/notfound.bin").size(), 1u);
}

TEST_F(AssetDownload, ARefusedConnectionAndAnUnsafePathEndInNull) {
    devserver::ClosedPort closed;
    AssetManager::szRemoteCDNUrl = "http://127.0.0.1:" + std::to_string(closed.port()) + "/";
    auto refused = std::make_shared<Seen>();
    assets->download("assets/r.bin", waiter(refused));
    ASSERT_TRUE(waitCalled(refused));
    EXPECT_TRUE(refused->null);
    EXPECT_TRUE(assets->isBadFile("assets/r.bin"));

    // The two ".." steps lead above the root folder. Such a path gets no loader, and its waiter is
    // answered on the next frame like that of a bad path.
    auto unsafe = std::make_shared<Seen>();
    EXPECT_EQ(assets->download("assets/../../x.bin", waiter(unsafe)), nullptr);
    stage->frame();
    EXPECT_EQ(unsafe->calls, 1);
    EXPECT_TRUE(unsafe->null);
}

TEST_F(AssetDownload, AQueuedFileFoundNowhereIsDownloadedThenProcessed) {
    // The file lies on the server alone, in neither the application nor the storage folder, so the
    // queue has to download it.
    serve({{"assets/data/cfg.json", textBytes(R"({"a":"b"})")}});
    assets->enqueue(std::string("assets/data/cfg.json"));
    ASSERT_EQ(assets->numQueuedAssets(), 1);
    auto progress = std::make_shared<std::vector<double>>();
    assets->loadQueue(rt::fn([progress](double p) { progress->push_back(p); }));
    ASSERT_TRUE(testsupport::waitFor(stage->driver(),
                                     [&] { return !progress->empty() && progress->back() == 1.0; }));
    const rt::Value cfg = assets->getObject("cfg");
    ASSERT_TRUE(cfg.isObject());
    EXPECT_EQ(cfg.asObject()->find("a")->toString(), "b");
    EXPECT_EQ(stored("assets/data/cfg.json"), R"({"a":"b"})");
    // One size request and one chunk request for the nine bytes.
    EXPECT_EQ(requestsFor("/assets/data/cfg.json").size(), 2u);
}

}  // namespace

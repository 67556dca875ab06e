// One resumable download of one file from the content server, as the asset manager runs it:
//
//   1. a size request for the whole file, abandoned at its first progress report, which gives
//      the file's size (Content-Length);
//   2. chunks of `range` bytes with "Range: bytes=<first>-<last>" requests, each appended to
//      downloaddata, 10 ms apart, until the size is reached; then "complete". A first chunk
//      that brings the whole file (its answer ignored the range) completes it at once.
//
// The request address is base + path + "?" + version + fixversion: the file's CRC-32 from the
// file list, and after a failed attempt a random suffix, so that no cache between client and
// server answers a stale or broken copy. Every attempt after the first asks for the whole file
// with "Range: bytes=0-99999999".
//
// Events on the loader: "progress" (bytes received so far of mTotalSize), "complete", "ioError"
// or "securityError" (refused, status 400 and up, time-out, TLS failure, a file too large), and
// kBadAnswer when an answer cannot be used but a new attempt may help (no size, a chunk that
// brings no bytes or more bytes than asked, unless it is the whole file). The manager decides what follows; the loader only
// fetches. pause() stops the request under way and keeps the bytes; downloadByRange() resumes
// from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/EventDispatcher.h"
#include "rt/Function.h"

namespace rt {
class Event;
class ProgressEvent;
class URLLoader;
class URLStream;
}  // namespace rt

namespace starling::utils {

class AssetUrlLoader : public rt::EventDispatcher {
public:
    // The chunk size in bytes.
    static constexpr uint32_t range = 256000;
    static constexpr std::string_view kBadAnswer = "badAnswer";
    // A file announced above this size is refused.
    static constexpr uint32_t kMaxTotalSize = uint32_t{128} << 20;

    // base: the content server's address; path: the file's path below it.
    AssetUrlLoader(std::string base, std::string path);
    ~AssetUrlLoader() override;
    std::string className() const override { return "starling.utils::AssetUrlLoader"; }

    // How many attempts failed so far (a bad CRC, no size, an unusable or empty answer).
    int32_t retryCount = 0;
    uint32_t mTotalSize = 0;
    int64_t startPoint = 0;
    int64_t endPoint = 0;
    // The file's path as asked for (its list name: no leading "/").
    std::string object;
    // The file's CRC-32 from the file list as decimal text; empty when the list does not know it.
    std::string version;
    // The random suffix of the attempts after the first; empty on the first.
    std::string fixversion;
    // Whoever waits for the file: each is called once with a copy of the bytes, or with null when
    // the download fails for good.
    std::vector<rt::Function> waiters;
    // The bytes received so far.
    std::shared_ptr<rt::ByteArray> downloaddata = std::make_shared<rt::ByteArray>();

    std::string requestAddress() const;
    // Starts an attempt from nothing: the size request.
    void start();
    // Stops the request under way; the bytes stay.
    void pause();
    // The next chunk from the bytes held; "complete" once they reach the size. Before the size is
    // known it asks for the size again.
    void downloadByRange();
    // Stops whatever runs and empties the bytes.
    void close();
    // close(), and the waiters are forgotten.
    void dispose();
    bool running() const;

private:
    void onSizeProgress(rt::ProgressEvent& e);
    void onRequestFailed(rt::Event& e);
    void onChunkProgress(rt::ProgressEvent& e);
    void onChunkComplete();
    void nextChunk();
    void stopRequests();
    void badAnswer(std::string why);
    void fail(std::string_view type, const std::string& text);
    void progress(double loaded);

    std::string base_;
    std::shared_ptr<rt::URLLoader> sizeRequest_;
    std::shared_ptr<rt::URLStream> stream_;
    uint32_t chunkTimeout_ = 0;
};

}  // namespace starling::utils

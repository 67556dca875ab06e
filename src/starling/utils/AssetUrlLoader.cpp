/*
 * Downloads one file in consecutive byte ranges and collects it in downloaddata. A first request
 * serves to learn the total size from its progress report and is then dropped; after that each
 * finished chunk schedules the next through a short timer. start begins afresh, while
 * downloadByRange goes on from the bytes already held, so it also resumes after pause. The size
 * request, the chunk stream and the timer are stopped together by stopRequests. Progress,
 * completion, bad answers and errors reach the owner as events.
 */
#include "starling/utils/AssetUrlLoader.h"

#include <algorithm>
#include <utility>

#include "rt/Event.h"
#include "rt/IOErrorEvent.h"
#include "rt/Log.h"
#include "rt/ProgressEvent.h"
#include "rt/SecurityErrorEvent.h"
#include "rt/TimerQueue.h"
#include "rt/URLLoader.h"
#include "rt/URLLoaderDataFormat.h"
#include "rt/URLRequest.h"
#include "rt/URLStream.h"

namespace starling::utils {

AssetUrlLoader::AssetUrlLoader(std::string base, std::string path)
    : object(std::move(path)), base_(std::move(base)) {}

// The listeners and the timer call back into this object, so they must be gone before it is.
AssetUrlLoader::~AssetUrlLoader() { stopRequests(); }

std::string AssetUrlLoader::requestAddress() const {
    // One "/" between the base and the path, whichever of them brings it.
    std::string url = base_;
    std::string_view path = object;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (!url.empty() && url.back() != '/') url += '/';
    url += path;
    // Base "base/", path "/ui/a.png", version "v" and fixversion "1" give "base/ui/a.png?v1".
    url += "?" + version + fixversion;
    return url;
}

bool AssetUrlLoader::running() const {
    return sizeRequest_ != nullptr || stream_ != nullptr || chunkTimeout_ != 0;
}

void AssetUrlLoader::start() {
    stopRequests();
    downloaddata->clear();
    mTotalSize = 0;
    auto request = rt::URLRequest::make(requestAddress());
    if (!fixversion.empty()) {
        request->requestHeaders.emplace_back("Range", "bytes=0-99999999");
        // With a fixversion the size must come from a fresh answer, so the cache is neither read
        // nor filled.
        request->useCache = false;
        request->cacheResponse = false;
    }
    sizeRequest_ = std::make_shared<rt::URLLoader>();
    sizeRequest_->dataFormat = rt::URLLoaderDataFormat::BINARY;
    sizeRequest_->addEventListener(rt::ProgressEvent::PROGRESS, rt::fn(this, &AssetUrlLoader::onSizeProgress));
    sizeRequest_->addEventListener(rt::Event::IO_ERROR, rt::fn(this, &AssetUrlLoader::onRequestFailed));
    sizeRequest_->addEventListener(rt::Event::SECURITY_ERROR,
                                   rt::fn(this, &AssetUrlLoader::onRequestFailed));
    // A whole answer before any size report carries no size either.
    sizeRequest_->addEventListener(rt::Event::COMPLETE, rt::fn(this, [this]() {
                                       stopRequests();
                                       badAnswer("no size");
                                   }));
    sizeRequest_->load(request);
}

void AssetUrlLoader::onSizeProgress(rt::ProgressEvent& e) {
    // Read before stopRequests, which releases the loader that sent this event.
    const double total = e.bytesTotal;
    stopRequests();
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(total > 0)) {
        badAnswer("no size");
        return;
    }
    if (total > kMaxTotalSize) {
        fail(rt::Event::IO_ERROR, "file too large: " + object);
        return;
    }
    mTotalSize = static_cast<uint32_t>(total);
    downloaddata->clear();
    downloadByRange();
}

void AssetUrlLoader::downloadByRange() {
    // A second call while a request or the timer is pending does nothing, so no range is fetched
    // twice.
    if (running()) return;
    if (mTotalSize == 0) {
        // Resumed before the size was known: ask for it again.
        start();
        return;
    }
    // With range 1000 and a size of 2500 the requests are 0-999, 1000-1999 and 2000-2500.
    startPoint = downloaddata->length();
    endPoint = std::min<int64_t>(startPoint + range - 1, mTotalSize);
    // Needed when the size is a multiple of the range: for 2000 bytes the second chunk ends at
    // 1999, below the size, so one more round comes here and reports completion.
    if (startPoint >= int64_t{mTotalSize}) {
        dispatchEvent(std::make_shared<rt::Event>(rt::Event::COMPLETE));
        return;
    }
    auto request = rt::URLRequest::make(requestAddress());
    request->requestHeaders.emplace_back(
        "Range", "bytes=" + std::to_string(startPoint) + "-" + std::to_string(endPoint));
    stream_ = std::make_shared<rt::URLStream>();
    stream_->addEventListener(rt::ProgressEvent::PROGRESS, rt::fn(this, &AssetUrlLoader::onChunkProgress));
    stream_->addEventListener(rt::Event::COMPLETE, rt::fn(this, &AssetUrlLoader::onChunkComplete));
    stream_->addEventListener(rt::Event::IO_ERROR, rt::fn(this, &AssetUrlLoader::onRequestFailed));
    stream_->addEventListener(rt::Event::SECURITY_ERROR,
                              rt::fn(this, &AssetUrlLoader::onRequestFailed));
    stream_->load(request);
}

void AssetUrlLoader::onChunkProgress(rt::ProgressEvent& e) {
    progress(static_cast<double>(downloaddata->length()) + e.bytesLoaded);
}

void AssetUrlLoader::onChunkComplete() {
    // Taken out of the member first, so running() no longer counts this stream when listeners
    // react to the events below.
    std::shared_ptr<rt::URLStream> stream = std::move(stream_);
    stream_ = nullptr;
    const uint32_t got = stream->bytesAvailable();
    // The last chunk's range ends at the size itself, one past the last byte.
    const int64_t asked = std::min<int64_t>(endPoint, int64_t{mTotalSize} - 1) - startPoint + 1;
    // An answer that ignores the range (an application file read for an address without a
    // server, or a server without ranges) brings the whole file at once: taken as it is.
    const bool whole = startPoint == 0 && got == mTotalSize;
    if (got == 0 || (got > asked && !whole)) {
        stream->close();
        badAnswer(got == 0 ? "empty chunk" : "chunk larger than asked");
        return;
    }
    stream->readBytes(*downloaddata, downloaddata->length(), got);
    stream->close();
    progress(downloaddata->length());
    // The next start comes from the bytes held, not from endPoint, so a short chunk before the
    // last leaves no gap. While the timer waits, pause can still cancel it.
    if (endPoint < int64_t{mTotalSize}) {
        chunkTimeout_ = rt::setTimeout(rt::fn(this, &AssetUrlLoader::nextChunk), 10);
    } else {
        dispatchEvent(std::make_shared<rt::Event>(rt::Event::COMPLETE));
    }
}

void AssetUrlLoader::nextChunk() {
    // Must be zero before the call, or running() would report the timer as pending and
    // downloadByRange would return at once.
    chunkTimeout_ = 0;
    downloadByRange();
}

void AssetUrlLoader::onRequestFailed(rt::Event& e) {
    std::string text;
    if (auto* err = dynamic_cast<rt::ErrorEvent*>(&e)) text = err->text;
    // Type and text are taken before stopRequests releases the request that reported the failure.
    const bool security = e.type() == rt::Event::SECURITY_ERROR;
    stopRequests();
    downloaddata->clear();
    fail(security ? rt::Event::SECURITY_ERROR : rt::Event::IO_ERROR, text);
}

void AssetUrlLoader::progress(double loaded) {
    dispatchEvent(std::make_shared<rt::ProgressEvent>(rt::ProgressEvent::PROGRESS, false, false, loaded,
                                                      static_cast<double>(mTotalSize)));
}

// Unlike onRequestFailed this leaves downloaddata alone, so the owner may continue with
// downloadByRange.
void AssetUrlLoader::badAnswer(std::string why) {
    auto e = std::make_shared<rt::Event>(kBadAnswer);
    e->data = rt::Value(std::move(why));
    dispatchEvent(e);
}

void AssetUrlLoader::fail(std::string_view type, const std::string& text) {
    if (type == rt::Event::SECURITY_ERROR)
        dispatchEvent(std::make_shared<rt::SecurityErrorEvent>(type, false, false, text, 0));
    else
        dispatchEvent(std::make_shared<rt::IOErrorEvent>(type, false, false, text, 0));
}

void AssetUrlLoader::stopRequests() {
    if (sizeRequest_) {
        sizeRequest_->close();
        // Without listeners a late event of the closed request cannot reach this object.
        sizeRequest_->removeEventListeners();
        sizeRequest_ = nullptr;
    }
    if (stream_) {
        stream_->close();
        stream_->removeEventListeners();
        stream_ = nullptr;
    }
    if (chunkTimeout_ != 0) {
        rt::clearTimeout(chunkTimeout_);
        chunkTimeout_ = 0;
    }
}

// Bytes and size stay; the chunk under way is lost and is asked for again on resuming.
void AssetUrlLoader::pause() { stopRequests(); }

// The known size remains, so a later downloadByRange begins at byte 0 without a new size request.
void AssetUrlLoader::close() {
    stopRequests();
    downloaddata->clear();
}

void AssetUrlLoader::dispose() {
    close();
    waiters.clear();
}

}  // namespace starling::utils

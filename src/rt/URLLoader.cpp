/*
 * Runs one transfer at a time and gathers its body in a byte array until completion turns it into
 * data. load() cancels the running transfer, resets the counters and the body, and starts a new
 * one. The transport then reports through the http methods, which fill the body and build the
 * final event.
 */
#include "rt/URLLoader.h"

#include <algorithm>
#include <utility>

#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Events.h"
#include "rt/URLRequest.h"
#include "rt/URLVariables.h"

namespace rt {

namespace {
// A length of 5000000000 shows as 4294967295 instead of wrapping to 705032704.
uint32_t clamp32(uint64_t n) { return static_cast<uint32_t>(std::min<uint64_t>(n, UINT32_MAX)); }
}  // namespace

URLLoader::URLLoader() = default;

URLLoader::~URLLoader() { HttpTransport::cancel(std::exchange(transfer_, nullptr)); }

void URLLoader::load(const std::shared_ptr<URLRequest>& request) {
    if (!request) throwNullReference();
    close();
    bytesLoaded = 0;
    bytesTotal = 0;
    body_ = std::make_shared<ByteArray>();
    url_ = request->requestURL();
    transfer_ = HttpTransport::current().start(*this, *request);
}

// transfer_ is already null while cancel() runs, and a second close() just passes null.
void URLLoader::close() { HttpTransport::cancel(std::exchange(transfer_, nullptr)); }

void URLLoader::httpHeaders(uint64_t total) { bytesTotal = clamp32(total); }

void URLLoader::httpBody(std::span<const uint8_t> bytes, uint64_t loaded) {
    if (body_) body_->writeRaw(bytes);
    bytesLoaded = clamp32(loaded);
}

std::shared_ptr<Event> URLLoader::httpComplete() {
    std::shared_ptr<ByteArray> body = std::exchange(body_, nullptr);
    if (!body) body = std::make_shared<ByteArray>();
    // Writing left the position at the end; a reader of the binary form must start at the first
    // byte.
    body->setPosition(0);
    if (dataFormat == URLLoaderDataFormat::BINARY) {
        data = Value(body);
    } else if (dataFormat == URLLoaderDataFormat::VARIABLES) {
        try {
            data = Value(URLVariables::make(body->toString()));
        } catch (const Error& e) {
            // A decoding failure becomes the returned event, in place of "complete", and does not
            // leave this method as an exception.
            return std::make_shared<IOErrorEvent>(IOErrorEvent::IO_ERROR, false, false,
                                                  e.message(), e.errorID());
        }
    } else {
        data = Value(body->toString());
    }
    return std::make_shared<Event>(Event::COMPLETE);
}

void URLLoader::httpEnded() {
    transfer_.reset();
    body_.reset();
}

}  // namespace rt

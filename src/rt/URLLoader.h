// Loads a url whole and hands the body over as text, a ByteArray or URLVariables.
//
// load(request) starts a transfer (a running one is dropped silently first); its events come on
// later turns, in this order: "open"; "httpStatus" once the headers are in; a first "progress"
// with bytesLoaded 0 and bytesTotal = Content-Length (0 without one); at most one "progress"
// per turn as the body arrives; then "complete" with `data` set. A status of 400 and up gives
// "httpStatus" and then "ioError" 2032, without "complete"; network failures and time-outs give
// "ioError" 2032, TLS failures "securityError" 2048. close() cancels: no later event arrives.
// While a load runs, the layer holds the loader (see HttpTransport for limits and settings).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "rt/EventDispatcher.h"
#include "rt/HttpTransport.h"
#include "rt/URLLoaderDataFormat.h"
#include "rt/Value.h"

namespace rt {

class ByteArray;
class URLRequest;

class URLLoader : public EventDispatcher, private HttpTransport::Receiver {
public:
    URLLoader();
    ~URLLoader() override;

    std::string className() const override { return "flash.net::URLLoader"; }

    // Throws TypeError 1009 for a null request, ArgumentError for a bad header line.
    virtual void load(const std::shared_ptr<URLRequest>& request);
    // Cancels the running load, if any; harmless otherwise.
    virtual void close();

    // "text" (the default), "binary" or "variables"; any other text reads as "text". A body
    // that does not decode as variables ends the load with "ioError" 2101 instead of
    // "complete".
    std::string dataFormat{URLLoaderDataFormat::TEXT};
    // The body once "complete" arrives: a text, a ByteArray (position 0) or URLVariables;
    // undefined before.
    Value data;
    uint32_t bytesLoaded = 0;
    uint32_t bytesTotal = 0;

    bool loading() const { return transfer_ != nullptr; }

private:
    EventDispatcher& httpTarget() override { return *this; }
    void httpHeaders(uint64_t total) override;
    void httpBody(std::span<const uint8_t> bytes, uint64_t loaded) override;
    std::shared_ptr<Event> httpComplete() override;
    void httpEnded() override;

    HttpTransport::Handle transfer_;
    std::shared_ptr<ByteArray> body_;
    std::string url_;
};

}  // namespace rt

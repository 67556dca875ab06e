// The update-files worker: the compiled-in module "workerswfs/updatefilesworker.swf" that
// UpdateWorker starts as a background worker. Commands arrive as plain objects with a `type` on
// the channel shared as "incomingCommandChannel"; replies leave as {type, message} on
// "resultChannel":
//
//   "base" cdn plat rootpath documentspath [retries] [stallMs]
//                                 the content base, the platform word ("ios", "android", "pc"),
//                                 the storage folder under the documents folder; no reply
//   "checkfile" filein fileout filelast
//                                 compares the packaged list, the newest list and the record
//                                 "lastversion.json" and queues what must be fetched: "begin"
//                                 "<files>/<bytes>", or "finish" when nothing is; "fail" for a
//                                 missing or broken list (the newest list included) or a
//                                 failed write
//   "download"                    fetches the queue one file at a time from "<cdn><key>?<crc>":
//                                 "next" "<k>/<n>" as each file starts, "progress"
//                                 "<bytes>/<total>" while it arrives, then "finish" when every
//                                 queued file verified, or "fail" when some did not
//
// A "fail" says why in its message.
// A list is JSON text in gb2312, plain or one zlib stream: {"ver": v, "files": {key: {crc,
// size}}}. A downloaded file is kept only when its CRC-32 matches the newest list; it is then
// stored under the storage folder and recorded. A file that fails (error, stall or wrong bytes)
// is tried again in the run, up to `retries` more times (2 unless "base" says otherwise). When
// some file still failed at the end, the record keeps every verified entry and its old `ver`, so
// the next start queues just the rest. Keys that are absolute or leave the storage folder are
// skipped, each with a log line that gives the reason; the record is written atomically. Nothing downloaded is ever run.
//
// The command methods run one command each, so tests and fuzzers can call them without a
// thread; replies then go to `replySink`.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rt/EventDispatcher.h"
#include "rt/Value.h"

namespace rt {
class MessageChannel;
class Timer;
class URLLoader;
class Event;
}  // namespace rt

namespace launcher {

class updatefilesworker : public rt::EventDispatcher {
public:
    static constexpr std::string_view kModuleName = "workerswfs/updatefilesworker.swf";
    static constexpr int kDefaultRetries = 2;
    static constexpr int kDefaultStallMs = 30000;
    // The largest list or stored copy the worker reads.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    // Registers the module with the runtime's workers; harmless twice.
    static void registerModule();

    updatefilesworker();
    ~updatefilesworker() override;

    struct Entry {
        std::string file;
        rt::Value crc;
        rt::Value size;
        int attempts = 0;
    };

    std::shared_ptr<rt::MessageChannel> commandChannel;
    std::shared_ptr<rt::MessageChannel> resultChannel;
    std::string plat;
    std::string cdn;
    std::string rootpath = "Vomira_kelb";
    std::string documentsPath = "app-storage:/";
    std::string sFileLast;
    int retries = kDefaultRetries;
    int stallMs = kDefaultStallMs;
    std::shared_ptr<rt::Timer> mTimer;

    rt::Value jsonOut = rt::Value::null();
    rt::Value jsonLast = rt::Value::null();
    std::deque<Entry> downloadFiles;
    std::optional<Entry> currentObj;
    uint32_t allsize = 0;
    uint32_t downloadessize = 0;
    uint32_t allfilecount = 0;
    // Files that failed for good in this run.
    uint32_t failedcount = 0;

    // Where replies go when there is no result channel.
    std::function<void(const std::string& type, const std::string& message)> replySink;

    void handleCommandMessage();
    void base(const rt::Value& message);
    void checkfile(const std::string& filein, const std::string& fileout, const std::string& filelast);
    void download();
    // One tick of the download loop.
    void onTimer();

    // Reads a list file: zlib inflated when it is zlib data, gb2312 text, JSON. Throws for a
    // missing file or text that is no list (not an object with a `files` object).
    static rt::Value readList(const std::string& path);
    // Loose equality of two crc or size values (a decimal text equals the same number).
    static bool sameValue(const rt::Value& a, const rt::Value& b);
    // The stored copy's native path for a key, or nullopt when the key is unsafe.
    std::optional<std::string> storedPath(const std::string& key) const;
    // Logs one line for a key of the newest list that names no stored file, with the reason.
    void refused(const std::string& key) const;

private:
    void reply(std::string_view type, const std::string& message = "");
    void replyNext();
    void compare(const rt::Value& packaged);
    void finish();
    void writeRecord();
    void onComplete(const std::shared_ptr<rt::Event>& e);
    void onProgress(const std::shared_ptr<rt::Event>& e);
    void onLoadError(const std::shared_ptr<rt::Event>& e);
    // Ends the current file: stored and recorded when verified, else tried again or counted.
    void endCurrent(bool verified);
    void dropLoader();

    std::shared_ptr<rt::URLLoader> loader_;
    int64_t lastActivity_ = 0;
};

}  // namespace launcher

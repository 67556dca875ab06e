// The load worker: the compiled-in module "workerswfs/loadworker.swf" that LoadWorker starts as
// a background worker. It takes slow file work off the main thread. Commands arrive as arrays on
// the channel shared as "incomingCommandChannel" (element 0 the command, then its arguments);
// replies leave as MessageVO records (`filepath` = the path the command named, `data` = the
// result, `request` = the request number the command carried after its arguments, 0 without
// one) on "resultChannel". Anything that is not an array, and unknown commands, get nothing.
//
//   "loadfile" path              queued, one file per 16 ms tick: the bytes (a 16-byte "crc_…"
//                                trailer dropped, inflated when they are zlib data), or null
//   "deletefile" path            "deleteok" (also for a missing path) or "deletefailed"
//   "deletefileasync" path       the same, answered once the background deletion has started
//   "extractsound" path          the decoded samples from the first non-silent frame, or null
//   "extractdecodeCC" path identity folder
//                                the scrambled archive unpacked into the folder with its record
//                                "ResZipinfo"; null either way (the record tells success)
//   "rootpath" app storage       the base of "app:" paths that do not exist as given, and the
//                                storage base of everything the worker writes or deletes; no reply
//   "splitvmpk" path crc resolvepath
//                                the texture package split into "<key>.atfxxx" files and
//                                "crc2.data": null, or "splitfailed"
//
// Everything the worker writes or deletes lies inside the storage base: a split folder, an
// unpacking folder or a delete target outside it fails the command with nothing written or
// deleted, and a member or entry whose name would leave its folder is skipped. Before "rootpath"
// (or with an empty storage base) nothing is written or deleted at all. The command methods below
// run one command each and answer its reply's data, so tests and fuzzers can call them without a
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rt/ByteArray.h"
#include "rt/EventDispatcher.h"
#include "rt/File.h"
#include "rt/Value.h"

namespace rt {
class MessageChannel;
class Timer;
}  // namespace rt

namespace worker {

class LoaderFZipEvent;

class loadworker : public rt::EventDispatcher {
public:
    static constexpr std::string_view kModuleName = "workerswfs/loadworker.swf";
    static constexpr std::string_view kSplitFailed = "splitfailed";
    static constexpr std::string_view kDeleteOk = "deleteok";
    static constexpr std::string_view kDeleteFailed = "deletefailed";
    // The largest file a command reads.
    static constexpr size_t kMaxFileBytes = size_t{256} << 20;

    // Registers the module under kModuleName with the runtime's workers; harmless twice.
    static void registerModule();
    // Registers the record types that travel on the two channels (both ends call it).
    static void registerMessageTypes();

    // Takes its channels from the current worker's shared properties and listens on them
    // (without them, as on the main thread in tests, it only runs its command methods).
    loadworker();
    ~loadworker() override;

    // True when data holds at least 3 bytes spelling "VNF" / "ATF"; the position is not used.
    static bool isVNFData(const rt::ByteArray* data);
    static bool isATFData(const rt::ByteArray* data);

    std::shared_ptr<rt::MessageChannel> commandChannel;
    std::shared_ptr<rt::MessageChannel> resultChannel;
    // Null when "rootpath" came without the argument.
    std::optional<std::string> rootpath = std::string();
    std::optional<std::string> storagePath = std::string();
    // The package of the current split.
    std::shared_ptr<rt::ByteArray> m_Memory;
    std::shared_ptr<rt::Timer> mTimer;
    // "loadfile" commands waiting for their tick.
    struct QueuedLoad {
        std::string path;
        uint32_t request = 0;
    };
    std::deque<QueuedLoad> files;

    void onTimer();
    void handleCommandMessage();

    // ---- one command each ----
    rt::Value loadFile(const std::string& path);
    std::string_view deleteFile(const std::string& path, bool async);
    rt::Value extractSound(const std::string& path);
    // True when the archive was unpacked and its record written.
    bool extractDecodeCC(const std::string& str, const std::string& identity,
                         const std::string& realpath);
    // True when every member was written and "crc2.data" last.
    bool splitVmpk(const std::string& str, uint32_t nCrc, const std::string& resolvepath);

private:
    void reply(const std::string& path, rt::Value data, uint32_t request);
    // The file a read command names: the path itself, else rootpath + the path without its
    // first "app:". Throws when the path is no file reference or there is no base.
    rt::File findFile(const std::string& str) const;
    // The native path of `f` when it lies strictly inside the storage base.
    std::optional<std::string> insideBase(const rt::File& f) const;
    // The split folder of a resolve path, inside the storage base.
    std::optional<std::string> splitFolder(const std::string& resolvepath) const;
    void splitMember(const rt::ByteArray& pkg, uint32_t uoffset, rt::ByteArray& out) const;
};

}  // namespace worker

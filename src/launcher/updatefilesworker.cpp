/*
 * Compares the packaged, newest and recorded file lists, then fetches what differs and records
 * each verified file on disk. Control starts with messages on the command channel: base sets the
 * paths that checkfile and download rely on, checkfile fills the queue, and download starts a
 * timer that works through it. Each tick either watches the running transfer or takes the next
 * entry, so at most one file is in flight. Every attempt, good or bad, passes through endCurrent,
 * which frees currentObj for the next tick. The record in jsonLast is edited in memory and written
 * back after each stored file and once more at the end.
 */
#include "launcher/updatefilesworker.h"

#include <cmath>
#include <utility>

#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/MessageChannel.h"
#include "rt/ProgressEvent.h"
#include "rt/SafePath.h"
#include "rt/Timer.h"
#include "rt/TimerEvent.h"
#include "rt/URLLoader.h"
#include "rt/URLLoaderDataFormat.h"
#include "rt/URLRequest.h"
#include "rt/Worker.h"
#include "rt/WorkerDomain.h"
#include "starling/utils/CRC32.h"

namespace launcher {

namespace {

uint32_t crcOf(const rt::ByteArray& bytes) {
    starling::utils::CRC32 crc;
    crc.update(bytes);
    return crc.getValue();
}

// A list's value as a decimal number (NaN when it is none).
double numberOf(const rt::Value& v) {
    if (v.isNumeric()) return v.toNumber();
    if (v.isString()) return rt::parseInt(v.asString(), 10);
    return std::nan("");
}

bool truthy(const rt::Value& v) { return v.toBoolean(); }

// The entry of a key in a list's files (undefined when absent).
rt::Value entryOf(const rt::Value& list, const std::string& key) {
    rt::Value files = list.get("files");
    return files.isObject() ? files.asObject()->get(key) : rt::Value();
}

rt::Value newEntry(const rt::Value& crc, const rt::Value& size) {
    rt::Value e = rt::Value::newObject();
    e.set("crc", crc);
    e.set("size", size);
    return e;
}

std::string nativeOf(const std::string& pathOrUrl) { return rt::File(pathOrUrl).nativePath(); }

// A path that rt::File rejects counts as a missing file, so callers need no handler of their own
// for it.
bool existsFile(const std::string& path) {
    try {
        return rt::File(path).exists();
    } catch (const rt::Error&) {
        return false;
    }
}

}  // namespace

void updatefilesworker::registerModule() {
    if (rt::hasWorkerModule(kModuleName)) return;
    rt::registerWorkerModule(std::string(kModuleName), [] { return std::make_shared<updatefilesworker>(); });
}

// The channels are looked up only in a background worker. In the primordial one both stay null and
// replies go to replySink. "init" goes out last, after the command listener is in place, so a
// command sent in answer to it finds a handler.
updatefilesworker::updatefilesworker() : mTimer(std::make_shared<rt::Timer>(1, 0)) {
    auto self = rt::Worker::current();
    if (!self->isPrimordial()) {
        commandChannel = self->getSharedChannel("incomingCommandChannel");
        resultChannel = self->getSharedChannel("resultChannel");
    }
    if (commandChannel)
        commandChannel->addEventListener(rt::Event::CHANNEL_MESSAGE,
                                         rt::fn(this, &updatefilesworker::handleCommandMessage));
    if (resultChannel) reply("init");
}

updatefilesworker::~updatefilesworker() {
    if (mTimer) mTimer->stop();
    // The loader's listeners are bound to this object, so a running transfer is closed and
    // detached before the object goes.
    dropLoader();
}

void updatefilesworker::reply(std::string_view type, const std::string& message) {
    if (resultChannel) {
        rt::Value m = rt::Value::newObject();
        m.set("type", rt::Value(std::string(type)));
        // An empty message leaves the field out of the sent object, while replySink receives the
        // empty string.
        if (!message.empty()) m.set("message", rt::Value(message));
        resultChannel->send(m);
    } else if (replySink) {
        replySink(std::string(type), message);
    }
}

// Counts from what still waits, and is called before the coming entry leaves the queue, hence the
// + 1. With 5 files, 5 waiting gives "1/5" and 4 waiting gives "2/5". An entry put back for
// another try raises the waiting count again, so its number repeats.
void updatefilesworker::replyNext() {
    const uint32_t waiting = static_cast<uint32_t>(downloadFiles.size());
    reply("next", std::to_string(allfilecount - waiting + 1) + "/" + std::to_string(allfilecount));
}

void updatefilesworker::handleCommandMessage() {
    if (!commandChannel || !commandChannel->messageAvailable()) return;
    rt::Value m = commandChannel->receive();
    if (!m.isObject()) return;
    const std::string type = m.get("type").toString();
    if (type == "base") {
        base(m);
    } else if (type == "checkfile") {
        checkfile(m.get("filein").toString(), m.get("fileout").toString(), m.get("filelast").toString());
    } else if (type == "download") {
        download();
    }
}

void updatefilesworker::base(const rt::Value& m) {
    cdn = m.get("cdn").toString();
    plat = m.get("plat").toString();
    rootpath = m.get("rootpath").toString();
    documentsPath = m.get("documentspath").toString();
    // A missing or non-numeric option keeps its present value. Negative retries become 0, which
    // means a single attempt per file; a stallMs of 0 or less turns the stall check in onTimer
    // off.
    if (m.get("retries").isNumeric()) retries = std::max(0, m.get("retries").toInt());
    if (m.get("stallMs").isNumeric()) stallMs = m.get("stallMs").toInt();
}

rt::Value updatefilesworker::readList(const std::string& path) {
    rt::ByteArray bytes;
    bytes.writeRaw(rt::readFileBytes(nativeOf(path), kMaxFileBytes));
    try {
        bytes.uncompress();
    } catch (const rt::Error&) {
        // Plain text: kept as it is.
    }
    const auto& raw = bytes.bytes();
    rt::Value list = rt::JSON::parse(rt::decodeTextAll(raw.data(), raw.size(), rt::Charset::Cp936));
    // compare() takes the `files` object without testing it again, so this check has to stay ahead
    // of every use of a list.
    if (!list.isObject() || !list.get("files").isObject())
        throw rt::Error("not a file list: " + path);
    return list;
}

bool updatefilesworker::sameValue(const rt::Value& a, const rt::Value& b) { return looseEquals(a, b); }

void updatefilesworker::refused(const std::string& key) const {
    // The key comes from the server: it is shown cut short and with its control bytes escaped.
    constexpr size_t kShown = 120;
    std::string shown;
    for (const char c : std::string_view(key).substr(0, kShown)) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
        // escaped as control bytes. A newline, 0x0A, is shown as \x0a: the high four bits pick
        // '0', the low four pick 'a'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            shown += "\\x";
            shown += kHex[static_cast<unsigned char>(c) >> 4];
            shown += kHex[c & 0xF];
        } else {
            shown += c;
        }
    }
    if (key.size() > kShown) shown += "...";
    // An empty reason means the key's text passed the check and storedPath failed at a later step,
    // so the general wording is used.
    const std::string_view why = rt::whyNotSafeRelative(key);
    rt::trace("update: file list key refused (" + std::string(why.empty() ? "it leaves the storage folder" : why) +
              "): " + shown);
}

// Two checks in a row: the text of the key first, then the path it gives once resolved against the
// storage folder. A storage folder that cannot be resolved also ends in nullopt, so callers treat
// every failure as a refused key.
std::optional<std::string> updatefilesworker::storedPath(const std::string& key) const {
    if (!rt::safeRelative(key)) return std::nullopt;
    std::string root;
    try {
        root = rt::File(documentsPath).resolvePath(rootpath).nativePath();
    } catch (const rt::Error&) {
        return std::nullopt;
    }
    return rt::resolveInside(root, key);
}

void updatefilesworker::checkfile(const std::string& filein, const std::string& fileout,
                                  const std::string& filelast) {
    try {
        // Set before anything can fail or finish, because writeRecord() saves to this path later
        // in the run.
        sFileLast = nativeOf(filelast);
        if (!existsFile(filein)) {
            reply("fail", "no packaged file list");
            return;
        }
        // Without the newest list nothing can be compared: calling that done would record the
        // new version with none of its files.
        if (!existsFile(fileout)) {
            reply("fail", "no newest file list");
            return;
        }
        jsonOut = readList(fileout);
        rt::Value packaged = readList(filein);
        // Cleared first, so that a record left in memory by an earlier run does not stand in for
        // one that is absent or unreadable now.
        jsonLast = rt::Value::null();
        if (existsFile(sFileLast)) {
            try {
                jsonLast = readList(sFileLast);
            } catch (const rt::Error&) {
                // An unreadable record counts as absent.
            }
        }
        // Without a usable record, the packaged list becomes the first one. It is parsed a second
        // time rather than shared with `packaged`, since compare() edits the record while still
        // reading the packaged entries.
        if (jsonLast.isNull()) {
            const auto bytes = rt::readFileBytes(nativeOf(filein), kMaxFileBytes);
            rt::writeFileAtomic(sFileLast, bytes);
            jsonLast = readList(filein);
        }
        // Totals and queue start afresh, so checkfile can be run again on the same object.
        allsize = 0;
        downloadessize = 0;
        failedcount = 0;
        downloadFiles.clear();
        currentObj.reset();
        // The lists' `ver` values decide whether files are looked at: when they are equal, no
        // entry is compared and the queue stays empty.
        if (!jsonOut.isNull() && !looseEquals(jsonOut.get("ver"), jsonLast.get("ver")))
            compare(packaged);
        // Nothing to fetch can still mean a new version, for instance when the package already
        // holds every changed file. finish() then saves the updated entries and the new `ver`.
        if (downloadFiles.empty()) {
            finish();
            return;
        }
        rt::trace("需要更新 文件数:", downloadFiles.size(), "总数据:",
                  double(allsize) / 1024 / 1024, "MB");
        // Fixed here because the queue shrinks during the run, while replyNext() and the final
        // message need the full count.
        allfilecount = static_cast<uint32_t>(downloadFiles.size());
        reply("begin", std::to_string(allfilecount) + "/" + std::to_string(allsize));
    } catch (const std::exception& e) {
        // A half-built queue is dropped, so a later download() finds nothing to start.
        downloadFiles.clear();
        reply("fail", std::string("checkfile: ") + e.what());
    }
}

// Sorts each key of the newest list into one of three outcomes: left alone, noted in the record
// without a transfer, or queued. The tests run in a fixed order: usable path, platform, record,
// package, stored copy, then folder. Only the CRC decides whether a file is current; the size is
// just carried along.
void updatefilesworker::compare(const rt::Value& packaged) {
    const rt::Value newestFiles = jsonOut.get("files");
    const auto& newest = newestFiles.asObject();
    // This refers to the object inside jsonLast, so entries set below are part of the record that
    // gets written.
    rt::Value lastFiles = jsonLast.get("files");
    newest->forEach([&](const std::string& key, const rt::Value& entry) {
        if (key == "ver") return;
        const std::optional<std::string> stored = storedPath(key);
        if (!stored) {
            refused(key);
            return;
        }
        const bool ios = plat == "ios";
        // Resources of the other platform are passed over. The marker may stand anywhere in the
        // key.
        if (!ios && key.find("res_ios") != std::string::npos) return;
        if (ios && key.find("res_and") != std::string::npos) return;
        const rt::Value crc = entry.get("crc");
        const rt::Value size = entry.get("size");
        const rt::Value last = entryOf(jsonLast, key);
        if (!last.isNullish() && sameValue(last.get("crc"), crc)) return;
        const rt::Value pack = entryOf(packaged, key);
        // The package already holds the wanted content, so an outdated stored copy is deleted
        // instead of replaced, and the record takes the new CRC without a download.
        if (truthy(pack) && sameValue(pack.get("crc"), crc)) {
            if (existsFile(*stored)) rt::File(*stored).deleteFile();
            lastFiles.set(key, newEntry(crc, size));
            return;
        }
        // A key the record knows, but with another CRC, is fetched without further tests.
        bool queue = !last.isNullish();
        // A file can be on disk without an entry, as when a run stops between storing it and
        // writing the record. Its own CRC then decides: a match is only recorded, anything else is
        // fetched.
        if (!queue && existsFile(*stored)) {
            rt::ByteArray copy;
            copy.writeRaw(rt::readFileBytes(*stored, kMaxFileBytes));
            if (sameValue(rt::Value(double(crcOf(copy))), crc)) {
                lastFiles.set(key, newEntry(crc, size));
                return;
            }
            queue = true;
        } else if (!queue) {
            // A key that is neither recorded nor stored is fetched only from these folders.
            // "ui/a.png" is queued, while "sound/b.mp3" is logged and left out.
            for (const char* folder : {"textures/", "config/", "minimap/", "ui/"})
                if (key.find(folder) != std::string::npos) queue = true;
            if (!ios && key.find("workerswfs/") != std::string::npos) queue = true;
            if (!queue) {
                rt::trace("非强制更新,包内没有原本,忽略 " + key);
                return;
            }
        }
        downloadFiles.push_back({key, crc, size, 0});
        const double bytes = numberOf(size);
        // The size only feeds the progress total. An entry whose size is missing, not a number or
        // not positive adds nothing to it but is still fetched.
        if (std::isfinite(bytes) && bytes > 0) allsize += static_cast<uint32_t>(static_cast<uint64_t>(bytes));
    });
}

void updatefilesworker::download() {
    // No reply is needed for an empty queue: checkfile has already sent "finish" or "fail" in that
    // case.
    if (downloadFiles.empty()) return;
    mTimer->addEventListener(rt::TimerEvent::TIMER, rt::fn(this, &updatefilesworker::onTimer));
    mTimer->start();
    replyNext();
}

void updatefilesworker::onTimer() {
    if (currentObj) {
        // A download that has gone quiet for too long fails this attempt.
        if (stallMs > 0 && rt::msSince(static_cast<int32_t>(lastActivity_)) > stallMs) {
            dropLoader();
            // Reports finished files only, which takes back the partial bytes that onProgress had
            // counted for this attempt.
            reply("progress", std::to_string(downloadessize) + "/" + std::to_string(allsize));
            endCurrent(false);
        }
        return;
    }
    // Reached only with no current file, so an empty queue here means that the last entry has been
    // settled, retries included.
    if (downloadFiles.empty()) {
        finish();
        return;
    }
    currentObj = std::move(downloadFiles.front());
    downloadFiles.pop_front();
    loader_ = std::make_shared<rt::URLLoader>();
    // onComplete accepts nothing but bytes, so the format has to be set before the load.
    loader_->dataFormat = rt::URLLoaderDataFormat::BINARY;
    loader_->addEventListener(rt::Event::COMPLETE, rt::fn(this, &updatefilesworker::onComplete));
    loader_->addEventListener(rt::ProgressEvent::PROGRESS, rt::fn(this, &updatefilesworker::onProgress));
    loader_->addEventListener(rt::Event::IO_ERROR, rt::fn(this, &updatefilesworker::onLoadError));
    loader_->addEventListener(rt::Event::SECURITY_ERROR, rt::fn(this, &updatefilesworker::onLoadError));
    // Set before the load, or the idle time since the previous file would count against this one.
    lastActivity_ = rt::getTimer();
    try {
        loader_->load(rt::URLRequest::make(cdn + currentObj->file + "?" + currentObj->crc.toString()));
    } catch (const rt::Error&) {
        // A load that throws at once costs an attempt like any other failure.
        dropLoader();
        endCurrent(false);
    }
}

// Detaches before closing, so that the close cannot call back into a handler for an attempt
// already given up. The pairs must mirror those added in onTimer. Calling it with no loader does
// nothing.
void updatefilesworker::dropLoader() {
    if (!loader_) return;
    loader_->removeEventListener(rt::Event::COMPLETE, rt::fn(this, &updatefilesworker::onComplete));
    loader_->removeEventListener(rt::ProgressEvent::PROGRESS, rt::fn(this, &updatefilesworker::onProgress));
    loader_->removeEventListener(rt::Event::IO_ERROR, rt::fn(this, &updatefilesworker::onLoadError));
    loader_->removeEventListener(rt::Event::SECURITY_ERROR, rt::fn(this, &updatefilesworker::onLoadError));
    loader_->close();
    loader_ = nullptr;
}

void updatefilesworker::onProgress(const std::shared_ptr<rt::Event>& e) {
    auto* p = dynamic_cast<const rt::ProgressEvent*>(e.get());
    if (!p || !currentObj) return;
    lastActivity_ = rt::getTimer();
    // Finished bytes plus those of the running file: 1000 stored and 250 loaded out of 5000 give
    // "1250/5000".
    reply("progress", std::to_string(downloadessize + static_cast<uint32_t>(p->bytesLoaded)) + "/" +
                          std::to_string(allsize));
}

void updatefilesworker::onLoadError(const std::shared_ptr<rt::Event>&) {
    if (!currentObj) return;
    dropLoader();
    reply("progress", std::to_string(downloadessize) + "/" + std::to_string(allsize));
    endCurrent(false);
}

void updatefilesworker::onComplete(const std::shared_ptr<rt::Event>&) {
    if (!currentObj || !loader_) return;
    // Taken out first, because dropLoader() lets go of the loader that holds it.
    rt::Value data = loader_->data;
    dropLoader();
    bool verified = false;
    try {
        // The order below matters: check the bytes, store the file, write the record, and only
        // then count it as verified. An exception at any step leaves `verified` false, so the file
        // is tried again. The computed CRC fits a double exactly.
        if (data.isBytes() && sameValue(rt::Value(double(crcOf(*data.asBytes()))), currentObj->crc)) {
            const std::optional<std::string> stored = storedPath(currentObj->file);
            if (stored) {
                rt::writeFileAtomic(*stored, data.asBytes()->bytes());
                rt::Value files = jsonLast.get("files");
                if (!truthy(files.get(currentObj->file)))
                    files.set(currentObj->file, rt::Value::newObject());
                rt::Value entry = files.get(currentObj->file);
                entry.set("crc", currentObj->crc);
                entry.set("size", currentObj->size);
                // Writing after every file lets an interrupted run keep what it has. `ver` is
                // still the old one, so the next start compares again.
                writeRecord();
                downloadessize += static_cast<uint32_t>(data.asBytes()->size());
                verified = true;
            }
        } else {
            rt::trace("更新校验失败: " + currentObj->file);
        }
    } catch (const std::exception& e) {
        rt::trace("update write failed:", currentObj->file, e.what());
    }
    endCurrent(verified);
}

void updatefilesworker::endCurrent(bool verified) {
    // Moved out and reset first, so that currentObj is empty when the next tick looks for work.
    // Callers must have dropped the loader by now.
    Entry entry = std::move(*currentObj);
    currentObj.reset();
    if (!verified) {
        // With retries at 2, a failing file is put back after attempts 1 and 2 and counted as
        // failed after the third. It goes to the front, so it is retried before any other file.
        if (++entry.attempts <= retries) {
            downloadFiles.push_front(std::move(entry));
        } else {
            ++failedcount;
        }
    }
    replyNext();
}

void updatefilesworker::writeRecord() {
    // Saved as plain text in the same charset readList() decodes; that method accepts uncompressed
    // lists too.
    const std::string text = rt::JSON::stringify(jsonLast);
    rt::writeFileAtomic(sFileLast, rt::encodeText(text, rt::Charset::Cp936));
}

void updatefilesworker::finish() {
    // Also called straight from checkfile, when the timer was not started by this run. The
    // listener goes first, so no further tick can enter finish() again.
    mTimer->removeEventListener(rt::TimerEvent::TIMER, rt::fn(this, &updatefilesworker::onTimer));
    mTimer->stop();
    currentObj.reset();
    try {
        // `ver` moves on only when no file failed. With the old value kept, the next checkfile
        // sees a difference and queues the files still missing.
        if (failedcount == 0 && !jsonOut.isNull()) jsonLast.set("ver", jsonOut.get("ver"));
        writeRecord();
    } catch (const std::exception& e) {
        // An unsaved record is a failure even if all files were stored, since the next start would
        // not know of them.
        reply("fail", std::string("record not written: ") + e.what());
        return;
    }
    if (failedcount == 0)
        reply("finish");
    else
        reply("fail", std::to_string(failedcount) + " of " + std::to_string(allfilecount) + " files not verified");
}

}  // namespace launcher

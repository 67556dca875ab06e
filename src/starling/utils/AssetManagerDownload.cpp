// Downloads from the content server: the queue of AssetUrlLoaders, the CRC check against the file
// list, retries, storing under the storage folder and the waiters.
#include <utility>

#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "rt/ErrorEvent.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/Random.h"
#include "rt/SafePath.h"
#include "rt/Timer.h"
#include "rt/TimerEvent.h"
#include "rt/TimerQueue.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/CRC32.h"
#include "starling/utils/SystemUtil.h"

namespace starling::utils {

// Fetches files one at a time: a request gets or joins a loader keyed by file name, the loader
// waits in a queue, and a timer tick starts the front one when nothing is running. The loader's
// events then lead to storing the bytes, queueing the same loader again, or giving up. Success and
// final failure both end in finishDownload, which frees the name and calls the waiters with the
// bytes or null. Names in badfile are refused without a request. Pausing holds the running loader
// and keeps the timer from starting another.
std::string AssetManager::szRemoteCDNUrl;

namespace {

// Counts repeats, not attempts: with 3, a file is requested up to four times before it is marked
// bad.
constexpr int32_t kMaxRetries = 3;

// A new random suffix, different from one attempt to the next.
std::string randomSuffix() { return rt::Value(rt::mathRandom() * 999999).toString(); }

// The file list's entry of a file, or null.
const rt::Value* listEntry(const rt::Value& fileversion, std::string_view name) {
    // Each level may be missing or of another type. The result is then null, and the download goes
    // ahead without a CRC check or version.
    if (!fileversion.isObject()) return nullptr;
    const rt::Value* files = fileversion.asObject()->find("files");
    if (!files || !files->isObject()) return nullptr;
    const rt::Value* entry = files->asObject()->find(name);
    return entry && entry->isObject() ? entry : nullptr;
}

const rt::Value* entryCrc(const rt::Value* entry) {
    return entry ? entry->asObject()->find("crc") : nullptr;
}

}  // namespace

// Entries are stored under the listName form, so "/a.png" is found through its entry "a.png".
bool AssetManager::isBadFile(std::string_view url) const {
    return badfile.contains(url) || badfile.contains(listName(url));
}

// Drops one leading slash so that both spellings share a key: "/a/b.png" becomes "a/b.png". A lone
// "/" stays as it is.
std::string AssetManager::listName(std::string_view path) {
    if (path.size() >= 2 && path.front() == '/') path.remove_prefix(1);
    return std::string(path);
}

std::optional<rt::File> AssetManager::downloadTarget(std::string_view name) {
    if (!rt::safeRelative(name)) return std::nullopt;
    rt::File root = SystemUtil::documentsDirectory().resolvePath(SystemUtil::userStoragePath());
    return rt::resolveInside(root, name);
}

// Returns the loader now serving the name, or null when the name is in badfile. Waiters are called
// with the file's bytes, or with null on failure.
std::shared_ptr<AssetUrlLoader> AssetManager::download(std::string_view path,
                                                       const rt::Function& onComplete) {
    const std::string name = listName(path);
    if (!badfile.contains(name) && !downloadTarget(name)) {
        rt::trace("download refused, unsafe path: " + name);
        badfile.put(name, 1);
    }
    if (badfile.contains(name)) {
        // Deferred through a timeout so that the callback runs after this call has returned, as it
        // does for a real download.
        if (onComplete) rt::setTimeout(rt::fn([onComplete]() { onComplete(rt::Value::null()); }), 0);
        return nullptr;
    }
    // Covers loaders that are queued, running or waiting for a retry, so a second request adds a
    // waiter and not a second transfer.
    if (auto* running = downloadDic_.find(name)) {
        if (onComplete) (*running)->waiters.push_back(onComplete);
        return *running;
    }
    auto loader = std::make_shared<AssetUrlLoader>(szRemoteCDNUrl, name);
    loader->addEventListener(rt::Event::IO_ERROR, rt::fn(this, &AssetManager::download_onIoError));
    loader->addEventListener(rt::Event::SECURITY_ERROR,
                             rt::fn(this, &AssetManager::download_onSecurityError));
    loader->addEventListener(rt::Event::COMPLETE,
                             rt::fn(this, &AssetManager::download_onDownLoadEvent));
    loader->addEventListener(AssetUrlLoader::kBadAnswer,
                             rt::fn(this, &AssetManager::download_onBadAnswer));
    if (const rt::Value* crc = entryCrc(listEntry(fileversion(), name)))
        loader->version = rt::Value(crc->toUint()).toString();
    if (onComplete) loader->waiters.push_back(onComplete);
    log("download:'" + std::string(path) + "'");
    downloadDic_.put(name, loader);
    queueDownload(loader);
    return loader;
}

void AssetManager::queueDownload(const std::shared_ptr<AssetUrlLoader>& loader) {
    downloadQueue.push_back(loader);
    if (!mDownLoadTimer) {
        mDownLoadTimer = std::make_shared<rt::Timer>(100);
        mDownLoadTimer->addEventListener(rt::TimerEvent::TIMER,
                                         rt::fn(this, &AssetManager::onDownLoadTimer));
    }
    // The timer stops itself once the queue is empty, so each addition has to make sure it runs
    // again.
    if (!mDownLoadTimer->running()) mDownLoadTimer->start();
}

void AssetManager::onDownLoadTimer() {
    if (!downloadQueue.empty() && !mCurrDownload && !mboPauseDownload) {
        mCurrDownload = downloadQueue.front();
        downloadQueue.pop_front();
        try {
            mCurrDownload->start();
        } catch (const rt::Error& e) {
            // An address the transport refuses: the file cannot be had.
            std::shared_ptr<AssetUrlLoader> loader = mCurrDownload;
            badfile.put(loader->object, 1);
            log("IO error: " + e.message());
            finishDownload(loader, nullptr);
        }
    }
    // Stops even while a transfer is running, since its end needs no tick. A paused queue that
    // still holds loaders keeps the timer running.
    if (downloadQueue.empty()) mDownLoadTimer->stop();
}

void AssetManager::download_onDownLoadEvent(rt::Event& e) {
    auto loader = e.targetAs<AssetUrlLoader>();
    if (!loader) return;
    if (mCurrDownload == loader) mCurrDownload = nullptr;
    const std::string& name = loader->object;
    const std::shared_ptr<rt::ByteArray>& data = loader->downloaddata;
    // This comes before the test for an empty body, so an empty answer that fails its listed CRC
    // is retried from here and the stored file is left alone.
    if (const rt::Value* crc = entryCrc(listEntry(fileversion(), name))) {
        CRC32 check;
        check.update(*data);
        const uint32_t expected = crc->toUint();
        if (check.getValue() != expected) {
            rt::trace("校验失败", name, expected, "!=", check.getValue());
            retryDownload(loader, "bad CRC");
            return;
        }
    }
    std::optional<rt::File> target = downloadTarget(name);
    if (data->empty()) {
        // Nothing arrived: whatever is stored goes, and the file is fetched again.
        try {
            if (target && target->exists()) target->deleteFile();
        } catch (const rt::Error& e) {
            rt::trace("写文件出错" + e.message());
        }
        rt::trace("重新下载2", name);
        retryDownload(loader, "empty body");
        return;
    }
    try {
        if (!target) throw rt::IOError("unsafe path " + name);
        rt::writeFileAtomic(target->nativePath(), data->bytes());
    } catch (const std::exception& ex) {
        rt::trace(std::string("写文件出错") + ex.what());
        // A failed write does not put the name in badfile, so a later request may download it
        // again.
        finishDownload(loader, nullptr);
        return;
    }
    finishDownload(loader, data);
}

// The loader keeps its waiters and its place in downloadDic_, so requests made meanwhile still
// join it. It goes to the back of the queue, behind files already waiting.
void AssetManager::retryDownload(const std::shared_ptr<AssetUrlLoader>& loader,
                                 const std::string& why) {
    // Not every caller has released the slot. Left set, it would keep the timer from starting any
    // further download.
    if (mCurrDownload == loader) mCurrDownload = nullptr;
    // retryCount goes 0, 1, 2, 3 over the first three failures; the fourth finds 3 and gives up.
    if (loader->retryCount >= kMaxRetries) {
        badfile.put(loader->object, 1);
        rt::trace("重新下载超过3次 终止", loader->object);
        finishDownload(loader, nullptr);
        return;
    }
    ++loader->retryCount;
    loader->fixversion = randomSuffix();
    loader->close();
    rt::trace("重新下载", loader->object, why);
    queueDownload(loader);
}

void AssetManager::download_onBadAnswer(rt::Event& e) {
    auto loader = e.targetAs<AssetUrlLoader>();
    if (!loader) return;
    const std::string why = e.data.toString();
    // Logged before retryDownload replaces fixversion, so the entry shows the suffix of the
    // attempt that failed.
    if (why == "no size")
        SystemUtil::filelog("downloadfail", "下载失败重新下载:", loader->object, loader->version,
                            loader->fixversion);
    retryDownload(loader, why);
}

void AssetManager::download_onIoError(rt::Event& e) { downloadFailed(e, "IO error: "); }

void AssetManager::download_onSecurityError(rt::Event& e) { downloadFailed(e, "security error: "); }

// Transport errors are final at once: the name goes into badfile without using any retries.
void AssetManager::downloadFailed(rt::Event& e, std::string_view what) {
    auto loader = e.targetAs<AssetUrlLoader>();
    if (!loader) return;
    badfile.put(loader->object, 1);
    auto* err = dynamic_cast<rt::ErrorEvent*>(&e);
    log(std::string(what) + (err ? err->text : std::string()));
    finishDownload(loader, nullptr);
}

void AssetManager::finishDownload(const std::shared_ptr<AssetUrlLoader>& loader,
                                  const std::shared_ptr<rt::ByteArray>& bytes) {
    if (mCurrDownload == loader) mCurrDownload = nullptr;
    // The name is freed before the waiters run, so a waiter may request the same file and get a
    // new loader. The comparison keeps another loader registered under that name from being
    // removed.
    if (auto* held = downloadDic_.find(loader->object); held && *held == loader)
        downloadDic_.erase(loader->object);
    std::erase(downloadQueue, loader);
    // Moved into a local list, so the loop does not depend on the loader's own list while
    // callbacks run.
    std::vector<rt::Function> waiters = std::move(loader->waiters);
    loader->waiters.clear();
    loader->removeEventListeners();
    // Each waiter gets its own copy: each may use it up.
    for (const rt::Function& waiter : waiters) {
        rt::Value arg = rt::Value::null();
        if (bytes) {
            std::shared_ptr<rt::ByteArray> copy = PopByteArray();
            copy->writeBytes(*bytes);
            copy->setPosition(0);
            arg = rt::Value(copy);
        }
        // A waiter that throws is logged, and the remaining ones are still called.
        try {
            waiter(arg);
        } catch (const std::exception& ex) {
            rt::trace(std::string("写文件出错") + ex.what());
        }
    }
    // Comes last because bytes may refer to the loader's own downloaddata, which the loop above
    // copies from.
    loader->dispose();
}

void AssetManager::pauseDownload() {
    if (mCurrDownload) mCurrDownload->pause();
    mboPauseDownload = true;
}

// Resumes the held transfer if there is one; otherwise the next timer tick takes the front of the
// queue.
void AssetManager::continueDownload() {
    mboPauseDownload = false;
    if (mCurrDownload) mCurrDownload->downloadByRange();
}

}  // namespace starling::utils

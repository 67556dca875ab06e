/*
 * Gets one map's package onto the disk in unpacked form and then calls onReady_. start() goes to
 * load() when a package file exists and to downloadMap() otherwise; load() queues the assets,
 * unpack() compares the package's CRC with the listed one, and unpackArchive() hands the bytes to
 * a reader whose events write the members. A check file holding the CRC lets a later load() skip
 * the unpacking. Errors in loading or unpacking meet in fail(), which offers one retry and then
 * returns to the server list. Once cancelled_ is set, callbacks that still arrive do nothing.
 */
#include "map/MapPackage.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Kelb_Main.h"
#include "rt/Convert.h"
#include "rt/ErrorEvent.h"
#include "rt/FileStream.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/MainLoop.h"
#include "rt/ProgressEvent.h"
#include "rt/SafePath.h"
#include "rt/Settings.h"
#include "rt/Text.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/AssetUrlLoader.h"
#include "starling/utils/CRC32.h"
#include "starling/utils/SystemUtil.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/loadmap.h"

namespace map {

using starling::utils::AssetManager;
using starling::utils::SystemUtil;
using ui::login::loadmap;

namespace {

// The atlases every map needs.
std::vector<std::string> mapAtlases() {
    const std::string plat = SystemUtil::platDir();
    return {"assets/" + plat + "/grounditem.vmpk", "assets/" + plat + "/itemicons.vmpk",
            "assets/icon/creature_atlas.vmpk"};
}

// A path that cannot be examined counts as absent, so callers take their missing-file branch
// instead of having to catch.
bool existsQuietly(const rt::File& f) {
    try {
        return f.exists();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

MapPackage::MapPackage(int32_t fileId, rt::Function onReady)
    : fileId_(fileId), mapFileName_(packageName(fileId)), onReady_(std::move(onReady)) {}

MapPackage::~MapPackage() { endReader(); }

// This relative path serves three ends: the key in the version list, the download name, and the
// location below both the application and the documents folder.
std::string MapPackage::packageName(int32_t fileId) {
    return "assets/" + SystemUtil::platDir() + "/map/" + std::to_string(fileId) + ".zip";
}

std::string MapPackage::unpackFolder(int32_t fileId) {
    return "assets/" + SystemUtil::platDir() + "/map/" + std::to_string(fileId);
}

rt::File MapPackage::shippedFile(int32_t fileId) {
    return rt::File::applicationDirectory().resolvePath(packageName(fileId));
}

rt::File MapPackage::downloadedFile(int32_t fileId) {
    return SystemUtil::documentsDirectory().resolvePath(SystemUtil::userStoragePath() + "/" +
                                                        packageName(fileId));
}

rt::File MapPackage::unpackDir(int32_t fileId) {
    return rt::File::applicationStorageDirectory().resolvePath(unpackFolder(fileId));
}

// An empty value means that no CRC is listed. Callers test for it separately from a mismatch,
// since only a mismatch can cause another download.
rt::Value MapPackage::listedCrc(const std::string& mapFileName) {
    const rt::Value& list = AssetManager::getme()->fileversion();
    if (!list.isObject()) return {};
    const rt::Value files = list.get("files");
    if (!files.isObject()) return {};
    const rt::Value entry = files.get(mapFileName);
    if (!entry.isObject()) return {};
    return entry.get("crc");
}

std::optional<uint32_t> MapPackage::readCheckFile(int32_t fileId) {
    const rt::File f = unpackDir(fileId).resolvePath(kCheckFile);
    if (!existsQuietly(f)) return std::nullopt;
    try {
        rt::ByteArray bytes(rt::readFileBytes(f.nativePath(), kMaxCheckFileBytes));
        // The CRC is stored as decimal text and may exceed the signed range, for example
        // 3000000000, hence the unsigned conversion.
        return rt::toUint32(rt::parseInt(bytes.readUTF()));
    } catch (const std::exception& e) {
        rt::trace("crc.data unreadable:", e.what());
        return std::nullopt;
    }
}

// Reduces an archive path to a flat file name cut at its first dot: "a\b\tile.x.png" becomes
// "tile". Folders are lost, so members whose names agree up to that dot share one target file. A
// folder, a path refused by safeRelative or a name such as ".x" gives none.
std::optional<std::string> MapPackage::memberName(const std::string& filename) {
    const std::string name = rt::replaceAll(filename, "\\", "/");
    if (name.empty() || name.back() == '/') return std::nullopt;  // a folder
    const std::optional<std::string> safe = rt::safeRelative(name);
    if (!safe) return std::nullopt;
    std::string base = safe->substr(safe->rfind('/') + 1);
    if (const size_t dot = base.find('.'); dot != std::string::npos) base.resize(dot);
    if (base.empty()) return std::nullopt;
    return base;
}

uint64_t MapPackage::maxUnpackedBytes() {
    const double cap = rt::Settings::current().getDouble("map.maxUnpackedBytes",
                                                         static_cast<double>(kDefaultMaxUnpackedBytes));
    // A negative, oversized or NaN setting falls back to the default instead of being clamped; 0
    // is accepted as it is.
    return cap >= 0 && cap <= static_cast<double>(worker::LoaderFZip::kDefaultMaxTotalBytes)
               ? static_cast<uint64_t>(cap)
               : kDefaultMaxUnpackedBytes;
}

// ---- the step ----

void MapPackage::start() {
    // Only existence is tested here; the package's CRC is compared in unpack(), after its bytes
    // are loaded.
    if (existsQuietly(shippedFile(fileId_)) || existsQuietly(downloadedFile(fileId_)))
        load();
    else
        downloadMap();
}

void MapPackage::downloadMap() {
    if (cancelled_) return;
    auto screen = loadmap::getme();
    screen->setText(kDownloadHeading);
    screen->setValue(0, "");
    screen->setMaxValue(100);
    // The asset manager fetches the package from the content server into the documents folder;
    // its progress runs the screen up to 100 % at 72 % of the bytes.
    const auto loader = AssetManager::getme()->download(mapFileName_, rt::fn(this, [this](rt::Value) {
        onDownloadProgress(1);
    }));
    if (loader)
        loader->addEventListener(rt::ProgressEvent::PROGRESS, rt::fn(this, [this](rt::Event& e) {
            const auto* p = dynamic_cast<const rt::ProgressEvent*>(&e);
            // Passes on only fractions below 1, so the step that ends the download comes from the
            // completion callback alone.
            if (p && p->bytesTotal > 0 && p->bytesLoaded < p->bytesTotal)
                onDownloadProgress(p->bytesLoaded / p->bytesTotal);
        }));
}

void MapPackage::onDownloadProgress(double r) {
    if (cancelled_) return;
    // The divisor is 0.72: half of the bytes shows 69, and the finished download passes 138.
    loadmap::getme()->setValue(static_cast<int>(r / 0.9 / 0.8 * 100), "");
    if (r < 1) return;
    // Completion alone does not prove success, so the file itself is looked for. A missing file
    // leads to the alert without counting in failures_.
    if (existsQuietly(downloadedFile(fileId_))) {
        load();
        return;
    }
    retryAlert();
}

void MapPackage::load() {
    if (cancelled_) return;
    auto assets = AssetManager::getme();
    assets->setNumConnections(20);
    loadmap::getme()->setText(kLoadHeading);

    // Unpacking is assumed necessary until the check file agrees with the listed CRC. With no
    // listed CRC the package is therefore unpacked on every load.
    bSaveMapFiles_ = true;
    if (const std::optional<uint32_t> crc = readCheckFile(fileId_)) {
        nfcrc_ = *crc;
        const rt::Value listed = listedCrc(mapFileName_);
        if (!listed.isNullish() && looseEquals(rt::Value(double(nfcrc_)), listed)) {
            bSaveMapFiles_ = false;
        }
    }
    // The old folder goes first, so that members of an earlier package or of a broken unpack do
    // not mix with the new ones. Its check file goes with it.
    if (bSaveMapFiles_) {
        try {
            if (const rt::File dir = unpackDir(fileId_); existsQuietly(dir)) dir.deleteDirectory(true);
        } catch (const std::exception& e) {
            rt::trace("cannot delete the unpack folder:", e.what());
        }
    }

    for (const std::string& atlas : mapAtlases()) assets->enqueue(atlas);
    // A downloaded package takes precedence over the shipped one. unpack() reads this flag too,
    // because only a download can be deleted and fetched again.
    fromDownload_ = existsQuietly(downloadedFile(fileId_));
    if (bSaveMapFiles_)
        assets->enqueue(fromDownload_ ? downloadedFile(fileId_) : shippedFile(fileId_));
    try {
        assets->loadQueue(rt::fn(this, &MapPackage::onLoadProgress));
    } catch (const std::exception& e) {
        // Empties the queue before failing, so that a retry does not start with the leftovers of
        // this attempt.
        assets->purgeQueue();
        fail(e.what());
    }
}

void MapPackage::onLoadProgress(double r) {
    if (cancelled_ || r < 1) return;
    if (!bSaveMapFiles_) {
        // Bytes a download left are not needed.
        AssetManager::getme()->removeByteArray(std::to_string(fileId_), true);
        ready();
        return;
    }
    unpack();
}

void MapPackage::unpack() {
    auto assets = AssetManager::getme();
    // The bytes are looked up under the package's file name without folder and extension, so
    // "map/12.zip" is found as "12".
    mapZip_ = assets->getByteArray(std::to_string(fileId_));
    if (!mapZip_) {
        fail("the package's bytes are missing");
        return;
    }
    starling::utils::CRC32 crc;
    crc.update(*mapZip_);
    nMapZipCrc_ = crc.getValue();
    const rt::Value listed = listedCrc(mapFileName_);
    const bool matches = !listed.isNullish() && looseEquals(rt::Value(double(nMapZipCrc_)), listed);
    // A differing download is replaced once per step. After that, or for a shipped package, the
    // bytes are unpacked all the same, but matches is false, so no check file is written and the
    // next load unpacks again.
    if (!listed.isNullish() && !matches && fromDownload_ && !refetched_) {
        // A damaged or outdated download: fetched once more.
        refetched_ = true;
        rt::trace("map package CRC differs, fetching again:", mapFileName_);
        assets->removeByteArray(std::to_string(fileId_), true);
        mapZip_.reset();
        try {
            downloadedFile(fileId_).deleteFile();
        } catch (const std::exception& e) {
            rt::trace("cannot delete the download:", e.what());
        }
        downloadMap();
        return;
    }
    unpackArchive(mapZip_, matches);
}

void MapPackage::unpackArchive(std::shared_ptr<rt::ByteArray> zip, bool writeCheckFile) {
    // A reader still running would go on sending events for the old bytes, so it is ended before
    // mapZip_ changes.
    endReader();
    mapZip_ = std::move(zip);
    if (!mapZip_) return;
    writeCheck_ = writeCheckFile;
    // Zero stands for a CRC not computed yet, as when unpack() has not run before. A package whose
    // CRC really is 0 is merely computed twice.
    if (writeCheck_ && nMapZipCrc_ == 0) {
        starling::utils::CRC32 crc;
        crc.update(*mapZip_);
        nMapZipCrc_ = crc.getValue();
    }
    try {
        unpackDir(fileId_).createDirectory();
    } catch (const std::exception& e) {
        rt::trace("cannot make the unpack folder:", e.what());
    }
    // Reading starts at the first byte, and fullSize_ must be taken from there because progress is
    // measured against it.
    mapZip_->setPosition(0);
    fullSize_ = mapZip_->bytesAvailable();
    slices_ = 0;
    written_ = 0;
    dataWritten_ = false;
    lastSliceTurn_ = 0;
    reader_ = std::make_shared<worker::LoaderFZip>("utf-8");
    reader_->maxTotalBytes = maxUnpackedBytes();
    // A single member may never be allowed more than the whole archive, so a small configured
    // total lowers the entry limit as well.
    reader_->maxEntryBytes = static_cast<size_t>(std::min<uint64_t>(reader_->maxEntryBytes, reader_->maxTotalBytes));
    reader_->addEventListener(worker::LoaderFZipEvent::FILE_LOADED, rt::fn(this, &MapPackage::onFileLoaded));
    reader_->addEventListener(rt::Event::COMPLETE, rt::fn(this, &MapPackage::onUnpackComplete));
    reader_->addEventListener(worker::LoaderFZip::PARSE_ERROR, rt::fn(this, &MapPackage::onUnpackError));
    reader_->loadBytes(mapZip_);
}

void MapPackage::onFileLoaded(rt::Event& e) {
    // mapZip_ is null once stopUnpack() has run, so a late member event writes nothing.
    if (cancelled_ || !mapZip_) return;
    const uint64_t turn = rt::MainLoop::instance().turnCount();
    // Counts main loop turns that delivered members, not members: five files arriving in one turn
    // add one slice.
    if (slices_ == 0 || turn != lastSliceTurn_) {
        ++slices_;
        lastSliceTurn_ = turn;
    }
    const double left = static_cast<double>(mapZip_->bytesAvailable());
    // Unpacking fills the bar to 98: with half of the bytes consumed it shows 49.
    if (fullSize_ > 0)
        loadmap::getme()->setValue(static_cast<int>((fullSize_ - left) / fullSize_ * 98 / 100 * 100), "");
    auto* ev = dynamic_cast<worker::LoaderFZipEvent*>(&e);
    if (!ev || !ev->file) return;
    const std::shared_ptr<worker::LoaderFZipFile> file = ev->file;
    if (const std::optional<std::string> name = memberName(file->filename)) {
        // The name is already flat; this second check keeps the target below the unpack folder
        // before anything is opened.
        const std::optional<rt::File> target = rt::resolveInside(unpackDir(fileId_), *name);
        if (target && file->content) {
            // A plain write: the check file, written last, tells a complete unpack. A member
            // that cannot be written ends the unpack: the map would miss it.
            try {
                rt::FileStream out;
                out.open(*target, rt::FileMode::WRITE);
                out.writeBytes(*file->content);
                out.close();
            } catch (const rt::Error& err) {
                file->dispose();
                // Must be set before fail(), whose alert picks its title and its retry action from
                // this flag.
                diskFull_ = err.errorID() == kDiskFullError;
                stopUnpack();
                fail("cannot unpack " + *name + ": " + err.message());
                return;
            }
            ++written_;
            // The extension is already cut, so for map 12 a member "mapdata_12.bin" counts.
            // onUnpackComplete() refuses a package without this member.
            if (*name == "mapdata_" + std::to_string(fileId_)) dataWritten_ = true;
        }
    } else {
        rt::trace("map package member skipped:", file->filename);
    }
    file->dispose();
}

void MapPackage::onUnpackComplete(rt::Event&) {
    if (cancelled_) return;
    loadmap::getme()->setValue(98, "");
    // Asked before stopUnpack(), which drops the reader.
    const bool whole = reader_ && reader_->reachedEnd();
    stopUnpack();
    // A walk that ran out of bytes cannot tell which members are missing: the package is refused.
    if (!whole) {
        fail("the package ends before its directory");
        return;
    }
    if (!dataWritten_) {
        fail("the package holds no map data");
        return;
    }
    // Written only after the members are on disk and the data is known to be there. If this write
    // fails the map is still usable now, and the next load unpacks again.
    if (writeCheck_) {
        rt::ByteArray check;
        check.writeUTF(std::to_string(nMapZipCrc_));
        try {
            rt::writeFileAtomic(unpackDir(fileId_).resolvePath(kCheckFile).nativePath(), check.bytes());
        } catch (const std::exception& err) {
            rt::trace("cannot write the check file:", err.what());
        }
    }
    ready();
}

void MapPackage::onUnpackError(rt::Event& e) {
    if (cancelled_) return;
    auto* ev = dynamic_cast<rt::ErrorEvent*>(&e);
    stopUnpack();
    fail(ev ? ev->text : "unreadable archive");
}

// The asset manager and mapZip_ both refer to the package's bytes, so both let go of them here.
void MapPackage::stopUnpack() {
    endReader();
    AssetManager::getme()->removeByteArray(std::to_string(fileId_), true);
    mapZip_.reset();
}

void MapPackage::endReader() {
    if (!reader_) return;
    // reader_ is emptied before closing, so a nested call during close() or dispose() finds
    // nothing to end.
    auto r = std::move(reader_);
    r->close();
    r->dispose();
}

void MapPackage::fail(const std::string& reason) {
    if (cancelled_) return;
    const auto keep = strongRef();  // the way back to the server list lets the map view drop the step
    rt::trace("map package failed:", mapFileName_, reason);
    // Runs before the alert, so that a retry starts without the failed download or a partly filled
    // folder.
    discard();
    // The first failure asks the player to retry; the second sets cancelled_ before leaving, which
    // silences callbacks still on their way.
    if (++failures_ >= 2) {
        diskFull_ = false;
        cancelled_ = true;
        Kelb_Main::getme()->toSelectServer();
        return;
    }
    retryAlert();
}

void MapPackage::retryAlert() {
    // A full disk is no failed download: its button tries the step again once there is room.
    const bool diskFull = std::exchange(diskFull_, false);
    ui::alertdialogmanager::setAlertDialog(nullptr, diskFull ? kDiskFullTitle : kFailedTitle, kFailedButton,
                                           rt::fn(this, diskFull ? &MapPackage::start : &MapPackage::downloadMap));
}

void MapPackage::discard() {
    // The shipped package is not in this list. Each entry has its own try, so failing to delete
    // the folder does not keep the download in place.
    for (const rt::File& f : {unpackDir(fileId_), downloadedFile(fileId_)}) {
        try {
            if (!existsQuietly(f)) continue;
            if (f.isDirectory())
                f.deleteDirectory(true);
            else
                f.deleteFile();
        } catch (const std::exception& e) {
            rt::trace("cannot delete", f.nativePath(), e.what());
        }
    }
}

// Sets the flag before closing the reader, so events raised while it closes are already ignored.
void MapPackage::cancel() {
    cancelled_ = true;
    endReader();
}

void MapPackage::ready() {
    if (cancelled_) return;
    onReady_();
}

}  // namespace map

// The package step of a map change: makes one map's package present and its unpacked files
// current, then calls onReady (the map change goes on with the minimap).
//
// Places, with <plat> the platform folder and <id> the map file id:
//   package name     "assets/<plat>/map/<id>.zip" (its key in the file version list too)
//   shipped copy     the package name under the application folder
//   downloaded copy  userStoragePath + "/" + the package name under the documents folder
//   unpack folder    "assets/<plat>/map/<id>" under the application storage folder, holding
//                    every member flat, named by its base name up to the first ".", and the check
//                    file "crc.data": the CRC-32 of the unpacked package as a UTF text (16-bit
//                    big-endian length, then the decimal digits)
//
// start(): a present package (shipped, else downloaded) is loaded, else downloaded. Loading asks
// the asset manager for the three atlases every map needs and, unless the check file holds the
// CRC the version list gives for the package, for the package too, whose bytes are then checked
// and unpacked through the paced ZIP reader (11 records a turn), with the progress on the
// loading screen. The check file is written once a listed package unpacked with its listed CRC;
// a package the list does not name unpacks on every visit and writes none. A downloaded package
// whose CRC differs from the list is deleted and fetched once more; after that, and for a
// shipped one, it is unpacked without a check file.
//
// Member names: "\" separates like "/"; folders, names that would leave the unpack folder
// ("..", absolute) and names empty once cut at their first "." are skipped.
//
// Failures: a download that ends without the file shows the retry alert, without limit. An
// archive the reader rejects, one cut short (its walk runs out of bytes before the archive's
// directory), one without the map data "mapdata_<id>", one that unpacks to more than the setting
// "map.maxUnpackedBytes" (256 MiB by default), package bytes missing after the queue, or a data
// file the map change refuses (fail()) delete the unpack folder with its check file and a
// downloaded copy and show the same alert, whose button downloads again; the second such failure
// in a row returns to the server list instead. A member that cannot be written ends the unpack
// the same way; when the disk is full (or the file-size limit is reached) the alert says so and
// its button runs the step again.
//
// Main thread only; the step's continuations come from the asset manager's queue and the ZIP
// reader's turns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "rt/File.h"
#include "rt/Function.h"
#include "rt/Object.h"
#include "rt/Value.h"
#include "worker/LoaderFZip.h"
#include "worker/LoaderFZipEvent.h"

namespace map {

class MapPackage : public rt::Object {
public:
    static constexpr const char* kCheckFile = "crc.data";
    static constexpr const char* kFailedTitle = "地图下载失败,请点击重试";
    // The alert when the disk is full (a member could not be written for want of room).
    static constexpr const char* kDiskFullTitle = "磁盘空间不足,请清理后点击重试";
    static constexpr const char* kFailedButton = "确 定";
    static constexpr const char* kDownloadHeading = "下载地图资源:";
    static constexpr const char* kLoadHeading = "加载地图资源:";
    // The largest check file read.
    static constexpr size_t kMaxCheckFileBytes = 256;
    // What one package may unpack unless "map.maxUnpackedBytes" says otherwise.
    static constexpr uint64_t kDefaultMaxUnpackedBytes = uint64_t{256} << 20;

    // onReady() runs once the package is current and unpacked.
    MapPackage(int32_t fileId, rt::Function onReady);
    ~MapPackage() override;

    static std::string packageName(int32_t fileId);
    static std::string unpackFolder(int32_t fileId);
    static rt::File shippedFile(int32_t fileId);
    static rt::File downloadedFile(int32_t fileId);
    static rt::File unpackDir(int32_t fileId);

    // The CRC the version list gives for the package (a number or its text), else undefined.
    static rt::Value listedCrc(const std::string& mapFileName);
    // The check file's CRC, or none when there is no check file or it cannot be read.
    static std::optional<uint32_t> readCheckFile(int32_t fileId);
    // The name a member is unpacked under, or none when it is skipped.
    static std::optional<std::string> memberName(const std::string& filename);
    // The cap on the bytes one package unpacks ("map.maxUnpackedBytes").
    static uint64_t maxUnpackedBytes();

    // The package step.
    void start();
    // Starts (or restarts) the download.
    void downloadMap();
    // Checks the unpacked files and loads what the map needs.
    void load();
    // The map's files failed after all (a data file the map change refuses).
    void fail(const std::string& reason);
    // Unpacks the archive into the unpack folder through the paced reader; writes the check file
    // at the end when writeCheckFile is set. The step's last part, also for tests and fuzzing.
    void unpackArchive(std::shared_ptr<rt::ByteArray> zip, bool writeCheckFile);
    // Whether the unpack of the archive is under way.
    bool unpacking() const { return reader_ && !reader_->idle(); }
    // Deletes the unpack folder with its check file, and the downloaded copy.
    void discard();
    // Stops the step: no callback of it runs any more.
    void cancel();

    int32_t fileId() const { return fileId_; }
    const std::string& mapFileName() const { return mapFileName_; }
    bool bSaveMapFiles() const { return bSaveMapFiles_; }
    uint32_t nMapZipCrc() const { return nMapZipCrc_; }
    // Turns of the main loop in which unpacked members arrived, in the last unpack.
    int slices() const { return slices_; }
    // Members written in the last unpack.
    int membersWritten() const { return written_; }
    // Failures in a row.
    int failures() const { return failures_; }

private:
    void onDownloadProgress(double r);
    void onLoadProgress(double r);
    void unpack();
    void onFileLoaded(rt::Event& e);
    void onUnpackComplete(rt::Event& e);
    void onUnpackError(rt::Event& e);
    void endReader();
    // Ends the unpack under way and lets its bytes go.
    void stopUnpack();
    void retryAlert();
    void ready();

    int32_t fileId_;
    std::string mapFileName_;
    rt::Function onReady_;
    bool cancelled_ = false;
    bool bSaveMapFiles_ = false;
    // The package loaded is the downloaded copy.
    bool fromDownload_ = false;
    // A downloaded package whose CRC differed was fetched again.
    bool refetched_ = false;
    bool writeCheck_ = false;
    uint32_t nfcrc_ = 0;
    uint32_t nMapZipCrc_ = 0;
    int64_t fullSize_ = 0;
    std::shared_ptr<rt::ByteArray> mapZip_;
    std::shared_ptr<worker::LoaderFZip> reader_;
    uint64_t lastSliceTurn_ = 0;
    int slices_ = 0;
    int written_ = 0;
    // The map data arrived in the last unpack.
    bool dataWritten_ = false;
    int failures_ = 0;
    // The failure being reported was a member that found the disk full.
    bool diskFull_ = false;
    // The IOError id of a full disk.
    static constexpr int kDiskFullError = 3004;
};

}  // namespace map

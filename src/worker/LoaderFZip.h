// A streaming ZIP reader: it walks an archive record by record from its local file headers,
// announcing each entry with "fileLoaded" (a LoaderFZipEvent) and the end with "complete". The
// central directory is not needed: a walk ends at the first record that is not a local file
// header (central directory, end records and the other known signatures), so an archive whose
// last bytes are damaged still reads in full.
//
// - loadBytesWithLength(bytes, length) reads an archive embedded in a larger array, from the
//   array's position and `length` bytes long, synchronously: every event is dispatched before it
//   returns, and an error of the archive is thrown to its caller.
// - loadBytes(bytes) reads an archive that fills the array, paced: at most 11 steps per turn,
//   continued with a zero-delay timeout, "complete" once at the end, or "parseError" (an
//   rt::ErrorEvent with the text) when the archive is bad. The reader is held while it walks.
// - An archive that ends early (fewer bytes left in the bound than a step needs) ends the walk as
//   if it were complete: the entries read so far have been announced. reachedEnd() tells such a
//   walk from one that arrived at the archive's directory or an end record.
//
// Entries may be stored or deflated, with or without a data descriptor, with or without ZIP64
// sizes. Other compression methods, encrypted entries, sizes that do not fit the bound or the
// caps, data that does not inflate to the declared size and a checksum that does not match are
// errors naming the entry. Unknown record signatures throw "Unknown record signature: 0x…".
//
// A reader is used on one thread; its bounds and caps are its own fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/EventDispatcher.h"
#include "worker/LoaderFZipFile.h"

namespace worker {

class LoaderFZip : public rt::EventDispatcher {
public:
    static constexpr std::string_view PARSE_ERROR = "parseError";
    // Steps a paced walk runs per turn.
    static constexpr int kStepsPerTurn = 11;
    static constexpr uint64_t kDefaultMaxTotalBytes = uint64_t{1} << 30;
    static constexpr size_t kDefaultMaxEntries = 100000;

    explicit LoaderFZip(std::string filenameEncoding = "utf-8");
    ~LoaderFZip() override;

    // The bounds of the most recent walk: its length and where it began in its array (-1 before
    // the first walk). They stay set after the walk.
    int64_t DataLength = -1;
    int64_t BeginPosition = -1;
    // Steps taken in the current paced turn; back to 0 when a continuation is scheduled.
    int n = 0;
    // Entries in archive order, and by name (a later entry of the same name wins).
    std::vector<std::shared_ptr<LoaderFZipFile>> filesList;
    std::unordered_map<std::string, std::shared_ptr<LoaderFZipFile>> filesDict;
    // The encoding of entry names that do not say they are UTF-8.
    std::string charEncoding;

    // Caps: the inflated size of one entry, of all entries of one walk, and their number.
    size_t maxEntryBytes = rt::ByteArray::maxUncompressedSize();
    uint64_t maxTotalBytes = kDefaultMaxTotalBytes;
    size_t maxEntries = kDefaultMaxEntries;

    // Bytes left in the current walk at the stream's position (never more than the array has).
    int64_t Stream_bytesAvailable(const rt::ByteArray& stream) const;

    // Does nothing unless idle. The array's position is where the archive begins; it moves on
    // as the walk reads. The array must outlive the call only.
    void loadBytesWithLength(rt::ByteArray& bytes, int64_t Length);
    // Does nothing unless idle. Reads from position 0 to the array's end, paced.
    void loadBytes(std::shared_ptr<rt::ByteArray> bytes);
    // Runs parse steps (see the class comment); answers true when the reader is idle afterwards
    // or a continuation has been scheduled.
    bool parse(rt::ByteArray& stream, bool Async);

    bool idle() const { return parseFunc == Step::Idle; }
    // Whether the most recent walk ended at a record that closes the archive (its central
    // directory or an end record) rather than running out of bytes; false while walking.
    bool reachedEnd() const { return reachedEnd_; }
    const std::vector<std::shared_ptr<LoaderFZipFile>>& getFiles() const { return filesList; }
    size_t getFileCount() const { return filesList.size(); }
    std::shared_ptr<LoaderFZipFile> getFileByName(const std::string& name) const;

    // Stops a paced walk: no further event of it arrives. The entries read so far stay.
    void close();
    // Forgets and disposes every entry.
    void dispose();

private:
    enum class Step { Idle, Signature, LocalFile, DataDescriptorSearch, DataDescriptorCheck };

    void start(rt::ByteArray& bytes, int64_t length);
    // One step; false when the walk is over (the end of the archive or of the bound).
    bool runStep(rt::ByteArray& stream);
    bool parseSignature(rt::ByteArray& stream);
    bool parseLocalFile(rt::ByteArray& stream);
    bool parseDescriptorSearch(rt::ByteArray& stream);
    bool parseDescriptorCheck(rt::ByteArray& stream);
    // Checks the inflated content, files the entry and announces it.
    void finishEntry();
    void continuePaced();
    void endPaced();
    void chargeBytes(uint64_t bytes);

    Step parseFunc = Step::Idle;
    std::shared_ptr<LoaderFZipFile> currentFile;
    // Where the current entry's content begins, and (stored entries with a descriptor) how far
    // the descriptor search has looked.
    uint32_t contentStart_ = 0;
    uint32_t searchFrom_ = 0;
    bool zip64_ = false;
    bool reachedEnd_ = false;
    uint64_t walkBytes_ = 0;
    // The array of a paced walk and its scheduled continuation.
    std::shared_ptr<rt::ByteArray> pacedStream_;
    uint32_t continuation_ = 0;
};

}  // namespace worker

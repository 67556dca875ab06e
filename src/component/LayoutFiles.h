// The layout files read and parsed, kept between the openings of their windows, so that a window
// opened again builds from the document it had without reading and parsing its file again.
//
// A layout url ("assets/ui/<name>.Xml") is read through the asset manager's loadBinaryFile, as
// ever, and its parsed document kept with the file it was found as (the storage folder's copy
// wins over the application folder's) and that file's identity when it was read: device, inode,
// size, modification and change times. Each later use looks the file up again and compares its
// identity (one stat): a file replaced since (the updaters write a new file and rename it over
// the old one: a new inode) or rewritten in place (new times, or a new size), a copy that now
// stands in the storage folder, or a file gone, is read again through the loader, so every
// answer is the one the loader would give. The identity is taken before the read, so a file
// changed while it is read is read again at its next use. File times are coarse (a few
// milliseconds, whole seconds on some file systems), so two writes of one size within one tick
// look alike: a file modified less than kSettleSeconds before it is read is not kept, and is read
// again at each use until it is older.
//
// A document kept is the loader's: a use stores it again as the loader does (a JSON object in the
// object store, an XML document in the XML store, under the url's base name), so the object store
// holds the layout while its window is open, as when the file was read. A JSON document is handed
// out as a deep copy, so nothing done with one opening's document (the object store gives it to
// anyone) reaches the next; an XML document has no writers and is shared.
//
// Bounded: at most the setting "ui.maxKeptLayoutBytes" (kDefaultMaxBytes, 1 MiB) of file text is
// kept, the least recently used layout dropped first; a larger file is not kept. A parsed layout
// takes about eight times its file in memory (the kit's 114 layouts: 465 KiB of files, 3.5 MiB
// parsed), so every layout of the kit fits and the bound holds the documents to about 8 MiB.
// Answers of the loader that are no document (nothing, bytes) are not kept. Documents kept for one asset manager are
// forgotten when another takes its place (AssetManager::reset). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "starling/utils/AssetManager.h"

namespace component {

class LayoutFiles {
public:
    static constexpr int kDefaultMaxBytes = 1 << 20;
    static constexpr int kSettleSeconds = 2;

    // The one instance.
    static LayoutFiles& instance();

    // What assets->loadBinaryFile(url) answers, from the kept document when its file is unchanged.
    starling::utils::AssetManager::BinaryFile load(const std::shared_ptr<starling::utils::AssetManager>& assets,
                                                   const std::string& url);

    // Files read through load since the start.
    uint64_t reads() const { return reads_; }
    // Layouts kept and the bytes of their files.
    size_t kept() const { return entries_.size(); }
    uint64_t keptBytes() const { return keptBytes_; }
    static uint64_t maxBytes();

private:
    // What tells one version of a file from another.
    struct Identity {
        uint64_t device = 0;
        uint64_t inode = 0;
        uint64_t size = 0;
        int64_t modifiedNs = 0;
        int64_t changedNs = 0;
        bool operator==(const Identity&) const = default;
    };
    struct Entry {
        std::string path;  // the native path the url was found as
        Identity identity;
        starling::utils::AssetManager::BinaryFile document;
        uint64_t lastUse = 0;
    };
    static bool identityOf(const std::string& path, Identity& out);
    // Whether the file was modified long enough ago that a later write shows in its identity.
    static bool settled(const Identity& identity);
    void keep(const std::string& url, Entry entry);
    void forget(const std::string& url);

    std::unordered_map<std::string, Entry> entries_;
    std::weak_ptr<starling::utils::AssetManager> owner_;
    uint64_t keptBytes_ = 0;
    uint64_t reads_ = 0;
    uint64_t uses_ = 0;
};

}  // namespace component

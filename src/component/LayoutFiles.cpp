/*
 * Keeps parsed layout documents by URL, so that an unchanged file need not be read and parsed
 * again. load compares the file's path and stat identity with the kept entry; on a match it puts
 * the document back into the asset manager, otherwise the manager reads the file and keep may
 * store the result. Entries serve one asset manager at a time, and keptBytes_ must stay the sum of
 * their file sizes.
 */
#include "component/LayoutFiles.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>
#include <variant>

#include "rt/DeepCopy.h"
#include "rt/Settings.h"

namespace component {

using starling::utils::AssetManager;

LayoutFiles& LayoutFiles::instance() {
    static LayoutFiles files;
    return files;
}

uint64_t LayoutFiles::maxBytes() {
    // A negative setting counts as 0, which leaves only empty files small enough to keep.
    const int n = rt::Settings::current().getInt("ui.maxKeptLayoutBytes", kDefaultMaxBytes);
    return n < 0 ? 0 : static_cast<uint64_t>(n);
}

bool LayoutFiles::identityOf(const std::string& path, Identity& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const auto ns = [](const timespec& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
    out = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
           ns(st.st_mtim), ns(st.st_ctim)};
    return true;
}

bool LayoutFiles::settled(const Identity& identity) {
    // File times come from the file system's clock, so they are compared with that clock, not
    // with the game's.
    using Clock = std::filesystem::file_time_type::clock;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        Clock::to_sys(Clock::now()).time_since_epoch());
    // A file modified within the last kSettleSeconds might change again without a visible change
    // in its times, so it does not count as settled.
    return identity.modifiedNs <= now.count() - int64_t{kSettleSeconds} * 1000000000;
}

AssetManager::BinaryFile LayoutFiles::load(const std::shared_ptr<AssetManager>& assets, const std::string& url) {
    if (owner_.lock() != assets) {
        entries_.clear();
        keptBytes_ = 0;
        owner_ = assets;
    }
    const std::string name = assets->getName(url);
    // The loader's own first answer: a byte array stored under the name.
    std::optional<rt::File> file;
    // With a stored byte array no file is looked up, so the branch below drops the entry and
    // leaves the answer to the loader.
    if (!assets->getByteArray(name)) file = AssetManager::findFile(url);
    Identity identity;
    if (!file || !identityOf(file->nativePath(), identity)) {
        forget(url);
        return assets->loadBinaryFile(url);
    }
    std::string path = file->nativePath();
    if (auto it = entries_.find(url); it != entries_.end()) {
        Entry& e = it->second;
        if (e.path == path && e.identity == identity) {
            e.lastUse = ++uses_;
            // Stored again as the loader stores what it reads.
            if (const auto* v = std::get_if<rt::Value>(&e.document)) {
                // Copied here and when kept, so a caller that changes its document does not alter
                // the kept one.
                rt::Value copy = rt::deepCopy(*v);
                assets->addObject(name, copy);
                return copy;
            }
            const rt::Xml& x = std::get<rt::Xml>(e.document);
            assets->addXml(name, x);
            return x;
        }
        forget(url);
    }
    ++reads_;
    // The identity was taken before this read, so if the file is replaced in between, the next
    // load sees a mismatch and reads again.
    AssetManager::BinaryFile read = assets->loadBinaryFile(url);
    if (identity.size <= maxBytes() && settled(identity)) {
        if (const auto* v = std::get_if<rt::Value>(&read)) {
            keep(url, {std::move(path), identity, rt::deepCopy(*v), 0});
        } else if (const auto* x = std::get_if<rt::Xml>(&read); x && !x->isNull()) {
            keep(url, {std::move(path), identity, *x, 0});
        }
    }
    return read;
}

void LayoutFiles::keep(const std::string& url, Entry entry) {
    const uint64_t cap = maxBytes();
    // Drops the least recently used entries until the new one fits: with a cap of 100 and 50
    // (older) and 40 kept, a file of 30 removes the 50 and leaves 70.
    while (!entries_.empty() && keptBytes_ + entry.identity.size > cap) {
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        keptBytes_ -= oldest->second.identity.size;
        entries_.erase(oldest);
    }
    entry.lastUse = ++uses_;
    keptBytes_ += entry.identity.size;
    // The url must have no entry by now, as load ensures through forget; overwriting one would
    // leave its old size in keptBytes_.
    entries_.insert_or_assign(url, std::move(entry));
}

void LayoutFiles::forget(const std::string& url) {
    if (auto it = entries_.find(url); it != entries_.end()) {
        keptBytes_ -= it->second.identity.size;
        entries_.erase(it);
    }
}

}  // namespace component

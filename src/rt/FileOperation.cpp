/*
 * Runs one deletion on the event loop of the thread that starts it. start refuses protected places
 * at once and posts step; step makes a single synchronous call, or for a tree removes one slice
 * and posts itself again until deleteSlice returns true. Each posted closure owns the operation,
 * which keeps it alive between turns. Errors thrown inside a step are caught there and become the
 * event that finish dispatches.
 */
#include "rt/FileOperation.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "rt/CurrentLoop.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "rt/IOErrorEvent.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

constexpr int kCannotDelete = 3012;

}  // namespace

FileOperation::FileOperation(Kind kind, File file) : kind_(kind), file_(std::move(file)) {}

FileOperation::~FileOperation() = default;

std::shared_ptr<FileOperation> FileOperation::start(Kind kind, const File& file) {
    file.checkWritable();
    // The constructor is private, which make_shared cannot reach, hence the plain new.
    std::shared_ptr<FileOperation> op(new FileOperation(kind, file));
    CurrentLoop::post([op] { op->step(); });
    return op;
}

// Nothing is taken off the loop: a step already posted still runs, sees the flag, returns and lets
// go of the operation.
void FileOperation::cancel() { running_ = false; }

void FileOperation::step() {
    if (!running_) return;
    try {
        switch (kind_) {
        case Kind::DeleteFile: file_.deleteFile(); break;
        case Kind::DeleteDirectory: file_.deleteDirectory(false); break;
        case Kind::DeleteTree:
            if (!deleteSlice()) {
                auto self = std::static_pointer_cast<FileOperation>(shared_from_this());
                CurrentLoop::post([self] { self->step(); });
                return;
            }
            break;
        }
    } catch (const Error& e) {
        // finish reads 0 as success, so an error without an id must be given one here.
        finish(e.errorID() ? e.errorID() : kCannotDelete, e.message());
        return;
    }
    finish(0, "");
}

bool FileOperation::deleteSlice() {
    const std::string root = file_.nativePath();
    if (!listed_) {
        listed_ = true;
        struct stat st {};
        // A link, a file or a missing place: the synchronous call throws what fits.
        if (lstat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            file_.deleteDirectory(true);
            return true;
        }
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            entries_.push_back(it->path().string());
        if (ec) throwIOErrno(ec.value(), "cannot list", file_.url());
        // Pre-order reversed: every entry comes before the folder that holds it.
        std::reverse(entries_.begin(), entries_.end());
    }
    // With 600 entries the turns remove 256, 256 and 88, and the third goes on to the folder
    // itself. An empty folder is done in the first turn.
    const size_t end = std::min(entries_.size(), done_ + kSliceEntries);
    for (; done_ < end; ++done_) {
        std::error_code ec;
        fs::remove(entries_[done_], ec);
        // An entry that someone else removed since the listing counts as deleted.
        if (ec && ec != std::errc::no_such_file_or_directory)
            throwIOErrno(ec.value(), "cannot delete", entries_[done_]);
    }
    if (done_ < entries_.size()) return false;
    // Whatever appeared meanwhile goes with the folder itself.
    std::error_code ec;
    fs::remove_all(root, ec);
    if (ec) throwIOErrno(ec.value(), "cannot delete", file_.url());
    return true;
}

void FileOperation::finish(int errorId, const std::string& text) {
    // Cleared before the dispatch, so a handler already sees running() as false.
    running_ = false;
    entries_.clear();
    auto self = shared_from_this();  // the dispatch may drop the last other owner
    if (errorId == 0)
        dispatchGuarded(std::make_shared<Event>(Event::COMPLETE));
    else
        dispatchErrorEvent(std::make_shared<IOErrorEvent>(IOErrorEvent::IO_ERROR, false, false,
                                                          text, errorId));
}

}  // namespace rt

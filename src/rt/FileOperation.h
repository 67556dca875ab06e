// An asynchronous operation on a file or folder (File::deleteFileAsync, deleteDirectoryAsync).
//
// The work runs on the loop of the thread that started it, a slice per turn, so a large folder
// never holds a turn for long. It ends on a later turn with exactly one event: "complete", or
// "ioError" (an IOErrorEvent with the runtime's error id and a text naming the place). The
// layer holds the operation until then, so nobody needs to keep it; cancel() ends it at once
// and no event of it is delivered afterwards (what was deleted stays deleted).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "rt/EventDispatcher.h"
#include "rt/File.h"

namespace rt {

class FileOperation : public EventDispatcher {
public:
    // Entries removed per turn while a folder is deleted.
    static constexpr size_t kSliceEntries = 256;

    ~FileOperation() override;

    // True until the terminal event has been dispatched or the operation was cancelled.
    bool running() const { return running_; }
    void cancel();

private:
    friend class File;
    enum class Kind { DeleteFile, DeleteDirectory, DeleteTree };
    FileOperation(Kind kind, File file);

    // Schedules the first slice on this thread's loop; the posted step holds the operation.
    static std::shared_ptr<FileOperation> start(Kind kind, const File& file);
    void step();
    // Removes up to kSliceEntries entries of the tree; true when nothing is left to do.
    bool deleteSlice();
    void finish(int errorId, const std::string& text);

    Kind kind_;
    File file_;
    bool running_ = true;
    bool listed_ = false;
    // The tree's entries, children before their folders, and how many are gone.
    std::vector<std::string> entries_;
    size_t done_ = 0;
};

}  // namespace rt

// Whole-file reads with a size cap, and the crash-safe write used for records that must survive
// a crash or a full disk (update record, file lists), also for private files (mode 0600).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The IOError id for the errno of a failed file operation: 3003 missing, 3001 access denied,
// 3002 already there, 3004 disk full (or the process's file-size limit reached), 3006 a folder
// where a file is wanted, 3007 not a folder, 3010 folder not empty; `fallback` for any other
// error.
int ioErrorId(int err, int fallback = 3001) noexcept;

// Throws IOError ioErrorId(err) with the text "<what> <name> (<system message for err>)",
// e.g. "cannot open app:/a.txt (No such file or directory)".
[[noreturn]] void throwIOErrno(int err, std::string_view what, std::string_view name);

// Reads a whole file. A missing file throws IOError 3003; a file larger than maxBytes, or one
// that cannot be read, throws IOError naming the file.
std::vector<std::uint8_t> readFileBytes(const std::string& path, std::size_t maxBytes);
std::string readFileText(const std::string& path, std::size_t maxBytes);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so that a reader sees the old content or the new, never a part. Missing parent folders
// are made. A path under the application folder throws SecurityError; any other failure throws
// IOError, leaving the old file as it was and no temporary file behind.
void writeFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
void writeFileAtomic(const std::string& path, std::string_view bytes);
// Temporary files are named "<path>.tmp-<pid>-<n>". removeStaleTemporaryFiles deletes those
// under `folder` (and its sub-folders, links not followed) that no running copy of this program
// is writing: their process is gone, or is another program now. Answers how many it deleted;
// folders it cannot read are passed over.
std::size_t removeStaleTemporaryFiles(const std::string& folder);

// A write past the process's file-size limit (ulimit -f) fails with EFBIG, as a write to a full
// disk fails, instead of raising the signal that ends the process (SIGXFSZ is ignored). The
// writers here call it; a program may call it at its start for writers of its own. Idempotent.
void failWritesPastTheSizeLimit();

// The same for a small file only its owner may read or write (mode 0600 whatever the umask),
// such as a stored device identifier.
void writeFilePrivate(const std::string& path, std::string_view bytes);

}  // namespace rt

// A file or folder reference, as the runtime's File objects: a url ("app:/…", "app-storage:/…"
// or "file:///…"), the native path behind it and the synchronous file operations.
//
// A File is a plain value: it names a place, it holds nothing open. Files under the application
// or storage roots keep their root-relative form, so their native path follows the installed
// roots (see FileRoots).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class FileOperation;

class File {
public:
    enum class Scheme { Application, Storage, Native };

    // Accepts every url the layer makes, "app:" and "app-storage:" with or without the slash,
    // the percent-encoded url or its unescaped text ("%" not followed by two hex digits stays
    // as it is), "file://localhost/…", and absolute native paths (taken literally). Anything
    // else (a relative path, another scheme, a NUL) throws ArgumentError 2004.
    explicit File(std::string_view urlOrPath);

    // The roots. The writable ones are created when missing.
    static File applicationDirectory();
    static File applicationStorageDirectory();
    static File documentsDirectory();

    Scheme scheme() const { return scheme_; }
    // Percent-encoded: letters, digits and -_.~/!$&'()*+,;=:@ stay as they are.
    std::string url() const;
    std::string nativePath() const;
    // The last part of the path ("" for "/").
    std::string name() const;
    // After the last "." of the name, without the dot; nullopt when the name has none.
    std::optional<std::string> extension() const;
    // Null at a root ("app:/", "app-storage:/", "/").
    std::optional<File> parent() const;

    bool exists() const;
    bool isDirectory() const;
    bool isHidden() const;  // the name starts with "."
    // Bytes of a file (0 for a folder). A missing file throws IOError 3003.
    std::uint64_t size() const;
    // Last modification in milliseconds since the epoch. A missing file throws IOError 3003.
    std::int64_t modificationDate() const;

    // Joins `rel` with "/" and collapses "." and ".."; ".." stops at the root. An absolute
    // path or a url gives that place instead. "\" is an ordinary character here: paths from
    // data go through resolveInside.
    File resolvePath(std::string_view rel) const;

    // The entries of a folder, sorted by name in byte order. A missing folder throws IOError
    // 3003, a file IOError 3007.
    std::vector<File> getDirectoryListing() const;

    // Makes the folder and its missing parents; nothing when it exists. IOError 3002 when a
    // file is in the way.
    void createDirectory() const;
    // Deletes a file (or a link). Missing: IOError 3003; a folder: IOError 3006.
    void deleteFile() const;
    // Deletes a folder, with everything in it when deleteContents is set; a non-empty folder
    // without the flag throws IOError 3010. Missing: IOError 3003; a file: IOError 3007. A
    // link to a folder is removed as a link.
    void deleteDirectory(bool deleteContents = false) const;

    // The same two deletions in the background (see FileOperation): the answer ends with
    // "complete" or "ioError" on a later turn. A place under the application folder throws
    // SecurityError at once; every other failure (a missing place, a file where a folder is
    // wanted, a non-empty folder without deleteContents) arrives as "ioError" with the id the
    // synchronous call would throw.
    std::shared_ptr<FileOperation> deleteFileAsync() const;
    std::shared_ptr<FileOperation> deleteDirectoryAsync(bool deleteContents = false) const;

    // Throws SecurityError 3001 when this place is under the application folder (and under
    // neither writable root): opening it for writing or deleting it is refused.
    void checkWritable() const;

    bool operator==(const File& other) const = default;

private:
    friend std::optional<File> resolveInside(const File& root, std::string_view rel);
    File(Scheme scheme, std::string path);

    Scheme scheme_;
    // Application and Storage: the normalised root-relative path ("" at the root).
    // Native: the normalised absolute path.
    std::string path_;
};

// The place `rel` (a relative path from data) names inside the folder `root`, or nullopt when
// it would leave it. Applies resolveInside's rules to the root's path, keeping its scheme.
std::optional<File> resolveInside(const File& root, std::string_view rel);

}  // namespace rt

/*
 * Opens a regular file by descriptor and runs typed reads and writes on it through in-memory
 * ByteArrays. Reads go through reader(), which checks the mode and hands out the mirror that
 * open() filled with the file's bytes. Writes take two steps: scratch() checks the mode and gives
 * an empty buffer to encode into, then commit() sends that buffer to the file and updates the
 * in-memory state. Which member holds the position depends on the mode: the mirror's own position,
 * writePos_, or length_. The byte order in order_ outlives close() and is applied to both buffers.
 */
#include "rt/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "rt/Error.h"
#include "rt/File.h"
#include "rt/FileUtil.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// Used for a closed stream and also for one whose mode does not allow the call.
constexpr int kNotOpen = 2029;
constexpr int kInvalidParameter = 2008;

[[noreturn]] void throwNotOpen(std::string_view what) {
    throw runtimeError<IOError>(kNotOpen, what);
}

// Loops because one call may write fewer bytes than asked, and repeats a call that a signal
// interrupted. In append mode `at` is not used: the descriptor has O_APPEND, so the system picks
// the end of the file. On false, errno still holds the cause for the caller to report.
bool writeAllAt(int fd, const uint8_t* p, size_t n, off_t at, bool append) {
    while (n > 0) {
        ssize_t w = append ? ::write(fd, p, n) : ::pwrite(fd, p, n, at);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
        at += w;
    }
    return true;
}

// Reads from the descriptor's current offset, so it needs one that has just been opened.
std::vector<uint8_t> readAll(int fd, const std::string& url) {
    struct stat st {};
    if (fstat(fd, &st) != 0) throwIOErrno(errno, "cannot read", url);
    // Refuses an oversized file before memory is reserved for it. The loop checks again, as the
    // file may grow after fstat.
    if (static_cast<uint64_t>(st.st_size) > ByteArray::kMaxLength)
        throw runtimeError<IOError>(3001, "file too large to open: " + url);
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwIOErrno(errno, "cannot read", url);
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > ByteArray::kMaxLength)
            throw runtimeError<IOError>(3001, "file too large to open: " + url);
        bytes.insert(bytes.end(), buf, buf + n);
    }
    return bytes;
}

}  // namespace

FileStream::FileStream() = default;

FileStream::~FileStream() {
    if (fd_ >= 0) ::close(fd_);
}

// The mode name is resolved before close(), so an unknown name leaves the current stream open. A
// failure after that point leaves the stream closed, because fd_ is set only once the new file has
// been opened, checked and read.
void FileStream::open(const File& file, std::string_view mode) {
    Mode m;
    if (mode == FileMode::READ) m = Mode::Read;
    else if (mode == FileMode::WRITE) m = Mode::Write;
    else if (mode == FileMode::APPEND) m = Mode::Append;
    else if (mode == FileMode::UPDATE) m = Mode::Update;
    else
        throw runtimeError<ArgumentError>(kInvalidParameter,
                                          "Parameter mode must be one of the accepted values.");
    close();
    std::string url = file.url();
    std::string path = file.nativePath();
    int flags = O_CLOEXEC;
    switch (m) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::Write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case Mode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case Mode::Update: flags |= O_RDWR | O_CREAT; break;
    }
    // The write check comes before the folders are made and before O_CREAT or O_TRUNC can act, so
    // a refused file leaves nothing created or emptied.
    if (m != Mode::Read) {
        file.checkWritable();
        failWritesPastTheSizeLimit();
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        if (ec) throwIOErrno(ec.value(), "cannot make the folder of", url);
    }
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) throwIOErrno(errno, "cannot open", url);
    struct stat st {};
    int statResult = fstat(fd, &st);
    // Opening a folder with O_RDONLY succeeds on POSIX systems, so the file type must be checked
    // here. A folder is reported as EISDIR (id 3006), another non-regular file as EINVAL, which
    // falls back to 3001.
    if (statResult != 0 || !S_ISREG(st.st_mode)) {
        // Taken before ::close, which may overwrite errno.
        int err = statResult != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        throwIOErrno(err, "cannot open", url);
    }
    ByteArray content;
    if (m == Mode::Read || m == Mode::Update) {
        // The descriptor is still a plain local that no destructor closes, so it must be closed by
        // hand before the error goes on.
        try {
            content = ByteArray(readAll(fd, url));
        } catch (...) {
            ::close(fd);
            throw;
        }
    }
    fd_ = fd;
    mode_ = m;
    url_ = std::move(url);
    mirror_ = std::move(content);
    // The new content replaced the mirror along with its byte order, so the order chosen on the
    // stream is applied again.
    mirror_.setByteOrder(order_);
    length_ = static_cast<uint64_t>(st.st_size);
    if (m == Mode::Write) length_ = 0;
    writePos_ = 0;
}

// May be called on a stream that is already closed. Setting fd_ to -1 is what isOpen() and the
// checks in reader() and scratch() look at, and it keeps the destructor from closing the
// descriptor twice.
void FileStream::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    mirror_.clear();
    scratch_.clear();
    length_ = 0;
    writePos_ = 0;
}

uint32_t FileStream::position() const {
    switch (mode_) {
    case Mode::Read:
    case Mode::Update: return mirror_.position();
    case Mode::Write: return writePos_;
    case Mode::Append: break;
    }
    return static_cast<uint32_t>(length_);
}

// In "write" mode the position may lie past the end, and nothing reaches the file until the next
// write. With length 10 and position 20, writing 4 bytes makes the length 24, and bytes 10 to 19
// read as zeros. In "append" mode the call is ignored.
void FileStream::setPosition(uint32_t p) {
    if (mode_ == Mode::Read || mode_ == Mode::Update) mirror_.setPosition(p);
    else if (mode_ == Mode::Write) writePos_ = p;
}

uint32_t FileStream::bytesAvailable() const {
    if (fd_ < 0 || mode_ == Mode::Write || mode_ == Mode::Append) return 0;
    return mirror_.bytesAvailable();
}

std::string_view FileStream::endian() const {
    return order_ == ByteOrder::BigEndian ? Endian::BIG : Endian::LITTLE;
}

void FileStream::setEndian(std::string_view name) {
    // Must come first: if the name is refused, the exception leaves order_ unchanged.
    mirror_.setEndian(name);  // checks the name
    order_ = mirror_.byteOrder();
}

void FileStream::setByteOrder(ByteOrder order) {
    order_ = order;
    mirror_.setByteOrder(order);
}

void FileStream::truncate() {
    if (fd_ < 0) throwNotOpen("This stream is not open.");
    if (mode_ != Mode::Write && mode_ != Mode::Update)
        throwNotOpen("This stream is not open for truncating.");
    // The position becomes the new length. In "write" mode with length 10, position 4 cuts the
    // file to 4 bytes and position 20 extends it to 20. The in-memory length follows only after
    // ftruncate has succeeded.
    uint32_t at = position();
    if (::ftruncate(fd_, static_cast<off_t>(at)) != 0)
        throwIOErrno(errno, "cannot truncate", url_);
    if (mode_ == Mode::Update) mirror_.setLength(at);
    else length_ = at;
}

// Reading through the returned reference also moves the stream's position, since that position is
// the mirror's own.
ByteArray& FileStream::reader() {
    if (fd_ < 0) throwNotOpen("This stream is not open.");
    if (mode_ != Mode::Read && mode_ != Mode::Update)
        throwNotOpen("This stream is not open for reading.");
    return mirror_;
}

// Has to be called before commit(), which does not check the descriptor or the mode itself.
// Emptying the buffer here also drops bytes left by an earlier call whose encoding threw, so they
// cannot reach the file.
ByteArray& FileStream::scratch() {
    if (fd_ < 0) throwNotOpen("This stream is not open.");
    if (mode_ == Mode::Read) throwNotOpen("This stream is not open for writing.");
    scratch_.setLength(0);
    scratch_.setPosition(0);
    scratch_.setByteOrder(order_);
    return scratch_;
}

// Writes the scratch bytes at the position: to the file first, then to the mirror, so a failed
// write changes neither.
void FileStream::commit() {
    size_t n = scratch_.size();
    // An empty write, such as writeRaw with an empty span, ends here without touching the file or
    // the position.
    if (n == 0) return;
    uint64_t at = mode_ == Mode::Update ? mirror_.position()
                  : mode_ == Mode::Write ? writePos_
                                         : length_;
    // The sum is taken in 64 bits. In 32 bits, position 4294967290 plus 10 would wrap to 4 and
    // pass the check.
    if (at + n > ByteArray::kMaxLength) throwIndexOutOfBounds();
    if (!writeAllAt(fd_, scratch_.data(), n, static_cast<off_t>(at), mode_ == Mode::Append))
        throwIOErrno(errno, "cannot write", url_);
    switch (mode_) {
    // The mirror's position is still the `at` used for the file, so the same bytes land at the
    // same offset in both.
    case Mode::Update: mirror_.writeRaw(scratch_.bytes()); break;
    case Mode::Write:
        writePos_ = static_cast<uint32_t>(at + n);
        // Overwriting inside the file does not lengthen it: with length 10 and position 2, writing
        // 4 bytes gives position 6 and length still 10.
        if (writePos_ > length_) length_ = writePos_;
        break;
    case Mode::Append: length_ += n; break;
    // Not reached through the write methods, because scratch() has already thrown in this mode.
    case Mode::Read: break;
    }
}

int32_t FileStream::readByte() { return reader().readByte(); }
uint32_t FileStream::readUnsignedByte() { return reader().readUnsignedByte(); }
bool FileStream::readBoolean() { return reader().readBoolean(); }
int32_t FileStream::readShort() { return reader().readShort(); }
uint32_t FileStream::readUnsignedShort() { return reader().readUnsignedShort(); }
int32_t FileStream::readInt() { return reader().readInt(); }
uint32_t FileStream::readUnsignedInt() { return reader().readUnsignedInt(); }
int64_t FileStream::readInt64() { return reader().readInt64(); }
uint64_t FileStream::readUnsignedInt64() { return reader().readUnsignedInt64(); }
double FileStream::readFloat() { return reader().readFloat(); }
double FileStream::readDouble() { return reader().readDouble(); }
std::string FileStream::readMultiByte(uint32_t n, std::string_view charset) {
    return reader().readMultiByte(n, charset);
}
std::string FileStream::readMultiByte(uint32_t n, Charset cs) {
    return reader().readMultiByte(n, cs);
}
std::string FileStream::readUTF() { return reader().readUTF(); }
std::string FileStream::readUTFBytes(uint32_t n) { return reader().readUTFBytes(n); }
void FileStream::readBytes(ByteArray& dst, uint32_t offset, uint32_t length) {
    reader().readBytes(dst, offset, length);
}

// If encoding throws, commit() is not reached, so the file, the mirror and the position stay as
// they were. The other write methods follow the same pattern.
void FileStream::writeByte(int32_t v) {
    scratch().writeByte(v);
    commit();
}
void FileStream::writeBoolean(bool v) {
    scratch().writeBoolean(v);
    commit();
}
void FileStream::writeShort(int32_t v) {
    scratch().writeShort(v);
    commit();
}
void FileStream::writeInt(int32_t v) {
    scratch().writeInt(v);
    commit();
}
void FileStream::writeUnsignedInt(uint32_t v) {
    scratch().writeUnsignedInt(v);
    commit();
}
void FileStream::writeInt64(int64_t v) {
    scratch().writeInt64(v);
    commit();
}
void FileStream::writeUnsignedInt64(uint64_t v) {
    scratch().writeUnsignedInt64(v);
    commit();
}
void FileStream::writeFloat(double v) {
    scratch().writeFloat(v);
    commit();
}
void FileStream::writeDouble(double v) {
    scratch().writeDouble(v);
    commit();
}
void FileStream::writeMultiByte(std::string_view text, std::string_view charset) {
    scratch().writeMultiByte(text, charset);
    commit();
}
void FileStream::writeMultiByte(std::string_view text, Charset cs) {
    scratch().writeMultiByte(text, cs);
    commit();
}
void FileStream::writeUTF(std::string_view text) {
    scratch().writeUTF(text);
    commit();
}
void FileStream::writeUTFBytes(std::string_view text) {
    scratch().writeUTFBytes(text);
    commit();
}
void FileStream::writeBytes(const ByteArray& src, uint32_t offset, uint32_t length) {
    scratch().writeBytes(src, offset, length);
    commit();
}
void FileStream::writeRaw(std::span<const uint8_t> bytes) {
    scratch().writeRaw(bytes);
    commit();
}

}  // namespace rt

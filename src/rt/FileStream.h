// A file opened for reading and writing with the byte-array read and write set, as the runtime's
// FileStream (synchronous open only).
//
// Reads and writes follow ByteArray's rules, because they run on ByteArrays: in "read" and
// "update" mode the stream keeps the file's bytes in a ByteArray mirror and reads from it;
// every write is encoded into a scratch ByteArray, written to the file at once and then applied
// to the mirror, so the file always holds what was written (a failed write throws IOError and
// changes neither). "write" and "append" keep no content in memory.
//
// Modes: "read" (the file must exist: IOError 3003), "write" (creates or truncates, making
// missing parent folders), "append" (creates with parents; every write goes to the end),
// "update" (reads and writes; creates with parents). Writing modes under the application folder
// throw SecurityError. Reading in a writing-only mode, writing in "read" mode and any use after
// close() throw IOError 2029. Reading past the end throws EOFError 2030.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Object.h"

namespace rt {

class File;

// The mode names the game passes to FileStream::open.
struct FileMode {
    static constexpr std::string_view READ = "read";
    static constexpr std::string_view WRITE = "write";
    static constexpr std::string_view APPEND = "append";
    static constexpr std::string_view UPDATE = "update";
};

class FileStream : public Object {
public:
    FileStream();
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Opens the file (closing what was open). An unknown mode throws ArgumentError 2008.
    void open(const File& file, std::string_view mode);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // In "append" mode the position is the end of the file and cannot be moved.
    uint32_t position() const;
    void setPosition(uint32_t p);
    // Bytes from the position to the end in the reading modes; 0 in "write" and "append".
    uint32_t bytesAvailable() const;
    // "bigEndian" (the default) or "littleEndian"; other names throw ArgumentError 2008.
    std::string_view endian() const;
    void setEndian(std::string_view name);
    ByteOrder byteOrder() const { return order_; }
    void setByteOrder(ByteOrder order);

    // Cuts (or extends with zeros) the file at the position; "write" and "update" only.
    void truncate();

    // ---- reads ----
    int32_t readByte();
    uint32_t readUnsignedByte();
    bool readBoolean();
    int32_t readShort();
    uint32_t readUnsignedShort();
    int32_t readInt();
    uint32_t readUnsignedInt();
    int64_t readInt64();
    uint64_t readUnsignedInt64();
    double readFloat();
    double readDouble();
    std::string readMultiByte(uint32_t n, std::string_view charset);
    std::string readMultiByte(uint32_t n, Charset cs);
    std::string readUTF();
    std::string readUTFBytes(uint32_t n);
    void readBytes(ByteArray& dst, uint32_t offset = 0, uint32_t length = 0);

    // ---- writes ----
    void writeByte(int32_t v);
    void writeBoolean(bool v);
    void writeShort(int32_t v);
    void writeInt(int32_t v);
    void writeUnsignedInt(uint32_t v);
    void writeInt64(int64_t v);
    void writeUnsignedInt64(uint64_t v);
    void writeFloat(double v);
    void writeDouble(double v);
    void writeMultiByte(std::string_view text, std::string_view charset);
    void writeMultiByte(std::string_view text, Charset cs);
    void writeUTF(std::string_view text);
    void writeUTFBytes(std::string_view text);
    void writeBytes(const ByteArray& src, uint32_t offset = 0, uint32_t length = 0);
    void writeRaw(std::span<const uint8_t> bytes);

private:
    enum class Mode { Read, Write, Append, Update };

    ByteArray& reader();
    ByteArray& scratch();
    void commit();

    Mode mode_ = Mode::Read;
    int fd_ = -1;
    std::string url_;
    ByteOrder order_ = ByteOrder::BigEndian;
    ByteArray mirror_;   // the file's bytes and the position ("read", "update")
    ByteArray scratch_;  // one write call's bytes
    uint64_t length_ = 0;    // the file's length ("write", "append")
    uint32_t writePos_ = 0;  // the position ("write")
};

}  // namespace rt

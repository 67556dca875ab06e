/*
 * Checks rt::FileStream against real files in a temporary folder: typed reads and writes, the four
 * open modes, positions past the end, and the ids of refused calls. The fixture installs the
 * folder as the runtime's roots, so app-storage:/x names storage/x on disk. Tests then compare
 * what the stream reports with the bytes the file really holds. One stream object is reopened
 * again and again within a test, so a later step depends on the mode, position and byte order left
 * by the earlier ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/FileStream.h"
#include "rt/FileUtil.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override { tmp.installRoots(); }

    // E is named by the caller and F is deduced. An exception of another type is not caught here,
    // so it escapes and fails the test; -1 means that nothing was thrown.
    template <class E, class F>
    int errorId(F f) {
        try {
            f();
        } catch (const E& e) {
            return e.errorID();
        }
        return -1;
    }

    std::string disk(const std::string& rel) { return tmp.read("storage/" + rel); }

    // Declared before fs_, so the stream is destroyed first and never outlives the TempDir object.
    testsupport::TempDir tmp;
    rt::FileStream fs_;
};

TEST_F(FileStreamTest, WriteThenReadTheByteArraySet) {
    rt::File f("app-storage:/new/deeper/data.bin");  // parents are made
    fs_.open(f, rt::FileMode::WRITE);
    EXPECT_EQ(fs_.endian(), "bigEndian");
    fs_.writeInt(0x01020304);
    fs_.writeShort(-2);
    fs_.setEndian("littleEndian");
    fs_.writeUnsignedInt(0x0A0B0C0D);
    fs_.writeDouble(1.5);
    fs_.writeUTF("名字");
    fs_.writeMultiByte("中", "gb2312");
    fs_.writeBoolean(true);
    // writeUTF puts a two-byte length before its six UTF-8 bytes, while writeMultiByte adds no
    // length to its two. The sum is 29, the count that the reading half relies on.
    EXPECT_EQ(fs_.position(), 4u + 2 + 4 + 8 + 2 + 6 + 2 + 1);
    EXPECT_EQ(fs_.bytesAvailable(), 0u);
    // Written through at once: the file holds everything before close.
    EXPECT_EQ(disk("new/deeper/data.bin").substr(0, 10),
              std::string("\x01\x02\x03\x04\xFF\xFE\x0D\x0C\x0B\x0A", 10));
    fs_.close();

    fs_.open(f, rt::FileMode::READ);
    EXPECT_EQ(fs_.endian(), "littleEndian");  // the byte order belongs to the stream object
    fs_.setEndian("bigEndian");
    EXPECT_EQ(fs_.bytesAvailable(), 29u);
    EXPECT_EQ(fs_.readInt(), 0x01020304);
    EXPECT_EQ(fs_.readShort(), -2);
    fs_.setEndian("littleEndian");
    EXPECT_EQ(fs_.readUnsignedInt(), 0x0A0B0C0Du);
    EXPECT_EQ(fs_.readDouble(), 1.5);
    EXPECT_EQ(fs_.readUTF(), "名字");
    EXPECT_EQ(fs_.readMultiByte(2, "gb2312"), "中");
    EXPECT_EQ(fs_.bytesAvailable(), 1u);
    // One byte is left and an int needs four. The position must stay at 28, or the readBoolean
    // below would miss that last byte.
    EXPECT_THROW(fs_.readInt(), rt::EOFError);
    EXPECT_EQ(fs_.position(), 28u);  // a failed read does not move
    EXPECT_TRUE(fs_.readBoolean());
    EXPECT_EQ(errorId<rt::EOFError>([&] { fs_.readByte(); }), 2030);

    fs_.setPosition(0);
    rt::ByteArray all;
    // Without an offset or length, readBytes takes everything from the position to the end.
    fs_.readBytes(all);
    EXPECT_EQ(all.length(), 29u);
    EXPECT_EQ(fs_.bytesAvailable(), 0u);
}

TEST_F(FileStreamTest, ModesOpenCreateTruncateAndAppend) {
    rt::File f("app-storage:/m/f.txt");
    EXPECT_EQ(errorId<rt::IOError>([&] { fs_.open(f, rt::FileMode::READ); }), 3003);
    EXPECT_FALSE(fs_.isOpen());

    fs_.open(f, rt::FileMode::APPEND);  // creates with parents
    fs_.writeUTFBytes("ab");
    fs_.close();
    fs_.open(f, rt::FileMode::APPEND);
    EXPECT_EQ(fs_.position(), 2u);
    // The file holds "ab", so a write honouring position 0 would give "cdab" or "cd". The bytes go
    // to the end instead, and the position follows them to 4.
    fs_.setPosition(0);  // appending ignores the position
    fs_.writeUTFBytes("cd");
    EXPECT_EQ(fs_.position(), 4u);
    EXPECT_EQ(disk("m/f.txt"), "abcd");
    EXPECT_EQ(errorId<rt::IOError>([&] { fs_.readByte(); }), 2029);
    EXPECT_THROW(fs_.truncate(), rt::IOError);

    // The stream is still open for appending; open() needs no close() before it and replaces the
    // earlier mode.
    fs_.open(f, rt::FileMode::WRITE);  // truncates
    EXPECT_EQ(disk("m/f.txt"), "");
    fs_.writeUTFBytes("hello");
    fs_.setPosition(1);
    fs_.writeUTFBytes("E");
    EXPECT_EQ(disk("m/f.txt"), "hEllo");
    // The file has five bytes, so writing at 7 leaves bytes 5 and 6 as zeros and the size becomes
    // 8. The expected string needs its explicit length because of those zeros.
    fs_.setPosition(7);
    fs_.writeUTFBytes("!");
    EXPECT_EQ(disk("m/f.txt"), std::string("hEllo\0\0!", 8));
    // truncate() cuts at the current position, so three bytes remain.
    fs_.setPosition(3);
    fs_.truncate();
    EXPECT_EQ(disk("m/f.txt"), "hEl");

    fs_.open(f, rt::FileMode::READ);
    // The id 2029 covers both an operation that the mode does not allow and, after close(), any
    // use of a stream that is not open.
    EXPECT_EQ(errorId<rt::IOError>([&] { fs_.writeByte(1); }), 2029);
    EXPECT_EQ(fs_.readUTFBytes(3), "hEl");
    fs_.close();
    EXPECT_EQ(errorId<rt::IOError>([&] { fs_.readByte(); }), 2029);
    EXPECT_EQ(errorId<rt::IOError>([&] { fs_.writeByte(1); }), 2029);

    // An unknown mode name is an argument error, not an I/O error, hence the different exception
    // type.
    EXPECT_EQ(errorId<rt::ArgumentError>([&] { fs_.open(f, "readwrite"); }), 2008);
    EXPECT_THROW(fs_.open(rt::File("app-storage:/m"), rt::FileMode::READ), rt::IOError);
}

TEST_F(FileStreamTest, UpdateReadsAndWritesInPlace) {
    tmp.write("storage/u.bin", "0123456789");
    rt::File f("app-storage:/u.bin");
    fs_.open(f, rt::FileMode::UPDATE);
    EXPECT_EQ(fs_.bytesAvailable(), 10u);
    EXPECT_EQ(fs_.readUTFBytes(2), "01");
    // Reads and writes share one position: the read moved it to 2, this write replaces bytes 2 and
    // 3, and the next read starts at 4.
    fs_.writeUTFBytes("ab");  // at the position, after the read
    EXPECT_EQ(disk("u.bin"), "01ab456789");
    EXPECT_EQ(fs_.readUTFBytes(2), "45");
    fs_.setPosition(12);
    fs_.writeByte('Z');  // a gap past the end is zero-filled in the file and the mirror
    EXPECT_EQ(disk("u.bin"), std::string("01ab456789\0\0Z", 13));
    fs_.setPosition(10);
    EXPECT_EQ(fs_.readShort(), 0);

    // A write the byte-array rules refuse changes nothing.
    fs_.setPosition(0);
    // 70000 bytes do not fit the two-byte length, which ends at 65535. The refusal must come
    // before the prefix is written, so the position and the 13 bytes on disk stay as they were.
    EXPECT_THROW(fs_.writeUTF(std::string(70000, 'x')), rt::RangeError);
    EXPECT_EQ(fs_.position(), 0u);
    EXPECT_EQ(disk("u.bin").size(), 13u);

    fs_.setPosition(4);
    fs_.truncate();
    EXPECT_EQ(disk("u.bin"), "01ab");
    EXPECT_EQ(fs_.bytesAvailable(), 0u);
    EXPECT_THROW(fs_.readByte(), rt::EOFError);

    // A missing file is created for update.
    fs_.open(rt::File("app-storage:/n/new.bin"), rt::FileMode::UPDATE);
    fs_.writeInt(7);
    // Writing the int left the position at 4, the end of the file, so reading it back needs the
    // rewind.
    fs_.setPosition(0);
    EXPECT_EQ(fs_.readInt(), 7);
}

// File, FileStream and the whole-file helpers give one errno the same IOError id.
TEST_F(FileStreamTest, FileErrorsShareTheirIds) {
    tmp.write("storage/plain", "x");
    std::filesystem::create_directories(tmp.file("storage/folder"));
    const rt::File folder("app-storage:/folder");
    // This path runs through a regular file as if it were a folder, which gives 3007 rather than
    // the 3003 of a missing file.
    const rt::File underAFile("app-storage:/plain/x");
    EXPECT_EQ(errorId<rt::IOError>([&] { fs_.open(folder, rt::FileMode::READ); }), 3006);
    EXPECT_EQ(errorId<rt::IOError>([&] { rt::readFileText(folder.nativePath(), 10); }), 3006);
    EXPECT_EQ(errorId<rt::IOError>([&] { fs_.open(underAFile, rt::FileMode::READ); }), 3007);
    EXPECT_EQ(errorId<rt::IOError>([&] { rt::readFileText(underAFile.nativePath(), 10); }), 3007);
    EXPECT_EQ(errorId<rt::IOError>([&] { underAFile.size(); }), 3007);
}

TEST_F(FileStreamTest, ApplicationFolderOpensForReadingOnly) {
    tmp.write("app/res/a.bin", "abc");
    rt::File f("app:/res/a.bin");
    for (auto mode : {rt::FileMode::WRITE, rt::FileMode::APPEND, rt::FileMode::UPDATE}) {
        EXPECT_THROW(fs_.open(f, mode), rt::SecurityError) << mode;
        // The second path has a missing parent. Refusal has to come before parents are made, which
        // the check for app/new below confirms.
        EXPECT_THROW(fs_.open(rt::File("app:/new/x.bin"), mode), rt::SecurityError) << mode;
    }
    // Opening for WRITE normally empties the file, so intact content shows that the refusal came
    // before truncation.
    EXPECT_EQ(tmp.read("app/res/a.bin"), "abc");
    EXPECT_FALSE(fs::exists(tmp.file("app/new")));
    fs_.open(f, rt::FileMode::READ);
    EXPECT_EQ(fs_.readUTFBytes(fs_.bytesAvailable()), "abc");
}

}  // namespace

// The activity record files in a temporary documents folder: texts written and read back, the
// empty text as an empty file, the "$" list and its default, damaged files and refused ids that
// change nothing, a failed write keeping the old record; the files against the xz tool; and
// server scripts reaching the records by name.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ascript/parser/Script.h"
#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "starling/utils/SystemUtil.h"
#include "support/TempDir.h"
#include "ui/active/yunData.h"

namespace {

using ui::active::yunData;
using Texts = std::vector<std::string>;

// Fixture for the record tests. SetUp points the application's folders at a temporary directory
// before any record is touched, and gtest builds a new fixture per test, so ids can repeat between
// tests. The tests work through yunData's static calls, while fileBytes and writeBytes go around
// them to look at, or plant, the raw bytes of a record.
class ActivityRecords : public ::testing::Test {
protected:
    void SetUp() override { dir.installRoots(); }
    static std::vector<uint8_t> fileBytes(const std::string& id) {
        return rt::readFileBytes(yunData::recordFile(id), 1 << 20);
    }
    static void writeBytes(const std::string& id, const std::vector<uint8_t>& b) {
        // An ofstream makes no folders and fails without throwing, so a record planted before any
        // setChatLog would otherwise silently not exist.
        std::filesystem::create_directories(std::filesystem::path(yunData::recordFile(id)).parent_path());
        std::ofstream(yunData::recordFile(id), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    testsupport::TempDir dir;
};

TEST_F(ActivityRecords, TextsBackAndTheList) {
    // Has to run before the first write to "7": a missing record reads as the empty text, and its
    // list is the one default entry.
    EXPECT_EQ(yunData::getChatLog("7"), "");
    EXPECT_EQ(yunData::getActives("7"), Texts{"-1,-1,-1,-1"});
    EXPECT_FALSE(std::filesystem::exists(yunData::recordFile("7"))) << "reading makes no file";

    const std::string chinese = "节日活动:已领取第三档奖励,明日再来";
    yunData::setChatLog("7", chinese);
    EXPECT_EQ(yunData::getChatLog("7"), chinese);
    EXPECT_NE(yunData::recordFile("7").find("/yunActive/yac_7.dat"), std::string::npos);
    EXPECT_EQ(yunData::mfile, yunData::recordFile("7"));
    const auto bytes = fileBytes("7");
    // An .lzma file starts with 13 bytes: one of properties, four of dictionary size and eight of
    // unpacked length, both numbers little-endian. The assertion also guards the indexing below.
    ASSERT_GE(bytes.size(), 13u);
    EXPECT_EQ(bytes[1] | bytes[2] << 8 | bytes[3] << 16 | bytes[4] << 24, 0x100000) << "a dictionary of 1 MiB";
    // Comparing only the lowest length byte is enough here: 16 Chinese characters of three bytes
    // each plus the punctuation stay far below 256.
    EXPECT_EQ(bytes[5], chinese.size());

    // Empty pieces between separators are kept, so "$" gives two empty texts. A text with no "$"
    // at all, such as "abc", gives the default entry and not a list of itself.
    for (const auto& [text, list] : std::vector<std::pair<std::string, Texts>>{
             {"a$b$$c", {"a", "b", "", "c"}}, {"abc", {"-1,-1,-1,-1"}}, {"$", {"", ""}}, {"", {"-1,-1,-1,-1"}}}) {
        yunData::setChatLog("8", text);
        EXPECT_EQ(yunData::getActives("8"), list) << text;
    }
    // A file of zero bytes is thus a valid record, whereas the 12-byte file of the next test is
    // refused.
    yunData::setChatLog("9", "");
    EXPECT_EQ(fileBytes("9").size(), 0u) << "the empty text is an empty file";
    EXPECT_EQ(yunData::getChatLog("9"), "");
    yunData::setChatLog("9", "first");
    yunData::setChatLog("9", "second");
    EXPECT_EQ(yunData::getChatLog("9"), "second");
}

TEST_F(ActivityRecords, DamagedFilesAndBadIdsChangeNothing) {
    yunData::setChatLog("5", "kept");
    // A good record is the base for each damaged one, so that a refusal comes from the one thing
    // changed.
    const auto good = fileBytes("5");
    std::vector<uint8_t> byte10 = good;
    // Byte 10 is the sixth of the eight length bytes, so a 1 there adds 2^40 to the stated length.
    byte10[10] = 1;
    // The header still promises the four bytes of "kept", but the stream ends early.
    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    std::vector<uint8_t> huge = good;
    // The low four length bytes now state 4294967295, a size the reader must refuse.
    huge[5] = huge[6] = huge[7] = huge[8] = 0xFF;
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::vector<uint8_t>>>{
             {"12 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
             {"byte 10", byte10},
             {"cut stream", cut},
             {"past the cap", huge}}) {
        writeBytes("6", bytes);
        EXPECT_THROW(yunData::getChatLog("6"), rt::IOError) << name;
        EXPECT_EQ(fileBytes("6"), bytes) << name << ": left as it was";
    }
    // The NUL id needs the constructor with a length; from the bare literal the string would end
    // at the NUL and become the id "a".
    for (const std::string& id : Texts{"../x", "a/b", "", "a\\b", std::string("a\0b", 3), ".."}) {
        EXPECT_THROW(yunData::getChatLog(id), rt::ArgumentError) << id;
        EXPECT_THROW(yunData::setChatLog(id, "x"), rt::ArgumentError) << id;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(yunData::recordFile("5")).parent_path().parent_path() / "x"));

    // A write that cannot happen keeps the record there was.
    const auto folder = std::filesystem::path(yunData::recordFile("5")).parent_path();
    if (::geteuid() != 0) {
        // Without write permission no file can be created or renamed in the folder, though an
        // existing one could still be overwritten in place. The expected error therefore depends
        // on the writer needing to change the folder itself.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_THROW(yunData::setChatLog("5", "new"), rt::IOError);
        // The mode is given back before the last read, and so that the temporary folder can be
        // removed afterwards.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    } else {
        // As root the folder's mode stops nothing: a folder where the file should be does.
        std::filesystem::create_directories(yunData::recordFile("4"));
        EXPECT_THROW(yunData::setChatLog("4", "new"), rt::IOError);
    }
    EXPECT_EQ(yunData::getChatLog("5"), "kept");
}

TEST_F(ActivityRecords, TheFilesAreThoseOfTheXzTool) {
    if (std::system("command -v xz >/dev/null 2>&1") != 0) GTEST_SKIP() << "xz is not installed";
    const std::string text = "活动记录 1,2,3$第二项";
    yunData::setChatLog("11", text);
    const std::string out = dir.file("out.txt");
    ASSERT_EQ(std::system(("xz --format=lzma -d -c '" + yunData::recordFile("11") + "' > '" + out + "'").c_str()), 0);
    EXPECT_EQ(rt::readFileText(out, 1 << 20), text);

    const std::string in = dir.write("in.txt", "由工具写入的记录$2");
    ASSERT_EQ(std::system(("xz --format=lzma -c '" + in + "' > '" + dir.file("in.lzma") + "'").c_str()), 0);
    // The tool writes an unknown length (all ones) and ends its stream with a marker; the
    // record's layout states the length, as a writer that knows it does.
    auto made = rt::readFileBytes(dir.file("in.lzma"), 1 << 20);
    ASSERT_GE(made.size(), 13u);
    const std::string expected = "由工具写入的记录$2";
    // Writes the length little-endian over bytes 5 to 12. Here it is 26 (eight characters of three
    // bytes, plus "$2"), so byte 5 becomes 26 and the other seven 0.
    for (int i = 0; i < 8; ++i) made[5 + i] = static_cast<uint8_t>(i < 4 ? (expected.size() >> (8 * i)) & 0xFF : 0);
    writeBytes("12", made);
    EXPECT_EQ(yunData::getChatLog("12"), expected);
}

TEST_F(ActivityRecords, ScriptsReachTheRecordsByName) {
    ascript::parser::Script::init(rt::Value::newObject());
    yunData::registerScriptNames();
    const auto api = ascript::parser::Script::getDef("yunData");
    ASSERT_TRUE(api.isObject());
    ascript::parser::Script::execute("yunData.setChatLog(\"3\", \"脚本$写入\");");
    EXPECT_EQ(yunData::getChatLog("3"), "脚本$写入");
    EXPECT_EQ(ascript::parser::Script::eval("yunData.getActives(\"3\").length").toInt(), 2);
    const rt::Value id("3");
    // The function is called directly, without the parser, on a span over the single value id,
    // which must stay alive during the call.
    EXPECT_EQ(api.get("getChatLog").asFunction().call(std::span(&id, 1)).toString(), "脚本$写入");
    const auto list = api.get("getActives").asFunction().call(std::span(&id, 1));
    ASSERT_TRUE(list.isArray());
    EXPECT_EQ(list.asArray()->length(), 2u);
    EXPECT_EQ(api.get("Vesion").toString(), "0.0.0.0");
    EXPECT_TRUE(api.get("recordFile").isUndefined()) << "only the record operations and the shared values";
}

}  // namespace

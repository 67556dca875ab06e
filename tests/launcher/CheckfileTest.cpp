// "checkfile" of the update-files worker, run on the test's thread: the three lists, what is
// queued, what the record becomes and what is deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assetkit/VersionListWriter.h"
#include "launcher/updatefilesworker.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/Value.h"
#include "support/TempDir.h"

namespace {

using launcher::updatefilesworker;
namespace fs = std::filesystem;

// Packs a JSON source as a file list in the kit's format. run() asks for the zlib form for the
// packaged list and the plain form for the newest list and the record, so the cases cover the
// reading of both.
std::string list(const std::string& json, bool zlib = false) {
    auto bytes = assetkit::VersionListWriter::fileList(json, zlib);
    return std::string(bytes.begin(), bytes.end());
}

struct Case {
    const char* name;
    std::string plat;
    std::string packaged, newest, record;  // JSON sources ("" for no file)
    std::vector<std::pair<std::string, std::string>> stored;  // key, bytes
    std::string replies;                     // "type message" joined by ";"
    std::vector<std::string> queued;
    std::string recordAfter;                 // the record's JSON after the command ("" to skip)
    std::vector<std::string> goneKeys;       // stored copies deleted
};

// Keeps one temporary folder per test, with the packaged list under "app" and the storage folder
// at "documents/store".
class CheckfileTest : public ::testing::Test {
protected:
    // Lays out the files of a case, gives the worker its base settings and runs the check. It
    // returns the replies in the order they came, joined by ";". An empty source writes no file,
    // but it does not remove one that is already there.
    std::string run(updatefilesworker& w, const Case& c) {
        if (!c.packaged.empty()) dir.write("app/filesversion.json", list(c.packaged, true));
        if (!c.newest.empty()) dir.write("documents/store/filesversion.json", list(c.newest));
        if (!c.record.empty()) dir.write("documents/store/lastversion.json", list(c.record));
        // The bytes matter where a stored copy is not in the record: "abc" matches the listed crc
        // 891568578 and is recorded, while "xyz" does not and is queued.
        for (const auto& [key, bytes] : c.stored) dir.write("documents/store/" + key, bytes);
        rt::Value base = rt::Value::newObject();
        // The platform decides which keys are left out: with "ios" the worker modules and
        // assets/res_and are skipped, with "pc" assets/res_ios is.
        base.set("plat", rt::Value(c.plat));
        base.set("cdn", rt::Value("http://127.0.0.1/c/"));
        // Together with documentspath this names documents/store, the folder the lists and stored
        // copies were written to above. The two have to agree, or the check would look for stored
        // copies elsewhere.
        base.set("rootpath", rt::Value("store"));
        base.set("documentspath", rt::Value(dir.file("documents")));
        w.base(base);
        std::string heard;
        // A failure's message is its reason, for the log.
        w.replySink = [&](const std::string& type, const std::string& message) {
            // A reply with a message reads "begin 2/30", one without reads "finish". For "fail"
            // the message is left out, so the cases do not depend on the wording of a reason.
            heard += (heard.empty() ? "" : ";") + type + (message.empty() || type == "fail" ? "" : " " + message);
        };
        // The call returns when the check is over, so the collected replies are complete by the
        // next line.
        w.checkfile(dir.file("app/filesversion.json"), dir.file("documents/store/filesversion.json"),
                    dir.file("documents/store/lastversion.json"));
        return heard;
    }
    testsupport::TempDir dir;
};

// abc -> CRC-32 891568578, xyz -> 3951999591
const std::vector<Case> kCases = {
    {"same version finishes at once although stored files are missing", "pc",
     R"({"ver":"1","files":{"ui/a.png":{"crc":1,"size":3}}})",
     R"({"ver":"1","files":{"ui/a.png":{"crc":2,"size":3}}})", R"({"ver":"1","files":{}})", {},
     "finish", {}, R"({"ver":"1","files":{}})", {}},
    {"two lists without a version count as the same", "pc", R"({"files":{}})",
     R"({"files":{"ui/a.png":{"crc":2,"size":3}}})", R"({"files":{}})", {}, "finish", {}, "", {}},
    {"first run with the packaged list as newest downloads nothing", "pc",
     R"({"ver":"1","files":{"ui/a.png":{"crc":5,"size":3}}})",
     R"({"ver":"2","files":{"ui/a.png":{"crc":5,"size":3}}})", "", {}, "finish", {},
     R"({"ver":"2","files":{"ui/a.png":{"crc":5,"size":3}}})", {}},
    {"packaged copy current: stored copy deleted, record takes the newest", "pc",
     R"({"ver":"1","files":{"ui/a.png":{"crc":5,"size":3}}})",
     R"({"ver":"2","files":{"ui/a.png":{"crc":5,"size":3}}})",
     R"({"ver":"1","files":{"ui/a.png":{"crc":7,"size":4}}})", {{"ui/a.png", "old"}}, "finish", {},
     R"({"ver":"2","files":{"ui/a.png":{"crc":5,"size":3}}})", {"ui/a.png"}},
    {"new keys: listed folders queued, others skipped", "pc", R"({"ver":"1","files":{}})",
     R"({"ver":"2","files":{"ui/n.png":{"crc":9,"size":10},"sound/s.mp3":{"crc":9,"size":5},)"
     R"("config/c.txt":{"crc":"8","size":"20"}}})",
     "", {}, "begin 2/30", {"ui/n.png", "config/c.txt"}, "", {}},
    {"worker modules queued off iOS", "android", R"({"ver":"1","files":{}})",
     R"({"ver":"2","files":{"workerswfs/loadworker.swf":{"crc":9,"size":10}}})", "", {},
     "begin 1/10", {"workerswfs/loadworker.swf"}, "", {}},
    {"worker modules and res_and skipped on iOS, res_ios kept", "ios", R"({"ver":"1","files":{}})",
     R"({"ver":"2","files":{"workerswfs/loadworker.swf":{"crc":9,"size":10},)"
     R"("assets/res_and/ui/a.png":{"crc":9,"size":1},"assets/res_ios/ui/a.png":{"crc":9,"size":2}}})",
     "", {}, "begin 1/2", {"assets/res_ios/ui/a.png"}, "", {}},
    {"res_ios skipped off iOS", "pc", R"({"ver":"1","files":{}})",
     R"({"ver":"2","files":{"assets/res_ios/ui/a.png":{"crc":9,"size":2}}})", "", {}, "finish", {},
     "", {}},
    {"keys leaving the storage folder are skipped", "pc", R"({"ver":"1","files":{}})",
     R"({"ver":"2","files":{"ui/../../x.png":{"crc":9,"size":2},"/ui/abs.png":{"crc":9,"size":2},)"
     R"("ver":{"crc":9,"size":1}}})",
     "", {}, "finish", {}, "", {}},
    {"a text crc equals the same number", "pc", R"({"ver":"1","files":{}})",
     R"({"ver":"2","files":{"ui/a.png":{"crc":"891568578","size":3}}})",
     R"({"ver":"1","files":{"ui/a.png":{"crc":891568578,"size":3}}})", {}, "finish", {}, "", {}},
    {"an unrecorded stored copy that matches is recorded, one that differs queued", "pc",
     R"({"ver":"1","files":{}})",
     R"({"ver":"2","files":{"data/a.bin":{"crc":891568578,"size":3},"data/b.bin":{"crc":891568578,"size":3}}})",
     R"({"ver":"1","files":{}})", {{"data/a.bin", "abc"}, {"data/b.bin", "xyz"}}, "begin 1/3",
     {"data/b.bin"}, "", {}},
    {"a recorded but outdated key is queued wherever it lies", "pc", R"({"ver":"1","files":{}})",
     R"({"ver":"2","files":{"sound/s.mp3":{"crc":3,"size":7}}})",
     R"({"ver":"1","files":{"sound/s.mp3":{"crc":2,"size":7}}})", {}, "begin 1/7", {"sound/s.mp3"},
     "", {}},
    {"no packaged list fails", "pc", "", R"({"ver":"2","files":{}})", "", {}, "fail", {}, "", {}},
    {"a newest list that is no JSON fails", "pc", R"({"ver":"1","files":{}})", "", "", {}, "fail",
     {}, "", {}},
    {"no newest list fails, the record unchanged", "pc", R"({"ver":"1","files":{}})", "",
     R"({"ver":"1","files":{"ui/a.png":{"crc":7,"size":4}}})", {}, "fail", {},
     R"({"ver":"1","files":{"ui/a.png":{"crc":7,"size":4}}})", {}},
};

TEST_F(CheckfileTest, TheListsDecideWhatIsQueuedRecordedAndDeleted) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases share one temporary folder. A record or stored copy left by the case before
        // would change what the next one queues, so both trees go first.
        fs::remove_all(dir.file("app"));
        fs::remove_all(dir.file("documents"));
        updatefilesworker w;
        // This case is picked out by its name because its newest list must be raw broken text. Its
        // source is empty, so run() leaves the file as written here. If the name is changed in one
        // place only, the case turns into one with no newest list, which also expects "fail" and
        // would still pass.
        if (std::string(c.name) == "a newest list that is no JSON fails")
            dir.write("documents/store/filesversion.json", "{not json");
        // The numbers after "begin" are the count and the total size of the queued files. For the
        // new keys, ui/n.png with 10 and config/c.txt with the text size "20" give 2/30;
        // sound/s.mp3 is in none of the listed folders and adds nothing.
        EXPECT_EQ(run(w, c), c.replies);
        std::vector<std::string> queued;
        for (const auto& e : w.downloadFiles) queued.push_back(e.file);
        // The order counts too: files are queued in the order of the newest list.
        EXPECT_EQ(queued, c.queued);
        if (!c.recordAfter.empty()) {
            // The record is read back through readList and compared as JSON text, so the order of
            // its members matters as well.
            EXPECT_EQ(rt::JSON::stringify(updatefilesworker::readList(
                          dir.file("documents/store/lastversion.json"))),
                      c.recordAfter);
        }
        // In the case with a current packaged copy, the packaged and newest crc are both 5 while
        // the record has 7, so the stored ui/a.png is outdated and must be gone.
        for (const auto& key : c.goneKeys) EXPECT_FALSE(fs::exists(dir.file("documents/store/" + key)));
        EXPECT_FALSE(fs::exists(dir.file("x.png")));
    }
}

TEST_F(CheckfileTest, ARecordThatCannotBeWrittenFails) {
    // The versions differ but neither list names a file, so nothing is downloaded and writing the
    // record is what remains. The record's source is empty, which keeps run() from writing to the
    // path that the test turns into a folder.
    Case c{"", "pc", R"({"ver":"1","files":{}})", R"({"ver":"2","files":{}})", "", {}, "", {}, "", {}};
    updatefilesworker w;
    dir.write("documents/store/lastversion.json/x", "a folder where the record should be");
    EXPECT_EQ(run(w, c), "fail");
}

// Each key refused as a stored file's name says so once, with its reason, on one line.
TEST_F(CheckfileTest, ARefusedKeyLogsOneLineWithItsReason) {
    // Four of the five keys are refused. Only ui/ok.png with its size of 2 is left, hence "begin
    // 1/2".
    const Case c{"", "pc", R"({"ver":"1","files":{}})",
                 R"({"ver":"2","files":{"ui/../../x.png":{"crc":9,"size":2},"/ui/abs.png":{"crc":9,"size":2},)"
                 R"("C:/x.png":{"crc":9,"size":2},"a\nb/..":{"crc":9,"size":2},"ui/ok.png":{"crc":9,"size":2}}})",
                 "", {}, "", {}, "", {}};
    std::vector<std::string> lines;
    // The sink writes to a local vector, so the previous one is kept and put back before the test
    // ends. Only lines that start with "update: " are collected.
    const rt::LogSink before = rt::setLogSink([&](rt::LogLevel, const std::string& line) {
        if (line.find("update: ") == 0) lines.push_back(line);
    });
    updatefilesworker w;
    EXPECT_EQ(run(w, c), "begin 1/2");
    rt::setLogSink(before);
    // The line break in the key "a\nb/.." is logged as the four characters \x0a, followed by the
    // key's own b. That keeps the entry on one line.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "update: file list key refused (it has a \"..\" part): ui/../../x.png",
                         "update: file list key refused (it is absolute): /ui/abs.png",
                         "update: file list key refused (it starts with a drive or a scheme): C:/x.png",
                         "update: file list key refused (it has a \"..\" part): a\\x0ab/..",
                     }));
}

TEST_F(CheckfileTest, AListWithoutFilesIsRefused) {
    // A missing "files" member is an error, whereas the empty object below is a valid list.
    dir.write("l.json", list(R"({"ver":"1"})"));
    EXPECT_ANY_THROW(updatefilesworker::readList(dir.file("l.json")));
    // readList gets only a path, so it has to recognise the compressed form from the file itself.
    dir.write("z.json", list(R"({"ver":"1","files":{}})", true));
    EXPECT_EQ(rt::JSON::stringify(updatefilesworker::readList(dir.file("z.json"))),
              R"({"ver":"1","files":{}})");
}

}  // namespace

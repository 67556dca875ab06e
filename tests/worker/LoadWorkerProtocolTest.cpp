/*
 * Drives the real worker thread with command messages and checks the replies it sends back,
 * together with what is left on disk. A harness sends each message and gathers the replies, each
 * with a filepath and a text, while its driver is turned. The first test sends a whole table of
 * commands at once and then compares immediate answers and queued loads as two ordered lists. The
 * second replaces the base folders and waits between steps, because a load is served later than
 * the message that asked for it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WorkerHarness.h"
#include "rt/ByteArray.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using workertest::Reply;
using workertest::WorkerHarness;

// Compresses in place and answers the bytes with their explicit size, since compressed data may
// hold zeros.
std::string zlib(const std::string& text) {
    rt::ByteArray b(text.data(), text.size());
    b.compress("zlib");
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

// A 16-byte trailer: the text, zero-padded.
std::string trailer(std::string text) {
    // Pads or cuts to exactly 16 bytes: crc_123456 has 10 characters and gains 6 zeros.
    text.resize(16, '\0');
    return text;
}

// The commands of the protocol, answered (or not) through the real worker thread.
TEST(LoadWorkerProtocolTest, CommandsAnswerAsTheProtocolSays) {
    testsupport::TempDir dir;
    WorkerHarness w(dir);
    // The loads drop the trailer of packed and bare but keep that of longer, whose text begins
    // with crcx_ instead. Content that does not inflate comes back as it is, and plain and tiny
    // (13 and 5 bytes) are shorter than a trailer.
    const std::string packed = dir.write("storage/packed.bin", zlib("inflated content") + trailer("crc_123456"));
    const std::string longer = dir.write("storage/longer.bin", "raw bytes" + trailer("crcx_1"));
    const std::string bare = dir.write("storage/bare.bin", trailer("crc"));
    const std::string plain = dir.write("storage/plain.bin", "not zlib data");
    const std::string tiny = dir.write("storage/tiny.bin", "short");
    dir.write("app/res/in-app.txt", zlib("from the application folder"));
    dir.write("storage/folder/a/b.txt", "x");
    dir.write("storage/folder/c.txt", "x");
    dir.write("storage/async/d/e.txt", "x");
    dir.write("storage/one.txt", "x");
    dir.write("outside.txt", "x");

    // An empty filepath marks a command that gets no reply.
    struct Case {
        rt::Value command;
        std::string filepath, reply;
    };
    // The filepath expected back is the path as sent, so an app: path is not resolved in the
    // reply.
    const std::vector<Case> cases = {
        {rt::Value::newArray({"loadfile", packed}), packed, "inflated content"},
        {rt::Value::newArray({"loadfile", packed}), packed, "inflated content"},  // twice: twice
        {rt::Value::newArray({"loadfile", longer}), longer, "raw bytes" + trailer("crcx_1")},
        {rt::Value::newArray({"loadfile", bare}), bare, ""},
        {rt::Value::newArray({"loadfile", plain}), plain, "not zlib data"},
        {rt::Value::newArray({"loadfile", tiny}), tiny, "short"},
        {rt::Value::newArray({"loadfile", "app:/res/in-app.txt"}), "app:/res/in-app.txt",
         "from the application folder"},
        {rt::Value::newArray({"loadfile", dir.file("storage/none.bin")}), dir.file("storage/none.bin"), "null"},
        {rt::Value::newArray({"deletefile", dir.file("storage/folder")}), dir.file("storage/folder"), "deleteok"},
        {rt::Value::newArray({"deletefile", dir.file("storage/one.txt")}), dir.file("storage/one.txt"), "deleteok"},
        {rt::Value::newArray({"deletefile", dir.file("storage/missing")}), dir.file("storage/missing"), "deleteok"},
        {rt::Value::newArray({"deletefile", dir.file("outside.txt")}), dir.file("outside.txt"), "deletefailed"},
        {rt::Value::newArray({"deletefile", dir.file("storage")}), dir.file("storage"), "deletefailed"},
        // ".." stops at the root: this names the storage folder's own "outside.txt", missing.
        {rt::Value::newArray({"deletefile", "app-storage:/../outside.txt"}), "app-storage:/../outside.txt", "deleteok"},
        {rt::Value::newArray({"deletefileasync", dir.file("storage/async")}), dir.file("storage/async"), "deleteok"},
        {rt::Value::newArray({"deletefileasync", dir.file("outside.txt")}), dir.file("outside.txt"), "deletefailed"},
        {rt::Value::newArray({"extractsound", plain}), plain, "null"},
        {rt::Value::newArray({"unknown", plain}), "", ""},
        {rt::Value::newArray({}), "", ""},
        {rt::Value("loadfile"), "", ""},
        {rt::Value::newObject(), "", ""},
    };
    for (const Case& c : cases) w.send(c.command);
    ASSERT_TRUE(w.sync());
    // Every command but "loadfile" is answered while its message is handled, in the order sent;
    // the loads are answered in queue order, one per tick. A tick may come between two messages
    // on a busy machine, so the two orders are checked apart.
    auto isLoad = [](const Case& c) { return c.command[0].toString() == "loadfile"; };
    std::vector<Reply> expectedNow, expectedLoads;
    for (const Case& c : cases) {
        if (c.filepath.empty()) continue;
        (isLoad(c) ? expectedLoads : expectedNow).push_back({c.filepath, rt::Value(c.reply)});
    }
    ASSERT_TRUE(w.waitForReplies(expectedNow.size() + expectedLoads.size()));
    // Extra turns give surplus replies time to arrive, so the exact count also shows that the
    // unknown and malformed commands stay unanswered.
    w.driver.turns(20);
    ASSERT_EQ(w.replies.size(), expectedNow.size() + expectedLoads.size());
    // Path and text are both compared, because plain is named by two commands: its load answers
    // the content, its extractsound answers null.
    auto answersALoad = [&](const Reply& r) {
        for (const Case& c : cases)
            if (isLoad(c) && c.filepath == r.filepath && c.reply == r.text()) return true;
        return false;
    };
    std::vector<const Reply*> now, loads;
    for (const Reply& r : w.replies) (answersALoad(r) ? loads : now).push_back(&r);
    ASSERT_EQ(now.size(), expectedNow.size());
    ASSERT_EQ(loads.size(), expectedLoads.size());
    for (size_t i = 0; i < expectedNow.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(now[i]->filepath, expectedNow[i].filepath);
        EXPECT_EQ(now[i]->text(), expectedNow[i].text());
    }
    for (size_t i = 0; i < expectedLoads.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loads[i]->filepath, expectedLoads[i].filepath);
        EXPECT_EQ(loads[i]->text(), expectedLoads[i].text());
    }
    EXPECT_FALSE(fs::exists(dir.file("storage/folder")));
    EXPECT_FALSE(fs::exists(dir.file("storage/one.txt")));
    // Still there after two refused deletions and the app-storage: path with "..", which was
    // answered deleteok.
    EXPECT_TRUE(fs::exists(dir.file("outside.txt")));
    EXPECT_TRUE(fs::exists(dir.file("storage")));
    // The async deletion may answer before the folder is gone, so its disappearance is polled for.
    ASSERT_TRUE(w.driver.runUntil([&] { return !fs::exists(dir.file("storage/async")); }, 500));
}

// "rootpath" without its arguments leaves no base: an "app:" path missing as given is then not
// found, and nothing can be written or deleted; a new "rootpath" brings them back.
TEST(LoadWorkerProtocolTest, RootpathWithAMissingArgumentLeavesNoBase) {
    testsupport::TempDir dir;
    WorkerHarness w(dir);
    dir.write("alt/res/only-here.txt", "found under the base");
    dir.write("storage/keep.txt", "x");
    // The file exists only under alt, so finding it shows that the new base is in use.
    const std::string path = "app:/res/only-here.txt";
    w.send(rt::Value::newArray({"rootpath", dir.file("alt"), dir.file("storage")}));
    w.send(rt::Value::newArray({"loadfile", path}));
    // The load has to be answered before the base is taken away: it waits in the queue and could
    // otherwise run without one.
    ASSERT_TRUE(w.waitForReplies(1));
    EXPECT_EQ(w.replies[0].text(), "found under the base");

    w.send(rt::Value::newArray({"rootpath"}));
    w.send(rt::Value::newArray({"deletefile", dir.file("storage/keep.txt")}));
    w.send(rt::Value::newArray({"loadfile", path}));
    ASSERT_TRUE(w.waitForReplies(3));
    // Sent before the load and answered while its message is handled, so the refusal comes first.
    EXPECT_EQ(w.replies[1].text(), "deletefailed");
    EXPECT_EQ(w.replies[2].filepath, path);
    EXPECT_EQ(w.replies[2].text(), "null");
    EXPECT_TRUE(fs::exists(dir.file("storage/keep.txt")));
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ZipFixtures.h"
#include "rt/ByteArray.h"
#include "rt/ErrorEvent.h"
#include "rt/FrameDriver.h"
#include "worker/LoaderFZip.h"
#include "worker/LoaderFZipEvent.h"

namespace {

using worker::LoaderFZip;
using worker::LoaderFZipEvent;
using ziptest::Entries;

// What one walk announced.
struct Walk {
    Entries entries;
    int completes = 0;
    std::vector<std::string> errors;
};

std::shared_ptr<LoaderFZip> reader(Walk& w) {
    auto r = std::make_shared<LoaderFZip>();
    r->addEventListener(LoaderFZipEvent::FILE_LOADED, rt::fn([&w](LoaderFZipEvent& e) {
        w.entries.emplace_back(e.file->filename, e.file->content->toString());
    }));
    r->addEventListener("complete", rt::fn([&w] { ++w.completes; }));
    r->addEventListener(LoaderFZip::PARSE_ERROR,
                        rt::fn([&w](rt::ErrorEvent& e) { w.errors.push_back(e.text); }));
    return r;
}

Walk walkWhole(const std::vector<uint8_t>& zip) {
    Walk w;
    rt::ByteArray bytes(zip);
    auto r = reader(w);
    r->loadBytesWithLength(bytes, bytes.length());
    return w;
}

const Entries kEntries = {
    {"readme.txt", "hello, archive"},
    {"res/ui/panel.xml", ziptest::lines(5000)},
    {"res/empty.bin", ""},
    {"res/名字.txt", "utf-8 name"},
};

// Every way the two writers store entries reads back the same names and contents.
TEST(LoaderFZipTest, ArchivesOfBothWritersReadInFull) {
    testsupport::TempDir dir;
    std::vector<ziptest::PyEntry> py;
    for (const auto& [name, content] : kEntries) py.push_back({name, content, 8});
    std::vector<ziptest::PyEntry> pyStored = py;
    for (auto& e : pyStored) e.method = 0;

    struct Case {
        const char* what;
        std::vector<uint8_t> zip;
    };
    const Case cases[] = {
        {"zip, deflated", ziptest::infoZip(dir, kEntries)},
        {"zip -0, stored", ziptest::infoZip(dir, kEntries, "-q -0")},
        {"zip -fd, data descriptors", ziptest::infoZip(dir, kEntries, "-q -fd")},
        {"zip to a pipe, descriptors with ZIP64 sizes", ziptest::infoZip(dir, kEntries, "-q", true)},
        {"zipfile, deflated", ziptest::pythonZip(dir, py)},
        {"zipfile, stored", ziptest::pythonZip(dir, pyStored)},
        {"zipfile unseekable, deflated with descriptors", ziptest::pythonZip(dir, py, true)},
        {"zipfile unseekable, stored with descriptors", ziptest::pythonZip(dir, pyStored, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walk w = walkWhole(c.zip);
        EXPECT_EQ(w.entries, kEntries);
        EXPECT_EQ(w.completes, 1);
    }
}

// A stored entry whose content holds a descriptor signature is not cut there.
TEST(LoaderFZipTest, StoredDescriptorSearchSkipsFalseSignatures) {
    testsupport::TempDir dir;
    const std::string tricky = "before PK\x07\x08 12345678901234567890 after";
    Walk w = walkWhole(ziptest::pythonZip(dir, {{"t.bin", tricky, 0}, {"u.txt", "next", 0}}, true));
    EXPECT_EQ(w.entries, (Entries{{"t.bin", tricky}, {"u.txt", "next"}}));
}

// An archive inside a larger array, read from its position: its length as the bound yields
// exactly its entries; a shorter bound stops at the bound with the entries wholly inside it, and
// tells that it ran out of bytes.
TEST(LoaderFZipTest, BoundedWalkReadsTheEmbeddedArchiveOnly) {
    testsupport::TempDir dir;
    const Entries entries = {{"a.txt", "first"}, {"b.txt", ziptest::lines(3000)}, {"c.txt", "third"}};
    const std::vector<uint8_t> zip = ziptest::infoZip(dir, entries, "-q -0 -X");
    const std::vector<uint8_t> other = ziptest::infoZip(dir, {{"other.txt", "not ours"}});
    rt::ByteArray big;
    big.writeUTFBytes("leading bytes of the outer array");
    const uint32_t p = big.position();
    big.writeRaw(zip.data(), zip.size());
    big.writeRaw(other.data(), other.size());  // a second archive right after ours

    // The end of "b.txt"'s data: its local header plus name plus content, after "a.txt".
    const size_t aEnd = 30 + 5 + 5;
    const size_t bEnd = aEnd + 30 + 5 + 3000;
    struct Case {
        int64_t length;
        Entries expect;
    };
    const Case cases[] = {
        {static_cast<int64_t>(zip.size()), entries},
        {static_cast<int64_t>(bEnd), {entries[0], entries[1]}},
        {static_cast<int64_t>(bEnd - 1), {entries[0]}},
        {static_cast<int64_t>(aEnd + 10), {entries[0]}},
        {3, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Walk w;
        auto r = reader(w);
        big.setPosition(p);
        r->loadBytesWithLength(big, c.length);
        EXPECT_EQ(w.entries, c.expect);
        EXPECT_EQ(w.completes, 1);
        EXPECT_EQ(r->BeginPosition, p);
        EXPECT_EQ(r->DataLength, c.length);
        EXPECT_TRUE(r->idle());
        // Only the whole archive's walk arrives at its directory.
        EXPECT_EQ(r->reachedEnd(), c.length == static_cast<int64_t>(zip.size()));
    }
}

// 8 entries take 17 steps (a signature and a header each, then the central directory's
// signature): more than one turn's 11, so the walk spans turns and completes once.
TEST(LoaderFZipTest, PacedWalkSpansTurnsAndCompletesOnce) {
    rt::FrameDriver driver;
    testsupport::TempDir dir;
    Entries entries;
    for (int i = 0; i < 8; ++i) entries.emplace_back("f" + std::to_string(i), ziptest::lines(100, i));
    auto bytes = std::make_shared<rt::ByteArray>(ziptest::infoZip(dir, entries));
    Walk w;
    auto r = reader(w);
    r->loadBytes(bytes);
    EXPECT_LT(w.entries.size(), entries.size());  // not all in the first turn
    EXPECT_EQ(w.completes, 0);
    EXPECT_FALSE(r->idle());
    std::weak_ptr<LoaderFZip> weak = r;
    r.reset();  // held while it walks
    ASSERT_TRUE(driver.runUntil([&] { return w.completes > 0; }, 20));
    driver.turns(5);
    EXPECT_EQ(w.completes, 1);
    EXPECT_EQ(w.entries, entries);
    EXPECT_TRUE(weak.expired());  // released at the end

    // A reader disposed after a walk has no entries.
    Walk again;
    auto r2 = reader(again);
    r2->loadBytes(bytes);
    ASSERT_TRUE(driver.runUntil([&] { return again.completes > 0; }, 20));
    EXPECT_EQ(r2->getFileCount(), entries.size());
    ASSERT_NE(r2->getFileByName("f3"), nullptr);
    r2->dispose();
    EXPECT_TRUE(r2->getFiles().empty());
    EXPECT_EQ(r2->getFileByName("f3"), nullptr);

    // close() ends a paced walk without "complete".
    Walk closed;
    auto r3 = reader(closed);
    r3->loadBytes(bytes);
    r3->close();
    driver.turns(10);
    EXPECT_EQ(closed.completes, 0);
    EXPECT_TRUE(r3->idle());
}

// Bad archives are errors that say what is wrong: thrown by a bounded walk, a "parseError"
// event ending a paced one.
TEST(LoaderFZipTest, BadArchivesAreErrorsThatNameTheFault) {
    rt::FrameDriver driver;
    testsupport::TempDir dir;
    std::vector<uint8_t> good = ziptest::infoZip(dir, {{"a.txt", ziptest::lines(2000)}}, "-q -0 -X");
    std::vector<uint8_t> badCrc = good;
    badCrc[30 + 5 + 100] ^= 1;  // a byte of the stored content
    std::vector<uint8_t> badDeflate = ziptest::infoZip(dir, {{"a.txt", ziptest::lines(2000)}}, "-q -X");
    for (size_t i = 30 + 5 + 2; i < 30 + 5 + 40; ++i) badDeflate[i] ^= 0x5a;
    std::vector<uint8_t> junk = {'N', 'O', 'T', 'Z', 'I', 'P', 0, 0};

    struct Case {
        const char* what;
        std::vector<uint8_t> zip;
        std::string error;
        size_t maxEntryBytes = rt::ByteArray::maxUncompressedSize();
    };
    const Case cases[] = {
        {"unknown signature", junk, "Unknown record signature: 0x5a544f4e"},
        {"encrypted", ziptest::infoZip(dir, {{"s.txt", "secret"}}, "-q -P pw"),
         "Encrypted entries are not supported: s.txt"},
        {"bzip2", ziptest::pythonZip(dir, {{"b.txt", "bzip2 data", 12}}),
         "Unsupported compression method 12: b.txt"},
        {"checksum", badCrc, "CRC-32 mismatch in a.txt"},
        {"corrupt deflate", badDeflate, "a.txt"},
        {"over the cap", good, "Entry larger than the reader's cap: a.txt", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Walk w;
            auto r = reader(w);
            r->maxEntryBytes = c.maxEntryBytes;
            rt::ByteArray bytes(c.zip);
            try {
                r->loadBytesWithLength(bytes, bytes.length());
                ADD_FAILURE() << "no error";
            } catch (const rt::Error& e) {
                EXPECT_NE(e.message().find(c.error), std::string::npos) << e.message();
            }
            EXPECT_EQ(w.completes, 0);
            EXPECT_TRUE(r->idle());  // ready for the next walk
        }
        Walk w;
        auto r = reader(w);
        r->maxEntryBytes = c.maxEntryBytes;
        r->loadBytes(std::make_shared<rt::ByteArray>(c.zip));
        driver.turns(3);
        ASSERT_EQ(w.errors.size(), 1u);
        EXPECT_NE(w.errors[0].find(c.error), std::string::npos) << w.errors[0];
        EXPECT_EQ(w.completes, 0);
    }
}

}  // namespace

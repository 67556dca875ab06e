#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/SafePath.h"
#include "support/TempDir.h"

using namespace std::string_literals;

namespace {

struct RelCase {
    std::string in;
    std::optional<std::string> out;
};

TEST(SafePath, SafeRelativeTable) {
    const RelCase cases[] = {
        {"a/b/c.txt", "a/b/c.txt"},
        {"a\\b\\c.txt", "a/b/c.txt"},
        {"a//b/./c/", "a/b/c"},
        {"./a", "a"},
        {"a.b/..c/c..", "a.b/..c/c.."},  // dots inside names are plain names
        {"...", "..."},
        {"名字/图.png", "名字/图.png"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"./", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\etc", std::nullopt},
        {"\\\\server\\share", std::nullopt},
        {"..", std::nullopt},
        {"../a", std::nullopt},
        {"a/../b", std::nullopt},
        {"a\\..\\..\\b", std::nullopt},
        {"a/..", std::nullopt},
        {"C:", std::nullopt},
        {"C:/Windows", std::nullopt},
        {"c:\\x", std::nullopt},
        {"C:x", std::nullopt},
        {"file:///etc", std::nullopt},
        {"a/b:c", "a/b:c"},  // a colon past the first part is an odd name, not a prefix
        {"a\0b"s, std::nullopt},
        {"\0"s, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::safeRelative(c.in), c.out) << "input: " << c.in;
}

struct InsideCase {
    std::string root;
    std::string rel;
    std::optional<std::string> out;
};

TEST(SafePath, ResolveInsideTable) {
    const InsideCase cases[] = {
        {"/data/root", "a/b", "/data/root/a/b"},
        {"/data/root/", "a\\b", "/data/root/a/b"},
        {"/data/root", "a/../b", "/data/root/b"},
        {"/data/root", "a/./b/..", "/data/root/a"},
        {"/data/root", "", "/data/root"},
        {"/data/root", "a/..", "/data/root"},
        {"/data//root/.", "x", "/data/root/x"},
        {"/data/root", "..", std::nullopt},
        {"/data/root", "a/../../b", std::nullopt},
        {"/data/root", "a\\..\\..\\root2", std::nullopt},
        {"/data/root", "../root/x", std::nullopt},  // leaves first, even if it comes back
        {"/data/root", "/etc/passwd", std::nullopt},
        {"/data/root", "\\etc", std::nullopt},
        {"/data/root", "C:/x", std::nullopt},
        {"/data/root", "a\0b"s, std::nullopt},
        {"/", "a/b", "/a/b"},
        {"/", "..", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::resolveInside(c.root, c.rel), c.out) << c.root << " + " << c.rel;
}

TEST(SafePath, PathPredicates) {
    EXPECT_TRUE(rt::isUrlSafePath("/home/u/.local/share/a.b-c_d/storage"));
    for (std::string bad : {"/a b", "/a%20", "/ä", "/a:b", "/a\\b", "/a?b", "/a#b", "/~u"})
        EXPECT_FALSE(rt::isUrlSafePath(bad)) << bad;

    EXPECT_EQ(rt::normalizeAbsolutePath("//a/./b/../../../c/"), "/c");
    EXPECT_EQ(rt::normalizeAbsolutePath("/"), "/");
    EXPECT_EQ(rt::normalizeAbsolutePath("/.."), "/");

    EXPECT_TRUE(rt::isPathInside("/a/b", "/a/b"));
    EXPECT_TRUE(rt::isPathInside("/a/b", "/a/b/c"));
    EXPECT_FALSE(rt::isPathInside("/a/b", "/a/bc"));
    EXPECT_FALSE(rt::isPathInside("/a/b", "/a"));
    EXPECT_TRUE(rt::isPathInside("/", "/x"));
}

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override { tmp.installRoots(); }
    testsupport::TempDir tmp;
};

TEST_F(AtomicWrite, ReplacesContentMakesParentsAndLeavesNoTemporary) {
    std::string path = tmp.file("storage/rec/update.json");
    rt::writeFileAtomic(path, "first");
    rt::writeFileAtomic(path, "second, longer");
    EXPECT_EQ(tmp.read("storage/rec/update.json"), "second, longer");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(tmp.file("storage/rec"))) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);

    std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    rt::writeFileAtomic(path, std::span<const std::uint8_t>(bytes));
    EXPECT_EQ(rt::readFileBytes(path, 16), bytes);
}

TEST_F(AtomicWrite, RefusesTheApplicationFolderAndReportsFailures) {
    EXPECT_THROW(rt::writeFileAtomic(tmp.file("app/x.txt"), "x"), rt::SecurityError);
    EXPECT_FALSE(std::filesystem::exists(tmp.file("app/x.txt")));
    EXPECT_THROW(rt::writeFileAtomic("relative.txt", "x"), rt::ArgumentError);
    // A folder where the file should go: the rename fails, the folder stays.
    std::filesystem::create_directories(tmp.file("storage/dir/inner"));
    EXPECT_THROW(rt::writeFileAtomic(tmp.file("storage/dir"), "x"), rt::IOError);
    EXPECT_TRUE(std::filesystem::is_directory(tmp.file("storage/dir/inner")));
}

TEST_F(AtomicWrite, APrivateFileHasMode0600WhateverTheUmask) {
    const std::string path = tmp.file("storage/item");
    const mode_t old = ::umask(0);
    rt::writeFilePrivate(path, "secret");
    rt::writeFilePrivate(path, "again");  // a replaced file keeps the mode
    ::umask(old);
    EXPECT_EQ(tmp.read("storage/item"), "again");
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AtomicWrite, ReadHelpersCapAndReportMissingFiles) {
    tmp.write("storage/f.bin", std::string(100, 'x'));
    EXPECT_EQ(rt::readFileText(tmp.file("storage/f.bin"), 100).size(), 100u);
    EXPECT_THROW(rt::readFileText(tmp.file("storage/f.bin"), 99), rt::IOError);
    try {
        rt::readFileBytes(tmp.file("storage/none"), 10);
        FAIL();
    } catch (const rt::IOError& e) {
        EXPECT_EQ(e.errorID(), 3003);
    }
}

}  // namespace

/*
 * Checks the path rules and the file writers, from plain string tables to real writes in a
 * temporary folder. The two tables fix which relative paths are accepted and how one is joined to
 * a root, with an empty optional for a refusal. The AtomicWrite tests install roots in a temporary
 * folder and write below "storage", while a write below "app" has to fail. Two of them use a child
 * process: one to run under a file-size limit, the other to get the id of a process that has
 * ended.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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
    // Empty for a refusal. A ".." part is refused wherever it stands, even in "a/../b", which
    // would stay inside; resolveInside works such a path out instead.
    std::optional<std::string> out;
};

TEST(SafePath, SafeRelativeTable) {
    // The s suffix keeps the bytes after a NUL. Without it "a\0b" would arrive as "a" and be
    // accepted.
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
    // The path is followed part by part: "a/../../b" goes down one, up one and then above the
    // root, where it is refused whatever comes next. An empty path gives the root itself.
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

    // Going up from "/" stays at "/": after a and b the third ".." has no effect, and c gives
    // "/c". With "/" as its root, resolveInside refuses ".." instead.
    EXPECT_EQ(rt::normalizeAbsolutePath("//a/./b/../../../c/"), "/c");
    EXPECT_EQ(rt::normalizeAbsolutePath("/"), "/");
    EXPECT_EQ(rt::normalizeAbsolutePath("/.."), "/");

    EXPECT_TRUE(rt::isPathInside("/a/b", "/a/b"));
    EXPECT_TRUE(rt::isPathInside("/a/b", "/a/b/c"));
    // Whole parts are compared: "/a/bc" begins with the text "/a/b" but is a sibling folder.
    EXPECT_FALSE(rt::isPathInside("/a/b", "/a/bc"));
    EXPECT_FALSE(rt::isPathInside("/a/b", "/a"));
    EXPECT_TRUE(rt::isPathInside("/", "/x"));
}

class AtomicWrite : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each gets its own tmp, and the roots are
    // in place before its first write.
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
    // The one entry is update.json; a temporary file left behind by either write would make it
    // two.
    EXPECT_EQ(entries, 1);

    std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    rt::writeFileAtomic(path, std::span<const std::uint8_t>(bytes));
    // The cap of 16 leaves room for the four bytes, and the 0 among them must not end the content
    // early.
    EXPECT_EQ(rt::readFileBytes(path, 16), bytes);
}

TEST_F(AtomicWrite, RefusesTheApplicationFolderAndReportsFailures) {
    EXPECT_THROW(rt::writeFileAtomic(tmp.file("app/x.txt"), "x"), rt::SecurityError);
    // The refusal has to come before anything is created at the target.
    EXPECT_FALSE(std::filesystem::exists(tmp.file("app/x.txt")));
    EXPECT_THROW(rt::writeFileAtomic("relative.txt", "x"), rt::ArgumentError);
    // A folder where the file should go: the rename fails, the folder stays.
    std::filesystem::create_directories(tmp.file("storage/dir/inner"));
    EXPECT_THROW(rt::writeFileAtomic(tmp.file("storage/dir"), "x"), rt::IOError);
    EXPECT_TRUE(std::filesystem::is_directory(tmp.file("storage/dir/inner")));
}

TEST_F(AtomicWrite, APrivateFileHasMode0600WhateverTheUmask) {
    const std::string path = tmp.file("storage/item");
    // With a umask of 0 the system removes no permission bits, so mode 0600 has to come from the
    // writer itself. The umask belongs to the whole process and is therefore put back.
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
    // The cap is inclusive: 100 bytes pass at 100, and at 99 the read throws instead of returning
    // a cut text.
    EXPECT_THROW(rt::readFileText(tmp.file("storage/f.bin"), 99), rt::IOError);
    try {
        rt::readFileBytes(tmp.file("storage/none"), 10);
        FAIL();
    } catch (const rt::IOError& e) {
        EXPECT_EQ(e.errorID(), 3003);
    }
}

// Under a file-size limit of 1 KiB, a save of 4 KiB over the file: 0 when it failed as on a full
// disk (IOError 3004) with the old file as it was and no temporary file left.
int saveUnderASizeLimit(const testsupport::TempDir& tmp) {
    // The soft limit of 1024 bytes is crossed by the 4096 written below. The result 2 keeps a
    // limit that could not be set apart from a failed check, which gives 1.
    const rlimit small{1024, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
    // Stays 0 if the write does not throw, and the result is then 1.
    int id = 0;
    try {
        rt::writeFileAtomic(tmp.file("storage/rec/lastversion.json"), std::string(4096, 'x'));
    } catch (const rt::IOError& e) {
        id = e.errorID();
    }
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp.file("storage/rec"))) files += e.exists();
    return id == 3004 && tmp.read("storage/rec/lastversion.json") == "old" && files == 1 ? 0 : 1;
}

// Past the process's file-size limit a save fails as on a full disk, where the signal of the
// limit would have ended the process.
TEST_F(AtomicWrite, AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    rt::writeFileAtomic(tmp.file("storage/rec/lastversion.json"), "old");
    // EXPECT_EXIT runs the call in a child process, so the limit does not reach the other tests.
    // _Exit runs no destructors, so the child does no clean-up through its copy of tmp.
    EXPECT_EXIT(std::_Exit(saveUnderASizeLimit(tmp)), ::testing::ExitedWithCode(0), "");
}

// Temporary files left by a process that is gone are removed, in sub-folders too; those of a
// running copy of this program (this one) and other names stay.
TEST_F(AtomicWrite, StaleTemporaryFilesOfThisProgramAreRemoved) {
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) std::_Exit(0);
    // An ended child keeps its process id until it is waited for, and would still look like a
    // running process.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string self = std::to_string(::getpid());
    // Each of these misses the form name, ".tmp-", process id, "-", number: "x" is no number,
    // "b.tmp-" has nothing after the dash, and "tmp-1-2" has no name and dot in front.
    const char* kept[] = {"storage/a.json", "storage/a.json.tmp-x-1", "storage/b.tmp-", "storage/tmp-1-2"};
    for (const char* name : kept) tmp.write(name, "k");
    tmp.write("storage/a.json.tmp-" + self + "-0", "k");
    tmp.write("storage/a.json.tmp-" + dead + "-3", "s");
    tmp.write("storage/deep/er/x.bin.tmp-" + dead + "-12", "s");
    // The two are the file beside a.json and the one two folders further down.
    EXPECT_EQ(rt::removeStaleTemporaryFiles(tmp.file("storage")), 2u);
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(tmp.file(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(tmp.file("storage/a.json.tmp-" + self + "-0")));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("storage/a.json.tmp-" + dead + "-3")));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("storage/deep/er/x.bin.tmp-" + dead + "-12")));
    // A folder that does not exist means nothing to remove, not an error.
    EXPECT_EQ(rt::removeStaleTemporaryFiles(tmp.file("none")), 0u);
}

}  // namespace

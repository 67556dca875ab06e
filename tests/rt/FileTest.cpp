/*
 * Checks rt::File on a temporary folder tree: how urls and native paths map to each other, how
 * paths resolve, what status and listings report, and how creation and deletion succeed or fail.
 * The fixture installs the tree as the runtime's roots, with app:/ on its app folder and
 * app-storage:/ on its storage folder. Tests prepare the disk through TempDir or std::filesystem,
 * act through rt::File, then look at the disk again. Background deletions also need a FrameDriver,
 * whose turns carry the work forward and deliver the events.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/Error.h"
#include "rt/File.h"
#include "rt/FileOperation.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "rt/IOErrorEvent.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override { tmp.installRoots(); }

    // Answers -1 when nothing is thrown. Only IOError is caught, so a SecurityError or
    // ArgumentError escapes and fails the test instead of passing for an id.
    template <class F>
    int ioErrorId(F f) {
        try {
            f();
        } catch (const rt::IOError& e) {
            return e.errorID();
        }
        return -1;
    }

    testsupport::TempDir tmp;
};

TEST_F(FileTest, UrlFormsAreAcceptedAndRoundTrip) {
    // An input, the one canonical url it must become, and the path it names on disk.
    struct Case {
        std::string in, url, native;
    };
    std::string app = tmp.file("app"), st = tmp.file("storage");
    // Several spellings meet in one url: doubled and trailing slashes go, the scheme is
    // lowercased, and ".." cannot climb above the root. In "app:/a/../../b" the first ".." removes
    // a, the second has nothing left to remove, and b lands at the root. A "%" that starts no
    // valid escape is taken literally, so "100%.txt" comes back as "100%25.txt".
    const Case cases[] = {
        {"app:/a/b.png", "app:/a/b.png", app + "/a/b.png"},
        {"app:a/b.png", "app:/a/b.png", app + "/a/b.png"},
        {"app:/", "app:/", app},
        {"app:", "app:/", app},
        {"app://x//y/", "app:/x/y", app + "/x/y"},
        {"app:/a/../../b", "app:/b", app + "/b"},
        {"app-storage:/s/t.dat", "app-storage:/s/t.dat", st + "/s/t.dat"},
        {"app-storage:s", "app-storage:/s", st + "/s"},
        {"app-storage:", "app-storage:/", st},
        {"APP:/x", "app:/x", app + "/x"},
        {"app:/a%20b/%E5%90%8D.txt", "app:/a%20b/%E5%90%8D.txt", app + "/a b/名.txt"},
        {"app:/a b/名.txt", "app:/a%20b/%E5%90%8D.txt", app + "/a b/名.txt"},  // unescaped
        {"app:/100%.txt", "app:/100%25.txt", app + "/100%.txt"},
        {"file:///tmp/a%23b", "file:///tmp/a%23b", "/tmp/a#b"},
        {"file:///tmp/a#b", "file:///tmp/a%23b", "/tmp/a#b"},
        {"file://localhost/tmp/x", "file:///tmp/x", "/tmp/x"},
        {"file:/tmp/x", "file:///tmp/x", "/tmp/x"},
        {"/tmp/a%20b", "file:///tmp/a%2520b", "/tmp/a%20b"},  // native paths are literal
        {"/", "file:///", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        rt::File f(c.in);
        EXPECT_EQ(f.url(), c.url);
        EXPECT_EQ(f.nativePath(), c.native);
        EXPECT_EQ(rt::File(f.url()), f);  // every url the layer makes reads back
    }
    // The refused inputs are an empty text, a relative path, a foreign scheme, a file url naming
    // another host, and a zero byte, escaped or raw. The last string is built with its length of
    // 4, since otherwise it would end at the zero byte.
    for (std::string bad : {std::string(), std::string("relative/path"), std::string("http://x/y"),
                            std::string("file://host/x"), std::string("app:/a%00b"),
                            std::string("/a\0b", 4)})
        EXPECT_THROW(rt::File{bad}, rt::ArgumentError) << bad;
}

TEST_F(FileTest, NamesParentsAndRoots) {
    rt::File f("app:/dir/archive.tar.gz");
    EXPECT_EQ(f.name(), "archive.tar.gz");
    // The extension is what follows the last dot, so "tar" is not part of it. A name without a dot
    // has no extension, while a leading dot counts as one: ".hidden" gives "hidden".
    EXPECT_EQ(f.extension(), "gz");
    EXPECT_EQ(rt::File("app:/dir/README").extension(), std::nullopt);
    EXPECT_EQ(rt::File("app:/dir/.hidden").extension(), "hidden");
    EXPECT_TRUE(rt::File("app-storage:/.cfg").isHidden());
    EXPECT_FALSE(f.isHidden());

    EXPECT_EQ(f.parent()->url(), "app:/dir");
    EXPECT_EQ(f.parent()->parent()->url(), "app:/");
    // The parent chain ends at the scheme's root, although the folder behind it has a parent on
    // disk. Code that walks upwards can stop at the empty optional.
    EXPECT_FALSE(f.parent()->parent()->parent().has_value());
    EXPECT_FALSE(rt::File::applicationStorageDirectory().parent().has_value());
    EXPECT_EQ(rt::File("/tmp").parent()->nativePath(), "/");
    EXPECT_FALSE(rt::File("/").parent().has_value());

    EXPECT_EQ(rt::File::applicationDirectory().url(), "app:/");
    // A root has no name in its url, so the name comes from the folder on disk.
    EXPECT_EQ(rt::File::applicationDirectory().name(), "app");
    EXPECT_EQ(rt::File::applicationStorageDirectory().url(), "app-storage:/");
    rt::File docs = rt::File::documentsDirectory();
    // The documents folder has no scheme of its own and shows as a file url. The native path
    // begins with a slash, which gives the usual three.
    EXPECT_EQ(docs.url(), "file://" + tmp.file("documents"));
    EXPECT_EQ(docs.nativePath(), tmp.file("documents"));
    EXPECT_TRUE(docs.isDirectory());
}

TEST_F(FileTest, ResolvePath) {
    rt::File base("app:/a/b");
    EXPECT_EQ(base.resolvePath("c/d.png").url(), "app:/a/b/c/d.png");
    EXPECT_EQ(base.resolvePath("./c/../e").url(), "app:/a/b/e");
    EXPECT_EQ(base.resolvePath("../../../../x").url(), "app:/x");  // ".." stops at the root
    EXPECT_EQ(base.resolvePath("").url(), "app:/a/b");
    // An absolute path or a full url replaces the base altogether, even when it leads to another
    // root.
    EXPECT_EQ(base.resolvePath("/tmp/abs").url(), "file:///tmp/abs");
    EXPECT_EQ(base.resolvePath("app-storage:/k").url(), "app-storage:/k");
    EXPECT_EQ(rt::File("/tmp").resolvePath("../../etc").nativePath(), "/etc");
    EXPECT_EQ(rt::File::documentsDirectory().resolvePath("save/1.dat").nativePath(),
              tmp.file("documents/save/1.dat"));

    // The data-path form refuses to leave the root instead of clamping.
    EXPECT_EQ(rt::resolveInside(base, "c\\d")->url(), "app:/a/b/c/d");
    // The limit is the base itself, not the scheme's root: "../c" would be app:/a/c, still inside
    // app:/, and is refused all the same.
    EXPECT_FALSE(rt::resolveInside(base, "../c").has_value());
    EXPECT_FALSE(rt::resolveInside(rt::File::documentsDirectory(), "/etc/passwd").has_value());
    // A ".." is accepted as long as the path stays within the base; x/../y never goes above it.
    EXPECT_EQ(rt::resolveInside(rt::File::documentsDirectory(), "x/../y")->nativePath(),
              tmp.file("documents/y"));
}

TEST_F(FileTest, StatusOfFilesAndFolders) {
    tmp.write("storage/f.bin", "12345");
    rt::File f("app-storage:/f.bin");
    EXPECT_TRUE(f.exists());
    EXPECT_FALSE(f.isDirectory());
    EXPECT_EQ(f.size(), 5u);
    struct stat st {};
    // An ASSERT, because the comparison below means nothing if st was not filled.
    ASSERT_EQ(stat(f.nativePath().c_str(), &st), 0);
    // modificationDate() counts milliseconds and st_mtim.tv_sec whole seconds, so the division
    // drops the fraction before comparing.
    EXPECT_EQ(f.modificationDate() / 1000, st.st_mtim.tv_sec);

    rt::File dir = rt::File::applicationStorageDirectory();
    EXPECT_TRUE(dir.isDirectory());
    // A folder answers 0 rather than an error, so a size of 0 does not tell an empty file from a
    // folder.
    EXPECT_EQ(dir.size(), 0u);

    rt::File missing("app-storage:/none");
    // exists() answers false for a missing path, whereas the calls that need the entry throw 3003.
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(ioErrorId([&] { missing.size(); }), 3003);
    EXPECT_EQ(ioErrorId([&] { missing.modificationDate(); }), 3003);
    EXPECT_EQ(ioErrorId([&] { missing.getDirectoryListing(); }), 3003);
    EXPECT_EQ(ioErrorId([&] { f.getDirectoryListing(); }), 3007);
}

TEST_F(FileTest, ListingIsSortedByBytes) {
    for (const char* n : {"b", "B", "a.txt", "_z", "中", "a", ".h", "10", "9"})
        tmp.write(std::string("storage/list/") + n, "x");
    fs::create_directories(tmp.file("storage/list/dir"));
    std::vector<std::string> names;
    for (const auto& f : rt::File("app-storage:/list").getDirectoryListing()) {
        names.push_back(f.name());
        EXPECT_EQ(f.parent()->url(), "app-storage:/list");
    }
    // Plain byte order, with no locale or number rules: "10" precedes "9" because '1' is less than
    // '9', capitals precede "_" and small letters, and the UTF-8 name comes last as its first byte
    // is above ASCII. Hidden entries are listed, and folders are mixed in with files.
    std::vector<std::string> expected{".h", "10", "9", "B", "_z", "a", "a.txt", "b", "dir", "中"};
    EXPECT_EQ(names, expected);
}

TEST_F(FileTest, CreateAndDelete) {
    rt::File deep("app-storage:/x/y/z");
    deep.createDirectory();
    EXPECT_TRUE(deep.isDirectory());
    deep.createDirectory();  // exists already: nothing happens

    tmp.write("storage/x/y/z/f.txt", "data");
    rt::File file = deep.resolvePath("f.txt");
    // Only an existing folder makes createDirectory() a quiet no-op; a regular file of that name
    // is an error.
    EXPECT_EQ(ioErrorId([&] { file.createDirectory(); }), 3002);
    EXPECT_EQ(ioErrorId([&] { deep.deleteFile(); }), 3006);
    EXPECT_EQ(ioErrorId([&] { file.deleteDirectory(); }), 3007);

    rt::File x("app-storage:/x");
    // Without the recursive argument, a folder with anything in it is refused with 3010 and its
    // contents stay untouched.
    EXPECT_EQ(ioErrorId([&] { x.deleteDirectory(); }), 3010);
    EXPECT_TRUE(file.exists());

    file.deleteFile();
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(ioErrorId([&] { file.deleteFile(); }), 3003);
    // This works without the recursive argument only because f.txt was deleted first.
    deep.deleteDirectory();
    EXPECT_FALSE(deep.exists());
    tmp.write("storage/x/y/g.txt", "data");
    x.deleteDirectory(true);
    EXPECT_FALSE(x.exists());
    // The recursive form does not treat a missing folder as already done.
    EXPECT_EQ(ioErrorId([&] { x.deleteDirectory(true); }), 3003);
}

TEST_F(FileTest, DeletingALinkedFolderKeepsItsTarget) {
    tmp.write("documents/real/keep.txt", "k");
    fs::create_directory_symlink(tmp.file("documents/real"), tmp.file("storage/link"));
    // The recursive deletion must remove the link itself and not descend through it, or keep.txt
    // would be lost.
    rt::File("app-storage:/link").deleteDirectory(true);
    // fs::exists follows links, so a dangling link would also give false. The check of keep.txt
    // below shows that the target is still there, so the link is what went.
    EXPECT_FALSE(fs::exists(tmp.file("storage/link")));
    EXPECT_EQ(tmp.read("documents/real/keep.txt"), "k");
}

TEST_F(FileTest, ApplicationFolderIsReadOnly) {
    tmp.write("app/res/a.png", "png");
    // The second entry names the same file as the first by its native path, so the protection must
    // go by location and not by the app: scheme. The last one does not exist, and must still give
    // a SecurityError rather than a missing-file error.
    std::vector<rt::File> places{rt::File("app:/res/a.png"), rt::File(tmp.file("app/res/a.png")),
                                 rt::File("app:/res"), rt::File("app:/new")};
    for (const auto& f : places) {
        SCOPED_TRACE(f.url());
        EXPECT_THROW(f.deleteFile(), rt::SecurityError);
        EXPECT_THROW(f.deleteDirectory(true), rt::SecurityError);
        EXPECT_THROW(f.createDirectory(), rt::SecurityError);
        EXPECT_THROW(f.checkWritable(), rt::SecurityError);
    }
    EXPECT_EQ(tmp.read("app/res/a.png"), "png");
    EXPECT_FALSE(fs::exists(tmp.file("app/new")));
    // Reading is fine.
    EXPECT_EQ(rt::File("app:/res/a.png").size(), 3u);
    EXPECT_EQ(rt::File("app:/res").getDirectoryListing().size(), 1u);
}

// The background deletions end on a later turn with exactly one event, as the synchronous calls
// would have ended; a folder larger than one slice takes several turns.
TEST_F(FileTest, AsyncDeletesEndWithOneEventOnALaterTurn) {
    rt::FrameDriver driver;
    tmp.write("storage/one.txt", "x");
    tmp.write("storage/full/keep.txt", "x");
    fs::create_directories(tmp.file("storage/empty"));
    // Two full slices and five entries more, so that one turn cannot finish the tree.
    const size_t many = rt::FileOperation::kSliceEntries * 2 + 5;
    for (size_t i = 0; i < many; ++i) tmp.write("storage/tree/d" + std::to_string(i % 7) + "/f" + std::to_string(i), "x");

    struct Case {
        const char* what;
        // A function rather than a ready operation, so that each deletion starts inside the loop,
        // just before its listeners are attached.
        std::function<std::shared_ptr<rt::FileOperation>()> start;
        int errorId;  // 0: "complete"
        const char* gone;
    };
    const Case cases[] = {
        {"file", [] { return rt::File("app-storage:/one.txt").deleteFileAsync(); }, 0, "storage/one.txt"},
        {"empty folder", [] { return rt::File("app-storage:/empty").deleteDirectoryAsync(); }, 0, "storage/empty"},
        {"tree", [] { return rt::File("app-storage:/tree").deleteDirectoryAsync(true); }, 0, "storage/tree"},
        {"missing file", [] { return rt::File("app-storage:/none").deleteFileAsync(); }, 3003, nullptr},
        {"missing folder", [] { return rt::File("app-storage:/none").deleteDirectoryAsync(true); }, 3003, nullptr},
        {"folder as file", [] { return rt::File("app-storage:/full").deleteFileAsync(); }, 3006, nullptr},
        {"full folder without contents", [] { return rt::File("app-storage:/full").deleteDirectoryAsync(); }, 3010, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> events;
        int errorId = 0;
        auto op = c.start();
        // Listeners are added after the operation has started. That is in time only because no
        // event is sent before a later turn, which the empty check below confirms.
        op->addEventListener("complete", rt::fn([&] { events.push_back("complete"); }));
        op->addEventListener("ioError", rt::fn([&](rt::IOErrorEvent& e) {
            events.push_back("ioError");
            errorId = e.errorID;
        }));
        EXPECT_TRUE(events.empty());
        op.reset();  // the layer holds it
        ASSERT_TRUE(driver.runUntil([&] { return !events.empty(); }, 50));
        // Extra turns after the first event, so that a second one would be counted. The listeners
        // refer to variables of this loop pass, so they have to be finished with before it ends.
        driver.turns(3);
        EXPECT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], c.errorId ? "ioError" : "complete");
        EXPECT_EQ(errorId, c.errorId);
        // Set only for the deletions that succeed; the failing cases have nothing to look for.
        if (c.gone) {
            EXPECT_FALSE(fs::exists(tmp.file(c.gone)));
        }
    }
    // Two cases aimed at this folder, one as a file and one without the recursive argument.
    // Neither may have removed its content.
    EXPECT_EQ(tmp.read("storage/full/keep.txt"), "x");

    // Cancelled: no event, and the rest of the folder stays.
    for (size_t i = 0; i < many; ++i) tmp.write("storage/big/f" + std::to_string(i), "x");
    int events = 0;
    auto op = rt::File("app-storage:/big").deleteDirectoryAsync(true);
    op->addEventListener("complete", rt::fn([&] { ++events; }));
    // One turn lets the deletion begin but not end, so the cancel below meets it halfway.
    driver.turn();
    op->cancel();
    driver.turns(10);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(fs::exists(tmp.file("storage/big")));

    // Under the application folder the start itself is refused.
    tmp.write("app/res/a.png", "png");
    // The SecurityError is thrown by the call itself, so the caller gets no operation and no
    // ioError event to wait for.
    EXPECT_THROW(rt::File("app:/res/a.png").deleteFileAsync(), rt::SecurityError);
    EXPECT_THROW(rt::File("app:/res").deleteDirectoryAsync(true), rt::SecurityError);
}

TEST_F(FileTest, AccessDeniedIsAnIOError) {
    // The superuser is not held back by permission bits, so the deletions and creations below
    // would not be denied.
    if (geteuid() == 0) GTEST_SKIP() << "root ignores permissions";
    tmp.write("storage/locked/f", "x");
    // Removing or adding an entry needs write permission on the folder that holds it. Read and
    // execute stay, so the path can still be looked up and the missing write permission is what
    // gives 3001.
    fs::permissions(tmp.file("storage/locked"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(ioErrorId([] { rt::File("app-storage:/locked/f").deleteFile(); }), 3001);
    EXPECT_EQ(ioErrorId([] { rt::File("app-storage:/locked/new/dir").createDirectory(); }), 3001);
}

}  // namespace

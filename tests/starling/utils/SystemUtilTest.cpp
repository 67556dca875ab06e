// Platform answers under each profile, the per-version storage folder and its write test, the
// removal of old version folders, and the text and byte logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anes/deviceInfo/deviceInfo.h"
#include "rt/Application.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/FrameDriver.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "starling/utils/SystemUtil.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using starling::utils::SystemUtil;

// The names of a folder's entries, sorted (none when the folder is missing).
std::vector<std::string> names(const std::string& dir) {
    std::vector<std::string> out;
    // With an error code the iterator for a missing folder is simply at its end; without one the
    // constructor would throw.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename());
    // Directory order is unspecified, and the tests compare whole lists.
    std::sort(out.begin(), out.end());
    return out;
}

// Encodes expected text in code page 936, so that a log file can be compared byte for byte. Plain
// ASCII comes out unchanged, which is why only lines with Chinese text need it.
std::string gb(std::string_view text) {
    std::vector<uint8_t> b = rt::encodeText(text, rt::Charset::Cp936);
    return std::string(b.begin(), b.end());
}

// SystemUtil, the settings and the platform profile hold static state, so each test starts from a
// known identity, an own set of folders and a fixed time. A test that changes the profile or the
// folders halfway has to reset SystemUtil to see the change, unless the cached answer is what it
// checks.
class SystemUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        use(R"({"applicationID":"com.x.y","versionNumber":"1.0.5","name":"Kelb"})");
        dir.installRoots();
        // 2024-01-01 00:00:00 UTC, 08:00:00 in the fake clock's zone (UTC+8).
        driver.clock().setWall(1704067200000.0);
    }
    // The state outlives the fixture object; left as it is, a profile or device value set by one
    // test would reach the next.
    void TearDown() override {
        SystemUtil::deviceInfo = rt::Value::null();
        SystemUtil::reset();
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }

    // Installs settings and the profile they describe, and forgets the cached answers.
    static void use(std::string_view settingsJson) {
        // The order runs from source to cache: the profile is derived from the settings, and
        // SystemUtil's answers from the profile. Resetting SystemUtil last means that no answer
        // from the old profile is kept.
        rt::Settings::setCurrent(rt::Settings::loadFromText(settingsJson));
        rt::PlatformProfile::reset();
        SystemUtil::reset();
    }
    // The profile of that kind with the identity and asset folder of the current settings.
    static void useKind(rt::PlatformKind kind) {
        // Works on a copy of the settings' JSON with only the profile kind changed. The current
        // settings stay as they were, so a later useKind starts from the same identity.
        rt::Settings::Json json = rt::Settings::current().json();
        json["profile"] = rt::PlatformProfile::kindName(kind);
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings(json)));
        SystemUtil::reset();
    }

    std::string docs(const std::string& rel) const { return dir.file("documents/" + rel); }
    // Holds only for the identity installed by SetUp: com.x.y and 1.0.5 are joined by an
    // underscore and their dots become underscores. Tests that install another identity spell out
    // their own paths.
    std::string logDir() const { return docs("Vomira/com_x_y_1_0_5/log"); }

    testsupport::TempDir dir;
    rt::FrameDriver driver;
};

TEST_F(SystemUtilTest, PlatformAnswersFollowTheProfile) {
    struct Case {
        rt::PlatformKind kind;
        bool ios, android, windows, desktop;
        std::string platform, version, platDir;
    } cases[] = {
        {rt::PlatformKind::Desktop, false, false, true, true, "WIN", "WINDOWS 10", "res_and"},
        {rt::PlatformKind::IOS, true, false, false, false, "IOS", "IPHONE OS 14.0", "res_ios"},
        {rt::PlatformKind::Android, false, true, false, false, "AND", "LINUX 4.19", "res_and"},
    };
    for (const auto& c : cases) {
        rt::PlatformProfile::setCurrent(rt::PlatformProfile(c.kind));
        // The answers are cached, so without this the second and third profile would still get
        // those of the first.
        SystemUtil::reset();
        const char* kind = rt::PlatformProfile::kindName(c.kind);
        EXPECT_EQ(SystemUtil::isIOS(), c.ios) << kind;
        EXPECT_EQ(SystemUtil::isAndroid(), c.android) << kind;
        EXPECT_EQ(SystemUtil::isWindows(), c.windows) << kind;
        EXPECT_EQ(SystemUtil::isDesktop(), c.desktop) << kind;
        EXPECT_EQ(SystemUtil::platform(), c.platform) << kind;
        EXPECT_EQ(SystemUtil::SystemVersion(), c.version) << kind;
        EXPECT_EQ(SystemUtil::platDir(), c.platDir) << kind;
    }
}

TEST_F(SystemUtilTest, TheDesktopAssetFolderIsASettingAndAnEmptyOneIsAskedAgain) {
    use(R"({"platDir":"res_ios"})");
    EXPECT_EQ(SystemUtil::platDir(), "res_ios");
    // Phone profiles keep their own folder whatever the setting says.
    useKind(rt::PlatformKind::Android);
    EXPECT_EQ(SystemUtil::platDir(), "res_and");

    use(R"({"platDir":""})");
    EXPECT_EQ(SystemUtil::platDir(), "");
    // SystemUtil is not reset here, so the answer can change from empty to res_and only if the
    // empty one was not kept.
    rt::PlatformProfile::setCurrent(rt::PlatformProfile(rt::PlatformKind::Desktop));
    EXPECT_EQ(SystemUtil::platDir(), "res_and") << "an empty answer is not cached";
    // A found answer is.
    rt::PlatformProfile::setCurrent(rt::PlatformProfile(rt::PlatformKind::IOS));
    // The iOS profile by itself answers res_ios; still getting res_and shows the cached answer at
    // work.
    EXPECT_EQ(SystemUtil::platDir(), "res_and");
}

TEST_F(SystemUtilTest, StoragePathNameAndVersion) {
    EXPECT_EQ(SystemUtil::userStoragePath(), "Vomira/com_x_y_1_0_5");
    EXPECT_EQ(SystemUtil::applicationName(), "Kelb");
    EXPECT_EQ(SystemUtil::applicationVersion(), "1.0.5");

    // The device-information class answers the installed bundle's id (on a phone).
    use(R"({"applicationID":"com.x.y","versionNumber":"1.0.5","profile":"ios",
            "deviceInfo":{"plist":{"CFBundleIdentifier":"com.store.build"}}})");
    // The value holds an instance of the class. The bundle id from the plist then replaces com.x.y
    // in the folder name, while the version still comes from the settings.
    SystemUtil::deviceInfo = rt::Value(std::make_shared<anes::deviceInfo::deviceInfo>());
    EXPECT_EQ(SystemUtil::userStoragePath(), "Vomira/com_store_build_1_0_5");
    // A value that cannot answer falls back to the runtime's application id.
    SystemUtil::reset();
    SystemUtil::deviceInfo = rt::Value("not the class");
    EXPECT_EQ(SystemUtil::userStoragePath(), "Vomira/com_x_y_1_0_5");

    // Ids and versions that could not stand in one folder name stay inside it.
    use(R"({"applicationID":"../a/b","versionNumber":"1/../2"})");
    // Each dot and slash becomes one underscore. "../a/b" gives ___a_b and "1/../2" gives 1____2,
    // and one more underscore joins them, so the result has a single level below the maker's
    // folder.
    EXPECT_EQ(SystemUtil::userStoragePath(), "Vomira/___a_b_1____2");
}

TEST_F(SystemUtilTest, DocumentsFolderIsTestedOnceWithAFileOfOneByte) {
    // The first call after a reset makes the version folder and writes the test file into it; the
    // next check reads that file back.
    EXPECT_EQ(SystemUtil::documentsDirectory().nativePath(), dir.file("documents"));
    EXPECT_EQ(dir.read("documents/Vomira/com_x_y_1_0_5/sd0test.txt"), std::string(1, '\1'));

    // A documents folder that cannot be written: the storage folder serves for the whole run.
    SystemUtil::reset();
    fs::remove_all(docs("Vomira"));
    // A plain file with the maker's folder name keeps the version folder from being created, so
    // the write test fails.
    dir.write("documents/Vomira", "a file in the way");
    EXPECT_EQ(SystemUtil::documentsDirectory().nativePath(), dir.file("storage"));
    fs::remove(docs("Vomira"));
    // The obstacle is gone, but without a reset the earlier choice stands. Switching midway would
    // split the data of one run over two folders.
    EXPECT_EQ(SystemUtil::documentsDirectory().nativePath(), dir.file("storage"));

    // iOS uses the documents folder as it is and never writes the test file.
    fs::remove_all(docs("Vomira"));
    useKind(rt::PlatformKind::IOS);
    EXPECT_EQ(SystemUtil::documentsDirectory().nativePath(), dir.file("documents"));
    // The folder was removed just before, so even a version folder created without the test file
    // would show here.
    EXPECT_FALSE(fs::exists(docs("Vomira")));
}

TEST_F(SystemUtilTest, OldVersionFoldersGoAndEverythingElseStays) {
    // Of these six only com_x_y_1_0_4 is to go. com_x_y_z_1_0_0 also begins with com_x_y_, but a z
    // follows where the version should start: a bare prefix match would delete the data of another
    // application. my_com_x_y_1_0_4 has the id, but not at the start.
    for (std::string d : {"com_x_y_1_0_4/sub", "com_x_y_1_0_5/log", "com_x_y_1_0_5_1",
                          "com_x_y_z_1_0_0", "com_a_b_1_0_4", "my_com_x_y_1_0_4"})
        fs::create_directories(docs("Vomira/" + d));
    dir.write("documents/Vomira/com_x_y_1_0_4/sub/data.bin", "old");
    dir.write("documents/Vomira/com_x_y_1_0_3", "an old plain file");
    dir.write("documents/Vomira/com_x_y_1_0_3.txt", "not a version");
    dir.write("documents/com_x_y_1_0_2/keep.txt", "outside the maker's folder");
    // A link among the entries goes as a link; what it points to stays.
    dir.write("elsewhere/com_x_y_1_0_1/keep.txt", "behind a link");
    fs::create_directory_symlink(dir.file("elsewhere/com_x_y_1_0_1"),
                                 docs("Vomira/com_x_y_1_0_1"));

    SystemUtil::deleteOldVersionFiles();
    // Gone are the 1_0_4 folder with its contents, the plain file 1_0_3 and the link 1_0_1. The
    // kind of entry does not matter, only its name.
    EXPECT_EQ(names(docs("Vomira")),
              (std::vector<std::string>{"com_a_b_1_0_4", "com_x_y_1_0_3.txt", "com_x_y_1_0_5",
                                        "com_x_y_1_0_5_1", "com_x_y_z_1_0_0",
                                        "my_com_x_y_1_0_4"}));
    // The test itself never writes sd0test.txt: removing old versions first asks for the documents
    // folder, and that runs the write test.
    EXPECT_EQ(names(docs("Vomira/com_x_y_1_0_5")),
              (std::vector<std::string>{"log", "sd0test.txt"}));
    EXPECT_EQ(dir.read("documents/com_x_y_1_0_2/keep.txt"), "outside the maker's folder");
    // A recursive removal that followed the link would have emptied this folder.
    EXPECT_EQ(dir.read("elsewhere/com_x_y_1_0_1/keep.txt"), "behind a link");
}

TEST_F(SystemUtilTest, OldVersionRemovalStaysOutOfALinkedMakersFolder) {
    dir.write("elsewhere/com_x_y_1_0_4/keep.txt", "x");
    // The link has to exist before the first SystemUtil call that tests the documents folder,
    // since that call would create a real folder under this name. The entry behind the link has an
    // old version's name, so it would be deleted if the link were followed.
    fs::create_directory_symlink(dir.file("elsewhere"), docs("Vomira"));
    SystemUtil::deleteOldVersionFiles();
    EXPECT_EQ(dir.read("elsewhere/com_x_y_1_0_4/keep.txt"), "x");

    // Without an application id nothing carries it.
    fs::remove(docs("Vomira"));
    // With an empty id the part before the version shrinks to a single underscore, which _1_0_4
    // would match.
    dir.write("documents/Vomira/_1_0_4/keep.txt", "x");
    use(R"({"applicationID":"","versionNumber":"1.0.5"})");
    SystemUtil::deleteOldVersionFiles();
    EXPECT_EQ(dir.read("documents/Vomira/_1_0_4/keep.txt"), "x");
}

TEST_F(SystemUtilTest, FilelogWritesOneGb2312FileNamedAfterTheFirstTitle) {
    SystemUtil::filelog("", "switched off");
    EXPECT_FALSE(fs::exists(logDir())) << "an empty title writes nothing";

    SystemUtil::filelog("a", 1, "b");
    // 61 seconds take the clock from 08:00:00 to 08:01:01. Later lines carry the new time, while
    // the file name keeps the time and title of the first line.
    driver.clock().advance(61000);
    SystemUtil::filelog("c", "中文", 2.5, true, rt::Value());
    SystemUtil::filelog("", "still off");

    EXPECT_EQ(names(logDir()), std::vector<std::string>{"log_a_20240101080000.txt"});
    // The title is not part of the line. Each value is followed by a blank, the last one too, so
    // the blank before the line break belongs to the format.
    EXPECT_EQ(dir.read("documents/Vomira/com_x_y_1_0_5/log/log_a_20240101080000.txt"),
              "2024-01-01 08:00:00 1 b \n" +
                  gb("2024-01-01 08:01:01 中文 2.5 true undefined \n"));

    // The list form writes the same line.
    std::vector<rt::Value> args{rt::Value(7), rt::Value("x")};
    // The title "d" opens no file of its own: the line lands in the file named after "a".
    SystemUtil::filelogValues("d", args);
    EXPECT_TRUE(dir.read("documents/Vomira/com_x_y_1_0_5/log/log_a_20240101080000.txt")
                    .ends_with("2024-01-01 08:01:01 7 x \n"));
}

TEST_F(SystemUtilTest, FilelogKeepsSecretsOut) {
    // The arguments cover the ways a secret can arrive: as the argument after a telling name, with
    // or without a colon, as a query parameter, as a JSON value and as name=value. In the JSON
    // text the escaped quote does not end the value, so nothing of a\"b is left over. A query
    // value ends at the ampersand and a name=value one at the blank, which is why x=1 and def
    // remain.
    SystemUtil::filelog("s", "password", "hunter2", "token:", "t0k", "login?user=bob&pwd=p&x=1",
                        R"({"sign":"a\"b","id":7,"appKey": "k"})", "sessionKey=abc def");
    EXPECT_EQ(dir.read("documents/Vomira/com_x_y_1_0_5/log/log_s_20240101080000.txt"),
              "2024-01-01 08:00:00 password *** token: *** login?user=bob&pwd=***&x=1 "
              R"({"sign":"***","id":7,"appKey": "***"} sessionKey=*** def )"
              "\n");
}

TEST_F(SystemUtilTest, FilelogNeverThrowsAndNeverLeavesTheLogFolder) {
    // A file where the log folder should be: the line is lost.
    dir.write("documents/Vomira/com_x_y_1_0_5/log", "in the way");
    SystemUtil::filelog("a", "lost");
    SystemUtil::filelog_bin("a", rt::ByteArray(std::vector<uint8_t>{1}));
    // The unchanged content shows that neither call replaced the file or appended to it.
    EXPECT_EQ(dir.read("documents/Vomira/com_x_y_1_0_5/log"), "in the way");

    fs::remove(logDir());
    // Makes SystemUtil choose its folder and log file anew, now that the obstacle is gone.
    SystemUtil::reset();
    // The length is given because a plain literal would end at the zero byte and leave just "a",
    // an ordinary title.
    const std::string titles[] = {"../../x", "a/b", std::string("a\0b", 3)};
    for (const std::string& title : titles) {
        SystemUtil::filelog(title, "y");
        SystemUtil::filelog_bin(title, rt::ByteArray(std::vector<uint8_t>{1}));
    }
    // Not even a log folder appears, so these titles are dropped and not rewritten into usable
    // ones. The next check looks one level up, where a title with ../ could have left something.
    EXPECT_EQ(names(docs("Vomira/com_x_y_1_0_5")), std::vector<std::string>{"sd0test.txt"});
    EXPECT_EQ(names(docs("Vomira")), std::vector<std::string>{"com_x_y_1_0_5"});
}

TEST_F(SystemUtilTest, ByteDumpsAppendPerSecondAndAnEmptyDumpTouchesTheFile) {
    SystemUtil::filelog_bin("dump", rt::ByteArray(std::vector<uint8_t>{}));
    EXPECT_EQ(names(logDir()), std::vector<std::string>{"log_dump_20240101080000.bin"});
    EXPECT_EQ(dir.read("documents/Vomira/com_x_y_1_0_5/log/log_dump_20240101080000.bin"), "");

    rt::ByteArray bytes(std::vector<uint8_t>{0, 1, 0xFF});
    bytes.setPosition(2);  // the whole array, whatever its position
    SystemUtil::filelog_bin("dump", bytes);
    // Same title and same second, so this goes to the end of the same file: 0, 1, 0xFF and then z.
    // The null pointer after it adds nothing.
    SystemUtil::filelog_bin("dump", std::make_shared<rt::ByteArray>(std::vector<uint8_t>{'z'}));
    SystemUtil::filelog_bin("dump", std::shared_ptr<rt::ByteArray>());
    // Unlike the text log, a dump takes the current second into its file name, so one second later
    // a new file starts.
    driver.clock().advance(1000);
    SystemUtil::filelog_bin("dump", bytes);
    SystemUtil::filelog_bin("", bytes);

    EXPECT_EQ(names(logDir()), (std::vector<std::string>{"log_dump_20240101080000.bin",
                                                         "log_dump_20240101080001.bin"}));
    // The length keeps the leading zero byte from ending the string at once. The z can follow \xFF
    // directly because it is not a hex digit.
    EXPECT_EQ(dir.read("documents/Vomira/com_x_y_1_0_5/log/log_dump_20240101080000.bin"),
              std::string("\0\1\xFFz", 4));
    EXPECT_EQ(dir.read("documents/Vomira/com_x_y_1_0_5/log/log_dump_20240101080001.bin"),
              std::string("\0\1\xFF", 3));
}

TEST_F(SystemUtilTest, CallsWaitForTheApplicationToBeActive) {
    auto app = rt::Application::nativeApplication();
    std::string calls;
    auto record = rt::fn([&](std::string tag, int n) { calls += tag + std::to_string(n) + " "; });
    ASSERT_TRUE(SystemUtil::isApplicationActive());
    // While the application is active the call runs before this returns; nothing is queued.
    SystemUtil::executeWhenApplicationIsActive(record, {rt::Value("now"), rt::Value(1)});
    EXPECT_EQ(calls, "now1 ");

    app->setActive(false);
    EXPECT_FALSE(SystemUtil::isApplicationActive());
    SystemUtil::executeWhenApplicationIsActive(record, {rt::Value("a"), rt::Value(1)});
    SystemUtil::executeWhenApplicationIsActive(record, {rt::Value("b"), rt::Value(2)});
    EXPECT_EQ(calls, "now1 ");
    app->setActive(true);
    // Both calls run inside setActive, in the order they were handed in and each with its own
    // arguments.
    EXPECT_EQ(calls, "now1 a1 b2 ");
    // Each waiting call runs once.
    app->setActive(false);
    // This also leaves the application active for later tests; TearDown does not restore that
    // state.
    app->setActive(true);
    EXPECT_EQ(calls, "now1 a1 b2 ");
}

}  // namespace

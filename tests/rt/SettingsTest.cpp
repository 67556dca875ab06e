/*
 * Checks settings read from JSON and what is derived from them: the platform profile and the
 * folder roots. The current settings and the current profile are shared by the whole process, so a
 * test that replaces them changes what later code in that process sees. FileRoots::resolve works
 * out roots and warnings from settings and an application folder, and FileRoots::set installs the
 * roots that isWriteProtected goes by. The Roots tests first point the data and runtime folders of
 * the environment into a temporary folder, because default roots and links are placed there.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "support/TempDir.h"

namespace {

// Some values are there to fail a typed read: "big" is above 2147483647, the largest 32-bit int,
// and "f" is not whole. There is no "platDir", so platDir() gives its default, "res_and".
const char* kSample = R"({
  "applicationID": "test.client",
  "name": "Test",
  "versionNumber": "1.2.3",
  "profile": "android",
  "timeouts": {"connect": 15000, "ratio": 0.5, "retry": true, "big": 3000000000, "f": 2.5},
  "label": "ch1"
})";

TEST(Settings, TypedGettersByPathWithDefaults) {
    auto s = rt::Settings::loadFromText(kSample);
    EXPECT_EQ(s.applicationID(), "test.client");
    EXPECT_EQ(s.versionNumber(), "1.2.3");
    EXPECT_EQ(s.platDir(), "res_and");
    EXPECT_EQ(s.getInt("timeouts.connect"), 15000);
    EXPECT_DOUBLE_EQ(s.getDouble("timeouts.ratio"), 0.5);
    // A whole number can be read as a double; the reverse fails for 2.5 below.
    EXPECT_DOUBLE_EQ(s.getDouble("timeouts.connect"), 15000.0);
    EXPECT_TRUE(s.getBool("timeouts.retry"));
    EXPECT_EQ(s.getString("label"), "ch1");
    EXPECT_EQ(s.getString("hosts.login", "127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(s.getInt("label.deeper", 7), 7);  // a path through a non-object is absent
    EXPECT_TRUE(s.has("timeouts"));
    EXPECT_FALSE(s.has("nothing"));
    EXPECT_EQ(s.sub("timeouts").getInt("connect"), 15000);
    // An absent path gives empty settings, so reads chained onto it fall back to their defaults. A
    // path to something other than an object throws, as "label" does below.
    EXPECT_EQ(s.sub("absent").getInt("x", 3), 3);

    // A value of the wrong type is a visible error, not a silent default.
    EXPECT_THROW(s.getInt("label"), rt::TypeError);
    EXPECT_THROW(s.getInt("timeouts.big"), rt::TypeError);
    EXPECT_THROW(s.getInt("timeouts.f"), rt::TypeError);
    EXPECT_THROW(s.getString("timeouts.connect"), rt::TypeError);
    EXPECT_THROW(s.getBool("label"), rt::TypeError);
    EXPECT_THROW(s.sub("label"), rt::TypeError);
}

TEST(Settings, MalformedInputIsAClearError) {
    // Valid JSON, but nested 100000 levels deep: a reader that recurses without a limit would run
    // out of stack instead of throwing.
    std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Besides broken JSON the list has valid JSON with an array or a string at the top, where
    // settings need an object. c_str() gives the last entry the same type as the literals, which
    // the braced list requires.
    for (std::string bad :
         {"", "{", "[1,2]", "\"text\"", "{\"a\": 1,}", "{\"a\": nul}", deep.c_str()}) {
        try {
            rt::Settings::loadFromText(bad);
            FAIL() << bad;
        } catch (const rt::SyntaxError& e) {
            EXPECT_EQ(e.errorID(), 1132);
            // Text that did not come from a file is named "settings text" in the message; for a
            // file the message has the path instead.
            EXPECT_NE(e.message().find("settings text"), std::string::npos) << e.message();
        }
    }
}

TEST(Settings, LoadsAFileAndNamesItInErrors) {
    testsupport::TempDir tmp;
    auto s = rt::Settings::load(tmp.write("settings.json", kSample));
    EXPECT_EQ(s.name(), "Test");

    // The text breaks off before the value, so reading the file works and parsing fails with a
    // SyntaxError. A missing file gives an IOError.
    std::string bad = tmp.write("bad.json", "{\"name\": ");
    try {
        rt::Settings::load(bad);
        FAIL();
    } catch (const rt::SyntaxError& e) {
        EXPECT_NE(e.message().find(bad), std::string::npos) << e.message();
    }
    try {
        rt::Settings::load(tmp.file("missing.json"));
        FAIL();
    } catch (const rt::IOError& e) {
        EXPECT_EQ(e.errorID(), 3003);
    }
}

TEST(Settings, CurrentIsReplaceable) {
    // Needs a process in which the initial settings have not been replaced yet. The sample stays
    // current when the test ends.
    EXPECT_EQ(rt::Settings::current().applicationID(), "vomira.client");
    const uint64_t before = rt::Settings::generation();
    rt::Settings::setCurrent(rt::Settings::loadFromText(kSample));
    EXPECT_EQ(rt::Settings::current().applicationID(), "test.client");
    // Readers that keep what they derived know the settings were replaced.
    EXPECT_NE(rt::Settings::generation(), before);
}

TEST(PlatformProfile, KindsAnswerEveryQuestionConsistently) {
    struct Case {
        rt::PlatformKind kind;
        // The desktop kind answers yes to both isWindows and isDesktop, the other two to one
        // question each.
        bool ios, android, windows, desktop;
        // Compared with the first four characters of the version, so the blank belongs to it.
        const char* tag;
        const char* word;
    };
    const Case cases[] = {
        {rt::PlatformKind::Desktop, false, false, true, true, "WIN ", "pc"},
        {rt::PlatformKind::IOS, true, false, false, false, "IOS ", "ios"},
        {rt::PlatformKind::Android, false, true, false, false, "AND ", "android"},
    };
    for (const auto& c : cases) {
        rt::PlatformProfile p(c.kind);
        // Adds the name of the kind to a failure inside the loop, which otherwise would not tell
        // which row it came from.
        SCOPED_TRACE(rt::PlatformProfile::kindName(c.kind));
        EXPECT_EQ(p.isIOS(), c.ios);
        EXPECT_EQ(p.isAndroid(), c.android);
        EXPECT_EQ(p.isWindows(), c.windows);
        EXPECT_EQ(p.isDesktop(), c.desktop);
        EXPECT_EQ(p.capabilities().version.substr(0, 4), c.tag);
        EXPECT_EQ(p.updatePlatform(), c.word);
        EXPECT_FALSE(p.capabilities().isDebugger);
        EXPECT_GT(p.capabilities().screenResolutionX, 0);
        EXPECT_GT(p.capabilities().screenDPI, 0);
        EXPECT_EQ(p.platDir(), "res_and");
        // The name made from a kind has to parse back to the same kind.
        EXPECT_EQ(rt::PlatformProfile::parseKind(rt::PlatformProfile::kindName(c.kind)), c.kind);
    }
}

TEST(PlatformProfile, FromSettingsAndSwitching) {
    // The default is the desktop profile built from the current settings.
    EXPECT_TRUE(rt::PlatformProfile::current().isDesktop());
    EXPECT_EQ(rt::PlatformProfile::current().capabilities().screenResolutionX, 1920);

    auto s = rt::Settings::loadFromText(
        R"({"applicationID": "a.b", "name": "N", "versionNumber": "9.8.7", "profile": "ios",
            "platDir": "res_ios", "screen": {"width": 800, "height": 600, "dpi": 132}})");
    auto p = rt::PlatformProfile::fromSettings(s);
    EXPECT_TRUE(p.isIOS());
    EXPECT_EQ(p.platDir(), "res_ios");
    EXPECT_EQ(p.applicationID(), "a.b");
    EXPECT_EQ(p.name(), "N");
    EXPECT_EQ(p.versionNumber(), "9.8.7");
    EXPECT_EQ(p.capabilities().screenResolutionX, 800);
    EXPECT_DOUBLE_EQ(p.capabilities().screenDPI, 132);

    rt::PlatformProfile::setCurrent(p);
    EXPECT_TRUE(rt::PlatformProfile::current().isIOS());
    rt::PlatformProfile::setCurrent(rt::PlatformProfile(rt::PlatformKind::Android));
    EXPECT_TRUE(rt::PlatformProfile::current().isAndroid());

    // After a reset the profile follows the current settings again.
    rt::Settings::setCurrent(s);
    // Drops the Android profile set by hand above, so that current() is worked out from s, whose
    // profile is "ios".
    rt::PlatformProfile::reset();
    EXPECT_TRUE(rt::PlatformProfile::current().isIOS());

    // An unknown profile name is an error, not a silent fall back to the desktop.
    EXPECT_THROW(rt::PlatformProfile::fromSettings(
                     rt::Settings::loadFromText(R"({"profile": "Windows"})")),
                 rt::ArgumentError);
}

// Folder roots: defaults under the data home, refusal of unsafe configured roots, safe links.
class Roots : public ::testing::Test {
protected:
    void SetUp() override {
        // setenv copies the text, so the temporary string from file() has to last only for the
        // call. The 1 replaces a value that is already set.
        setenv("XDG_DATA_HOME", tmp.file("data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", tmp.file("run").c_str(), 1);
        std::filesystem::create_directories(tmp.file("run"));
        // The blank in the name is wanted: it makes a folder whose path is not accepted as it
        // stands.
        std::filesystem::create_directories(tmp.file("my app"));
    }
    testsupport::TempDir tmp;
};

TEST_F(Roots, DefaultsAndConfiguredRoots) {
    auto r = rt::FileRoots::resolve(rt::Settings::loadFromText(R"({"applicationID": "x.y"})"),
                                    tmp.file("app/"));
    // The slash at the end of the folder passed in is dropped.
    EXPECT_EQ(r.roots.application, tmp.file("app"));
    EXPECT_EQ(r.roots.storage, tmp.file("data/x.y/storage"));
    EXPECT_EQ(r.roots.documents, tmp.file("data/x.y/documents"));
    EXPECT_TRUE(r.warnings.empty());

    r = rt::FileRoots::resolve(
        rt::Settings::loadFromText(R"({"roots": {"storage": "st/../store",
                                       "documents": "/opt/docs/", "application": "res"}})"),
        tmp.file("app"));
    EXPECT_EQ(r.roots.storage, tmp.file("app/store"));  // relative to the application folder
    // An absolute root is kept where it points and only loses its trailing slash.
    EXPECT_EQ(r.roots.documents, "/opt/docs");
    // "res" is joined to the folder passed in and does not become the base of the other roots:
    // storage above is app/store, not app/res/store.
    EXPECT_EQ(r.roots.application, tmp.file("app/res"));
}

TEST_F(Roots, UnsafeRootsAreRefusedOrLinked) {
    auto r = rt::FileRoots::resolve(
        rt::Settings::loadFromText(R"({"applicationID": "x.y",
            "roots": {"storage": "/tmp/has space", "documents": "/tmp/é"}})"),
        tmp.file("my app"));
    // A configured root with a blank or a non-ASCII letter is given up for the default. The
    // application folder has no such substitute, so it gets a link instead.
    EXPECT_EQ(r.roots.storage, tmp.file("data/x.y/storage"));
    EXPECT_EQ(r.roots.documents, tmp.file("data/x.y/documents"));
    // The application folder itself has a space: it is reached through a safe link.
    EXPECT_EQ(r.roots.application, tmp.file("run/x.y/application"));
    EXPECT_EQ(std::filesystem::read_symlink(r.roots.application), tmp.file("my app"));
    // One warning each for the storage, the documents and the application folder.
    EXPECT_EQ(r.warnings.size(), 3u);

    // An unsafe application id does not become a folder name.
    r = rt::FileRoots::resolve(rt::Settings::loadFromText(R"({"applicationID": "../x"})"),
                               tmp.file("app"));
    // Used as a folder name, "../x" would lead out of its place in the data home, so a fixed id is
    // used instead.
    EXPECT_EQ(r.roots.storage, tmp.file("data/vomira.client/storage"));

    // The order is application, storage, documents. Unlike resolve, set does not look for a
    // substitute: it throws on a path with a blank and on a relative one.
    EXPECT_THROW(rt::FileRoots::set({tmp.file("app"), "/tmp/a b", tmp.file("d")}),
                 rt::ArgumentError);
    EXPECT_THROW(rt::FileRoots::set({"relative", tmp.file("s"), tmp.file("d")}),
                 rt::ArgumentError);
}

TEST_F(Roots, UnsafeDataHomeGetsSafeLinksToo) {
    // Here the default itself contains a blank, so there is nothing to fall back to, and storage
    // is reached through a link in the runtime folder.
    setenv("XDG_DATA_HOME", tmp.file("my app/data").c_str(), 1);
    auto r = rt::FileRoots::resolve(rt::Settings::loadFromText(R"({"applicationID": "x.y"})"),
                                    tmp.file("app"));
    EXPECT_EQ(r.roots.storage, tmp.file("run/x.y/storage"));
    // The writable target is made, so the link is usable at once.
    EXPECT_TRUE(std::filesystem::is_directory(r.roots.storage));
    // The real folder behind the link stays in the data home.
    EXPECT_TRUE(std::filesystem::is_directory(tmp.file("my app/data/x.y/storage")));
}

TEST_F(Roots, WriteProtectionCoversTheApplicationFolderOnly) {
    // Storage lies inside the application folder here, and the deeper root decides: app/store/y
    // may be written, while app/y, to which "app/x/../y" comes down, may not.
    rt::FileRoots::set({tmp.file("app"), tmp.file("app/store"), tmp.file("docs")});
    EXPECT_TRUE(rt::FileRoots::isWriteProtected(tmp.file("app")));
    EXPECT_TRUE(rt::FileRoots::isWriteProtected(tmp.file("app/x/../y")));
    EXPECT_FALSE(rt::FileRoots::isWriteProtected(tmp.file("app/store/y")));
    // "apple" begins with the letters of "app" but is a different folder.
    EXPECT_FALSE(rt::FileRoots::isWriteProtected(tmp.file("apple")));
    EXPECT_FALSE(rt::FileRoots::isWriteProtected(tmp.file("docs/a")));
    // A link from a writable place into the application folder does not open it up.
    std::filesystem::create_directories(tmp.file("app/res"));
    std::filesystem::create_directories(tmp.file("docs"));
    std::filesystem::create_directory_symlink(tmp.file("app/res"), tmp.file("docs/res"));
    // a.png does not exist, so the answer has to come from its parent: docs/res is a link that
    // leads to app/res, inside the application folder.
    EXPECT_TRUE(rt::FileRoots::isWriteProtected(tmp.file("docs/res/a.png")));
}

}  // namespace

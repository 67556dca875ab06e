// How assets are named and keyed when enqueued, the store listings' filter, and the byte tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "starling/utils/AssetManager.h"

namespace {

using starling::utils::AssetManager;
using starling::utils::NamedStore;

// The extension runs from the last dot to the end, query included, and is the whole text when
// there is no dot. A trailing slash leaves no base name, while a trailing dot stays in the base
// name and leaves no extension.
TEST(AssetNaming, BaseNamesAndExtensions) {
    struct Case {
        const char* url;
        std::optional<std::string> base, ext;
    } cases[] = {
        {"a/b/c.png?x=1", "c", "png?x=1"},
        {"assets/x", "x", "assets/x"},
        {"ui/login.vmpk", "login", "vmpk"},
        {"a.b.c", "a.b", "c"},
        {"app:/assets/ui/ui_base.vmpk", "ui_base", "vmpk"},
        {"dir\\file.xml", "file", "xml"},
        {"trailing/", std::nullopt, "trailing/"},
        {"name.", "name.", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetManager::getBasenameFromUrl(c.url), c.base) << c.url;
        EXPECT_EQ(AssetManager::getExtensionFromUrl(c.url), c.ext) << c.url;
    }
    auto assets = AssetManager::getme();
    // The name is the base name with its percent escapes decoded.
    EXPECT_EQ(assets->getName(std::string("ui/my%20pic.png")), "my pic");
    EXPECT_EQ(assets->getName(rt::File("app:/assets/fonts/adobeblack.fnt")), "adobeblack");
    // Without a base name there is nothing to key the asset by, so getName throws instead of
    // answering an empty name.
    EXPECT_THROW(assets->getName(std::string("folder/")), rt::ArgumentError);
    EXPECT_THROW(assets->getName(std::string("")), rt::ArgumentError);
}

// The rows share one queue and run in order, so a count builds on the rows before it and the first
// one needs an empty queue. A refused duplicate still answers its name; the unchanged count is
// what shows the refusal. A skipped file answers an empty string.
TEST(AssetNaming, EnqueueKeysRefuseANameTwiceAndSkipToolFiles) {
    auto assets = AssetManager::getme();
    struct Case {
        const char* path;
        const char* result;  // what enqueueWithName answers
        int queued;          // the queue's length afterwards
    } cases[] = {
        {"ui/a.png", "a", 1},
        {"ui/a.xml", "a", 2},          // key a_xml
        {"ui/a.fnt", "a", 3},          // key a_fnt
        {"other/a.png", "a", 3},       // key a again: refused
        {"ui/a.jpg", "a", 3},
        {"ui/layout.tps", "", 3},      // tool project files are skipped
        {"ui/b.XML", "b", 4},          // key b (the extension is kept as written)
        {"ui/b.png", "b", 4},
        {"app:/ui/c.png", "c", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(assets->enqueueWithName(std::string(c.path)), c.result) << c.path;
        EXPECT_EQ(assets->numQueuedAssets(), c.queued) << c.path;
    }
    for (const char* key : {"a", "a_xml", "a_fnt", "b", "c"})
        EXPECT_TRUE(assets->itemsMap().contains(key)) << key;
    EXPECT_EQ(assets->queue().back().asset, AssetManager::RawAsset(std::string("ui/c.png")))
        << "application files are queued as relative paths";
    // Each entry holds its own copy of the options.
    assets->setScaleFactor(2);
    // The first entry was queued at scale 1 and keeps it; the new factor reaches entries queued
    // from now on.
    EXPECT_EQ(assets->queue().front().options.scale, 1);
    EXPECT_EQ(assets->enqueueWithName(std::string("ui/d.png"), "named"), "named");
    EXPECT_EQ(assets->queue().back().options.scale, 2);

    // Emptying the queue frees its names.
    assets->purgeQueue();
    EXPECT_TRUE(assets->itemsMap().empty());
    // The key "a" was refused a second time above and is accepted again once the purge has cleared
    // the map.
    EXPECT_EQ(assets->enqueueWithName(std::string("ui/a.png")), "a");
    EXPECT_EQ(assets->numQueuedAssets(), 1);
}

TEST(AssetNaming, ListingsMatchSubstringsAndSortWithoutCase) {
    NamedStore<int> store;
    for (const char* k : {"login_bg", "bg_1", "Bg_2", "ui_base", "main_ui"}) store.put(k, 1);
    // The filter respects case, so "Bg_2" is left out here although the sort ignores case.
    EXPECT_EQ(AssetManager::getDictionaryKeys(store, "bg"),
              (std::vector<std::string>{"bg_1", "login_bg"}));
    EXPECT_EQ(AssetManager::getDictionaryKeys(store).size(), 5u);
    // The list passed in is added to and sorted together with the matches; its "zz" stays although
    // it does not contain "ui".
    EXPECT_EQ(AssetManager::getDictionaryKeys(store, "ui", {"zz"}),
              (std::vector<std::string>{"main_ui", "ui_base", "zz"}));
    // With case respected, "Bg_2" would come first, since 'B' is 66 and 'b' is 98.
    EXPECT_EQ(AssetManager::getDictionaryKeys(store, "_")[0], "bg_1");
    EXPECT_EQ(AssetManager::getDictionaryKeys(store, "_")[1], "Bg_2");
}

// Byte order marks of UTF-8, UTF-16 and UTF-32 are stepped over, as are spaces and line ends.
// Bytes that run out before a real character give false. The last row shows that just the first
// character of the wanted text is compared: 'x' matches "xyz".
TEST(AssetNaming, ByteTestsSkipMarksAndWhiteSpace) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* ch;
        bool result;
    } cases[] = {
        {{0xEF, 0xBB, 0xBF, 0x20, 0x0D, 0x0A, '{'}, "{", true},
        {{0x00, 0x00, 0x00}, "{", false},
        {{0x00, 0x00, 0xFE, 0xFF, '<'}, "<", true},
        {{0xFF, 0xFE, 0x00, 0x00, '<'}, "<", true},
        {{0xFE, 0xFF, '['}, "[", true},
        {{0xEF, 0xBB, 0xBF}, "{", false},
        {{' ', '\t', '{'}, "{", false},  // a tab is not skipped
        {{}, "{", false},
        {{'x'}, "xyz", true},
    };
    for (const Case& c : cases) {
        rt::ByteArray b(c.bytes);
        EXPECT_EQ(AssetManager::ByteArrayStartsWith(b, c.ch), c.result)
            << testing::PrintToString(c.bytes);
    }
    EXPECT_TRUE(AssetManager::StringStartsWith("  <a/>", "<"));
    // The first character is a real one, so the search ends there and does not go on to the '<'.
    EXPECT_FALSE(AssetManager::StringStartsWith("中<", "<"));
}

TEST(AssetNaming, PrependedCallbacksRunNewThenOld) {
    std::string order;
    rt::Function oldFn = rt::fn([&](int v) { order += "old" + std::to_string(v); });
    rt::Function newFn = rt::fn([&](int v) { order += "new" + std::to_string(v); });
    AssetManager::prependCallback(oldFn, newFn)(7);
    EXPECT_EQ(order, "new7old7");
    // With one side missing the other function itself comes back, not a wrapper around it, so
    // comparing by identity still works.
    EXPECT_EQ(AssetManager::prependCallback({}, newFn), newFn);
    EXPECT_EQ(AssetManager::prependCallback(oldFn, {}), oldFn);
}

}  // namespace

/*
 * Checks how the asset manager keeps and releases byte arrays: removal drops the name, empties the
 * array on request and logs verbosely, while the static pair hands out fresh arrays and clears
 * returned ones.
 */
#include <gtest/gtest.h>

#include "starling/utils/AssetManager.h"
#include "support/LogCapture.h"

namespace {

using starling::utils::AssetManager;

TEST(AssetManager, RemovingAByteArrayLogsVerboselyAndOptionallyEmptiesIt) {
    testsupport::LogCapture log;
    auto assets = AssetManager::getme();
    EXPECT_EQ(assets, AssetManager::getme());
    // The local pointers keep both arrays alive past their removal, so their lengths can still be
    // read.
    auto kept = std::make_shared<rt::ByteArray>("abc", 3);
    auto emptied = std::make_shared<rt::ByteArray>("xyz", 3);
    assets->addByteArray("kept", kept);
    assets->addByteArray("emptied", emptied);
    EXPECT_EQ(assets->getByteArray("kept"), kept);

    assets->removeByteArray("kept", false);
    assets->removeByteArray("emptied", true);
    // An unknown name is no error and is logged like the others, which makes the third verbose
    // line.
    assets->removeByteArray("never", true);
    EXPECT_EQ(assets->getByteArray("kept"), nullptr);
    EXPECT_EQ(assets->getByteArray("emptied"), nullptr);
    EXPECT_EQ(kept->length(), 3u);
    EXPECT_EQ(emptied->length(), 0u);
    // Book-keeping: written at the verbose level, which the console leaves out by default.
    EXPECT_TRUE(log.traces().empty());
    ASSERT_EQ(log.verbose().size(), 3u);
    EXPECT_EQ(log.verbose()[0], "Removing byte array 'kept'");
    EXPECT_EQ(log.verbose()[2], "Removing byte array 'never'");
}

TEST(AssetManager, PopGivesANewArrayAndPushEmptiesOne) {
    auto a = AssetManager::PopByteArray();
    auto b = AssetManager::PopByteArray();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->length(), 0u);
    a->writeUTFBytes("data");
    // Moved off zero so that the reset by the push can be seen.
    a->setPosition(2);
    AssetManager::PushByteArray(a);
    EXPECT_EQ(a->length(), 0u);
    EXPECT_EQ(a->position(), 0u);
    AssetManager::PushByteArray(nullptr);
}

}  // namespace

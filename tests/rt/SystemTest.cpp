/*
 * Checks that the memory figures of rt::System grow with real use, asking for only half of the
 * block to allow for other changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rt/System.h"

TEST(System, MemoryFiguresAreTheResidentSet) {
    auto before = rt::System::totalMemory();
    EXPECT_GT(before, 1u << 20);
    EXPECT_GT(rt::System::privateMemory(), 1u << 20);
    // Touching 64 MiB shows in the figure.
    std::vector<char> block(64u << 20, 1);
    EXPECT_GT(rt::System::totalMemory(), before + (32u << 20));
    EXPECT_EQ(block[12345], 1);
    rt::System::gc();
    rt::System::pauseForGCIfCollectionImminent();
}

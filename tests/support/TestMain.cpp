#include <gtest/gtest.h>

#include "rt/WorkerDomain.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    // As the program does at exit: no background worker outlives the statics it uses.
    rt::WorkerDomain::terminateAll(5000);
    return result;
}

// The text input's word filter.
#include <gtest/gtest.h>

#include "component/K3Edit.h"

namespace {

// Checks that an edit leaves a filter word alone until its own filter is on, then masks it
// whatever its case.
TEST(K3Edit, TheWordFilterMasksEveryMatchOnlyWhileSet) {
    component::K3Component::setFilterText("bad");
    component::K3Edit e;
    e.setText("bad and BAD");
    EXPECT_EQ(e.text(), "bad and BAD");
    e.setFilter(true);
    e.setText("bad and BAD");
    EXPECT_EQ(e.text(), "* and *");
}

}  // namespace

// The treasure cache: appending and replacing the storage, removing what the server reports as
// taken out, and the cache's end with the session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/treasure/treasureData.h"

namespace {

using ui::treasure::treasureData;

// getme() hands out one shared cache, and the points sit in a static beside it, so a test that did
// not end the session would leak its wins into the next. The teardown reads _self instead of
// calling getme(), which would make a new cache just to dispose of it.
class TreasureCache : public ::testing::Test {
protected:
    void TearDown() override {
        if (auto t = treasureData::_self) t->disposedata();
    }
    // Entry i holds item number 7400 + i, so a number left after a removal tells which position,
    // counted from 1, it came from: 7403 was the third.
    static std::vector<std::string> storage(int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i) out.push_back(std::to_string(7400 + i) + "=1");
        return out;
    }
};

TEST_F(TreasureCache, AddAndSetTakeTheFieldsFromTheThirdOn) {
    auto& t = *treasureData::getme();
    treasureData::myjf = 7;
    t.addLst({"4", "120"});
    EXPECT_TRUE(t.getLst().empty());
    t.addLst({"4", "120", "7401=1", "7402=2"});
    t.addLst({"4", "130", "7403=5"});
    EXPECT_EQ(t.getLst(), (std::vector<std::string>{"7401=1", "7402=2", "7403=5"}));
    EXPECT_EQ(treasureData::myjf, 7);  // add leaves the points alone

    // Two fields replace the storage with nothing: the points become 250 and the three stored
    // entries go. The null list further down changes neither points nor storage.
    const std::vector<std::string> two{"3", "250"};
    t.setLst(&two);
    EXPECT_EQ(treasureData::myjf, 250);
    EXPECT_TRUE(t.getLst().empty());
    const std::vector<std::string> three{"3", "260", "7409=1"};
    t.setLst(&three);
    EXPECT_EQ(t.getLst(), std::vector<std::string>{"7409=1"});
    t.setLst(nullptr);
    EXPECT_EQ(treasureData::myjf, 260);
    EXPECT_EQ(t.getLst().size(), 1u);
}

// Positions count from 1 in the storage as it stood before the removal. Taking out 2 first would
// move 7408 to position 7, and the removal of 7 would then hit it instead of 7407; going from the
// largest down avoids the shift. A repeated 2 must not take 7403 as well.
TEST_F(TreasureCache, DelitemRemovesEachReportedPositionOnceLargestFirst) {
    struct Case {
        const char* what;
        int stored;
        std::vector<std::string> fields;
        std::vector<int> left;  // the stored numbers left, in order
    };
    const Case cases[] = {
        {"2 and 7 of 8", 8, {"5", "2", "7"}, {1, 3, 4, 5, 6, 8}},
        {"in any order", 8, {"5", "7", "2"}, {1, 3, 4, 5, 6, 8}},
        {"past the end", 3, {"5", "4"}, {1, 2, 3}},
        {"the same twice", 4, {"5", "2", "2"}, {1, 3, 4}},
        {"below 1 and not numbers", 3, {"5", "0", "-1", "x", ""}, {1, 2, 3}},
        {"the last one", 3, {"5", "3"}, {1, 2}},
        {"only the command", 2, {"5"}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& t = *treasureData::getme();
        t.mytreasure = storage(c.stored);
        auto fields = c.fields;
        t.Delitem({9}, fields);
        // The command number is taken off the caller's array.
        EXPECT_EQ(fields, std::vector<std::string>(c.fields.begin() + 1, c.fields.end()));
        std::vector<std::string> want;
        for (int n : c.left) want.push_back(std::to_string(7400 + n) + "=1");
        EXPECT_EQ(t.getLst(), want);
    }
}

TEST_F(TreasureCache, DisposedataStartsAnEmptySession) {
    const auto first = treasureData::getme();
    first->mytreasure = storage(2);
    first->infolst = {"甲+7401+1"};
    first->infolst2 = {"乙+7402+1"};
    treasureData::myjf = 40;
    // The points and tmp_objLst are statics, so a new instance alone would not reset them;
    // disposedata has to.
    treasureData::tmp_objLst = rt::Value::newObject();
    EXPECT_EQ(treasureData::getme(), first);

    first->disposedata();
    EXPECT_FALSE(treasureData::_self);
    EXPECT_EQ(treasureData::myjf, 0);
    EXPECT_TRUE(treasureData::tmp_objLst.isNullish());
    const auto second = treasureData::getme();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->mytreasure.empty());
    EXPECT_TRUE(second->infolst.empty());
    EXPECT_TRUE(second->infolst2.empty());
}

}  // namespace

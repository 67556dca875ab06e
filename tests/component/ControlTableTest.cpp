// The dialog's id table agrees with an ordered map under the operations its callers use: puts in
// any order with repeated ids, reads between them, assignment through [] and erasure.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/ControlTable.h"
#include "component/K3Panel.h"

namespace {

using component::ControlTable;
using component::K3Component;

// One step: 'p' put, 'a' assign through [], 'e' erase, 'r' read (compare everything).
struct Step {
    char op;
    int id;
};

void expectSame(const ControlTable& table, const std::map<int, std::shared_ptr<K3Component>>& model,
                const std::string& where) {
    ASSERT_EQ(table.size(), model.size()) << where;
    auto m = model.begin();
    for (const auto& [id, c] : table) {
        EXPECT_EQ(id, m->first) << where;
        EXPECT_EQ(c, m->second) << where << " id " << id;
        ++m;
    }
    for (const auto& [id, c] : model) {
        auto it = table.find(id);
        ASSERT_NE(it, table.end()) << where << " id " << id;
        EXPECT_EQ(it->second, c) << where << " id " << id;
    }
    EXPECT_EQ(table.find(-12345), table.end()) << where;
}

TEST(ControlTable, AgreesWithAnOrderedMap) {
    const std::vector<std::vector<Step>> cases = {
        // Ascending, as a flat layout builds.
        {{'p', 1}, {'p', 2}, {'p', 3}, {'r', 0}},
        // Depth-first build order with a repeated id, read once at the end.
        {{'p', 1}, {'p', 20}, {'p', 30}, {'p', 2}, {'p', 20}, {'p', 11}, {'p', 1}, {'r', 0}},
        // The same id put twice in a row, and repeats of the lowest and highest ids.
        {{'p', 5}, {'p', 5}, {'p', 9}, {'p', 0}, {'p', 9}, {'p', 0}, {'p', -3}, {'r', 0}},
        // Reads between puts: a put after a read goes in its place.
        {{'p', 8}, {'p', 4}, {'r', 0}, {'p', 6}, {'p', 4}, {'r', 0}, {'p', 10}, {'p', 1}, {'r', 0}},
        // Assignment and erasure mixed with unsorted puts.
        {{'p', 7}, {'p', 3}, {'a', 5}, {'p', 5}, {'a', 3}, {'e', 7}, {'p', 2}, {'e', 99}, {'r', 0}},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        ControlTable table;
        std::map<int, std::shared_ptr<K3Component>> model;
        for (size_t s = 0; s < cases[n].size(); ++s) {
            const Step step = cases[n][s];
            auto c = std::make_shared<component::K3Panel>();
            switch (step.op) {
            case 'p':
                table.put(step.id, c);
                model[step.id] = c;
                break;
            case 'a':
                table[step.id] = c;
                model[step.id] = c;
                break;
            case 'e':
                EXPECT_EQ(table.erase(step.id), model.erase(step.id));
                break;
            default:
                expectSame(table, model, "case " + std::to_string(n) + " step " + std::to_string(s));
            }
        }
        // A copy and a move keep the contents; the moved-from table is empty.
        ControlTable copy = table;
        expectSame(copy, model, "copy of case " + std::to_string(n));
        ControlTable moved = std::move(copy);
        expectSame(moved, model, "move of case " + std::to_string(n));
        EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move)
        // A copy is a snapshot: changes to either side leave the other alone.
        const auto snapshotModel = model;
        const ControlTable snapshot = table;
        table.put(-1, std::make_shared<component::K3Panel>());
        table.put(3, nullptr);
        moved[2] = std::make_shared<component::K3Panel>();
        expectSame(snapshot, snapshotModel, "snapshot of case " + std::to_string(n));
        EXPECT_EQ(table.find(3)->second, nullptr);
        EXPECT_EQ(table.size(), snapshotModel.size() + 1 + (snapshotModel.count(3) ? 0 : 1));
    }
}

// A panel that notes its id when it goes.
struct Noted : component::K3Panel {
    Noted(int id, std::vector<int>& gone) : id_(id), gone_(gone) {}
    ~Noted() override { gone_.push_back(id_); }
    int id_;
    std::vector<int>& gone_;
};

TEST(ControlTable, ReplacedEntriesGoAtTheNextReadAndReleaseIsHighestFirst) {
    std::vector<int> gone;
    ControlTable table;
    table.put(4, std::make_shared<Noted>(40, gone));
    table.put(2, std::make_shared<Noted>(2, gone));
    table.put(9, std::make_shared<Noted>(9, gone));
    table.put(4, std::make_shared<Noted>(4, gone));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(gone, std::vector<int>{40});
    table.releaseDescending();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(gone, (std::vector<int>{40, 9, 4, 2}));
}

}  // namespace

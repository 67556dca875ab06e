// Tree nodes: moving between parents, ordering, numbering rows, disposal; and the button
// parameter record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "component/K3ButtonParam.h"
#include "component/K3TreeBox.h"
#include "component/tree/TreeNode.h"
#include "rt/Error.h"

namespace {

using component::tree::TreeNode;
using Ptr = std::shared_ptr<TreeNode>;

// Copies the children out as raw pointers, so a whole list can be compared by identity and order.
// A null childs() gives an empty vector, so an empty result does not tell a node without a list
// from one whose list was emptied.
std::vector<TreeNode*> kids(const TreeNode& n) {
    std::vector<TreeNode*> out;
    if (n.childs())
        for (const auto& c : *n.childs()) out.push_back(c.get());
    return out;
}

TEST(TreeNode, AMovedNodeLeavesItsFormerParentAndTakesTheNewTreeBox) {
    auto box = std::make_shared<component::K3TreeBox>();
    auto a = std::make_shared<TreeNode>("a");
    auto b = std::make_shared<TreeNode>("b");
    auto c = std::make_shared<TreeNode>("c");
    // Only b gets the box, and before it has children. So c has none while under a, gains it by
    // being added to b, and loses it again when removed.
    b->setParentbox(box);
    a->addChild(c);
    EXPECT_EQ(c->parent(), a);
    EXPECT_EQ(c->parentbox(), nullptr);
    b->addChild(c);
    EXPECT_TRUE(kids(*a).empty());
    EXPECT_EQ(kids(*b), std::vector<TreeNode*>{c.get()});
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(c->parentbox(), box);
    b->removeChild(a);  // not a child: nothing
    EXPECT_EQ(kids(*b).size(), 1u);
    b->removeChild(c);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(c->parentbox(), nullptr);
}

TEST(TreeNode, AddingAChildAgainMovesItToTheEnd) {
    auto root = std::make_shared<TreeNode>("r");
    Ptr n[3] = {std::make_shared<TreeNode>("0"), std::make_shared<TreeNode>("1"), std::make_shared<TreeNode>("2")};
    for (auto& k : n) root->addChild(k);
    // n[2] is already last, so adding it again leaves 0, 1, 2. Adding n[0] next shows the move: 1,
    // 2, 0, with no duplicate entry.
    root->addChild(n[2]);
    EXPECT_EQ(kids(*root), (std::vector<TreeNode*>{n[0].get(), n[1].get(), n[2].get()}));
    root->addChild(n[0]);
    EXPECT_EQ(kids(*root), (std::vector<TreeNode*>{n[1].get(), n[2].get(), n[0].get()}));
    EXPECT_THROW(root->addChild(nullptr), rt::Error);
    // A node below itself would be a ring.
    EXPECT_THROW(n[0]->addChild(root), rt::ArgumentError);
    EXPECT_THROW(root->addChild(root), rt::ArgumentError);
}

TEST(TreeNode, ExpandRowMarksOnlyTheNodeOfNumberZero) {
    auto root = std::make_shared<TreeNode>("r");
    Ptr n[3] = {std::make_shared<TreeNode>("0"), std::make_shared<TreeNode>("1"), std::make_shared<TreeNode>("2")};
    for (auto& k : n) root->addChild(k);
    auto leaf = std::make_shared<TreeNode>("leaf");
    n[0]->addChild(leaf);
    root->expandRow(1);
    EXPECT_FALSE(root->expend);
    for (auto& k : n) EXPECT_FALSE(k->expend);
    EXPECT_FALSE(leaf->expend) << "numbered 3, under a child numbered 2";
    root->expandRow(0);
    EXPECT_TRUE(root->expend);
    // Numbers from -2 reach 0 at the second child.
    root->expandRow(-2);
    // From -2 the root is -2, n[0] is -1 and n[1] is 0. The leaf under n[0] does not use up a
    // number of its parent's siblings; if it did, n[1] would be 1 and stay unmarked.
    EXPECT_FALSE(n[0]->expend);
    EXPECT_TRUE(n[1]->expend);
}

TEST(TreeNode, DisposeDisposesEveryChild) {
    auto parent = std::make_shared<TreeNode>("p");
    auto root = std::make_shared<TreeNode>("r");
    parent->addChild(root);
    auto row = std::make_shared<starling::display::Sprite>();
    root->setMc(row);
    root->setData(rt::Value(5));
    Ptr n[3] = {std::make_shared<TreeNode>("0"), std::make_shared<TreeNode>("1"), std::make_shared<TreeNode>("2")};
    for (auto& k : n) root->addChild(k);
    n[1]->addChild(std::make_shared<TreeNode>("deep"));
    std::weak_ptr<TreeNode> weakRoot = root;
    root.reset();  // the parent holds it now
    // The temporary from lock() keeps the node alive while dispose() takes it out of its parent.
    // It dies at the end of this statement, so the weak pointer can be checked afterwards.
    weakRoot.lock()->dispose();
    EXPECT_TRUE(kids(*parent).empty());
    EXPECT_TRUE(weakRoot.expired()) << "nothing else held it";
    // The array still owns the three children, so their state can be read after the root is gone.
    // Their texts were "0", "1" and "2" before the disposal reached them.
    for (auto& k : n) {
        EXPECT_EQ(k->parent(), nullptr);
        EXPECT_EQ(k->childs(), nullptr);
        EXPECT_EQ(k->text(), "");
    }
    EXPECT_FALSE(row->isDisposed()) << "the row is the tree box's";
}

TEST(K3ButtonParam, TheOtherStatesDefaultToTheEmptyText) {
    component::K3ButtonParam p("up");
    EXPECT_EQ(p.upState, "up");
    EXPECT_EQ(p.downState, "");
    EXPECT_EQ(p.overState, "");
    EXPECT_EQ(p.disabledState, "");
}

}  // namespace

// The tree box: rows from the node tree, expanders, selection by text and by tap, expandRow,
// and keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TreeBox.h"
#include "component/widgets/WidgetFixture.h"
#include "starling/events/Event.h"

namespace {

using component::K3Button;
using component::K3Label;
using component::K3TreeBox;
using starling::events::Event;
using uitest::Widgets;

class Tree : public Widgets {
protected:
    void SetUp() override {
        // The override hides the base's SetUp, so it is called by hand, before the tree goes on
        // the root.
        Widgets::SetUp();
        tree = std::make_shared<K3TreeBox>();
        tree->setAtlas("ui_widgets");
        tree->setSize(200, 200);
        root()->addChild(tree);
    }
    // Roots "r0" .. "r<n-1>", each with the given number of children "r<i>c<j>", keyed by text.
    void build(const std::vector<int>& children) {
        for (size_t i = 0; i < children.size(); ++i) {
            const std::string r = "r" + std::to_string(i);
            auto node = tree->appendNode(nullptr, r, rt::Value(r));
            for (int j = 0; j < children[i]; ++j) tree->appendNode(node, r + "c" + std::to_string(j), rt::Value(r + "c" + std::to_string(j)));
        }
    }
    struct Row {
        std::string text;
        double x, y;
        std::shared_ptr<K3Button> expander;
    };
    // Reads the rows back from the display, so children of a closed node are absent. The result is
    // a copy and must be taken again after a tap. expander stays null where the panel holds no
    // button.
    std::vector<Row> rows() const {
        std::vector<Row> out;
        for (int i = 0; i < tree->getContentNumChild(); ++i) {
            auto panel = std::dynamic_pointer_cast<starling::display::Sprite>(tree->getContentChild(i));
            Row r{"", panel->x(), panel->y(), nullptr};
            for (const auto& c : panel->children()) {
                if (auto l = std::dynamic_pointer_cast<K3Label>(c)) r.text = l->text();
                if (auto b = std::dynamic_pointer_cast<K3Button>(c)) r.expander = b;
            }
            out.push_back(r);
        }
        return out;
    }
    std::shared_ptr<K3TreeBox> tree;
};

// Rows are 22 high, so the third starts at 44. Only r1 has children and an expander, and y 27 lies
// 5 into its row. Opening it puts r1c0 at 44 and r1c1 at 66, and pushes r2 down to 88.
TEST_F(Tree, ExpanderShowsTheChildrenIndented) {
    build({0, 2, 0});
    auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2].y, 44);
    ASSERT_TRUE(r[1].expander);
    EXPECT_FALSE(r[0].expander);
    EXPECT_EQ(r[1].expander->getImageURL(), "expand");

    finger.tap(5, 22 + 5);
    r = rows();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[2].text, "r1c0");
    EXPECT_EQ(r[2].x, 10);
    EXPECT_EQ(r[2].y, 44);
    EXPECT_EQ(r[3].x, 10);
    EXPECT_EQ(r[3].y, 66);
    EXPECT_EQ(r[4].y, 88);
    EXPECT_EQ(r[1].expander->getImageURL(), "collapse");
    EXPECT_EQ(r[1].expander->width(), 15);
}

TEST_F(Tree, SelectionByTextExpandsAndByTapSendsTheNode) {
    build({0, 2, 0});
    tree->setSelectRectEffect(true);
    // Choosing a child of a closed root also opens the root, since the child has no row until
    // then; 3 rows become 5.
    tree->selectItem("r1c1");
    auto node = tree->getLastSelectedNode();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->text(), "r1c1");
    EXPECT_TRUE(node->parent()->expend);
    EXPECT_EQ(rows().size(), 5u);
    EXPECT_EQ(tree->selectRectPanel()->parent(), node->mc().get());

    // Holding the row keeps its address from being reused, so an equal pointer proves that the
    // rows were not rebuilt.
    const auto before = tree->getContentChild(0);
    tree->selectItem("r1c1");  // same selection: no rebuild
    EXPECT_EQ(tree->getContentChild(0), before);
    tree->selectItem("none");
    EXPECT_EQ(tree->getLastSelectedNode(), node);

    std::vector<rt::Value> sent;
    int bubbled = 0;
    tree->addEventListener(Event::TRIGGERED, rt::fn([&](rt::Event& e) { sent.push_back(e.data); }));
    root()->addEventListener(Event::TRIGGERED, rt::fn([&] { ++bubbled; }));
    // The event reaches the tree's own listener with the node in data, and does not bubble to the
    // listener on the root.
    finger.tap(60, 5);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].instanceAs<component::tree::TreeNode>()->text(), "r0");
    EXPECT_EQ(bubbled, 0);
    EXPECT_EQ(tree->getLastSelectedNode()->text(), "r0");
    EXPECT_EQ(tree->selectRectPanel()->parent(), tree->getLastSelectedNode()->mc().get());
}

// One number can open several nodes. In these cases root i answers to i, and child j of root i to
// i - 1 - j: 0 opens r0, r1c0 (1 - 1 - 0) and r2c1 (2 - 1 - 1), while 1 opens r1 and r2c0. The
// numbers are therefore not row positions on the display.
TEST_F(Tree, ExpandRowNumbersRootsAndChildren) {
    auto expanded = [&] {
        std::vector<std::string> out;
        for (const auto& root : tree->roots()) {
            if (root->expend) out.push_back(root->text());
            for (const auto& c : *root->childs())
                if (c->expend) out.push_back(c->text());
        }
        return out;
    };
    build({2, 2, 2});
    tree->expandRow(0);
    EXPECT_EQ(expanded(), (std::vector<std::string>{"r0", "r1c0", "r2c1"}));
    // Cleared by hand so that the second list shows only what the second call opens.
    for (const auto& r : tree->roots()) {
        r->expend = false;
        for (const auto& c : *r->childs()) c->expend = false;
    }
    tree->expandRow(1);
    EXPECT_EQ(expanded(), (std::vector<std::string>{"r1", "r2c0"}));
}

TEST_F(Tree, KeysBindRemoveAndReuseNodes) {
    build({0, 2, 0});
    auto r1 = tree->getNodeByObjectHash(rt::Value("r1"));
    auto child = tree->getNodeByObjectHash(rt::Value("r1c0"));
    ASSERT_TRUE(r1 && child);

    // A root removed by key leaves the roots, and its descendants' keys go with it.
    EXPECT_EQ(tree->removeNodebyObjHash(rt::Value("r1")), r1);
    EXPECT_EQ(tree->roots().size(), 2u);
    // child still holds the node, so null here means that the key was dropped, not merely that the
    // node died.
    EXPECT_EQ(tree->getNodeByObjectHash(rt::Value("r1c0")), nullptr);
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(tree->removeNodebyObjHash(rt::Value("r1")), nullptr);

    // Appending a keyed node again re-titles and moves it, without a second root entry.
    auto r0 = tree->getNodeByObjectHash(rt::Value("r0"));
    tree->appendNode(nullptr, "again", rt::Value("r0"));
    EXPECT_EQ(tree->roots().size(), 2u);
    // Appending again has moved r0 behind r2, so front() below is r2 and r0 can go under it.
    EXPECT_EQ(tree->roots().back(), r0);
    EXPECT_EQ(r0->text(), "again");
    tree->appendNode(tree->roots().front(), "under", rt::Value("r0"));
    EXPECT_EQ(tree->roots().size(), 1u);
    EXPECT_EQ(r0->parent(), tree->roots().front());

    // A node without a key is found by no key and outlives initTree.
    auto loose = tree->appendNode(nullptr, "loose", rt::Value::null());
    EXPECT_EQ(tree->getNodeByObjectHash(rt::Value::null()), nullptr);
    // initTree empties the roots. The pointer to the keyed r0 stays valid, but the node is
    // disposed and its text gone; loose has left the roots too, yet keeps its text.
    tree->initTree();
    EXPECT_EQ(loose->text(), "loose");
    EXPECT_TRUE(r0->text().empty());  // disposed
    EXPECT_TRUE(tree->roots().empty());
    EXPECT_EQ(tree->getContentNumChild(), 0);
}

}  // namespace

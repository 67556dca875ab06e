// A tree of text nodes (component::tree::TreeNode) shown as an indented column of rows in a touch
// sheet. Every visible node is one row, 10 units further right per level, 22 high: an expander
// button when the node has children ("collapse" when expanded, "expand" when not) and a label
// that selects the node when tapped. Every structural change rebuilds all rows.
//
// Nodes can be bound to keys (any value but null and undefined). Removing by key takes the node
// out of the roots as well and unbinds the keys of the node and its descendants; a keyed node
// appended again leaves the roots first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3TouchSheet.h"
#include "component/tree/TreeNode.h"
#include "rt/Value.h"
#include "starling/utils/HashMap.h"

namespace component {

class K3Panel;
class K3Label;

class K3TreeBox : public K3TouchSheet {
public:
    using NodePtr = std::shared_ptr<tree::TreeNode>;

    K3TreeBox();

    // Empties the tree: every bound node is disposed, the roots forgotten, the rows disposed.
    void initTree();
    bool selectRectEffect() const { return m_selectRect != nullptr; }
    void setSelectRectEffect(bool value);
    const std::shared_ptr<K3Panel>& selectRectPanel() const { return m_selectRect; }
    // Selects the last node in display order with that text, expanding its ancestors.
    void selectItem(const std::string& text);
    void refreshView();
    const NodePtr& getLastSelectedNode() const { return m_lastselectNode; }
    NodePtr getNodeByObjectHash(const rt::Value& key) const;
    NodePtr putObjectToHash(const rt::Value& key, const std::string& userObject, bool allowsChildren = true);
    void putNodeToHash(const rt::Value& key, const NodePtr& node);
    NodePtr removeNodebyObjHash(const rt::Value& key);
    NodePtr appendNode(const NodePtr& parentNode, const std::string& userObject, const rt::Value& key,
                       bool allowsChildren = true);
    // Root i receives nrod - i (TreeNode::expandRow), then the rows are rebuilt.
    void expandRow(int nrod);
    const std::vector<NodePtr>& roots() const { return m_rootNotes; }

    void dispose() override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3TreeBox>(); }

private:
    void onExpend(const NodePtr& node);
    void onItemSelected(rt::Event& e, const NodePtr& node);
    void enumSelectNode(const NodePtr& node, const std::string& text);
    void enumNodes(const NodePtr& node, int& depth, double& y);
    void markRow(const NodePtr& node);
    void unbindTree(const NodePtr& node);

    std::shared_ptr<starling::utils::HashMap> m_cNodeBindObjectHash;
    std::vector<NodePtr> m_rootNotes;
    NodePtr m_lastselectNode;
    std::shared_ptr<K3Panel> m_selectRect;
};

}  // namespace component

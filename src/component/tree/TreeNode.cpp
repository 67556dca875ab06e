/*
 * Keeps a tree linked in both directions: strong pointers down through m_childs, weak ones up to
 * the parent and the tree box. addChild and removeChild update both sides, and dispose unlinks a
 * node from its parent before it disposes the children. An empty m_childs optional marks a
 * disposed node.
 */
#include "component/tree/TreeNode.h"

#include <algorithm>

#include "component/K3TreeBox.h"
#include "rt/Error.h"

namespace component::tree {

TreeNode::TreeNode(std::string_view _text) : m_text(_text) {}

void TreeNode::addChild(const Ptr& child) {
    if (!child || !m_childs) rt::throwNullReference();
    // The walk starts at this node, so adding a node to itself is refused as well.
    for (const TreeNode* n = this; n; n = n->m_parent.lock().get())
        if (n == child.get()) throw rt::ArgumentError("A tree node cannot be added below itself");
    if (child->m_parent.lock().get() == this) {
        auto it = std::find(m_childs->begin(), m_childs->end(), child);
        if (it != m_childs->end()) m_childs->erase(it);
    } else if (auto old = child->m_parent.lock()) {
        old->removeChild(child);
    }
    m_childs->push_back(child);
    child->m_parent = sharedAs<TreeNode>();
    child->m_parenttreebox = m_parenttreebox;
}

void TreeNode::removeChild(const Ptr& child) {
    if (!m_childs || !child) return;
    auto it = std::find(m_childs->begin(), m_childs->end(), child);
    if (it == m_childs->end()) return;
    // child may refer to the very element erased next, so this copy keeps the node alive and
    // reachable.
    Ptr hold = child;
    m_childs->erase(it);
    hold->m_parent.reset();
    hold->m_parenttreebox.reset();
}

void TreeNode::expandRow(int n) {
    if (n == 0) {
        expend = true;
        return;
    }
    if (!m_childs) return;
    const std::vector<Ptr> kids = *m_childs;
    // With n = -1 the unsigned counter wraps to 0, so the first child is marked expanded and the
    // second gets 1.
    uint32_t k = static_cast<uint32_t>(n);
    for (const auto& c : kids) c->expandRow(static_cast<int>(++k));
}

void TreeNode::dispose() {
    // The parent may hold the last reference.
    const Ptr self = sharedAs<TreeNode>();
    if (auto p = m_parent.lock()) p->removeChild(self);
    m_parent.reset();
    m_parenttreebox.reset();
    m_text.clear();
    m_data = rt::Value::null();
    if (m_childs) {
        // Each child's dispose removes it from m_childs through removeChild, so the loop needs a
        // copy.
        const std::vector<Ptr> kids = *m_childs;
        for (const auto& c : kids) c->dispose();
    }
    m_childs.reset();
    m_mc.reset();
}

}  // namespace component::tree

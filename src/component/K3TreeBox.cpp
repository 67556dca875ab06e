/*
 * Holds the tree as a list of roots with their children, beside a map from key to node, and draws
 * it by disposing the rows and walking the roots again. Appending, removing and expanding end in
 * refreshView, which rebuilds the scroll content. A tap on a row's label goes to onItemSelected,
 * which stores the node, tells the listeners and frames the row. The frame is one panel hung into
 * the selected label, so it must be taken off before rows are disposed.
 */
#include "component/K3TreeBox.h"

#include <algorithm>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "starling/events/Event.h"

namespace component {

using starling::events::Event;
using tree::TreeNode;

namespace {
constexpr double kRowWidth = 200;
constexpr double kRowHeight = 22;
}  // namespace

K3TreeBox::K3TreeBox() : m_cNodeBindObjectHash(std::make_shared<starling::utils::HashMap>()) {}

void K3TreeBox::setSelectRectEffect(bool value) { setSelectFrame(m_selectRect, value); }

void K3TreeBox::initTree() {
    // Taken off first, or Clear(true) below would dispose the frame together with the row that
    // holds it.
    if (m_selectRect) m_selectRect->removeFromParent(false);
    for (const auto& v : m_cNodeBindObjectHash->values())
        if (auto node = v.instanceAs<TreeNode>()) node->dispose();
    m_rootNotes.clear();
    m_cNodeBindObjectHash->clear();
    m_lastselectNode.reset();
    Clear(true);
}

// ---- keys ----

K3TreeBox::NodePtr K3TreeBox::getNodeByObjectHash(const rt::Value& key) const {
    if (key.isNullish()) return nullptr;
    return m_cNodeBindObjectHash->get(key).instanceAs<TreeNode>();
}

K3TreeBox::NodePtr K3TreeBox::putObjectToHash(const rt::Value& key, const std::string& userObject, bool allowsChildren) {
    (void)allowsChildren;
    // A known key gives back the same node with a new text, so its children and pointers to it
    // survive. A null key gives a new, unbound node at each call.
    NodePtr node = getNodeByObjectHash(key);
    if (node) node->setText(userObject);
    else node = std::make_shared<TreeNode>(userObject);
    node->setData(key);
    if (!key.isNullish()) m_cNodeBindObjectHash->put(key, node);
    return node;
}

void K3TreeBox::putNodeToHash(const rt::Value& key, const NodePtr& node) {
    if (key.isNullish()) return;
    m_cNodeBindObjectHash->put(key, node ? rt::Value(node) : rt::Value::null());
}

void K3TreeBox::unbindTree(const NodePtr& node) {
    // Compares the node as well as the key: a key that has since been bound to another node keeps
    // that binding.
    if (!node->data().isNullish() && getNodeByObjectHash(node->data()) == node) m_cNodeBindObjectHash->remove(node->data());
    if (const auto* kids = node->childs())
        for (const auto& c : *kids) unbindTree(c);
}

K3TreeBox::NodePtr K3TreeBox::removeNodebyObjHash(const rt::Value& key) {
    NodePtr node = getNodeByObjectHash(key);
    if (node) {
        // Unbinding walks the children, so it comes before the node is disposed.
        unbindTree(node);
        std::erase(m_rootNotes, node);
        if (m_lastselectNode) {
            // The selection is dropped when the removed node is the selected one or one of its
            // ancestors.
            for (auto n = m_lastselectNode; n; n = n->parent())
                if (n == node) {
                    m_lastselectNode.reset();
                    break;
                }
        }
        node->dispose();
    }
    refreshView();
    return node;
}

K3TreeBox::NodePtr K3TreeBox::appendNode(const NodePtr& parentNode, const std::string& userObject, const rt::Value& key,
                                         bool allowsChildren) {
    NodePtr node = putObjectToHash(key, userObject, allowsChildren);
    // Needs the box to be owned by a shared_ptr already, so nodes cannot be appended in a
    // constructor.
    node->setParentbox(std::static_pointer_cast<K3TreeBox>(shared_from_this()));
    // A reused node may still be a root; left in the list it would be drawn a second time.
    std::erase(m_rootNotes, node);
    if (parentNode) parentNode->addChild(node);
    else {
        if (auto p = node->parent()) p->removeChild(node);
        m_rootNotes.push_back(node);
    }
    node->setData(key);
    refreshView();
    return node;
}

// ---- rows ----

void K3TreeBox::refreshView() {
    if (m_selectRect) m_selectRect->removeFromParent(false);
    Clear(true);
    int depth = 0;
    double y = 0;
    // The frame is not put back here; it stays off until markRow runs again.
    for (const auto& root : std::vector<NodePtr>(m_rootNotes)) enumNodes(root, depth, y);
}

// Adds the node's row and then, if it is expanded, its children's. depth and y are shared by the
// whole walk: an expanded root with two leaves gives rows at y 0, 22 and 44, indented by 0, 10 and
// 10.
void K3TreeBox::enumNodes(const NodePtr& node, int& depth, double& y) {
    auto row = std::make_shared<K3Panel>();
    row->setSize(int(kRowWidth), int(kRowHeight));
    const auto* kids = node->childs();
    double labelX = 0;
    if (kids && !kids->empty()) {
        auto btn = std::make_shared<K3Button>(nullptr, "", "atlas");
        btn->setSize(15, 15);
        btn->setPosition(0, 0);
        row->addChild(btn);
        btn->setBgImage(node->expend ? "collapse" : "expand", "1", true);
        // The listeners hold the node weakly, so a row does not keep a removed node alive.
        std::weak_ptr<TreeNode> weak = node;
        btn->addActionListener(rt::fn(this, [this, weak](rt::Event& e) {
            e.stopPropagation();
            // This rebuilds the rows, the tapped button's included, so nothing of the row may be
            // used afterwards.
            if (auto n = weak.lock()) onExpend(n);
        }));
        labelX = btn->width();
    }
    auto label = std::make_shared<K3Label>();
    label->setSize(int(kRowWidth), int(kRowHeight));
    label->setPosition(int(labelX), 0);
    label->setFontName("msyh");
    label->setFontsize(16);
    label->setHVAlign("left");
    label->setText(node->text());
    std::weak_ptr<TreeNode> weak = node;
    label->addEventListener(Event::TRIGGERED, rt::fn(this, [this, weak](rt::Event& e) {
        if (auto n = weak.lock()) onItemSelected(e, n);
    }));
    row->addChild(label);
    row->setPosition(depth * 10, int(y));
    addChild(row);
    // markRow finds the row to frame through this label.
    node->setMc(label);
    y += row->height();
    if (node->expend && kids) {
        ++depth;
        for (const auto& c : std::vector<NodePtr>(*kids)) enumNodes(c, depth, y);
        --depth;
    }
}

void K3TreeBox::onExpend(const NodePtr& node) {
    node->expend = !node->expend;
    refreshView();
}

void K3TreeBox::markRow(const NodePtr& node) {
    if (!m_selectRect || !node) return;
    auto mc = node->mc();
    if (!mc) return;
    m_selectRect->setSize(int(mc->width()), int(mc->height()));
    mc->addChild(m_selectRect);
}

void K3TreeBox::enumSelectNode(const NodePtr& node, const std::string& text) {
    if (node->text() == text) {
        m_lastselectNode = node;
        // The search does not go below a match but continues with its siblings, so a later match
        // replaces an earlier one.
        return;
    }
    if (const auto* kids = node->childs())
        for (const auto& c : *kids) enumSelectNode(c, text);
}

void K3TreeBox::selectItem(const std::string& text) {
    const NodePtr before = m_lastselectNode;
    for (const auto& root : m_rootNotes) enumSelectNode(root, text);
    // No match, or the same node again, leaves rows and frame as they are. Selecting by text sends
    // no "triggered".
    if (m_lastselectNode == before) return;
    for (auto n = m_lastselectNode; n; n = n->parent()) n->expend = true;
    refreshView();
    markRow(m_lastselectNode);
}

void K3TreeBox::onItemSelected(rt::Event& e, const NodePtr& node) {
    // The label's own "triggered" (data: the touch) stops here; the tree sends its own.
    e.stopPropagation();
    // Stored before the event so that listeners can read it. The frame follows after the event, so
    // if a listener rebuilt the rows it goes to the new label.
    m_lastselectNode = node;
    dispatchEventWith(Event::TRIGGERED, false, rt::Value(node));
    markRow(node);
}

void K3TreeBox::expandRow(int nrod) {
    for (size_t i = 0; i < m_rootNotes.size(); ++i) m_rootNotes[i]->expandRow(nrod - int(i));
    refreshView();
}

void K3TreeBox::dispose() {
    if (isDisposed()) return;
    // The frame goes first, because the base class disposes the rows and what hangs in them.
    if (m_selectRect) {
        m_selectRect->removeFromParent(false);
        m_selectRect->dispose();
        m_selectRect.reset();
    }
    K3TouchSheet::dispose();
    m_rootNotes.clear();
    m_lastselectNode.reset();
    m_cNodeBindObjectHash->clear();
}

}  // namespace component

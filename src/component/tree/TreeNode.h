// One node of the data tree a tree box shows: a text, a value, the row sprite the tree box made
// for it, its children in order, its parent and its tree box. The parent, the tree box and the
// row are not owned (the parent owns its children).
//
// A node cannot become a child of itself or of one of its descendants (ArgumentError). After
// dispose the node has no parent, text, value, row or children (childs() is null).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Object.h"
#include "rt/Value.h"
#include "starling/display/Sprite.h"

namespace component {
class K3TreeBox;
}

namespace component::tree {

class TreeNode : public rt::Object {
public:
    using Ptr = std::shared_ptr<TreeNode>;

    explicit TreeNode(std::string_view _text = "");

    void dispose();
    // The children in display order; null once disposed.
    const std::vector<Ptr>* childs() const { return m_childs ? &*m_childs : nullptr; }
    std::shared_ptr<starling::display::Sprite> mc() const { return m_mc.lock(); }
    void setMc(const std::shared_ptr<starling::display::Sprite>& v) { m_mc = v; }
    const rt::Value& data() const { return m_data; }
    void setData(const rt::Value& v) { m_data = v; }
    const std::string& text() const { return m_text; }
    void setText(std::string_view v) { m_text = std::string(v); }
    Ptr parent() const { return m_parent.lock(); }
    // Takes the child out; nothing when it is no child.
    void removeChild(const Ptr& child);
    // Appends the child (moving it to the end when it is a child already, detaching it from
    // another parent); it takes this node's tree box. Null throws the null-reference error.
    void addChild(const Ptr& child);
    std::shared_ptr<K3TreeBox> parentbox() const { return m_parenttreebox.lock(); }
    void setParentbox(const std::shared_ptr<K3TreeBox>& v) { m_parenttreebox = v; }
    // 0 marks this node expanded; another n numbers the children n + 1, n + 2, ... in order.
    void expandRow(int n);

    bool expend = false;

private:
    std::optional<std::vector<Ptr>> m_childs{std::in_place};
    rt::Value m_data;
    std::string m_text;
    std::weak_ptr<TreeNode> m_parent;
    std::weak_ptr<K3TreeBox> m_parenttreebox;
    std::weak_ptr<starling::display::Sprite> m_mc;
};

}  // namespace component::tree

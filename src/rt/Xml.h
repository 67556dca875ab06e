// Read-only XML values shaped like the runtime's XML and XMLList objects, over pugixml.
//
// Parsing keeps what the runtime keeps by default: elements, attributes and text. Comments,
// processing instructions and the doctype are dropped; white-space-only text is dropped and
// other text is trimmed; entities are decoded; CDATA reads as text, and neighbouring pieces of
// text (around a comment or a CDATA section) join into one text node.
//
// Limits: input up to 16 MiB and element depth up to 256; beyond them, and for any malformed
// input, parsing throws TypeError 1090, the same error the game's guards already handle. Every
// walk is iterative. A node keeps its document alive, so results may outlive the root.
//
// Names: name() is the name as written ("ns:item"); localName() drops the prefix. Lookups by
// a name without a prefix (child, elements, descendants, attribute) match the local name, so
// namespaced documents read by local name; a name with a prefix must match as written.
// Namespace declarations (xmlns, xmlns:p) are not attributes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace rt {

class XmlList;

// A child element's local name and text (its direct text children joined).
struct XmlChildText {
    std::string_view name;
    std::string_view piece;  // the text when it is one piece (or none)
    std::string joined;      // the text when it is several pieces
    std::string_view text() const { return joined.empty() ? piece : std::string_view(joined); }
};
struct XmlDocument;

class Xml {
public:
    // A null value: every query answers harmlessly ("" and empty lists).
    Xml() = default;

    // Parses UTF-8 text (a leading byte-order mark is skipped). Input with no element gives a
    // text value: "" for empty or white-space-only input, else the text.
    static Xml parse(std::string_view text);
    // Parses bytes: FE FF is UTF-16 big-endian, FF FE UTF-16 little-endian, an EF BB BF mark is
    // skipped, anything else is read as UTF-8.
    static Xml parseBytes(std::span<const std::uint8_t> bytes);

    bool isNull() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }
    bool isElement() const;
    bool isText() const;
    // "element" or "text" ("" when null).
    std::string nodeKind() const;

    std::string name() const;
    std::string localName() const;

    // "" when absent; hasAttribute tells absent from empty.
    std::string attribute(std::string_view name) const;
    bool hasAttribute(std::string_view name) const;
    // In document order.
    std::vector<std::pair<std::string, std::string>> attributes() const;

    // Direct child elements of that name ("*": every child, text too).
    XmlList child(std::string_view name) const;
    // Direct child elements (of that name, or all for "*").
    XmlList elements(std::string_view name = "*") const;
    // Direct children, elements and text.
    XmlList children() const;
    // Elements of that name at any depth below, in document order ("*": every node, text too).
    XmlList descendants(std::string_view name = "*") const;
    // The parent element (null for the root).
    Xml parent() const;
    // The position among the parent's children, or -1 for the root.
    int childIndex() const;

    // The direct text children joined ("" for a text node).
    std::string text() const;
    // Calls visit(context, child) for each child element in order with its local name and text,
    // as XmlList::childTexts gives them: one pass for readers that look up many members. child
    // is reused from call to call, and its joined text may be moved from.
    using ChildTextVisit = void (*)(void* context, XmlChildText& child);
    void visitChildTexts(ChildTextVisit visit, void* context) const;
    // True for text and for elements without child elements.
    bool hasSimpleContent() const;
    bool hasComplexContent() const { return !hasSimpleContent(); }
    // Simple content gives its text; otherwise the markup as toXMLString.
    std::string toString() const;
    // The markup, pretty-printed with a two-space indent.
    std::string toXMLString() const;

    // The same node of the same document.
    bool operator==(const Xml& other) const { return node_ == other.node_; }

private:
    friend class XmlList;
    Xml(std::shared_ptr<const XmlDocument> doc, pugi::xml_node_struct* node)
        : doc_(std::move(doc)), node_(node) {}
    // Checks and tidies a freshly parsed document and gives its root.
    static Xml adopt(std::shared_ptr<XmlDocument> doc);
    Xml make(pugi::xml_node_struct* node) const { return Xml(doc_, node); }

    std::shared_ptr<const XmlDocument> doc_;
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlList {
public:
    XmlList() = default;
    explicit XmlList(std::vector<Xml> items) : items_(std::move(items)) {}

    int length() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // A null Xml when out of range.
    Xml operator[](std::size_t i) const { return i < items_.size() ? items_[i] : Xml(); }
    // RangeError 2006 when out of range.
    Xml at(std::size_t i) const;

    // The value of that attribute on the first element that has it ("" when none does).
    std::string attribute(std::string_view name) const;
    // Each item's results, joined in order.
    XmlList child(std::string_view name) const;
    XmlList elements(std::string_view name = "*") const;
    XmlList children() const;
    XmlList descendants(std::string_view name = "*") const;
    // The items' text joined.
    std::string text() const;
    using ChildText = XmlChildText;
    // The child elements of every item, in order: one pass for readers that look up many
    // members. The views point into the document, which the list keeps alive.
    std::vector<ChildText> childTexts() const;

    // True when the list holds no element, or one element with simple content.
    bool hasSimpleContent() const;
    // Simple content gives the items' text joined; otherwise toXMLString.
    std::string toString() const;
    // Each item's markup, one after the other, separated by new lines.
    std::string toXMLString() const;

    std::vector<Xml>::const_iterator begin() const { return items_.begin(); }
    std::vector<Xml>::const_iterator end() const { return items_.end(); }
    const std::vector<Xml>& items() const { return items_; }

private:
    std::vector<Xml> items_;
};

}  // namespace rt

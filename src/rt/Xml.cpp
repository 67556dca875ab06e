#include "rt/Xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "rt/Error.h"

namespace rt {

struct XmlDocument {
    pugi::xml_document doc;
};

namespace {

constexpr std::size_t kMaxInputBytes = 16u << 20;
constexpr int kMaxDepth = 256;

[[noreturn]] void throwMalformed(std::string_view detail) {
    std::string text = "XML parser failure: element is malformed.";
    if (!detail.empty()) {
        text += " (";
        text += detail;
        text += ")";
    }
    throw runtimeError<TypeError>(errid::MalformedXML, text);
}

bool isTextType(pugi::xml_node_type t) { return t == pugi::node_pcdata || t == pugi::node_cdata; }

bool isTextNode(pugi::xml_node n) { return isTextType(n.type()); }

std::string_view localPart(std::string_view qname) {
    auto colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// A lookup name without a prefix matches the local name; with one, the name as written.
bool nameMatches(std::string_view query, std::string_view qname) {
    if (query.find(':') != std::string_view::npos) return query == qname;
    return query == localPart(qname);
}

bool isNamespaceDeclaration(std::string_view name) {
    return name == "xmlns" || name.substr(0, 6) == "xmlns:";
}

// Reads a parsed tree for the walks that visit every node, on raw node handles.
class NodeReader {
public:
    using Node = pugi::xml_node_struct*;
    using Attr = pugi::xml_attribute_struct*;

    Node firstChild(Node n) const { return pugi::xml_node(n).first_child().internal_object(); }
    Node nextSibling(Node n) const { return pugi::xml_node(n).next_sibling().internal_object(); }
    pugi::xml_node_type type(Node n) const { return pugi::xml_node(n).type(); }
    const char* name(Node n) const { return pugi::xml_node(n).name(); }
    const char* value(Node n) const { return pugi::xml_node(n).value(); }
    Attr firstAttribute(Node n) const { return pugi::xml_node(n).first_attribute().internal_object(); }
    Attr nextAttribute(Attr a) const { return pugi::xml_attribute(a).next_attribute().internal_object(); }
    const char* name(Attr a) const { return pugi::xml_attribute(a).name(); }
    bool isText(Node n) const { return isTextType(type(n)); }
};

void checkUniqueAttributes(const NodeReader& r, NodeReader::Node element, std::vector<std::string_view>& names) {
    NodeReader::Attr first = r.firstAttribute(element);
    if (!first || !r.nextAttribute(first)) return;
    names.clear();
    for (NodeReader::Attr a = first; a; a = r.nextAttribute(a)) names.emplace_back(r.name(a));
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end())
        throwMalformed("attribute given twice on <" + std::string(r.name(element)) + ">");
}

// Joins each run of neighbouring text and CDATA nodes into one text node, drops empty text,
// checks the depth and refuses repeated attributes; one pass over the tree without recursion.
void normalize(pugi::xml_node root) {
    const NodeReader r;
    std::vector<std::pair<NodeReader::Node, int>> stack;
    stack.emplace_back(root.internal_object(), 0);
    std::string joined;
    std::vector<std::string_view> names;
    while (!stack.empty()) {
        auto [raw, depth] = stack.back();
        stack.pop_back();
        if (depth > kMaxDepth)
            throwMalformed("nesting deeper than " + std::to_string(kMaxDepth) + " elements");
        checkUniqueAttributes(r, raw, names);
        pugi::xml_node node(raw);
        NodeReader::Node child = r.firstChild(raw);
        while (child) {
            const pugi::xml_node_type type = r.type(child);
            if (!isTextType(type)) {
                if (type == pugi::node_element) stack.emplace_back(child, depth + 1);
                child = r.nextSibling(child);
                continue;
            }
            // A lone non-empty text stays as it is (the common case: no copy).
            if (type == pugi::node_pcdata) {
                NodeReader::Node next = r.nextSibling(child);
                if ((!next || !r.isText(next)) && *r.value(child) != '\0') {
                    child = next;
                    continue;
                }
            }
            NodeReader::Node runEnd = child;
            int count = 0;
            joined.clear();
            for (NodeReader::Node t = child; t && r.isText(t); t = r.nextSibling(t)) {
                joined += r.value(t);
                runEnd = t;
                ++count;
            }
            NodeReader::Node after = r.nextSibling(runEnd);
            if (count == 1 && r.type(child) == pugi::node_pcdata && !joined.empty()) {
                child = after;
                continue;
            }
            if (!joined.empty()) {
                pugi::xml_node text = node.insert_child_before(pugi::node_pcdata, pugi::xml_node(child));
                text.set_value(joined.c_str());
            }
            for (NodeReader::Node t = child; t != after;) {
                NodeReader::Node next = r.nextSibling(t);
                node.remove_child(pugi::xml_node(t));
                t = next;
            }
            child = after;
        }
    }
}

void appendEscapedText(std::string& out, const char* s) {
    for (; *s; ++s) {
        switch (*s) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += *s; break;
        }
    }
}

void appendEscapedAttribute(std::string& out, const char* s) {
    for (; *s; ++s) {
        switch (*s) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "&#xA;"; break;
        case '\r': out += "&#xD;"; break;
        case '\t': out += "&#x9;"; break;
        default: out += *s; break;
        }
    }
}

// The runtime's pretty printing: an element with one text child stays on one line; otherwise
// each child goes on its own line, two spaces deeper. Iterative, so depth costs no stack.
void appendMarkup(std::string& out, pugi::xml_node root) {
    struct Frame {
        pugi::xml_node node;
        int depth;
        bool closing;
        bool onOwnLine;
    };
    std::vector<Frame> stack;
    stack.push_back({root, 0, false, false});
    std::vector<pugi::xml_node> kids;
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        if (f.onOwnLine) {
            out += '\n';
            out.append(static_cast<std::size_t>(f.depth) * 2, ' ');
        }
        if (f.closing) {
            out += "</";
            out += f.node.name();
            out += '>';
            continue;
        }
        if (isTextNode(f.node)) {
            appendEscapedText(out, f.node.value());
            continue;
        }
        if (f.node.type() != pugi::node_element) continue;
        out += '<';
        out += f.node.name();
        for (pugi::xml_attribute a = f.node.first_attribute(); a; a = a.next_attribute()) {
            out += ' ';
            out += a.name();
            out += "=\"";
            appendEscapedAttribute(out, a.value());
            out += '"';
        }
        kids.clear();
        for (pugi::xml_node c = f.node.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element || isTextNode(c)) kids.push_back(c);
        if (kids.empty()) {
            out += "/>";
            continue;
        }
        out += '>';
        bool indent = kids.size() > 1 || kids.front().type() == pugi::node_element;
        stack.push_back({f.node, f.depth, true, indent});
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back({*it, f.depth + 1, false, indent});
    }
}

std::span<const std::uint8_t> asBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::shared_ptr<XmlDocument> parseDocument(const void* data, std::size_t size,
                                           pugi::xml_encoding encoding) {
    if (size > kMaxInputBytes) throwMalformed("input larger than 16 MiB");
    auto holder = std::make_shared<XmlDocument>();
    unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                       pugi::parse_eol | pugi::parse_trim_pcdata | pugi::parse_fragment;
    pugi::xml_parse_result result = holder->doc.load_buffer(data, size, options, encoding);
    if (!result) {
        throwMalformed(std::string(result.description()) + " at offset " +
                       std::to_string(result.offset));
    }
    return holder;
}

}  // namespace

Xml Xml::adopt(std::shared_ptr<XmlDocument> holder) {
    pugi::xml_node doc = holder->doc;
    normalize(doc);
    pugi::xml_node element, text;
    int elements = 0, texts = 0;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) {
            element = n;
            ++elements;
        } else if (isTextNode(n)) {
            text = n;
            ++texts;
        }
    }
    if (elements == 1 && texts == 0) return Xml(std::move(holder), element.internal_object());
    if (elements == 0 && texts <= 1) {
        if (!text) text = doc.append_child(pugi::node_pcdata);
        return Xml(std::move(holder), text.internal_object());
    }
    throwMalformed(elements > 1 ? "more than one root element" : "text outside the root element");
}

Xml Xml::parse(std::string_view text) {
    auto bytes = asBytes(text);
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        bytes = bytes.subspan(3);
    return adopt(parseDocument(bytes.data(), bytes.size(), pugi::encoding_utf8));
}

Xml Xml::parseBytes(std::span<const std::uint8_t> bytes) {
    pugi::xml_encoding enc = pugi::encoding_utf8;
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        enc = pugi::encoding_utf16_be;
        bytes = bytes.subspan(2);
    } else if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        enc = pugi::encoding_utf16_le;
        bytes = bytes.subspan(2);
    } else if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        bytes = bytes.subspan(3);
    }
    return adopt(parseDocument(bytes.data(), bytes.size(), enc));
}

bool Xml::isElement() const { return node_ && pugi::xml_node(node_).type() == pugi::node_element; }

bool Xml::isText() const { return node_ && isTextNode(pugi::xml_node(node_)); }

std::string Xml::nodeKind() const {
    if (isElement()) return "element";
    if (isText()) return "text";
    return "";
}

std::string Xml::name() const { return isElement() ? pugi::xml_node(node_).name() : ""; }

std::string Xml::localName() const { return std::string(localPart(name())); }

namespace {

pugi::xml_attribute findAttribute(pugi::xml_node n, std::string_view name) {
    if (n.type() != pugi::node_element || isNamespaceDeclaration(name)) return {};
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (a.name() == name) return a;
    if (name.find(':') != std::string_view::npos) return {};
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (!isNamespaceDeclaration(a.name()) && nameMatches(name, a.name())) return a;
    return {};
}

}  // namespace

std::string Xml::attribute(std::string_view name) const {
    if (!node_) return "";
    return findAttribute(pugi::xml_node(node_), name).value();
}

bool Xml::hasAttribute(std::string_view name) const {
    if (!node_) return false;
    return static_cast<bool>(findAttribute(pugi::xml_node(node_), name));
}

std::vector<std::pair<std::string, std::string>> Xml::attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!isElement()) return out;
    for (pugi::xml_attribute a = pugi::xml_node(node_).first_attribute(); a;
         a = a.next_attribute())
        if (!isNamespaceDeclaration(a.name())) out.emplace_back(a.name(), a.value());
    return out;
}

XmlList Xml::child(std::string_view name) const {
    if (name == "*") return children();
    return elements(name);
}

XmlList Xml::elements(std::string_view name) const {
    std::vector<Xml> out;
    if (!isElement()) return XmlList();
    const NodeReader r;
    for (NodeReader::Node c = r.firstChild(node_); c; c = r.nextSibling(c))
        if (r.type(c) == pugi::node_element && (name == "*" || nameMatches(name, r.name(c)))) out.push_back(make(c));
    return XmlList(std::move(out));
}

XmlList Xml::children() const {
    std::vector<Xml> out;
    if (!isElement()) return XmlList();
    for (pugi::xml_node c = pugi::xml_node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element || isTextNode(c))
            out.push_back(make(c.internal_object()));
    return XmlList(std::move(out));
}

XmlList Xml::descendants(std::string_view name) const {
    std::vector<Xml> out;
    if (!isElement()) return XmlList();
    bool all = name == "*";
    // Pre-order walk over the subtree, using the sibling and parent links instead of a stack.
    pugi::xml_node top(node_);
    pugi::xml_node n = top.first_child();
    while (n) {
        if (n.type() == pugi::node_element) {
            if (all || nameMatches(name, n.name())) out.push_back(make(n.internal_object()));
        } else if (all && isTextNode(n)) {
            out.push_back(make(n.internal_object()));
        }
        if (n.type() == pugi::node_element && n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != top && !n.next_sibling()) n = n.parent();
        if (n == top) break;
        n = n.next_sibling();
    }
    return XmlList(std::move(out));
}

Xml Xml::parent() const {
    if (!node_) return Xml();
    pugi::xml_node p = pugi::xml_node(node_).parent();
    if (!p || p.type() != pugi::node_element) return Xml();
    return make(p.internal_object());
}

int Xml::childIndex() const {
    if (!parent()) return -1;
    int i = 0;
    for (pugi::xml_node c = pugi::xml_node(node_).previous_sibling(); c; c = c.previous_sibling())
        if (c.type() == pugi::node_element || isTextNode(c)) ++i;
    return i;
}

std::string Xml::text() const {
    std::string out;
    if (!isElement()) return out;
    for (pugi::xml_node c = pugi::xml_node(node_).first_child(); c; c = c.next_sibling())
        if (isTextNode(c)) out += c.value();
    return out;
}

bool Xml::hasSimpleContent() const {
    if (!isElement()) return true;
    for (pugi::xml_node c = pugi::xml_node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return false;
    return true;
}

std::string Xml::toString() const {
    if (isText()) return pugi::xml_node(node_).value();
    if (hasSimpleContent()) return text();
    return toXMLString();
}

std::string Xml::toXMLString() const {
    std::string out;
    if (node_) appendMarkup(out, pugi::xml_node(node_));
    return out;
}

Xml XmlList::at(std::size_t i) const {
    if (i >= items_.size()) throwIndexOutOfBounds();
    return items_[i];
}

std::string XmlList::attribute(std::string_view name) const {
    for (auto& x : items_)
        if (x.hasAttribute(name)) return x.attribute(name);
    return "";
}

namespace {

template <class F>
XmlList joinEach(const std::vector<Xml>& items, F f) {
    std::vector<Xml> out;
    for (auto& x : items) {
        XmlList part = f(x);
        out.insert(out.end(), part.begin(), part.end());
    }
    return XmlList(std::move(out));
}

}  // namespace

XmlList XmlList::child(std::string_view name) const {
    return joinEach(items_, [&](const Xml& x) { return x.child(name); });
}

XmlList XmlList::elements(std::string_view name) const {
    return joinEach(items_, [&](const Xml& x) { return x.elements(name); });
}

XmlList XmlList::children() const {
    return joinEach(items_, [](const Xml& x) { return x.children(); });
}

XmlList XmlList::descendants(std::string_view name) const {
    return joinEach(items_, [&](const Xml& x) { return x.descendants(name); });
}

std::string XmlList::text() const {
    std::string out;
    for (auto& x : items_) out += x.text();
    return out;
}

std::vector<XmlList::ChildText> XmlList::childTexts() const {
    std::vector<ChildText> out;
    out.reserve(16);
    appendChildTexts(out);
    return out;
}

void Xml::appendChildTexts(std::vector<XmlChildText>& out) const {
    const NodeReader r;
    if (!node_ || r.type(node_) != pugi::node_element) return;
    for (NodeReader::Node c = r.firstChild(node_); c; c = r.nextSibling(c)) {
        if (r.type(c) != pugi::node_element) continue;
        XmlChildText& e = out.emplace_back();
        e.name = localPart(r.name(c));
        int pieces = 0;
        for (NodeReader::Node t = r.firstChild(c); t; t = r.nextSibling(t)) {
            if (!r.isText(t)) continue;
            if (++pieces == 1) {
                e.piece = r.value(t);
                continue;
            }
            if (pieces == 2) e.joined = e.piece;
            e.joined += r.value(t);
        }
    }
}

void XmlList::appendChildTexts(std::vector<ChildText>& out) const {
    for (auto& x : items_) x.appendChildTexts(out);
}

bool XmlList::hasSimpleContent() const {
    if (items_.size() == 1) return items_.front().hasSimpleContent();
    for (auto& x : items_)
        if (x.isElement()) return false;
    return true;
}

std::string XmlList::toString() const {
    if (!hasSimpleContent()) return toXMLString();
    std::string out;
    for (auto& x : items_) out += x.toString();
    return out;
}

std::string XmlList::toXMLString() const {
    std::string out;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i) out += '\n';
        out += items_[i].toXMLString();
    }
    return out;
}

}  // namespace rt

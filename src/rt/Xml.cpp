#include "rt/Xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "rt/Bits.h"
#include "rt/Error.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

struct XmlDocument {
    pugi::xml_document doc;
    // Whether some element may hold more than one piece of text (text on both sides of a child
    // element); when none does, an element's text is its first text child.
    bool severalTextPieces = false;
    // Whether the text showed that the tree needs no tidying (see plainMarkup).
    bool plain = false;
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

// The local part of a name as the parser stores it: names are short, so one plain pass finds
// both the end and the prefix.
std::string_view localPart(const char* qname) {
    const char* local = qname;
    const char* p = qname;
    for (; *p; ++p)
        if (*p == ':' && local == qname) local = p + 1;
    return {local, static_cast<std::size_t>(p - local)};
}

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

void checkUniqueAttributes(pugi::xml_node element, std::vector<std::string_view>& names) {
    pugi::xml_attribute first = element.first_attribute();
    if (!first || !first.next_attribute()) return;
    names.clear();
    for (pugi::xml_attribute a = first; a; a = a.next_attribute()) names.emplace_back(a.name());
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end())
        throwMalformed("attribute given twice on <" + std::string(element.name()) + ">");
}

// Joins each run of neighbouring text and CDATA nodes into one text node, drops empty text,
// checks the depth and refuses repeated attributes; one pass over the tree without recursion.
// Notes in severalTextPieces whether an element is left with more than one text child.
void normalize(pugi::xml_node root, bool& severalTextPieces) {
    std::vector<std::pair<pugi::xml_node, int>> stack;
    stack.emplace_back(root, 0);
    std::string joined;
    std::vector<std::string_view> names;
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (depth > kMaxDepth)
            throwMalformed("nesting deeper than " + std::to_string(kMaxDepth) + " elements");
        checkUniqueAttributes(node, names);
        int texts = 0;
        // A null handle's type is node_null: the loops end on it without another test.
        pugi::xml_node child = node.first_child();
        for (pugi::xml_node_type type; (type = child.type()) != pugi::node_null;) {
            pugi::xml_node next = child.next_sibling();
            if (!isTextType(type)) {
                if (type == pugi::node_element) stack.emplace_back(child, depth + 1);
                child = next;
                continue;
            }
            // A lone non-empty text stays as it is (the common case: no copy).
            if (type == pugi::node_pcdata && !isTextType(next.type()) && *child.value() != '\0') {
                ++texts;
                child = next;
                continue;
            }
            pugi::xml_node runEnd = child;
            joined.clear();
            for (pugi::xml_node t = child; isTextType(t.type()); t = t.next_sibling()) {
                joined += t.value();
                runEnd = t;
            }
            pugi::xml_node after = runEnd.next_sibling();
            if (!joined.empty()) {
                pugi::xml_node text = node.insert_child_before(pugi::node_pcdata, child);
                text.set_value(joined.c_str());
                ++texts;
            }
            for (pugi::xml_node t = child; t != after;) {
                pugi::xml_node n = t.next_sibling();
                node.remove_child(t);
                t = n;
            }
            child = after;
        }
        if (texts > 1) severalTextPieces = true;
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

std::string_view asText(std::span<const std::uint8_t> b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes of a 64-byte block that matter to the markup scan, one bit per byte (bit i: byte i).
struct BlockMarks {
    std::uint64_t lt = 0, gt = 0, slash = 0, eq = 0, space = 0;
};

#if defined(__SSE2__)
BlockMarks markBlock(const char* p) {
    __m128i v[4];
    for (int i = 0; i < 4; ++i) v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    auto bits = [&](auto is) {
        auto part = [&](int i) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(is(v[i]))));
        };
        return part(0) | part(1) << 16 | part(2) << 32 | part(3) << 48;
    };
    auto byte = [](char c) {
        return [c](__m128i x) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
    };
    BlockMarks m;
    m.lt = bits(byte('<'));
    m.gt = bits(byte('>'));
    m.slash = bits(byte('/'));
    m.eq = bits(byte('='));
    // ' ', '\n', and '\t' or '\r' (the only bytes that read 13 once bit 2 is set).
    m.space = bits([](__m128i x) {
        const __m128i tabOrReturn = _mm_cmpeq_epi8(_mm_or_si128(x, _mm_set1_epi8(4)), _mm_set1_epi8(13));
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')),
                                         _mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))),
                            tabOrReturn);
    });
    return m;
}
#else
BlockMarks markBlock(const char* p) {
    BlockMarks m;
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        switch (p[i]) {
        case '<': m.lt |= bit; break;
        case '>': m.gt |= bit; break;
        case '/': m.slash |= bit; break;
        case '=': m.eq |= bit; break;
        case ' ':
        case '\t':
        case '\r':
        case '\n': m.space |= bit; break;
        default: break;
        }
    }
    return m;
}
#endif

// Bit i becomes the parity of bits 0..i.
std::uint64_t prefixXor(std::uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

// The marks moved one byte on (bit i: byte i - 1), the previous block's last byte coming in.
std::uint64_t afterMarks(std::uint64_t marks, std::uint64_t& carry) {
    const std::uint64_t out = marks << 1 | carry;
    carry = marks >> 63;
    return out;
}

// Whether the text from `from` on never holds the bytes `first` and `second` in a row. Found by
// the second, which is rare in markup: a library search beats reading blocks.
bool lacksPair(std::string_view text, std::size_t from, char first, char second) {
    for (std::size_t at = text.find(second, from); at != std::string_view::npos; at = text.find(second, at + 1))
        if (at > from && text[at - 1] == first) return false;
    return true;
}

// Whether UTF-8 text that parsed as XML gives a tree the tidying pass would leave as it is:
// no comment, CDATA section, doctype or processing instruction (except leading ones, such as the
// declaration), no character reference (one can decode to a NUL), no NUL byte, no attribute, no
// '>' in text, and no element nested deeper than the limit. Such a tree has no neighbouring or
// empty text nodes and no repeated attribute. Notes in severalTextPieces whether an element may
// hold more than one piece of text: when every text is followed by a closing tag, each text is
// the whole content of its element. Any doubt answers false: the tidying pass then runs as usual.
//
// The text is read in blocks of 64 bytes, one bit per byte, so that the scan takes no branch per
// tag: in such markup the '<' and '>' marks alternate, and their running parity tells the bytes
// inside tags from the text.
bool plainMarkup(std::string_view text, bool& severalTextPieces) {
    std::size_t at = 0;
    const std::size_t size = text.size();
    // White space and processing instructions before anything else make no node.
    for (;;) {
        while (at < size && isXmlSpace(text[at])) ++at;
        if (size - at < 2 || text[at] != '<' || text[at + 1] != '?') break;
        const auto close = text.find("?>", at + 1);
        if (close == std::string_view::npos) return false;
        at = close + 2;
    }
    if (text.find('\0', at) != std::string_view::npos || !lacksPair(text, at, '&', '#') ||
        !lacksPair(text, at, '<', '!') || !lacksPair(text, at, '<', '?'))
        return false;
    std::uint64_t afterLt = 0, afterSlash = 0, afterTextEnd = 0;
    std::uint64_t inTag = 0;      // all ones while a tag runs on from the last block
    std::uint64_t textCarry = 0;  // a run of text goes on from the last block
    std::uint64_t bad = 0, openAfterText = 0;
    int depth = 0;  // never below the true depth at a block's start
    char tail[64];
    for (; at < size; at += 64) {
        const char* block = text.data() + at;
        if (size - at < 64) {
            std::memset(tail, ' ', sizeof tail);
            std::memcpy(tail, block, size - at);
            block = tail;
        }
        const BlockMarks m = markBlock(block);
        // The bytes from a tag's '<' up to its '>'. When the marks do not alternate (a '>' in
        // text or in an attribute's value) the scan gives up.
        const std::uint64_t marks = m.lt | m.gt;
        const std::uint64_t tag = prefixXor(marks) ^ inTag;
        inTag = 0 - (tag >> 63);
        bad |= ((tag ^ m.lt) & marks) | (m.eq & tag);
        // With alternating marks a block holds at most 32 tags: a bound on the depth reached.
        if (depth > kMaxDepth - 32) return false;
        // Marked on the byte after the '<' ("</" at its '/') and at the '>' of "/>".
        const std::uint64_t lt = afterMarks(m.lt, afterLt);
        const std::uint64_t ends = (m.slash & lt) | (m.gt & afterMarks(m.slash, afterSlash));
        depth += bitCount(lt & ~m.slash) - bitCount(ends);
        // The '<' right after a run of text: an opening tag there may leave text on both sides
        // of a child element.
        const std::uint64_t outside = ~tag & ~m.gt;
        const std::uint64_t textBytes = outside & ~m.space;
        std::uint64_t sum = outside + textBytes;
        std::uint64_t carry = sum < outside;
        sum += textCarry;
        carry |= sum < textCarry;
        textCarry = carry;
        openAfterText |= afterMarks(sum & ~outside & m.lt, afterTextEnd) & ~m.slash;
    }
    if (bad != 0 || inTag != 0 || depth != 0) return false;
    severalTextPieces = openAfterText != 0;
    return true;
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
    if (!holder->plain) normalize(doc, holder->severalTextPieces);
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
    auto holder = parseDocument(bytes.data(), bytes.size(), pugi::encoding_utf8);
    holder->plain = plainMarkup(asText(bytes), holder->severalTextPieces);
    return adopt(std::move(holder));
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
    auto holder = parseDocument(bytes.data(), bytes.size(), enc);
    if (enc == pugi::encoding_utf8) holder->plain = plainMarkup(asText(bytes), holder->severalTextPieces);
    return adopt(std::move(holder));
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
    for (pugi::xml_node c = pugi::xml_node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && (name == "*" || nameMatches(name, c.name())))
            out.push_back(make(c.internal_object()));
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
    for (auto& x : items_)
        x.visitChildTexts(
            [](void* context, XmlChildText& c) { static_cast<std::vector<ChildText>*>(context)->push_back(std::move(c)); },
            &out);
    return out;
}

void Xml::visitChildTexts(ChildTextVisit visit, void* context) const {
    if (!node_) return;
    const pugi::xml_node self(node_);
    if (self.type() != pugi::node_element) return;
    pugi::xml_node c = self.first_child();
    XmlChildText e;
    if (!doc_->severalTextPieces) {
        // Each element's text is at most one piece: its first text child. The tree holds
        // elements and text only, and only elements have names, so the name tells an element
        // (one library call fewer per child).
        for (;; c = c.next_sibling()) {
            const char* name = c.name();
            if (!*name) {
                if (c.type() == pugi::node_null) return;
                continue;
            }
            e.name = localPart(name);
            e.piece = c.child_value();
            visit(context, e);
        }
    }
    for (; c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        e.name = localPart(c.name());
        e.piece = {};
        e.joined.clear();
        int pieces = 0;
        for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling()) {
            if (!isTextNode(t)) continue;
            if (++pieces == 1) {
                e.piece = t.value();
                continue;
            }
            if (pieces == 2) e.joined = e.piece;
            e.joined += t.value();
        }
        visit(context, e);
    }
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

/*
 * Reads the members of a layout description, held as a JSON value or as a list of XML elements,
 * and converts them to texts, numbers, items and lists. For XML, the first lookup of a plain name
 * walks the item's children once and fills a member table; later lookups answer from it, a known
 * name by counting mask bits and another by a linear search. The entries that list makes come with
 * their ranges of one shared table already set. JSON members are read straight from the value, in
 * place when it is an object.
 */
#include "component/LayoutItem.h"

#include <bit>

#include "rt/Array.h"
#include "rt/Bits.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "starling/utils/K3XmlParse.h"

namespace component {

LayoutItem LayoutItem::fromJson(rt::Value value) {
    LayoutItem item;
    item.json_ = std::move(value);
    return item;
}

LayoutItem LayoutItem::fromXml(rt::XmlList list) {
    LayoutItem item;
    item.xml_ = std::make_shared<const rt::XmlList>(std::move(list));
    return item;
}

void LayoutItem::checkReadable() const {
    if (!xml_ && json_.isNullish()) rt::throwNullReference();
}

namespace {

// The known names by a hash of their length and three of their bytes, without collisions
// (checked when compiling), so a lookup compares one name.
class KnownNames {
public:
    static constexpr size_t kShortest = 2;
    static constexpr size_t kLongest = 15;

    // A throw reached here is a compile error, so a name added to kNames that collides or falls
    // outside the lengths stops the build; the hash or the length limits must then change with it.
    consteval KnownNames() {
        // Index 0 is a real name, so -1 marks a free slot.
        for (auto& s : slots_) s = -1;
        for (int i = 0; i < LayoutKey::kKnown; ++i) {
            const std::string_view n = LayoutKey::kNames[i];
            if (n.size() < kShortest || n.size() > kLongest) throw "a known name outside the lengths";
            int8_t& slot = slots_[hash(n)];
            if (slot >= 0) throw "two known names of one hash";
            slot = static_cast<int8_t>(i);
        }
    }
    int find(std::string_view name) const {
        // This test also guards hash, which reads the second byte.
        if (name.size() < kShortest || name.size() > kLongest) return -1;
        const int i = slots_[hash(name)];
        if (i < 0) return -1;
        const std::string_view known = LayoutKey::kNames[i];
        if (known.size() != name.size()) return -1;
        for (size_t k = 0; k < name.size(); ++k)
            if (known[k] != name[k]) return -1;
        return i;
    }

private:
    static constexpr size_t kMask = 127;
    // n holds at least two bytes.
    static constexpr size_t hash(std::string_view n) {
        const auto at = [&](size_t i) { return static_cast<size_t>(static_cast<uint8_t>(n[i])); };
        // For "id": 2 * 3 + 105 * 10 + 100 * 5 + 100 = 1656, and 1656 & 127 gives slot 120.
        return (n.size() * 3 + at(0) * 10 + at(n.size() - 1) * 5 + at(1)) & kMask;
    }
    int8_t slots_[kMask + 1] = {};
};

constexpr KnownNames kKnownNames;

uint64_t keyBit(int index) { return uint64_t(1) << index; }

}  // namespace

int LayoutKey::indexOf(std::string_view name) { return kKnownNames.find(name); }

// A negative xmlEntry_ stands for the whole list; an entry of a list reads as a list of one
// element.
rt::XmlList LayoutItem::xmlItems() const {
    if (xmlEntry_ < 0) return *xml_;
    return rt::XmlList({(*xml_)[static_cast<size_t>(xmlEntry_)]});
}

// Reads the child elements of one item into the tables, in one pass.
class LayoutItem::XmlMembers::Reader {
public:
    // others_ marks where this item's other names start, so a repeated name is never joined to the
    // text of an earlier item in the same table.
    explicit Reader(XmlMembers& m) : m_(m), others_(static_cast<uint32_t>(m.others.size())) {}

    static void visit(void* self, rt::XmlChildText& c) { static_cast<Reader*>(self)->take(c); }

    // Appends the known names' texts and answers the item's range.
    Range finish() {
        // Taken before the texts are pushed, while known.size() is still the index of this item's
        // first one.
        const Range range{static_cast<uint32_t>(m_.known.size()), others_, static_cast<uint32_t>(m_.others.size()),
                          mask_};
        // Each round takes the lowest set bit and clears it, so the texts go in by index, not
        // document order: with bits 1 and 4 set, "tip" is pushed before "rect" even if "rect" came
        // first.
        for (uint64_t rest = mask_; rest; rest &= rest - 1) m_.known.push_back(known_[std::countr_zero(rest)].view());
        return range;
    }

private:
    // Has no initialisers, so making a Reader does not fill the known_ array.
    struct Text {
        const char* data;
        size_t size;
        std::string_view view() const { return {data, size}; }
    };

    void take(rt::XmlChildText& c) {
        const int key = LayoutKey::indexOf(c.name);
        // Several elements of one name read as their texts joined, at the first one's place.
        if (key >= 0) {
            Text& known = known_[key];
            if (mask_ & keyBit(key)) {
                // An empty repeat changes nothing and makes no string; title elements "ab" and
                // "cd" read as "abcd".
                if (const std::string_view more = c.text(); !more.empty()) {
                    const std::string_view t = join(known.view(), more);
                    known = {t.data(), t.size()};
                }
                return;
            }
            mask_ |= keyBit(key);
            const std::string_view t = own(c);
            known = {t.data(), t.size()};
            return;
        }
        for (size_t i = others_; i < m_.others.size(); ++i) {
            Other& o = m_.others[i];
            if (o.name != c.name) continue;
            if (const std::string_view more = c.text(); !more.empty()) o.text = join(o.text, more);
            return;
        }
        m_.others.push_back({c.name, own(c)});
    }
    // Text in one piece stays a view of that piece. Text gathered from several is moved out of the
    // child into the table, so this may run only once for a child.
    std::string_view own(rt::XmlChildText& c) {
        if (c.joined.empty()) return c.piece;
        return m_.joined.emplace_back(std::move(c.joined));
    }
    std::string_view join(std::string_view first, std::string_view more) {
        // Each join adds a new string and leaves the earlier one alone, since first may be a view
        // of it.
        std::string& text = m_.joined.emplace_back(first);
        text += more;
        return text;
    }

    XmlMembers& m_;
    const uint32_t others_;
    uint64_t mask_ = 0;
    // The text of each known name present (valid where its mask bit is set).
    Text known_[LayoutKey::kKnown];
};

// One Reader serves all the elements, so names repeated across them are joined as if they had one
// parent.
LayoutItem::XmlMembers::Range LayoutItem::XmlMembers::append(const rt::XmlList& item) {
    Reader reader(*this);
    for (const rt::Xml& x : item) x.visitChildTexts(&Reader::visit, &reader);
    return reader.finish();
}

LayoutItem::XmlMembers::Range LayoutItem::XmlMembers::append(const rt::Xml& item) {
    Reader reader(*this);
    item.visitChildTexts(&Reader::visit, &reader);
    return reader.finish();
}

// Out of line, so that the usual lookup below stays small enough to inline.
[[gnu::noinline]] void LayoutItem::readTable() const {
    auto m = std::make_shared<XmlMembers>();
    m->known.reserve(16);
    // members_ is set last: if reading throws, it stays null and the next lookup reads again.
    range_ = m->append(xmlItems());
    members_ = std::move(m);
}

[[gnu::noinline]] std::string_view LayoutItem::otherText(std::string_view name) const {
    for (uint32_t i = range_.others; i < range_.othersEnd; ++i)
        if (members_->others[i].name == name) return members_->others[i].text;
    return {};
}

inline std::string_view LayoutItem::xmlText(LayoutKey key) const {
    if (!members_) [[unlikely]]
        readTable();
    const int index = key.index();
    if (index < 0) return otherText(key.name());
    const uint64_t bit = keyBit(index);
    if (!(range_.mask & bit)) return {};
    // With "type", "id" and "rect" present the mask is 25; for "rect" the bit is 16, 25 & 15
    // leaves two bits, so its text is the third of the range.
    return members_->known[range_.known + rt::bitCount(range_.mask & (bit - 1))];
}

rt::Value LayoutItem::raw(LayoutKey key) const {
    if (fromIndex(key)) return rt::Value(xmlText(key));
    // Only names with a prefix, or "*", come here; they are searched in the elements at each call.
    if (xml_) return rt::Value(xmlItems().child(key.name()).text());
    checkReadable();
    // A JSON number, text or boolean has no members but is no error, unlike null.
    if (!json_.isObject() && !json_.isArray()) return rt::Value::undefined();
    return json_.get(key.name());
}

bool LayoutItem::has(LayoutKey key) const {
    if (xml_) return true;
    checkReadable();
    return (json_.isObject() || json_.isArray()) && json_.hasOwnProperty(key.name());
}

// The caller must have checked isObject(). An absent member answers a shared undefined value, so
// the result is never null.
const rt::Value* LayoutItem::objectMember(std::string_view key) const {
    static const rt::Value kUndefined;
    const rt::Value* v = json_.asObject()->find(key);
    return v ? v : &kUndefined;
}

LayoutText LayoutItem::text(LayoutKey key) const {
    if (fromIndex(key)) return LayoutText::stored(xmlText(key));
    if (isObject()) {
        const rt::Value* v = objectMember(key.name());
        if (v->isNullish()) return {};
        return LayoutText::made(v->toString());
    }
    // Reached by XML names that are not plain and by JSON values other than objects; for a null
    // one raw throws.
    const rt::Value v = raw(key);
    if (v.isNullish()) return {};
    return LayoutText::made(v.toString());
}

// An absent XML member gives an item whose lookups read as empty; an absent JSON member gives one
// whose lookups throw.
LayoutItem LayoutItem::member(LayoutKey key) const {
    if (xml_) return fromXml(xmlItems().child(key.name()));
    return fromJson(raw(key));
}

std::vector<LayoutItem> LayoutItem::list(LayoutKey key) const {
    std::vector<LayoutItem> out;
    if (xml_) {
        // One member table for all entries, read at once.
        const auto entries = std::make_shared<const rt::XmlList>(xmlItems().child(key.name()));
        out.reserve(entries->items().size());
        auto members = std::make_shared<XmlMembers>();
        members->known.reserve(entries->items().size() * 8);
        for (size_t i = 0; i < entries->items().size(); ++i) {
            LayoutItem& item = out.emplace_back();
            item.xml_ = entries;
            item.xmlEntry_ = static_cast<int32_t>(i);
            // Ranges hold indexes, not pointers, so they stay right when the tables grow past the
            // reserve.
            item.range_ = members->append(entries->items()[i]);
        }
        // With members_ set, no entry calls readTable, which would replace its range.
        for (LayoutItem& item : out) item.members_ = members;
        return out;
    }
    const rt::Value v = raw(key);
    // A single JSON object is not taken as a list of one.
    if (!v.isArray()) return out;
    const auto& a = v.asArray();
    const uint32_t n = a->length();
    out.reserve(n);
    for (uint32_t i = 0; i < n; ++i) out.push_back(fromJson(v.get(static_cast<int32_t>(i))));
    return out;
}

// An absent or null JSON member answers 0 here, while an absent XML member goes to the parser as
// an empty text.
int32_t LayoutItem::parsedInt(LayoutKey key) const {
    if (fromIndex(key))
        return starling::utils::K3XmlParse::getIntFromXmlString(xmlText(key));
    if (isObject()) {
        const rt::Value* v = objectMember(key.name());
        if (v->isNullish()) return 0;
        if (v->isString()) return starling::utils::K3XmlParse::getIntFromXmlString(v->asString());
        return starling::utils::K3XmlParse::getIntFromXmlString(v->toString());
    }
    const LayoutText t = text(key);
    return t ? starling::utils::K3XmlParse::getIntFromXmlString(*t) : 0;
}

// Zero and negative numbers are false.
bool LayoutItem::boolean(LayoutKey key) const { return parsedInt(key) > 0; }

// Converts through number, not through the K3XmlParse parser that parsedInt uses.
int32_t LayoutItem::numberInt(LayoutKey key) const { return rt::toInt32(number(key)); }

uint32_t LayoutItem::colour(LayoutKey key) const { return rt::toUint32(number(key)); }

double LayoutItem::number(LayoutKey key) const {
    if (fromIndex(key)) return rt::stringToNumber(xmlText(key));
    if (isObject()) return objectMember(key.name())->toNumber();
    return raw(key).toNumber();
}

// A text that converts to NaN equals no n.
bool LayoutItem::looselyEquals(LayoutKey key, int32_t n) const {
    if (fromIndex(key)) return rt::stringToNumber(xmlText(key)) == n;
    if (isObject()) return looseEquals(*objectMember(key.name()), rt::Value(n));
    return looseEquals(raw(key), rt::Value(n));
}

}  // namespace component

#include "component/LayoutItem.h"

#include <algorithm>
#include <array>

#include "rt/Array.h"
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

// The known names by a hash of their text, with linear probing.
class KnownNames {
public:
    KnownNames() {
        slots_.fill(-1);
        for (int i = 0; i < LayoutKey::kKnown; ++i) {
            size_t h = hash(LayoutKey::kNames[i]);
            while (slots_[h] >= 0) h = (h + 1) & kMask;
            slots_[h] = static_cast<int8_t>(i);
        }
    }
    int find(std::string_view name) const {
        if (name.empty()) return -1;
        for (size_t h = hash(name);; h = (h + 1) & kMask) {
            const int i = slots_[h];
            if (i < 0 || LayoutKey::kNames[i] == name) return i;
        }
    }

private:
    static constexpr size_t kMask = 255;
    static size_t hash(std::string_view n) {
        if (n.empty()) return 0;
        const auto at = [&](size_t i) { return static_cast<size_t>(static_cast<uint8_t>(n[i])); };
        return (n.size() * 7 + at(0) * 3 + at(n.size() / 2) * 11 + at(n.size() - 1) * 5) & kMask;
    }
    std::array<int8_t, kMask + 1> slots_{};
};

uint64_t keyBit(int index) { return uint64_t(1) << index; }

}  // namespace

int LayoutKey::indexOf(std::string_view name) {
    static const KnownNames names;
    return names.find(name);
}

rt::XmlList LayoutItem::xmlItems() const {
    if (xmlEntry_ < 0) return *xml_;
    return rt::XmlList({(*xml_)[static_cast<size_t>(xmlEntry_)]});
}

uint32_t LayoutItem::XmlMembers::append(const rt::XmlList& item, uint64_t& mask) {
    scratch_.clear();
    item.appendChildTexts(scratch_);
    return take(mask);
}

uint32_t LayoutItem::XmlMembers::append(const rt::Xml& item, uint64_t& mask) {
    scratch_.clear();
    item.appendChildTexts(scratch_);
    return take(mask);
}

uint32_t LayoutItem::XmlMembers::take(uint64_t& mask) {
    const auto begin = static_cast<uint32_t>(entries.size());
    mask = 0;
    bool unknownSeen = false;
    // The entry of each known name present (valid where its mask bit is set).
    std::array<uint32_t, LayoutKey::kKnown> firstAt{};
    for (rt::XmlChildText& c : scratch_) {
        const int key = LayoutKey::indexOf(c.name);
        // Several elements of one name read as their texts joined, at the first one's place.
        Entry* first = nullptr;
        if (key >= 0) {
            if (mask & keyBit(key)) first = &entries[firstAt[static_cast<size_t>(key)]];
        } else if (unknownSeen) {
            for (size_t i = begin; i < entries.size() && !first; ++i)
                if (entries[i].key < 0 && entries[i].name == c.name) first = &entries[i];
        }
        if (first) {
            if (!c.text().empty()) {
                std::string& text = joined.emplace_back(first->text);
                text += c.text();
                first->text = text;
            }
            continue;
        }
        std::string_view text = c.piece;
        if (!c.joined.empty()) text = joined.emplace_back(std::move(c.joined));
        entries.push_back({c.name, text, key});
        if (key >= 0) {
            mask |= keyBit(key);
            firstAt[static_cast<size_t>(key)] = static_cast<uint32_t>(entries.size() - 1);
        } else {
            unknownSeen = true;
        }
    }
    return begin;
}

std::string_view LayoutItem::xmlText(LayoutKey key) const {
    if (!members_) {
        auto m = std::make_shared<XmlMembers>();
        m->entries.reserve(16);
        membersBegin_ = m->append(xmlItems(), membersMask_);
        membersEnd_ = static_cast<uint32_t>(m->entries.size());
        members_ = std::move(m);
    }
    const int index = key.index();
    if (index >= 0 && !(membersMask_ & keyBit(index))) return {};
    const auto& all = members_->entries;
    for (uint32_t i = membersBegin_; i < membersEnd_; ++i) {
        const XmlMembers::Entry& e = all[i];
        if (e.key == index && (index >= 0 || e.name == key.name())) return e.text;
    }
    return {};
}

rt::Value LayoutItem::raw(LayoutKey key) const {
    if (fromIndex(key)) return rt::Value(xmlText(key));
    if (xml_) return rt::Value(xmlItems().child(key.name()).text());
    checkReadable();
    if (!json_.isObject() && !json_.isArray()) return rt::Value::undefined();
    return json_.get(key.name());
}

bool LayoutItem::has(LayoutKey key) const {
    if (xml_) return true;
    checkReadable();
    return (json_.isObject() || json_.isArray()) && json_.hasOwnProperty(key.name());
}

const rt::Value* LayoutItem::objectMember(std::string_view key) const {
    static const rt::Value kUndefined;
    const rt::Value* v = json_.asObject()->find(key);
    return v ? v : &kUndefined;
}

std::optional<std::string> LayoutItem::text(LayoutKey key) const {
    if (fromIndex(key)) return std::string(xmlText(key));
    if (isObject()) {
        const rt::Value* v = objectMember(key.name());
        if (v->isNullish()) return std::nullopt;
        return v->toString();
    }
    const rt::Value v = raw(key);
    if (v.isNullish()) return std::nullopt;
    return v.toString();
}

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
        members->entries.reserve(entries->items().size() * 8);
        for (size_t i = 0; i < entries->items().size(); ++i) {
            LayoutItem& item = out.emplace_back();
            item.xml_ = entries;
            item.xmlEntry_ = static_cast<int32_t>(i);
            item.membersBegin_ = members->append(entries->items()[i], item.membersMask_);
            item.membersEnd_ = static_cast<uint32_t>(members->entries.size());
        }
        for (LayoutItem& item : out) item.members_ = members;
        return out;
    }
    const rt::Value v = raw(key);
    if (!v.isArray()) return out;
    const auto& a = v.asArray();
    const uint32_t n = a->length();
    out.reserve(n);
    for (uint32_t i = 0; i < n; ++i) out.push_back(fromJson(v.get(static_cast<int32_t>(i))));
    return out;
}

int32_t LayoutItem::parsedInt(LayoutKey key) const {
    if (fromIndex(key))
        return starling::utils::K3XmlParse::getIntFromXmlString(xmlText(key));
    if (isObject()) {
        const rt::Value* v = objectMember(key.name());
        if (v->isNullish()) return 0;
        if (v->isString()) return starling::utils::K3XmlParse::getIntFromXmlString(v->asString());
        return starling::utils::K3XmlParse::getIntFromXmlString(v->toString());
    }
    const auto t = text(key);
    return t ? starling::utils::K3XmlParse::getIntFromXmlString(*t) : 0;
}

bool LayoutItem::boolean(LayoutKey key) const { return parsedInt(key) > 0; }

int32_t LayoutItem::numberInt(LayoutKey key) const { return rt::toInt32(number(key)); }

uint32_t LayoutItem::colour(LayoutKey key) const { return rt::toUint32(number(key)); }

double LayoutItem::number(LayoutKey key) const {
    if (fromIndex(key)) return rt::stringToNumber(xmlText(key));
    if (isObject()) return objectMember(key.name())->toNumber();
    return raw(key).toNumber();
}

}  // namespace component

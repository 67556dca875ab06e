#include "component/LayoutItem.h"

#include <algorithm>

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

uint32_t nameSignature(std::string_view n) {
    if (n.empty()) return 0;
    return static_cast<uint32_t>(n.size() & 0xff) | static_cast<uint32_t>(static_cast<uint8_t>(n.front())) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(n[n.size() / 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(n.back())) << 24;
}

uint64_t signatureBit(uint32_t sig) { return uint64_t(1) << ((sig ^ (sig >> 13) ^ (sig >> 23)) & 63); }

}  // namespace

void LayoutItem::noteMembers(const XmlMembers& m, uint32_t begin) const {
    membersBegin_ = begin;
    membersEnd_ = static_cast<uint32_t>(m.byName.size());
    membersMask_ = 0;
    for (uint32_t i = begin; i < membersEnd_; ++i) membersMask_ |= signatureBit(m.signatures[i]);
}

rt::XmlList LayoutItem::xmlItems() const {
    if (xmlEntry_ < 0) return *xml_;
    return rt::XmlList({(*xml_)[static_cast<size_t>(xmlEntry_)]});
}

uint32_t LayoutItem::XmlMembers::append(const rt::XmlList& item) {
    const size_t begin = byName.size();
    item.appendChildTexts(byName);
    return joinRepeated(begin);
}

uint32_t LayoutItem::XmlMembers::append(const rt::Xml& item) {
    const size_t begin = byName.size();
    item.appendChildTexts(byName);
    return joinRepeated(begin);
}

uint32_t LayoutItem::XmlMembers::joinRepeated(size_t begin) {
    auto& all = byName;
    signatures.resize(begin);
    // Several elements of one name read as their texts joined, at the first one's place.
    size_t kept = begin;
    for (size_t i = begin; i < all.size(); ++i) {
        const uint32_t sig = nameSignature(all[i].name);
        size_t first = begin;
        while (first < kept && !(signatures[first] == sig && all[first].name == all[i].name)) ++first;
        if (first == kept) {
            if (kept != i) all[kept] = std::move(all[i]);
            signatures.push_back(sig);
            ++kept;
        } else if (!all[i].text().empty()) {
            all[first].joined = std::string(all[first].text()) + std::string(all[i].text());
        }
    }
    all.resize(kept);
    return static_cast<uint32_t>(begin);
}

std::string_view LayoutItem::xmlText(std::string_view key) const {
    if (!members_) {
        auto m = std::make_shared<XmlMembers>();
        m->byName.reserve(16);
        m->signatures.reserve(16);
        noteMembers(*m, m->append(xmlItems()));
        members_ = std::move(m);
    }
    const uint32_t sig = nameSignature(key);
    if (!(membersMask_ & signatureBit(sig))) return {};
    const auto& all = members_->byName;
    const auto& sigs = members_->signatures;
    for (uint32_t i = membersBegin_; i < membersEnd_; ++i)
        if (sigs[i] == sig && all[i].name == key) return all[i].text();
    return {};
}

rt::Value LayoutItem::raw(std::string_view key) const {
    if (fromIndex(key)) return rt::Value(xmlText(key));
    if (xml_) return rt::Value(xmlItems().child(key).text());
    checkReadable();
    if (!json_.isObject() && !json_.isArray()) return rt::Value::undefined();
    return json_.get(key);
}

bool LayoutItem::has(std::string_view key) const {
    if (xml_) return true;
    checkReadable();
    return (json_.isObject() || json_.isArray()) && json_.hasOwnProperty(key);
}

const rt::Value* LayoutItem::objectMember(std::string_view key) const {
    static const rt::Value kUndefined;
    const rt::Value* v = json_.asObject()->find(key);
    return v ? v : &kUndefined;
}

std::optional<std::string> LayoutItem::text(std::string_view key) const {
    if (fromIndex(key)) return std::string(xmlText(key));
    if (isObject()) {
        const rt::Value* v = objectMember(key);
        if (v->isNullish()) return std::nullopt;
        return v->toString();
    }
    const rt::Value v = raw(key);
    if (v.isNullish()) return std::nullopt;
    return v.toString();
}

LayoutItem LayoutItem::member(std::string_view key) const {
    if (xml_) return fromXml(xmlItems().child(key));
    return fromJson(raw(key));
}

std::vector<LayoutItem> LayoutItem::list(std::string_view key) const {
    std::vector<LayoutItem> out;
    if (xml_) {
        // One member table for all entries, read at once.
        const auto entries = std::make_shared<const rt::XmlList>(xmlItems().child(key));
        out.reserve(entries->items().size());
        auto members = std::make_shared<XmlMembers>();
        members->byName.reserve(entries->items().size() * 8);
        members->signatures.reserve(entries->items().size() * 8);
        for (size_t i = 0; i < entries->items().size(); ++i) {
            LayoutItem& item = out.emplace_back();
            item.xml_ = entries;
            item.xmlEntry_ = static_cast<int32_t>(i);
            item.noteMembers(*members, members->append(entries->items()[i]));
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

int32_t LayoutItem::parsedInt(std::string_view key) const {
    if (fromIndex(key))
        return starling::utils::K3XmlParse::getIntFromXmlString(xmlText(key));
    if (isObject()) {
        const rt::Value* v = objectMember(key);
        if (v->isNullish()) return 0;
        if (v->isString()) return starling::utils::K3XmlParse::getIntFromXmlString(v->asString());
        return starling::utils::K3XmlParse::getIntFromXmlString(v->toString());
    }
    const auto t = text(key);
    return t ? starling::utils::K3XmlParse::getIntFromXmlString(*t) : 0;
}

bool LayoutItem::boolean(std::string_view key) const { return parsedInt(key) > 0; }

int32_t LayoutItem::numberInt(std::string_view key) const { return rt::toInt32(number(key)); }

uint32_t LayoutItem::colour(std::string_view key) const { return rt::toUint32(number(key)); }

double LayoutItem::number(std::string_view key) const {
    if (fromIndex(key)) return rt::stringToNumber(xmlText(key));
    if (isObject()) return objectMember(key)->toNumber();
    return raw(key).toNumber();
}

}  // namespace component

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
    item.xml_ = std::move(list);
    return item;
}

void LayoutItem::checkReadable() const {
    if (!xml_ && json_.isNullish()) rt::throwNullReference();
}

std::string_view LayoutItem::xmlText(std::string_view key) const {
    if (!members_) {
        auto m = std::make_shared<XmlMembers>();
        auto& all = m->byName;
        all = xml_->childTexts();
        // Several elements of one name read as their texts joined, at the first one's place.
        size_t kept = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            const auto end = all.begin() + static_cast<ptrdiff_t>(kept);
            auto first = std::find_if(all.begin(), end, [&](const auto& f) { return f.name == all[i].name; });
            if (first == end) {
                if (kept != i) all[kept] = std::move(all[i]);
                ++kept;
            } else if (!all[i].text().empty()) {
                first->joined = std::string(first->text()) + std::string(all[i].text());
            }
        }
        all.resize(kept);
        members_ = std::move(m);
    }
    // The length and first letter sort most names out before a comparison.
    for (const auto& e : members_->byName)
        if (e.name.size() == key.size() && (key.empty() || e.name[0] == key[0]) && e.name == key) return e.text();
    return {};
}

rt::Value LayoutItem::raw(std::string_view key) const {
    if (fromIndex(key)) return rt::Value(xmlText(key));
    if (xml_) return rt::Value(xml_->child(key).text());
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
    if (xml_) return fromXml(xml_->child(key));
    return fromJson(raw(key));
}

std::vector<LayoutItem> LayoutItem::list(std::string_view key) const {
    std::vector<LayoutItem> out;
    if (xml_) {
        for (const rt::Xml& x : xml_->child(key)) out.push_back(fromXml(rt::XmlList({x})));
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

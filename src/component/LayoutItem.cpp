#include "component/LayoutItem.h"

#include "rt/Array.h"
#include "rt/Convert.h"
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

rt::Value LayoutItem::raw(std::string_view key) const {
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

std::optional<std::string> LayoutItem::text(std::string_view key) const {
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
    const auto t = text(key);
    return t ? starling::utils::K3XmlParse::getIntFromXmlString(*t) : 0;
}

bool LayoutItem::boolean(std::string_view key) const { return parsedInt(key) > 0; }

int32_t LayoutItem::numberInt(std::string_view key) const { return rt::toInt32(number(key)); }

uint32_t LayoutItem::colour(std::string_view key) const { return rt::toUint32(number(key)); }

double LayoutItem::number(std::string_view key) const { return raw(key).toNumber(); }

}  // namespace component

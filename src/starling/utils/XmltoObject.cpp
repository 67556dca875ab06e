/*
 * Converts an XML tree into nested dynamic objects by recursion, attributes first and then
 * children, so a child sharing an attribute's name joins it in an array.
 */
#include "starling/utils/XmltoObject.h"

#include "rt/Array.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Value.h"
#include "rt/Xml.h"

namespace starling::utils {

rt::Value XmltoObject(const rt::Xml& xml) {
    if (xml.isNull()) rt::throwNullReference();
    auto result = rt::DynamicObject::make();
    for (const auto& [name, value] : xml.attributes()) result->set(name, rt::Value(value));
    for (const rt::Xml& child : xml.children()) {
        rt::Value value = XmltoObject(child);
        const std::string key = child.isText() ? "null" : child.name();
        // Of three "item" children, the first is stored alone, the second turns it into an array
        // of two, the third is pushed. Converted children are objects and attributes texts, so an
        // array here always comes from a repetition.
        const rt::Value old = result->get(key);
        if (old.isNullish())
            result->set(key, std::move(value));
        else if (old.isArray())
            old.asArray()->push(std::move(value));
        else
            result->set(key, rt::Value(rt::Array::make({old, std::move(value)})));
    }
    return rt::Value(result);
}

}  // namespace starling::utils

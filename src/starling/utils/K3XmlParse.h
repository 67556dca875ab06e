// Readers that turn the text of an XML attribute into a typed value, each with a fixed default
// for a missing or empty attribute. Integers are read leniently (decimal, or hexadecimal after
// "0x", up to the first other character); "true" and "false" are no truth values (both read 0).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Function.h"
#include "rt/Xml.h"
#include "starling/geom/Rectangle.h"
#include "starling/utils/K3Color.h"

namespace starling::utils {

class K3XmlParse {
public:
    // Stores fun as the class's function, as setFunction does.
    explicit K3XmlParse(rt::Function fun);

    static rt::Function m_cFunction;
    static void setFunction(rt::Function fun);

    // The attribute text: the value of the first attribute named key among the elements of xl.
    static std::string getStringFromXMLList(const rt::XmlList& xl, std::string_view key);
    // The attribute of one element; a null element throws the null-reference error.
    static std::string getStringFromXML(const rt::Xml& xl, std::string_view key);
    static int32_t getIntFromXML(const rt::XmlList& xl, std::string_view key);
    static bool getBoolFromXML(const rt::XmlList& xl, std::string_view key);
    // A new colour of the attribute's value with alpha 1, or null for an empty attribute.
    static std::shared_ptr<K3Color> getColorFromXML(const rt::XmlList& xl, std::string_view key);
    // x, y, width, height from "x,y,w,h"; an empty attribute gives (0, 0, 0, 0).
    static geom::Rectangle getRectFromXML(const rt::XmlList& xl, std::string_view key);

    static int32_t getIntFromXmlString(std::string_view s);
    static bool getBoolFromXmlString(std::string_view s);
    static std::shared_ptr<K3Color> getColorFromXmlString(std::string_view s);
    // Every part between the commas; the empty text gives no parts.
    static std::vector<std::string> getArrayFromXmlString(std::string_view s);
    // The first four parts between the commas as numbers; a missing or non-numeric part is NaN
    // (so the empty text gives (0, NaN, NaN, NaN)).
    static geom::Rectangle getRectFromXmlString(std::string_view s);
};

}  // namespace starling::utils

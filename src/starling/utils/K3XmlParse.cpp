/*
 * Reads attribute text as integers, flags, colours, lists and rectangles. The readers that take an
 * XML list fetch the text and, except for rectangles, pass it to the matching text reader, so both
 * give the same result. Numbers first try a short path for plain digits and go to the general rt
 * readers only when it declines, so the two paths must agree on each text the short one accepts.
 */
#include "starling/utils/K3XmlParse.h"

#include <algorithm>
#include <cmath>

#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Text.h"

namespace starling::utils {

// One function for the whole class: constructing another K3XmlParse replaces it just as
// setFunction does.
rt::Function K3XmlParse::m_cFunction;

namespace {

// The value of one to nine decimal digits and nothing else (the usual member text), or -1:
// both number readers give that value for such a text.
int32_t plainDigits(std::string_view s) {
    // Nine digits reach at most 999999999, which fits an int32_t, while ten could pass 2147483647.
    // As a minus sign is refused too, -1 can't be mistaken for a value read.
    if (s.empty() || s.size() > 9) return -1;
    int32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

double numberOf(std::string_view s) {
    const int32_t v = plainDigits(s);
    return v >= 0 ? v : rt::stringToNumber(s);
}

// Four parts of one to nine decimal digits and nothing else, read in one pass (the usual
// "x,y,w,h"); false for another text, which the general reading below gives the same value.
bool plainRect(std::string_view s, double (&n)[4]) {
    size_t i = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i == s.size() || s[i] != ',') return false;
            ++i;
        }
        const size_t begin = i;
        int32_t v = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            // A tenth digit ends the short path before v could overflow, the same limit as in
            // plainDigits.
            if (i - begin == 9) return false;
            v = v * 10 + (s[i] - '0');
        }
        if (i == begin) return false;
        n[part] = v;
    }
    // Text left after the fourth part, as in "1,2,3,4,5", is declined here; the general path then
    // reads the first four parts and ignores the rest.
    return i == s.size();
}

geom::Rectangle rectOf(std::string_view s) {
    if (double n[4]; plainRect(s, n)) return geom::Rectangle(n[0], n[1], n[2], n[3]);
    // ASCII text is cut in place; other text through the full split.
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        double n[4];
        size_t begin = 0;
        for (size_t i = 0; i < 4; ++i) {
            // Past the end means there was no further comma, so the part is missing, which differs
            // from an empty one. With "5," the first part is 5 and begin becomes 2, the text's
            // length, so the second part is empty and reads 0; begin is then 3 and the last two
            // are NaN.
            if (begin > s.size()) {
                n[i] = std::nan("");
                continue;
            }
            const size_t comma = s.find(',', begin);
            const size_t end = comma == std::string_view::npos ? s.size() : comma;
            n[i] = numberOf(s.substr(begin, end - begin));
            begin = end + 1;
        }
        return geom::Rectangle(n[0], n[1], n[2], n[3]);
    }
    const std::vector<std::string> parts = rt::split(s, ",");
    auto part = [&](size_t i) {
        return i < parts.size() ? rt::stringToNumber(parts[i]) : std::nan("");
    };
    return geom::Rectangle(part(0), part(1), part(2), part(3));
}

}  // namespace

K3XmlParse::K3XmlParse(rt::Function fun) {
    m_cFunction = std::move(fun);
}

void K3XmlParse::setFunction(rt::Function fun) {
    m_cFunction = std::move(fun);
}

std::string K3XmlParse::getStringFromXMLList(const rt::XmlList& xl, std::string_view key) {
    return xl.attribute(key);
}

std::string K3XmlParse::getStringFromXML(const rt::Xml& xl, std::string_view key) {
    if (xl.isNull()) rt::throwNullReference();
    return xl.attribute(key);
}

int32_t K3XmlParse::getIntFromXML(const rt::XmlList& xl, std::string_view key) {
    return getIntFromXmlString(xl.attribute(key));
}

bool K3XmlParse::getBoolFromXML(const rt::XmlList& xl, std::string_view key) {
    return getBoolFromXmlString(xl.attribute(key));
}

std::shared_ptr<K3Color> K3XmlParse::getColorFromXML(const rt::XmlList& xl, std::string_view key) {
    return getColorFromXmlString(xl.attribute(key));
}

geom::Rectangle K3XmlParse::getRectFromXML(const rt::XmlList& xl, std::string_view key) {
    const std::string s = xl.attribute(key);
    // The empty text must be caught here, since rectOf would give NaN for the last three numbers.
    return s.empty() ? geom::Rectangle() : rectOf(s);
}

int32_t K3XmlParse::getIntFromXmlString(std::string_view s) {
    if (s.empty()) return 0;
    const int32_t v = plainDigits(s);
    return v >= 0 ? v : rt::parseIntLenient(s);
}

bool K3XmlParse::getBoolFromXmlString(std::string_view s) {
    // Only values above zero are true: "1" and "2" are, "0" and "-1" are not.
    return getIntFromXmlString(s) > 0;
}

std::shared_ptr<K3Color> K3XmlParse::getColorFromXmlString(std::string_view s) {
    if (s.empty()) return nullptr;
    // "0xff8000" reads as 16744448, which gives red 255, green 128 and blue 0. Text with no
    // leading number gives black, not null.
    return std::make_shared<K3Color>(static_cast<uint32_t>(rt::parseIntLenient(s)), 1);
}

std::vector<std::string> K3XmlParse::getArrayFromXmlString(std::string_view s) {
    if (s.empty()) return {};
    return rt::split(s, ",");
}

geom::Rectangle K3XmlParse::getRectFromXmlString(std::string_view s) {
    return rectOf(s);
}

}  // namespace starling::utils
